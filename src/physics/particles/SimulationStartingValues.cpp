#include "physics/Simulation.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kFigureHealth = 100;
constexpr int kLifeRuleStatesColumn = kLifeRuleColumns - 1;

// Starting values that are plain numbers, or a life with a random spread (life = life + Random() %
// lifeSpread when the spread is not 0). Every field not named starts at 0.
struct StartingValues
{
    int type;
    int life;
    int lifeSpread;
    int ctype;
    int tmp;
    int tmp2;
};

// clang-format off
constexpr StartingValues kStartingValues[] = {
    // type       life  spread  ctype     tmp  tmp2
    {PT_FIRE,     120,    50,         0,    0,   0},
    {PT_LAVA,     240,   120,         0,    0,   0},
    {PT_ICEI,       0,     0,   PT_WATR,    0,   0},
    {PT_ACID,      75,     0,         0,    0,   0},
    {PT_CAUS,      75,     0,         0,    0,   0},
    {PT_PLSM,      50,   150,         0,    0,   0},
    {PT_CFLM,      50,   150,         0,    0,   0},
    {PT_COAL,     110,     0,         0,   50,   0},
    {PT_FUSE,      50,     0,         0,   50,   0},
    {PT_FSEP,      50,     0,         0,    0,   0},
    {PT_EMBR,      50,     0,         0,    0,   0},
    {PT_BCOL,     110,     0,         0,    0,   0},
    {PT_DEUT,      10,     0,         0,    0,   0},
    {PT_PUMP,      10,     0,         0,    0,   0},
    {PT_GPMP,      10,     0,         0,    0,   0},
    {PT_WARP,      70,    95,         0,    0,   0},
    {PT_PIPE,      60,     0,         0,    0,   0},
    {PT_PPIP,      60,     0,         0,    0,   0},
    {PT_FRZW,     100,     0,         0,    0,   0},
    {PT_BIZR,       0,     0,  0x47FFFF,    0,   0},
    {PT_BIZRG,      0,     0,  0x47FFFF,    0,   0},
    {PT_BIZRS,      0,     0,  0x47FFFF,    0,   0},
    {PT_VINE,       0,     0,         0,    1,   0},
    {PT_BRAY,      30,     0,         0,    0,   0},
    {PT_SING,      60,    50,         0,    0,   0},
    {PT_IGNT,       3,     0,         0,    0,   0},
    {PT_EXOT,    1000,     0,         0,  244,   0},
    {PT_SOAP,       0,     0,         0,   -1,  -1},
    {PT_MERC,       0,     0,         0,   10,   0},
    {PT_DTEC,       0,     0,         0,    0,   2},
    {PT_TSNS,       0,     0,         0,    0,   2},
};
// clang-format on

void SetPolarVelocity(Particle& particle, float speed, float angle)
{
    particle.vx = speed * std::cos(angle);
    particle.vy = speed * std::sin(angle);
}

int TintChannel(double shift, int channel)
{
    int first = Random() % 40;
    int second = Random() % 30;
    return std::clamp(static_cast<int>(shift - 35 + channel + first + second), 0, 255);
}
} // namespace

// A record may be hotter than a particle is allowed to be (plasma's is 10273.15 K).
float Simulation::StartingTemperature(int type) const
{
    return std::clamp(elements[type].Temperature, kMinTemperature, kMaxTemperature);
}

