/*
 * Moves a stick figure made of one particle, the head, and a StickmanRecord with its leg points,
 * commands and carried element. StepStickman settles health and gravity, moves the legs, applies
 * the commands, collects from the surroundings, throws the carried element, restores the leg
 * lengths and last lets the feet touch what they stand on. Leg pushes gather in legAccelerations
 * and take effect when IntegrateLegs runs in the next step, which then clears them. Several stages
 * can remove the head, so its type is checked for 0 afterwards. PlaceLegs has to set up the record
 * before the first step.
 */
#include "physics/element_types/Element_STKM.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_HSWC.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <cmath>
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
    StepFunc = &Element_STKM::Step;
    DrawFunc = &Element_STKM::Draw;
    IconFunc = nullptr;
}

// Puts the legs in a symmetric stance below the head and clears the commands; the carried element
// and the flying ability stay. With the head at (100, 50), knee 1 is at (99, 56) and foot 1 at
// (97, 62).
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
        // Current and previous position start equal. IntegrateLegs takes speed from their
        // difference, so the figure starts at rest.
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

// Takes type as the element to throw if a figure may carry it; otherwise the present choice stays.
void Element_STKM::ChooseEmitElement(const Simulation* sim, StickmanRecord& figure, int type)
{
    if (type == kWindType)
    {
        figure.element = kWindType;
        return;
    }
    // TESC is not thrown itself: it gives the figure lightning.
    if (type == PT_LIGH || type == PT_TESC)
    {
        figure.element = PT_LIGH;
        return;
    }
    if (type < 0 || type >= kElementSlots)
    {
        return;
    }
    // A flying figure refuses plasma, which is what its own jets are made of.
    if (CanEmit(sim, type) && !(figure.canFly && type == PT_PLSM))
    {
        figure.element = type;
    }
}

bool Element_STKM::CanEmit(const Simulation* sim, int type)
{
    if (type < 0 || type >= kElementSlots)
    {
        return false;
    }
    const Element& element = sim->elements[type];
    // Whatever falls, flows or flies can be thrown; LOVE and LOLZ are let in by name.
    return element.Falldown != 0 || (element.Properties & (ELEM_GAS | ELEM_LIQUID | ELEM_ENERGY)) != 0 ||
           type == PT_LOVE || type == PT_LOLZ;
}

