/*
 * Draws shapes, images, sprites, icons and escape-coded text into a frame of 32-bit pixels stored
 * row after row. Shapes reach the frame through MixPixel, which clips and blends; text and icons
 * go through DrawGlyph, which is given the frame's size with each glyph; contrast dots go through
 * ContrastPixel, which has an area of its own. EraseRectangle and BlitPixels index the frame
 * directly and so do their own clipping. Drawing takes effect at once on whatever earlier calls
 * left, so the order of calls decides what lies on top.
 */
#include "render/Canvas.h"

#include "render/Font.h"
#include "render/GlyphBlit.h"
#include "render/LineWalk.h"
#include "render/PixelBuffer.h"
#include "render/PixelMath.h"
#include "render/TextEscape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kContrastLight = 0xC0C0C0;
constexpr uint32_t kContrastDark = 0x404040;
constexpr int kOutlineAlpha = 120;

// As unsigned, a negative coordinate becomes a huge one (-1 turns into 4294967295), so one
// comparison per axis rejects both sides.
bool OnScreen(int x, int y)
{
    return static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight);
}

// Converting a float outside the int range is undefined, so such values give 0. NaN fails both
// comparisons and gives 0 too.
int SpriteAlpha(int alpha, float alphaScale)
{
    float scaled = alpha * alphaScale;
    return scaled > -1e9f && scaled < 1e9f ? static_cast<int>(scaled) : 0;
}

// The largest dy >= 0 with (dy · rx)² + (dx · ry)² <= (rx · ry)², for rx != 0.
int EllipseHalfHeight(long long dx, long long rx, long long ry)
{
    long long limit = rx * ry * (rx * ry) - dx * ry * (dx * ry);
    long long radius = std::llabs(rx);
    long long dy = static_cast<long long>(std::sqrt(static_cast<double>(limit))) / radius;
    // The floating-point root may land a step off for large radii, so the two loops settle the
    // result in exact integers.
    while (dy > 0 && dy * radius * (dy * radius) > limit)
        dy--;
    while ((dy + 1) * radius * ((dy + 1) * radius) <= limit)
        dy++;
    return static_cast<int>(dy);
}

