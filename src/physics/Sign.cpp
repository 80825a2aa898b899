/*
 * Builds a sign, moving the by-value text in without another copy.
 */
#include "physics/Sign.h"

#include <utility>

Sign::Sign(std::string text, int x, int y, int justification)
    : x(x), y(y), justification(justification), text(std::move(text))
{
}
