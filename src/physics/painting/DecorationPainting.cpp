/*
 * Changes the decoration colour of particles already on the field, without creating or removing
 * one. Stamps, lines and boxes all end in DecoratePixel, which finds the particle at a pixel and
 * has DecoratedColour work out the new colour for the mode. The fill takes another path: it picks
 * its region by comparing a rendered frame with a reference colour, then writes one packed colour
 * straight into the particles of each span. Colours are packed as alpha, red, green, blue from the
 * high byte down.
 */
#include "physics/Simulation.h"
#include "physics/painting/BrushStamp.h"
#include "physics/painting/CoordStackOverflowException.h"
#include "physics/painting/DecorationMode.h"
#include "physics/particles/ParticlePixel.h"
#include "render/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <new>

namespace
{
// Two colours are alike for the fill when their channels differ by less than this in total.
constexpr int kFillTolerance = 15;
// A smudged particle that had no decoration fades in: its alpha ends this much below the average.
constexpr float kSmudgeFadeIn = 3.0f / 255.0f;
// Smudging samples only particles this far inside the field edge.
constexpr int kSmudgeMargin = 4;

struct Offset
{
    int dx;
    int dy;
};
// No offset goes beyond 2 on either axis, so a centre that passes InsideSmudgeArea has all its
// samples inside the particle map.
constexpr Offset kSmudgeSamples[] = {
    {-1, -2}, {1, -2}, {-1, 2}, {1, 2}, {-2, -2}, {2, -2},
    {-2, -1}, {2, -1}, {-2, 1}, {2, 1}, {-2, 2},  {2, 2},
};

// A decoration colour as fractions 0..1.
struct ColourFractions
{
    float a, r, g, b;
};

ColourFractions Split(uint32_t colour)
{
    return {(colour >> 24 & 0xFF) / 255.0f, (colour >> 16 & 0xFF) / 255.0f, (colour >> 8 & 0xFF) / 255.0f,
            (colour & 0xFF) / 255.0f};
}

uint32_t Channel(float fraction)
{
    // Adding 0.5 before the cast rounds to the nearest level, so a channel survives Split and Join
    // unchanged. The clamp catches blends that leave 0..1, such as a subtraction below zero.
    return static_cast<uint32_t>(std::clamp(static_cast<int>(fraction * 255.0f + 0.5f), 0, 255));
}

uint32_t Join(const ColourFractions& colour)
{
    return Channel(colour.a) << 24 | Channel(colour.r) << 16 | Channel(colour.g) << 8 | Channel(colour.b);
}

uint32_t PackColour(int r, int g, int b, int a)
{
    auto clamp = [](int channel) { return static_cast<uint32_t>(std::clamp(channel, 0, 255)); };
    return clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// Modes 1-4 scale each channel by the tool colour times s, where the tool's alpha gives s.
template <typename Blend>
ColourFractions BlendChannels(ColourFractions old, int r, int g, int b, int a, Blend blend)
{
    // Even at full alpha the strength is only 0.01, so one pass moves a channel a little: adding
    // 255 at alpha 255 to a channel of 100 gives 102.55, stored as 103. An added step of less than
    // half a level is lost in the rounding.
    float strength = (std::clamp(a, 0, 255) / 255.0f) * 0.01f;
    auto part = [&](int channel) { return std::clamp(channel, 0, 255) / 255.0f * strength; };
    // The old alpha is carried over, so these modes change red, green and blue only.
    return {old.a, blend(old.r, part(r)), blend(old.g, part(g)), blend(old.b, part(b))};
}

// The average colour of the decorated particles around (x, y), or false when there is none.
bool SmudgeAverage(const Simulation& sim, int x, int y, ColourFractions& average)
{
    ColourFractions sum = {0.0f, 0.0f, 0.0f, 0.0f};
    int counted = 0;
    for (const Offset& offset : kSmudgeSamples)
    {
        int32_t entry = sim.particleMap[y + offset.dy][x + offset.dx];
        uint32_t colour = entry != 0 ? sim.particles[MapEntryIndex(entry)].dcolour : 0;
        // Undecorated neighbours are skipped, not averaged in as black: with two decorated samples
        // the sums are divided by 2, not by 12.
        if (colour == 0)
        {
            continue;
        }
        ColourFractions sample = Split(colour);
        sum = {sum.a + sample.a, sum.r + sample.r, sum.g + sample.g, sum.b + sample.b};
        counted++;
    }
    if (counted == 0)
    {
        return false;
    }
    average = {sum.a / counted, sum.r / counted, sum.g / counted, sum.b / counted};
    return true;
}

bool InsideSmudgeArea(int x, int y)
{
    return x >= kSmudgeMargin && x < kFieldWidth - kSmudgeMargin && y >= kSmudgeMargin &&
           y < kFieldHeight - kSmudgeMargin;
}

uint32_t DecoratedColour(const Simulation& sim, int x, int y, uint32_t oldColour, int r, int g, int b, int a,
                         int mode)
{
    ColourFractions old = Split(oldColour);
    switch (mode)
    {
    case DecorSet:
        return PackColour(r, g, b, a);
    case DecorAdd:
        return Join(BlendChannels(old, r, g, b, a, [](float c, float p) { return c + p; }));
    case DecorSubtract:
        return Join(BlendChannels(old, r, g, b, a, [](float c, float p) { return c - p; }));
    case DecorMultiply:
        return Join(BlendChannels(old, r, g, b, a, [](float c, float p) { return c * (1.0f + p); }));
    case DecorDivide:
        return Join(BlendChannels(old, r, g, b, a, [](float c, float p) { return c / (1.0f + p); }));
    case DecorSmudge:
    {
        ColourFractions average;
        if (!InsideSmudgeArea(x, y) || !SmudgeAverage(sim, x, y, average))
        {
            return Join(old);
        }
        if (oldColour == 0)
        {
            // An average alpha of 200 becomes 197; the clamp in Join holds averages below 3 at 0.
            average.a -= kSmudgeFadeIn;
        }
        return Join(average);
    }
    case DecorClear:
        return 0;
    default:
        return Join(old);
    }
}

int RenderedChannelDistance(const uint32_t* frame, int x, int y, int r, int g, int b)
{
    // The frame's rows are kScreenWidth pixels long, not kFieldWidth. The top byte is ignored:
    // (10, 20, 30) against (14, 15, 25) gives 4 + 5 + 5 = 14, which is still alike, while 15 is
    // not.
    uint32_t pixel = frame[static_cast<size_t>(y) * kScreenWidth + x];
    return std::abs(static_cast<int>(pixel >> 16 & 0xFF) - r) +
           std::abs(static_cast<int>(pixel >> 8 & 0xFF) - g) + std::abs(static_cast<int>(pixel & 0xFF) - b);
}
} // namespace

void Simulation::DecoratePixel(int x, int y, int r, int g, int b, int a, int mode)
{
    if (!IsFieldPixel(x, y))
    {
        return;
    }
    Particle* particle = ParticleAtPixel(x, y);
    if (particle)
    {
        // The colour is stored at once, so later pixels of a smudge stamp average in neighbours
        // that this stamp has already changed. The result therefore depends on the order in which
        // pixels are visited.
        particle->dcolour = DecoratedColour(*this, x, y, particle->dcolour, r, g, b, a, mode);
    }
}

void Simulation::DecorateStamp(int x, int y, int r, int g, int b, int a, int mode, Brush* brush)
{
    if (!brush)
    {
        return;
    }
    ForEachBrushPixel(*brush, x, y, BrushRows::TopDown,
                      [&](int px, int py) { DecoratePixel(px, py, r, g, b, a, mode); });
}

void Simulation::DecorateLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode,
                              Brush* brush)
{
    if (!brush)
    {
        return;
    }
    auto stamp = [&](int x, int y) { DecorateStamp(x, y, r, g, b, a, mode, brush); };
    // A one-pixel line stamps at every step of the minor coordinate, even one past its end.
    StampAlongLine(x1, y1, x2, y2, BrushHasZeroRadius(*brush) ? StepStamp::Always : StepStamp::Never, stamp);
}