struct Rgb
{
    int r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

struct PresetColour
{
    char letter;
    Rgb colour;
};

// Letters are matched by exact byte, so an upper-case letter selects no preset.
const PresetColour kPresetColours[] = {
    {'b', {0, 0, 255}}, {'g', {192, 192, 192}}, {'l', {255, 75, 75}},   {'o', {255, 216, 32}},
    {'r', {255, 0, 0}}, {'t', {32, 170, 255}},  {'w', {255, 255, 255}},
};

// Applied twice it gives the colour back, which lets a second invert code in a text undo the
// first.
Rgb Inverted(Rgb colour)
{
    return {255 - colour.r, 255 - colour.g, 255 - colour.b};
}

struct IconLayer
{
    unsigned char glyph;
    Rgb normal;
    Rgb inverted;
};

// The offset shifts all layers alike. Layers are painted from index 0 up, so later ones lie on
// top; layerCount may not exceed the array's 3, and slots beyond it are not read.
struct IconRecipe
{
    IconId icon;
    int dx, dy;
    int layerCount;
    IconLayer layers[3];
};

// White layers turn black while the icon is inverted; the others have their own pressed colours.
constexpr IconLayer White(unsigned char glyph)
{
    return {glyph, kWhite, kBlack};
}

constexpr IconLayer Layer(unsigned char glyph, Rgb colour)
{
    return {glyph, colour, colour};
}

const IconRecipe kIcons[] = {
    {IconId::Open, 0, -1, 1, {White(0x81)}},
    {IconId::Reload, 0, -1, 1, {White(0x91)}},
    {IconId::Save, 0, -1, 1, {White(0x82)}},
    {IconId::VoteUp, -11, 0, 1, {{0xCB, {0, 187, 18}, {0, 100, 0}}}},
    {IconId::VoteDown, 0, -1, 1, {{0xCA, {187, 40, 0}, {100, 10, 0}}}},
    {IconId::Tag, 0, -1, 1, {White(0x83)}},
    {IconId::New, 0, -1, 1, {White(0x92)}},
    {IconId::Login, 0, 0, 1, {White(0x84)}},
    {IconId::RenderOptions,
     0,
     0,
     3,
     {Layer(0xD8, {255, 0, 0}), Layer(0xD9, {0, 255, 0}), Layer(0xDA, {0, 0, 255})}},
    {IconId::SimulationOptions, 0, 0, 1, {White(0xCF)}},
    {IconId::Pause, 0, -1, 1, {White(0x90)}},
    {IconId::SortByVotes,
     0,
     -1,
     3,
     {{0xA9, {144, 48, 32}, {44, 48, 32}},
      {0xA8, {32, 144, 32}, {32, 44, 32}},
      {0xA7, {255, 255, 255}, {128, 128, 128}}}},
    {IconId::SortByDate, 0, -1, 1, {{0xA6, {255, 255, 255}, {32, 32, 32}}}},
    {IconId::MyOwn, 0, -1, 2, {Layer(0x94, {192, 160, 64}), {0x93, {255, 255, 255}, {32, 32, 32}}}},
    {IconId::Favourite, 0, -1, 1, {{0xCC, {192, 160, 64}, {100, 80, 32}}}},
    {IconId::Search, 0, -1, 2, {Layer(0x8E, {30, 30, 180}), Layer(0x8F, {255, 255, 255})}},
    {IconId::Delete, 0, -1, 2, {Layer(0x86, {159, 47, 31}), White(0x85)}},
    {IconId::Add, 0, -1, 2, {Layer(0x86, {32, 144, 32}), White(0x89)}},
    {IconId::Warning, 0, -1, 1, {{0xE3, {255, 255, 0}, {140, 140, 0}}}},
    {IconId::User, 0, -1, 2, {Layer(0x8B, {32, 64, 128}), White(0x8A)}},
    {IconId::Password, 0, -1, 2, {Layer(0x8C, {160, 144, 32}), White(0x84)}},
    {IconId::ClearSearch, 0, -1, 1, {{0xAA, {230, 230, 230}, {20, 20, 20}}}},
    {IconId::Effects, 1, -1, 1, {Layer(0xE1, {255, 255, 160})}},
    {IconId::Fire, 1, 0, 2, {Layer(0x9B, {255, 0, 0}), Layer(0x9C, {255, 255, 64})}},
    {IconId::Glow, 1, -1, 1, {Layer(0xDF, {200, 255, 255})}},
    {IconId::Blur, 1, -1, 1, {{0xC4, {100, 150, 255}, {50, 70, 180}}}},
    {IconId::Blob, 1, -1, 1, {{0xBF, {55, 255, 55}, {55, 180, 55}}}},
    {IconId::Basic, 1, 0, 1, {{0xDB, {255, 255, 200}, {50, 50, 0}}}},
    {IconId::AltAir, 1, 0, 2, {{0xD4, {255, 55, 55}, {180, 55, 55}}, {0xD5, {55, 255, 55}, {55, 180, 55}}}},
    {IconId::Pressure, 1, 0, 1, {{0x99, {255, 212, 32}, {180, 160, 16}}}},
    {IconId::Velocity, 1, -1, 1, {Layer(0x98, {128, 160, 255})}},
    {IconId::Warp, 1, -1, 1, {Layer(0xDE, {255, 255, 255})}},
    {IconId::Persistent, 1, 0, 1, {{0x9A, {212, 212, 212}, {20, 20, 20}}}},
    {IconId::Heat, 3, -1, 2, {Layer(0xBE, {255, 0, 0}), White(0xBD)}},
    {IconId::Life, 0, 0, 1, {White(0xE0)}},
    {IconId::HeatGradient, 1, 0, 1, {{0xD3, {205, 50, 205}, {255, 50, 255}}}},
};

// Stands in for an icon that has no entry in the table, so that PaintIcon has a recipe for every
// id.
const IconRecipe kUnknownIcon = {IconId{0}, 0, -1, 1, {White('t')}};
} // namespace

