/*
 * Turns a link into an id or an error message, checking the scheme first.
 */
#include "app/entry/SaveLink.h"

#include "platform/TextHelpers.h"

namespace
{
constexpr char kScheme[] = "gbsave:";
constexpr size_t kSchemeLength = sizeof(kScheme) - 1;

SaveLink Refused(const char* error)
{
    SaveLink link;
    link.error = error;
    return link;
}
} // namespace

SaveLink ParseSaveLink(const std::string& link)
{
    if (link.compare(0, kSchemeLength, kScheme) != 0)
        return Refused("Invalid save link");
    // For "gbsave:123#x" the "#" is at 10, so 3 characters are taken; without one the length runs
    // past the end and substr stops there.
    const std::string idText = link.substr(kSchemeLength, link.find('#', kSchemeLength) - kSchemeLength);
    if (idText.empty())
        return Refused("No Save ID");
    SaveLink parsed;
    parsed.id = ParseInt(idText);
    if (parsed.id == 0)
        return Refused("Invalid Save ID");
    return parsed;
}
