#pragma once

#include "physics/tables/Element.h"

// NONE, the eraser: Erases particles.
class Element_NONE : public Element
{
public:
    Element_NONE();
    // The eraser's red cross on black; the caller owns the buffer.
    static PixelBuffer* EraserIcon(int width, int height);
};
