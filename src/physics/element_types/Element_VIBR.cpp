/*
 * Runs vibranium as a two-state machine: calm while life is 0, counting down otherwise. A calm
 * particle gathers energy in tmp until it passes 1000, which sets life; the countdown then sparks
 * and heats its surroundings and ends in an explosion, or in calm if tmp2 marks it as defused. In
 * both states it reacts to its neighbours and then evens out energy with nearby vibranium. The
 * helpers work directly on the simulation's particles, so Step stops as soon as one reports that
 * the particle became something else.
 */
#include "physics/element_types/Element_VIBR.h"

#include "physics/element_types/Element_HSWC.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdlib>

Element_VIBR::Element_VIBR()
{
    InternalName = "DEFAULT_PT_VIBR";
    Name = "VIBR";
    Colour = 0x005000;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.85f;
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
    Temperature = 273.15f;
    HeatConduct = 251;
    Description = "Vibranium. Stores energy and releases it in violent explosions.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_VIBR::Step;
    DrawFunc = &Element_VIBR::Draw;
    IconFunc = nullptr;
}

namespace
{
// Starting value of life. Draw also measures its flicker from it, so both follow a change here.
constexpr int kCountdown = 750;

bool IsVibranium(int type)
{
    return type == PT_VIBR || type == PT_BVBR;
}

// The 64-bit amount widens the sum, so it cannot overflow before it is clamped back to int.
int AddEnergy(int energy, int64_t amount)
{
    return step::ClampToInt(energy + amount);
}

// Calm vibranium turns heat and pressure beyond its comfort into stored energy; full, it starts counting.
void StoreEnergy(Simulation* sim, Particle& self, int x, int y)
{
    // The band from 271.65 to 274.65 K is as wide as the 3 K step. A particle at 275 K drops to
    // 272 K, inside the band, so the cold test below does not take the energy back.
    if (self.temp > 274.65f)
    {
        self.tmp = AddEnergy(self.tmp, 1);
        self.temp = ClampTemperature(self.temp - 3.0f);
    }
    if (self.temp < 271.65f)
    {
        self.tmp = AddEnergy(self.tmp, -1);
        self.temp = ClampTemperature(self.temp + 3.0f);
    }
    // A reference into the air cell, so the pressure turned into energy really leaves the air.
    float& pressure = step::CellPressure(sim, x, y);
    if (pressure > 2.5f)
    {
        self.tmp = AddEnergy(self.tmp, 7);
        pressure -= 1.0f;
    }
    else if (pressure < -2.5f)
    {
        self.tmp = AddEnergy(self.tmp, -2);
        pressure += 1.0f;
    }
    // Heat and high pressure together give 8 a step. From 0, without sharing, 125 steps reach
    // exactly 1000 and the 126th starts the countdown.
    if (self.tmp > 1000)
    {
        self.life = kCountdown;
    }
}

// Late in the countdown a random idle conductor beside it is sparked.
void SparkBeside(Simulation* sim, int x, int y, int r)
{
    // The offsets are -1 to 1 and are not checked against the field, so the particle must not sit
    // on its border.
    const int nx = x + r % 3 - 1;
    const int ny = y + (r / 4) % 3 - 1;
    const int32_t entry = sim->particleMap[ny][nx];
    const int type = MapEntryType(entry);
    // A life of 0 marks the conductor as idle; one that is still busy is left alone.
    if (entry != 0 && type != PT_BREC && (sim->elements[type].Properties & ELEM_CONDUCTOR) &&
        sim->particles[MapEntryIndex(entry)].life == 0)
    {
        step::SparkConductor(sim, MapEntryIndex(entry), nx, ny);
    }
}

// Later still the stored energy goes into a random particle near it as heat. The offsets reach five
// pixels down and right, so the pixel may lie outside the field.
void HeatBeside(Simulation* sim, Particle& self, int x, int y, int r)
{
    const int nx = x + r % 7 - 1;
    const int ny = y + (r / 8) % 7 - 1;
    if (!IsFieldPixel(nx, ny))
    {
        return;
    }
    const int32_t entry = sim->particleMap[ny][nx];
    const int type = MapEntryType(entry);
    Particle& other = sim->particles[MapEntryIndex(entry)];
    // BlocksHeat comes last because type and other mean nothing until the entry is known to be
    // filled. The vibranium test also covers a draw that lands on the particle itself.
    if (entry == 0 || IsVibranium(type) || sim->elements[type].HeatConduct <= 0 ||
        Element_HSWC::BlocksHeat(type, other))
    {
        return;
    }
    // A store of 1000 adds 3000 units of heat. It is emptied at once, so the same energy is not
    // given out twice.
    step::AddHeat(other, 3.0f * static_cast<float>(self.tmp));
    self.tmp = 0;
}

// Returns the new particle's index, or a negative value when none was made, in which case there is
// nothing to heat.
int CreateAt(Simulation* sim, int mode, int x, int y, int type)
{
    const int made = sim->CreateParticle(mode, x, y, type, -1);
    if (made >= 0)
    {
        sim->particles[made].temp = 7000.0f;
    }
    return made;
}

// The end of the countdown: electrons, light and broken electrodes fly out, and what is left is hot
// exotic matter.
void Explode(Simulation* sim, int index, int x, int y)
{
    // Separate digits of one draw scatter the electron and the photon, each from one pixel before
    // to two pixels after the centre on both axes.
    const int d = Random();
    CreateAt(sim, kCreateForced, x - 1 + (d / 16) % 4, y - 1 + (d / 64) % 4, PT_ELEC);
    CreateAt(sim, kCreateForced, x - 1 + (d / 256) % 4, y - 1 + (d / 1024) % 4, PT_PHOT);
    const int f = Random();
    CreateAt(sim, kCreateWherePossible, x - 2 + (d / 4096) % 4, y + f % 3 - 1, PT_BREC);
    // The particle itself is replaced last, in its own slot, and the hot EXOT values are written
    // only if that worked.
    if (step::Recreate(sim, index, x, y, PT_EXOT))
    {
        sim->particles[index].temp = 9000.0f;
        sim->particles[index].tmp2 = (f / 4) % 1000;
    }
    step::CellPressure(sim, x, y) += 50.0f;
}

// Returns true when the particle exploded.
bool CountDown(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    int r = Random();
    // Sparks start at 299 and heat at 499, so the first part of the countdown has neither.
    if (self.life <= 299)
    {
        SparkBeside(sim, x, y, r);
        // Drops the bits used for the spark position, so the heat position below does not simply
        // repeat it.
        r >>= 4;
    }
    if (self.life <= 499)
    {
        HeatBeside(sim, self, x, y, r);
    }
    // The end is handled at 1 because at 0 Step would already treat the particle as calm and skip
    // this method.
    if (self.life == 1)
    {
        if (self.tmp2 == 0)
        {
            Explode(sim, index, x, y);
            return true;
        }
        // Defused: it calms down with nothing stored.
        self.tmp2 = 0;
        // Back to the middle of the comfort band, so leftover heat does not start charging it
        // again at once.
        self.temp = 273.15f;
        self.tmp = 0;
    }
    return false;
}

// Returns true when the particle turned into EXOT.
bool MeetNeighbours(Simulation* sim, int index, int x, int y)
{
    Particle* particles = sim->particles;
    return step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                                [&](int, int, int32_t entry)
                                {
                                    Particle& self = particles[index];
                                    const int type = MapEntryType(entry);
                                    Particle& other = particles[MapEntryIndex(entry)];
                                    if (self.life != 0)
                                    {
                                        // A counting particle feeds calm vibranium 45 per scan hit
                                        // without losing any itself, so one countdown can set off
                                        // the next.
                                        if (IsVibranium(type) && other.life == 0)
                                        {
                                            other.tmp = AddEnergy(other.tmp, 45);
                                        }
                                        else if (IsVibranium(type) && self.tmp2 != 0 && self.life > 75 &&
                                                 (Random() & 1))
                                        {
                                            other.tmp2 = 1;
                                            self.tmp = 0;
                                        }
                                        else if (type == PT_CFLM)
                                        {
                                            // CFLM defuses the particle: the countdown runs on,
                                            // but its end leads to calm and not to Explode.
                                            self.tmp2 = 1;
                                            self.tmp = 0;
                                        }
                                    }
                                    else if (type == PT_EXOT && step::OneIn(25))
                                    {
                                        sim->ChangeParticleType(index, x, y, PT_EXOT);
                                        // True ends the scan and, through Step, the whole step,
                                        // since the particle is no longer vibranium.
                                        return true;
                                    }
                                    // The type test makes this happen once: after the change the
                                    // particle is BVBR, and further ANAR neighbours in the same
                                    // scan do nothing.
                                    if (type == PT_ANAR && self.type == PT_VIBR)
                                    {
                                        sim->ChangeParticleType(index, x, y, PT_BVBR);
                                        step::CellPressure(sim, x, y) -= 1.0f;
                                    }
                                    return false;
                                });
}