// The canvas owns this frame and frees it in the destructor. Allocation does not clear it;
// EraseAll does.
Canvas::Canvas() : pixels(new uint32_t[kScreenWidth * kScreenHeight]), scale(1), ownsPixels(true) {}

// Draws into the caller's memory, which must hold kScreenWidth * kScreenHeight pixels and outlive
// the canvas, since it is not freed here.
Canvas::Canvas(uint32_t* externalPixels) : pixels(externalPixels), scale(1), ownsPixels(false) {}

Canvas::~Canvas()
{
    if (ownsPixels)
        delete[] pixels;
}

void Canvas::EraseAll()
{
    std::fill(pixels, pixels + kScreenWidth * kScreenHeight, 0u);
}

// Pixels off the screen are dropped silently, so the shape routines can pass coordinates that lie
// partly or wholly outside.
void Canvas::MixPixel(int x, int y, int r, int g, int b, int a)
{
    if (!OnScreen(x, y))
        return;
    uint32_t& pixel = pixels[y * kScreenWidth + x];
    pixel = BlendPixel(pixel, r, g, b, a);
}

void Canvas::AccumulatePixel(int x, int y, int r, int g, int b, int a)
{
    if (!OnScreen(x, y))
        return;
    uint32_t& pixel = pixels[y * kScreenWidth + x];
    // The leading :: picks the free function on a pixel value; without it the name would mean this
    // method.
    pixel = ::AccumulatePixel(pixel, r, g, b, a);
}

// The cast keeps glyph numbers within 0 to 255, also for a negative char. The result is the pen
// position for the next glyph, on which PrintText builds its lines.
int Canvas::BlendGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return DrawGlyph(pixels, kScreenWidth, kScreenHeight, x, y, static_cast<unsigned char>(character), r, g,
                     b, a, GlyphMode::Blend);
}

int Canvas::AddGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return DrawGlyph(pixels, kScreenWidth, kScreenHeight, x, y, static_cast<unsigned char>(character), r, g,
                     b, a, GlyphMode::Add);
}

void Canvas::StrokeLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
    WalkLine(x1, y1, x2, y2, [&](int x, int y) { MixPixel(x, y, r, g, b, a); });
}

void Canvas::StrokeRectangle(int x, int y, int w, int h, int r, int g, int b, int a)
{
    for (int i = 0; i < w; i++)
    {
        MixPixel(x + i, y, r, g, b, a);
        MixPixel(x + i, y + h - 1, r, g, b, a);
    }
    // The rows above already cover the corners, so the sides skip the first and last row. With w
    // and h of at least 2 each pixel is blended once, which keeps a translucent outline even.
    for (int j = 1; j < h - 1; j++)
    {
        MixPixel(x, y + j, r, g, b, a);
        MixPixel(x + w - 1, y + j, r, g, b, a);
    }
}

void Canvas::FillRectangle(int x, int y, int w, int h, int r, int g, int b, int a)
{
    // Clipping the spans first gives the same pixels as testing each one, without walking far outside.
    long long left = std::max(static_cast<long long>(x), 0LL);
    long long top = std::max(static_cast<long long>(y), 0LL);
    // Summed in 64 bits, so a large x + w cannot overflow. With x = -5 and w = 20, columns 0 to 14
    // are filled; a width or height of zero or less leaves an empty range.
    long long right = std::min(static_cast<long long>(x) + w, static_cast<long long>(kScreenWidth));
    long long bottom = std::min(static_cast<long long>(y) + h, static_cast<long long>(kScreenHeight));
    for (long long row = top; row < bottom; row++)
    {
        for (long long column = left; column < right; column++)
            MixPixel(static_cast<int>(column), static_cast<int>(row), r, g, b, a);
    }
}

