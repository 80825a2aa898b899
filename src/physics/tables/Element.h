#pragma once

#include "physics/SimulationConstants.h"
#include "physics/painting/FieldDescriptor.h"
#include "physics/particles/Particle.h"

#include <cstdint>
#include <vector>

class PixelBuffer;
class Simulation;
struct RendererState;

// Properties bits of an element record.
constexpr uint32_t ELEM_POWDER = 0x1;
constexpr uint32_t ELEM_LIQUID = 0x2;
constexpr uint32_t ELEM_SOLID = 0x4;
constexpr uint32_t ELEM_GAS = 0x8;
constexpr uint32_t ELEM_ENERGY = 0x10; // kept in the photon map instead of the particle map
constexpr uint32_t ELEM_CONDUCTOR = 0x20;
constexpr uint32_t ELEM_NEUTRONS_SWAP = 0x80;
constexpr uint32_t ELEM_NEUTRONS_ABSORBED = 0x100;
constexpr uint32_t ELEM_NEUTRONS_PASS = 0x200;
constexpr uint32_t ELEM_HARMS_FIGURES = 0x400;
constexpr uint32_t ELEM_GLOWS_WHEN_HOT = 0x800;
constexpr uint32_t ELEM_AUTOMATON = 0x1000;
constexpr uint32_t ELEM_RADIOACTIVE = 0x2000;
constexpr uint32_t ELEM_LIFE_COUNTDOWN = 0x4000;
constexpr uint32_t ELEM_DIES_AT_ZERO_LIFE = 0x8000;
constexpr uint32_t ELEM_DIES_AFTER_COUNTDOWN = 0x10000;
constexpr uint32_t ELEM_EMBERS_SURVIVE = 0x20000;
constexpr uint32_t ELEM_AMBIENT_HEAT_EXEMPT = 0x40000;
constexpr uint32_t ELEM_TAKES_DRAWN_TYPE = 0x80000;
constexpr uint32_t ELEM_NOT_A_CTYPE = 0x100000;

// Transition target decided by code written for the element rather than by the record.
constexpr int kSpecialTransition = 256;
// Transition target meaning no transition.
constexpr int kNoTransition = -1;

// Per-particle step: index is the particle's slot, x and y its rounded position. A non-zero result
// ends the particle's visit in the particle pass.
using ElementStepFunc = int (*)(Simulation* sim, int index, int x, int y, int emptyNeighbours,
                                int otherNeighbours, Particle* particles,
                                int32_t (*particleMap)[kFieldWidth]);
// Per-particle draw: changes the nine values through the pointers. A non-zero result lets the renderer
// reuse the outputs for every particle of the element.
using ElementDrawFunc = int (*)(RendererState* renderer, const Particle* particle, int x, int y,
                                int* pixelMode, int* colourA, int* colourR, int* colourG, int* colourB,
                                int* fireA, int* fireR, int* fireG, int* fireB);
// Maker of a menu icon; the caller owns the returned buffer.
using ElementIconFunc = PixelBuffer* (*)(int width, int height);

// The record of one element type. Each element class derives from it and assigns every field in its
// constructor; the element table keeps plain copies.
class Element
{
public:
    const char* InternalName;
    const char* Name;
    uint32_t Colour; // 0xRRGGBB
    int MenuVisible;
    int MenuSection;
    int Available;
    float Advection;
    float AirDrag;
    float AirLoss;
    float Loss;
    float Collision;
    float Gravity;
    float Diffusion;
    float HotAir;
    int Falldown; // 0 solid, 1 powder, 2 liquid
    int Flammable;
    int Explosive;
    int Meltable;
    int Hardness;
    int Weight;
    float Temperature; // kelvin
    uint8_t HeatConduct;
    const char* Description;
    uint32_t Properties;
    float LowPressure;
    int LowPressureTransition;
    float HighPressure;
    int HighPressureTransition;
    float LowTemperature;
    int LowTemperatureTransition;
    float HighTemperature;
    int HighTemperatureTransition;
    ElementStepFunc StepFunc;
    ElementDrawFunc DrawFunc;
    ElementIconFunc IconFunc;
    // The step does nothing, and draws nothing, while each of the eight neighbour pixels is empty or
    // holds the particle's own type; the particle pass then leaves it out.
    bool StepIdleAmongOwnKind = false;

    // The default record: an invalid, unavailable element whose transitions are never crossed.
    Element();
    virtual ~Element() = default;
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;

    // The default draw routine: glow for radioactive, blur for liquid, a soft fire-layer glow for gas.
    static int BasicDraw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                         int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                         int* fireG, int* fireB);
    // The editable fields of a record, for a property editor.
    static std::vector<FieldDescriptor> Fields();
    // The fixed heat rules of the legacy heat mode, run after the step routine with the step's arguments
    // while legacy heat is on: boiling, freezing and condensing by neighbours, and pressure changes.
    static int LegacyModeStep(Simulation* sim, int index, int x, int y, int emptyNeighbours,
                              int otherNeighbours, Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The surround recipe of a step: when all eight neighbours in the particle map are of
    // neighbourType, the particle is re-made as result (or, on an even Random(), as alternative when that
    // is not 0) and the neighbours are removed. The first eight arguments are the step's own. Returns 1
    // when the recipe applied, else 0 without drawing a random number.
    static int SurroundRecipe(Simulation* sim, int index, int x, int y, int emptyNeighbours,
                              int otherNeighbours, Particle* particles, int32_t (*particleMap)[kFieldWidth],
                              int neighbourType, int result, int alternative);
};

// The 180 built-in element records in id order.
std::vector<Element> BuildElementTable();
