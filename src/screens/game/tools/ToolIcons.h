#pragma once

class PixelBuffer;

// A button picture for an interface tool: black inside a one-pixel frame of grey (159, 159, 159), with
// one glyph written over the middle and a second one blended over it. The caller owns the buffer.
struct IconGlyph
{
    int character;
    int r, g, b;
};
PixelBuffer* FramedGlyphIcon(int width, int height, IconGlyph written, IconGlyph blended);