namespace
{
// Offsets into StickmanRecord::legPoints and legAccelerations.
constexpr int kKnee1 = 0;
constexpr int kFoot1 = 4;
constexpr int kKnee2 = 8;
constexpr int kFoot2 = 12;
// Each point takes four floats: x, y, previous x, previous y. The previous y of foot 2 is
// therefore at 12 + 2 + 1 = 15.
constexpr int kPrevious = 2;
// Accelerations take two floats for each joint, x then y, so index 3 is the vertical push on foot
// 1.
constexpr int kKnee1Acceleration = 0;
constexpr int kFoot1Acceleration = 2;
constexpr int kKnee2Acceleration = 4;
constexpr int kFoot2Acceleration = 6;
// Stands where a squared time step would in the position update of IntegrateLegs.
constexpr float kLegStep = 0.80999994f;

// Whether a figure of type is stopped at (px, py): a field position it may not move into.
bool BlockedAt(const Simulation* sim, int type, float px, float py)
{
    // The range is checked before the casts, so ClassifyMove gets valid pixels. A point outside
    // the field counts as not blocked.
    return px >= 0.0f && px < kFieldWidth && py >= 0.0f && py < kFieldHeight &&
           sim->ClassifyMove(type, static_cast<int>(px), static_cast<int>(py), nullptr) == MoveBlocked;
}

// Creates a plasma jet at the foot's pixel with the given speed and extra life.
void Jet(Simulation* sim, int px, int py, float vx, float vy, int extraLife)
{
    const int jet = sim->CreateParticle(kCreateWherePossible, px, py, PT_PLSM, -1);
    if (jet >= 0)
    {
        sim->particles[jet].vx = vx;
        sim->particles[jet].vy = vy;
        // Added to the life the plasma received when it was created.
        sim->particles[jet].life += extraLife;
    }
}

int FootPixel(float coordinate)
{
    return step::TruncateToInt(coordinate);
}

// Gravity on the figure at its position: the field's mode and the Newtonian maps.
void FigureGravity(const Simulation* sim, const Particle& head, int x, int y, float& gx, float& gy)
{
    // Modes other than 1 and 2 pull straight down with strength 1.
    gx = 0.0f;
    gy = 1.0f;
    if (sim->gravityMode == 1)
    {
        gy = 0.0f;
    }
    else if (sim->gravityMode == 2)
    {
        const float offsetX = head.x - kFieldWidth / 2;
        const float offsetY = head.y - kFieldHeight / 2;
        const float r = std::hypot(offsetX, offsetY);
        // The divisor is negative beyond a tiny radius, which turns the offset towards the centre
        // with a length near 1: an offset of (100, 0) gives about (-1, 0). The 0.01 avoids
        // dividing zero by zero at the exact centre.
        gx = offsetX / (0.01f - r);
        gy = offsetY / (0.01f - r);
    }
    // The maps hold one value for each cell, so the pixel is divided by the cell size.
    gx += sim->gravityX[y / kCellSize][x / kCellSize];
    gy += sim->gravityY[y / kCellSize][x / kCellSize];
}

// Figures die into 16 particles of their element around the head.
void Die(Simulation* sim, const StickmanRecord& figure, int index, int x, int y)
{
    // Each pass places one pixel on each side of a 5 by 5 square. The starting points are
    // staggered, so every corner is filled once and the ring has 16 pixels.
    for (int j = 0; j < 4; j++)
    {
        sim->CreateParticle(kCreateWherePossible, x - 2 + j, y - 2, figure.element, -1);
        sim->CreateParticle(kCreateWherePossible, x - 1 + j, y + 2, figure.element, -1);
        sim->CreateParticle(kCreateWherePossible, x - 2, y - 1 + j, figure.element, -1);
        sim->CreateParticle(kCreateWherePossible, x + 2, y - 2 + j, figure.element, -1);
    }
    sim->RemoveParticle(index);
}

// Verlet integration: the new position is twice the current minus the previous, plus acceleration.
// A foot at y 62 that was at 61.5 under gravity 1 moves to 124 - 61.5 + 0.81 = 63.31.
void IntegrateLegs(StickmanRecord& figure, float gx, float gy)
{
    struct Joint
    {
        int point;
        int acceleration;
        bool foot;
    };
    static constexpr Joint kJoints[] = {{kKnee1, kKnee1Acceleration, false},
                                        {kFoot1, kFoot1Acceleration, true},
                                        {kKnee2, kKnee2Acceleration, false},
                                        {kFoot2, kFoot2Acceleration, true}};
    float* points = figure.legPoints;
    float* accelerations = figure.legAccelerations;
    for (const Joint& joint : kJoints)
    {
        for (int axis = 0; axis < 2; axis++)
        {
            // Only the feet feel gravity; the knees follow through the length corrections in
            // KeepLegLengths.
            const float pull = joint.foot ? (axis == 0 ? gx : gy) : 0.0f;
            const float current = points[joint.point + axis];
            const float moved = 2.0f * current - points[joint.point + kPrevious + axis] +
                                (accelerations[joint.acceleration + axis] + pull) * kLegStep;
            points[joint.point + kPrevious + axis] = current;
            points[joint.point + axis] = moved;
        }
    }
    // A push lasts for one step; what is added after this point waits for the next call.
    std::fill(std::begin(figure.legAccelerations), std::end(figure.legAccelerations), 0.0f);
}

// Walking, flying and jumping by the command bits.
void Steer(Simulation* sim, StickmanRecord& figure, Particle& head, float gx, float gy, float dx, float dy,
           float thrust, float lift)
{
    float* legs = figure.legPoints;
    float* accelerations = figure.legAccelerations;
    const int type = head.type;
    // A point beside the middle of the feet, shifted left as seen with gravity pointing down. Its
    // distances to the feet tell which one trails.
    const float restX = (legs[kFoot1] + legs[kFoot2]) / 2 - gy;
    const float restY = (legs[kFoot1 + 1] + legs[kFoot2 + 1]) / 2 + gx;
    const float d1 = (restX - legs[kFoot1]) * (restX - legs[kFoot1]) +
                     (restY - legs[kFoot1 + 1]) * (restY - legs[kFoot1 + 1]);
    const float d2 = (restX - legs[kFoot2]) * (restX - legs[kFoot2]) +
                     (restY - legs[kFoot2 + 1]) * (restY - legs[kFoot2 + 1]);
    const bool left = (figure.command & kFigureLeft) != 0;
    const bool right = (figure.command & kFigureRight) != 0;
    // Fires plasma from the chosen feet; lower moves the jet down by that many pixels.
    auto jets = [&](bool atFoot1, bool atFoot2, float vx, float vy, int lower, int extraLife)
    {
        if (atFoot1)
        {
            Jet(sim, FootPixel(legs[kFoot1]), FootPixel(legs[kFoot1 + 1]) + lower, vx, vy, extraLife);
        }
        if (atFoot2)
        {
            Jet(sim, FootPixel(legs[kFoot2]), FootPixel(legs[kFoot2 + 1]) + lower, vx, vy, extraLife);
        }
    };
    auto pushFeet = [&](float ax, float ay)
    {
        accelerations[kFoot1Acceleration] += ax;
        accelerations[kFoot1Acceleration + 1] += ay;
        accelerations[kFoot2Acceleration] += ax;
        accelerations[kFoot2Acceleration + 1] += ay;
    };
    if (left)
    {
        // The foot farther from the rest point steps. With feet at x 97 and 103 and gravity down,
        // the point is at 99, so moving left picks foot 2, the trailing one.
        const bool first = d1 > d2;
        const int foot = first ? kFoot1 : kFoot2;
        const int footAcceleration = first ? kFoot1Acceleration : kFoot2Acceleration;
        // A foot needs something to push off from; in the air only a flying figure can steer.
        if (BlockedAt(sim, type, legs[foot], legs[foot + 1]))
        {
            // With gravity (0, 1) this is a push of 3 left and 3 up. The formulas turn with
            // gravity, so walking also works along other directions. Knee 1 swings along whichever
            // foot steps.
            accelerations[footAcceleration] = -3 * gy - 3 * gx;
            accelerations[footAcceleration + 1] = 3 * gx - 3 * gy;
            accelerations[kKnee1Acceleration] = -gy;
            accelerations[kKnee1Acceleration + 1] = gx;
        }
        else if (figure.canFly)
        {
            // dx and dy point along gravity, so this pushes across it while the jets shoot out the
            // opposite way.
            head.vx -= 0.35f * dy;
            head.vy += 0.35f * dx;
            pushFeet(-0.15f * dy, 0.15f * dx);
            // With both keys held, each direction fires just its own foot, so no foot fires twice.
            jets(true, !right, head.vx + 25 * dy, head.vy - 25 * dx, 0, 30);
        }
    }
    if (right)
    {
        // The mirror of the left case: with feet at 97 and 103 the squared distances are 4 and 16,
        // so foot 1 steps.
        const bool second = d2 <= d1;
        const int foot = second ? kFoot2 : kFoot1;
        const int footAcceleration = second ? kFoot2Acceleration : kFoot1Acceleration;
        if (BlockedAt(sim, type, legs[foot], legs[foot + 1]))
        {
            accelerations[footAcceleration] = 3 * gy - 3 * gx;
            accelerations[footAcceleration + 1] = -3 * gx - 3 * gy;
            accelerations[kKnee1Acceleration] = gy;
            accelerations[kKnee1Acceleration + 1] = -gx;
        }
        else if (figure.canFly)
        {
            head.vx += 0.35f * dy;
            head.vy -= 0.35f * dx;
            pushFeet(0.15f * dy, -0.15f * dx);
            jets(!left, true, head.vx - 25 * dy, head.vy + 25 * dx, 0, 30);
        }
    }
    const bool up = (figure.command & kFigureUp) != 0;
    if (figure.canFly)
    {
        if (left && right)
        {
            // Left and right together brake a flying figure: its speed halves in each step and the
            // foot pushes are dropped.
            head.vx /= 2;
            head.vy /= 2;
            accelerations[kFoot1Acceleration] = accelerations[kFoot1Acceleration + 1] = 0.0f;
            accelerations[kFoot2Acceleration] = accelerations[kFoot2Acceleration + 1] = 0.0f;
        }
        if (up)
        {
            head.vx -= thrust * dx;
            head.vy -= thrust * dy;
            pushFeet(-lift * dx, -lift * dy);
            // The jets go along gravity, from one pixel below the feet, while the figure is driven
            // against it.
            jets(true, true, head.vx + 30 * dx, head.vy + 30 * dy, 1, 10);
        }
    }
    else if (up && (BlockedAt(sim, type, legs[kFoot1], legs[kFoot1 + 1]) ||
                    BlockedAt(sim, type, legs[kFoot2], legs[kFoot2 + 1])))
    {
        // A jump needs a blocked foot and uses the gravity vector itself: gravity of 1 gives an
        // upward kick of 4, and without gravity there is none.
        head.vx -= 4 * gx;
        head.vy -= 4 * gy;
        pushFeet(-gx, -gy);
    }
}

// A foot on a detector wall powers the walls connected to it.
void TouchDetectors(Simulation* sim, const StickmanRecord& figure)
{
    for (int foot : {kFoot1, kFoot2})
    {
        // Rounds to the nearest pixel, while Steer tests the truncated one.
        const int px = FootPixel(figure.legPoints[foot] + 0.5f);
        const int py = FootPixel(figure.legPoints[foot + 1] + 0.5f);
        if (!IsFieldPixel(px, py) || sim->wallMap[py / kCellSize][px / kCellSize] != WL_DTECT)
        {
            continue;
        }
        // The first foot powers the walls from the cell of its truncated position, the second from its
        // rounded one, which may differ at a cell border.
        const int fromX = foot == kFoot1 ? FootPixel(figure.legPoints[foot]) : px;
        const int fromY = foot == kFoot1 ? FootPixel(figure.legPoints[foot + 1]) : py;
        if (IsFieldPixel(fromX, fromY))
        {
            sim->ElectrifyWalls(fromX / kCellSize, fromY / kCellSize);
        }
    }
}

// What lies around the head: elements to take up, plants to eat, neutrons that hurt, walls that change
// the figure's abilities and portals. Returns false when the figure is gone.
bool TakeFromSurroundings(Simulation* sim, StickmanRecord& figure, int index, int x, int y)
{
    Particle& head = sim->particles[index];
    for (int rx = -2; rx <= 2; rx++)
    {
        for (int ry = -2; ry <= 2; ry++)
        {
            const int nx = x + rx;
            const int ny = y + ry;
            if ((rx == 0 && ry == 0) || nx < 0 || nx >= kFieldWidth || ny < 1 || ny >= kFieldHeight)
            {
                continue;
            }
            int32_t entry = sim->particleMap[ny][nx];
            if (entry == 0)
            {
                // The photon map is consulted only where the particle map is empty, so an ordinary
                // particle hides what shares its pixel.
                entry = sim->photonMap[ny][nx];
            }
            const uint8_t wall = sim->wallMap[ny / kCellSize][nx / kCellSize];
            if (entry == 0 && wall == 0)
            {
                continue;
            }
            const int occupant = entry != 0 ? MapEntryType(entry) : 0;
            if (Element_STKM::CanEmit(sim, occupant) && !(figure.canFly && occupant == PT_PLSM))
            {
                figure.element = occupant;
            }
            if (occupant == PT_LIGH || occupant == PT_TESC)
            {
                figure.element = PT_LIGH;
            }
            else if (occupant == PT_PLNT && head.life < 100)
            {
                // Plants heal by 5 up to 100, so 97 becomes 100; a figure at 100 or more leaves
                // them standing.
                head.life = std::min(head.life + 5, 100);
                sim->RemoveParticle(MapEntryIndex(entry));
            }
            else if (occupant == PT_NEUT)
            {
                // Above 100 a neutron takes a tenth, so 200 becomes 180. Below that, weaker
                // figures lose more: 100 drops to 99, but 50 to 24.
                head.life =
                    head.life > 100 ? static_cast<int>(head.life * 0.9) : head.life - (102 - head.life) / 2;
                sim->RemoveParticle(MapEntryIndex(entry));
            }
            if (wall == WL_FAN)
            {
                figure.element = kWindType;
            }
            else if (wall == WL_EHOLE)
            {
                figure.canFly = 0;
            }
            else if (wall == WL_GRVTY)
            {
                figure.canFly = 1;
            }
            // A portal also works from beside the head, not just under the feet.
            if (occupant == PT_PRTI)
            {
                Element_STKM::InteractAt(sim, figure, index, nx, ny);
            }
            // The portal may have taken the figure; the scan must stop before it changes a removed
            // particle.
            if (head.type == 0)
            {
                return false;
            }
        }
    }
    return true;
}

// The particle a figure throws out at (ex, ey) once it has one of its element.
void Throw(Simulation* sim, StickmanRecord& figure, Particle& head, int thrown, float gx, float gy)
{
    Particle& particle = sim->particles[thrown];
    const bool facingLeft = (figure.previousCommand & kFigureLeft) != 0;
    const bool facingRight = (figure.previousCommand & kFigureRight) != 0;
    if (figure.element == PT_PHOT)
    {
        // Gives 3, 0 or 3, so a third of the photons are dropped right after creation.
        const int speed = std::abs(Random() % 3 - 1) * 3;
        if (speed == 0)
        {
            sim->RemoveParticle(thrown);
            return;
        }
        particle.vy = 0.0f;
        // Without a facing the photon goes right; with both directions held the difference is 0
        // and it stands still.
        particle.vx =
            static_cast<float>(!facingLeft && !facingRight ? speed : (facingRight - facingLeft) * speed);
    }
    else if (figure.element == PT_LIGH)
    {
        // Gravity straight down gives angle 0, and facing left turns it to 180. Without gravity
        // the direction is random.
        float angle = gx == 0.0f && gy == 0.0f ? static_cast<float>(Random() % 360)
                                               : std::atan2(gx, gy) * 180.0f * 0.31830987f;
        if (facingLeft)
        {
            angle += 180.0f;
        }
        if (angle > 360.0f)
        {
            angle -= 360.0f;
        }
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
        particle.tmp = static_cast<int>(angle);
        particle.tmp2 = 1;
        particle.life = Random() % 8 + 14;
        // Lives of 14 to 21 give temperatures of 560 to 840.
        particle.temp = particle.life * 100 * 0.4f;
    }
    else
    {
        // The push acts across gravity, so with gravity down it is sideways. No facing, or both,
        // leaves the particle the speed it was created with.
        const float push = facingRight && !facingLeft ? 5.0f : facingLeft && !facingRight ? -5.0f : 0.0f;
        particle.vx += push * gy;
        particle.vy -= push * gx;
        // Recoil grows with weight: an element of weight 100 thrown at 5 slows the head by 0.5.
        head.vx -= sim->elements[figure.element].Weight * 0.001f * particle.vx;
    }
}

void Emit(Simulation* sim, StickmanRecord& figure, Particle& head, int x, int y, float gx, float gy)
{
    const bool facingLeft = (figure.previousCommand & kFigureLeft) != 0;
    const bool facingRight = (figure.previousCommand & kFigureRight) != 0;
    // Facing comes from the previous command. A facing figure throws from 3 pixels to the side and
    // 1 or 3 up; one without a command throws from 4 or 6 above the head.
    const int ex = x + (facingRight ? 3 : 0) - (facingLeft ? 3 : 0);
    const int ey = y - (figure.previousCommand == 0 ? 3 : 0) - (Random() % 2 * 2 + 1);
    // Outside the field this reads as type 0 instead of indexing the map.
    const int before = IsFieldPixel(ex, ey) ? MapEntryType(sim->particleMap[ey][ex]) : 0;
    if (sim->elements[before].Properties & ELEM_SOLID)
    {
        // Against a solid, a spark is requested at that pixel instead of the carried element.
        sim->CreateParticle(kCreateWherePossible, ex, ey, PT_SPRK, -1);
        figure.framesSinceEmit = 0;
        return;
    }
    if (figure.element == kWindType)
    {
        // The 9 by 9 patch of wind is centred another 3 pixels out, 6 from the head.
        const int centreX = ex + (facingRight ? 3 : 0) - (facingLeft ? 3 : 0);
        for (int j = -4; j <= 4; j++)
        {
            for (int k = -4; k <= 4; k++)
            {
                sim->CreateParticle(kCreateAsBrush, centreX + j, ey + k, kWindType, -1);
            }
        }
        return;
    }
    // Lightning needs 30 steps since the last throw; other elements have no such wait.
    if (figure.element == PT_LIGH && figure.framesSinceEmit < 30)
    {
        return;
    }
    const int thrown = sim->CreateParticle(kCreateWherePossible, ex, ey, figure.element, -1);
    if (thrown < 0)
    {
        return;
    }
    Throw(sim, figure, head, thrown, gx, gy);
    figure.framesSinceEmit = 0;
}

// Pulls a leg segment from end towards its length: the end moves first, then the other point by it.
void HoldSegment(float* from, float* to, float lengthSquared)
{
    const float ddx = from[0] - to[0];
    const float ddy = from[1] - to[1];
    // Corrects the length without a square root: c is 0 at the right length, negative when the
    // segment is too long and positive when too short. For length 5 stretched to 10, c is 25 / 125
    // - 0.5 = -0.3, so moving the end leaves 7 and moving the other point leaves 4.9.
    const float c = lengthSquared / (ddx * ddx + ddy * ddy + lengthSquared) - 0.5f;
    to[0] += (to[0] - from[0]) * c;
    to[1] += (to[1] - from[1]) * c;
    from[0] += (from[0] - to[0]) * c;
    from[1] += (from[1] - to[1]) * c;
}

// Pushes two points apart across gravity when they come closer than 4.
void SpreadApart(float* accelerations, int first, int second, const float* a, const float* b, float gx,
                 float gy)
{
    const float ddx = a[0] - b[0];
    const float ddy = a[1] - b[1];
    // The limit is 4 squared. Without gravity there is no direction to push across.
    if (ddx * ddx + ddy * ddy >= 16.0f || (gx == 0.0f && gy == 0.0f))
    {
        return;
    }
    const double length = std::sqrt(static_cast<double>(gx) * gx + static_cast<double>(gy) * gy);
    const float ux = static_cast<float>(-gy / length);
    const float uy = static_cast<float>(gx / length);
    // The two points get opposite pushes of 0.2, felt in the next step.
    accelerations[first] -= 0.2f * ux;
    accelerations[first + 1] -= 0.2f * uy;
    accelerations[second] += 0.2f * ux;
    accelerations[second + 1] += 0.2f * uy;
}

// The order matters: lower legs first, then the hips, then the test for blocked feet, because the
// corrections before it may have moved a foot into something solid.
void KeepLegLengths(Simulation* sim, StickmanRecord& figure, Particle& head, float gx, float gy)
{
    float* legs = figure.legPoints;
    HoldSegment(legs + kKnee1, legs + kFoot1, 25.0f);
    HoldSegment(legs + kKnee2, legs + kFoot2, 25.0f);
    auto hipPull = [&](const float* knee)
    {
        const float ddx = knee[0] - head.x;
        const float ddy = knee[1] - head.y;
        return 36.0f / (ddx * ddx + ddy * ddy + 36.0f) - 0.5f;
    };
    // Both factors are worked out before a knee moves. The hip length is 6, from 36, with the same
    // formula as HoldSegment.
    const float c1 = hipPull(legs + kKnee1);
    const float c2 = hipPull(legs + kKnee2);
    // The head is corrected through its velocity, the knees directly through their positions.
    head.vx += (head.x - legs[kKnee1]) * c1 + (head.x - legs[kKnee2]) * c2;
    head.vy += (head.y - legs[kKnee1 + 1]) * c1 + (head.y - legs[kKnee2 + 1]) * c2;
    legs[kKnee1] += (legs[kKnee1] - head.x) * c1;
    legs[kKnee1 + 1] += (legs[kKnee1 + 1] - head.y) * c1;
    legs[kKnee2] += (legs[kKnee2] - head.x) * c2;
    legs[kKnee2 + 1] += (legs[kKnee2 + 1] - head.y) * c2;
    for (int foot : {kFoot1, kFoot2})
    {
        if (BlockedAt(sim, head.type, legs[foot], legs[foot + 1]))
        {
            // Going back to the previous position also makes both copies equal, so the foot stands
            // still until something pushes it.
            legs[foot] = legs[foot + kPrevious];
            legs[foot + 1] = legs[foot + kPrevious + 1];
        }
    }
    SpreadApart(figure.legAccelerations, kFoot1Acceleration, kFoot2Acceleration, legs + kFoot1, legs + kFoot2,
                gx, gy);
    SpreadApart(figure.legAccelerations, kKnee1Acceleration, kKnee2Acceleration, legs + kKnee1, legs + kKnee2,
                gx, gy);
}
} // namespace

