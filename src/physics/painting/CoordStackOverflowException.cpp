/*
 * Supplies the fixed message that a fill can log on overflow.
 */
#include "physics/painting/CoordStackOverflowException.h"

const char* CoordStackOverflowException::what() const noexcept
{
    return "Maximum number of entries in the coordinate stack was exceeded";
}
