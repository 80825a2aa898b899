#pragma once

#include "physics/Element.h"
#include "physics/Particle.h"
#include "physics/Sign.h"
#include "physics/SimulationConstants.h"
#include "physics/SimulationTables.h"
#include "physics/StickmanRecord.h"

#include <cstdint>
#include <vector>

class Air;
class NewtonianGravity;
class SimTool;

constexpr int kFighterSlots = 100;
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

private:
    void CopyTables();
    void CopyLifeTables();
    void CopyElementTable();
};
