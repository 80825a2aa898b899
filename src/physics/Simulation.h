#pragma once

#include "physics/Element.h"
#include "physics/Particle.h"
#include "physics/Sign.h"
#include "physics/SimulationConstants.h"
#include "physics/SimulationTables.h"
#include "physics/StickmanRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class Air;
class DiscoveryListener;
class NewtonianGravity;
class SimTool;

constexpr int kFighterSlots = 100;
// Not an element: the type stick figures emit as wind, which creation turns into pressure.
constexpr int kWindType = 256;
constexpr int kPortalChannels = 101;
constexpr int kPortalDirections = 8;
constexpr int kPortalSlots = 80;
constexpr int kWirelessChannels = 101;
constexpr int kLifeNeighbourTallies = 9;

// The whole state of one field. About 24 MB: create it on the heap, never on the stack, and never copy
// it. Every member is public and read and written directly by the simulation and element code.
class Simulation
{
public:
    using CellFloatMap = float (*)[kCellsWide]; // a live 153 x 96 map, indexed [cellY][cellX]

    NewtonianGravity* gravity; // owned
    Air* air;                  // owned
    std::vector<Sign> signs;
    Element elements[kElementSlots];
    bool elementsAcquired[kElementSlots]; // discovered elements
    std::vector<SimTool*> tools;          // owned, by tool id
    int* latentHeat;                      // owned, kElementSlots entries
    WallType wallTypes[kWallTypeCount];
    LifeRuleEntry lifeRuleMenu[kLifeRuleCount];
    int lifeTypes[kLifeRuleCount];
    int lifeRules[kLifeRuleRows][kLifeRuleColumns];
    MenuSectionEntry menuSections[kMenuSectionCount];
    int32_t tickCount; // running frames
    int32_t replaceElement;
    int32_t paintFlags; // used when a painting call passes -1: 1 replace mode, 2 specific delete
    uint8_t moveTable[kElementSlots][kElementSlots]; // by mover type, occupant type
    int32_t debugParticleIndex;
    int32_t highestIndex; // loops over particles run 0..highestIndex inclusive
    int32_t freeHead;     // first free slot, -1 none
    int32_t particleCount;
    int32_t typeCounts[kElementSlots];
    int32_t wirelessCountdown;
    uint8_t stackingCheckPending;
    int32_t flashIntensity;
    int32_t pendingEmpTriggers;
    uint8_t idleElectrodeCountValid;
    int32_t idleElectrodeCount;
    int32_t nextLightningTick;
    StickmanRecord stickman1;
    StickmanRecord stickman2;
    StickmanRecord fighterRecords[kFighterSlots];
    uint8_t fighterCount;
    uint8_t gravityWallsChanged;
    Particle portalStore[kPortalChannels][kPortalDirections][kPortalSlots];
    int32_t portalDx[kPortalDirections]; // clockwise from the upper left
    int32_t portalDy[kPortalDirections];
    int32_t wirelessChannels[kWirelessChannels][2]; // current, next
    int32_t lifeFrameCounter;
    int32_t lifeSpeed;
    uint8_t lifeMap[kFieldHeight][kFieldWidth]; // rule index + 1 per pixel
    uint16_t lifeCounts[kFieldHeight][kFieldWidth][kLifeNeighbourTallies];
    CellFloatMap airVelocityX;
    CellFloatMap airVelocityY;
    CellFloatMap pressure;
    CellFloatMap ambientHeat;
    // The gravity maps are re-pointed at every hand-over of the gravity solver: never keep them.
    CellFloatMap gravityX;
    CellFloatMap gravityY;
    CellFloatMap gravityMagnitude;
    CellFloatMap gravityMass;
    uint8_t wallMap[kCellsHigh][kCellsWide];
    uint8_t electricMap[kCellsHigh][kCellsWide]; // 0 = unpowered
    float fanVelocityX[kCellsHigh][kCellsWide];
    float fanVelocityY[kCellsHigh][kCellsWide];
    Particle particles[kMaxParticles];
    int32_t particleMap[kFieldHeight][kFieldWidth]; // non-energy particles: type | index << 8
    int32_t photonMap[kFieldHeight][kFieldWidth];   // energy particles
    int32_t pixelCounts[kFieldHeight][kFieldWidth];
    int32_t edgeMode;    // 0 void, 1 solid, 2 loop
    int32_t gravityMode; // 0 vertical, 1 off, 2 radial
    int32_t legacyEnable;
    int32_t ambientHeatEnable;
    int32_t waterEqualisation;
    int32_t paused;
    int32_t singleFrame; // frames still to run while paused
    int32_t prettyPowder;
    int32_t sandEffectShift; // -20..20
    int32_t sandEffectAngle; // 0..359
    int32_t definedElementCount;
    bool acquisitionSuspended;