void Canvas::StrokeEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
    // EllipseHalfHeight divides by the radius, so zero width goes to FillEllipse, which draws it
    // as a vertical line.
    if (rx == 0)
    {
        FillEllipse(x, y, rx, ry, r, g, b, a);
        return;
    }
    // Each column from the left edge to the centre carries on from where the previous one stopped, so
    // the ring stays connected where it runs steeply.
    int previous = -1;
    for (int dx = -rx; dx <= 0; dx++)
    {
        int halfHeight = EllipseHalfHeight(dx, rx, ry);
        // Starts one above the last height, or at the height itself where the ring is flat. For rx
        // 2 and ry 6 the heights are 0, 5 and 6, so the columns draw 0, then 1 to 5, then 6.
        for (int dy = std::min(previous + 1, halfHeight); dy <= halfHeight; dy++)
        {
            MixPixel(x + dx, y + dy, r, g, b, a);
            // The mirrored points coincide on the axes; these tests keep a pixel there from being
            // blended twice.
            if (dy != 0)
                MixPixel(x + dx, y - dy, r, g, b, a);
            if (dx != 0)
            {
                MixPixel(x - dx, y + dy, r, g, b, a);
                if (dy != 0)
                    MixPixel(x - dx, y - dy, r, g, b, a);
            }
        }
        previous = halfHeight;
    }
}

void Canvas::FillEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
    // The sign of either radius does not matter here: rx is made positive, and ry is squared or
    // made positive below.
    int radius = std::abs(rx);
    for (int dx = -radius; dx <= radius; dx++)
    {
        int halfHeight = rx == 0 ? std::abs(ry) : EllipseHalfHeight(dx, rx, ry);
        for (int dy = -halfHeight; dy <= halfHeight; dy++)
            MixPixel(x + dx, y + dy, r, g, b, a);
    }
}

// Clears only the inside: column x and row y are left alone, as are column x + w and row y + h.
// For x = 10 and w = 5, columns 11 to 14 are cleared.
void Canvas::EraseRectangle(int x, int y, int w, int h)
{
    long long left = std::max(0LL, static_cast<long long>(x) + 1);
    long long top = std::max(0LL, static_cast<long long>(y) + 1);
    long long right = std::min<long long>(kScreenWidth, static_cast<long long>(x) + w);
    long long bottom = std::min<long long>(kScreenHeight, static_cast<long long>(y) + h);
    // The fill below needs its start at or before its end, which a small or off-screen rectangle
    // would break.
    if (right <= left || bottom <= top)
        return;
    for (long long row = top; row < bottom; row++)
        std::fill(pixels + row * kScreenWidth + left, pixels + row * kScreenWidth + right, 0u);
}

// The source holds w * h pixels without gaps between rows. Clipping skips target pixels only, so
// the visible part keeps its place in the image.
void Canvas::BlitPixels(const uint32_t* source, int x, int y, int w, int h, int alpha)
{
    if (!source)
        return;
    for (int j = 0; j < h; j++)
    {
        int screenY = y + j;
        if (screenY < 0 || screenY >= kScreenHeight)
            continue;
        const uint32_t* sourceRow = source + static_cast<size_t>(j) * w;
        for (int i = 0; i < w; i++)
        {
            int screenX = x + i;
            if (screenX < 0 || screenX >= kScreenWidth)
                continue;
            uint32_t& pixel = pixels[screenY * kScreenWidth + screenX];
            // From 255 up the source value is copied whole, without blending; below that its
            // colours are mixed with what is there.
            if (alpha >= 255)
                pixel = sourceRow[i];
            else
                pixel = BlendPixel(pixel, RedOf(sourceRow[i]), GreenOf(sourceRow[i]), BlueOf(sourceRow[i]),
                                   alpha);
        }
    }
}

