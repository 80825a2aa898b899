/*
 * Watches the area around a sensor for particles of the type in its ctype and sparks conductors in
 * answer. Step first acts on the detection stored in life by the step before, then scans its range
 * again to store a new one. The same scan picks out one light particle, whose wavelengths
 * ColourFilters writes into adjoining runs of FILT, whether or not the sensor is set to detect
 * light.
 */
#include "physics/element_types/Element_DTEC.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"

Element_DTEC::Element_DTEC()
{
    InternalName = "DEFAULT_PT_DTEC";
    Name = "DTEC";
    Colour = 0xFD9D18;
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
    HeatConduct = 0;
    Description = "Detector, creates a spark when something with its ctype is nearby.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DTEC::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// Passes a wavelength along every straight run of FILT that starts beside (x, y).
void ColourFilters(Simulation* sim, int x, int y, int wavelengths)
{
    for (int dx = -1; dx <= 1; dx++)
    {
        for (int dy = -1; dy <= 1; dy++)
        {
            if (dx == 0 && dy == 0)
            {
                // A zero step would never leave the sensor's own pixel.
                continue;
            }
            for (int nx = x + dx, ny = y + dy; IsFieldPixel(nx, ny); nx += dx, ny += dy)
            {
                const int32_t entry = sim->particleMap[ny][nx];
                if (entry == 0 || MapEntryType(entry) != PT_FILT)
                {
                    // A gap or another element ends the run, so FILT beyond it keeps its
                    // wavelengths.
                    break;
                }
                sim->particles[MapEntryIndex(entry)].ctype = wavelengths;
            }
        }
    }
}
} // namespace

int Element_DTEC::Range(Particle& sensor)
{
    if (sensor.tmp2 > kMaxRange)
    {
        // The cap is written back, so the particle's stored tmp2 is corrected as well as the
        // returned range.
        sensor.tmp2 = kMaxRange;
    }
    return sensor.tmp2;
}

int Element_DTEC::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& self = particles[index];
    const int range = Range(self);
    if (self.life != 0)
    {
        // Cleared before the scan, which sets it again while a match remains. The sparks therefore
        // follow a detection by one step and stop once nothing matches.
        self.life = 0;
        step::SparkConductorsAround(sim, index, x, y, false);
    }
    // The light seen last in the scan of x offsets outermost gives its wavelengths.
    int lightOrder = -1;
    int wavelengths = 0;
    ScanRange(sim, x, y, range,
              [&](const Particle& found, int order)
              {
                  if (found.type == self.ctype)
                  {
                      // For LIFE, tmp narrows the match to one rule, compared with the found
                      // particle's ctype; a tmp of 0 accepts any rule.
                      if (found.type == PT_LIFE && self.tmp != 0 && self.tmp != found.ctype)
                      {
                          return false;
                      }
                      self.life = 1;
                  }
                  // The strict comparison keeps the light with the highest order, whatever order
                  // the calls come in: of orders 5, 12 and 8, the 12 wins. BRAY with a tmp of 2 is
                  // passed over.
                  if ((found.type == PT_PHOT || (found.type == PT_BRAY && found.tmp != 2)) &&
                      order > lightOrder)
                  {
                      wavelengths = found.ctype;
                      lightOrder = order;
                  }
                  return false;
              });
    // Without any light in range lightOrder is still -1 and the filters keep their colour; testing
    // wavelengths instead would confuse that with light whose ctype is 0.
    if (lightOrder >= 0)
    {
        ColourFilters(sim, x, y, wavelengths);
    }
    return 0;
}
