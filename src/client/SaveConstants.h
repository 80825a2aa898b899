#pragma once

// Numbers of the save format itself: the program version written into saves and the limits a loaded save
// keeps. Element and wall numbers come from the simulation's tables, which stored saves fix for good.
namespace save_format
{
// The program version written into saves and compared with a save's minimum version.
constexpr int kMajorVersion = 91;
constexpr int kMinorVersion = 3;
constexpr int kBuildNumber = 328;

// A loaded save keeps at most this many signs, each text cut to this many characters.
constexpr int kMaxSigns = 16;
constexpr int kMaxSignTextLength = 45;
} // namespace save_format
