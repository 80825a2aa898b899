/*
 * Turns the simulation's particles into pixels and into feeds for the fire maps. PaintParticles
 * resets the looks kept for the pass, then either records the particles on several threads and
 * paints them in bands of rows, or walks them in index order. A particle's look starts from its
 * element and passes through heat glow, render mode, colour mode, decoration and spotlight before
 * the pixel modes paint it and FeedFire passes it on. WarmUpFire runs the same walk with
 * particlePixelsDrawn off, so only the fire maps and the random numbers move on.
 */
#include "render/field/Renderer.h"

#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "platform/ParallelBands.h"
#include "render/PixelMath.h"
#include "render/field/HeatColourTable.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
constexpr int kScreenRight = kScreenWidth - 1;
constexpr int kScreenBottom = kScreenHeight - 1;
// A particle's pixel lies in the field, so it needs no clipping to the screen.
static_assert(kFieldWidth <= kScreenWidth && kFieldHeight <= kScreenHeight);

// Pixel-mode bits that force a blur under the heat and life colour modes.
constexpr uint32_t kFireOrGlow = PixelMode::FireMask | PixelMode::Glow;
// Clears bits 2, 3 and 16 to 23 of a pixel mode and keeps the rest. Where it is used, Blur is put
// in afterwards.
constexpr uint32_t kKeepWithoutGlowAndBlur = 0xFF00FFF3;
// Pixel-mode bits that do more than write the colour into the particle's pixel, or draw random numbers.
constexpr uint32_t kBeyondAFlatPixel =
    PixelMode::Blend | PixelMode::Additive | PixelMode::Blob | PixelMode::Glow | PixelMode::Blur |
    PixelMode::Spark | PixelMode::Flare | PixelMode::LongFlare | PixelMode::GravityIn |
    PixelMode::GravityOut | PixelMode::DebugLines | PixelMode::Lines | PixelMode::StickFigure;

// Float to int without undefined behaviour: NaN gives 0, values beyond the int range the nearest end.
int SaturatingInt(double value)
{
    // NaN fails both range tests below, so without this line it would reach the cast, which is
    // undefined for it.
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
    // Written as a negated comparison so that NaN gives 0 along with zero and negative brightness.
    if (!(brightness > 0.0f))
        return 0;
    return static_cast<int>(std::min(brightness, kSaturatingAlpha));
}

// The pixel of a particle coordinate: the coordinate + 0.5 truncated, or -1 when that lies outside
// 0..limit - 1 (also for NaN). Truncation takes -0.9 to 0, so only values below -1 fall off the left.
int PixelOf(float coordinate, int limit)
{
    float shifted = coordinate + 0.5f;
    // With a limit of 100, 99.4 becomes 99.9 and gives pixel 99, while 99.5 becomes 100 and is
    // rejected. A coordinate of -1.2 becomes -0.7 and still gives pixel 0.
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

// The particle loop reads each particle's fields on several threads first from this many particles on.
constexpr int kParticlesWorthRecording = 32768;
constexpr int kRecordedParticlesPerBand = 16384;
// The field's pixel rows in bands of whole cell rows, one band for each band of particles.
constexpr int kRecordedRowsPerBand = kFieldHeight / kMaximumBands;
// A row band must hold whole fire cells. If two bands shared a row of cells, two threads could
// write the same fire cell at once.
static_assert(kRecordedRowsPerBand * kMaximumBands == kFieldHeight && kRecordedRowsPerBand % kCellSize == 0);
// A particle's record: its element in the low byte, a bit when a photon shares its pixel, then the
// pixel's x and y.
constexpr uint32_t kRecordedTypeMask = 0xFF;
// Type 5 at x 100, y 200 with no photon packs to 5 + (100 << 9) + (200 << 19) = 104908805.
constexpr uint32_t kRecordedUnderPhoton = 1u << 8;
constexpr int kRecordedXShift = 9;
constexpr uint32_t kRecordedXMask = 0x3FF;
constexpr int kRecordedYShift = 19;
// x has the ten bits 9 to 18 and y the thirteen above them. A larger field would spill one
// coordinate into the other or off the top.
static_assert(kFieldWidth <= kRecordedXMask + 1 && kFieldHeight <= (1 << (32 - kRecordedYShift)));

bool IsStickFigure(int type)
{
    return type == PT_STKM || type == PT_STKM2 || type == PT_FIGH;
}

// The wireless channel that portals and debug lines group particles by.
int ChannelOf(float temperature)
{
    // 73.15 gives channel 1 and every 100 degrees more the next one: 295.15 gives 3.22, so channel
    // 3.
    return SaturatingInt((temperature - 73.15) * 0.01 + 1);
}
} // namespace

