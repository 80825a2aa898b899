#include "screens/update/UpdatePackage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// Any key: the fuzzer cannot forge a signature, but the check must read any bytes safely.
const char kKey[] = "f6b2b937b56115f20207e8b203199d3a7634630a1681af05576994ed1cbdb8f0";
// The unpacked size is the signer's word and is allocated as given; beyond this the fuzzer's allocation
// limit, not the reader, would be tested.
constexpr uint32_t kLargestUnpackedSize = 1u << 24;
} // namespace

// What the update server sends: the package path of the offer, the package and its signature (the first
// 64 bytes of the input stand for the signature, the rest for the package).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    update_package::IsSafePackagePath(input);
    const size_t signatureLength = std::min<size_t>(size, update_package::kSignatureLength);
    const std::string signature = input.substr(0, signatureLength);
    const std::string package = input.substr(signatureLength);
    update_package::VerifySignature(package, signature, "snapshot 2", kKey);
    if (package.size() >= 8)
    {
        uint32_t unpackedSize = 0;
        for (int i = 7; i >= 4; --i)
            unpackedSize = (unpackedSize << 8) | static_cast<unsigned char>(package[i]);
        if (unpackedSize > kLargestUnpackedSize)
            return 0;
    }
    update_package::ProgramBuffer program;
    unsigned programLength = 0;
    update_package::Unpack(package, program, programLength);
    return 0;
}