// Ties the shared stepping code to the first figure's record; the record is a parameter so that
// other figures can use the same code.
int Element_STKM::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*)[kFieldWidth])
{
    StepStickman(sim->stickman1, sim, index, x, y);
    return 0;
}

int Element_STKM::StepStickman(StickmanRecord& figure, Simulation* sim, int index, int x, int y)
{
    Particle& head = sim->particles[index];
    // A flying figure takes no plasma from its ctype, as from its surroundings; it steps on all the same.
    if (head.ctype > 0 && head.ctype < kElementSlots && sim->elements[head.ctype].Available)
    {
        if (CanEmit(sim, head.ctype) && !(figure.canFly && head.ctype == PT_PLSM))
        {
            figure.element = head.ctype;
        }
        if (head.ctype == PT_LIGH || head.ctype == PT_TESC)
        {
            figure.element = PT_LIGH;
        }
    }
    // Stops at the largest value instead of overflowing in a long run.
    if (figure.framesSinceEmit < INT32_MAX)
    {
        figure.framesSinceEmit++;
    }
    // Below 243 the cold costs one life each step. From there up to 309.6 the body warms itself by
    // a degree, so 295.15 takes 15 steps.
    if (head.temp < 243.0f)
    {
        head.life = step::ClampToInt(int64_t{head.life} - 1);
    }
    else if (head.temp < 309.6f)
    {
        head.temp += 1.0f;
    }
    // High pressure kills too, unless the figure carries wind.
    if (head.life < 1 || (step::CellPressure(sim, x, y) >= 4.5f && figure.element != kWindType))
    {
        Die(sim, figure, index, x, y);
        return 1;
    }
    float gx = 0.0f;
    float gy = 0.0f;
    FigureGravity(sim, head, x, y, gx, gy);
    // The direction that counts as down. Under gravity it is the unit vector of gravity; when
    // weightless and moving it is opposite to the motion, so up speeds the figure on; when
    // weightless and still it stays straight down.
    float dx = 0.0f;
    float dy = 1.0f;
    float thrust = 0.35f;
    float lift = 0.15f;
    if (std::max(std::fabs(gx), std::fabs(gy)) >= 0.001f)
    {
        const float length = std::hypot(gx, gy);
        dx = gx / length;
        dy = gy / length;
        thrust = 0.3f;
        lift = 0.45f;
    }
    else if (std::max(std::fabs(head.vx), std::fabs(head.vy)) >= 0.001f)
    {
        const float speed = std::hypot(head.vx, head.vy);
        dx = -head.vx / speed;
        dy = -head.vy / speed;
    }
    // Lifts the head against gravity while the feet are pulled along it, which keeps the figure
    // upright.
    head.vx -= 0.9f * gx;
    head.vy -= 0.9f * gy;
    // Must come before Steer, so that steering tests and fires from the new foot positions.
    IntegrateLegs(figure, gx, gy);
    Steer(sim, figure, head, gx, gy, dx, dy, thrust, lift);
    TouchDetectors(sim, figure);
    if (!TakeFromSurroundings(sim, figure, index, x, y))
    {
        return 1;
    }
    if (figure.command & kFigureEmit)
    {
        Emit(sim, figure, head, x, y, gx, gy);
    }
    KeepLegLengths(sim, figure, head, gx, gy);
    const float* legs = figure.legPoints;
    // Each foot touches its rounded pixel and the one with the truncated y. A foot at y 62.7
    // reaches 63 and 62; at 62.2 both are 62, and the same particle acts twice.
    const int touches[4][2] = {
        {FootPixel(legs[kFoot1] + 0.5f), FootPixel(legs[kFoot1 + 1] + 0.5f)},
        {FootPixel(legs[kFoot2] + 0.5f), FootPixel(legs[kFoot2 + 1] + 0.5f)},
        {FootPixel(legs[kFoot1] + 0.5f), FootPixel(legs[kFoot1 + 1])},
        {FootPixel(legs[kFoot2] + 0.5f), FootPixel(legs[kFoot2 + 1])},
    };
    for (const auto& touch : touches)
    {
        // No check is needed inside the loop, since InteractAt returns at once when the head is
        // gone.
        InteractAt(sim, figure, index, touch[0], touch[1]);
    }
    if (head.type == 0)
    {
        return 1;
    }
    // Written back for the start of the next step, so a change to ctype in between changes what
    // the figure carries.
    head.ctype = figure.element;
    return 0;
}