// Runs the given number of fire passes, each followed by a decay when the render mode has a fire
// bit. The first pass has to walk the particles, because the recorded feeds and drawRoutineRan may
// be left from an earlier call. Once a walk runs no draw routine, the remaining passes are all
// replays.
void Renderer::WarmUpFire(int passes)
{
    for (int pass = 0; pass < passes; pass++)
    {
        // A pass that ran no draw routine changed nothing but the fire maps and the random numbers, so
        // the next ones feed exactly the same: they repeat its feeds and numbers without walking the
        // particles.
        if (pass == 0 || drawRoutineRan)
            FeedFireWithoutDrawing();
        else
        {
            for (const FireFeed& feed : fireFeeds)
                FeedFireMaps(feed.x, feed.y, feed.look);
            // The walk would have drawn this many numbers for sparks and flares. Drawing them here
            // leaves the generator where a real walk would.
            for (int i = 0; i < flickerNumbers; i++)
                Random();
        }
        if (renderMode & PixelMode::FireMask)
            DecayFireMaps();
    }
}

// Empties the record first, because FeedFire appends to fireFeeds, DrawFlickerNumbers adds to
// flickerNumbers and ElementLook only ever sets drawRoutineRan. particlePixelsDrawn goes back to
// true at the end, or later frames would paint no particles.
void Renderer::FeedFireWithoutDrawing()
{
    fireFeeds.clear();
    flickerNumbers = 0;
    drawRoutineRan = false;
    particlePixelsDrawn = false;
    PaintParticles();
    particlePixelsDrawn = true;
}

// Takes the place of PaintPixelModes when no pixels are drawn. It must draw as many numbers as
// PaintSpark and PaintFlare do, so a change to their use of Random() has to be made here too.
void Renderer::DrawFlickerNumbers(int pixelMode)
{
    // Sparks and both flares draw one number each, in the order they are painted.
    for (uint32_t flicker : {PixelMode::Spark, PixelMode::Flare, PixelMode::LongFlare})
        if (pixelMode & flicker)
        {
            Random();
            flickerNumbers++;
        }
}

// Starts a pass. The band path is tried only for large counts and reports false when it cannot
// keep the result of the ordered loop, which then paints everything.
void Renderer::PaintParticles()
{
    if (particlePixelsDrawn)
        PaintGrid();
    // Under these colour modes a look may depend on the particle's own temperature or life, or
    // skips the draw routine, so one look cannot serve a whole element.
    passLooksApply =
        !(colourMode & (ColourMode::Heat | ColourMode::Life | ColourMode::HeatGradient | ColourMode::Basic));
    // Pass looks depend on the render mode, the spotlight and other settings that may change
    // between passes, so none is carried over. With plain false, particles go through
    // PaintParticle until their element's look is known.
    for (PassLook& passLook : passLooks)
        passLook.known = passLook.plain = false;
    const Element* elements = simulation->elements;
    // Infinity for elements that do not glow lets one comparison in LooksUnlikeItsElement answer
    // for all types, as no temperature exceeds it. The 800 must match the glow tests in
    // LookOfParticle and WorkOutLook.
    for (int type = 0; type < kElementSlots; type++)
        glowTemperatures[type] = (elements[type].Properties & ELEM_GLOWS_WHEN_HOT)
                                     ? elements[type].HighTemperature - 800
                                     : std::numeric_limits<float>::infinity();
    const int count = simulation->highestIndex + 1;
    // Only a pass that draws can paint bands of rows at once; one that feeds the fire maps alone notes
    // its feeds in their order.
    if (particlesInBands && particlePixelsDrawn && count >= kParticlesWorthRecording &&
        PaintParticlesInRowBands(count))
        return;
    PaintParticlesInOrder();
}

// A false return means that nothing has been painted yet, so the caller can run the ordered loop
// from the start. Recording ends before any painting begins for that reason.
bool Renderer::PaintParticlesInRowBands(int count)
{
    if (!WorkOutPassLooksAhead())
        return false;
    // Must be worked out from the same arguments as the RunInBands call below, since it tells
    // PaintRecordedRows how many lists belong to this pass. Lists of higher bands may still hold
    // older records.
    const int bands = BandsFor(count, kRecordedParticlesPerBand);
    // Relaxed order is enough: the flag publishes no other data, and a thread that sees it late
    // only records some particles for nothing.
    bandNeedsOrder.store(false, std::memory_order_relaxed);
    RunInBands(count, kRecordedParticlesPerBand,
               [this](int band, int begin, int end) { RecordParticles(band, begin, end); });
    if (bandNeedsOrder.load(std::memory_order_relaxed))
        return false;
    // Each particle then writes only its own pixel and fire cell, so bands of rows can be painted at
    // once, each taking its particles in index order.
    RunInBands(kMaximumBands, 1, [this, bands](int rowBand, int, int) { PaintRecordedRows(rowBand, bands); });
    return true;
}