// Evens out the stored energy with one vibranium particle within three pixels.
void ShareEnergy(Simulation* sim, Particle& self, int x, int y)
{
    int r = 0;
    // A draw serves two attempts, the second using the bits left after the shift. An attempt that
    // hits the centre is simply lost.
    for (int attempt = 0; attempt < 9; attempt++)
    {
        if (attempt % 2 == 0)
        {
            r = Random();
        }
        const int rx = r % 7 - 3;
        const int ry = (r / 8) % 7 - 3;
        r >>= 6;
        if (rx == 0 && ry == 0)
        {
            continue;
        }
        // Read without a field check, so the particle must lie at least three pixels inside the
        // field.
        const int32_t entry = sim->particleMap[y + ry][x + rx];
        Particle& other = sim->particles[MapEntryIndex(entry)];
        if (entry != 0 && IsVibranium(MapEntryType(entry)) && other.tmp < self.tmp)
        {
            // With 100 here and 41 there, 29 moves and leaves 71 and 70, so the total is kept. The
            // difference is taken in 64 bits because int could overflow.
            const int moved = static_cast<int>((static_cast<int64_t>(self.tmp) - other.tmp) / 2);
            other.tmp += moved;
            self.tmp -= moved;
            return;
        }
    }
}
} // namespace

