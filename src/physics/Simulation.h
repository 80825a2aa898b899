#pragma once

#include "physics/CellSample.h"
#include "physics/EdgeMode.h"
#include "physics/FieldOptions.h"
#include "physics/RandomGenerator.h"
#include "physics/SimulationConstants.h"
#include "physics/frame/MapRebuildBuckets.h"
#include "physics/frame/VisitFacts.h"
#include "physics/movement/MoveRule.h"
#include "physics/painting/FillWorkspace.h"
#include "physics/painting/Sign.h"
#include "physics/particles/Particle.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/particles/StickmanRecord.h"
#include "physics/tables/Element.h"
#include "physics/tables/SimulationTables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Air;
class Brush;
class DiscoveryListener;
class GameSave;
class NewtonianGravity;
class SimTool;
class Snapshot;

constexpr int kFighterSlots = 100;
// Not an element: the type stick figures emit as wind, which creation turns into pressure.
constexpr int kWindType = 256;
// Placement modes of Simulation::CreateParticle; an index of 0 or more re-makes that particle.
constexpr int kCreateWherePossible = -1;
constexpr int kCreateAsBrush = -2;
constexpr int kCreateForced = -3;
constexpr int kPortalChannels = 101;
constexpr int kPortalDirections = 8;
constexpr int kPortalSlots = 80;
constexpr int kWirelessChannels = 101;
constexpr int kLifeNeighbourTallies = 9;
// The life of a new spark: frames until its conductor can take another.
constexpr int kSparkLife = 4;
// LOLZ and LOVE grow into 9 x 9 shapes laid on a grid of squares of that size.
constexpr int kPatternSize = 9;
constexpr int kPatternSquaresWide = 68;
constexpr int kPatternSquaresHigh = 42;