void Simulation::DecorateBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode)
{
    // The corners may come in any order and may lie off the field, since DecoratePixel skips
    // pixels outside it.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y++)
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++)
        {
            DecoratePixel(x, y, r, g, b, a, mode);
        }
    }
}

bool Simulation::ColourMatchesAt(const uint32_t* renderedFrame, int x, int y, int r, int g, int b) const
{
    // The tests run left to right, so the frame is read only when it exists and the pixel is on
    // the field.
    return renderedFrame && IsFieldPixel(x, y) &&
           RenderedChannelDistance(renderedFrame, x, y, r, g, b) < kFillTolerance;
}

void Simulation::DecorateFill(const uint32_t* renderedFrame, int x, int y, int r, int g, int b, int a,
                              int refR, int refG, int refB)
{
    // FillSpans takes its start pixel without testing it, so the start is tested here. This also
    // turns away a null frame before the workspace is prepared.
    if (!ColourMatchesAt(renderedFrame, x, y, refR, refG, refB))
    {
        return;
    }
    try
    {
        fillWorkspace.BeginPixelFill();
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    uint32_t colour = PackColour(r, g, b, a);
    try
    {
        // Painting changes particles and not renderedFrame, so the matching region stays the same
        // while the spans are painted.
        fillWorkspace.FillSpans(
            x, y, {0, kFieldWidth - 1, 0, kFieldHeight - 1},
            [&](int px, int py) { return ColourMatchesAt(renderedFrame, px, py, refR, refG, refB); },
            [&](int x1, int x2, int row)
            {
                for (int px = x1; px <= x2; px++)
                {
                    if (Particle* particle = ParticleAtPixel(px, row))
                    {
                        particle->dcolour = colour;
                    }
                }
            });
    }
    catch (const CoordStackOverflowException& overflow)
    {
        // Spans painted before the overflow keep their new colour; the pixels still pending are
        // dropped.
        std::cerr << overflow.what() << std::endl;
    }
}
