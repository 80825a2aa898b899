/*
 * Fires straight rays across the grid when a fresh spark touches the emitter. Step calls FireRay
 * for each such spark, and FireRay walks cell by cell, laying BRAY points in empty cells and
 * asking MeetPart or ErasePart whether to go on at occupied ones. The spark's type picks the mode:
 * PSCN erases, INST passes through conductors, and others fire a normal ray. The Ray struct
 * carries the mode, wavelengths and black flag along the walk, so filters affect only the cells
 * after them.
 */
#include "physics/element_types/Element_ARAY.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/Element_DRAY.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/Element_STOR.h"
#include "physics/element_types/StepHelpers.h"

Element_ARAY::Element_ARAY()
{
    InternalName = "DEFAULT_PT_ARAY";
    Name = "ARAY";
    Colour = 0xFFBB00;
    MenuVisible = 0;
    MenuSection = 1;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Ray Emitter. Rays create points when they collide.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ARAY::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
constexpr uint32_t kBlackDecoration = 0xFF000000u;
constexpr int kLongLivedPoint = 1020;
constexpr int kSwitchOn = 10;
constexpr int kStorageCooldown = 10;
constexpr int kFilterLit = 4;
constexpr int kFilterErased = 2;

// These values are stored in the tmp field of BRAY points and decide how a later ray treats them.
enum PointKind
{
    PlainPoint = 0,
    CrossingPoint = 1,
    ErasingPoint = 2,
};

// What a ray in flight carries: its wavelengths, and whether the last filter it went through was
// decorated pure black.
struct Ray
{
    bool erasing;
    bool passing;
    int wavelengths;
    bool black;
};

// The parts a ray goes through whatever its mode: wires, wireless, other emitters and switches that
// are on.
bool LetsRaysThrough(const Particle& part)
{
    switch (part.type)
    {
    case PT_INWR:
    case PT_WIFI:
    case PT_ARAY:
        return true;
    case PT_SPRK:
        // A spark hides the part it runs through, so the conductor is read from ctype; only
        // sparked INWR counts here.
        return part.ctype == PT_INWR;
    case PT_SWCH:
        return part.life >= kSwitchOn;
    default:
        return false;
    }
}

// Lays one BRAY point in an empty cell, giving it the emitter's temperature and the ray's current
// state.
void LayPoint(Simulation* sim, const Ray& ray, float temperature, int x, int y)
{
    const int made = sim->CreateParticle(kCreateWherePossible, x, y, PT_BRAY, -1);
    // A negative result means no particle was made, and it must not be used as an index.
    if (made < 0)
    {
        return;
    }
    Particle& point = sim->particles[made];
    // An erasing point gets a life of 2 and no wavelengths, while other points store the ray's
    // wavelengths, which are 0 until a filter sets them.
    if (ray.erasing)
    {
        point.tmp = ErasingPoint;
        point.life = 2;
    }
    else
    {
        point.ctype = ray.wavelengths;
    }
    point.temp = temperature;
    if (ray.black)
    {
        point.dcolour = kBlackDecoration;
    }
}

// A ray meets a part in the normal or passing mode. Returns whether the ray goes on.
bool MeetPart(Simulation* sim, Ray& ray, Particle& part, int x, int y, bool firstPoint)
{
    if (LetsRaysThrough(part))
    {
        return true;
    }
    switch (part.type)
    {
    case PT_STOR:
        // With tmp at 0 the storage only gets its cooldown; any other value makes it release its
        // content at the ray's position.
        if (part.tmp == 0)
        {
            part.life = kStorageCooldown;
        }
        else
        {
            Element_STOR::Release(sim, part, x, y);
        }
        return true;
    case PT_FILT:
        // A filter with tmp 6 leaves the wavelengths alone. In the other modes a result of 0 ends
        // the ray before the filter is lit.
        if (part.tmp != 6)
        {
            ray.wavelengths = Element_FILT::FilterWavelengths(part, ray.wavelengths);
            if (ray.wavelengths == 0)
            {
                return false;
            }
        }
        part.life = kFilterLit;
        // Assigned rather than accumulated, so a later filter without black decoration clears the
        // flag again.
        ray.black = part.dcolour == kBlackDecoration;
        return true;
    case PT_BRAY:
        if (ray.black)
        {
            part.dcolour = kBlackDecoration;
        }
        // A point just in front of the emitter is its own last ray, not a crossing.
        if (part.tmp == PlainPoint && !firstPoint)
        {
            part.life = kLongLivedPoint;
            part.tmp = CrossingPoint;
            // Wavelengths the point already holds are kept; only a point without any takes those
            // of the crossing ray.
            if (part.ctype == 0)
            {
                part.ctype = ray.wavelengths;
            }
            return false;
        }
        // An existing crossing has its life renewed and lets the ray on, unlike the plain point
        // above, which stops it.
        if (part.tmp == CrossingPoint)
        {
            part.life = kLongLivedPoint;
            return true;
        }
        return false;
    default:
        break;
    }
    // The part directly in front of the emitter is not sparked.
    if (!firstPoint)
    {
        sim->CreateParticle(kCreateWherePossible, x, y, PT_SPRK, -1);
    }
    if (!ray.passing)
    {
        return false;
    }
    // The cell is read again because creating the spark may have changed what lies there. A
    // passing ray goes on only if the cell now holds a spark over a conductor.
    const int32_t now = sim->particleMap[y][x];
    const Particle& sparked = sim->particles[MapEntryIndex(now)];
    // IsAvailable has to come before the elements lookup, because ctype is used there as an array
    // index.
    return now != 0 && MapEntryType(now) == PT_SPRK && Element_CLNE::IsAvailable(sim, sparked.ctype) &&
           (sim->elements[sparked.ctype].Properties & ELEM_CONDUCTOR);
}

// A ray from a PSCN spark meets a part. Returns whether the ray goes on.
bool ErasePart(Ray& ray, Particle& part)
{
    switch (part.type)
    {
    case PT_BRAY:
        // The point is turned into an erasing one with 1 frame of life, and the ray continues, so
        // a whole line of points is cleared in one shot.
        part.tmp = ErasingPoint;
        part.life = 1;
        if (ray.black)
        {
            part.dcolour = kBlackDecoration;
        }
        return true;
    case PT_STOR:
        // Zeroing tmp marks the storage empty without releasing anything.
        part.tmp = 0;
        part.life = 0;
        return true;
    case PT_FILT:
        part.life = kFilterErased;
        ray.black = part.dcolour == kBlackDecoration;
        return true;
    default:
        return LetsRaysThrough(part);
    }
}

void FireRay(Simulation* sim, int index, int x, int y, int rx, int ry, int sparkType)
{
    // Wavelengths start at 0 and black at false; both can change only when the ray meets a filter.
    Ray ray{sparkType == PT_PSCN, sparkType == PT_INST, 0, false};
    const float temperature = sim->particles[index].temp;
    // The offset to the spark is subtracted, so the ray leaves on the opposite side: a spark at rx
    // = 1, ry = 0 sends it through x - 1, x - 2 and so on, until the grid ends or a part stops it.
    for (int nx = x - rx, ny = y - ry; Element_DRAY::InGrid(nx, ny); nx -= rx, ny -= ry)
    {
        const bool firstPoint = nx == x - rx && ny == y - ry;
        const int32_t entry = sim->particleMap[ny][nx];
        if (entry == 0)
        {
            LayPoint(sim, ray, temperature, nx, ny);
            continue;
        }
        Particle& part = sim->particles[MapEntryIndex(entry)];
        const bool goesOn = ray.erasing ? ErasePart(ray, part) : MeetPart(sim, ray, part, nx, ny, firstPoint);
        if (!goesOn)
        {
            return;
        }
    }
}
} // namespace

int Element_ARAY::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // Life counts down by itself, so an emitter with life left skips firing but still tries its
    // recipe.
    if (particles[index].life == 0)
    {
        step::ForEachFreshSpark(
            sim, x, y, [&](int rx, int ry, int sparkType) { FireRay(sim, index, x, y, rx, ry, sparkType); });
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_CRAY, 0);
}
