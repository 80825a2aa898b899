/*
 * Detects heat in one step and sparks in the next, using life as the flag between the two. The
 * flag is cleared before the scan, which may set it again at once, so a lasting heat source gives
 * a spark every step.
 */
#include "physics/element_types/Element_TSNS.h"

#include "physics/element_types/Element_DTEC.h"
#include "physics/element_types/StepHelpers.h"

Element_TSNS::Element_TSNS()
{
    InternalName = "DEFAULT_PT_TSNS";
    Name = "TSNS";
    Colour = 0xFD00D5;
    MenuVisible = 0;
    MenuSection = 3;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.96f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    // The sensor's own temperature is the threshold in Step, so it should not drift with its
    // surroundings.
    HeatConduct = 0;
    Description =
        "Temperature sensor, creates a spark when there's a nearby particle with a greater temperature.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_TSNS::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_TSNS::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& self = particles[index];
    const int range = Element_DTEC::Range(self);
    // This is handled before the scan; the other way round, detection and sparking would fall in
    // the same step.
    if (self.life != 0)
    {
        self.life = 0;
        step::SparkConductorsAround(sim, index, x, y, false);
    }
    Element_DTEC::ScanRange(sim, x, y, range,
                            [&](const Particle& found, int)
                            {
                                // The comparison is strict, so equal heat does not trigger, and
                                // METL and other sensors are ignored however hot they are.
                                if (found.type != PT_METL && found.type != PT_TSNS && found.temp > self.temp)
                                {
                                    self.life = 1;
                                    return true;
                                }
                                return false;
                            });
    return 0;
}
