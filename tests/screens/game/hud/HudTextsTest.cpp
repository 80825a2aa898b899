#include "screens/game/hud/HudTexts.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The names spell out their arguments: type 5 with ctype 3 reads "E5/3", a ctype of 0 is left out,
// and wall 3 reads "W3".
const HudNames kNames{
    [](int type, int ctype)
    { return "E" + std::to_string(type) + (ctype ? "/" + std::to_string(ctype) : ""); },
    [](int type) { return type == PT_STNE || type == PT_WATR; },
    [](int wall) { return "W" + std::to_string(wall); },
};

// Takes Celsius but stores kelvin: 22 becomes 295.15, which the line must turn back into 22.00.
// The other fields start at zero, so a case sets just what it is about.
CellSample Sample(int type, float celsius = 22.0f)
{
    CellSample sample{};
    sample.inField = true;
    sample.particle.type = type;
    sample.particle.temp = celsius + 273.15f;
    sample.pressure = 1.5f;
    return sample;
}

TEST(HudTextsTest, TheSampleLineTellsWhatLiesUnderThePointer)
{
    struct Row
    {
        const char* name;
        CellSample sample;
        bool debug;
        std::string expected;
    };
    // Its inField stays false, and the line then leaves out the pressure that an empty cell inside
    // the field shows.
    CellSample outside{};
    CellSample wall = Sample(0);
    wall.wallType = 3;
    CellSample lava = Sample(PT_LAVA, 1500.0f);
    lava.particle.ctype = PT_STNE;
    CellSample pipe = Sample(PT_PIPE);
    // The value is 0x302. Its low byte, 2, is the element named in "E99 with E2/7"; the bits above
    // it do not appear there.
    pipe.particle.tmp = 0x300 | PT_WATR;
    pipe.particle.pavg1 = 7.0f;
    // The property tool writes any finite float into the pipe's stored ctype.
    CellSample hugePipe = pipe;
    // Lies far below the range of int, and the line must show the lowest int, -2147483648.
    hugePipe.particle.pavg1 = -1.0e30f;
    CellSample life = Sample(PT_LIFE);
    life.particle.ctype = 4;
    CellSample filterUnknown = Sample(PT_FILT);
    filterUnknown.particle.tmp = 12;
    CellSample filterAnd = Sample(PT_FILT);
    filterAnd.particle.tmp = 1;
    CellSample photon = Sample(PT_PHOT);
    // Has the lowest 30 bits set, which is 1073741823 in the expected line.
    photon.particle.ctype = 0x3FFFFFFF;
    CellSample crystal = Sample(PT_LCRY);
    crystal.particle.life = 5;
    crystal.particle.tmp = 2;
    crystal.particle.tmp2 = 9;
    CellSample ray = Sample(PT_CRAY);
    // Comes to 3 * 256 + 5 = 773. The debug line shows the whole number and, in brackets, its
    // parts: element 5 with 3.
    ray.particle.ctype = (3 << 8) | PT_STNE;
    CellSample unnamed = Sample(PT_DUST);
    // The number is still printed, but the brackets after it stay empty.
    unnamed.particle.ctype = 200;
    const Row rows[] = {
        {"empty field", Sample(0), false, "Empty, Pressure: 1.50"},
        {"off the field", outside, false, "Empty"},
        {"wall", wall, false, "W3, Pressure: 1.50"},
        {"particle", Sample(PT_WATR), false, "E2, Temp: 22.00 C, Pressure: 1.50"},
        {"molten stone", lava, false, "Molten E5, Temp: 1500.00 C, Pressure: 1.50"},
        {"pipe", pipe, false, "E99 with E2/7, Temp: 22.00 C, Pressure: 1.50"},
        {"pipe holding a ctype beyond int", hugePipe, false,
         "E99 with E2/-2147483648, Temp: 22.00 C, Pressure: 1.50"},
        {"life rule", life, false, "E78/4, Temp: 22.00 C, Pressure: 1.50"},
        {"filter, unknown mode", filterUnknown, true,
         "E125 (unknown mode), Temp: 22.00 C, Life: 0, Tmp: 12, Pressure: 1.50"},
        {"filter AND", filterAnd, true, "E125 (AND), Temp: 22.00 C, Life: 0, Tmp: 1, Pressure: 1.50"},
        {"photon wavelengths", photon, true,
         "E31/1073741823 (1073741823), Temp: 22.00 C, Life: 0, Tmp: 0, Pressure: 1.50"},
        {"tmp2 shown", crystal, true, "E54 (), Temp: 22.00 C, Life: 5, Tmp: 2, Tmp2: 9, Pressure: 1.50"},
        {"ray element", ray, true,
         "E167/773 (E5/3), Temp: 22.00 C, Life: 0, Tmp: 0, Tmp2: 0, Pressure: 1.50"},
        {"no element in the ctype", unnamed, true,
         "E1/200 (), Temp: 22.00 C, Life: 0, Tmp: 0, Pressure: 1.50"},
        {"molten stone in debug", lava, true, "Molten E5, Temp: 1500.00 C, Life: 0, Tmp: 0, Pressure: 1.50"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hud::SampleLine(row.sample, row.debug, kNames), row.expected) << row.name;
}

TEST(HudTextsTest, DebugModeAndRecordingLines)
{
    CellSample sample = Sample(PT_WATR);
    sample.index = 5;
    sample.x = 10;
    sample.y = 20;
    sample.ambientHeat = 300.0f;
    // Ambient heat is held in kelvin as well: 300 - 273.15 = 26.85.
    EXPECT_EQ(hud::DebugLine(sample, true), "#5, X:10 Y:20, AHeat: 26.85 C");
    sample.particle.type = 0;
    sample.gravityMagnitude = 1.0f;
    sample.gravityX = 0.5f;
    sample.gravityY = -0.25f;
    // With type 0 the "#5" disappears although the index is still 5. The false flag drops the
    // ambient heat, and the gravity now set adds GX and GY.
    EXPECT_EQ(hud::DebugLine(sample, false), "X:10 Y:20, GX: 0.50 GY: -0.25");

    HudModes modes;
    modes.fps = 59.5f;
    EXPECT_EQ(hud::ModeLine(modes), "FPS: 59.50");
    modes.debug = true;
    modes.particleCount = 12;
    // The one value 3 brings up both the replace and the specific delete tags.
    modes.replaceFlags = 3;
    modes.gridSize = 2;
    modes.spotlight = true;
    EXPECT_EQ(hud::ModeLine(modes), "FPS: 59.50 Parts: 12 [REPLACE MODE] [SPECIFIC DELETE] [GRID: 2] [FIND]");
    EXPECT_EQ(hud::RecordingLine(7), "7. \x8E REC");
}

TEST(HudTextsTest, WavelengthColoursRunFromBlueToRed)
{
    // Shifts 0 and 29 give pure blue and pure red. For shift 9, k is 69 in whole numbers, so green
    // is 3 * 69 = 207 and blue is 5 * 69 = 345, capped at 255.
    EXPECT_EQ(hud::WavelengthColour(0), ui::Colour(0, 0, 255, 255));
    EXPECT_EQ(hud::WavelengthColour(29), ui::Colour(255, 0, 0, 255));
    // Bits 7..11: three of them count as green and all five as blue, k = 624 / 9.
    EXPECT_EQ(hud::WavelengthColour(9), ui::Colour(0, 207, 255, 255));
    EXPECT_TRUE(hud::CarriesWavelengths(PT_FILT));
    EXPECT_FALSE(hud::CarriesWavelengths(PT_WATR));
}

TEST(HudTextsTest, TheIntroTextHasItsRuleAndBuildLine)
{
    const std::string intro = hud::IntroText();
    // A position of 0 means the text must begin with this title. The checks below accept their
    // pieces anywhere in it.
    EXPECT_EQ(intro.find("\blThe Gritbox - Version 91.3 with the Transmix Mod - "), 0u);
    EXPECT_NE(intro.find(std::string(19, '\x7F') + "\n\n"), std::string::npos);
    EXPECT_NE(intro.find("Middle click or Alt+Click to \"sample\" the particles.\n"), std::string::npos);
    EXPECT_NE(intro.find("\bt91.3.328 LIN64 X86 X86_SSE X86_SSE2 GRAVFFT "), std::string::npos);
}
} // namespace
