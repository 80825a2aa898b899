#include "render/field/Renderer.h"

#include "physics/ElementIds.h"
#include "physics/PixelMode.h"
#include "physics/Simulation.h"
#include "render/PixelMath.h"
#include "render/field/HeatColourTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
constexpr int kScreenRight = kScreenWidth - 1;
constexpr int kScreenBottom = kScreenHeight - 1;

// Pixel-mode bits that force a blur under the heat and life colour modes.
constexpr uint32_t kFireOrGlow = PixelMode::FireMask | PixelMode::Glow;
constexpr uint32_t kKeepWithoutGlowAndBlur = 0xFF00FFF3;

// Float to int without undefined behaviour: NaN gives 0, values beyond the int range the nearest end.
int SaturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The alpha of a brightness that grows with life or speed. Beyond 255 * 256 any lit channel saturates
// in an additive pixel, so the cap changes no picture and keeps the products within range.
int AlphaFromBrightness(float brightness)
{
    constexpr float kSaturatingAlpha = 255.0f * 256.0f;
    if (!(brightness > 0.0f))
        return 0;
    return static_cast<int>(std::min(brightness, kSaturatingAlpha));
}

// The pixel of a particle coordinate: the coordinate + 0.5 truncated, or -1 when that lies outside
// 0..limit - 1 (also for NaN). Truncation takes -0.9 to 0, so only values below -1 fall off the left.
int PixelOf(float coordinate, int limit)
{
    float shifted = coordinate + 0.5f;
    if (!(shifted > -1.0f && shifted < static_cast<float>(limit)))
        return -1;
    return static_cast<int>(shifted);
}

int RoundedCoordinate(float coordinate)
{
    return SaturatingInt(coordinate + 0.5f);
}

int ClampByte(int value)
{
    return std::clamp(value, 0, 255);
}

bool IsStickFigure(int type)
{
    return type == PT_STKM || type == PT_STKM2 || type == PT_FIGH;
}

// The wireless channel that portals and debug lines group particles by.
int ChannelOf(float temperature)
{
    return SaturatingInt((temperature - 73.15) * 0.01 + 1);
}
} // namespace

void Renderer::PaintParticles()
{
    PaintGrid();
    // The bound is read again after every particle: a draw routine may create particles.
    for (int i = 0; i <= simulation->highestIndex; i++)
        PaintParticle(i);
}

void Renderer::PaintGrid()
{
    if (gridSize == 0)
        return;
    long long spacing = 4LL * gridSize;
    for (int y = 0; y < kFieldHeight; y++)
        for (int x = 0; x < kFieldWidth; x++)
            if (y % spacing == 0 || x % spacing == 0)
                MixPixel(x, y, 100, 100, 100, 80);
}

