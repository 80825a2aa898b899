#pragma once

#include "toolkit/Colour.h"

// How the colour picker hands the picked colour to its owner.
class ColourPickedCallback
{
public:
    virtual ~ColourPickedCallback() = default;
    virtual void ColourChosen(ui::Colour) {}
};