// The image itself must not be null, but one whose pixels are null draws nothing.
void Canvas::BlitBuffer(const PixelBuffer* image, int x, int y, int alpha)
{
    BlitPixels(image->pixels, x, y, image->width, image->height, alpha);
}

void Canvas::BlitBuffer(const PixelBuffer& image, int x, int y, int alpha)
{
    BlitBuffer(&image, x, y, alpha);
}

// The data starts with a byte each for width and height, followed by four bytes per pixel: red,
// green, blue and alpha. A 2 by 3 sprite thus takes 2 + 24 = 26 bytes.
void Canvas::AddSprite(const uint8_t* data, int x, int y, float alphaScale)
{
    if (!data)
        return;
    int width = data[0];
    int height = data[1];
    const uint8_t* pixel = data + 2;
    for (int row = 0; row < height; row++)
    {
        // The data pointer advances for pixels off the screen as well, since clipping happens in
        // AccumulatePixel; skipping them here would shift the rest of the sprite.
        for (int column = 0; column < width; column++, pixel += 4)
            AccumulatePixel(x + column, y + row, pixel[0], pixel[1], pixel[2],
                            SpriteAlpha(pixel[3], alphaScale));
    }
}

void Canvas::ContrastPixel(int x, int y)
{
    // The limits are those of the contrast area, but the index below uses the screen's width, so
    // the area must fit within the screen.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(kContrastAreaWidth) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(kContrastAreaHeight))
        return;
    uint32_t& pixel = pixels[y * kScreenWidth + x];
    // The weighted brightness runs from 0 to 1530. Grey 85 gives 510 and turns light, grey 86
    // gives 516 and turns dark. Both results lie across the limit (1152 and 384), so a second pass
    // over a pixel swaps them and does not bring back the old colour.
    pixel = 2 * RedOf(pixel) + 3 * GreenOf(pixel) + BlueOf(pixel) < 512 ? kContrastLight : kContrastDark;
}

void Canvas::ContrastLine(int x1, int y1, int x2, int y2)
{
    WalkLine(x1, y1, x2, y2, [this](int x, int y) { ContrastPixel(x, y); });
}

void Canvas::ContrastRect(int x, int y, int w, int h)
{
    // The dots alternate without a break around the corners, so each side starts where the parity of
    // the side before it leaves off.
    for (int i = 0; i < w; i += 2)
        ContrastPixel(x + i, y);
    if (h != 1)
    {
        // A dot falls where the offsets i + j are even. For w = 4 and h = 3 that is 0 and 2 on the
        // top row, 2 on the bottom, then (0, 2) on the left and (3, 1) on the right. No corner is
        // visited twice, which would flip its dot.
        for (int i = h % 2 == 0 ? 1 : 2; i < w; i += 2)
            ContrastPixel(x + i, y + h - 1);
        for (int j = 2; j <= h - 1; j += 2)
            ContrastPixel(x, y + j);
    }
    if (w != 1)
    {
        for (int j = w % 2 == 0 ? 1 : 2; j <= h - 2; j += 2)
            ContrastPixel(x + w - 1, y + j);
    }
}

// The mask has one byte per pixel, w to a row; any value but zero marks a dot.
void Canvas::ContrastMask(const uint8_t* mask, int x, int y, int w, int h)
{
    for (int j = 0; j < h; j++)
    {
        for (int i = 0; i < w; i++)
        {
            if (mask[static_cast<size_t>(j) * w + i])
                ContrastPixel(x + i, y + j);
        }
    }
}