void Renderer::PaintParticle(int index)
{
    Simulation* sim = simulation;
    const Particle& particle = sim->particles[index];
    int type = particle.type;
    if (type < 1 || type > 255)
        return;
    int x = PixelOf(particle.x, kFieldWidth);
    int y = PixelOf(particle.y, kFieldHeight);
    if (x < 0 || y < 0)
        return;
    const Element& element = sim->elements[type];
    if (sim->photonMap[y][x] && !(element.Properties & ELEM_ENERGY) && !IsStickFigure(type))
        return;

    int pm = PixelMode::Flat;
    int cA = 255;
    int cR = (element.Colour >> 16) & 0xFF, cG = (element.Colour >> 8) & 0xFF, cB = element.Colour & 0xFF;
    int fA = 0, fR = 0, fG = 0, fB = 0;

    int dA = (particle.dcolour >> 24) & 0xFF, dR = (particle.dcolour >> 16) & 0xFF;
    int dG = (particle.dcolour >> 8) & 0xFF, dB = particle.dcolour & 0xFF;
    if (decorationsShown && blackDecorationsOnly)
    {
        if (dR <= 5 && dG <= 5 && dB <= 5 && dA >= 250)
            dA = 255, dR = dG = dB = 0;
        else
            dA = 0;
    }

    ElementGraphics& cached = elementGraphics[type];
    if (cached.ready)
    {
        pm = cached.pixelMode;
        cA = cached.colourA, cR = cached.colourR, cG = cached.colourG, cB = cached.colourB;
        fA = cached.fireA, fR = cached.fireR, fG = cached.fireG, fB = cached.fireB;
    }
    else if (colourMode & ColourMode::Basic)
        pm = PixelMode::Flat;
    else if (element.DrawFunc)
    {
        if (element.DrawFunc(this, &particle, x, y, &pm, &cA, &cR, &cG, &cB, &fA, &fR, &fG, &fB))
            cached = {1, pm, cA, cR, cG, cB, fA, fR, fG, fB};
    }
    else
        cached = {1, PixelMode::Flat, 255, cR, cG, cB, 0, 0, 0, 0};
    int fireAdd = pm & PixelMode::FireAdd;

    float temperature = particle.temp;
    if ((element.Properties & ELEM_GLOWS_WHEN_HOT) && temperature > element.HighTemperature - 800)
    {
        float high = element.HighTemperature;
        float gradv = static_cast<float>(3.1415 / (high + 800));
        float glowStep =
            high < temperature ? 800.0f : static_cast<float>(SaturatingInt(800 + temperature - high));
        float v = gradv * glowStep;
        cR = SaturatingInt(sinf(v) * 226 + cR);
        cG = SaturatingInt(sin(v * 4.55 + 3.14) * 34 + cG);
        cB = SaturatingInt(sin(v * 2.22 + 3.14) * 64 + cB);
    }

    // An element that asks for what the render mode lacks falls back to a simpler look.
    uint32_t rm = renderMode;
    if (fireAdd && !(rm & PixelMode::FireAdd))
        pm |= PixelMode::Glow;
    if ((pm & PixelMode::FireBlend) && !(rm & PixelMode::FireBlend))
        pm |= PixelMode::Blur;
    if ((pm & PixelMode::Blur) && !(rm & PixelMode::Blur))
        pm |= PixelMode::Flat;
    if ((pm & PixelMode::Glow) && !(rm & PixelMode::Glow))
        pm |= PixelMode::Blend;
    if (rm & PixelMode::Blob)
        pm |= PixelMode::Blob;
    pm &= static_cast<int>(rm);

    uint32_t cm = colourMode;
    if (cm & (ColourMode::Heat | ColourMode::Life))
    {
        if (cm & ColourMode::Heat)
        {
            HeatColourTable::ColourOf(temperature, &cR, &cG, &cB);
            fR = cR, fG = cG, fB = cB;
            cA = fA = 255;
        }
        else
        {
            int life = particle.life;
            int q = life <= 4 ? life : static_cast<int>(sqrtf(static_cast<float>(life)));
            cR = cG = cB = static_cast<int>(sinf(q * 0.4) * 100 + 128);
            cA = 255;
        }
        if (pm & kFireOrGlow)
            pm = (pm & kKeepWithoutGlowAndBlur) | PixelMode::Blur;
        else if (pm == 0)
            pm = PixelMode::Flat;
    }
    else if (cm & ColourMode::Basic)
    {
        cR = (element.Colour >> 16) & 0xFF, cG = (element.Colour >> 8) & 0xFF, cB = element.Colour & 0xFF;
        pm = PixelMode::Flat;
    }

    if ((cm == ColourMode::None || cm == ColourMode::HeatGradient) && decorationsShown && dA)
    {
        if (!(pm & PixelMode::NoDecoration))
        {
            cR = BlendChannel(dR, cR, dA), cG = BlendChannel(dG, cG, dA), cB = BlendChannel(dB, cB, dA);
        }
        if (pm & PixelMode::DecorationOnFire)
        {
            fR = BlendChannel(dR, fR, dA), fG = BlendChannel(dG, fG, dA), fB = BlendChannel(dB, fB, dA);
        }
    }

    if (spotlightElement == type)
    {
        cR = fR = 255;
        cG = cB = fG = fB = 0;
    }
    else if (spotlightElement)
    {
        cR /= 10, cG /= 10, cB /= 10;
        fR /= 5, fG /= 5, fB /= 5;
    }

    if (cm & ColourMode::HeatGradient)
    {
        float k = sinf(static_cast<float>(SaturatingInt(temperature - 40)) * 0.05f) * 16;
        cR = SaturatingInt(k + cR), cG = SaturatingInt(k + cG), cB = SaturatingInt(k + cB);
        if (pm & kFireOrGlow)
            pm = (pm & kKeepWithoutGlowAndBlur) | PixelMode::Blur;
    }

    cR = ClampByte(cR), cG = ClampByte(cG), cB = ClampByte(cB), cA = ClampByte(cA);
    fR = ClampByte(fR), fG = ClampByte(fG), fB = ClampByte(fB), fA = ClampByte(fA);

    if ((pm & PixelMode::Lines) && type == PT_SOAP)
    {
        int partner = particle.tmp;
        if ((particle.ctype & 3) == 3 && partner >= 0 && partner < kMaxParticles)
        {
            const Particle& other = sim->particles[partner];
            StrokeLine(x, y, RoundedCoordinate(other.x), RoundedCoordinate(other.y), cR, cG, cB, cA);
        }
        if (pm & PixelMode::StickFigure)
            return;
    }
    else if (pm & PixelMode::StickFigure)
    {
        const StickmanRecord* record = nullptr;
        if (type == PT_STKM)
            record = &sim->stickman1;
        else if (type == PT_STKM2)
            record = &sim->stickman2;
        // A fighter's record number comes from its tmp, which a save may set to anything.
        else if (type == PT_FIGH && particle.tmp >= 0 && particle.tmp < kFighterSlots)
            record = &sim->fighterRecords[particle.tmp];
        if (!record)
            return;
        PaintStickFigure(particle, *record, x, y, cR, cG, cB);
    }

    if (pm & PixelMode::Flat)
        PutPixel(x, y, PackRgb(cR, cG, cB));
    if (pm & PixelMode::Blend)
        MixPixel(x, y, cR, cG, cB, cA);
    if (pm & PixelMode::Additive)
        AccumulatePixel(x, y, cR, cG, cB, cA);
    if (pm & PixelMode::Blob)
    {
        PutPixel(x, y, PackRgb(cR, cG, cB));
        MixNeighbours(x, y, cR, cG, cB, 223, 112);
    }
    if (pm & PixelMode::Glow)
        PaintGlow(x, y, cR, cG, cB, cA);
    if (pm & PixelMode::Blur)
        PaintBlur(x, y, cR, cG, cB);
    if (pm & PixelMode::Spark)
        PaintSpark(x, y, particle.life, cR, cG, cB);
    if (pm & PixelMode::Flare)
        PaintFlare(x, y, particle.vx, particle.vy, 0.8333333f, cR, cG, cB);
    if (pm & PixelMode::LongFlare)
        PaintFlare(x, y, particle.vx, particle.vy, 0.990099f, cR, cG, cB);
    if (pm & PixelMode::GravityIn)
        PaintOrbitDots(particle, x, y, PT_PRTI, cR, cG, cB);
    if (pm & PixelMode::GravityOut)
        PaintOrbitDots(particle, x, y, PT_PRTO, cR, cG, cB);
    if (pm & PixelMode::DebugLines)
        PaintDebugLines(particle, index, x, y);

    if (fA)
        FeedFireMaps(x, y, pm, fA, fR, fG, fB);
}

