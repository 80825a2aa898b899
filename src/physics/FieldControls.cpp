// The changes the game screen, the console and the save import make to a field between frames.

#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// Treats the map as one flat run of kCellsHigh * kCellsWide floats, since its rows lie back to
// back.
void ZeroCellMap(Simulation::CellFloatMap map)
{
    std::fill(&map[0][0], &map[0][0] + kCellsHigh * kCellsWide, 0.0f);
}

} // namespace

void Simulation::SetPaused(bool pause)
{
    paused = pause ? 1 : 0;
}

void Simulation::StepFrames(int count)
{
    if (count < 1)
    {
        return;
    }
    // The room left is compared before adding, because the sum itself could overflow. With
    // singleFrame 2 below the maximum, a count of 5 exceeds the room of 2 and gives the maximum;
    // from 3, the same count gives 8.
    singleFrame = count > std::numeric_limits<int32_t>::max() - singleFrame
                      ? std::numeric_limits<int32_t>::max()
                      : singleFrame + count;
}

// Runs one frame in pieces, with debugParticleIndex holding the next slot between calls. From 0, a
// call with last 99 runs PreUpdate and slots 0 to 99 and leaves 100; the next call goes on from
// there without PreUpdate. The call whose last reaches kMaxParticles - 1 runs PostUpdate and goes
// back to 0.
void Simulation::StepParticlesThrough(int last)
{
    const int first = debugParticleIndex;
    if (first == 0)
    {
        // singleFrame is 1 only while PreUpdate runs and is left at 0, which drops frames added by
        // StepFrames.
        singleFrame = 1;
        PreUpdate();
        singleFrame = 0;
    }
    RunParticlePass(first, std::min(last, kMaxParticles - 1));
    if (last >= kMaxParticles - 1)
    {
        PostUpdate();
        debugParticleIndex = 0;
    }
    else
    {
        debugParticleIndex = last + 1;
    }
}

void Simulation::SetReplaceElement(int type)
{
    if (type >= 0 && type < kElementSlots)
    {
        replaceElement = type;
    }
}

void Simulation::SetPaintFlags(int flags)
{
    paintFlags = flags;
}

void Simulation::SetSandEffect(bool on)
{
    prettyPowder = on ? 1 : 0;
}

void Simulation::SuspendDiscovery(bool suspended)
{
    acquisitionSuspended = suspended;
}

void Simulation::SetDiscovered(int type, bool discovered)
{
    if (type >= 0 && type < kElementSlots)
    {
        elementsAcquired[type] = discovered;
    }
}

void Simulation::ShowInMenu(int type, bool shown)
{
    if (type >= 0 && type < kElementSlots)
    {
        elements[type].MenuVisible = shown ? 1 : 0;
    }
}

void Simulation::ShowMenuSection(int section, bool shown)
{
    if (section >= 0 && section < kMenuSectionCount)
    {
        menuSections[section].visible = shown ? 1 : 0;
    }
}

bool Simulation::AddSign(const Sign& sign)
{
    if (signs.size() >= static_cast<size_t>(kMaxFieldSigns) || sign.text.empty() ||
        !IsFieldPixel(sign.x, sign.y))
    {
        return false;
    }
    signs.push_back(sign);
    return true;
}

bool Simulation::ReplaceSign(int index, const Sign& sign)
{
    if (index < 0 || static_cast<size_t>(index) >= signs.size() || !IsFieldPixel(sign.x, sign.y))
    {
        return false;
    }
    signs[index] = sign;
    return true;
}

void Simulation::RemoveSign(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < signs.size())
    {
        // Later signs move down by one, so an index held from before the call may name another
        // sign.
        signs.erase(signs.begin() + index);
    }
}

// A bad cell or wall type leaves all three maps untouched; the fan velocity is stored whatever the
// wall type.
void Simulation::SetWallCell(int cellX, int cellY, int wall, float fanX, float fanY)
{
    if (!IsCell(cellX, cellY) || wall < 0 || wall >= kWallTypeCount)
    {
        return;
    }
    wallMap[cellY][cellX] = static_cast<uint8_t>(wall);
    fanVelocityX[cellY][cellX] = fanX;
    fanVelocityY[cellY][cellX] = fanY;
}

void Simulation::PushAir(int x, int y, float velocityX, float velocityY)
{
    if (IsFieldPixel(x, y))
    {
        airVelocityX[y / kCellSize][x / kCellSize] += velocityX;
        airVelocityY[y / kCellSize][x / kCellSize] += velocityY;
    }
}

void Simulation::ClearSparks()
{
    for (int index = 0; index <= highestIndex; index++)
    {
        Particle& particle = particles[index];
        if (particle.type != PT_SPRK)
        {
            continue;
        }
        const int conductor = particle.ctype;
        int x, y;
        // A spark's ctype names the element it turns back into. It is range-checked before it
        // indexes elements, and a spark without an available conductor or standing off the field
        // is removed instead.
        if (conductor < 0 || conductor >= kElementSlots || !elements[conductor].Available ||
            !PixelOfParticle(particle, x, y))
        {
            RemoveParticle(index);
            continue;
        }
        ChangeParticleType(index, x, y, conductor);
        // A change into nothing or into a second unique figure frees the slot, whose life then links the
        // free list: only a spark that became its conductor is made idle.
        if (particle.type != 0)
        {
            particle.life = 0;
            particle.ctype = 0;
        }
    }
    std::memset(wirelessChannels, 0, sizeof(wirelessChannels));
}

void Simulation::ClearAir()
{
    air->ClearPressureAndVelocity();
    for (int index = 0; index <= highestIndex; index++)
    {
        Particle& particle = particles[index];
        // Particles of these types have their own pavg values zeroed along with the air;
        // ClearPressure and ClearAirVelocity touch only the maps.
        if (particle.type == PT_GLAS || particle.type == PT_QRTZ || particle.type == PT_TUNG)
        {
            particle.pavg0 = 0.0f;
            particle.pavg1 = 0.0f;
        }
    }
}

void Simulation::ClearPressure()
{
    ZeroCellMap(pressure);
}

void Simulation::ClearAirVelocity()
{
    ZeroCellMap(airVelocityX);
    ZeroCellMap(airVelocityY);
}

void Simulation::ResetTemperatures()
{
    // Walks the whole table rather than stopping at highestIndex; the type test skips empty slots
    // before elements is indexed.
    for (Particle& particle : particles)
    {
        if (particle.type > 0 && particle.type < kElementSlots)
        {
            particle.temp = ClampTemperature(elements[particle.type].Temperature);
        }
    }
}

// Links both ways: LinkSoap(4, 9) puts 9 in particle 4's tmp and 4 in particle 9's tmp2. Both
// slots are checked before anything is written, so a false result leaves them as they were.
bool Simulation::LinkSoap(int from, int to)
{
    auto isSoap = [this](int index)
    { return index >= 0 && index < kMaxParticles && particles[index].type == PT_SOAP; };
    if (!isSoap(from) || !isSoap(to))
    {
        return false;
    }
    particles[from].ctype = Element_SOAP::kBubble | Element_SOAP::kBubbleLinks;
    particles[from].tmp = to;
    particles[to].ctype = Element_SOAP::kBubble | Element_SOAP::kBubbleLinks;
    particles[to].tmp2 = from;
    return true;
}
