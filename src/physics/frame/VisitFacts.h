#pragma once

#include <cstdint>

// What the particle pass asks of a type's element record at every visit, gathered once per pass into
// one small row per type: the record itself is a few hundred bytes, and several of its tests fold into
// one here. Each step reads its own facts in a function beside it (ReadAirAndGravityFacts, ReadHeatFacts,
// ReadElectricityFacts), which Simulation::ReadVisitFacts calls for every type.
struct alignas(64) VisitFacts
{
    // How gravity pulls the type: not at all, by the gravity mode only, or by the mode and the Newtonian
    // field, which anti-air takes the other way.
    enum class Pull : uint8_t
    {
        None,
        ModeOnly,
        ModeAndField,
        ModeAgainstField,
    };

    // Which transition temperature the cell's pressure shifts: a liquid that boils into an available gas
    // boils later, a gas that condenses into an available liquid condenses earlier.
    enum class PressureShift : uint8_t
    {
        None,
        Boiling,
        Condensing,
    };

    // How a particle of the type comes to rest without a move target: not at all (it does not fall, it
    // is energy or a figure), as a powder or as a liquid. The movement step sets it, and collision, in
    // Simulation::ReadMoveFacts.
    enum class Settling : uint8_t
    {
        None,
        Powder,
        Liquid,
    };

    float loss;
    float advection;
    float diffusion;
    float hotAir;
    float airLoss;
    float airDrag;
    float weight;
    Pull pull;
    // Every type but gel and HSWC conducts heat by its record alone, at heatConduct in 250 visits.
    bool fixedConduction;
    bool liquid; // convects
    uint8_t heatConduct;
    PressureShift pressureShift;
    // The shared temperature reaches a transition when highTemperature <= it or lowTemperature > it; a
    // type without that transition holds NaN there, which compares false with every temperature.
    float highTemperature;
    float lowTemperature;
    bool takesAmbientHeat;
    // Neither the cell's pressure nor the particle's ctype comes between the share and the transitions.
    bool plainTransitions;
    // Inside a body of its own kind the share needs nothing but the neighbours' temperatures: the
    // transitions are plain, no ambient heat is taken in this pass, and no neighbour's switch state counts.
    bool plainOwnKindShare;
    // Inside a body of its own kind the share needs nothing but the neighbours' temperatures, and the
    // cell's pressure shifts a transition point: as plain, but for that shift.
    bool pressureShiftedOwnKindShare;
    // After the heat step something more may act on the type: life's cooling, electricity, or pressure
    // transitions and ignition. Also set for the empty type, so that a particle gone is noticed there.
    bool actsAfterHeat;
    // Sparks, and conductors in a pass that starts with a cell at the pick-up level.
    bool picksUpElectricity;
    bool pressureTransitions; // ignition by pressure or a transition at high or low pressure
    // The downward pull of the gravity mode when it is not radial: the weight, or 0 with gravity off.
    float modePullY;
    bool heatsAirOrDiffuses;
    Settling settling;
    float collision; // the share of its velocity a particle keeps when it comes to rest against another
};
