/*
 * Sets up the plant and runs its step. A scan of the neighbours comes first: it turns water into
 * plant, sprouts vines, may set the plant alight and tallies the elements needed for a figure. If
 * the plant survives, it breathes out when its timer is due, records its burn mark, tries the
 * figure recipes and ends with the surround recipe. Two fields carry state between steps: life is
 * the breath timer, and tmp2 is the hottest temperature recorded, which Draw later turns into
 * scorching.
 */
#include "physics/element_types/Element_PLNT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "platform/MathHelpers.h"

#include <algorithm>

Element_PLNT::Element_PLNT()
{
    InternalName = "DEFAULT_PT_PLNT";
    Name = "PLNT";
    Colour = 0x0CAC00;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.95f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 10;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 65;
    Description = "Plant, drinks water and grows.";
    // Step has no code that lowers life by one, so the breath timer depends on ELEM_LIFE_COUNTDOWN
    // to reach the value at which the plant breathes out.
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 573.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_PLNT::Step;
    DrawFunc = &Element_PLNT::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr float kBurnMarkAbove = 350.0f;
// In kelvin, like the other temperatures here: 353.15 K is 80 degrees Celsius.
constexpr float kDistilledWaterMakesYeastAt = 353.15f;

// Neighbour counts that turn a plant into a figure: four LIFE with four of the figure's element.
struct FigureRecipe
{
    int element;
    int figure;
};

constexpr FigureRecipe kFigureRecipes[] = {
    {PT_DUST, PT_STKM},
    {PT_EXOT, PT_STKM2},
    {PT_GRAV, PT_FIGH},
};

struct NeighbourCounts
{
    int life = 0;
    int dust = 0;
    int exot = 0;
    int grav = 0;

    // Anything other than DUST or EXOT gets the GRAV count, so a recipe with a new element needs
    // its own counter and its own branch here.
    int Of(int type) const { return type == PT_DUST ? dust : type == PT_EXOT ? exot : grav; }
};

// A plant grown from a vine sprouts a new vine near the wood it touches.
void SproutVine(Simulation* sim, const Particle& plant, int woodX, int woodY, int emptyNeighbours)
{
    // One random number settles three things: the low two bits give a one in four chance, and the
    // bits from 3 and from 5 upward pick the offsets. With v = 44 the low bits are 0, offsetX is 5
    // % 3 - 1 = 1 and offsetY is 1 % 3 - 1 = 0, so the vine goes one cell right of the wood.
    const int v = Random();
    if (!emptyNeighbours || (v & 3) != 0 || plant.tmp != 1)
    {
        return;
    }
    const int offsetX = (v >> 3) % 3 - 1;
    const int offsetY = (v >> 5) % 3 - 1;
    if (offsetX == 0 && offsetY == 0)
    {
        return;
    }
    // The offset counts from the wood, not from the plant, so a vine can land two cells away from
    // the plant.
    const int targetX = woodX + offsetX;
    const int targetY = woodY + offsetY;
    if (sim->particleMap[targetY][targetX] != 0)
    {
        return;
    }
    const int vine = sim->CreateParticle(-1, targetX, targetY, PT_VINE, -1);
    // A negative index means that no vine was made, and it must not be used to index the
    // particles.
    if (vine >= 0)
    {
        sim->particles[vine].temp = plant.temp;
    }
}

void CatchFire(Simulation* sim, int index, int x, int y)
{
    // The chance is rolled once for each neighbour that calls this, so several of them make fire
    // likelier. The life of 4 is set only once the change has succeeded.
    if (step::OneIn(50) && step::Become(sim, index, x, y, PT_FIRE))
    {
        sim->particles[index].life = 4;
    }
}

// Every neighbour acts on the plant or is acted on; returns true when the plant is gone or re-made,
// which ends the step.
bool ReactWithNeighbours(Simulation* sim, int index, int x, int y, int emptyNeighbours,
                         NeighbourCounts& counts)
{
    Particle& plant = sim->particles[index];
    return step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                                [&](int nx, int ny, int32_t entry)
                                {
                                    const int neighbour = MapEntryIndex(entry);
                                    switch (MapEntryType(entry))
                                    {
                                    case PT_WATR:
                                        if (step::OneIn(50) &&
                                            step::Recreate(sim, neighbour, nx, ny, PT_PLNT))
                                        {
                                            // Life is the breath timer in a plant, so the new one
                                            // starts with no breath held.
                                            sim->particles[neighbour].life = 0;
                                        }
                                        break;
                                    case PT_WOOD:
                                        SproutVine(sim, plant, nx, ny, emptyNeighbours);
                                        break;
                                    case PT_DSTW:
                                        if (plant.temp >= kDistilledWaterMakesYeastAt)
                                        {
                                            // Both particles are used up: the plant's slot becomes
                                            // YEST and the water goes. Returning true keeps the
                                            // rest of the step from treating the yeast as a plant.
                                            step::Recreate(sim, index, x, y, PT_YEST);
                                            sim->RemoveParticle(neighbour);
                                            return true;
                                        }
                                        CatchFire(sim, index, x, y);
                                        break;
                                    case PT_LAVA:
                                        CatchFire(sim, index, x, y);
                                        break;
                                    case PT_SMKE:
                                    case PT_CO2:
                                        if (step::OneIn(50))
                                        {
                                            sim->RemoveParticle(neighbour);
                                            // Gives 60 to 119, which spreads out the moments at
                                            // which plants breathe out. Another breath before then
                                            // starts the timer afresh.
                                            plant.life = Random() % 60 + 60;
                                        }
                                        break;
                                    case PT_DUST:
                                        counts.dust++;
                                        break;
                                    case PT_LIFE:
                                        counts.life++;
                                        break;
                                    case PT_GRAV:
                                        counts.grav++;
                                        break;
                                    case PT_EXOT:
                                        counts.exot++;
                                        break;
                                    default:
                                        break;
                                    }
                                    // The reference looks at the live slot, so type 0 shows that a
                                    // call above removed the plant, and the scan must not go on
                                    // with it.
                                    return plant.type == 0;
                                });
}

