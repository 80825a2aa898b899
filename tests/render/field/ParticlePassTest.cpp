/*
 * Renders small scenes and compares pixels, fire map cells and cached looks with expected numbers.
 * A test gives an element a look with SetLook, adds particles, changes their fields, runs a whole
 * frame or only the particle pass, and then reads the canvas or the renderer's arrays.
 * Table-driven tests build a new Scene for each case, so that no case sees another's pixels, fire
 * or cached looks. The comparisons at the end use few fixed values: they render the same field
 * along two routes and demand equal memory, with the random generator seeded alike wherever sparks
 * may flicker.
 */
#include "FieldScene.h"

#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

using namespace field_scene;

namespace
{
// Both are multiples of 4, so the particle sits on the first pixel of fire cell (25, 25), and
// offsets of 20 or 40 land on the first pixel of another cell.
constexpr int kX = 100, kY = 100;
// The channels halve from red to blue, so a scaled result shows the rounding of each one: at half
// alpha 200, 100, 50 become 100, 50, 25.
constexpr uint32_t kColour = Rgb(200, 100, 50);

// Every layer but Blob, which would turn each particle into a blob.
const std::vector<uint32_t> kAllButBlob = {RenderLayer::Point, RenderLayer::Blur,  RenderLayer::Glow,
                                           RenderLayer::Fire,  RenderLayer::Spark, RenderLayer::Effects};

// The four zeros are the fire alpha and fire colour, so such a look leaves the fire maps alone
// even if a fire bit is set.
Look LookOf(uint32_t pixelMode, int colourA = 255, bool cacheable = true)
{
    return {static_cast<int>(pixelMode), colourA, 200, 100, 50, 0, 0, 0, 0, cacheable};
}

// The pixel colour stays that of LookOf and fully opaque; only the fire part varies. Giving the
// fire another colour than the pixel shows which of the two a rule acts on.
Look FireLook(uint32_t pixelMode, int fireA, int fireR = 200, int fireG = 100, int fireB = 50)
{
    return {static_cast<int>(pixelMode), 255, 200, 100, 50, fireA, fireR, fireG, fireB, true};
}

// An expected pixel, as an offset from the particle. Colour 0 means the black background must be
// untouched, which is how the tests pin where a shape ends.
struct PixelCheck
{
    int dx, dy;
    uint32_t colour;
};

// GoogleTest builds a new fixture object for each test, so the scene, its caches and its fire maps
// start afresh every time.
class ParticlePass : public ::testing::Test
{
protected:
    // This reaches only the fixture's own scene. A test that builds another Scene has to replace
    // its render modes again if it needs the same layers.
    void SetUp() override { scene.renderer->ReplaceRenderModes(kAllButBlob); }

    // One particle of the test element at (kX, kY) with the look, rendered on black.
    Particle& RenderOne(const Look& look)
    {
        scene.SetLook(kTestType, look, kColour);
        int index = scene.Add(kTestType, kX, kY);
        scene.RenderFrame();
        return scene.sim->particles[index];
    }

    uint32_t At(int dx, int dy) const { return scene.Pixel(kX + dx, kY + dy); }
    int FireRedOfCell() const { return scene.renderer->fireRed[kY / 4][kX / 4]; }

    Scene scene;
};
} // namespace

