#pragma once

// How a decoration stamp treats the colour a particle already carries; the painting calls take it as
// their mode, and the decoration tools carry it as their tool id.
enum DecorationMode : int
{
    DecorSet = 0,
    DecorAdd = 1,
    DecorSubtract = 2,
    DecorMultiply = 3,
    DecorDivide = 4,
    DecorSmudge = 5,
    DecorClear = 6,
};