// Walls that refuse every move into their cells, whatever the mover or the cell's electricity.
inline bool WallBlocksEveryType(int wall)
{
    return wall == WL_CNDTW || wall == WL_WALL || wall == WL_AIR;
}
// The longest stack a piston scans: one entry per position along a field row.
constexpr int kPistonStackLength = 611;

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
    int32_t pistonStack[kPistonStackLength]; // the pistons' scratch list: a particle index, or -1 empty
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
    uint8_t lifeMap[kFieldHeight][kFieldWidth];     // rule index + 1 per pixel
    uint8_t lifeSources[kFieldHeight][kFieldWidth]; // rule index + 1 of each cell counted this generation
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
    int32_t edgeMode;    // an EdgeMode
    int32_t gravityMode; // 0 vertical, 1 off, 2 radial; options are set through ApplyOptions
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
    // The options the field runs under.
    FieldOptions Options() const;
    // Sets every option, each checked: an edge, gravity or air mode the program does not know (a damaged
    // save, or one from a newer program) becomes the default, void, vertical or on. A changed edge mode
    // rewrites the border cells as ApplyEdgeMode does; an unchanged one leaves walls painted there.
    void ApplyOptions(const FieldOptions& options);
    // Applies the current options as change(FieldOptions&) leaves them.
    template <typename Change> void ChangeOptions(Change change)
    {
        FieldOptions options = Options();
        change(options);
        ApplyOptions(options);
    }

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
    // Puts the particle, as it is, into the slot at the head of the free list and counts it; a stick
    // figure, fighter or spawn point also takes its record. The maps are left to the next rebuild, so
    // that particles sharing a pixel all stay (a save's import places them so). Returns the slot, or -1
    // when no slot is free.
    int AdoptParticle(const Particle& particle);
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
    // MoveBlocked, MoveSwap or MovePass for a mover of type entering pixel (x, y). When occupant is given and
    // the pixel is inside the field, it receives the pixel's particle-map entry with the occupant's
    // current type in the low byte (0 for an empty pixel).
    inline int ClassifyMove(int type, int x, int y, int32_t* occupant) const;
    // Whether the wall of the cell under pixel (x, y) stops type.
    bool WallBlocksType(int x, int y, int type) const;
    // Creates fill (type | variant << 8) over the whole connected wire of conductor (-1: the type at the
    // pixel) through (x, y). Returns 1 when something was made or the pixel is no fillable wire, 0 when
    // nothing was made, -1 when the work list overflowed.
    int FloodSpark(int x, int y, int fill, int conductor);

    // Movement: obstacle and neighbourhood queries, moving one particle, levelling liquids and collapsing
    // overfull pixels.

    // For type >= 0 whether type cannot enter (x, y) (outside the field, or a type above 255, always); for
    // a negative type (glass mode) whether the pixel holds GLAS.
    bool BlocksMove(int type, int x, int y) const;
    // type when a particle of that type stands midway between particles i and j, else 0. For INSL the
    // midpoint is rounded differently and the type found there is returned whatever it is.
    int TypeBetween(int i, int j, int type) const;
    // Packs four values into the bytes of a (lowest first) and four into b; UnpackBytes reverses it.
    static void PackBytes(int& a, int& b, const int first[4], const int second[4]);
    static void UnpackBytes(int a, int b, int first[4], int second[4]);
    // Moves particle index, standing on pixel (x, y), towards (newX, newY) by the move rules, handling
    // what happens at the contact. 1: it stands at the target (or stayed on its pixel); 0: it did not
    // move (blocked, absorbed, captured or changed on the spot); -1: it left the interior and was removed.
    int MoveParticle(int index, int x, int y, float newX, float newY);
    // The contact stage of MoveParticle alone for an integer target: 1 when the mover may take the
    // target (also for its own pixel or a target outside the field), 0 when it does not move.
    int TryMove(int index, int x, int y, int newX, int newY);
    // Moves liquid particle index to a free pixel lower than originalY that its connected body of liquid
    // reaches from (x, y). visitedMark (0 or 4) is flags bit 2 of index; the walk flips that bit in every
    // particle it visits. Returns 0 when index moved, 1 otherwise.
    int EqualiseLiquid(int x, int y, int index, int originalY, int visitedMark);
    // Turns pixels that hold too many particles (by pixelCounts) into black holes; clears
    // stackingCheckPending.
    void ResolveStacking();

    // Photon optics: surfaces met by energy particles, wavelength bands and secondary photons. The type
    // of the surface queries is the mover's (an obstacle is what it cannot enter) or negative (glass).

    // The pixel is an obstacle with at least one orthogonal neighbour that is not.
    bool IsSurfaceCell(int type, int x, int y) const;
    // One step along a surface in a direction allowed by mask (and, after the first step, turning at most
    // one eighth); lastDir is -1 before the first step. Returns false when no step can be made.
    bool NextSurfaceCell(int type, int& x, int& y, int mask, int& lastDir) const;
    // The unit normal at surface pixel (x, y) for a particle arriving along (dx, dy), pointing back to
    // where it came from. Returns false when the surface is too small to give one.
    bool SurfaceNormal(int type, int x, int y, float dx, float dy, float& nx, float& ny) const;
    // The normal of the first surface along the path from (x, y) with velocity (dx, dy). A photon finding
    // PSCN next to NSCN there sparks it.
    bool SurfaceNormalOnPath(int type, float x, float y, float dx, float dy, float& nx, float& ny);
    // A band index 0-29 of the wavelength mask, narrowing a wide mask to a random five-bit window; -1
    // for an empty mask.
    int PickWavelengthBand(int& wavelengths);
    // Makes a photon beside photon index when it lands in GLOW, coloured by the glow's temperature.
    void EmitGlowPhoton(int index);
    // Makes a photon from neutron index when it moves fast enough through GLAS.
    void EmitCherenkovPhoton(int index);

    // Electricity through walls and conductors.

    // Whether the wall of cell (cx, cy) conducts; cells outside the grid never do.
    bool CellConducts(int cx, int cy) const;
    // Powers every conductive wall cell connected to cell (cx, cy), treating one-cell lines that cross
    // as separate wires.
    void ElectrifyWalls(int cx, int cy);
    // Sparks the idle particle of type at (x, y); returns whether it did.
    bool SparkConductorAt(int x, int y, int type);
    // Sparks the idle PSCN at (x, y) when it touches NSCN.
    void SparkPscnAt(int x, int y);

    // Painting for the drawing tools, between frames. Paint values are an element id in the low 8 bits
    // and a variant above them (PaintValue.h); a flags argument of -1 stands for paintFlags. Pixels
    // outside the field are skipped, and a null brush paints nothing. Every fill ends: it visits each
    // pixel or cell at most once, with scratch memory allocated once per simulation.

    // One pixel under a brush with flags used as given; 1 only when a plain creation failed.
    int PaintCell(int x, int y, int value, int flags);
    // The brush shape centred on (x, y); 1 when lightning is refused by its rate limit (for lightning
    // the result of its single PaintCell), else 0.
    int PaintStamp(int x, int y, int value, Brush* brush, int flags);
    // Brush stamps along the line, both ends included.
    void PaintLine(int x1, int y1, int x2, int y2, int value, Brush* brush, int flags);
    // One pixel of a box or fill; 0 only when a plain creation failed.
    int PaintPoint(int x, int y, int value, int flags);
    // Every pixel between two corners in any order, corners included.
    void PaintBox(int x1, int y1, int x2, int y2, int value, int flags);
    // Flood fill from (x, y) over the region of fillOver (-1: decided from the point). -1 when the
    // stack filled up or the eraser starts on an empty pixel without a wall; 1 when the start is
    // refused; an eraser start on an empty wall cell erases the wall region (PaintWallFill's result);
    // else 1 when something was painted or erased and 0 when every creation failed.
    int PaintFill(int x, int y, int value, int fillOver, int flags);
    // Removes the particles, walls and signs with text of the rectangle (x, y)..(x + w, y + h).
    void EraseRect(int x, int y, int w, int h);
    // A one-pixel line of new particles where the move rules let them in, both ends included.
    void CreateParticleLine(int x1, int y1, int x2, int y2, int value);
    // The full rectangle of half-sizes rx, ry around (x, y), without a shape; 0 when a plain creation
    // failed, else 1. Lightning drops one bolt at (x, y) when its pause has run out.
    int PaintRadius(int x, int y, int rx, int ry, int value, int flags);
    // A jagged particle line through n evenly spaced points moved by up to jitter / 2 (Random()).
    void CreateZigzagLine(int x1, int y1, int x2, int y2, int n, int jitter, int value);

    // Walls on the cell grid. ERASE clears a cell, FAN also resets its fan velocity, STREAMLINE is
    // refused next to another streamline, GRAVITY WALL marks the gravity mask for a rebuild and
    // ERASEALL also removes the cell's particles and signs.

    // Paints the cell under the pixel; always 1.
    int PaintWallPoint(int x, int y, int wallType);
    // Paints the cells within rx / 4, ry / 4 cells of the pixel's cell; a brush gives rx, ry. Always 1.
    int PaintWallStamp(int x, int y, int rx, int ry, int wallType, Brush* brush);
    void PaintWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wallType, Brush* brush);
    // PaintWallPoint at every pixel between two corners in any order.
    void PaintWallBox(int x1, int y1, int x2, int y2, int wallType);
    // Fills the connected cells of one wall type (fillOver -1: decided from the start cell). 0 when
    // erasing starts on a cell without a wall, else 1.
    int PaintWallFill(int x, int y, int wallType, int fillOver);
    // The gravity acting at a pixel on a particle whose element has the given gravity.
    void GravityAt(int x, int y, float gravityStrength, float newtonianFactor, float* gx, float* gy) const;

    // Decoration colour in modes 0 SET, 1 ADD, 2 SUB, 3 MUL, 4 DIV, 5 SMDG, 6 CLR; (r, g, b, a) are
    // 0..255, a acting as the strength of modes 1-4. Pixels without a particle are not decorated.

    void DecoratePixel(int x, int y, int r, int g, int b, int a, int mode);
    void DecorateStamp(int x, int y, int r, int g, int b, int a, int mode, Brush* brush);
    void DecorateLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, Brush* brush);
    void DecorateBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode);
    // Sets (r, g, b, a) on every particle of the region around (x, y) whose rendered colour is close to
    // the reference. renderedFrame is the renderer's last frame: 0x00RRGGBB pixels in rows of
    // kScreenWidth, the field in its top-left corner; null does nothing.
    void DecorateFill(const uint32_t* renderedFrame, int x, int y, int r, int g, int b, int a, int refR,
                      int refG, int refB);
    // Whether the rendered pixel at (x, y) is close to (r, g, b).
    bool ColourMatchesAt(const uint32_t* renderedFrame, int x, int y, int r, int g, int b) const;

    // Simulation tools (by tool id, see tools) at a pixel, under a brush, along a line and over a box.
    // A null tool or brush does nothing.

    int ApplyToolAt(int toolId, int x, int y, float strength);
    int ApplyToolStamp(int x, int y, int toolId, Brush* brush, float strength);
    void ApplyToolLine(int x1, int y1, int x2, int y2, int toolId, float strength, Brush* brush);
    void ApplyToolBox(int x1, int y1, int x2, int y2, int toolId, float strength);
    // Writes value into one field of live particle index, the field given by its offset and kind. Only
    // fields that Particle::Fields lists with that kind (0, 2, 3 or 4) are written, with a value valid
    // for them (a type 0..255, a finite float as bits); the bookkeeping follows: "type" goes through
    // ChangeParticleType (0 removes the particle), "x" and "y" move it in its map and only to a position
    // whose pixel lies in the field, "temp" is clamped to the temperature range. Returns whether it wrote.
    bool SetParticleProperty(int index, int fieldOffset, int value, int kind);
    // SetParticleProperty on every particle connected to (x, y) of its element; the region is found
    // first. 0 when (x, y) is empty, 1 when a particle was reached, -1 (logged, nothing written) when
    // memory ran out or the stack overflowed.
    int FillProperty(int x, int y, int fieldOffset, int value, int kind);
    [[noreturn]] static void ThrowCoordStackOverflow();

    // The particle, air, wall and gravity of one pixel, for the heads-up display.
    CellSample SampleAt(int x, int y) const;
    // Whether the pixel holds type (0: holds nothing), in the map the type lives in.
    bool CellHoldsType(int x, int y, int type) const;
    // The particle of field pixel (x, y): the particle map's first, else the photon map's; null for none.
    Particle* ParticleAtPixel(int x, int y);

    // What the game screen, the console and the save import change between frames. Each operation keeps
    // the bookkeeping consistent and checks what it is given, as a save or the console may give anything.

    // A paused field runs only the frames StepFrames asks for.
    void SetPaused(bool paused);
    // Asks a paused field for count more frames; a count below 1 asks for none.
    void StepFrames(int count);
    // The step-by-step debugger: runs the particle pass from debugParticleIndex through slot last, a new
    // frame (debugParticleIndex 0) beginning with its prologue as for a running field; once last reaches
    // the final slot the frame ends with its epilogue and debugParticleIndex returns to 0, else it moves
    // on to last + 1.
    void StepParticlesThrough(int last);
    // The element replace mode and specific delete act on (0: any); one outside 0..255 is ignored.
    void SetReplaceElement(int type);
    // The paint flags that painting calls passing -1 use (1 replace mode, 2 specific delete).
    void SetPaintFlags(int flags);
    void SetSandEffect(bool on);
    // While suspended, nothing found on the field is marked discovered.
    void SuspendDiscovery(bool suspended);
    // Marks an element discovered or not, as the preferences remember it; other types are ignored.
    void SetDiscovered(int type, bool discovered);
    // Whether the menus list the element, or the menu section; other indices are ignored.
    void ShowInMenu(int type, bool shown);
    void ShowMenuSection(int section, bool shown);
    // Adds a sign while the field holds fewer than kMaxFieldSigns, its text not empty and its point on the
    // field. Returns whether it was added.
    bool AddSign(const Sign& sign);
    // Replaces sign index, its text possibly empty while it is edited; refused (false) for an index the
    // list does not hold or a point off the field.
    bool ReplaceSign(int index, const Sign& sign);
    // Removes sign index, if the list holds it.
    void RemoveSign(int index);
    // Sets the wall of cell (cellX, cellY) and its fan velocity as a save or an aimed fan gives them;
    // cells off the grid and wall types the program does not know are ignored.
    void SetWallCell(int cellX, int cellY, int wall, float fanVelocityX, float fanVelocityY);
    // Adds (velocityX, velocityY) to the air velocity of the cell under field pixel (x, y); other pixels
    // are ignored.
    void PushAir(int x, int y, float velocityX, float velocityY);
    // Every spark becomes its conductor again, idle, when its ctype names an available element, and is
    // removed otherwise; the wireless channels are cleared.
    void ClearSparks();
    // Clears pressure and air velocity, and the pressures that GLAS, QRTZ and TUNG remember.
    void ClearAir();
    // Clears the pressure map alone, or the air velocity maps alone.
    void ClearPressure();
    void ClearAirVelocity();
    // Every particle takes its element's starting temperature.
    void ResetTemperatures();
    // Links soap particle from to soap particle to as neighbours in a bubble, from before to; refused
    // (false) unless both are live soap particles.
    bool LinkSoap(int from, int to);

    FillWorkspace fillWorkspace; // scratch memory of the flood fills

    DiscoveryListener* discoveryListener = nullptr; // not owned; null: nobody shows this field
    bool menuRebuildPending = false;                // discovery found an element since the last delivery

    // Undo snapshots and the exchange between the field and saves.

    // A copy of the particles, portal store, wireless channels, air, gravity, walls, fans, figure
    // records and signs. Options and bookkeeping are not part of it.
    std::unique_ptr<Snapshot> TakeSnapshot() const;
    // The same copy into a snapshot made before, whose storage it reuses: the undo history takes one at
    // every stroke, and its 13 MB of particle slots then need no fresh memory each time.
    void TakeSnapshot(Snapshot& snapshot) const;
    // Puts a snapshot back (it may be applied again) and rebuilds the bookkeeping at once; options and
    // the pause state stay as they are. The gravity maps come back only while the gravity worker runs.
    void RestoreSnapshot(const Snapshot& snapshot);
    // Recomputes the free list (ascending), the particle and photon maps, typeCounts, particleCount,
    // highestIndex and fighterCount from the particle array and the figure records.
    void RebuildBookkeeping();
    // The exchange with saves is defined in the client library, which owns GameSave, so that this
    // library never depends on it.
    // Lays the save's particles, walls, fans and signs onto the field with its corner snapped to the
    // nearest cell at (x, y). Unpacks the save first (a ParseException passes through). Returns 1 for a
    // null save, else 0; whatever would land outside the field is dropped.
    int ImportSave(int x, int y, GameSave* save);
    int ImportSave(GameSave* save);
    // A new save of the cells covering the inclusive pixel rectangle (corners in any order, clamped to
    // the field), with positions relative to its top-left cell. Sets no options.
    std::unique_ptr<GameSave> ExportSave(int x1, int y1, int x2, int y2) const;
    std::unique_ptr<GameSave> ExportSave() const;
    // Copies the heat, gravity, air and edge options into the save; null does nothing.
    void StoreOptions(GameSave* save) const;
    // The options the save carries (the heat, gravity, air and edge options), through ApplyOptions.
    void TakeOptions(const GameSave& save);

    // A PPIP changed its powered state or a save was imported: the next frame step moves the pipes'
    // pending commands into place.
    uint8_t ppipChanged = 0;

    // The frame step. Each frame the owner calls PreUpdate, then, only while running (paused 0 or
    // singleFrame not 0), RunParticlePass(0, kMaxParticles) and PostUpdate.

    // Frame prologue: rebuilds the particle and photon maps, the counts and the free list every frame;
    // while running also advances air, gravity, electricity and the whole-field element rules.
    void PreUpdate();
    // Visits the live particles first..last in index order, never past highestIndex (re-read before
    // each index, so particles created above the current one are visited too); lowers singleFrame.
    void RunParticlePass(int first, int last);
    // Frame epilogue: the pulse of the EMP particles triggered in this frame.
    void PostUpdate();
    // One generation of every LIFE particle under its rule.
    void StepGameOfLife();

    // One mark per 9 x 9-pixel square, [x / 9][y / 9]: where LOLZ and LOVE grow their shapes; all 0
    // between frames.
    uint8_t lolzGrid[kPatternSquaresWide][kPatternSquaresHigh] = {};
    uint8_t loveGrid[kPatternSquaresWide][kPatternSquaresHigh] = {};

