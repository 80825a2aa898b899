/*
 * Sets up a field, empties it, tears it down and switches its options. The constructor creates the
 * gravity and air solvers, copies the built-in tables into fixed arrays and then calls Clear,
 * which also empties a field already in use. Clear and ApplyOptions both reach the border walls
 * through ApplyEdgeMode, so the stored edge mode and the border change together.
 */
#include "physics/Simulation.h"

#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/sim_tools/SimToolList.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Read in pairs with the row below: index 0 is (-1, -1), and the opposite direction is four
// further on, index 4 being (1, 1).
constexpr int32_t kPortalDxValues[kPortalDirections] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int32_t kPortalDyValues[kPortalDirections] = {-1, -1, -1, 0, 1, 1, 1, 0};
// The elements a new player starts with.
constexpr int kStartingElements[] = {PT_WATR, PT_FIRE, PT_STNE, PT_O2};

// Pass the array itself: sizeof sees its full size through the reference, whereas a pointer member
// such as pressure would only be nulled.
template <typename T> void ZeroFill(T& member)
{
    std::memset(static_cast<void*>(&member), 0, sizeof(member));
}
} // namespace

Simulation::Simulation()
    : gravity(nullptr), air(nullptr), latentHeat(nullptr), tickCount(0), replaceElement(0), paintFlags(0),
      debugParticleIndex(0), highestIndex(0), freeHead(0), particleCount(0), wirelessCountdown(0),
      stackingCheckPending(0), flashIntensity(0), pendingEmpTriggers(0), idleElectrodeCountValid(0),
      idleElectrodeCount(0), nextLightningTick(0), fighterCount(0), gravityWallsChanged(0),
      lifeFrameCounter(0), lifeSpeed(1), airVelocityX(nullptr), airVelocityY(nullptr), pressure(nullptr),
      ambientHeat(nullptr), gravityX(nullptr), gravityY(nullptr), gravityMagnitude(nullptr),
      gravityMass(nullptr), edgeMode(EdgeVoid), gravityMode(0), legacyEnable(0), ambientHeatEnable(0),
      waterEqualisation(0), paused(0), singleFrame(0), prettyPowder(0), sandEffectShift(0),
      sandEffectAngle(0), definedElementCount(0), acquisitionSuspended(false)
{
    std::copy(std::begin(kPortalDxValues), std::end(kPortalDxValues), portalDx);
    std::copy(std::begin(kPortalDyValues), std::end(kPortalDyValues), portalDy);
    ZeroFill(typeCounts);
    // The remaining large arrays are all rewritten by Clear below; zero them first so that nothing is
    // ever read uninitialised, whatever Clear leaves alone.
    ZeroFill(elementsAcquired);
    ZeroFill(moveTable);
    // Clear does not touch lifeMap or pixelCounts, so their first values come from here.
    ZeroFill(lifeMap);
    ZeroFill(pixelCounts);
    ZeroFill(stickman1);
    ZeroFill(stickman2);

    gravity = new NewtonianGravity();
    ViewGravityMaps();
    // The solver gets the address of the field's own wall map, not a copy, so later wall changes
    // are visible to it.
    gravity->wallMap = wallMap;

    air = new Air(*this);
    airVelocityX = air->velocityX;
    airVelocityY = air->velocityY;
    pressure = air->pressure;
    ambientHeat = air->ambientHeat;

    CopyTables();
    CopyElementTable();
    tools = BuildSimToolList();
    CopyLifeTables();

    stickman1.command = 0;
    stickman2.command = 0;
    // Needs the element records, so CopyElementTable has to run first.
    BuildMoveTable();
    Clear();
    // wallMap has no defined contents until Clear has zeroed it, so the mask is built last.
    gravity->BuildMask();
}

Simulation::~Simulation()
{
    delete[] latentHeat;
    delete gravity;
    delete air;
    for (SimTool* tool : tools)
    {
        delete tool;
    }
}

// std::copy checks no bounds: a built table longer than its array would overrun it, and a short
// heat table would leave the tail of latentHeat uninitialised.
void Simulation::CopyTables()
{
    const std::vector<MenuSectionEntry> sections = BuildMenuSections();
    std::copy(sections.begin(), sections.end(), menuSections);
    const std::vector<WallType> walls = BuildWallTypes();
    std::copy(walls.begin(), walls.end(), wallTypes);
    const std::vector<int32_t> heat = BuildLatentHeat();
    latentHeat = new int[kElementSlots];
    std::copy(heat.begin(), heat.end(), latentHeat);
}

