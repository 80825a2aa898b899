/*
 * Translates elevations to and from their names by searching one table in both directions, so the
 * two mappings cannot drift apart.
 */
#include "client/SessionUser.h"

namespace
{
struct ElevationEntry
{
    int32_t elevation;
    const char* name;
};
const ElevationEntry kElevationNames[] = {
    {SessionUser::ElevationAdmin, "Admin"},
    {SessionUser::ElevationModerator, "Mod"},
};
const char kNoElevationName[] = "None";
} // namespace

int32_t SessionUser::ElevationFromName(const std::string& name)
{
    for (const ElevationEntry& entry : kElevationNames)
    {
        if (name == entry.name)
        {
            return entry.elevation;
        }
    }
    // An unknown name gets no elevation: "admin" in lower case ends here, as does an empty text.
    return ElevationNone;
}

const char* SessionUser::ElevationName(int32_t elevation)
{
    for (const ElevationEntry& entry : kElevationNames)
    {
        if (elevation == entry.elevation)
        {
            return entry.name;
        }
    }
    // Also the answer for numbers outside the enumeration, such as 7.
    return kNoElevationName;
}
