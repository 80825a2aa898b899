#pragma once

#include "render/IconId.h"

#include <cstdint>
#include <string>

class PixelBuffer;

constexpr int kScreenWidth = 629;
constexpr int kScreenHeight = 424;
// Contrast marks outline areas of the simulation field, the top-left part of the screen; they are
// never drawn over the tool column or the tool bar.
constexpr int kContrastAreaWidth = 612;
constexpr int kContrastAreaHeight = 384;
// Every glyph is 10 pixels high; lines of text are 12 pixels apart.
constexpr int kLineHeight = 12;

// The drawing context of the whole user interface: the 629 × 424 screen of 0x00RRGGBB pixels, row after
// row, and the primitives that draw into it. Colours are 0-255 per channel, alpha 255 opaque. Every
// primitive clips per pixel: what falls outside the screen is skipped, and nothing ever fails. One thread
// at a time.
class Canvas
{
public:
    // Owned; undefined until the first clear.
    uint32_t* pixels;
    // The display scale (1 or 2), kept for the platform layer; no primitive uses it.
    int32_t scale;
    bool ownsPixels;

    Canvas();
    // A view that draws into pixels the caller owns (629 × 424 of them); the field renderer points one at
    // whichever buffer it is drawing into.
    explicit Canvas(uint32_t* externalPixels);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    // Hooks around a frame of the user interface and an off-screen render; they do nothing.
    void BeginDraw() {}
    void EndDraw() {}
    void FinishFrame() {}

    void EraseAll();
    // Alpha 255 writes the colour; any other alpha blends, so alpha 0 still darkens the pixel slightly.
    void MixPixel(int x, int y, int r, int g, int b, int a);
    // Adds the colour scaled by alpha to the old pixel scaled by 255/256, per channel up to 255.
    void AccumulatePixel(int x, int y, int r, int g, int b, int a);
    // Draw a font glyph with its top-left at (x, y), blending or accumulating each pixel of its box with
    // the alpha a · intensity / 3; return x plus the glyph's width.
    int BlendGlyph(int x, int y, int character, int r, int g, int b, int a);
    int AddGlyph(int x, int y, int character, int r, int g, int b, int a);

    void StrokeLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
    // The one-pixel outline of the w × h box; where sides meet on a box one pixel wide or high, the
    // shared pixels are blended twice.
    void StrokeRectangle(int x, int y, int w, int h, int r, int g, int b, int a);
    void FillRectangle(int x, int y, int w, int h, int r, int g, int b, int a);
    // The axis-aligned ellipse of radii rx and ry around (x, y): its one-pixel ring, or its whole area.
    void StrokeEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a);
    void FillEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a);
    // Clears the box without its top row and left column, where StrokeRectangle then draws the outline.
    void EraseRectangle(int x, int y, int w, int h);

    // Draws a w × h block of pixels (w per row) with its top-left at (x, y): copied at alpha 255 and above,
    // blended below.
    void BlitPixels(const uint32_t* source, int x, int y, int w, int h, int alpha);
    void BlitBuffer(const PixelBuffer* image, int x, int y, int alpha);
    void BlitBuffer(const PixelBuffer& image, int x, int y, int alpha);
    // A sprite: width byte, height byte, then red, green, blue and alpha per pixel, row by row; each pixel
    // accumulated with its alpha times alphaScale.
    void AddSprite(const uint8_t* data, int x, int y, float alphaScale);

    // Marks that stay visible on any background: each pixel becomes light grey on dark and dark grey on
    // light. They are drawn only inside the field area.
    void ContrastLine(int x1, int y1, int x2, int y2);
    // A dotted outline, every second pixel of the perimeter.
    void ContrastRect(int x, int y, int w, int h);
    // A mark at every non-zero byte of the w × h mask (w per row).
    void ContrastMask(const uint8_t* mask, int x, int y, int w, int h);

    // Draws the text (up to its first zero byte) with its colour escapes (TextEscape); returns x, or 0 for
    // an empty text.
    int PrintText(int x, int y, const char* text, int r, int g, int b, int a);
    int PrintText(int x, int y, const std::string& text, int r, int g, int b, int a);
    // The text over a shadow of four black copies at alpha 120, one pixel off diagonally.
    int PrintTextOutlined(int x, int y, const char* text, int r, int g, int b, int a);
    int PrintTextOutlined(int x, int y, const std::string& text, int r, int g, int b, int a);

    // Draws the icon's glyphs, in their pressed colours when inverted.
    void PaintIcon(int x, int y, IconId icon, int alpha, bool inverted);

    // Text metrics in the bitmap font; they need no canvas. Colour escapes add nothing; 0x0E, 0x01 and,
    // on one line, 0x0A measure as blank glyphs. A broken escape at the end ends the text.

    // The sum of the glyph widths minus 1; −1 for an empty text.
    static int MeasureText(const char* text);
    static int MeasureText(const std::string& text);
    static int GlyphWidth(int character);
    // MeasureText of the first n glyphs; −1 for n = 0.
    static int MeasurePrefix(const char* text, int n);
    // How many glyphs from the start have their left half inside the width.
    static int CharsThatFit(const char* text, int width);
    // The pen position after the first n bytes, and the number of lines up to there.
    static int CharPosition(const char* text, int n, int* x, int* y);
    // The byte index of the character at the point, relative to the text's top-left; the text's length
    // for a point below the last line.
    static int CharAtPoint(const char* text, int x, int y);
    // The widest line (no −1) and the height of the block: 10, plus 12 per line break.
    static void MeasureTextBlock(const char* text, int* width, int* height);
    // The same on the text word-wrapped into the width.
    static void WrappedCharPosition(const char* text, int n, int width, int* x, int* y);
    static int WrappedCharAtPoint(const char* text, int width, int x, int y);
    // 12 pixels per wrapped line.
    static int WrappedTextHeight(const char* text, int width);

private:
    void ContrastPixel(int x, int y);
};