// Indexes glowTemperatures by type, so callers check the range of the type first.
inline bool Renderer::LooksUnlikeItsElement(const Particle& particle) const
{
    // The conditions under which LookOfParticle does not take the element's pass look.
    return particle.dcolour != 0 || particle.temp > glowTemperatures[particle.type];
}

// The quick path for a look that touches just its own pixel and fire cell. It writes to target
// without clipping, so x and y must come from PixelOf with the field's limits.
inline void Renderer::PaintPlainParticle(const PassLook& passLook, int x, int y)
{
    // A plain look may lack Flat. Then it leaves the pixel alone and only feeds the fire.
    if (particlePixelsDrawn && passLook.flat)
        target[y * kScreenWidth + x] = passLook.colour;
    FeedFire(x, y, passLook.look);
}

// Takes the quick path once an element's look is known to be plain. Others go to PaintParticle,
// which fills passLooks through LookOfParticle, so later particles of the same element can be
// quick.
void Renderer::PaintParticlesInOrder()
{
    const Particle* particles = simulation->particles;
    const auto& photons = simulation->photonMap;
    // The bound is read again after every particle: a draw routine may create particles.
    for (int i = 0; i <= simulation->highestIndex; i++)
    {
        const Particle& particle = particles[i];
        int type = particle.type;
        if (type < 1 || type > 255)
            continue;
        const PassLook& passLook = passLooks[type];
        if (!passLook.plain || LooksUnlikeItsElement(particle))
        {
            PaintParticle(i);
            continue;
        }
        int x = PixelOf(particle.x, kFieldWidth);
        int y = PixelOf(particle.y, kFieldHeight);
        // The same photon rule as in PaintParticle, with the element's part of it already stored
        // in hiddenByPhotons.
        if (x >= 0 && y >= 0 && !(passLook.hiddenByPhotons && photons[y][x]))
            PaintPlainParticle(passLook, x, y);
    }
}

// Sorts one band of particles into a list for each band of rows. It writes only to the lists of
// its own band and reads the pass looks, so the threads need no lock.
void Renderer::RecordParticles(int band, int begin, int end)
{
    const Particle* particles = simulation->particles;
    const auto& photons = simulation->photonMap;
    // Clearing comes before any early return, so that records of an earlier pass cannot be painted
    // again.
    for (std::vector<uint32_t>& rows : recordsByRows[band])
        rows.clear();
    for (int i = begin; i < end; i++)
    {
        const Particle& particle = particles[i];
        int type = particle.type;
        int x = PixelOf(particle.x, kFieldWidth);
        int y = PixelOf(particle.y, kFieldHeight);
        // Off the field or of no element, a particle draws nothing on either path.
        if (type < 1 || type > 255 || x < 0 || y < 0)
            continue;
        // Such a particle needs the loop in index order, so no band need be recorded further.
        if (!passLooks[type].plain || LooksUnlikeItsElement(particle))
            bandNeedsOrder.store(true, std::memory_order_relaxed);
        // Stopping halfway is harmless, as the caller drops all records once the flag is set.
        if (bandNeedsOrder.load(std::memory_order_relaxed))
            return;
        // Appending keeps each list in index order, which PaintRecordedRows needs. The photon bit
        // is stored for every type; whether it hides the particle is decided when painting.
        recordsByRows[band][y / kRecordedRowsPerBand].push_back(
            static_cast<uint32_t>(type) | (photons[y][x] ? kRecordedUnderPhoton : 0) |
            static_cast<uint32_t>(x) << kRecordedXShift | static_cast<uint32_t>(y) << kRecordedYShift);
    }
}

// Fills the pass looks before the threads start, so that they only read them. An element whose
// draw result is not cached keeps plain false, and one particle of it on the field sends the pass
// to the ordered loop.
bool Renderer::WorkOutPassLooksAhead()
{
    if (!passLooksApply)
        return false;
    // A cached look is the element's alone, so a particle of it that looks like its element, never
    // hot and undecorated, works out the pass look the loop would, and no draw routine runs.
    Particle typical{};
    // Minus infinity is never above a glow threshold, however low HighTemperature is. A
    // temperature of 0 could be.
    typical.temp = -std::numeric_limits<float>::infinity();
    for (int type = 1; type < kElementSlots; type++)
        if (elementGraphics[type].ready)
        {
            typical.type = type;
            LookOfParticle(typical, simulation->elements[type], 0, 0);
        }
    return true;
}