private:
    int SparkParticleAt(int index, int x, int y);
    void DrawOntoParticle(int occupantEntry, int type, int variant);
    bool PlaceForNewParticle(int index, int x, int y, int type) const;
    int TakeSlot(int index);
    void AdoptFigureRecord(int slot);
    void StartFigureRecord(StickmanRecord& figure, int slot);
    void GiveFreeFighterRecord(int index);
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
    void TakeFighterRecord(int index, int record);
    bool UniqueTypeExists(int type) const;
    bool IsWirePixel(int x, int y, int conductor) const;
    bool IsFillableWirePixel(int x, int y, int conductor) const;

    std::vector<uint32_t> floodStack; // FloodSpark's work list, kept between calls

    // One unfinished span of the wall flood or the liquid walk, kept on an explicit stack so that the
    // depth of the walk never depends on the size of a body. Each frame on the stack has changed at least
    // one cell or particle that no other frame changed, which bounds the stack.
    struct SpanFrame
    {
        int16_t x1, x2, y;
        int16_t nextX; // next column of the side being scanned
        uint8_t side;  // 0 above, 1 below, 2 done
    };
    std::vector<SpanFrame> wallFloodStack;  // ElectrifyWalls; reserved on first use, one frame per cell
    std::vector<SpanFrame> liquidWalkStack; // EqualiseLiquid; reserved on first use, one per pixel
    bool ContinueWallFlood(SpanFrame& frame);
    bool StartWallSpan(int cx, int cy);
    bool WallCrossingJump(const SpanFrame& frame, int direction) const;
    bool WallOnCrossingWire(const SpanFrame& frame, int x, int direction) const;
    bool StartLiquidRun(int x, int y, int index, int originalY, int visitedMark, bool& moved);
    void MoveLiquidTo(int index, int x, int y);
    int ContactBlocked(int index, int x, int y, int nx, int ny, int32_t occupant);
    int ContactPass(int index, int x, int y, int nx, int ny, int32_t occupant);
    int ContactSwap(int index, int x, int y, int nx, int ny, int32_t occupant);
    void CaptureInPortal(int index, int x, int y, int nx, int ny, Particle& portal);
    bool AbsorbMover(const Particle& mover, int occupantType, Particle& target);
    void SwapWithNeutron(int x, int y, int nx, int ny, int32_t occupant);
    void SpawnPhoton(float x, float y, float vx, float vy, float temp, int wavelengths);

    // The frame step and the particle pass.
    struct ParticleVisit;
    enum class VisitResult
    {
        Continue,
        Ended,
    };
    bool IsRunning() const;
    void AdvanceGravity();
    void AdvanceAir();
    void RebuildMapsBesideAir();
    void ViewGravityMaps();
    template <bool running> void RebuildParticleMaps();
    inline void PlaceRebuiltParticle(int index, int x, int y, int type, uint8_t facts);
    // Maps a particle that owns its pixel and counts for stacking.
    inline void MapOnOwnPixel(int32_t entry, int x, int y);
    uint8_t RebuildFactsOf(int type) const;
    // The records do not change during a rebuild: their facts are read once per type.
    void ReadRebuildFacts(uint8_t (&facts)[kElementSlots]) const;
    void MapRebuiltParticle(int index, int x, int y, int type, uint8_t facts);
    struct RebuildTally;
    template <bool running> bool RebuildMapsOnWorkers(const uint8_t (&facts)[kElementSlots]);
    template <bool running> RebuildTally ReadRebuildRange(int range, const uint8_t (&facts)[kElementSlots]);
    void TallyLifeRulesInRange(int index, uint8_t facts, int range);
    bool RemovalsNeedSlotOrder(const RebuildTally* tallies, int ranges) const;
    void RemoveInSlotOrder(int ranges, const uint8_t (&facts)[kElementSlots]);
    void UndoRangeCountdowns(int ranges);
    void AddRangeTypeCounts(int ranges);
    void ClearMapRows(int top, int end);
    int MappedRowOf(int slot) const;
    void ChainFreeSlot(RebuildTally& tally, int slot);
    int LastLiveSlot(int first, int end) const;
    void PlaceKeptInBand(int band, const uint8_t (&facts)[kElementSlots]);
    void MergeRebuiltParticle(int32_t entry, int x, int y, const uint8_t (&facts)[kElementSlots]);
    void ChainRebuiltRanges(const RebuildTally* tallies, int ranges);
    bool ApplyRunningRules(int index, uint8_t facts);
    bool ApplyLifeRules(int index, uint8_t facts);
    void RebuildBlockingMasks();
    void GrowPatterns();
    void LayPattern(const uint8_t (*pattern)[kPatternSize], int type, int left, int top);
    void LatchWireStates();
    void ShiftPipeCommands();
    void AdvanceWirelessChannels();
    void RespawnFigures();
    // Fills visitFacts from the element records, which no visit changes, and the field's options; each
    // step's facts come from a function beside the step.
    void ReadVisitFacts();
    // Fills the facts of a type's row that only the movement step reads: its settling and collision.
    void ReadMoveFacts(int type, VisitFacts& facts) const;
    void VisitParticle(int index);
    VisitResult ApplyWall(ParticleVisit& visit);
    void ReadAirAndGravityFacts(int type, VisitFacts& facts) const;
    void ApplyAirAndGravity(ParticleVisit& visit, Particle& particle);
    void HeatAir(const ParticleVisit& visit, float hotAir);
    void ReadNeighbours(ParticleVisit& visit);
    void ReadNeighbourEntries(const ParticleVisit& visit, int32_t (&entries)[8]) const;
    bool OnlyOwnKindAround(const ParticleVisit& visit) const;
    void ReadElectricityFacts(int type, VisitFacts& facts) const;
    void PickUpElectricity(ParticleVisit& visit);
    VisitResult ApplyPressureTransitions(ParticleVisit& visit);
    void ReadHeatFacts(int type, VisitFacts& facts) const;
    VisitFacts::PressureShift PressureShiftOf(int type) const;
    // The visited particle comes from the visit, which holds its address: found again for the convection
    // and for a visit without exchange, it took a read of the index and three instructions more.
    VisitResult TransferHeat(ParticleVisit& visit, Particle& particle);
    void ConvectUpwards(const ParticleVisit& visit, Particle& particle);
    [[gnu::noinline]] bool DrawVariableConduction(const ParticleVisit& visit);
    // Out of line, so that the heat step with its share inside a body of one kind stays in the visit.
    [[gnu::noinline]] VisitResult ShareHeat(ParticleVisit& visit);
    // The temperature that meets the high transition point and the one that meets the low point.
    struct TransitionTemperatures
    {
        float hot, cold;
    };
    // Inline in the visit: the commonest share.
    [[gnu::always_inline]] inline VisitResult ShareHeatInPlainBody(ParticleVisit& visit,
                                                                   const VisitFacts& facts);
    // Out of line for the same reason as ShareHeat.
    [[gnu::noinline]] VisitResult ShareHeatInBodyUnderPressure(ParticleVisit& visit);
    [[gnu::noinline]] TransitionTemperatures PrepareTransitions(const ParticleVisit& visit, float average);
    TransitionTemperatures ShiftByPressure(const ParticleVisit& visit, VisitFacts::PressureShift shift,
                                           float average) const;
    float AverageWithNeighbours(ParticleVisit& visit);
    // Inline on every way of the share inside a body of one kind, each of which reads the entries itself.
    [[gnu::always_inline]] inline float AverageWithAllNeighbours(const ParticleVisit& visit);
    // Inline on both ways of the share: its two comparisons cost less than a call. The share leaves the
    // type as it was, so the facts of the share serve.
    [[gnu::always_inline]] inline VisitResult ApplyReachedTransitions(ParticleVisit& visit,
                                                                      const VisitFacts& facts,
                                                                      TransitionTemperatures reached,
                                                                      float average);
    VisitResult ApplyHighTemperature(ParticleVisit& visit, float hot, float average);
    VisitResult ApplyLowTemperature(ParticleVisit& visit, float average);
    VisitResult SolidifyLava(ParticleVisit& visit, float average);
    VisitResult ApplyTemperatureTransition(ParticleVisit& visit, int target, int formerType);
    VisitResult KeepTemperature(ParticleVisit& visit);
    VisitResult UpdateLava(ParticleVisit& visit);
    float CeramicPressure(int x, int y) const;
    struct LifeBoard;
    int MarkLifeSources(LifeBoard& board);
    int MarkLifeCell(int x, int y, int& sharedRule);
    void ChangeLifePixel(int x, int y, int alive, int sharedRule);
    void GatherLifeTallies(int x, int y, uint16_t* tallies) const;
    void BearLifeCell(int x, int y, const uint16_t* tallies);
    struct MoveTarget;
    void MoveParticleByVelocity(ParticleVisit& visit);
    bool SettlesWithoutMoveTarget(ParticleVisit& visit, Particle& particle);
    int ScanSettlingLiquidSideways(ParticleVisit& visit, int targetY, int side, int reach);
    MoveTarget FindMoveTarget(ParticleVisit& visit);
    void MoveFigure(ParticleVisit& visit);
    void MoveEnergyParticle(ParticleVisit& visit, MoveTarget& target, bool stuck);
    bool RefractPhoton(ParticleVisit& visit, MoveTarget& target);
    void BounceEnergyParticle(ParticleVisit& visit, const MoveTarget& target);
    void MoveSolid(ParticleVisit& visit, const MoveTarget& target);
    void MovePowderOrLiquid(ParticleVisit& visit, const MoveTarget& target, bool stuck);
    [[gnu::always_inline]] bool FlowsAcrossGravity(float vx, float vy) const;
    int MoveUnlessRefused(int index, int x, int y, float newX, float newY);
    [[gnu::always_inline]] bool MayBeRefusedOutright(int type) const;
    [[gnu::always_inline]] bool RefusesOutright(int index, int x, int y, int nx, int ny) const;
    [[gnu::always_inline]] bool RefusesOutrightAs(int type, int x, int y, int nx, int ny) const;
    [[gnu::always_inline]] bool RulesRefuseOnField(int type, int x, int y) const;
    // MoveUnlessRefused for a mover whose type the caller knows, as RefusesOutrightAs asks.
    int MoveUnlessRefusedAs(int type, int index, int x, int y, float newX, float newY);
    int ScanLiquidSideways(ParticleVisit& visit, const MoveTarget& target, int side, int reach);
    bool ScanMeetsOnlyOwnLiquid(int type, int clearX, int side, int reach, int y, int otherY) const;
    int PassOwnLiquid(int type, int column, int side, int lowest, int beyond, int y, int otherY) const;
    // Out of line: inlined, it weighs on the scan of every liquid that never meets a refused column.
    [[gnu::noinline]] int PassRefusedColumns(const ParticleVisit& visit, int column, int side, int lowest,
                                             int beyond, int y, int otherY) const;
    // Out of line, so that the scan's loop keeps its registers: walled cells and rules that depend on
    // the occupant's state are rare there.
    [[gnu::noinline]] bool RefusedByRareRule(int type, int32_t current, int x, int y, int rule) const;
    int FlowAlongGravityNormal(ParticleVisit& visit, const MoveTarget& target, int side, int reach);
    void FollowLiquidDown(int index, int type, int reach);
    void GravityAtPixel(int type, int x, int y, float& gx, float& gy) const;
    void ModeGravity(float weight, int x, int y, float& gx, float& gy) const;
    bool HoldsTypeInOpenCell(int x, int y, int type) const;
    float WrapLoopCoordinate(float value, bool vertical) const;

    void CopyTables();
    void CopyLifeTables();
    void CopyElementTable();
    int ClassifyRareMove(int type, int32_t current, int x, int y, int rule) const;
    // The parts of ClassifyMove, for callers that know the pixel is on the field and the type valid:
    // the pixel's entry with its occupant's current type, and the rule for type entering it.
    // Always inline: in the particle pass, the compiler may otherwise leave them out of line.
    [[gnu::always_inline]] inline int32_t OccupantEntry(int x, int y) const;
    // The current type of the particle a map entry names; 0 for an empty entry.
    [[gnu::always_inline]] inline int OccupantType(int32_t entry) const;
    [[gnu::always_inline]] inline int MoveRuleOnField(int type, int32_t current, int x, int y) const;

    MapRebuildBuckets rebuildBuckets;          // scratch memory of the threaded map rebuild
    bool lastRebuildNeededOrder = false;       // the last running rebuild removed beside yielding particles
    VisitFacts visitFacts[kElementSlots] = {}; // by type, read at the start of each particle pass
    bool cellsAtPickUp = false; // some cell holds the electricity conductors pick up; read likewise
    bool radialGravity = false; // the gravity mode pulls towards the centre; read likewise
    // The rows of the air's heat-blocked map, set at the start of each particle pass: a visit whose heat
    // draw fails finds its cell from the row address, without multiplying its row by the map's width.
    uint8_t* heatBlockedRows[kCellsHigh] = {};
};

