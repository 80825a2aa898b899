/*
 * Turns a sign's stored text into the text shown, and places the box around it. DisplayText cuts
 * the text to length, tries the live values, then asks ParseLink where a link's bar is; text that
 * fits none of these is returned as it stands.
 */
#include "physics/painting/Sign.h"

#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "render/Canvas.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

namespace
{
constexpr float kCelsiusOffset = 273.15f;
constexpr int kBoxPadding = 5;
constexpr int kBoxHeight = 15;
// Anchors nearer the top than this hang their box below instead of above.
constexpr int kTopMargin = 19;
constexpr int kBoxGapBelow = 4;
constexpr int kBoxRiseAbove = 18;

std::string Formatted(const char* format, float value)
{
    // Even the largest float, with 39 digits before the point, fits here beside its label;
    // snprintf would cut anything longer.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, static_cast<double>(value));
    return buffer;
}

bool IsDigit(char character)
{
    // The cast matters because isdigit is undefined for negative values other than EOF, and a
    // plain char may be negative.
    return std::isdigit(static_cast<unsigned char>(character)) != 0;
}
} // namespace

Sign::Sign(std::string text, int x, int y, int justification)
    : x(x), y(y), justification(justification), text(std::move(text))
{
}

std::string Sign::DisplayText(const Simulation* sim) const
{
    std::string shown = text.substr(0, kMaxTextLength);
    if (shown.empty() || shown[0] != '{')
    {
        return shown;
    }
    // An anchor off the field shows zero without reading any map. On the field, a live value needs
    // a non-null sim.
    bool onField = IsFieldPixel(x, y);
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    if (shown == "{p}")
    {
        return Formatted("Pressure: %3.2f", onField ? sim->pressure[cellY][cellX] : 0.0f);
    }
    if (shown == "{aheat}")
    {
        return Formatted("%3.2f", onField ? sim->ambientHeat[cellY][cellX] : 0.0f);
    }
    if (shown == "{t}")
    {
        if (onField && sim->particleMap[y][x] != 0)
        {
            const Particle& under = sim->particles[MapEntryIndex(sim->particleMap[y][x])];
            // Turns kelvin into Celsius: 295.15 is shown as 22.00.
            return Formatted("Temp: %4.2f", under.temp - kCelsiusOffset);
        }
        return "Temp: 0.00";
    }
    int bar = ParseLink(shown.c_str(), nullptr);
    if (bar == 0)
    {
        return shown;
    }
    // For "{b|Go}" the bar is at 2 and the size is 6, so 6 - 2 - 2 = 2 characters are taken from
    // offset 3, giving "Go".
    return shown.substr(bar + 1, shown.size() - bar - 2);
}

void Sign::Bounds(const std::string& displayText, int* boxX, int* boxY, int* boxWidth, int* boxHeight) const
{
    int width = Canvas::MeasureText(displayText) + kBoxPadding;
    *boxWidth = width;
    *boxHeight = kBoxHeight;
    switch (justification)
    {
    case Left:
        *boxX = x;
        break;
    case Right:
        *boxX = x - width;
        break;
    // Values other than Left and Right are centred: a width of 45 starts the box 22 pixels left of
    // the anchor.
    default:
        *boxX = x - width / 2;
        break;
    }
    *boxY = y < kTopMargin ? y + kBoxGapBelow : y - kBoxRiseAbove;
}

int Sign::ParseLink(const char* text, char* kind)
{
    if (!text)
    {
        return 0;
    }
    // Counting stops one past the limit, so a longer text is refused without being read to its
    // end.
    size_t length = strnlen(text, kMaxTextLength + 1);
    // Every character read below lies before the terminator: the shortest link, "{b|}", has four.
    if (length > kMaxTextLength || length < 4 || text[0] != '{' || text[length - 1] != '}')
    {
        return 0;
    }
    size_t bar = 0;
    switch (text[1])
    {
    case 'c':
    case 't':
        if (text[2] != ':' || !IsDigit(text[3]))
        {
            return 0;
        }
        bar = 4;
        // The closing brace checked above is not a digit, so this loop stops inside the text.
        while (IsDigit(text[bar]))
        {
            bar++;
        }
        if (text[bar] != '|')
        {
            return 0;
        }
        break;
    case 'b':
        if (text[2] != '|')
        {
            return 0;
        }
        bar = 2;
        break;
    case 's':
    {
        if (text[2] != ':')
        {
            return 0;
        }
        // The first character of the search belongs to it whatever it is, even a '|'.
        const char* found = std::strchr(text + 4, '|');
        if (!found)
        {
            return 0;
        }
        bar = static_cast<size_t>(found - text);
        break;
    }
    default:
        return 0;
    }
    // The '|' must come before the closing brace, which is the last character.
    if (bar >= length - 1)
    {
        return 0;
    }
    if (kind)
    {
        *kind = text[1];
    }
    return static_cast<int>(bar);
}
