// The text metrics of the bitmap font. They are static members of Canvas but use no canvas.
#include "render/Canvas.h"

#include "render/Font.h"
#include "render/TextEscape.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kEndsText = -1;

// The bytes a colour escape at text takes (2 or 4), 0 when text holds no colour escape, or kEndsText
// when the escape is cut short: a lone 0x08 at the end, or 0x0F with fewer than three non-zero bytes.
int EscapeLength(const unsigned char* text)
{
    if (*text == TextEscape::PresetColour)
        return text[1] ? 2 : kEndsText;
    if (*text == TextEscape::ExplicitColour)
        return text[1] && text[2] && text[3] ? 4 : kEndsText;
    return 0;
}

const unsigned char* Bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// Calls visit(index, byte) for every byte that is not part of a colour escape, up to the end of the text;
// visit returns false to stop. Returns the index where the walk stopped: the end of the text, a broken
// escape, or the byte whose visit said stop.
template <typename Visit> int ForEachGlyph(const char* text, Visit visit)
{
    const unsigned char* bytes = Bytes(text);
    int i = 0;
    while (bytes[i])
    {
        int escape = EscapeLength(bytes + i);
        if (escape == kEndsText)
            break;
        if (escape)
        {
            i += escape;
            continue;
        }
        if (!visit(i, bytes[i]))
            break;
        i++;
    }
    return i;
}

bool IsWordSeparator(unsigned char byte)
{
    return byte && strchr(" .,!?\n", byte);
}

struct WrapPosition
{
    int x;
    int line;
};

// Lays the text out word-wrapped into width, calling place(index, x, line, glyphWidth) for every glyph
// at the place it takes; place returns false to stop. A word that does not fit moves to the next line
// only when less than a third of the line is left; a glyph reaching the right edge ends the line after
// itself, or, with moveGlyphAtEdge, moves to the next line. With breakAtNewLine 0x0A starts a new line,
// otherwise it is a blank glyph. Returns the position after the last glyph placed.
template <typename Place>
WrapPosition LayOutWrapped(const char* text, int width, bool breakAtNewLine, bool moveGlyphAtEdge,
                           Place place)
{
    const unsigned char* bytes = Bytes(text);
    WrapPosition pen{0, 0};
    int i = 0;
    while (bytes[i])
    {
        int wordLength = 0;
        while (bytes[i + wordLength] && !IsWordSeparator(bytes[i + wordLength]))
            wordLength++;
        int fitting = 0;
        int sum = 0;
        for (int j = i; j < i + wordLength;)
        {
            int escape = EscapeLength(bytes + j);
            if (escape)
            {
                j += escape > 0 ? escape : wordLength;
                continue;
            }
            int glyphWidth = FontGlyphWidth(bytes[j]);
            if (sum + glyphWidth / 2 >= width - pen.x)
                break;
            sum += glyphWidth;
            fitting++;
            j++;
        }
        if (fitting < wordLength && wordLength > 0 && width - pen.x < width / 3)
            pen = {0, pen.line + 1};
        int end = bytes[i + wordLength] ? i + wordLength + 1 : i + wordLength;
        while (i < end)
        {
            int escape = EscapeLength(bytes + i);
            if (escape == kEndsText)
                return pen;
            if (escape)
            {
                i += escape;
                continue;
            }
            if (breakAtNewLine && bytes[i] == TextEscape::NewLine)
            {
                pen = {0, pen.line + 1};
                i++;
                continue;
            }
            int glyphWidth = FontGlyphWidth(bytes[i]);
            if (moveGlyphAtEdge && pen.x + glyphWidth >= width && pen.x > 0)
                pen = {0, pen.line + 1};
            if (!place(i, pen.x, pen.line, glyphWidth))
                return pen;
            pen.x += glyphWidth;
            if (!moveGlyphAtEdge && pen.x >= width)
                pen = {0, pen.line + 1};
            i++;
        }
    }
    return pen;
}
} // namespace

