#pragma once

#include "client/SaveConstants.h"

// The version of this build, as the User-Agent tells it and the update check compares it.
namespace program_version
{
constexpr int kMajor = save_format::kMajorVersion;
constexpr int kMinor = save_format::kMinorVersion;
constexpr int kBuild = save_format::kBuildNumber;
// The mod's own number and this build's snapshot number.
constexpr int kModId = 1;
constexpr int kSnapshot = 1;
} // namespace program_version