void Element_STKM::InteractAt(Simulation* sim, StickmanRecord& figure, int index, int x, int y)
{
    Particle& head = sim->particles[index];
    // Skips feet outside the field, a figure already removed and empty pixels.
    if (!IsFieldPixel(x, y) || head.type == 0 || sim->particleMap[y][x] == 0)
    {
        return;
    }
    const int entry = sim->particleMap[y][x];
    const int type = MapEntryType(entry);
    Particle& other = sim->particles[MapEntryIndex(entry)];
    const Element& element = sim->elements[type];
    // Carrying lightning protects against sparks, and further down against hot particles, but not
    // against cold ones.
    if (type == PT_SPRK && figure.element != PT_LIGH)
    {
        // The spark's damage wobbles by one on the rare draws that reach the ends of the int range.
        const int32_t scaled =
            static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(Random()) * 20));
        head.life -= 32 + scaled / 2147483647;
    }
    if (element.HeatConduct != 0 && !Element_HSWC::BlocksHeat(type, other))
    {
        const bool harmful = (figure.element != PT_LIGH && other.temp >= 323.0f) || other.temp <= 243.0f;
        if (harmful && !(figure.canFly && type == PT_PLSM))
        {
            head.life -= 2;
            // An upward kick to foot 1, whichever foot touched.
            figure.legAccelerations[3] -= 1.0f;
        }
    }
    // This damage adds up with the heat above and the radioactivity below.
    if (element.Properties & ELEM_HARMS_FIGURES)
    {
        head.life -= type == PT_ACID ? 5 : 1;
    }
    if (element.Properties & ELEM_RADIOACTIVE)
    {
        head.life -= 1;
    }
    if (type == PT_PRTI)
    {
        // One channel for each 100 degrees: 295.15 gives 3.22, channel 3. The clamp keeps extreme
        // temperatures inside the store.
        const int channel =
            std::clamp(step::TruncateToInt((other.temp - 73.15f) * 0.01f + 1.0f), 0, kPortalChannels - 1);
        other.tmp = channel;
        for (Particle& slot : sim->portalStore[channel][1])
        {
            if (slot.type == 0)
            {
                // The copy must come first, since removal clears the particle that head refers to.
                // If no slot is free, the figure stays outside.
                slot = head;
                sim->RemoveParticle(index);
                return;
            }
        }
    }
    else if (type == PT_NBHL || type == PT_BHOL)
    {
        if (!sim->legacyEnable)
        {
            // The head's heat has to be read before it is removed.
            other.temp = ClampTemperature(other.temp + head.temp * 0.5f);
        }
        sim->RemoveParticle(index);
    }
    else if (type == PT_VOID || (type == PT_PVOD && other.life == 10))
    {
        // A ctype of 0 swallows every figure. Otherwise only the named type goes, and bit 0 of tmp
        // reverses that to all but the named type.
        if (other.ctype == 0 || (other.ctype == head.type) != ((other.tmp & 1) != 0))
        {
            sim->RemoveParticle(index);
        }
    }
}

// Clears the pixel's own colour and replaces the whole draw mode, leaving the figure to the
// StickFigure mode.
int Element_STKM::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int* colourA, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    *colourA = *colourR = *colourG = *colourB = 0;
    *pixelMode = PixelMode::StickFigure;
    return 1;
}