// Walks the bytes once, with escape codes changing the colour or the pen and other bytes drawn as
// glyphs. The result is the starting x, not the pen's end, or 0 for null or empty text.
int Canvas::PrintText(int x, int y, const char* text, int r, int g, int b, int a)
{
    if (!text || !*text)
        return 0;
    int penX = x;
    int penY = y;
    Rgb current{r, g, b};
    Rgb saved = current;
    bool inverted = false;
    // Read as unsigned, so that bytes from 0x80 up work as glyph numbers and colour parts.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
    {
        switch (*p)
        {
        case TextEscape::Invert:
            current = Inverted(current);
            inverted = !inverted;
            break;
        case TextEscape::PresetColour:
            // A text ending inside an escape code stops here; stepping over the zero byte would
            // read past its end.
            if (!p[1])
                return x;
            p++;
            for (const PresetColour& preset : kPresetColours)
            {
                if (preset.letter == static_cast<char>(*p))
                    current = preset.colour;
            }
            // Presets follow the inversion: the letter r gives 0, 255, 255 while inverted.
            // Explicit colours are taken as they are given.
            if (inverted)
                current = Inverted(current);
            break;
        case TextEscape::NewLine:
            penX = x;
            penY += kLineHeight;
            break;
        case TextEscape::RestoreColour:
            // Goes back to the colour before the latest explicit one, or to the caller's if there
            // was none. Only one level is kept, and the inversion flag is left as it is.
            current = saved;
            break;
        case TextEscape::ExplicitColour:
            // Tested in order, so nothing beyond the terminator is read. A colour part of 0 counts
            // as the end of the text, so parts run from 1 to 255.
            if (!p[1] || !p[2] || !p[3])
                return x;
            saved = current;
            current = {p[1], p[2], p[3]};
            p += 3;
            break;
        default:
            penX = BlendGlyph(penX, penY, *p, current.r, current.g, current.b, a);
            break;
        }
    }
    return x;
}

int Canvas::PrintText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
    return PrintText(x, y, text.c_str(), r, g, b, a);
}

int Canvas::PrintTextOutlined(int x, int y, const char* text, int r, int g, int b, int a)
{
    if (!text || !*text)
        return 0;
    // Four copies, one pixel off along each diagonal, form the outline with its own fixed alpha.
    // The text comes last so that it lies over them, and its call returns the unshifted x.
    PrintText(x - 1, y - 1, text, 0, 0, 0, kOutlineAlpha);
    PrintText(x + 1, y + 1, text, 0, 0, 0, kOutlineAlpha);
    PrintText(x - 1, y + 1, text, 0, 0, 0, kOutlineAlpha);
    PrintText(x + 1, y - 1, text, 0, 0, 0, kOutlineAlpha);
    return PrintText(x, y, text, r, g, b, a);
}

int Canvas::PrintTextOutlined(int x, int y, const std::string& text, int r, int g, int b, int a)
{
    return PrintTextOutlined(x, y, text.c_str(), r, g, b, a);
}

void Canvas::PaintIcon(int x, int y, IconId icon, int alpha, bool inverted)
{
    // Remains in place when the search below finds no entry.
    const IconRecipe* recipe = &kUnknownIcon;
    for (const IconRecipe& candidate : kIcons)
    {
        if (candidate.icon == icon)
            recipe = &candidate;
    }
    int glyphX = x + recipe->dx;
    int glyphY = y + recipe->dy;
    for (int i = 0; i < recipe->layerCount; i++)
    {
        const IconLayer& layer = recipe->layers[i];
        Rgb colour = inverted ? layer.inverted : layer.normal;
        // The three colour discs of the render options mix to white where they overlap.
        if (icon == IconId::RenderOptions && !inverted)
            AddGlyph(glyphX, glyphY, layer.glyph, colour.r, colour.g, colour.b, alpha);
        else
            BlendGlyph(glyphX, glyphY, layer.glyph, colour.r, colour.g, colour.b, alpha);
    }
    if (icon == IconId::VoteUp)
    {
        // The label takes the colour of the thumb's only layer, so it changes with the inverted
        // state too. The recipe's offset of -11 moves the glyph but not the label, which is placed
        // from x itself.
        Rgb colour = inverted ? recipe->layers[0].inverted : recipe->layers[0].normal;
        PrintText(x + 2, y, "Vote", colour.r, colour.g, colour.b, alpha);
    }
}