// Inline, as the movement code asks it several times for every moving particle; the rare cases are
// decided out of line.
inline int Simulation::ClassifyMove(int type, int x, int y, int32_t* occupant) const
{
    if (!IsFieldPixel(x, y))
    {
        return MoveBlocked;
    }
    const int32_t current = OccupantEntry(x, y);
    if (occupant)
    {
        *occupant = current;
    }
    if (type < 0 || type >= kElementSlots)
    {
        return MoveBlocked;
    }
    return MoveRuleOnField(type, current, x, y);
}

inline int32_t Simulation::OccupantEntry(int x, int y) const
{
    const int32_t entry = particleMap[y][x];
    return entry == 0 ? 0 : (entry & ~0xFF) | OccupantType(entry);
}

inline int Simulation::OccupantType(int32_t entry) const
{
    return entry == 0 ? 0 : particles[MapEntryIndex(entry)].type & 0xFF;
}

inline int Simulation::MoveRuleOnField(int type, int32_t current, int x, int y) const
{
    const int rule = moveTable[type][MapEntryType(current)];
    // x and y are known to be on the field: unsigned division spares the rounding towards zero.
    const unsigned cellX = static_cast<unsigned>(x) / kCellSize;
    const unsigned cellY = static_cast<unsigned>(y) / kCellSize;
    if (rule == MoveSpecial || wallMap[cellY][cellX] != WL_ERASE)
    {
        return ClassifyRareMove(type, current, x, y, rule);
    }
    return rule;
}