void Renderer::FeedFireMaps(int x, int y, int pm, int fA, int fR, int fG, int fB)
{
    uint8_t& cellR = fireRed[y / kCellSize][x / kCellSize];
    uint8_t& cellG = fireGreen[y / kCellSize][x / kCellSize];
    uint8_t& cellB = fireBlue[y / kCellSize][x / kCellSize];
    auto blendIntoCell = [&](int alpha)
    {
        cellR = static_cast<uint8_t>(BlendChannel(fR, cellR, alpha));
        cellG = static_cast<uint8_t>(BlendChannel(fG, cellG, alpha));
        cellB = static_cast<uint8_t>(BlendChannel(fB, cellB, alpha));
    };
    // The alpha divisions accumulate from one fire bit to the next.
    if (pm & PixelMode::FireBlend)
    {
        fA /= 2;
        blendIntoCell(fA);
        if (fA == 0)
            return;
    }
    if (pm & PixelMode::FireAdd)
    {
        fA /= 8;
        cellR = static_cast<uint8_t>(std::min(255, cellR + ((fR * fA) >> 8)));
        cellG = static_cast<uint8_t>(std::min(255, cellG + ((fG * fA) >> 8)));
        cellB = static_cast<uint8_t>(std::min(255, cellB + ((fB * fA) >> 8)));
        fR = cellR, fG = cellG, fB = cellB;
        if (fA == 0)
            return;
    }
    if (pm & PixelMode::FireSpark)
        blendIntoCell(fA / 4);
}