    // A ready, empty field with the built-in elements and only the starting elements discovered.
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Empties the field: particles, free list, maps, walls, fans, signs, air, gravity, stick figures and
    // counters. Elements, discoveries and options other than the edge mode are kept.
    void Clear();
    // Sets the edge mode (0 void, 1 solid, 2 loop; anything else is stored as 0) and rewrites the border
    // cells: WALL in solid mode, no wall otherwise.
    void ApplyEdgeMode(int mode);

    // Particle life cycle and element discovery. Every operation keeps the free list, the particle and
    // photon maps, typeCounts and the stick-figure and fighter records consistent with the particles.

    // Puts a particle of type (an element id, or kWindType) at pixel (x, y). index -1: a new particle
    // where the move rules let it in; -2: as a brush places it (an occupied pixel is never replaced, a
    // clone-like occupant takes the type instead); -3: forced; 0 or more: re-make that live particle in
    // place. variant is the rule of LIFE, the power of LIGH or the tmp of TESC. Returns the index made
    // (for SPRK, the conductor sparked), or -1 when nothing was made.
    int CreateParticle(int index, int x, int y, int type, int variant);
    // Frees slot index; a slot already free only loses stale map entries.
    void RemoveParticle(int index);
    // Removes the energy particle at (x, y), else the other particle there, if any.
    void RemoveParticleAt(int x, int y);
    // Turns the live particle index, standing at (x, y), into type in place, keeping its other fields. A
    // change into nothing, an unavailable type or a second unique figure or spawn point removes it.
    void ChangeParticleType(int index, int x, int y, int type);
    // The first available element 1..255 whose display name equals name ignoring case, or -1.
    int FindElementByName(const std::string& name) const;

    // Marks type discovered when it qualifies (by its menu section, or once more than nine exist) and
    // discovery is not suspended; logs the find and checks achievements through discoveryListener.
    void AcquireElement(int type);
    // Passes a menu rebuild that discovery asked for on to discoveryListener. The owner calls it after
    // every painting call and frame step, never from inside one. Returns whether it rebuilt.
    bool DeliverMenuRebuild();

    // Movement rules and the wire flood that creation relies on.

    // Fills moveTable from the element records; the constructor calls it once.
    void BuildMoveTable();
    // 0 blocked, 1 swap, 2 pass, for a mover of type entering pixel (x, y). When occupant is given and
    // the pixel is inside the field, it receives the pixel's particle-map entry with the occupant's
    // current type in the low byte (0 for an empty pixel).
    int ClassifyMove(int type, int x, int y, int32_t* occupant) const;
    // Whether the wall of the cell under pixel (x, y) stops type.
    bool WallBlocksType(int x, int y, int type) const;
    // Creates fill (type | variant << 8) over the whole connected wire of conductor (-1: the type at the
    // pixel) through (x, y). Returns 1 when something was made or the pixel is no fillable wire, 0 when
    // nothing was made, -1 when the work list overflowed.
    int FloodSpark(int x, int y, int fill, int conductor);

    DiscoveryListener* discoveryListener = nullptr; // not owned; null: nobody shows this field
    bool menuRebuildPending = false;                // discovery found an element since the last delivery

private:
    int SparkParticleAt(int index, int x, int y);
    void DrawOntoParticle(int occupantEntry, int type, int variant);
    bool PlaceForNewParticle(int index, int x, int y, int type) const;
    int TakeSlot(int index);
    int FillSlot(int slot, int x, int y, int type, int variant);
    bool ClaimFigureRecord(int type, int& fighterRecord);
    float StartingTemperature(int type) const;
    void SetStartingValues(int slot, int x, int y, int type, int variant, int fighterRecord);
    void AimLightning(Particle& lightning, int x, int y);
    void TintPowder(Particle& powder, int type);
    void BlowWind(int x, int y);
    void MapParticle(int index, int x, int y, int type);
    void UnmapParticle(int index);
    void ForgetParticle(int index);
    void FreeSlot(int index);
    void RetypeParticle(int index, int x, int y, int type);
    void ReleaseFighterRecord(int record);
    int FreeFighterRecord() const;
    bool UniqueTypeExists(int type) const;
    bool IsWirePixel(int x, int y, int conductor) const;
    bool IsFillableWirePixel(int x, int y, int conductor) const;

    std::vector<uint32_t> floodStack; // FloodSpark's work list, kept between calls

    void CopyTables();
    void CopyLifeTables();
    void CopyElementTable();
};
