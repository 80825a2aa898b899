#include "platform/TextHelpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Sign texts, pasted text and numbers from server answers pass through these helpers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    unsigned flags = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string original = text;
    std::string stripped = StripText(text, flags & 1, flags & 2, flags & 4, flags & 8);
    if (stripped.size() > original.size() || stripped != text)
        __builtin_trap();
    ParseInt(original);
    UrlEncode(original);
    return 0;
}