int Canvas::GlyphWidth(int character)
{
    return FontGlyphWidth(static_cast<unsigned char>(character));
}

int Canvas::MeasureText(const char* text)
{
    int width = 0;
    ForEachGlyph(text,
                 [&](int, unsigned char byte)
                 {
                     width += FontGlyphWidth(byte);
                     return true;
                 });
    return width - 1;
}

int Canvas::MeasureText(const std::string& text)
{
    return MeasureText(text.c_str());
}

int Canvas::MeasurePrefix(const char* text, int n)
{
    int width = 0;
    int counted = 0;
    ForEachGlyph(text,
                 [&](int, unsigned char byte)
                 {
                     if (counted >= n)
                         return false;
                     width += FontGlyphWidth(byte);
                     counted++;
                     return true;
                 });
    return width - 1;
}

int Canvas::CharsThatFit(const char* text, int width)
{
    int sum = 0;
    int count = 0;
    ForEachGlyph(text,
                 [&](int, unsigned char byte)
                 {
                     int glyphWidth = FontGlyphWidth(byte);
                     if (sum + glyphWidth / 2 >= width)
                         return false;
                     sum += glyphWidth;
                     count++;
                     return true;
                 });
    return count;
}

int Canvas::CharPosition(const char* text, int n, int* x, int* y)
{
    int lines = 1;
    *x = 0;
    *y = 0;
    ForEachGlyph(text,
                 [&](int index, unsigned char byte)
                 {
                     if (index >= n)
                         return false;
                     if (byte == TextEscape::NewLine)
                     {
                         lines++;
                         *x = 0;
                         *y += kLineHeight;
                     }
                     else
                         *x += FontGlyphWidth(byte);
                     return true;
                 });
    return lines;
}

int Canvas::CharAtPoint(const char* text, int x, int y)
{
    int lineWidth = 0;
    int lineTop = 0;
    return ForEachGlyph(text,
                        [&](int, unsigned char byte)
                        {
                            if (byte == TextEscape::NewLine)
                            {
                                lineWidth = 0;
                                lineTop += kLineHeight;
                                return true;
                            }
                            int glyphWidth = FontGlyphWidth(byte);
                            if ((lineWidth + glyphWidth / 2 >= x && lineTop + kGlyphHeight >= y) ||
                                y < lineTop)
                                return false;
                            lineWidth += glyphWidth;
                            return true;
                        });
}

void Canvas::MeasureTextBlock(const char* text, int* width, int* height)
{
    int widest = 0;
    int line = 0;
    int lines = 1;
    ForEachGlyph(text,
                 [&](int, unsigned char byte)
                 {
                     if (byte == TextEscape::NewLine)
                     {
                         lines++;
                         line = 0;
                     }
                     else
                         line += FontGlyphWidth(byte);
                     widest = std::max(widest, line);
                     return true;
                 });
    *width = widest;
    *height = kGlyphHeight + kLineHeight * (lines - 1);
}

void Canvas::WrappedCharPosition(const char* text, int n, int width, int* x, int* y)
{
    WrapPosition end =
        LayOutWrapped(text, width, false, false, [&](int index, int, int, int) { return index < n; });
    *x = end.x;
    *y = end.line * kLineHeight;
}

int Canvas::WrappedCharAtPoint(const char* text, int width, int x, int y)
{
    int found = static_cast<int>(strlen(text));
    LayOutWrapped(text, width, false, false,
                  [&](int index, int glyphX, int line, int glyphWidth)
                  {
                      int lineTop = line * kLineHeight;
                      if ((glyphX + glyphWidth / 2 >= x && lineTop + kGlyphHeight >= y) || y < lineTop)
                      {
                          found = index;
                          return false;
                      }
                      return true;
                  });
    return found;
}

int Canvas::WrappedTextHeight(const char* text, int width)
{
    WrapPosition end = LayOutWrapped(text, width, true, true, [](int, int, int, int) { return true; });
    return (end.line + 1) * kLineHeight;
}
