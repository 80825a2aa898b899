#pragma once

#include <cstddef>
#include <string>

class Simulation;

// A field holds at most this many signs, as a save does.
constexpr int kMaxFieldSigns = 16;

// A text label on the field. Saves store the four fields under "x", "y", "justification" and "text".
// A text may be a live value ("{p}" pressure, "{aheat}" ambient heat, "{t}" temperature under the
// anchor) or a link: "{c:<save id>|shown}", "{t:<discussion id>|shown}", "{b|shown}" or
// "{s:<search>|shown}".
class Sign
{
public:
    enum Justification
    {
        Left = 0,
        Centre = 1,
        Right = 2,
    };

    // Only this many characters of a text are shown, and only a text this long can be a link.
    static constexpr size_t kMaxTextLength = 255;

    Sign(std::string text, int x, int y, int justification);

    // The text to draw: live values filled in from sim, the shown part of a link, else the raw text;
    // never longer than kMaxTextLength characters.
    std::string DisplayText(const Simulation* sim) const;
    // The box on screen for a shown text, measured with the bitmap font.
    void Bounds(const std::string& displayText, int* boxX, int* boxY, int* boxWidth, int* boxHeight) const;
    // The offset of the '|' of a link (at least 2), storing the kind ('c', 't', 'b' or 's') when kind is
    // not null; 0 when text (null included) is not a link.
    static int ParseLink(const char* text, char* kind);

    int x;
    int y;
    int justification;
    std::string text;
};