// Takes the lists from the lowest band of particles to the highest. Where two particles share a
// pixel, the one with the higher index is written last and stays, as in the ordered loop.
void Renderer::PaintRecordedRows(int rowBand, int bands)
{
    // The bands of particles follow each other in index order.
    for (int band = 0; band < bands; band++)
        for (const uint32_t record : recordsByRows[band][rowBand])
        {
            const PassLook& passLook = passLooks[record & kRecordedTypeMask];
            if (!(passLook.hiddenByPhotons && (record & kRecordedUnderPhoton)))
                PaintPlainParticle(passLook, static_cast<int>((record >> kRecordedXShift) & kRecordedXMask),
                                   static_cast<int>(record >> kRecordedYShift));
        }
}

// Mixes a line into every row and column divisible by 4 * gridSize: a gridSize of 2 gives 0, 8, 16
// and so on. It runs before the particles, which therefore lie over the grid.
void Renderer::PaintGrid()
{
    if (gridSize == 0)
        return;
    // The product is 64 bits wide so that a huge gridSize cannot overflow it.
    long long spacing = 4LL * gridSize;
    for (int y = 0; y < kFieldHeight; y++)
        for (int x = 0; x < kFieldWidth; x++)
            if (y % spacing == 0 || x % spacing == 0)
                MixPixel(x, y, 100, 100, 100, 80);
}

// The full path for one particle, used for each one that the quick path cannot take. Hidden
// particles return before their look is worked out, so they run no draw routine, draw no random
// number and feed no fire.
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
    // A photon on the pixel hides what lies there, except energy elements and stick figures.
    // LookOfParticle stores the same rule in hiddenByPhotons, so the two must change together.
    if (sim->photonMap[y][x] && !(element.Properties & ELEM_ENERGY) && !IsStickFigure(type))
        return;

    ParticleLook look = LookOfParticle(particle, element, x, y);
    if ((look.pixelMode & PixelMode::Lines) && type == PT_SOAP)
    {
        if (particlePixelsDrawn)
            PaintSoapLink(particle, x, y, look);
        if (look.pixelMode & PixelMode::StickFigure)
            return;
    }
    else if (look.pixelMode & PixelMode::StickFigure)
    {
        // Looked up even when no pixels are drawn: a figure without a record returns before
        // FeedFire, and a warm-up pass must leave out the same feeds as a painting one.
        const StickmanRecord* record = StickmanRecordOf(particle);
        if (!record)
            return;
        if (particlePixelsDrawn)
            PaintStickFigure(particle, *record, x, y, look.colourR, look.colourG, look.colourB);
    }
    if (particlePixelsDrawn)
        PaintPixelModes(particle, index, x, y, look);
    else
        DrawFlickerNumbers(look.pixelMode);
    FeedFire(x, y, look);
}

inline void Renderer::FeedFire(int x, int y, const ParticleLook& look)
{
    if (!look.fireA)
        return;
    FeedFireMaps(x, y, look);
    // Keeps the feeds in order for WarmUpFire to repeat. The field is at most 1024 wide and 8192
    // high by the assertion on the record layout, so both coordinates fit 16 bits.
    if (!particlePixelsDrawn)
        fireFeeds.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), look});
}

// Gives the look before any display setting is applied: from the cache, from the element's colour
// when it has no draw routine, or from that routine.
inline Renderer::ParticleLook Renderer::ElementLook(const Particle& particle, const Element& element, int x,
                                                    int y)
{
    ElementGraphics& cached = elementGraphics[particle.type];
    if (cached.ready)
        return {cached.pixelMode, cached.colourA, cached.colourR, cached.colourG, cached.colourB,
                cached.fireA,     cached.fireR,   cached.fireG,   cached.fireB};
    ParticleLook look{static_cast<int>(PixelMode::Flat),
                      255,
                      RedOf(element.Colour),
                      GreenOf(element.Colour),
                      BlueOf(element.Colour),
                      0,
                      0,
                      0,
                      0};
    // Returns without filling the cache, because the draw routine was not asked and the plain
    // colour may not be what it would give in other modes.
    if (colourMode & ColourMode::Basic)
        return look;
    if (!element.DrawFunc)
    {
        cached = {1, look.pixelMode, 255, look.colourR, look.colourG, look.colourB, 0, 0, 0, 0};
        return look;
    }
    // Set whether or not the result can be cached, as it tells WarmUpFire that this walk cannot
    // simply be repeated.
    drawRoutineRan = true;
    // A nonzero return puts the result in the cache, from where it serves every particle of the
    // element while ready stays set. Zero means that the next particle runs the routine again.
    if (element.DrawFunc(this, &particle, x, y, &look.pixelMode, &look.colourA, &look.colourR, &look.colourG,
                         &look.colourB, &look.fireA, &look.fireR, &look.fireG, &look.fireB))
        cached = {1,          look.pixelMode, look.colourA, look.colourR, look.colourG, look.colourB,
                  look.fireA, look.fireR,     look.fireG,   look.fireB};
    return look;
}

