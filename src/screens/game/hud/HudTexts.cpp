/*
 * Builds the display's strings and the wavelength bar's colours purely from the arguments, without
 * keeping state. SampleLine first asks SpecialName for a composed name and, in debug mode, falls
 * back to the plain name plus DebugDetail. Names come through the HudNames callbacks, which must
 * be set wherever they are reached, since calling an empty std::function throws. The optional
 * parts of a line are appended in a fixed order, each bringing its own separator.
 */
#include "screens/game/hud/HudTexts.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <iterator>

namespace
{
// Temperatures arrive in kelvin and are shown in Celsius: 295.15 becomes 22.00.
constexpr float kZeroCelsius = 273.15f;

std::string Fixed(float value)
{
    // Large enough for the longest finite float: a sign, 39 digits, the point and two decimals.
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

const int kWavelengthTypes[] = {PT_PHOT, PT_BIZR, PT_BIZRG, PT_BIZRS, PT_FILT, PT_BRAY};
// The types whose tmp2 is added to the debug line.
const int kTmp2Types[] = {PT_LCRY, PT_CBNW, PT_LIGH, PT_WARP, PT_TRON, PT_EXOT, PT_SOAP,
                          PT_DTEC, PT_TSNS, PT_VIBR, PT_CRAY, PT_PSTN, PT_VIRS, PT_DRAY};
// Indexed directly by the filter particle's tmp, so the order of the entries matters.
const char* const kFilterModes[] = {
    "set colour", "AND", "OR",  "subtract colour",    "red shift", "blue shift",
    "no effect",  "XOR", "NOT", "old QRTZ scattering"};
constexpr int kLowByte = 0xFF;

// The name part shared by both modes for lava, pipes and life; empty when the type is none of them.
std::string SpecialName(const Particle& particle, const HudNames& names)
{
    if (particle.type == PT_LAVA && names.elementEnabled(particle.ctype))
        return "Molten " + names.elementName(particle.ctype, 0);
    // A pipe keeps the carried type in the low byte of tmp; the higher bits are masked off before
    // the lookup.
    if ((particle.type == PT_PIPE || particle.type == PT_PPIP) &&
        names.elementEnabled(particle.tmp & kLowByte))
        // The carried ctype as the pipe gives it back when the particle leaves it.
        return names.elementName(particle.type, 0) + " with " +
               names.elementName(particle.tmp & kLowByte, step::TruncateToInt(particle.pavg1));
    if (particle.type == PT_LIFE)
        return names.elementName(PT_LIFE, particle.ctype);
    return "";
}

// The bracketed addition to a plain name in debug mode. The order of the tests matters: PT_FILT is
// also a wavelength type, but shows its mode instead of its ctype, and packed ctypes must be split
// before ctype is tried as a plain element number.
std::string DebugDetail(const Particle& particle, const HudNames& names)
{
    const int type = particle.type;
    if (type == PT_FILT)
    {
        // tmp can hold any integer, so it is checked against both ends of the table before
        // indexing.
        const int mode = particle.tmp;
        if (mode >= 0 && mode < static_cast<int>(std::size(kFilterModes)))
            return " (" + std::string(kFilterModes[mode]) + ")";
        return " (unknown mode)";
    }
    if (hud::CarriesWavelengths(type) && particle.ctype != 0)
        return " (" + std::to_string(particle.ctype) + ")";
    // These types pack two values into ctype: the element in the low byte and that element's own
    // ctype above it. 513 is 2 * 256 + 1, so it names element 1 with ctype 2.
    if (type == PT_CRAY || type == PT_DRAY || type == PT_CONV)
        return " (" + names.elementName(particle.ctype & kLowByte, particle.ctype >> 8) + ")";
    if (names.elementEnabled(particle.ctype))
        return " (" + names.elementName(particle.ctype, 0) + ")";
    return " ()";
}
} // namespace

namespace hud
{
bool CarriesWavelengths(int type)
{
    return std::find(std::begin(kWavelengthTypes), std::end(kWavelengthTypes), type) !=
           std::end(kWavelengthTypes);
}

std::string SampleLine(const CellSample& sample, bool debug, const HudNames& names)
{
    const Particle& particle = sample.particle;
    const std::string pressure = ", Pressure: " + Fixed(sample.pressure);
    // A particle hides the wall beneath it: the wall is named only where there is no particle.
    if (particle.type != 0)
    {
        std::string name = SpecialName(particle, names);
        const std::string temperature = ", Temp: " + Fixed(particle.temp - kZeroCelsius) + " C";
        if (!debug)
            return (name.empty() ? names.elementName(particle.type, particle.ctype) : name) + temperature +
                   pressure;
        // Composed names such as "Molten ..." already tell what the ctype holds, so they get no
        // bracketed detail.
        if (name.empty())
            name = names.elementName(particle.type, particle.ctype) + DebugDetail(particle, names);
        std::string line = name + temperature + ", Life: " + std::to_string(particle.life) +
                           ", Tmp: " + std::to_string(particle.tmp);
        if (std::find(std::begin(kTmp2Types), std::end(kTmp2Types), particle.type) != std::end(kTmp2Types))
            line += ", Tmp2: " + std::to_string(particle.tmp2);
        return line + pressure;
    }
    if (sample.wallType != 0)
        return names.wallName(sample.wallType) + pressure;
    // Outside the field the pressure is left out.
    return sample.inField ? "Empty" + pressure : "Empty";
}

std::string DebugLine(const CellSample& sample, bool ambientHeatOn)
{
    std::string line;
    // The index is shown only with a particle, as it has no meaning for an empty cell.
    if (sample.particle.type != 0)
        line = "#" + std::to_string(sample.index) + ", ";
    line += "X:" + std::to_string(sample.x) + " Y:" + std::to_string(sample.y);
    // Tests for exactly zero, so even a pull that rounds to 0.00 in both components is printed.
    if (sample.gravityMagnitude != 0.0f)
        line += ", GX: " + Fixed(sample.gravityX) + " GY: " + Fixed(sample.gravityY);
    if (ambientHeatOn)
        line += ", AHeat: " + Fixed(sample.ambientHeat - kZeroCelsius) + " C";
    return line;
}

std::string ModeLine(const HudModes& modes)
{
    std::string line = "FPS: " + Fixed(modes.fps);
    if (modes.debug)
        line += " Parts: " + std::to_string(modes.particleCount);
    // The two flags are tested separately, so a value of 3 shows both labels.
    if (modes.replaceFlags & 1)
        line += " [REPLACE MODE]";
    if (modes.replaceFlags & 2)
        line += " [SPECIFIC DELETE]";
    if (modes.gridSize != 0)
        line += " [GRID: " + std::to_string(modes.gridSize) + "]";
    if (modes.spotlight)
        line += " [FIND]";
    return line;
}

std::string RecordingLine(int frameCounter)
{
    // The space after \x8E is needed: a hex escape takes in every hex digit that follows, and the
    // E of REC is one.
    return std::to_string(frameCounter) + ". \x8E REC";
}

// Spreads the bit to its neighbours within two places and counts how many fall into the red (18 to
// 29), green (9 to 17) and blue (0 to 11) ranges. Blue and green overlap, so the hues blend. Bit
// 18 covers 16 to 20: red 3, green 2, blue 0, k = 624 / 6 = 104, giving 255, 208, 0. The bit must
// lie within 0 to 29.
ui::Colour WavelengthColour(int bit)
{
    // Near the lower end the pattern is shifted right instead, since a negative shift is
    // undefined: bit 0 gives 7, which is bits 0 to 2.
    const unsigned mask = bit <= 2 ? 31u >> (2 - bit) : 31u << (bit - 2);
    const int r = static_cast<int>(std::bitset<32>((mask >> 18) & 0xFFFu).count());
    const int g = static_cast<int>(std::bitset<32>((mask >> 9) & 0x1FFFu).count());
    const int b = static_cast<int>(std::bitset<32>(mask & 0xFFFu).count());
    // Fewer counted bits give a larger factor, which keeps the brightness up at the ends of the
    // range; the added 1 rules out a division by zero.
    const int k = 624 / (r + g + b + 1);
    return ui::Colour(static_cast<uint8_t>(std::min(r * k, 255)), static_cast<uint8_t>(std::min(g * k, 255)),
                      static_cast<uint8_t>(std::min(b * k, 255)), 255);
}

std::string IntroText()
{
    // Adjacent literals join with nothing between them, so each line break is written out and a
    // sentence split over two literals carries its own space. The std::string in the middle makes
    // each + a string join; two bare literals can't be added.
    return "\blThe Gritbox - Version 91.3 with the Transmix Mod - https://gritbox.example.org, #gritbox "
           "chat\n" +
           std::string(19, '\x7F') +
           "\n\n"
           "\bgControl+C/V/X are Copy, Paste and cut respectively.\n"
           "\bgTo choose a material, hover over one of the icons on the right, it will show a selection of "
           "elements "
           "in that group.\n"
           "\bgPick your material from the menu using mouse left/right buttons.\n"
           "Draw freeform lines by dragging your mouse left/right button across the drawing area.\n"
           "Shift+drag will create straight lines of particles.\n"
           "Ctrl+drag will result in filled rectangles.\n"
           "Ctrl+Shift+click will flood-fill a closed area.\n"
           "Use the mouse scroll wheel, or '[' and ']', to change the tool size for particles.\n"
           "Middle click or Alt+Click to \"sample\" the particles.\n"
           "Ctrl+Z will act as Undo.\n"
           "\n"
           "\boUse 'Z' for a zoom tool. Click to make the drawable zoom window stay around. Use the wheel to "
           "change "
           "the zoom strength.\n"
           "The spacebar can be used to pause physics. Use 'F' to step ahead by one frame.\n"
           "Use 'S' to save parts of the window as 'stamps'. 'L' loads the most recent stamp, 'K' shows a "
           "library "
           "of stamps you saved.\n"
           "Use 'P' to take a screenshot and save it into the current directory.\n"
           "Use 'H' to toggle the HUD. Use 'D' to toggle debug mode in the HUD.\n"
           "\n"
           "Contributors: \bgthe Gritbox developers,\n"
           "the testers of the Transmix mod,\n"
           "everyone who reported a bug,\n"
           "and everyone who shared a save.\n"
           "\n"
           "\brThis is a mod, you cannot save things publicly. If you are planning on publishing any saves, "
           "use the "
           "release version\n"
           "\n"
           "\bt91.3.328 LIN64 X86 X86_SSE X86_SSE2 GRAVFFT ";
}
} // namespace hud
