/*
 * Steers fighter particles towards the player figures. Step finds the particle's record through
 * tmp, lets FindTarget choose a player, and writes a command byte into the record: 1 left, 2
 * right, 4 up, 8 use the held element. Element_STKM::StepStickman then acts on that record, so the
 * command must be settled before the call. The player records are only read here.
 */
#include "physics/element_types/Element_FIGH.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_FIGH::Element_FIGH()
{
    InternalName = "DEFAULT_PT_FIGH";
    Name = "FIGH";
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
    Description = "Fighter. Tries to kill stickmen. You must first give it an element to kill him with.";
    Properties = ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 620.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_FIGH::Step;
    DrawFunc = &Element_STKM::Draw;
    IconFunc = nullptr;
}

namespace
{
// Offsets into legPoints, where each y follows its x. Adding kPrevious to a foot's x offset gives
// that foot's earlier x.
constexpr int kFoot1 = 4;
constexpr int kFoot2 = 12;
constexpr int kPrevious = 2;

// Whether a fighter may move into the pixel at (px, py).
bool FreeAt(const Simulation* sim, float px, float py)
{
    return sim->ClassifyMove(PT_FIGH, step::TruncateToInt(px), step::TruncateToInt(py), nullptr) !=
           MoveBlocked;
}

// Whether an element in a fighter's hands can hurt a figure.
bool Deadly(const Simulation* sim, int type)
{
    // These two count as deadly whatever their properties or temperature say.
    if (type == PT_NEUT || type == PT_LIGH)
    {
        return true;
    }
    // The type comes from the fighter's record, so it is checked before it indexes the element
    // table.
    if (type < 0 || type >= kElementSlots)
    {
        return false;
    }
    const Element& element = sim->elements[type];
    // The temperature is the element's default, not that of a particle. Both limits count as
    // deadly: 323 K is about 50 C and 243 K about -30 C.
    return (element.Properties & (ELEM_HARMS_FIGURES | ELEM_RADIOACTIVE)) != 0 ||
           element.Temperature >= 323.0f || element.Temperature <= 243.0f;
}

// The previous knee 1 of the player figure to hunt, the nearer one when both are present. Returns
// false when there is none.
bool FindTarget(const Simulation* sim, int x, int y, int& targetX, int& targetY)
{
    const StickmanRecord* figures[] = {&sim->stickman1, &sim->stickman2};
    bool found = false;
    int64_t nearest = 0;
    for (const StickmanRecord* figure : figures)
    {
        if (!figure->present)
        {
            continue;
        }
        const int kneeX = step::TruncateToInt(figure->legPoints[2]);
        const int kneeY = step::TruncateToInt(figure->legPoints[3]);
        // The first factor of each product is widened, so the squares are computed in 64 bits.
        const int64_t distance = (int64_t{kneeX} - x) * (kneeX - x) + (int64_t{kneeY} - y) * (kneeY - y);
        // The strict comparison lets stickman1 win a tie.
        if (!found || distance < nearest)
        {
            found = true;
            nearest = distance;
            targetX = kneeX;
            targetY = kneeY;
        }
    }
    return found;
}

// Walk or fly towards a target on one side (side -1 left, 1 right); a walker turns back from a drop
// ahead and jumps unless the way ahead is level.
uint8_t CommandTowards(const Simulation* sim, const StickmanRecord& fighter, int side, bool targetAbove)
{
    const float* legs = fighter.legPoints;
    const uint8_t towards = side < 0 ? 1 : 2;
    const uint8_t away = side < 0 ? 2 : 1;
    // Flight needs no ground probes; bit 4 is set only when the target is higher up.
    if (fighter.canFly)
    {
        return static_cast<uint8_t>(towards | (targetAbove ? 4 : 0));
    }
    const int leading = side < 0 ? kFoot1 : kFoot2;
    // y grows downwards. With the leading foot at (100, 200) and side 1, the probes are (110, 206)
    // and (110, 203); one blocked pixel is enough to count as ground.
    const bool drop = FreeAt(sim, legs[leading] + side * 10, legs[leading + 1] + 6) &&
                      FreeAt(sim, legs[leading] + side * 10, legs[leading + 1] + 3);
    uint8_t command = drop ? away : towards;
    // Level means room just ahead of both feet and ground under the leading foot's next place,
    // extrapolated from its last move: x 100 after 98 gives 102. The probes look towards side even
    // when the command has turned away.
    const bool level = FreeAt(sim, legs[kFoot1] + side * 4, legs[kFoot1 + 1] - 1) &&
                       FreeAt(sim, legs[kFoot2] + side * 4, legs[kFoot2 + 1] - 1) &&
                       !FreeAt(sim, 2 * legs[leading] - legs[leading + kPrevious], legs[leading + 1] + 5);
    if (!level)
    {
        command |= 4;
    }
    return command;
}
} // namespace

int Element_FIGH::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& self = particles[index];
    // The unsigned cast makes a negative tmp a huge number, so one comparison rejects both ends of
    // the range.
    if (static_cast<unsigned>(self.tmp) >= kFighterSlots)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    StickmanRecord& fighter = sim->fighterRecords[self.tmp];
    // tmp2 is 1 while the fighter has a target and 0 otherwise.
    self.tmp2 = 0;
    int targetX = 0;
    int targetY = 0;
    if (!FindTarget(sim, x, y, targetX, targetY))
    {
        fighter.command = 0;
        fighter.previousCommand = 0;
        Element_STKM::StepStickman(fighter, sim, index, x, y);
        return 0;
    }
    self.tmp2 = 1;
    const int64_t offsetX = int64_t{targetX} - x;
    const int64_t offsetY = int64_t{targetY} - y;
    // A squared distance, so about 24.5 pixels: an offset of (20, 14) gives 596 and is near, (20,
    // 15) gives 625 and is not.
    if (offsetX * offsetX + offsetY * offsetY < 600)
    {
        if (Deadly(sim, fighter.element))
        {
            // Or-ed in, so direction bits already in the command stay set.
            fighter.command |= 8;
        }
    }
    else
    {
        fighter.command = CommandTowards(sim, fighter, targetX < x ? -1 : 1, targetY < y);
    }
    // Made equal before the figure step, which therefore sees no change between the two commands.
    fighter.previousCommand = fighter.command;
    Element_STKM::StepStickman(fighter, sim, index, x, y);
    return 0;
}