inline Renderer::ParticleLook Renderer::LookOfParticle(const Particle& particle, const Element& element,
                                                       int x, int y)
{
    // With the element's draw result cached, no decoration and no glow from heat, nothing of the
    // particle itself enters its look, so the first such particle of the pass works it out for all.
    const bool glowsFromHeat =
        (element.Properties & ELEM_GLOWS_WHEN_HOT) && particle.temp > element.HighTemperature - 800;
    // While the draw result is not cached, WorkOutLook runs and may fill that cache. The pass look
    // is then stored by a later particle of the element, not by this one.
    if (!passLooksApply || particle.dcolour != 0 || glowsFromHeat || !elementGraphics[particle.type].ready)
        return WorkOutLook(particle, element, x, y);
    PassLook& passLook = passLooks[particle.type];
    if (!passLook.known)
    {
        const ParticleLook look = WorkOutLook(particle, element, x, y);
        passLook.known = true;
        // Plain looks touch no other pixel, read nothing back from the picture and draw no random
        // numbers. The row bands rely on this to paint side by side.
        passLook.plain = !(look.pixelMode & kBeyondAFlatPixel);
        passLook.flat = look.pixelMode & PixelMode::Flat;
        passLook.hiddenByPhotons = !(element.Properties & ELEM_ENERGY) && !IsStickFigure(particle.type);
        passLook.colour = PackRgb(look.colourR, look.colourG, look.colourB);
        passLook.look = look;
    }
    return passLook.look;
}

// The order of the steps matters. The render mode's mask comes before the colour mode, which may
// put in bits that the mask would remove; the spotlight follows the decoration so that it covers
// or dims it as well. Channels may leave 0 to 255 on the way and are clamped only at the end.
inline Renderer::ParticleLook Renderer::WorkOutLook(const Particle& particle, const Element& element, int x,
                                                    int y)
{
    int type = particle.type;
    ParticleLook look = ElementLook(particle, element, x, y);
    bool asksFireAdd = look.pixelMode & PixelMode::FireAdd;

    if ((element.Properties & ELEM_GLOWS_WHEN_HOT) && particle.temp > element.HighTemperature - 800)
        GlowWhenHot(particle.temp, element.HighTemperature, look);
    look.pixelMode = FallBackToRenderMode(look.pixelMode, asksFireAdd, renderMode);
    ApplyColourMode(particle, element, look);
    ApplyDecoration(particle.dcolour, look);
    ApplySpotlight(type, look);
    if (colourMode & ColourMode::HeatGradient)
    {
        // Adds a wave between -16 and 16 to all three channels, repeating about every 126 degrees.
        // At 40 it adds nothing, at 71 about 16.
        float k = sinf(static_cast<float>(SaturatingInt(particle.temp - 40)) * 0.05f) * 16;
        look.colourR = SaturatingInt(k + look.colourR);
        look.colourG = SaturatingInt(k + look.colourG);
        look.colourB = SaturatingInt(k + look.colourB);
        if (look.pixelMode & kFireOrGlow)
            look.pixelMode = (look.pixelMode & kKeepWithoutGlowAndBlur) | PixelMode::Blur;
    }
    look.colourA = ClampByte(look.colourA), look.colourR = ClampByte(look.colourR);
    look.colourG = ClampByte(look.colourG), look.colourB = ClampByte(look.colourB);
    look.fireA = ClampByte(look.fireA), look.fireR = ClampByte(look.fireR);
    look.fireG = ClampByte(look.fireG), look.fireB = ClampByte(look.fireB);
    return look;
}

// The glow starts 800 degrees below highTemperature and stops growing when it is reached. With
// highTemperature 1200 and temperature 1000, heat is 600 and v = 3.1415 / 2000 * 600 = 0.942, so
// red gains sin(0.942) * 226, about 182.
void Renderer::GlowWhenHot(float temperature, float highTemperature, ParticleLook& look)
{
    float gradv = static_cast<float>(3.1415 / (highTemperature + 800));
    float heat = highTemperature < temperature
                     ? 800.0f
                     : static_cast<float>(SaturatingInt(800 + temperature - highTemperature));
    float v = gradv * heat;
    look.colourR = SaturatingInt(sinf(v) * 226 + look.colourR);
    // Adding 3.14 turns the sine's sign, so green and blue first drop as the glow begins. They can
    // become negative here, and WorkOutLook clamps them.
    look.colourG = SaturatingInt(sin(v * 4.55 + 3.14) * 34 + look.colourG);
    look.colourB = SaturatingInt(sin(v * 2.22 + 3.14) * 64 + look.colourB);
}