void Simulation::SetStartingValues(int slot, int x, int y, int type, int variant, int fighterRecord)
{
    Particle& particle = particles[slot];
    for (const StartingValues& row : kStartingValues)
    {
        if (row.type == type)
        {
            particle.life = row.life + (row.lifeSpread != 0 ? Random() % row.lifeSpread : 0);
            particle.ctype = row.ctype;
            particle.tmp = row.tmp;
            particle.tmp2 = row.tmp2;
            return;
        }
    }
    switch (type)
    {
    case PT_NEUT:
    {
        float speed = (Random() % 128 + 128) * 0.007874016f;
        float angle = (Random() % 360) * 0.01745328f;
        particle.life = Random() % 480 + 480;
        SetPolarVelocity(particle, speed, angle);
        break;
    }
    case PT_PHOT:
    {
        particle.life = 680;
        particle.ctype = kAllWavelengths;
        SetPolarVelocity(particle, 3.0f, (Random() % 8) * 0.7854f);
        int entry = particleMap[y][x];
        if (entry != 0 && MapEntryType(entry) == PT_FILT)
        {
            particle.ctype = Element_FILT::FilterWavelengths(particles[MapEntryIndex(entry)], particle.ctype);
        }
        break;
    }
    case PT_ETRD:
        idleElectrodeCount++;
        break;
    case PT_STKM:
    case PT_STKM2:
    {
        StickmanRecord& figure = type == PT_STKM ? stickman1 : stickman2;
        particle.life = kFigureHealth;
        Element_STKM::PlaceLegs(this, figure, slot);
        figure.present = 1;
        figure.canFly = 0;
        int spawn = CreateParticle(kCreateForced, x, y, type == PT_STKM ? PT_SPAWN : PT_SPAWN2, -1);
        if (spawn >= 0)
        {
            figure.spawnIndex = spawn;
        }
        break;
    }
    case PT_MORT:
        particle.vx = 2.0f;
        break;
    case PT_LIFE:
        // Variant -1 reads row 0 of the rule table; the table has no row below it.
        if (variant >= -1 && variant < kLifeRuleCount)
        {
            particle.ctype = variant;
            particle.tmp = lifeRules[variant + 1][kLifeRuleStatesColumn] - 1;
        }
        break;
    case PT_LIGH:
        if (variant < 0)
        {
            particle.life = 30;
            particle.temp = 4500.0f;
        }
        else
        {
            particle.life = std::min(variant, 55);
            particle.temp = particle.life * 150.0f;
        }
        AimLightning(particle, x, y);
        break;
    case PT_TESC:
        particle.tmp = std::min(variant, 300);
        break;
    case PT_QRTZ:
    case PT_PQRT:
        particle.tmp2 = Random() % 11;
        break;
    case PT_ELEC:
    case PT_PROT:
    {
        // Electrons leave at any whole degree, protons at multiples of ten.
        float angle = type == PT_ELEC ? (Random() % 360) * 0.01745328f : (Random() % 36) * 0.17453f;
        particle.life = 680;
        SetPolarVelocity(particle, 2.0f, angle);
        break;
    }
    case PT_TRON:
    {
        int direction = Random();
        int hue = Random();
        particle.tmp2 = 4;
        particle.life = 5;
        particle.tmp = ((direction % 360) << 7) | ((hue % 4) << 5) | 1;
        break;
    }
    case PT_CLST:
        particle.tmp = Random() % 7;
        break;
    case PT_FIGH:
        particle.life = kFigureHealth;
        TakeFighterRecord(slot, fighterRecord);
        break;
    case PT_VIRS:
    case PT_VRSS:
    case PT_VRSG:
        // The death countdown: a virus drawn by the player dies out, and what it infects after it.
        particle.pavg1 = 250.0f;
        break;
    case PT_GRVT:
    {
        float angle = (Random() % 360) * 0.01745328f;
        particle.life = Random() % 200 + 250;
        SetPolarVelocity(particle, 2.0f, angle);
        particle.tmp = 7;
        break;
    }
    case PT_CRMC:
        particle.tmp2 = Random() % 5;
        break;
    default:
        break;
    }
}

// New lightning points against gravity, with a random spread of 40 degrees.
void Simulation::AimLightning(Particle& lightning, int x, int y)
{
    float gx = gravityX[y / kCellSize][x / kCellSize];
    float gy = gravityY[y / kCellSize][x / kCellSize];
    if (gravityMode == 0)
    {
        gy += 1.0f;
    }
    else if (gravityMode == 2 && (x != kFieldWidth / 2 || y != kFieldHeight / 2))
    {
        float dx = static_cast<float>(x - kFieldWidth / 2);
        float dy = static_cast<float>(y - kFieldHeight / 2);
        float distance = std::sqrt(dx * dx + dy * dy);
        gx -= dx / distance;
        gy -= dy / distance;
    }
    if (gx * gx + gy * gy < 0.0016f)
    {
        float angle = (Random() % 6284) * 0.001f;
        float magnitude = std::sqrt(gx * gx + gy * gy);
        gx += std::cos(angle) * (0.04f - magnitude);
        gy += std::sin(angle) * (0.04f - magnitude);
    }
    lightning.tmp2 = 4;
    // The angle itself in double precision too: a float arctangent truncates a degree off for some fields.
    double degrees = std::atan2(static_cast<double>(-gy), static_cast<double>(gx)) * 57.29577951308232;
    // A gravity map that is not a number gives no direction; an angle of 0 keeps the conversion defined.
    int heading = std::isfinite(degrees) ? static_cast<int>(degrees) : 0;
    lightning.tmp = (heading + Random() % 40 + 340) % 360;
}

// With the sand effect on, each powder grain gets its own tint of the element colour.
void Simulation::TintPowder(Particle& powder, int type)
{
    if (!(elements[type].Properties & ELEM_POWDER) || !prettyPowder)
    {
        return;
    }
    double shift = sandEffectShift * 1.3;
    uint32_t colour = elements[type].Colour;
    int red = TintChannel(shift, (colour >> 16) & 0xFF);
    int green = TintChannel(shift, (colour >> 8) & 0xFF);
    int blue = TintChannel(shift, colour & 0xFF);
    uint32_t alpha = static_cast<uint32_t>(Random() % 150);
    powder.dcolour = (alpha << 24) | (static_cast<uint32_t>(red) << 16) |
                     (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
}