void Simulation::CopyLifeTables()
{
    const std::vector<LifeRuleRow> rules = BuildLifeRules();
    for (int row = 0; row < kLifeRuleRows; row++)
    {
        std::copy(rules[row].begin(), rules[row].end(), lifeRules[row]);
    }
    const std::vector<int32_t> types = BuildLifeTypes();
    std::copy(types.begin(), types.end(), lifeTypes);
    const std::vector<LifeRuleEntry> menu = BuildLifeRuleMenu();
    std::copy(menu.begin(), menu.end(), lifeRuleMenu);
}

void Simulation::CopyElementTable()
{
    const std::vector<Element> table = BuildElementTable();
    definedElementCount = static_cast<int32_t>(table.size());
    for (int id = 0; id < kElementSlots; id++)
    {
        // Ids beyond the built table get a default Element, so a lookup by any slot id reads an
        // initialised record.
        elements[id] = id < definedElementCount ? table[id] : Element();
        elementsAcquired[id] = std::find(std::begin(kStartingElements), std::end(kStartingElements), id) !=
                               std::end(kStartingElements);
    }
}

void Simulation::Clear()
{
    flashIntensity = 0;
    pendingEmpTriggers = 0;
    signs.clear();
    ZeroFill(wallMap);
    ZeroFill(electricMap);

    ZeroFill(particles);
    // A free slot keeps the index of the next free one in life: slot 0 holds 1, slot 1 holds 2,
    // and the last holds -1 to end the list.
    for (int i = 0; i < kMaxParticles - 1; i++)
    {
        particles[i].life = i + 1;
    }
    particles[kMaxParticles - 1].life = -1;
    freeHead = 0;
    highestIndex = 0;

    ZeroFill(particleMap);
    ZeroFill(fanVelocityX);
    ZeroFill(fanVelocityY);
    ZeroFill(photonMap);

    ZeroFill(wirelessChannels);
    ZeroFill(lifeSources);
    ZeroFill(portalStore);
    ZeroFill(fighterRecords);
    ZeroFill(typeCounts);
    fighterCount = 0;
    stickman1.present = 0;
    stickman2.present = 0;
    // Zero would name the first particle slot, so -1 stands for none.
    stickman1.spawnIndex = -1;
    stickman2.spawnIndex = -1;

    gravity->ResetMaps();
    air->ClearPressureAndVelocity();
    air->ResetAmbientHeat();
    // Has to follow the zeroing of wallMap, which also wiped the border; in solid mode this puts
    // the walls back.
    ApplyEdgeMode(edgeMode);
}

FieldOptions Simulation::Options() const
{
    FieldOptions options;
    options.edgeMode = edgeMode;
    options.gravityMode = gravityMode;
    options.airMode = air->airMode;
    // Any non-zero flag reads as true and ApplyOptions writes back 1, so a stored 5 becomes 1
    // after a round trip.
    options.legacyHeat = legacyEnable != 0;
    options.waterEqualisation = waterEqualisation != 0;
    options.ambientHeat = ambientHeatEnable != 0;
    return options;
}

void Simulation::ApplyOptions(const FieldOptions& options)
{
    // Checked before the comparison, so an unknown mode counts as void: 7 on a looping field
    // switches it to void, but on a void field changes nothing.
    const int checkedEdgeMode = IsEdgeMode(options.edgeMode) ? options.edgeMode : EdgeVoid;
    if (checkedEdgeMode != edgeMode)
    {
        ApplyEdgeMode(checkedEdgeMode);
    }
    const bool knownGravity =
        options.gravityMode >= kVerticalGravity && options.gravityMode <= kLastGravityMode;
    gravityMode = knownGravity ? options.gravityMode : kVerticalGravity;
    const bool knownAir = options.airMode >= Air::kAirOn && options.airMode <= Air::kAirFrozen;
    air->airMode = knownAir ? options.airMode : Air::kAirOn;
    legacyEnable = options.legacyHeat ? 1 : 0;
    waterEqualisation = options.waterEqualisation ? 1 : 0;
    ambientHeatEnable = options.ambientHeat ? 1 : 0;
}

void Simulation::ApplyEdgeMode(int mode)
{
    edgeMode = IsEdgeMode(mode) ? mode : EdgeVoid;
    const uint8_t borderWall = edgeMode == EdgeSolid ? WL_WALL : WL_ERASE;
    for (int x = 0; x < kCellsWide; x++)
    {
        wallMap[0][x] = borderWall;
        wallMap[kCellsHigh - 1][x] = borderWall;
    }
    // The corners were set with the top and bottom rows, so with 96 rows this covers 1 to 94.
    for (int y = 1; y < kCellsHigh - 1; y++)
    {
        wallMap[y][0] = borderWall;
        wallMap[y][kCellsWide - 1] = borderWall;
    }
}
