/*
 * Grows a pipe and carries particles through it. A pipe first builds a brick shell, then waits; an
 * opening turns a waiting pipe into an exit, from which the phases 2, 4, 3 spread inwards from
 * neighbour to neighbour. Working pipes pass their particle to an empty pipe that is not of the
 * following phase, so it travels back towards the exit. The phase sits in ctype, while tmp holds
 * the stored element beside path, switch and command bits and so must be changed by masks. The
 * rest of the stored particle is in temp, tmp2, pavg0 and pavg1.
 */
#include "physics/element_types/Element_PIPE.h"

#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <algorithm>

#include "physics/tables/ElementIds.h"

Element_PIPE::Element_PIPE()
{
    InternalName = "DEFAULT_PT_PIPE";
    Name = "PIPE";
    Colour = 0x444444;
    MenuVisible = 0;
    MenuSection = 4;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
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
    Hardness = 0;
    Weight = 100;
    Temperature = 273.15f;
    HeatConduct = 0;
    Description = "PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the "
                  "PIPE generates and is usable.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 10.0f;
    HighPressureTransition = PT_BRMT;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PIPE::Step;
    DrawFunc = &Element_PIPE::Draw;
    IconFunc = nullptr;
}

namespace
{
// The eight neighbours by direction; direction 7 - d is the opposite of d.
constexpr int kDx[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
// For example, direction 2 is (-1, 1) and its opposite 5 is (1, -1). The direction bits in tmp
// rely on this order.
constexpr int kDy[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// Layout of tmp: bits 0 to 7 hold the stored element and bit 8 the single-path mark. Bit 9 says
// that bits 10 to 12 hold a direction, bit 13 says the same of bits 14 to 16, and the reverse,
// switch and command flags lie in bits 24 to 28.
constexpr int kStoredElement = 0xFF;
constexpr int kSinglePath = 0x100;
constexpr int kDirected = 0x200;
constexpr int kHasBack = 0x2000;
constexpr int kReversed = 0x1000000;
constexpr int kSwitchedOff = 0x2000000;
constexpr int kReverseCommand = 0x4000000;
constexpr int kOffCommand = 0x8000000;
constexpr int kOnCommand = 0x10000000;
constexpr int kCommands = kReverseCommand | kOffCommand | kOnCommand;
constexpr uint32_t kTakenInProperties = ELEM_POWDER | ELEM_LIQUID | ELEM_GAS | ELEM_ENERGY;

bool IsPipe(int type)
{
    return type == PT_PIPE || type == PT_PPIP;
}

// The phase one pipe further from the exit: 2 gives 4, 4 gives 3 and 3 gives 2 again.
int NextPhase(int phase)
{
    return phase % 3 + 2;
}

int PreviousPhase(int phase)
{
    return (phase + 2) % 3 + 2;
}

int StoredElement(const Particle& holder)
{
    return holder.tmp & kStoredElement;
}

bool IsAvailable(const Simulation* sim, int type)
{
    return type > 0 && type < kElementSlots && sim->elements[type].Available == 1;
}

// A pipe's own pixel, rounded from its position.
void PositionOf(const Particle& pipe, int& x, int& y)
{
    x = static_cast<int>(pipe.x + 0.5f);
    y = static_cast<int>(pipe.y + 0.5f);
}

// The index of a pipe at (x, y) that a pipe of the given phase may hand its particle to, or -1.
int ValidTarget(const Simulation* sim, int x, int y, int phase)
{
    const int32_t entry = sim->particleMap[y][x];
    if (!IsPipe(MapEntryType(entry)))
    {
        return -1;
    }
    const Particle& target = sim->particles[MapEntryIndex(entry)];
    // The following phase lies further from the exit, so phase 2 will not pass to 4 but may pass
    // to 3 or another 2. A pipe already holding something is refused, since the pass would
    // overwrite it.
    return target.ctype != NextPhase(phase) && StoredElement(target) == 0 ? MapEntryIndex(entry) : -1;
}

// SetUpNeighbours stores the direction leading from the exit side to this pipe, so the way out is
// its opposite: a stored 6, (1, 0), gives 1, (-1, 0).
int DirectedTargetDirection(const Particle& pipe)
{
    return 7 - ((pipe.tmp >> 10) & 7);
}

// Passes the particle and flags a receiver whose index is above origin: with origin 40, pipe 55 is
// flagged and skips its next transport, while pipe 12 is not.
void Move(Simulation* sim, int from, int to, int origin)
{
    Element_PIPE::PassStored(&sim->particles[from], &sim->particles[to]);
    // The pass has yet to reach this pipe: it must not move the particle again this frame.
    if (to > origin)
    {
        sim->particles[to].flags |= kPipeReceivedFlag;
    }
}

// Puts the holder's particle into the first free slot of the portal at (x, y) for the given row.
void ReleaseIntoPortal(Simulation* sim, Particle& holder, const Particle& portal, int row)
{
    const int channel = std::clamp(portal.tmp, 0, kPortalChannels - 1);
    // If all slots of the row are taken, the loop ends without a release and the particle stays in
    // the holder.
    for (Particle& slot : sim->portalStore[channel][row])
    {
        if (slot.type == 0)
        {
            Element_PIPE::ReleaseStored(sim->elements, &holder, &slot);
            return;
        }
    }
}

// Lets the holder's particle out onto an empty pixel.
void ReleaseOnto(Simulation* sim, Particle& holder, int x, int y)
{
    const int made = step::CreateWhereFree(sim, x, y, StoredElement(holder), -1);
    if (made >= 0)
    {
        Element_PIPE::ReleaseStored(sim->elements, &holder, &sim->particles[made]);
    }
}

// Lets the particle of pipe index out at (x, y): into a portal there or onto an empty pixel.
void Output(Simulation* sim, int index, int x, int y, int row)
{
    const int32_t entry = sim->particleMap[y][x];
    if (MapEntryType(entry) == PT_PRTI)
    {
        ReleaseIntoPortal(sim, sim->particles[index], sim->particles[MapEntryIndex(entry)], row);
    }
    else if (entry == 0)
    {
        ReleaseOnto(sim, sim->particles[index], x, y);
    }
}

// Three random tries from pipe index, count pipes into the transfer.
void RandomTransfer(Simulation* sim, int index, int count, int origin)
{
    int x, y;
    PositionOf(sim->particles[index], x, y);
    // One random number serves all three tries, three bits each: 83 gives the directions 3, 2 and
    // 1.
    const int directions = Random();
    for (int shift = 0; shift < 9; shift += 3)
    {
        const int d = (directions >> shift) & 7;
        const int nx = x + kDx[d];
        const int ny = y + kDy[d];
        const int target = ValidTarget(sim, nx, ny, sim->particles[index].ctype);
        const int32_t entry = sim->particleMap[ny][nx];
        if (target >= 0)
        {
            Move(sim, index, target, origin);
            // The raised count ends the chain: PassAlong stops above 1, so a particle crosses at
            // most two pipes in one transfer.
            Element_PIPE::PassAlong(sim, target, count + 1, origin);
            count++;
        }
        else if (MapEntryType(entry) == PT_PRTI)
        {
            if (StoredElement(sim->particles[index]) != 0)
            {
                // The count picks the portal row. It starts at 0 or 1 in the calls here and can
                // rise twice before the last try, so rows 0 to 3 can be asked for.
                ReleaseIntoPortal(sim, sim->particles[index], sim->particles[MapEntryIndex(entry)], count);
            }
            count++;
        }
    }
}

// The switch and reverse commands a powered pipe was given in the previous frame.
void CarryOutCommands(Simulation* sim, Particle& pipe, int x, int y)
{
    const bool wasOff = (pipe.tmp & kSwitchedOff) != 0;
    bool changed = false;
    // If both commands are set, switching on wins.
    if (pipe.tmp & kOnCommand)
    {
        pipe.tmp &= ~kSwitchedOff;
        changed = wasOff;
    }
    else if (pipe.tmp & kOffCommand)
    {
        pipe.tmp |= kSwitchedOff;
        changed = !wasOff;
    }
    // Bricks are touched only when the state really flips: tmp 1 marks the shell of a running
    // pipe, the value Grow gives the bricks of a PPIP, and 0 that of a stopped one.
    if (changed)
    {
        const int shell = (pipe.tmp & kSwitchedOff) ? 0 : 1;
        step::ScanNeighbours(x, y, 2, sim->particleMap, true,
                             [&](int, int, int32_t entry)
                             {
                                 if (MapEntryType(entry) == PT_BRCK)
                                 {
                                     sim->particles[MapEntryIndex(entry)].tmp = shell;
                                 }
                                 return false;
                             });
    }
    if (pipe.tmp & kReverseCommand)
    {
        pipe.tmp ^= kReversed;
        if (pipe.ctype == 2 || pipe.ctype == 4)
        {
            // Swapping 2 and 4 while 3 stays turns the order 2, 4, 3 into 4, 2, 3, so what was the
            // following phase becomes the previous one.
            pipe.ctype = 6 - pipe.ctype;
        }
        if (pipe.tmp & kSinglePath)
        {
            // Bits 9 to 12 are the flag and direction in use, bits 13 to 16 those of the other
            // way. If no other way was recorded, the flag swapped in is 0 and the pipe transfers
            // at random from then on.
            const int forward = (pipe.tmp >> 9) & 0xF;
            const int back = (pipe.tmp >> 13) & 0xF;
            pipe.tmp = (pipe.tmp & ~0x1FE00) | (back << 9) | (forward << 13);
        }
    }
    // Cleared so that a command is carried out once.
    pipe.tmp &= ~kCommands;
}

// Passes this pipe's phase on to the waiting pipes around it and marks a lone follower as a single path.
void SetUpNeighbours(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    int counted = 0;
    int last = -1;
    for (int d = 0; d < 8; d++)
    {
        const int32_t entry = sim->particleMap[y + kDy[d]][x + kDx[d]];
        if (!IsPipe(MapEntryType(entry)))
        {
            continue;
        }
        Particle& other = sim->particles[MapEntryIndex(entry)];
        if (other.ctype == 1)
        {
            // A waiting pipe joins with life 6 and sets up its own neighbours when the countdown
            // reaches 3, so the phases spread as a wave.
            other.life = 6;
            other.ctype = NextPhase(self.ctype);
            if (self.tmp & kSinglePath)
            {
                // The direction d leads from self to other, so other sends against it to reach
                // self; the opposite way goes into self for use after a reversal.
                other.tmp |= kDirected | d << 10;
                self.tmp |= kHasBack | (7 - d) << 14;
            }
        }
        else if (other.ctype == PreviousPhase(self.ctype))
        {
            // The pipe this one was set up from lies on the exit side and is not counted as a
            // follower.
            continue;
        }
        counted++;
        last = MapEntryIndex(entry);
    }
    if (counted == 1)
    {
        // With exactly one follower there is no branch, so that follower may in turn give its own
        // followers a fixed direction.
        sim->particles[last].tmp |= kSinglePath;
    }
}

void Transport(Simulation* sim, int index)
{
    Particle& self = sim->particles[index];
    if (StoredElement(self) == 0)
    {
        return;
    }
    if (!(self.tmp & kDirected))
    {
        RandomTransfer(sim, index, 0, index);
        return;
    }
    int x, y;
    PositionOf(self, x, y);
    const int d = DirectedTargetDirection(self);
    const int target = ValidTarget(sim, x + kDx[d], y + kDy[d], self.ctype);
    if (target < 0)
    {
        Output(sim, index, x + kDx[d], y + kDy[d], 0);
        return;
    }
    Move(sim, index, target, index);
    Element_PIPE::PassAlong(sim, target, 1, index);
}

// Lets the particle out onto an empty pixel beside the pipe or takes in what lies there.
void IntakeAndOutput(Simulation* sim, int index, int x, int y, int emptyNeighbours)
{
    Particle& self = sim->particles[index];
    const int d = Random() & 7;
    const int nx = x + kDx[d];
    const int ny = y + kDy[d];
    int32_t entry = sim->particleMap[ny][nx];
    // A pixel empty in particleMap may still hold something in photonMap, which is then taken in
    // rather than covered.
    if (entry == 0 && sim->photonMap[ny][nx] == 0)
    {
        if (emptyNeighbours != 0 && StoredElement(self) != 0)
        {
            ReleaseOnto(sim, self, nx, ny);
        }
        return;
    }
    if (StoredElement(self) != 0)
    {
        return;
    }
    if (entry == 0)
    {
        entry = sim->photonMap[ny][nx];
    }
    const int type = MapEntryType(entry);
    Particle& other = sim->particles[MapEntryIndex(entry)];
    if (sim->elements[type].Properties & kTakenInProperties)
    {
        if (type == PT_SOAP)
        {
            // Unlinking and storing both work on the particle while it still exists, so its
            // removal has to come last.
            Element_SOAP::UnlinkBubble(sim, MapEntryIndex(entry));
        }
        Element_PIPE::StoreParticle(&other, &self);
        sim->RemoveParticle(MapEntryIndex(entry));
    }
    else if (type == PT_STOR && IsAvailable(sim, other.tmp) &&
             (sim->elements[other.tmp].Properties & kTakenInProperties))
    {
        Element_PIPE::PassStored(&other, &self);
    }
}

// Walls that keep a pipe's exit closed.
bool BlocksExit(const Simulation* sim, int x, int y)
{
    const int wall = sim->wallMap[y / kCellSize][x / kCellSize];
    return wall == WL_CNDTW || wall == WL_WALL || wall == WL_AIR ||
           (wall == WL_EWALL && sim->electricMap[y / kCellSize][x / kCellSize] == 0);
}

// A pipe not yet working: builds its shell, then waits for an opening beside it.
void Grow(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    // From life 10 down, empty pixels within two of the pipe are filled with brick, again in each
    // step while ctype is 0. The scan needs x and y at least two pixels inside the map.
    if (self.ctype == 0 && self.life <= 10)
    {
        for (int rx = -2; rx <= 2; rx++)
        {
            for (int ry = -2; ry <= 2; ry++)
            {
                if ((rx != 0 || ry != 0) && sim->particleMap[y + ry][x + rx] == 0)
                {
                    const int brick = sim->CreateParticle(kCreateWherePossible, x + rx, y + ry, PT_BRCK, -1);
                    if (brick >= 0 && self.type == PT_PPIP)
                    {
                        sim->particles[brick].tmp = 1;
                    }
                }
            }
        }
        if (self.life <= 1)
        {
            self.ctype = 1;
        }
    }
    else if (self.ctype == 1 && self.life == 0)
    {
        for (int d = 0; d < 8; d++)
        {
            const int nx = x + kDx[d];
            const int ny = y + kDy[d];
            if (sim->particleMap[ny][nx] == 0 && !BlocksExit(sim, nx, ny))
            {
                // Life 50 starts the countdown that makes this pipe an exit at life 2; a
                // neighbour's set-up may claim it sooner, as ctype is still 1.
                self.life = 50;
                break;
            }
        }
    }
    else if (self.ctype == 1 && self.life == 5)
    {
        bool alone = true;
        for (int d = 0; d < 8; d++)
        {
            alone = alone && !IsPipe(MapEntryType(sim->particleMap[y + kDy[d]][x + kDx[d]]));
        }
        if (alone)
        {
            self.tmp |= kSinglePath;
        }
    }
    else if (self.ctype == 1 && self.life == 2)
    {
        self.ctype = 2;
        self.life = 6;
    }
}
} // namespace

void Element_PIPE::ReleaseStored(const Element* elements, Particle* holder, Particle* out)
{
    const int type = StoredElement(*holder);
    out->type = type;
    out->temp = holder->temp;
    out->life = holder->tmp2;
    // A fighter keeps the record its creation gave it: the one it had may be another's by now.
    if (type != PT_FIGH)
    {
        out->tmp = step::TruncateToInt(holder->pavg0);
    }
    out->ctype = step::TruncateToInt(holder->pavg1);
    out->tmp2 = 0;
    out->flags = 0;
    out->dcolour = 0;
    if (!(elements[type].Properties & ELEM_ENERGY))
    {
        out->vx = 0.0f;
        out->vy = 0.0f;
    }
    // A photon of no colour would be invisible: it leaves with every colour.
    if (type == PT_PHOT && out->ctype == 0x40000000)
    {
        out->ctype = kAllWavelengths;
    }
    // An element of 0 alone marks the holder as empty; path and switch bits stay, and the other
    // stored fields keep their old values.
    holder->tmp &= ~kStoredElement;
}

void Element_PIPE::StoreParticle(const Particle* src, Particle* holder)
{
    holder->tmp = (holder->tmp & ~kStoredElement) | (src->type & kStoredElement);
    holder->temp = src->temp;
    holder->tmp2 = src->life;
    holder->pavg0 = static_cast<float>(src->tmp);
    // A float is exact for whole numbers up to 2 to the power 24; beyond that the ctype may be
    // rounded. 0x3FFFFFFF, for example, becomes 0x40000000, the value ReleaseStored replaces by
    // kAllWavelengths for a photon.
    holder->pavg1 = static_cast<float>(src->ctype);
}

void Element_PIPE::PassStored(Particle* from, Particle* to)
{
    to->temp = from->temp;
    to->tmp = (to->tmp & ~kStoredElement) | StoredElement(*from);
    to->pavg0 = from->pavg0;
    to->tmp2 = from->tmp2;
    to->pavg1 = from->pavg1;
    from->tmp &= ~kStoredElement;
}

void Element_PIPE::PassAlong(Simulation* sim, int index, int count, int origin)
{
    const Particle& pipe = sim->particles[index];
    if (StoredElement(pipe) == 0 || count > 1)
    {
        return;
    }
    if (!(pipe.tmp & kDirected))
    {
        RandomTransfer(sim, index, count, origin);
        return;
    }
    int x, y;
    PositionOf(pipe, x, y);
    const int d = DirectedTargetDirection(pipe);
    const int target = ValidTarget(sim, x + kDx[d], y + kDy[d], pipe.ctype);
    if (target < 0)
    {
        Output(sim, index, x + kDx[d], y + kDy[d], count);
        return;
    }
    Move(sim, index, target, origin);
    if (count == 0)
    {
        PassAlong(sim, target, 1, origin);
    }
}

int Element_PIPE::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (!IsAvailable(sim, StoredElement(self)))
    {
        self.tmp &= ~kStoredElement;
    }
    if (self.tmp & kCommands)
    {
        CarryOutCommands(sim, self, x, y);
    }
    if (self.ctype >= 2 && self.ctype <= 4)
    {
        // Tested after the commands, so switching off stops transport and intake in the same step;
        // the pipe keeps what it holds.
        if (self.tmp & kSwitchedOff)
        {
            return 0;
        }
        if (self.life == 3)
        {
            SetUpNeighbours(sim, index, x, y);
            return 0;
        }
        // The particle arrived through the transfer of a pipe with a lower index. Skipping
        // Transport once keeps it from running down the whole line in one frame.
        if (self.flags & kPipeReceivedFlag)
        {
            self.flags &= ~kPipeReceivedFlag;
        }
        else
        {
            Transport(sim, index);
        }
        // Comes after Transport, so a pipe that has just handed on its particle can take in a new
        // one in the same step.
        if (otherNeighbours != 0)
        {
            IntakeAndOutput(sim, index, x, y, emptyNeighbours);
        }
        return 0;
    }
    Grow(sim, index, x, y);
    // Grow may just have moved ctype on; only a pipe still building its shell can take part in the
    // recipe.
    if (self.ctype != 0)
    {
        return 0;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PPIP, 0);
}

int Element_PIPE::Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                       int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                       int* fireG, int* fireB)
{
    const Simulation* sim = renderer->simulation;
    const int stored = StoredElement(*particle);
    if (stored != 0 && IsAvailable(sim, stored))
    {
        const ElementGraphics& cached = renderer->elementGraphics[stored];
        if (cached.ready)
        {
            *pixelMode = cached.pixelMode;
            *colourA = cached.colourA;
            *colourR = cached.colourR;
            *colourG = cached.colourG;
            *colourB = cached.colourB;
            *fireA = cached.fireA;
            *fireR = cached.fireR;
            *fireG = cached.fireG;
            *fireB = cached.fireB;
            return 0;
        }
        // A scratch particle of the drawing alone: it looks as the stored one would on its own.
        Particle look{};
        // ReleaseStored empties its holder, so it is given a copy and the real particle keeps its
        // contents.
        Particle holder = *particle;
        ReleaseStored(sim->elements, &holder, &look);
        const Element& element = sim->elements[stored];
        *colourR = (element.Colour >> 16) & 0xFF;
        *colourG = (element.Colour >> 8) & 0xFF;
        *colourB = element.Colour & 0xFF;
        const ElementDrawFunc draw = element.DrawFunc != nullptr ? element.DrawFunc : &Element::BasicDraw;
        draw(renderer, &look, x, y, pixelMode, colourA, colourR, colourG, colourB, fireA, fireR, fireG,
             fireB);
        return 0;
    }
    // A pipe showing no stored element is dark red, green or blue for phases 2, 3 and 4; other
    // phases keep the colour passed in.
    switch (particle->ctype)
    {
    case 2:
        *colourR = 50;
        *colourG = 1;
        *colourB = 1;
        break;
    case 3:
        *colourR = 1;
        *colourG = 50;
        *colourB = 1;
        break;
    case 4:
        *colourR = 1;
        *colourG = 1;
        *colourB = 50;
        break;
    default:
        break;
    }
    return 0;
}
