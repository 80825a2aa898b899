/*
 * Defines how the life cells look and the one reaction they have. Step only applies the surround
 * recipe and does not advance generations. Draw chooses a colour from the rule number in ctype:
 * rules below 19 use a table filled once from the life rule menu, while rules from 19 on use a
 * fixed table indexed by the state in tmp.
 */
#include "physics/element_types/Element_LIFE.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/SimulationTables.h"

#include <array>
#include <vector>

Element_LIFE::Element_LIFE()
{
    InternalName = "DEFAULT_PT_LIFE";
    Name = "LIFE";
    Colour = 0x0CAC00;
    MenuVisible = 0;
    MenuSection = 12;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 9000.0f;
    HeatConduct = 40;
    Description = "Game Of Life! B3/S23";
    Properties = ELEM_SOLID | ELEM_AUTOMATON;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_LIFE::Step;
    DrawFunc = &Element_LIFE::Draw;
    IconFunc = nullptr;
}

namespace
{
// The colour of each life rule in the life rule menu, read once.
std::array<uint32_t, kLifeRuleCount> BuildRuleColours()
{
    // Zero-filled first, so a rule with no menu entry stays black if the menu is shorter than the
    // table.
    std::array<uint32_t, kLifeRuleCount> colours{};
    const std::vector<LifeRuleEntry> menu = BuildLifeRuleMenu();
    for (size_t i = 0; i < colours.size() && i < menu.size(); i++)
    {
        colours[i] = static_cast<uint32_t>(menu[i].colour);
    }
    return colours;
}

const std::array<uint32_t, kLifeRuleCount>& RuleColours()
{
    // Built on the first call and kept, so the menu is not rebuilt for each particle drawn.
    static const std::array<uint32_t, kLifeRuleCount> colours = BuildRuleColours();
    return colours;
}

// Rules 19 to 23 show their state: the colour of states 0 to 4; any other state looks like state 0.
struct StateColours
{
    int rule;
    uint32_t byState[5];
};

// Draw finds a row by subtracting the first row's rule, so the rows must stay in rule order
// without gaps and reach the last rule below kLifeRuleCount.
constexpr StateColours kStateColours[] = {
    {19, {0xFF0000, 0xFFFF00, 0xFF8000, 0xFF0000, 0xFF0000}},
    {20, {0x00FF5A, 0x00FF5A, 0x006432, 0x00FF5A, 0x00FF5A}},
    {21, {0x000046, 0x0000E6, 0x0000BE, 0x000096, 0x000080}},
    {22, {0x00FF00, 0x00FF00, 0x006400, 0x00FF00, 0x00FF00}},
    {23, {0xFFFF00, 0x969600, 0xFFFF00, 0xFFFF00, 0xFFFF00}},
};

uint32_t StateColour(const StateColours& row, int state)
{
    return state >= 0 && state < 5 ? row.byState[state] : row.byState[0];
}
} // namespace

int Element_LIFE::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_WIRE, 0);
}

int Element_LIFE::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    const int rule = particle->ctype;
    uint32_t colour;
    // The first row of the state table marks the border between the two colour sources, so the 19
    // is not repeated here.
    if (rule >= 0 && rule < kStateColours[0].rule)
    {
        colour = RuleColours()[rule];
    }
    else if (rule >= kStateColours[0].rule && rule < kLifeRuleCount)
    {
        // Rule 21 picks row 2; with tmp 3 that gives 0x000096, a blue of 150 with no red or green.
        colour = StateColour(kStateColours[rule - kStateColours[0].rule], particle->tmp);
    }
    else
    {
        // For a ctype that is no known rule, the colour outputs are left as the caller set them.
        return 0;
    }
    *colourR = static_cast<int>((colour >> 16) & 0xFF);
    *colourG = static_cast<int>((colour >> 8) & 0xFF);
    *colourB = static_cast<int>(colour & 0xFF);
    return 0;
}