// The tests form two chains whose order counts: FireAdd falls to Glow and then Blend, FireBlend to
// Blur and then Flat. An element asking for FireAdd in a mode with only Flat and Blend gains Glow,
// then Blend, and the mask leaves Blend.
int Renderer::FallBackToRenderMode(int pixelMode, bool asksFireAdd, uint32_t mode)
{
    // An element that asks for what the render mode lacks falls back to a simpler look.
    if (asksFireAdd && !(mode & PixelMode::FireAdd))
        pixelMode |= PixelMode::Glow;
    if ((pixelMode & PixelMode::FireBlend) && !(mode & PixelMode::FireBlend))
        pixelMode |= PixelMode::Blur;
    if ((pixelMode & PixelMode::Blur) && !(mode & PixelMode::Blur))
        pixelMode |= PixelMode::Flat;
    if ((pixelMode & PixelMode::Glow) && !(mode & PixelMode::Glow))
        pixelMode |= PixelMode::Blend;
    // This bit is not a fallback: a render mode with Blob gives it to every particle.
    if (mode & PixelMode::Blob)
        pixelMode |= PixelMode::Blob;
    // May leave 0 when the mode lacks the last fallback too. ApplyColourMode turns that into Flat
    // under the heat and life modes.
    return pixelMode & static_cast<int>(mode);
}

inline void Renderer::ApplyColourMode(const Particle& particle, const Element& element,
                                      ParticleLook& look) const
{
    if (colourMode & (ColourMode::Heat | ColourMode::Life))
    {
        if (colourMode & ColourMode::Heat)
        {
            HeatColourTable::ColourOf(particle.temp, &look.colourR, &look.colourG, &look.colourB);
            look.fireR = look.colourR, look.fireG = look.colourG, look.fireB = look.colourB;
            look.colourA = look.fireA = 255;
        }
        else
        {
            int life = particle.life;
            // Life up to 4 counts as it is, which also keeps negative values from the square root.
            // Above that the root slows the bands down: life 100 gives q = 10 and a grey of sin(4)
            // * 100 + 128, so 52.
            int q = life <= 4 ? life : static_cast<int>(sqrtf(static_cast<float>(life)));
            look.colourR = look.colourG = look.colourB = static_cast<int>(sinf(q * 0.4) * 100 + 128);
            look.colourA = 255;
        }
        // The blur is put in after the render mode's mask, so it is painted even if that mode has
        // no Blur.
        if (look.pixelMode & kFireOrGlow)
            look.pixelMode = (look.pixelMode & kKeepWithoutGlowAndBlur) | PixelMode::Blur;
        else if (look.pixelMode == 0)
            look.pixelMode = PixelMode::Flat;
    }
    else if (colourMode & ColourMode::Basic)
    {
        look.colourR = RedOf(element.Colour);
        look.colourG = GreenOf(element.Colour);
        look.colourB = BlueOf(element.Colour);
        look.pixelMode = PixelMode::Flat;
    }
}

// Mixes the decoration into the look by its alpha, the top byte of the packed colour. A zero
// alpha, whether stored or set by the thumbnail rule, leaves the look as it was.
inline void Renderer::ApplyDecoration(uint32_t decoration, ParticleLook& look) const
{
    if (decoration == 0)
        return;
    int dA = (decoration >> 24) & 0xFF, dR = RedOf(decoration);
    int dG = GreenOf(decoration), dB = BlueOf(decoration);
    if (decorationsShown && blackDecorationsOnly)
    {
        // Thumbnails show only near-black decoration, and that as pure black.
        if (dR <= 5 && dG <= 5 && dB <= 5 && dA >= 250)
            dA = 255, dR = dG = dB = 0;
        else
            dA = 0;
    }
    // Heat, life and basic modes use colour to carry information of their own, so decoration does
    // not apply there.
    if ((colourMode != ColourMode::None && colourMode != ColourMode::HeatGradient) || !decorationsShown ||
        !dA)
        return;
    if (!(look.pixelMode & PixelMode::NoDecoration))
    {
        look.colourR = BlendChannel(dR, look.colourR, dA);
        look.colourG = BlendChannel(dG, look.colourG, dA);
        look.colourB = BlendChannel(dB, look.colourB, dA);
    }
    if (look.pixelMode & PixelMode::DecorationOnFire)
    {
        look.fireR = BlendChannel(dR, look.fireR, dA);
        look.fireG = BlendChannel(dG, look.fireG, dA);
        look.fireB = BlendChannel(dB, look.fireB, dA);
    }
}

