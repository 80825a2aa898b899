/*
 * Drives air pressure towards a value set by the pump's own temperature, but only while its life
 * is exactly 10. A step first settles the power state, then clamps the temperature, pulls five
 * pressure cells a tenth of the way to the target and last passes the state on to nearby pumps.
 * Life carries the whole power state: 10 is on, 9 down to 1 is switching off, and 0 is off.
 */
#include "physics/element_types/Element_PUMP.h"

#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_PUMP::Element_PUMP()
{
    InternalName = "DEFAULT_PT_PUMP";
    Name = "PUMP";
    Colour = 0x0A0A3B;
    MenuVisible = 0;
    MenuSection = 2;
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
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 10;
    Weight = 100;
    Temperature = 273.15f;
    HeatConduct = 0;
    Description = "Pressure pump. Changes pressure to its temp when activated. (use HEAT/COOL).";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PUMP::Step;
    DrawFunc = &Element_PUMP::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kOn = 10;
} // namespace

// Life 10 is not lowered here, so a running pump stays on until something else changes its life.
// Once set to 9 it needs nine steps to reach 0.
bool Element_PUMP::CountDownUnlessOn(Particle& pump)
{
    if (pump.life == kOn)
    {
        return true;
    }
    if (pump.life > 0)
    {
        pump.life--;
    }
    return false;
}

// The two limits give targets from -256 to 256, just inside the pressure thresholds of 257 set in
// the constructor.
float Element_PUMP::HoldTarget(Particle& pump)
{
    if (pump.temp >= 529.15f)
    {
        pump.temp = 529.15f;
    }
    else if (pump.temp <= 17.15f)
    {
        pump.temp = 17.15f;
    }
    return pump.temp - 273.15f;
}

void Element_PUMP::SharePowerState(Particle* particles, int32_t (*particleMap)[kFieldWidth], int index, int x,
                                   int y)
{
    Particle& self = particles[index];
    const int type = self.type;
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             Particle& other = particles[MapEntryIndex(entry)];
                             if (MapEntryType(entry) != type)
                             {
                                 return false;
                             }
                             // The pump arrives here with life 10. A fading neighbour drops it to
                             // 9, which starts its own fade, while an idle neighbour is switched
                             // on. Fading pumps are left alone, so a running pump does not undo a
                             // switch-off that is spreading.
                             if (other.life >= 1 && other.life < kOn)
                             {
                                 self.life = kOn - 1;
                             }
                             else if (other.life == 0)
                             {
                                 other.life = kOn;
                             }
                             return false;
                         });
}

int Element_PUMP::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (!CountDownUnlessOn(self))
    {
        return 0;
    }
    HoldTarget(self);
    const int cx = x / kCellSize;
    const int cy = y / kCellSize;
    const int cells[5][2] = {{cx - 1, cy}, {cx, cy - 1}, {cx, cy}, {cx, cy + 1}, {cx + 1, cy}};
    for (const auto& cell : cells)
    {
        float& cellPressure = sim->pressure[cell[1]][cell[0]];
        // At 373.15 K the target is 100, so a cell at 0 goes to 10, and to 19 if pulled again.
        cellPressure = static_cast<float>(cellPressure + ((self.temp - 273.15) - cellPressure) * 0.1);
    }
    SharePowerState(particles, particleMap, index, x, y);
    return 0;
}

// Life 10 adds 190 to blue and life 4 adds 76.
int Element_PUMP::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int*, int*,
                       int* colourB, int*, int*, int*, int*)
{
    *colourB = step::ClampToInt(*colourB + 19 * static_cast<int64_t>(std::min(particle->life, 10)));
    return 0;
}