void Exhale(Simulation* sim, Particle& plant, int x, int y)
{
    // Passes false where the other scans pass true, because this one needs to be shown the empty
    // cells; each of them is offered an O2 particle.
    step::ScanNeighbours(x, y, 1, sim->particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             if (entry == 0)
                             {
                                 sim->CreateParticle(-1, nx, ny, PT_O2, -1);
                             }
                             return false;
                         });
    // Skips the rest of the countdown, so one breath in gives one breath out.
    plant.life = 0;
}

void BecomeFigure(Simulation* sim, int index, int x, int y, const NeighbourCounts& counts)
{
    // Four LIFE and four of another element fill all eight cells around the plant, so no more than
    // one recipe can match.
    if (counts.life != 4)
    {
        return;
    }
    for (const FigureRecipe& recipe : kFigureRecipes)
    {
        if (counts.Of(recipe.element) == 4)
        {
            step::Recreate(sim, index, x, y, recipe.figure);
            // The ring is used up: every particle still touching the new figure is removed.
            step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                                 [&](int, int, int32_t entry)
                                 {
                                     sim->RemoveParticle(MapEntryIndex(entry));
                                     return false;
                                 });
            return;
        }
    }
}
} // namespace

void Element_PLNT::KeepBurnMark(Particle& particle)
{
    // The second test lets the mark rise but not fall. Truncation makes it repeat harmlessly: at a
    // steady 400.7 K the mark is 400, and each step writes 400 again.
    if (particle.temp > kBurnMarkAbove && particle.temp > particle.tmp2)
    {
        particle.tmp2 = static_cast<int>(particle.temp);
    }
}

int Element_PLNT::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    NeighbourCounts counts;
    if (ReactWithNeighbours(sim, index, x, y, emptyNeighbours, counts))
    {
        return 1;
    }
    Particle& plant = particles[index];
    // Tested after the scan, so smoke breathed in during this same step resets the timer and puts
    // the exhale off.
    if (plant.life == 2)
    {
        Exhale(sim, plant, x, y);
    }
    // Comes before BecomeFigure, which may hand this slot to another element.
    KeepBurnMark(plant);
    BecomeFigure(sim, index, x, y, counts);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_LIFE, 0);
}

int Element_PLNT::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // A plant that has cooled is still drawn as scorched, because the recorded mark counts
    // whenever it is above the present temperature.
    const float mark = std::max(static_cast<float>(particle->tmp2), particle->temp);
    // At a mark of 400 red gains 20, green loses 50 and blue gains 20. The limits are reached at
    // 590 for red, 504 for green and 650 for blue.
    if (mark > 300.0f)
    {
        *colourR += static_cast<int>(ClampFloat((mark - 300.0f) * 0.2f, 0.0f, 58.0f));
        *colourG -= static_cast<int>(ClampFloat((mark - 300.0f) * 0.5f, 0.0f, 102.0f));
        *colourB += static_cast<int>(ClampFloat((mark - 300.0f) * 0.2f, 0.0f, 70.0f));
    }
    // At 233 K green gains 10 and blue 26. A plant with a burn mark of 273 or more gets no frost
    // tint however cold it is now, since the larger value is used.
    if (mark < 273.0f)
    {
        *colourG += static_cast<int>(ClampFloat((273.0f - mark) * 0.25f, 0.0f, 255.0f));
        *colourB += static_cast<int>(ClampFloat((273.0f - mark) * 2.0f / 3.0f, 0.0f, 255.0f));
    }
    return 0;
}