// Types start at 1, so a spotlightElement of 0 matches none and leaves all looks alone. Otherwise
// the chosen element turns red and the rest are dimmed, fire less than pixels: 200 becomes 20 in
// the pixel and 40 in the fire.
void Renderer::ApplySpotlight(int type, ParticleLook& look) const
{
    if (spotlightElement == type)
    {
        look.colourR = look.fireR = 255;
        look.colourG = look.colourB = look.fireG = look.fireB = 0;
    }
    else if (spotlightElement)
    {
        look.colourR /= 10, look.colourG /= 10, look.colourB /= 10;
        look.fireR /= 5, look.fireG /= 5, look.fireB /= 5;
    }
}

void Renderer::PaintSoapLink(const Particle& particle, int x, int y, const ParticleLook& look)
{
    int partner = particle.tmp;
    // Both low bits of ctype must be set for tmp to be used as a partner, and the range is checked
    // before it serves as an index.
    if ((particle.ctype & 3) != 3 || partner < 0 || partner >= kMaxParticles)
        return;
    const Particle& other = simulation->particles[partner];
    StrokeLine(x, y, RoundedCoordinate(other.x), RoundedCoordinate(other.y), look.colourR, look.colourG,
               look.colourB, look.colourA);
}

// The result points into the simulation and is not the caller's to free. It is null for other
// types and for a fighter whose tmp is out of range, so callers must test it.
const StickmanRecord* Renderer::StickmanRecordOf(const Particle& particle) const
{
    if (particle.type == PT_STKM)
        return &simulation->stickman1;
    if (particle.type == PT_STKM2)
        return &simulation->stickman2;
    // A fighter's record number comes from its tmp, which a save may set to anything.
    if (particle.type == PT_FIGH && particle.tmp >= 0 && particle.tmp < kFighterSlots)
        return &simulation->fighterRecords[particle.tmp];
    return nullptr;
}

// Each bit set adds its own effect over the ones before it. Spark, Flare and LongFlare have to
// keep their order, because each takes the next random number.
inline void Renderer::PaintPixelModes(const Particle& particle, int index, int x, int y,
                                      const ParticleLook& look)
{
    int pm = look.pixelMode;
    int cA = look.colourA, cR = look.colourR, cG = look.colourG, cB = look.colourB;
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
    // The two flares differ only in how fast their rays fade. From the top brightness of 255 down
    // to 0.5 takes about 35 steps here and about 627 for the long flare.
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
}

// Feeds the cell that holds the pixel. With all three fire bits an alpha of 255 becomes 127 for
// the blend, 15 for the addition and 3 for the spark. An alpha of 0 ends the method, since further
// division leaves it 0.
inline void Renderer::FeedFireMaps(int x, int y, const ParticleLook& look)
{
    int pm = look.pixelMode;
    int fA = look.fireA, fR = look.fireR, fG = look.fireG, fB = look.fireB;
    // The pixel lies in the field, so its coordinates are not negative.
    const unsigned cx = static_cast<unsigned>(x) / kCellSize, cy = static_cast<unsigned>(y) / kCellSize;
    uint8_t& cellR = fireRed[cy][cx];
    uint8_t& cellG = fireGreen[cy][cx];
    uint8_t& cellB = fireBlue[cy][cx];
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
        // The cap keeps the sum from wrapping in a byte: 250 + ((255 * 31) >> 8) is 280 and is
        // stored as 255.
        cellR = static_cast<uint8_t>(std::min(255, cellR + ((fR * fA) >> 8)));
        cellG = static_cast<uint8_t>(std::min(255, cellG + ((fG * fA) >> 8)));
        cellB = static_cast<uint8_t>(std::min(255, cellB + ((fB * fA) >> 8)));
        // From here the fire colour is the cell's new value, so a spark step that follows blends
        // with that and not with the particle's colour.
        fR = cellR, fG = cellG, fB = cellB;
        if (fA == 0)
            return;
    }
    if (pm & PixelMode::FireSpark)
        blendIntoCell(fA / 4);
}

// An alpha of 255 adds 192 at the centre, 96 to the four neighbours and 5 over the halo. The halo
// covers the neighbours again, so they get 101 in all.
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
        // The sum limit cuts the corners off the 11 x 11 square: at d = 1 e runs to 5, at d = 5
        // only to 2.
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
            // Distance counts steps along the axes, which makes the blur a diamond. The centre is
            // mixed at 30, distance 1 at 30 and 20, distance 2 at 20 and 10, distance 3 at 20.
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

// Adds one step of four rays. Each side has its own edge test, so a ray that leaves the screen
// stops while the others go on. At distance 0 all four fall on the centre pixel.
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
    // One random number is drawn even if the spark turns out dark, as DrawFlickerNumbers counts
    // on. With life 10 and a draw of 5 it starts at 45 and falls by a third at each step: 45, 30,
    // 20, for 12 steps.
    float brightness = static_cast<float>(Random() % 20) + 4.0f * static_cast<float>(life);
    for (int k = 0; brightness > 0.5f; k++)
    {
        PaintAxisRays(x, y, k, r, g, b, AlphaFromBrightness(brightness));
        brightness *= 0.6666667f;
    }
}