void Renderer::PaintGlow(int x, int y, int r, int g, int b, int a)
{
    AccumulatePixel(x, y, r, g, b, a * 192 / 255);
    int side = a * 96 / 255;
    AccumulatePixel(x + 1, y, r, g, b, side);
    AccumulatePixel(x - 1, y, r, g, b, side);
    AccumulatePixel(x, y + 1, r, g, b, side);
    AccumulatePixel(x, y - 1, r, g, b, side);
    int halo = a / 51;
    for (int d = 1; d <= 5; d++)
    {
        AccumulatePixel(x, y - d, r, g, b, halo);
        AccumulatePixel(x, y + d, r, g, b, halo);
        AccumulatePixel(x - d, y, r, g, b, halo);
        AccumulatePixel(x + d, y, r, g, b, halo);
        for (int e = 1; e <= 5 && d + e < 8; e++)
        {
            AccumulatePixel(x + d, y - e, r, g, b, halo);
            AccumulatePixel(x - d, y + e, r, g, b, halo);
            AccumulatePixel(x + d, y + e, r, g, b, halo);
            AccumulatePixel(x - d, y - e, r, g, b, halo);
        }
    }
}

void Renderer::PaintBlur(int x, int y, int r, int g, int b)
{
    // Particles lie inside the field, so the 7 x 7 square never passes the right or bottom screen edge.
    for (int dy = -3; dy <= 3; dy++)
        for (int dx = -3; dx <= 3; dx++)
        {
            int distance = std::abs(dx) + std::abs(dy);
            if (distance <= 1)
                MixPixel(x + dx, y + dy, r, g, b, 30);
            if (x + dx < 0 || y + dy < 0)
                continue;
            if (distance >= 1 && distance <= 3)
                MixPixel(x + dx, y + dy, r, g, b, 20);
            if (distance == 2)
                MixPixel(x + dx, y + dy, r, g, b, 10);
        }
}

void Renderer::PaintAxisRays(int x, int y, int distance, int r, int g, int b, int a)
{
    if (x + distance <= kScreenRight)
        AccumulatePixel(x + distance, y, r, g, b, a);
    if (x - distance >= 0)
        AccumulatePixel(x - distance, y, r, g, b, a);
    if (y + distance <= kScreenBottom)
        AccumulatePixel(x, y + distance, r, g, b, a);
    if (y - distance >= 0)
        AccumulatePixel(x, y - distance, r, g, b, a);
}

void Renderer::PaintSpark(int x, int y, int life, int r, int g, int b)
{
    float brightness = static_cast<float>(rand() % 20) + 4.0f * static_cast<float>(life);
    for (int k = 0; brightness > 0.5f; k++)
    {
        PaintAxisRays(x, y, k, r, g, b, AlphaFromBrightness(brightness));
        brightness *= 0.6666667f;
    }
}

void Renderer::PaintFlare(int x, int y, float vx, float vy, float decay, int r, int g, int b)
{
    float brightness = (fabsf(vx) + fabsf(vy)) * 17 + static_cast<float>(rand() % 20);
    int centre = AlphaFromBrightness(std::min(4 * brightness, 255.0f));
    int side = AlphaFromBrightness(std::min(2 * brightness, 255.0f));
    brightness = std::min(brightness, 255.0f);
    MixPixel(x, y, r, g, b, centre);
    MixNeighbours(x, y, r, g, b, side, AlphaFromBrightness(brightness));
    for (int k = 1; brightness > 0.5f; k++)
    {
        PaintAxisRays(x, y, k, r, g, b, AlphaFromBrightness(brightness));
        brightness *= decay;
    }
}

void Renderer::PaintOrbitDots(const Particle& particle, int x, int y, int avoidedType, int r, int g, int b)
{
    // Each byte of life is a dot's distance, the matching byte of ctype its angle.
    for (int j = 0; j < 4; j++)
    {
        int distance = static_cast<int>((static_cast<uint32_t>(particle.life) >> (8 * j)) & 0xFF);
        int direction = static_cast<int>((static_cast<uint32_t>(particle.ctype) >> (8 * j)) & 0xFF);
        float radius = static_cast<float>(distance) * 0.0625f;
        float angle = static_cast<float>(direction * 0.024609141870553557);
        int px = x + static_cast<int>(radius * cosf(angle));
        int py = y + static_cast<int>(radius * sinf(angle));
        if (px < 1 || px > kFieldWidth - 1 || py < 1 || py > kFieldHeight - 1)
            continue;
        if (MapEntryType(simulation->particleMap[py][px]) == avoidedType)
            continue;
        AccumulatePixel(px, py, r, g, b, 255 - distance);
    }
}