// Each case draws one particle on black and checks its centre as well as pixels just outside the
// shape, so a shape that grows by a pixel fails too.
TEST(ParticlePixelModes, EachPlainBitDrawsItsShape)
{
    struct Case
    {
        const char* name;
        uint32_t pixelMode;
        int colourA;
        std::vector<PixelCheck> pixels;
    };
    // Products are cut down by a shift of 8. Blend at alpha 128 gives 200 * 128 >> 8 = 100;
    // additive at 255 gives 200 * 255 >> 8 = 199, one below the full colour. The glow reaches a
    // distance of five: (5, 0) and (3, 4) are equally bright, while (4, 4) and (6, 0) stay black.
    // The blur is brighter beside the particle, 36, than on it, 23.
    const Case cases[] = {
        {"flat", PixelMode::Flat, 255, {{0, 0, kColour}, {1, 0, 0}, {0, 1, 0}}},
        {"blend", PixelMode::Blend, 128, {{0, 0, Rgb(100, 50, 25)}, {1, 0, 0}}},
        {"additive", PixelMode::Additive, 255, {{0, 0, Rgb(199, 99, 49)}, {-1, 0, 0}}},
        {"glow",
         PixelMode::Glow,
         255,
         {{0, 0, Rgb(150, 75, 37)}, {5, 0, Rgb(3, 1, 0)}, {3, 4, Rgb(3, 1, 0)}, {4, 4, 0}, {6, 0, 0}}},
        {"blur",
         PixelMode::Blur,
         255,
         {{0, 0, Rgb(23, 11, 5)},
          {1, 0, Rgb(36, 17, 8)},
          {2, 0, Rgb(22, 10, 4)},
          {1, -1, Rgb(22, 10, 4)},
          {0, -3, Rgb(15, 7, 3)},
          {4, 0, 0},
          {2, 2, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.renderer->ReplaceRenderModes(kAllButBlob);
        scene.SetLook(kTestType, LookOf(c.pixelMode, c.colourA), kColour);
        scene.Add(kTestType, kX, kY);
        scene.RenderFrame();
        for (const PixelCheck& check : c.pixels)
            EXPECT_EQ(scene.Pixel(kX + check.dx, kY + check.dy), check.colour)
                << "at " << check.dx << "," << check.dy;
    }
}

// The brightness of a spark is random, so the rays are compared with one another instead of with
// fixed values. One random brightness must serve all four rays, or they would differ.
TEST_F(ParticlePass, SparkFlickersInFourEqualRaysThatGrowWithLife)
{
    SeedRandom(7);
    RenderOne(LookOf(PixelMode::Spark));
    // Life 0 gives at most 19 brightness, which fades to nothing within eight pixels.
    EXPECT_EQ(At(9, 0), 0u);
    EXPECT_EQ(At(0, 9), 0u);

    Scene longer;
    longer.renderer->ReplaceRenderModes(kAllButBlob);
    longer.SetLook(kTestType, LookOf(PixelMode::Spark), kColour);
    // Life is set through the index that Add returns, before the frame is drawn. Ten is enough to
    // light the fifth pixel for any random value, and too little to reach the fourteenth.
    longer.sim->particles[longer.Add(kTestType, kX, kY)].life = 10;
    longer.RenderFrame();
    uint32_t ray = longer.Pixel(kX + 5, kY);
    EXPECT_NE(ray, 0u);
    EXPECT_EQ(longer.Pixel(kX - 5, kY), ray);
    EXPECT_EQ(longer.Pixel(kX, kY + 5), ray);
    EXPECT_EQ(longer.Pixel(kX, kY - 5), ray);
    EXPECT_EQ(longer.Pixel(kX + 14, kY), 0u);
    // Rays run along the axes only, so the diagonal stays black.
    EXPECT_EQ(longer.Pixel(kX + 3, kY + 3), 0u);
}

// The flare's strength comes from the particle's speed. The first particle moves right and the
// second up, and both must light pixels across and along their movement, so direction and sign do
// not count.
TEST_F(ParticlePass, FlaresReachFurtherWithTheLongFactor)
{
    scene.SetLook(kTestType, LookOf(PixelMode::Flare), kColour);
    scene.sim->particles[scene.Add(kTestType, kX, kY)].vx = 10;
    scene.RenderFrame();
    EXPECT_EQ(At(0, 0), kColour) << "speed 10 saturates the centre";
    EXPECT_EQ((At(1, 0) >> 16) & 0xFF, 255u);
    EXPECT_NE(At(20, 0), 0u);
    EXPECT_EQ(At(0, 40), 0u);

    Scene longer;
    longer.renderer->ReplaceRenderModes(kAllButBlob);
    longer.SetLook(kTestType, LookOf(PixelMode::LongFlare), kColour);
    longer.sim->particles[longer.Add(kTestType, kX, kY)].vy = -10;
    longer.RenderFrame();
    EXPECT_GT((longer.Pixel(kX + 40, kY) >> 16) & 0xFF, 50u);
    // Row kY + 240 = 340 is still inside the field, which has 384 rows, so this checks the fading
    // of the long flare and not clipping.
    EXPECT_GT((longer.Pixel(kX, kY + 240) >> 16) & 0xFF, 5u);
}

// Four particles cover both kinds of dot, each once over an empty place and once over a PRTI entry
// in the particle map.
TEST_F(ParticlePass, OrbitDotsAvoidTheirPortalType)
{
    scene.SetLook(kTestType, LookOf(PixelMode::GravityIn), kColour);
    scene.SetLook(kOtherTestType, LookOf(PixelMode::GravityOut), kColour);
    // Life byte 0 is the first dot's distance (64 / 16 = 4 pixels), ctype byte 0 its angle (0: right).
    scene.sim->particles[scene.Add(kTestType, kX, kY)].life = 0x40;
    scene.sim->particles[scene.Add(kOtherTestType, kX, kY + 50)].life = 0x40;
    scene.sim->particles[scene.Add(kTestType, kX, kY + 100)].life = 0x40;
    scene.sim->particles[scene.Add(kOtherTestType, kX, kY + 150)].life = 0x40;
    // The entry is written straight into the map without adding a particle, so nothing but the dot
    // itself can light that pixel.
    scene.sim->particleMap[kY + 100][kX + 4] = PackMapEntry(PT_PRTI, 9);
    scene.sim->particleMap[kY + 150][kX + 4] = PackMapEntry(PT_PRTI, 9);
    scene.RenderFrame();
    // With alpha 191 the channels are 200 * 191 >> 8 = 149, 100 * 191 >> 8 = 74 and 50 * 191 >> 8
    // = 37.
    const uint32_t dot = Rgb(149, 74, 37); // alpha 255 - 64
    EXPECT_EQ(At(4, 0), dot);
    EXPECT_EQ(At(4, 50), dot);
    EXPECT_EQ(At(4, 100), 0u) << "an inward dot is not drawn over PRTI";
    EXPECT_EQ(At(4, 150), dot) << "an outward dot is drawn over PRTI";
}

// The soap is particle 0 and its partner, ten pixels to the right, is particle 1. The pixel
// halfway between them is lit only by a line, since the flat bit colours just the two ends.
TEST_F(ParticlePass, SoapLinksDrawToTheirPartner)
{
    struct Case
    {
        int ctype, partner;
        bool linked;
    };
    // Types 3 and 7 have the bit of value 2 set and are linked, while 1 lacks it. The partner
    // index comes from a particle field and may hold anything, so -1 and kMaxParticles, one past
    // the last slot, must be turned down before they are used as an index.
    const Case cases[] = {
        {3, 1, true}, {7, 1, true}, {1, 1, false}, {3, -1, false}, {3, kMaxParticles, false}};
    for (const Case& c : cases)
    {
        Scene scene;
        scene.SetLook(PT_SOAP, LookOf(PixelMode::Lines | PixelMode::Flat), kColour);
        Particle& soap = scene.sim->particles[scene.Add(PT_SOAP, kX, kY)];
        soap.ctype = c.ctype;
        soap.tmp = c.partner;
        scene.Add(PT_SOAP, kX + 10, kY);
        scene.RenderFrame();
        EXPECT_EQ(scene.Pixel(kX + 5, kY), c.linked ? kColour : 0u) << c.ctype << " " << c.partner;
    }
}

// The stick figure bit on a linked soap ends its drawing once the line is done, so the blob that
// would follow is missing. The second particle has no such bit and is no soap, so it shows what
// the blob would have looked like.
TEST_F(ParticlePass, LinkedSoapWithTheStickFigureBitStopsAfterTheLine)
{
    scene.SetLook(PT_SOAP, LookOf(PixelMode::Lines | PixelMode::StickFigure | PixelMode::Blob), kColour);
    scene.SetLook(kTestType, LookOf(PixelMode::Lines | PixelMode::Blob), kColour);
    Particle& soap = scene.sim->particles[scene.Add(PT_SOAP, kX, kY)];
    soap.ctype = 3;
    // Index 0 is the soap itself, which makes the line start and end on the same pixel and keeps
    // the surroundings free for the blob check.
    soap.tmp = 0;
    scene.Add(kTestType, kX, kY + 50);
    scene.renderer->IncludeRenderMode(RenderLayer::Blob);
    scene.RenderFrame();
    EXPECT_EQ(At(0, 0), kColour) << "the line's first pixel";
    EXPECT_EQ(At(0, 1), 0u) << "no blob";
    EXPECT_EQ(At(0, 51), Rgb(174, 87, 43)) << "other elements ignore the lines bit";
}

// The line depends on several conditions at once: the switch, the cursor lying on the particle,
// and a partner with the same channel. Each is changed on its own, and the pixel halfway to the
// partner is read.
TEST_F(ParticlePass, DebugLinesJoinTheCursorParticleToPartnersOnItsChannel)
{
    scene.SetLook(PT_PRTI, LookOf(PixelMode::DebugLines), kColour);
    scene.SetLook(PT_PRTO, LookOf(0), kColour);
    scene.Add(PT_PRTI, kX, kY);
    scene.sim->particles[0].temp = 273.15f; // channel 3
    // This partner comes first in index order but is 100 degrees hotter and so on another channel;
    // a search that ignored the channel would draw a line downwards.
    scene.sim->particles[scene.Add(PT_PRTO, kX, kY + 40)].temp = 373.15f;
    // These particles take indices 2 to 51, so the wanted partner gets 52, the last index in use.
    // A search that ends one too early, or soon after the start, would miss it.
    for (int i = 0; i < 50; i++)
        scene.Add(kOtherTestType, 5, 5);
    scene.sim->particles[scene.Add(PT_PRTO, kX + 50, kY)].temp = 273.15f;
    scene.renderer->cursorX = kX;
    scene.renderer->cursorY = kY;

    scene.RenderFrame();
    EXPECT_EQ(At(25, 0), 0u) << "debug lines are off";

    scene.renderer->debugLinesShown = true;
    scene.RenderFrame();
    EXPECT_EQ(At(25, 0), 0xC0C0C0u) << "reaches the partner with the highest index";
    EXPECT_EQ(At(0, 20), 0u) << "a partner on another channel";

    // One pixel beside the particle is already enough to lose the line.
    scene.renderer->cursorX = kX + 1;
    scene.RenderFrame();
    EXPECT_EQ(At(25, 0), 0u);
    scene.renderer->cursorX = kX;
    scene.renderer->IncludeDisplayMode(DisplayLayer::Persistent);
    scene.RenderFrame();
    // The persistent buffer keeps drawn pixels from frame to frame. Debug lines must stay out of
    // it, or they would linger after the cursor has moved on. Its rows are 629 pixels wide, wider
    // than the field.
    EXPECT_EQ(scene.renderer->persistentBuffer[kY * 629 + kX + 25], 0u);
}

// The bits act in a fixed order, blend, add, spark, and each divides the alpha left by the one
// before: by 2, by 8, by 4. Combined bits therefore give less than the sum of their single
// effects.
TEST_F(ParticlePass, FireFeedsTheFireMapsWithAccumulatingDivisions)
{
    struct Case
    {
        const char* name;
        uint32_t pixelMode;
        int fireA;
        int startCell;
        int expectedCell;
    };
    // Blend: 255 / 2 = 127 and 200 * 127 >> 8 = 99. Adding next uses 127 / 8 = 15, so 200 * 15 >>
    // 8 = 11 and the cell holds 110. Add alone: 255 / 8 = 31 gives 24, and 250 + 24 is clamped to
    // 255. A spark after an add has 31 / 4 = 7 left and takes the added 24 as its colour: (7 * 24
    // + 248 * 24) >> 8 = 23. Alpha 1 halves to 0, yet the blend still turns 200 into 255 * 200 >>
    // 8 = 199; a spark after it would make 198.
    const Case cases[] = {
        {"blend halves the alpha", PixelMode::FireBlend, 255, 0, 99},
        {"add takes an eighth", PixelMode::FireAdd, 255, 0, 24},
        {"add saturates", PixelMode::FireAdd, 255, 250, 255},
        {"spark takes a quarter", PixelMode::FireSpark, 255, 0, 49},
        {"blend then add from the halved alpha", PixelMode::FireBlend | PixelMode::FireAdd, 255, 0, 110},
        {"spark blends towards the added value", PixelMode::FireAdd | PixelMode::FireSpark, 255, 0, 23},
        {"alpha 1 halves to 0 and stops", PixelMode::FireBlend | PixelMode::FireSpark, 1, 200, 199},
        {"no fire alpha, no change", PixelMode::FireAdd, 0, 77, 77},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.renderer->ReplaceRenderModes(kAllButBlob);
        // The cell is filled before the pass, so the cases can tell apart adding to it, blending
        // with it and leaving it alone.
        scene.renderer->fireRed[kY / 4][kX / 4] = static_cast<uint8_t>(c.startCell);
        scene.SetLook(kTestType, FireLook(c.pixelMode, c.fireA), kColour);
        scene.Add(kTestType, kX, kY);
        // Only the particle pass runs, so the cell is read just as the particle left it.
        scene.PaintParticlePass();
        EXPECT_EQ(scene.renderer->fireRed[kY / 4][kX / 4], c.expectedCell);
        EXPECT_EQ(scene.Pixel(kX, kY), 0u) << "fire bits alone draw no pixel";
    }
}

// Bits whose layer is switched off are replaced rather than dropped, so a particle stays visible
// in the plainest mode. The three elements follow chains of different length, and the neighbouring
// pixels prove that no wide shape is left.
TEST_F(ParticlePass, ModesTheRenderModeLacksFallBackToSimplerOnes)
{
    scene.renderer->ReplaceRenderModes({RenderLayer::Point});
    // Alpha 128 tells a blend from a flat pixel: a flat one would show 200 instead of 100.
    scene.SetLook(kTestType, LookOf(PixelMode::Glow, 128), kColour);
    scene.SetLook(kOtherTestType, FireLook(PixelMode::FireBlend | PixelMode::Blur, 255), kColour);
    scene.SetLook(PT_DUST, FireLook(PixelMode::FireAdd, 255), kColour);
    scene.Add(kTestType, kX, kY);
    scene.Add(kOtherTestType, kX + 20, kY);
    scene.Add(PT_DUST, kX + 40, kY);
    scene.RenderFrame();
    EXPECT_EQ(At(0, 0), Rgb(100, 50, 25)) << "glow becomes a blend";
    EXPECT_EQ(At(1, 0), 0u);
    EXPECT_EQ(At(20, 0), kColour) << "fire blend and blur become flat";
    EXPECT_EQ(At(21, 0), 0u);
    EXPECT_EQ(At(40, 0), kColour) << "fire add becomes glow, then an opaque blend";
    EXPECT_EQ(At(41, 0), 0u);
    // With the fire layer off the fire bits are gone as well, so these looks, whose fire alpha is
    // 255, must leave their cells empty.
    EXPECT_EQ(scene.renderer->fireRed[kY / 4][(kX + 20) / 4], 0);
    EXPECT_EQ(scene.renderer->fireRed[kY / 4][(kX + 40) / 4], 0);
}

// The look asks only for a flat pixel; the blob around it comes from the layer alone.
TEST_F(ParticlePass, TheBlobLayerMakesEveryParticleABlob)
{
    scene.renderer->IncludeRenderMode(RenderLayer::Blob);
    RenderOne(LookOf(PixelMode::Flat));
    EXPECT_EQ(At(0, 0), kColour);
    // These fit weights of 223 for the sides and 112 for the corners: 200 * 223 >> 8 = 174 and 200
    // * 112 >> 8 = 87.
    EXPECT_EQ(At(1, 0), Rgb(174, 87, 43));
    EXPECT_EQ(At(1, 1), Rgb(87, 43, 21));
}

// The number of calls to the draw routine shows whether the cache was used, which the pixels alone
// could not tell.
TEST_F(ParticlePass, CacheableResultsAreKeptPerElement)
{
    scene.SetLook(kTestType, LookOf(PixelMode::Flat, 255, true), kColour);
    scene.SetLook(kOtherTestType, LookOf(PixelMode::Flat, 255, false), kColour);
    scene.Add(kTestType, kX, kY);
    scene.Add(kTestType, kX + 1, kY);
    scene.Add(kOtherTestType, kX + 2, kY);
    scene.Add(kOtherTestType, kX + 3, kY);
    scene.RenderFrame();
    scene.RenderFrame();
    // Two particles in two frames share one call.
    EXPECT_EQ(scene.DrawCalls(kTestType), 1);
    // Two particles in two frames need a call each time, 2 * 2 = 4.
    EXPECT_EQ(scene.DrawCalls(kOtherTestType), 4);
    const ElementGraphics& cached = scene.renderer->elementGraphics[kTestType];
    EXPECT_EQ(cached.ready, 1);
    EXPECT_EQ(cached.pixelMode, static_cast<int>(PixelMode::Flat));
    EXPECT_EQ(cached.colourR, 200);
    // The ready flag must stay 0 here, or the next particle would take a look that was meant for
    // another one.
    EXPECT_EQ(scene.renderer->elementGraphics[kOtherTestType].ready, 0);

    // An element without a draw routine is kept as a flat pixel of its colour.
    scene.sim->elements[PT_DUST].DrawFunc = nullptr;
    scene.sim->elements[PT_DUST].Colour = Rgb(1, 2, 3);
    scene.Add(PT_DUST, kX, kY + 10);
    scene.RenderFrame();
    EXPECT_EQ(At(0, 10), Rgb(1, 2, 3));
    EXPECT_EQ(scene.renderer->elementGraphics[PT_DUST].ready, 1);
    EXPECT_EQ(scene.renderer->elementGraphics[PT_DUST].colourB, 3);
}

// Basic mode shows the element's own colour and ignores the look, so the two are given different
// colours here.
TEST_F(ParticlePass, BasicColoursCallNoDrawRoutineAndCacheNothing)
{
    scene.renderer->SelectColourMode(ColourMode::Basic);
    scene.SetLook(kTestType, LookOf(PixelMode::Flat | PixelMode::Glow, 255, true), Rgb(10, 20, 30));
    scene.Add(kTestType, kX, kY);
    scene.RenderFrame();
    EXPECT_EQ(scene.DrawCalls(kTestType), 0);
    EXPECT_EQ(scene.renderer->elementGraphics[kTestType].ready, 0);
    EXPECT_EQ(At(0, 0), Rgb(10, 20, 30));
    // The glow bit is set in the look but the neighbour stays black, as the look is not asked for.
    EXPECT_EQ(At(1, 0), 0u);

    scene.renderer->SelectColourMode(ColourMode::None);
    scene.RenderFrame();
    // The first call happens only now. Had the basic frame stored its plain look, this count would
    // still be 0 and the wrong colour would stay.
    EXPECT_EQ(scene.DrawCalls(kTestType), 1);
    // Adding also scales what lies beneath by 255 / 256. With the glow's centre weight of 192,
    // green is (192 * 100 + 255 * 100) >> 8 = 174 and blue 87, while red passes 255 and is
    // clamped.
    EXPECT_EQ(At(0, 0), Rgb(255, 174, 87)) << "flat, then the glow added on top";
}

// Heat and life replace the colour of the look, while the heat gradient changes it.
TEST_F(ParticlePass, ColourModesRecolourParticles)
{
    struct Case
    {
        const char* name;
        uint32_t colourMode;
        float temperature;
        int life;
        uint32_t pixelMode;
        std::vector<PixelCheck> pixels;
    };
    // At room temperature the gradient adds 2 to each channel: 200, 100, 50 become 202, 102, 52.
    // Heat also changes shapes: a glow becomes a blur, whose dimmer centre is why blue is 29
    // instead of 255, and a look without any bits still gets a pixel.
    const Case cases[] = {
        {"heat at room temperature",
         ColourMode::Heat,
         295.15f,
         0,
         PixelMode::Flat,
         {{0, 0, Rgb(0, 135, 255)}}},
        {"heat at 0 K", ColourMode::Heat, 0.0f, 0, PixelMode::Flat, {{0, 0, Rgb(43, 0, 255)}}},
        {"heat at the top", ColourMode::Heat, 9999.0f, 0, PixelMode::Flat, {{0, 0, Rgb(255, 0, 212)}}},
        {"heat blurs what glows",
         ColourMode::Heat,
         0.0f,
         0,
         PixelMode::Glow,
         {{0, 0, Rgb(5, 0, 29)}, {3, 0, Rgb(3, 0, 19)}}},
        {"heat keeps an empty mode visible", ColourMode::Heat, 0.0f, 0, 0, {{0, 0, Rgb(43, 0, 255)}}},
        {"life 0", ColourMode::Life, 295.15f, 0, PixelMode::Flat, {{0, 0, Rgb(128, 128, 128)}}},
        {"life 100", ColourMode::Life, 295.15f, 100, PixelMode::Flat, {{0, 0, Rgb(52, 52, 52)}}},
        {"heat gradient", ColourMode::HeatGradient, 295.15f, 0, PixelMode::Flat, {{0, 0, Rgb(202, 102, 52)}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.renderer->ReplaceRenderModes(kAllButBlob);
        scene.renderer->SelectColourMode(c.colourMode);
        scene.SetLook(kTestType, LookOf(c.pixelMode), kColour);
        Particle& particle = scene.sim->particles[scene.Add(kTestType, kX, kY)];
        particle.temp = c.temperature;
        particle.life = c.life;
        scene.RenderFrame();
        for (const PixelCheck& check : c.pixels)
            EXPECT_EQ(scene.Pixel(kX + check.dx, kY + check.dy), check.colour)
                << "at " << check.dx << "," << check.dy;
    }
}

// The cases go through the conditions for a decoration to count: its alpha, the display switch,
// the look's refusal, the colour mode and the black-only setting.
TEST_F(ParticlePass, DecorationBlendsOverTheColourUnlessRefused)
{
    struct Case
    {
        const char* name;
        // The highest byte is the alpha, followed by red, green and blue.
        uint32_t decoration;
        uint32_t pixelMode;
        uint32_t colourMode;
        bool blackOnly;
        int shown;
        uint32_t expected;
    };
    // Half red blends to (128 * 255 + 127 * 200) >> 8 = 226, and full alpha gives 255 * 255 >> 8 =
    // 254. The gradient comes after the decoration: 0, 0, 254 plus 2 each is 2, 2, 255 with blue
    // clamped. In black-only mode channels of 4 still count as black and are drawn as 0, while a
    // channel of 6 or an alpha of 240 rules the decoration out.
    const Case cases[] = {
        {"opaque blue", 0xFF0000FF, PixelMode::Flat, ColourMode::None, false, 1, Rgb(0, 0, 254)},
        {"half red", 0x80FF0000, PixelMode::Flat, ColourMode::None, false, 1, Rgb(226, 49, 24)},
        {"alpha 0", 0x00FFFFFF, PixelMode::Flat, ColourMode::None, false, 1, kColour},
        {"hidden", 0xFF0000FF, PixelMode::Flat, ColourMode::None, false, 0, kColour},
        {"refused", 0xFF0000FF, PixelMode::Flat | PixelMode::NoDecoration, ColourMode::None, false, 1,
         kColour},
        {"ignored under heat", 0xFF0000FF, PixelMode::Flat, ColourMode::Heat, false, 1, Rgb(0, 135, 255)},
        {"kept under the heat gradient", 0xFF0000FF, PixelMode::Flat, ColourMode::HeatGradient, false, 1,
         Rgb(2, 2, 255)},
        {"near black drawn black", 0xFF040404, PixelMode::Flat, ColourMode::None, true, 1, 0},
        {"other colours dropped", 0xFF060000, PixelMode::Flat, ColourMode::None, true, 1, kColour},
        {"translucent black dropped", 0xF0000000, PixelMode::Flat, ColourMode::None, true, 1, kColour},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.renderer->decorationsShown = c.shown;
        scene.renderer->blackDecorationsOnly = c.blackOnly;
        scene.renderer->SelectColourMode(c.colourMode);
        scene.SetLook(kTestType, LookOf(c.pixelMode), kColour);
        scene.sim->particles[scene.Add(kTestType, kX, kY)].dcolour = c.decoration;
        scene.RenderFrame();
        EXPECT_EQ(scene.Pixel(kX, kY), c.expected);
    }
}

// Both particles wear the same opaque blue, and their red fire differs only in the bit that lets
// the decoration through. Reading red and blue shows whether the fire colour was replaced or kept.
TEST_F(ParticlePass, DecorationTintsTheFireOnlyWhenAskedTo)
{
    scene.SetLook(kTestType, FireLook(PixelMode::FireSpark | PixelMode::DecorationOnFire, 255, 200, 0, 0),
                  kColour);
    scene.SetLook(kOtherTestType, FireLook(PixelMode::FireSpark, 255, 200, 0, 0), kColour);
    scene.sim->particles[scene.Add(kTestType, kX, kY)].dcolour = 0xFF0000FF;
    scene.sim->particles[scene.Add(kOtherTestType, kX + 40, kY)].dcolour = 0xFF0000FF;
    scene.PaintParticlePass();
    Renderer& renderer = *scene.renderer;
    EXPECT_EQ(renderer.fireRed[kY / 4][kX / 4], 0);
    // The spark bit leaves 255 / 4 = 63 of the alpha, and 63 * 254 >> 8 = 62.
    EXPECT_EQ(renderer.fireBlue[kY / 4][kX / 4], 62); // a quarter of 254
    EXPECT_EQ(renderer.fireRed[kY / 4][(kX + 40) / 4], 49);
    EXPECT_EQ(renderer.fireBlue[kY / 4][(kX + 40) / 4], 0);
}

// The spotlight works on the finished colours: its own element turns pure red whatever its look
// says, and the others lose most of their light in both pixel and fire.
TEST_F(ParticlePass, SpotlightReddensItsElementAndDimsTheRest)
{
    scene.renderer->spotlightElement = kTestType;
    scene.SetLook(kTestType, LookOf(PixelMode::Flat), kColour);
    scene.SetLook(kOtherTestType, FireLook(PixelMode::Flat | PixelMode::FireSpark, 255, 200, 100, 50),
                  kColour);
    scene.Add(kTestType, kX, kY);
    scene.Add(kOtherTestType, kX + 20, kY);
    scene.PaintParticlePass();
    EXPECT_EQ(At(0, 0), Rgb(255, 0, 0));
    // Pixel colours fall to a tenth, 200 to 20.
    EXPECT_EQ(At(20, 0), Rgb(20, 10, 5));
    // Fire colours fall only to a fifth, 200 to 40, before the spark's alpha of 63 is applied.
    EXPECT_EQ(scene.renderer->fireRed[kY / 4][(kX + 20) / 4], (63 * 40) >> 8);
}

// The shift grows as the temperature nears HighTemperature: red rises while green and blue sink a
// little, from 100 to 97 and from 50 to 47.
TEST_F(ParticlePass, HotElementsGlowBeforeTheirMeltingPoint)
{
    scene.SetLook(kTestType, LookOf(PixelMode::Flat), kColour, ELEM_GLOWS_WHEN_HOT);
    scene.sim->elements[kTestType].HighTemperature = 1000.0f;
    scene.sim->particles[scene.Add(kTestType, kX, kY)].temp = 1000.0f;
    // At 850 degrees below the melting point the element still has its plain colour.
    scene.sim->particles[scene.Add(kTestType, kX + 10, kY)].temp = 150.0f;
    scene.RenderFrame();
    EXPECT_EQ(At(0, 0), Rgb(255, 97, 47)) << "red runs past 255 and is clamped";
    EXPECT_EQ(At(10, 0), kColour);
}

// Positions are rounded to the nearest pixel before the check against the field: 611.6 becomes 612
// and is dropped, not moved back to 611, while -0.4 becomes 0 and is drawn.
TEST_F(ParticlePass, OnlyParticlesWhosePixelLiesInTheFieldAreDrawn)
{
    scene.SetLook(kTestType, LookOf(PixelMode::Flat), kColour);
    scene.Add(kTestType, 611.6f, 10);
    scene.Add(kTestType, -0.4f, 20);
    scene.Add(kTestType, 30, 383.4f);
    scene.Add(kTestType, 40, 383.6f);
    // Converting a NaN, an infinity or a number too large for an int is undefined in C++, so the
    // pass has to turn these away before it makes a pixel position or an index of them.
    scene.Add(kTestType, std::nanf(""), 50);
    scene.Add(kTestType, 60, std::numeric_limits<float>::infinity());
    scene.Add(kTestType, -1e30f, 70);
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(611, 10), 0u);
    EXPECT_EQ(scene.Pixel(612, 10), 0u);
    EXPECT_EQ(scene.Pixel(0, 20), kColour);
    EXPECT_EQ(scene.Pixel(30, 383), kColour);
    EXPECT_EQ(scene.Pixel(40, 384), 0u);
}

// The photons have a look without any bits and draw nothing themselves, so a black pixel means
// that the particle sharing their place was skipped.
TEST_F(ParticlePass, PhotonsHideOtherParticlesButNotStickFigures)
{
    scene.SetLook(kOtherTestType, LookOf(0), kColour, ELEM_ENERGY);
    scene.SetLook(kTestType, LookOf(PixelMode::Flat), kColour);
    scene.SetLook(PT_STKM, LookOf(PixelMode::Flat), Rgb(1, 2, 3));
    scene.Add(kOtherTestType, kX, kY);
    scene.Add(kTestType, kX, kY);
    scene.Add(kOtherTestType, kX + 20, kY);
    scene.Add(PT_STKM, kX + 20, kY);
    // Later particles of the element take its shared look, and the photons hide them too, also in a
    // frame whose looks are all cached, so that no draw routine runs.
    scene.Add(kTestType, kX + 60, kY);
    scene.Add(kOtherTestType, kX + 40, kY);
    scene.Add(kTestType, kX + 40, kY);
    for (int frame = 0; frame < 2; frame++)
    {
        scene.RenderFrame();
        EXPECT_EQ(At(0, 0), 0u) << frame;
        // The figure shows the colour of its look, not the element colour Rgb(1, 2, 3) that was
        // passed along with it.
        EXPECT_EQ(At(20, 0), kColour) << frame;
        EXPECT_EQ(At(40, 0), 0u) << frame;
        EXPECT_EQ(At(60, 0), kColour) << frame;
    }
}

// Extreme fields must neither overflow an int nor let a ray run on without end, so the lengths and
// brightnesses have to be bounded before they are used.
TEST_F(ParticlePass, HugeLifeAndSpeedDrawWithoutOverflow)
{
    scene.SetLook(kTestType, LookOf(PixelMode::Spark), kColour);
    scene.SetLook(kOtherTestType, LookOf(PixelMode::Flare | PixelMode::LongFlare), kColour);
    scene.sim->particles[scene.Add(kTestType, kX, kY)].life = std::numeric_limits<int>::max();
    scene.sim->particles[scene.Add(kTestType, kX, kY + 100)].life = std::numeric_limits<int>::min();
    scene.sim->particles[scene.Add(kOtherTestType, kX, kY + 200)].vx = std::numeric_limits<float>::infinity();
    scene.sim->particles[scene.Add(kOtherTestType, kX + 100, kY + 200)].vy = std::nanf("");
    scene.RenderFrame();
    EXPECT_EQ(At(20, 0), Rgb(255, 255, 255)) << "a spark of huge life still saturates far out";
    EXPECT_EQ(At(1, 100), 0u) << "negative life lights no ray";
    // The particle with infinite speed still has its own colour at the centre.
    EXPECT_EQ(At(0, 200), kColour);

    // These two frames have no pixel checks. They put the extreme life values, and then an
    // infinite temperature, through the colour calculations, which have to finish without a fault.
    scene.renderer->SelectColourMode(ColourMode::Life);
    scene.RenderFrame();
    scene.renderer->SelectColourMode(ColourMode::HeatGradient);
    scene.sim->particles[0].temp = std::numeric_limits<float>::infinity();
    scene.RenderFrame();
}

// A cell is four pixels wide, so size 1 draws a line every 4 pixels and size 2 every 8. Each
// direction is read at a point where the other has no line: (4, 5) for columns, (5, 8) for rows.
TEST_F(ParticlePass, GridLinesEveryFourCellSizes)
{
    scene.renderer->gridSize = 1;
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(4, 5), Rgb(31, 31, 31));
    EXPECT_EQ(scene.Pixel(5, 8), Rgb(31, 31, 31));
    EXPECT_EQ(scene.Pixel(8, 8), Rgb(31, 31, 31)) << "crossings are blended once";
    EXPECT_EQ(scene.Pixel(5, 5), 0u);
    // Column 612 would be a multiple of 4, but it is the first one outside the field, where the
    // grid must stop.
    EXPECT_EQ(scene.Pixel(612, 0), 0u);
    scene.renderer->gridSize = 2;
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(4, 5), 0u);
    EXPECT_EQ(scene.Pixel(8, 5), Rgb(31, 31, 31));
}

namespace
{
// A figure at (kX, kY) with knees two pixels out and feet three out, ten pixels down.
void PlaceLegs(StickmanRecord& record)
{
    // Points are x, y pairs: the left knee at 0, the left foot at 4, the right knee at 8 and the
    // right foot at 12. The pairs between them stay zero and play no part in these checks.
    const float legs[16] = {kX - 2.0f, kY + 6.0f, 0, 0, kX - 3.0f, kY + 10.0f, 0, 0,
                            kX + 2.0f, kY + 6.0f, 0, 0, kX + 3.0f, kY + 10.0f, 0, 0};
    std::copy(std::begin(legs), std::end(legs), record.legPoints);
}

// Looks through w by h pixels from (x, y); the right and lower edges are not included. The
// rectangle must lie on the canvas, as no bounds are checked here.
bool AnyLit(const Scene& scene, int x, int y, int w, int h)
{
    for (int row = y; row < y + h; row++)
        for (int column = x; column < x + w; column++)
            if (scene.Pixel(column, row))
                return true;
    return false;
}
} // namespace

// Both figures carry only the stick figure bit, so every lit pixel comes from the figure drawing
// and its record, not from the colour of the look.
TEST_F(ParticlePass, StickmenAreDrawnFromTheirRecords)
{
    constexpr uint32_t kDefaultHead = Rgb(128, 128, 255);
    constexpr uint32_t kWhite = Rgb(255, 255, 255);
    scene.SetLook(PT_STKM, LookOf(PixelMode::StickFigure), kColour);
    scene.SetLook(PT_STKM2, LookOf(PixelMode::StickFigure), kColour);
    scene.Add(PT_STKM, kX, kY);
    scene.Add(PT_STKM2, kX + 100, kY);
    PlaceLegs(scene.sim->stickman1);
    PlaceLegs(scene.sim->stickman2);
    // Even entries are the x coordinates, so this moves the second figure's legs 100 pixels right,
    // under its particle, and leaves the heights alone.
    for (int i = 0; i < 16; i += 2)
        scene.sim->stickman2.legPoints[i] += 100;
    scene.sim->stickman2.element = PT_SAND;
    scene.sim->elements[PT_SAND].Colour = Rgb(9, 8, 7);
    scene.RenderFrame();

    // The first pair settles the type of the list, and the bare braces after it are converted to
    // that type.
    for (auto [dx, dy] : {std::pair{-2, 2}, {2, 2}, {0, -2}, {-2, 0}, {2, -1}})
        EXPECT_EQ(At(dx, dy), kDefaultHead) << dx << "," << dy;
    EXPECT_EQ(At(0, 0), 0u) << "the head is hollow";
    EXPECT_EQ(At(0, 3), kWhite) << "the hip";
    EXPECT_EQ(At(-2, 6), kWhite) << "a knee";
    EXPECT_EQ(At(-3, 10), kWhite) << "a foot";
    EXPECT_EQ(At(3, 10), kWhite);
    EXPECT_EQ(At(100 - 2, 2), Rgb(9, 8, 7)) << "the head takes the colour of the emitted element";
    EXPECT_EQ(At(100 - 3, 10), Rgb(100, 100, 255)) << "the second figure's legs";
}

// A fighter's tmp field is an index into a table of 100 records. Inside 0 to 99 the figure is
// drawn together with its flat pixel; outside it nothing is, not even the pixel.
TEST_F(ParticlePass, FightersUseOnlyRecordsInsideTheTable)
{
    scene.SetLook(PT_FIGH, LookOf(PixelMode::StickFigure | PixelMode::Flat), kColour);
    // 5 is an ordinary record, 99 the last, -1 and 100 lie just outside, and the smallest int
    // would point far before the table.
    const int records[] = {5, 99, -1, 100, std::numeric_limits<int>::min()};
    for (int k = 0; k < 5; k++)
    {
        Particle& fighter = scene.sim->particles[scene.Add(PT_FIGH, kX + 20 * k, kY)];
        fighter.tmp = records[k];
    }
    PlaceLegs(scene.sim->fighterRecords[5]);
    scene.RenderFrame();
    EXPECT_EQ(At(0, 0), kColour);
    EXPECT_EQ(At(0, 2), Rgb(128, 128, 255)) << "the diamond's lower tip";
    EXPECT_EQ(At(2, 0), Rgb(128, 128, 255));
    EXPECT_EQ(At(-2, 2), 0u) << "a diamond has no corners";
    EXPECT_EQ(At(-3, 10), Rgb(255, 255, 255));
    EXPECT_EQ(At(20, 0), kColour);
    // The fighters stand 20 pixels apart, so a box reaching 3 pixels each way holds the place of
    // one head and nothing of its neighbours.
    for (int k = 2; k < 5; k++)
        EXPECT_FALSE(AnyLit(scene, kX + 20 * k - 3, kY - 3, 7, 7)) << "record " << records[k];
}

// With canFly set the feet are coloured pixels: red at rest and green under thrust. Command 1
// lights the left foot, 2 the right and 4 both.
TEST_F(ParticlePass, FlyingFeetShowTheThrust)
{
    struct Case
    {
        uint8_t command;
        bool leftGreen, rightGreen;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{4, true, true}})
    {
        Scene scene;
        scene.SetLook(PT_STKM, LookOf(PixelMode::StickFigure), kColour);
        scene.Add(PT_STKM, kX, kY);
        StickmanRecord& record = scene.sim->stickman1;
        PlaceLegs(record);
        record.canFly = 1;
        record.command = c.command;
        scene.RenderFrame();
        EXPECT_EQ(scene.Pixel(kX - 3, kY + 10), c.leftGreen ? Rgb(0, 255, 0) : Rgb(255, 0, 0))
            << int(c.command);
        EXPECT_EQ(scene.Pixel(kX + 3, kY + 10), c.rightGreen ? Rgb(0, 255, 0) : Rgb(255, 0, 0));
        // The glow is there for every command, even 0. Its values fit the blob's weights: 223 *
        // 255 >> 8 = 222 below the foot and 112 * 255 >> 8 = 111 beside that.
        EXPECT_EQ(scene.Pixel(kX - 3, kY + 11), Rgb(222, 0, 222)) << "the glow below the foot";
        EXPECT_EQ(scene.Pixel(kX - 4, kY + 11), Rgb(111, 0, 111));
    }
}

// Figures have colours of their own, so the spotlight and the heat display must reach the head and
// the legs apart from the look of the element.
TEST_F(ParticlePass, StickmanColoursFollowSpotlightAndHeat)
{
    struct Case
    {
        const char* name;
        int spotlight;
        uint32_t colourMode;
        uint32_t head, legs;
    };
    // Dimming takes a tenth, as for other pixels: 128 becomes 12 and 255 becomes 25. The heat case
    // leaves the temperature as Add sets it and expects the same blue as the room temperature case
    // above. Spotlight 0 means that no element is picked out.
    const Case cases[] = {
        {"spotlit", PT_STKM, ColourMode::None, Rgb(255, 0, 0), Rgb(255, 0, 0)},
        {"dimmed", PT_SAND, ColourMode::None, Rgb(12, 12, 25), Rgb(25, 25, 25)},
        {"heat", 0, ColourMode::Heat, Rgb(0, 135, 255), Rgb(0, 135, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.renderer->spotlightElement = c.spotlight;
        scene.renderer->SelectColourMode(c.colourMode);
        scene.SetLook(PT_STKM, LookOf(PixelMode::StickFigure), kColour);
        scene.Add(PT_STKM, kX, kY);
        PlaceLegs(scene.sim->stickman1);
        scene.RenderFrame();
        EXPECT_EQ(scene.Pixel(kX - 2, kY + 2), c.head);
        EXPECT_EQ(scene.Pixel(kX - 3, kY + 10), c.legs);
    }
}

// The cursor first sits on the corner of the head, two pixels from its centre, and then one column
// further, which is already too far.
TEST_F(ParticlePass, StickmanLifeIsLabelledNearTheCursor)
{
    scene.SetLook(PT_STKM, LookOf(PixelMode::StickFigure), kColour);
    scene.sim->particles[scene.Add(PT_STKM, kX, kY)].life = 5;
    PlaceLegs(scene.sim->stickman1);
    scene.renderer->cursorX = kX + 2;
    scene.renderer->cursorY = kY - 2;
    scene.RenderFrame();
    // "%3d" gives two blanks and the digit, starting 12 pixels left of the cursor.
    int labelX = kX + 2 - 12, labelY = kY - 2 - 12;
    // Each blank is 5 pixels wide, so the first 10 columns must be empty and the digit begins at
    // labelX + 10.
    EXPECT_FALSE(AnyLit(scene, labelX, labelY, 10, 10));
    EXPECT_TRUE(AnyLit(scene, labelX + 10, labelY, 6, 10));

    scene.renderer->cursorX = kX + 3;
    scene.RenderFrame();
    // The 17 rows end at kY - 4, just above the head's top row at kY - 2, so the figure itself
    // cannot light this box.
    EXPECT_FALSE(AnyLit(scene, kX - 20, kY - 20, 40, 17)) << "no label once the cursor is off the head";
}

namespace
{
// Particles of one cached element side by side: those whose own decoration or heat changes their look
// must not lend it to the plain ones around them, in either order.
TEST_F(ParticlePass, OnlyPlainParticlesShareTheirElementsLook)
{
    scene.renderer->ReplaceRenderModes({RenderLayer::Point});
    scene.SetLook(kTestType, LookOf(PixelMode::Flat), kColour, ELEM_GLOWS_WHEN_HOT);
    scene.sim->elements[kTestType].HighTemperature = 2000.0f;
    // The plain particles get the first and the last index, so the look is worked out before the
    // special ones and used again after them.
    const int plainBefore = scene.Add(kTestType, 10, 10);
    const int decorated = scene.Add(kTestType, 11, 10);
    const int hot = scene.Add(kTestType, 12, 10);
    const int plainAfter = scene.Add(kTestType, 13, 10);
    for (int index : {plainBefore, decorated, hot, plainAfter})
        scene.sim->particles[index].temp = 300.0f;
    scene.sim->particles[decorated].dcolour = 0xFF0000FF;
    // That is 500 degrees below HighTemperature, near enough to glow, while the others at 300 are
    // far too cool.
    scene.sim->particles[hot].temp = 1500.0f;
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(10, 10), kColour);
    EXPECT_EQ(scene.Pixel(11, 10), Rgb(0, 0, 254));
    EXPECT_NE(scene.Pixel(12, 10), kColour);
    EXPECT_EQ(scene.Pixel(13, 10), kColour);

    // A spotlight changes the shared look from one pass to the next.
    scene.renderer->spotlightElement = kTestType;
    // The element's look is cached by now, but the spotlight is not part of the cached look, so
    // the pass must apply it again each time.
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(10, 10), Rgb(255, 0, 0));
    EXPECT_EQ(scene.Pixel(13, 10), Rgb(255, 0, 0));
}

// A large field of particles that all look like their elements is drawn in bands of rows at once. It
// must give what drawing them one by one in index order gives, which one particle whose own fields
// force: overlapping particles, the last drawn on top, fire cells blended in index order, photons.
TEST(ParticlePassBands, PlainParticlesInBandsDrawAsInIndexOrder)
{
    // The next element number after the two test types, made an energy element below so that it
    // hides what shares its pixel.
    constexpr int kPhotonType = kOtherTestType + 1;
    auto fill = [](Scene& scene, uint32_t lastDecoration)
    {
        scene.renderer->ReplaceRenderModes({RenderLayer::Fire, RenderLayer::Effects, RenderLayer::Point});
        // The two elements have fire of different colour and alpha. Blending is not commutative,
        // so a cell painted in the wrong order ends up with other values.
        scene.SetLook(kTestType, FireLook(PixelMode::Flat | PixelMode::FireBlend, 250, 240, 30, 10), kColour);
        scene.SetLook(kOtherTestType, FireLook(PixelMode::Flat | PixelMode::FireBlend, 180, 10, 60, 250),
                      Rgb(20, 220, 90));
        scene.SetLook(kPhotonType, LookOf(PixelMode::Flat), Rgb(255, 255, 255), ELEM_ENERGY);
        // A small congruential generator with a fixed start gives both scenes the same field on
        // every run and platform. Its low bits repeat quickly, so only higher bits are used.
        uint32_t state = 99;
        for (int i = 0; i < 60000; i++)
        {
            state = state * 1103515245u + 12345u;
            // The top two bits make about a quarter of the particles photons; the bit below them
            // splits the rest between the two plain elements.
            const int type = (state >> 30) == 0  ? kPhotonType
                             : (state >> 29) & 1 ? kTestType
                                                 : kOtherTestType;
            scene.Add(type, static_cast<float>((state >> 8) % kFieldWidth),
                      static_cast<float>((state >> 17) % kFieldHeight));
        }
        // Both scenes get this extra particle, so the counts and the drawing order agree and only
        // the decoration differs.
        scene.sim->particles[scene.Add(kOtherTestType, 300, 200)].dcolour = lastDecoration;
    };
    Scene banded, inOrder;
    fill(banded, 0);
    // A decoration of alpha 0 changes nothing of the look, but sends the pass through the loop in order.
    fill(inOrder, 0x00FFFFFF);
    // The first frame has to fill the look cache while the second starts with it, so both states
    // are compared.
    for (int frame = 0; frame < 2; frame++)
    {
        banded.RenderFrame();
        inOrder.RenderFrame();
        ASSERT_EQ(0, std::memcmp(banded.canvas->pixels, inOrder.canvas->pixels,
                                 sizeof(uint32_t) * kScreenWidth * kScreenHeight))
            << "frame " << frame;
        ASSERT_EQ(0, std::memcmp(banded.renderer->fireRed, inOrder.renderer->fireRed,
                                 sizeof banded.renderer->fireRed));
        ASSERT_EQ(0, std::memcmp(banded.renderer->fireBlue, inOrder.renderer->fireBlue,
                                 sizeof banded.renderer->fireBlue));
    }
}

// A particle of a plain element whose own decoration sets it apart sends a large field's pass from the
// bands to the loop in index order: the field must draw as it does with the bands turned off, the
// decorated particle in its own colour.
TEST(ParticlePassBands, AParticleSetApartByItsDecorationDrawsAsInIndexOrder)
{
    // Opaque, so unlike the alpha 0 decoration in the test above it really changes the colour of
    // its particle.
    constexpr uint32_t kDecoration = 0xFF10E0F0;
    auto fill = [](Scene& scene)
    {
        scene.renderer->ReplaceRenderModes({RenderLayer::Effects, RenderLayer::Point});
        scene.renderer->decorationsShown = true;
        scene.SetLook(kTestType, LookOf(PixelMode::Flat), kColour);
        uint32_t state = 7;
        for (int i = 0; i < 60000; i++)
        {
            state = state * 1103515245u + 12345u;
            scene.Add(kTestType, static_cast<float>((state >> 8) % kFieldWidth),
                      static_cast<float>((state >> 17) % kFieldHeight));
        }
        scene.sim->particles[scene.Add(kTestType, 300, 200)].dcolour = kDecoration;
    };
    Scene banded, inOrder;
    fill(banded);
    fill(inOrder);
    // Here both fields are identical, so the renderer's own switch is what forces the loop in
    // order.
    inOrder.renderer->particlesInBands = false;
    // The first frame caches the element's look, which the bands need.
    for (int frame = 0; frame < 2; frame++)
    {
        banded.RenderFrame();
        inOrder.RenderFrame();
        // Guards the comparison below: if the decoration were lost on both routes, the canvases
        // would still be equal.
        EXPECT_NE(inOrder.Pixel(300, 200), kColour) << "the decoration shows";
        ASSERT_EQ(0, std::memcmp(banded.canvas->pixels, inOrder.canvas->pixels,
                                 sizeof(uint32_t) * kScreenWidth * kScreenHeight))
            << "frame " << frame;
    }
}

// Particles whose look is their element's share one look worked out once a pass, and plain ones skip
// the per-particle steps. Under random looks, layers, spotlights and temperatures a field drawn so must
// equal the same field whose every particle carries an invisible decoration (alpha 0), which makes
// each particle work out its own look.
TEST(ParticlePassLooks, SharedLooksDrawAsEachParticlesOwnLook)
{
    const uint32_t lookBits[] = {PixelMode::Flat,
                                 PixelMode::Blend,
                                 PixelMode::Additive,
                                 PixelMode::Glow,
                                 PixelMode::Blur,
                                 PixelMode::Spark,
                                 PixelMode::Flare,
                                 PixelMode::FireAdd,
                                 PixelMode::FireBlend,
                                 PixelMode::FireSpark,
                                 PixelMode::Blob,
                                 PixelMode::NoDecoration,
                                 PixelMode::DecorationOnFire};
    const uint32_t layers[] = {RenderLayer::Point, RenderLayer::Blob,  RenderLayer::Blur,   RenderLayer::Glow,
                               RenderLayer::Fire,  RenderLayer::Spark, RenderLayer::Effects};
    constexpr int kFirstType = kTestType, kTypes = 5;
    uint32_t state = 4242;
    // Gives the next number of a fixed sequence, without the low 8 bits, whose period is short.
    // The order of the calls decides the whole test, so one more call changes every round after
    // it.
    auto next = [&state]
    {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int round = 0; round < 12; round++)
    {
        Scene shared, own;
        std::vector<uint32_t> modes;
        for (uint32_t layer : layers)
            if (next() % 3 == 0)
                modes.push_back(layer);
        // About one round in three has a spotlight, on one of the five elements in use; 0 means
        // none.
        const int spotlight = next() % 3 == 0 ? kFirstType + static_cast<int>(next() % kTypes) : 0;
        std::vector<Look> looks;
        std::vector<uint32_t> properties;
        for (int t = 0; t < kTypes; t++)
        {
            int pixelMode = 0;
            for (uint32_t bit : lookBits)
                if (next() % 4 == 0)
                    pixelMode |= static_cast<int>(bit);
            // The calls in a braced list run from left to right, so every compiler builds the same
            // looks. Three looks in four may be cached.
            looks.push_back({pixelMode, static_cast<int>(next() % 256), static_cast<int>(next() % 256),
                             static_cast<int>(next() % 256), static_cast<int>(next() % 256),
                             static_cast<int>(next() % 256), static_cast<int>(next() % 256),
                             static_cast<int>(next() % 256), static_cast<int>(next() % 256),
                             next() % 4 != 0});
            // The last element is always an energy element, so every round has particles that hide
            // others; about half of the rest glow when hot.
            properties.push_back(t == kTypes - 1 ? ELEM_ENERGY : next() % 2 ? ELEM_GLOWS_WHEN_HOT : 0);
        }
        const int count = static_cast<int>(2000 + next() % 3000);
        // The particles are made once and then copied into both scenes, so index, place and fields
        // agree and only the decoration differs.
        std::vector<Particle> placed;
        for (int i = 0; i < count; i++)
        {
            Particle particle{};
            particle.type = kFirstType + static_cast<int>(next() % kTypes);
            particle.x = static_cast<float>(next() % kFieldWidth);
            particle.y = static_cast<float>(next() % kFieldHeight);
            // Temperatures from 1000 to 1799 lie 1000 to 201 degrees below the HighTemperature of
            // 2000 set further down, so some particles of a glowing element change colour and
            // others keep the shared look.
            particle.temp = 1000.0f + static_cast<float>(next() % 800);
            particle.life = static_cast<int>(next() % 40);
            // The conversion to int comes before the subtraction; in unsigned arithmetic 0 - 4
            // would wrap to a huge speed. The result runs from -4 to 4.
            particle.vx = static_cast<float>(static_cast<int>(next() % 9) - 4);
            placed.push_back(particle);
        }
        for (Scene* scene : {&shared, &own})
        {
            scene->renderer->ReplaceRenderModes(modes);
            scene->renderer->spotlightElement = spotlight;
            for (int t = 0; t < kTypes; t++)
            {
                scene->SetLook(kFirstType + t, looks[t], next() & 0xFFFFFF, properties[t]);
                scene->sim->elements[kFirstType + t].HighTemperature = 2000.0f;
            }
            for (const Particle& particle : placed)
            {
                Particle& added = scene->sim->particles[scene->Add(particle.type, particle.x, particle.y)];
                added.temp = particle.temp;
                added.life = particle.life;
                added.vx = particle.vx;
                added.dcolour = scene == &own ? 0x00FFFFFF : 0;
            }
        }
        for (int frame = 0; frame < 2; frame++)
        {
            SeedRandom(static_cast<unsigned>(round * 10 + frame));
            shared.RenderFrame();
            // Seeded again with the same number, because sparks use up random numbers. Both ways
            // of drawing must take the same count in the same order, or the flicker would differ.
            SeedRandom(static_cast<unsigned>(round * 10 + frame));
            own.RenderFrame();
            ASSERT_EQ(0, std::memcmp(shared.canvas->pixels, own.canvas->pixels,
                                     sizeof(uint32_t) * kScreenWidth * kScreenHeight))
                << "round " << round << ", frame " << frame;
            ASSERT_EQ(0, std::memcmp(shared.renderer->fireGreen, own.renderer->fireGreen,
                                     sizeof shared.renderer->fireGreen))
                << "round " << round << ", frame " << frame;
        }
    }
}
} // namespace

namespace
{
// Thumbnails warm their fire up without drawing: the fire maps and the random numbers afterwards must
// be those that painted passes, each followed by the fire layer and a wipe, leave.
TEST(FireWarmUp, LeavesTheFireAndRandomNumbersOfPaintedPasses)
{
    // A cached look without flicker is a plain one, which the pass draws apart.
    const struct
    {
        bool cacheable;
        // An extra bit for the look, or 0 for none. The spark makes the pass consume random
        // numbers, which the warm-up then has to consume as well.
        uint32_t flicker;
    } cases[] = {{true, PixelMode::Spark}, {false, PixelMode::Spark}, {true, 0}};
    for (const auto& [cacheable, flicker] : cases)
    {
        Scene painted, warmed;
        for (Scene* scene : {&painted, &warmed})
        {
            scene->renderer->ReplaceRenderModes(kAllButBlob);
            scene->SetLook(kTestType,
                           {static_cast<int>(PixelMode::Flat | PixelMode::FireBlend | flicker), 255, 200, 100,
                            50, 200, 250, 120, 40, cacheable},
                           kColour);
            scene->SetLook(kOtherTestType,
                           FireLook(PixelMode::Blend | PixelMode::FireAdd | PixelMode::Flare, 255), kColour);
            // 1200 particles fill a block without gaps, the first element left of x = 60 and the
            // second right of it, so 4 by 4 fire cells get many contributions each.
            for (int y = 40; y < 60; y++)
                for (int x = 30; x < 90; x++)
                    scene->Add(x < 60 ? kTestType : kOtherTestType, static_cast<float>(x),
                               static_cast<float>(y));
        }
        SeedRandom(5);
        for (int pass = 0; pass < 15; pass++)
        {
            painted.renderer->PaintParticles();
            painted.renderer->PaintFire();
            painted.renderer->WipeScreen(1.0f);
        }
        // Taken before the generator is seeded again: the next number reveals how far the painted
        // passes have moved it on.
        const int paintedNext = Random();
        SeedRandom(5);
        warmed.renderer->WarmUpFire(15);
        // Equal next numbers mean that the warm-up took as many random numbers as painting did, so
        // whatever is drawn afterwards flickers the same way.
        EXPECT_EQ(Random(), paintedNext) << cacheable;
        EXPECT_EQ(
            memcmp(warmed.renderer->fireRed, painted.renderer->fireRed, sizeof painted.renderer->fireRed), 0);
        EXPECT_EQ(memcmp(warmed.renderer->fireGreen, painted.renderer->fireGreen,
                         sizeof painted.renderer->fireGreen),
                  0);
        EXPECT_EQ(
            memcmp(warmed.renderer->fireBlue, painted.renderer->fireBlue, sizeof painted.renderer->fireBlue),
            0);
        // The pixel (40, 45) lies inside the first element's block. Without this check two empty
        // fire maps would pass as equal.
        EXPECT_NE(warmed.renderer->fireRed[45 / 4][40 / 4], 0) << "the scene must burn";
        EXPECT_EQ(warmed.Pixel(40, 45), 0u) << "warming up draws nothing";
    }
}
} // namespace
