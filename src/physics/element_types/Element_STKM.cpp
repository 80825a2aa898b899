#include "physics/element_types/Element_STKM.h"

#include "physics/ElementIds.h"
#include "physics/ParticlePixel.h"
#include "physics/Simulation.h"

#include <algorithm>
#include <iterator>

Element_STKM::Element_STKM()
{
    InternalName = "DEFAULT_PT_STKM";
    Name = "STKM";
    Colour = 0xFFE0A0;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.5f;
    AirDrag = -0.0f;
    AirLoss = 0.2f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 50;
    Temperature = 309.75f;
    HeatConduct = 0;
    Description = "Stickman. Don't kill him! Control with the arrow keys.";
    Properties = ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 620.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}

void Element_STKM::PlaceLegs(Simulation* sim, StickmanRecord& figure, int index)
{
    int headX = 0;
    int headY = 0;
    PixelOfParticle(sim->particles[index], headX, headY);
    // Knee 1, foot 1, knee 2, foot 2, each followed by its previous position.
    const float points[4][2] = {{headX - 1.0f, headY + 6.0f},
                                {headX - 3.0f, headY + 12.0f},
                                {headX + 1.0f, headY + 6.0f},
                                {headX + 3.0f, headY + 12.0f}};
    for (int point = 0; point < 4; point++)
    {
        for (int copy = 0; copy < 2; copy++)
        {
            figure.legPoints[point * 4 + copy * 2] = points[point][0];
            figure.legPoints[point * 4 + copy * 2 + 1] = points[point][1];
        }
    }
    std::fill(std::begin(figure.legAccelerations), std::end(figure.legAccelerations), 0.0f);
    figure.command = 0;
    figure.previousCommand = 0;
    figure.framesSinceEmit = 0;
}

void Element_STKM::ChooseEmitElement(const Simulation* sim, StickmanRecord& figure, int type)
{
    if (type == kWindType)
    {
        figure.element = kWindType;
        return;
    }
    if (type == PT_LIGH || type == PT_TESC)
    {
        figure.element = PT_LIGH;
        return;
    }
    if (type < 0 || type >= kElementSlots)
    {
        return;
    }
    const Element& element = sim->elements[type];
    bool emittable = element.Falldown != 0 ||
                     (element.Properties & (ELEM_GAS | ELEM_LIQUID | ELEM_ENERGY)) != 0 || type == PT_LOVE ||
                     type == PT_LOLZ;
    if (emittable && !(figure.canFly && type == PT_PLSM))
    {
        figure.element = type;
    }
}
