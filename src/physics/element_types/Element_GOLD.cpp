/*
 * Gives gold its three effects on what is near it, followed by the shared SurroundRecipe. Each
 * step samples random points for corroded metal, looks for sparks at four fixed points, and may
 * swallow a neutron on its own pixel. Both searches read the map up to four pixels away with no
 * bounds test, so x and y must lie at least that far inside the field.
 */
#include "physics/element_types/Element_GOLD.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_GOLD::Element_GOLD()
{
    InternalName = "DEFAULT_PT_GOLD";
    Name = "GOLD";
    Colour = 0xDCAD2C;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Corrosion resistant metal, will reverse corrosion of iron.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1337.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_GOLD::Step;
    DrawFunc = &Element_GOLD::Draw;
    IconFunc = nullptr;
}

namespace
{
// The points four pixels away in a straight line, in the order a spark is looked for.
constexpr int kGapOffsets[4][2] = {{-4, 0}, {4, 0}, {0, -4}, {0, 4}};
} // namespace

int Element_GOLD::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    for (int attempt = 0; attempt < 8; attempt++)
    {
        const int d = Random();
        const int a = (d >> 4) % 9;
        const int b = d % 9;
        // Exactly one of a and b must be 4, the value for no offset, so the samples stay on the
        // particle's own row or column and skip its own pixel. For d = 64, a is 4 and b is 1,
        // which picks the point three pixels to the left; for d = 100, a is 6 and b is 1, and the
        // attempt is dropped.
        if ((a == 4) == (b == 4))
        {
            continue;
        }
        const int px = x + b - 4;
        const int py = y + a - 4;
        const int32_t entry = particleMap[py][px];
        const int other = MapEntryIndex(entry);
        if (entry != 0 && MapEntryType(entry) == PT_BMTL && particles[other].tmp != 0)
        {
            // A nonzero tmp is what marks BMTL for repair here; it is cleared first so that the
            // iron does not start with it.
            particles[other].tmp = 0;
            sim->ChangeParticleType(other, px, py, PT_IRON);
        }
    }
    Particle& self = particles[index];
    // Gold whose life is still counting down cannot take a new spark.
    if (self.life == 0)
    {
        for (const auto& offset : kGapOffsets)
        {
            const int32_t entry = particleMap[y + offset[1]][x + offset[0]];
            const Particle& other = particles[MapEntryIndex(entry)];
            // An empty cell gives entry 0, so that test must come before other is read. Only
            // sparks with 1 to 3 life left cross the gap.
            if (entry != 0 && MapEntryType(entry) == PT_SPRK && other.life != 0 && other.life <= 3 &&
                step::Become(sim, index, x, y, PT_SPRK))
            {
                self.life = kSparkLife;
                self.ctype = PT_GOLD;
            }
        }
    }
    const int32_t photon = sim->photonMap[y][x];
    // A neutron on this pixel has a one in seven chance per step of being absorbed.
    if (photon != 0 && MapEntryType(photon) == PT_NEUT && Random() % 7 == 0)
    {
        sim->RemoveParticle(MapEntryIndex(photon));
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_PUMP,
                          PT_DTEC, 0);
}

int Element_GOLD::Draw(RendererState*, const Particle*, int, int, int*, int*, int* colourR, int* colourG,
                       int* colourB, int*, int*, int*, int*)
{
    // One random number serves all three channels through different shifts, each moving by -5 to
    // 4. For d = 1234 the changes are -1, 2 and -1.
    const int d = Random();
    *colourR += d % 10 - 5;
    *colourG += (d >> 4) % 10 - 5;
    *colourB += (d >> 8) % 10 - 5;
    return 0;
}