int Element_VIBR::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    if (particles[index].life == 0)
    {
        StoreEnergy(sim, particles[index], x, y);
    }
    else if (CountDown(sim, index, x, y))
    {
        return 1;
    }
    if (MeetNeighbours(sim, index, x, y))
    {
        return 1;
    }
    Particle& self = particles[index];
    ShareEnergy(sim, self, x, y);
    // Cold and low pressure can take more than was stored, so the debt is dropped here.
    if (self.tmp < 0)
    {
        self.tmp = 0;
    }
    return 0;
}

int Element_VIBR::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    const int energy = particle->tmp / 10;
    // Dividing by 10 makes this branch start at a tmp of 1000, just before the countdown can
    // begin.
    if (energy > 99 || particle->life != 0)
    {
        // Far from the end of the countdown the exponent overflows; TruncateToInt takes the NaN of its
        // sine to 0.
        const double phase = std::exp((kCountdown - static_cast<double>(particle->life)) / 170.0);
        // The phase grows exponentially, so the flicker quickens towards the end. At life 750 it
        // is 1, which gives a brightness of 168 out of 200.
        const int v = step::TruncateToInt(std::fabs(std::sin(phase)) * 200.0);
        *colourR = v;
        *colourG = particle->tmp2 != 0 ? v : 255;
        *colourB = particle->tmp2 != 0 ? 255 : v;
        *fireA = 90;
        *fireR = *colourR;
        *fireG = *colourG;
        *fireB = *colourB;
        *pixelMode = PixelMode::FireBlend;
        return 0;
    }
    // A tmp of 500 gives an energy of 50, so each channel gains 100 and the fire alpha is 30.
    // Green stops at 175 while red and blue could go on to 255.
    const float glow = 2.0f * static_cast<float>(energy);
    *colourR += static_cast<int>(ClampFloat(glow, 0.0f, 255.0f));
    *colourG += static_cast<int>(ClampFloat(glow, 0.0f, 175.0f));
    *colourB += static_cast<int>(ClampFloat(glow, 0.0f, 255.0f));
    *fireA = static_cast<int>(ClampFloat(0.6f * static_cast<float>(energy), 0.0f, 60.0f));
    *fireR = *colourR / 2;
    *fireG = *colourG / 2;
    *fireB = *colourB / 2;
    *pixelMode |= PixelMode::FireBlend;
    return 0;
}
