/*
 * Runs molten matter whose ctype names the material that melted. Step first lets hot stone become
 * iron, then forges new melts with adjacent particles by the rows of kAlloyRules, and last hands
 * over to the step of fire. Draw colours the lava by its remaining life and gives it a matching
 * glow.
 */
#include "physics/element_types/Element_LAVA.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>

Element_LAVA::Element_LAVA()
{
    InternalName = "DEFAULT_PT_LAVA";
    Name = "LAVA";
    Colour = 0xE05010;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0003f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 45;
    Temperature = 1795.15f;
    HeatConduct = 60;
    Description = "Molten lava. Ignites flammable materials. Generated when metals and other materials melt, "
                  "solidifies when cold.";
    Properties = ELEM_LIQUID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // Far above the starting 1795.15, so this bound cannot by itself tell when lava sets; that is
    // left to the handling of kSpecialTransition.
    LowTemperature = 9999.0f;
    LowTemperatureTransition = kSpecialTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_LAVA::Step;
    DrawFunc = &Element_LAVA::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kAnyCtype = -1;
// The result of the alloy row that splits molten INST into either semiconductor.
constexpr int kEitherSemiconductor = -1;

// One way in which molten matter forges a new melt with a neighbour, using it up.
struct AlloyRule
{
    // The ctype this lava must have now. A row that fits replaces it with the result.
    int lavaCtype;
    float minTemperature; // of the lava
    int neighbourType;
    int neighbourCtype;  // kAnyCtype, or the ctype a molten neighbour must carry
    // The slot index stands in for a random draw: the same lava gets the same answer at every step
    // while it keeps its slot.
    bool everyTenthSlot; // only lava whose slot index is a multiple of 10
    int result;          // the lava's new ctype
};

// The first row that fits decides.
constexpr AlloyRule kAlloyRules[] = {
    {PT_METL, 0.0f, PT_MWAX, kAnyCtype, false, PT_INWR},
    {PT_NSCN, 0.0f, PT_LAVA, PT_PSCN, false, PT_SWCH},
    {PT_GLAS, 3000.0f, PT_SAND, kAnyCtype, false, PT_QRTZ},
    {PT_GLAS, 0.0f, PT_BREC, kAnyCtype, false, PT_FILT},
    {PT_IRON, 5273.15f, PT_LAVA, PT_METL, false, PT_TTAN},
    {PT_IRON, 0.0f, PT_LAVA, PT_NSCN, false, PT_NTCT},
    {PT_IRON, 0.0f, PT_LAVA, PT_PSCN, false, PT_PTCT},
    {PT_IRON, 0.0f, PT_LAVA, PT_IRON, true, PT_TUNG},
    {PT_INST, 5273.15f, PT_SAND, kAnyCtype, false, kEitherSemiconductor},
    {PT_CLST, 1673.15f, PT_SAND, kAnyCtype, false, PT_CNCT},
};

// Returns the first row whose conditions all hold, or null if none does. The temperature bound is
// inclusive, and a bound of 0 admits lava at any temperature in kelvin. The pointer leads into the
// constant table, so it stays valid after the neighbour is removed.
const AlloyRule* FindAlloyRule(const Particle& lava, int index, int neighbourType, const Particle& neighbour)
{
    for (const AlloyRule& rule : kAlloyRules)
    {
        if (rule.lavaCtype == lava.ctype && lava.temp >= rule.minTemperature &&
            rule.neighbourType == neighbourType &&
            (rule.neighbourCtype == kAnyCtype || rule.neighbourCtype == neighbour.ctype) &&
            (!rule.everyTenthSlot || index % 10 == 0))
        {
            return &rule;
        }
    }
    return nullptr;
}
} // namespace

int Element_LAVA::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& lava = particles[index];
    // Only slots divisible by 10 take part, so about a tenth of molten stone yields iron: slot 30
    // can, slot 31 cannot. It comes before the scan so that the new iron can forge in the same
    // step.
    if (lava.ctype == PT_STNE && lava.temp >= 1773.15f && index % 10 == 0)
    {
        lava.ctype = PT_IRON;
    }
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             // The rows hold for lava only, so the scan ends once this slot has
                             // become something else.
                             if (lava.type != PT_LAVA)
                             {
                                 return true;
                             }
                             const int neighbour = MapEntryIndex(entry);
                             const AlloyRule* rule =
                                 FindAlloyRule(lava, index, MapEntryType(entry), particles[neighbour]);
                             if (rule)
                             {
                                 // Molten PT_INST becomes either semiconductor with even odds, by
                                 // the lowest bit of the draw. The new ctype counts for the rest
                                 // of the scan: a fresh PT_NSCN melt can go on to meet molten
                                 // PT_PSCN and become PT_SWCH.
                                 lava.ctype = rule->result != kEitherSemiconductor ? rule->result
                                              : (Random() & 1) == 0                ? PT_NSCN
                                                                                   : PT_PSCN;
                                 // The neighbour is used up, so one particle of lava replaces the
                                 // two. The scan goes on and may use up another if a row fits the
                                 // new ctype.
                                 sim->RemoveParticle(neighbour);
                             }
                             return false;
                         });
    // Runs last, so fire's step sees the ctype after any forging, and its result is the result of
    // this step.
    return Element_FIRE::Step(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap);
}

// Brighter the more life is left: life 0 gives 224, 80, 16 and life 20 gives 255, 100, 26, with
// red held at its cap. Limiting the life first keeps the doubling from overflowing. The glow
// copies the finished colour, and the mode flags are added to those already set.
int Element_LAVA::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    // Lives beyond this range give the same colour after the renderer's clamping.
    const int life = std::clamp(particle->life, -1000, 1000);
    *colourR = std::min(life * 2 + 224, 255);
    *colourG = std::min(life + 80, 192);
    *colourB = std::min(life / 2 + 16, 128);
    *fireA = 40;
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    *pixelMode |= PixelMode::FireAdd | PixelMode::Blur;
    return 0;
}
