#pragma once

// Numbers that stored saves fix for good: element numbers with a role in the save formats, the fan
// wall and the format's version. They must never follow a renumbering of the live tables.
namespace save_format
{
// Element numbers that the readers' fix-ups and the writer's special cases name.
constexpr int kElementDust = 1;
constexpr int kElementPhot = 31;
constexpr int kElementGlas = 45;
constexpr int kElementStkm = 55;
constexpr int kElementFirw = 69;
constexpr int kElementDlay = 79;
constexpr int kElementConv = 85;
constexpr int kElementVine = 114;
constexpr int kElementFilt = 125;
constexpr int kElementStk2 = 128;
constexpr int kElementBomb = 129;
constexpr int kElementQrtz = 132;
constexpr int kElementPqrt = 133;
constexpr int kElementEmbr = 147;
constexpr int kElementSoap = 149;
constexpr int kElementFigh = 158;
constexpr int kElementCray = 167;
constexpr int kElementPstn = 168;
constexpr int kElementTung = 171;

constexpr int kWallFan = 5;
constexpr int kHighestWallType = 17;

// The program version written into saves and compared with a save's minimum version.
constexpr int kMajorVersion = 91;
constexpr int kMinorVersion = 3;
constexpr int kBuildNumber = 328;

// A loaded save keeps at most this many signs, each text cut to this many characters.
constexpr int kMaxSigns = 16;
constexpr int kMaxSignTextLength = 45;
} // namespace save_format