void Renderer::PaintDebugLines(const Particle& particle, int index, int x, int y)
{
    Simulation* sim = simulation;
    if ((displayMode & DisplayLayer::Persistent) || cursorX != x || cursorY != y || !debugLinesShown)
        return;
    if (sim->particleMap[y][x] != PackMapEntry(particle.type, index))
        return;
    int channel = ChannelOf(particle.temp);
    int partnerType = particle.type == PT_PRTI ? PT_PRTO : particle.type == PT_PRTO ? PT_PRTI : particle.type;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        const Particle& other = sim->particles[i];
        if (other.type == partnerType && ChannelOf(other.temp) == channel)
            ContrastLine(cursorX, cursorY, RoundedCoordinate(other.x), RoundedCoordinate(other.y));
    }
}

void Renderer::PaintStickFigure(const Particle& particle, const StickmanRecord& record, int x, int y,
                                int colourR, int colourG, int colourB)
{
    int type = particle.type;
    if (cursorX >= x - 2 && cursorX <= x + 2 && cursorY >= y - 2 && cursorY <= y + 2)
    {
        char label[16];
        snprintf(label, sizeof label, "%3d", particle.life);
        int labelX = particle.life > 99 ? cursorX - 8 : particle.life <= 9 ? cursorX - 12 : cursorX - 10;
        PrintText(labelX, cursorY - 12, label, 255, 255, 255, 255);
    }

    int headR, headG, headB, legR, legG, legB;
    if (spotlightElement == type)
    {
        headR = legR = 255;
        headG = headB = legG = legB = 0;
    }
    else if (colourMode == ColourMode::Heat)
    {
        headR = legR = colourR, headG = legG = colourG, headB = legB = colourB;
    }
    else
    {
        if (record.element > 0 && record.element < 256)
        {
            uint32_t colour = simulation->elements[record.element].Colour;
            headR = (colour >> 16) & 0xFF, headG = (colour >> 8) & 0xFF, headB = colour & 0xFF;
        }
        else
            headR = 128, headG = 128, headB = 255;
        if (type == PT_STKM2)
            legR = 100, legG = 100, legB = 255;
        else
            legR = legG = legB = 255;
        if (spotlightElement)
        {
            headR /= 10, headG /= 10, headB /= 10;
            legR /= 10, legG /= 10, legB /= 10;
        }
    }

    if (type == PT_FIGH)
    {
        SolidLine(x, y + 2, x + 2, y, headR, headG, headB);
        SolidLine(x + 2, y, x, y - 2, headR, headG, headB);
        SolidLine(x, y - 2, x - 2, y, headR, headG, headB);
        SolidLine(x - 2, y, x, y + 2, headR, headG, headB);
    }
    else
    {
        SolidLine(x - 2, y + 2, x + 2, y + 2, headR, headG, headB);
        SolidLine(x - 2, y - 2, x + 2, y - 2, headR, headG, headB);
        SolidLine(x - 2, y - 2, x - 2, y + 2, headR, headG, headB);
        SolidLine(x + 2, y - 2, x + 2, y + 2, headR, headG, headB);
    }

    int leg[16];
    for (int i = 0; i < 16; i++)
        leg[i] = SaturatingInt(record.legPoints[i]);
    SolidLine(x, y + 3, leg[0], leg[1], legR, legG, legB);
    SolidLine(leg[0], leg[1], leg[4], leg[5], legR, legG, legB);
    SolidLine(x, y + 3, leg[8], leg[9], legR, legG, legB);
    SolidLine(leg[8], leg[9], leg[12], leg[13], legR, legG, legB);

    if (record.canFly)
    {
        PaintFlyingFoot(leg[4], leg[5], (record.command & 4) || (record.command & 1));
        PaintFlyingFoot(leg[12], leg[13], (record.command & 4) || (record.command & 2));
    }
}

void Renderer::PaintFlyingFoot(int x, int y, bool thrusting)
{
    if (thrusting)
        MixPixel(x, y, 0, 255, 0, 255);
    else
        MixPixel(x, y, 255, 0, 0, 255);
    MixNeighbours(x, y, 255, 0, 255, 223, 112);
}
