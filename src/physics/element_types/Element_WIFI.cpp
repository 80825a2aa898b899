/*
 * Links distant particles through numbered channels held in the simulation, with the channel taken
 * from temperature. Step works out the channel, then either sparks conductors beside it when the
 * channel is active or reports a spark beside it when the channel is idle. It reads slot 0 of the
 * channel and writes slot 1, so a report does not by itself change what the transmitters stepped
 * after it see. Draw colours the particle by the same channel formula.
 */
#include "physics/element_types/Element_WIFI.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cmath>

#include "physics/tables/ElementIds.h"

Element_WIFI::Element_WIFI()
{
    InternalName = "DEFAULT_PT_WIFI";
    Name = "WIFI";
    Colour = 0x40A060;
    MenuVisible = 0;
    MenuSection = 1;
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
    Meltable = 0;
    Hardness = 2;
    Weight = 100;
    Temperature = 295.15f;
    // Conducting no heat keeps neighbours from shifting the temperature, and with it the channel.
    HeatConduct = 0;
    Description = "Wireless transmitter, transfers spark to any other wifi on the same temperature channel.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 15.0f;
    HighPressureTransition = PT_BRMT;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_WIFI::Step;
    DrawFunc = &Element_WIFI::Draw;
    IconFunc = nullptr;
}

int Element_WIFI::Channel(float temperature)
{
    // A channel is 100 degrees wide. At the default 295.15 the sum is 222 * 0.01 + 1 = 3.22, which
    // gives channel 3; the next one starts at 373.15 - 100 + 100, that is, at about 373.15.
    return step::TruncateToInt((temperature - 73.15) * 0.01 + 1);
}

int Element_WIFI::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The clamp keeps the index inside wirelessChannels for very cold or very hot particles. Draw
    // skips it because it uses the number as an angle, not an index.
    const int channel = std::clamp(Channel(particles[index].temp), 0, kWirelessChannels - 1);
    particles[index].tmp = channel;
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int otherIndex = MapEntryIndex(entry);
                             const Particle& other = particles[otherIndex];
                             const int type = MapEntryType(entry);
                             if (sim->wirelessChannels[channel][0] != 0)
                             {
                                 // A life of 0 means the conductor is at rest; one that is still
                                 // recovering from a spark is passed over.
                                 if ((type == PT_PSCN || type == PT_NSCN || type == PT_INWR) &&
                                     other.life == 0)
                                 {
                                     step::SparkConductor(sim, otherIndex, nx, ny);
                                 }
                             }
                             else if (type == PT_SPRK && other.ctype != PT_NSCN && other.life >= 3)
                             {
                                 sim->wirelessChannels[channel][1] = 1;
                                 sim->wirelessCountdown = 2;
                             }
                             return false;
                         });
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PRTI, PT_PRTO);
}

int Element_WIFI::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // A step of 0.0628 per channel takes about 100 channels to go round the full circle. The fixed
    // offsets of 2 and 4 set the three colours roughly a third of a turn apart, and each stays
    // within 1 to 255.
    const double hue = Channel(particle->temp) * 0.0628;
    *colourR = static_cast<int>(sin(hue) * 127 + 128);
    *colourG = static_cast<int>(sin(hue + 2) * 127 + 128);
    *colourB = static_cast<int>(sin(hue + 4) * 127 + 128);
    *pixelMode |= PixelMode::DebugLines;
    return 0;
}
