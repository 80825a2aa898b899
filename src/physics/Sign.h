#pragma once

#include <string>

// A text label on the field. Saves store the four fields under "x", "y", "justification" and "text".
class Sign
{
public:
    enum Justification
    {
        Left = 0,
        Centre = 1,
        Right = 2,
    };

    Sign(std::string text, int x, int y, int justification);

    int x;
    int y;
    int justification;
    std::string text;
};