// Brightness grows with speed. For vx 2, vy -1 and a draw of 9 it is 3 * 17 + 9 = 60, which gives
// 240 at the centre, 120 as the first neighbour alpha and 60 where the rays start.
void Renderer::PaintFlare(int x, int y, float vx, float vy, float decay, int r, int g, int b)
{
    float brightness = (fabsf(vx) + fabsf(vy)) * 17 + static_cast<float>(Random() % 20);
    int centre = AlphaFromBrightness(std::min(4 * brightness, 255.0f));
    int side = AlphaFromBrightness(std::min(2 * brightness, 255.0f));
    // The cap also bounds the loop: an infinite brightness would never decay below 0.5.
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
        // The unsigned cast makes the shift work on plain bits when life is negative.
        int distance = static_cast<int>((static_cast<uint32_t>(particle.life) >> (8 * j)) & 0xFF);
        int direction = static_cast<int>((static_cast<uint32_t>(particle.ctype) >> (8 * j)) & 0xFF);
        float radius = static_cast<float>(distance) * 0.0625f;
        // A byte of 255 gives 6.275 radians, just short of a full turn. With distance and
        // direction both 64 the radius is 4 and the angle 1.575, so truncation puts the dot at x +
        // 0, y + 3, with alpha 191.
        float angle = static_cast<float>(direction * 0.024609141870553557);
        int px = x + static_cast<int>(radius * cosf(angle));
        int py = y + static_cast<int>(radius * sinf(angle));
        // Must come before the lookup below, since an orbit of up to 15 pixels can leave the map.
        if (px < 1 || px > kFieldWidth - 1 || py < 1 || py > kFieldHeight - 1)
            continue;
        if (MapEntryType(simulation->particleMap[py][px]) == avoidedType)
            continue;
        AccumulatePixel(px, py, r, g, b, 255 - distance);
    }
}

// Draws lines from the cursor to every particle of the partner type on the same channel, but only
// for a particle exactly under the cursor.
void Renderer::PaintDebugLines(const Particle& particle, int index, int x, int y)
{
    Simulation* sim = simulation;
    if ((displayMode & DisplayLayer::Persistent) || cursorX != x || cursorY != y || !debugLinesShown)
        return;
    // Several particles may share the pixel. Only the one entered in the map passes, so the lines
    // are not drawn once for each of them.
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

// Draws the head around the particle's pixel and the legs from the record's points. Head and leg
// colours are worked out here, and the look's colour is used only in heat mode.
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
        // The record's element may be out of range, so it is checked before it indexes the table.
        // Without a usable one the head is light blue.
        if (record.element > 0 && record.element < 256)
        {
            uint32_t colour = simulation->elements[record.element].Colour;
            headR = RedOf(colour), headG = GreenOf(colour), headB = BlueOf(colour);
        }
        else
            headR = 128, headG = 128, headB = 255;
        if (type == PT_STKM2)
            legR = 100, legG = 100, legB = 255;
        else
            legR = legG = legB = 255;
        // These colours do not come from the look, so the dimming of ApplySpotlight has to be
        // repeated for them.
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

    // The points are x, y pairs. Each leg runs from three pixels below the centre to a knee and on
    // to a foot: pairs 0 and 2 for one leg, 4 and 6 for the other. Saturating keeps odd
    // coordinates within int.
    int leg[16];
    for (int i = 0; i < 16; i++)
        leg[i] = SaturatingInt(record.legPoints[i]);
    SolidLine(x, y + 3, leg[0], leg[1], legR, legG, legB);
    SolidLine(leg[0], leg[1], leg[4], leg[5], legR, legG, legB);
    SolidLine(x, y + 3, leg[8], leg[9], legR, legG, legB);
    SolidLine(leg[8], leg[9], leg[12], leg[13], legR, legG, legB);

    // Command bit 4 lights both feet, bit 1 only the first and bit 2 only the second.
    if (record.canFly)
    {
        PaintFlyingFoot(leg[4], leg[5], (record.command & 4) || (record.command & 1));
        PaintFlyingFoot(leg[12], leg[13], (record.command & 4) || (record.command & 2));
    }
}

// The centre shows green under thrust and red otherwise; the neighbours get the same magenta
// either way.
void Renderer::PaintFlyingFoot(int x, int y, bool thrusting)
{
    if (thrusting)
        MixPixel(x, y, 0, 255, 0, 255);
    else
        MixPixel(x, y, 255, 0, 0, 255);
    MixNeighbours(x, y, 255, 0, 255, 223, 112);
}
