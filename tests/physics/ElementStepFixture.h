#pragma once

#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

#include <functional>
#include <vector>

// One row of a reaction table: a particle and, unless neighbour is 0, one neighbour beside it; setup
// adjusts them (it may be null); the particle's step runs until either changes type or the steps run out.
struct ReactionRow
{
    const char* name;
    int self;
    int neighbour;
    void (*setup)(Simulation& sim, int self, int neighbour);
    int steps;
    int selfAfter;      // 0: removed
    int neighbourAfter; // 0: removed
};

// What an element's draw routine made of a particle, starting from a flat pixel of the element colour.
struct DrawnLook
{
    int mode, a, r, g, b, fa, fr, fg, fb;
    int result;
};

// A field for testing element steps: runs one particle's step routine directly, with the neighbour
// counts the particle pass would hand it, or whole frames with the invariant checker after each.
class ElementStepFixture : public SimulationFixture
{
protected:
    // Calls the step routine of the particle at slot index and returns its result.
    int RunStep(int index);
    // Runs the particle's step count times (fewer if it stops being of its first type), checking the
    // field after each.
    void RunSteps(int index, int count);
    // Runs whole frames, checking the field after each.
    void RunFrames(int count, InvariantOptions options = {});
    // The field check for scenes whose particles share pixels (embers pass through embers).
    static InvariantOptions StackingAllowed()
    {
        InvariantOptions options;
        options.stackingAllowed = true;
        return options;
    }
    // The number of live particles of type.
    int Count(int type) const { return sim->typeCounts[type]; }
    // The type at pixel (x, y) of the particle map, 0 when empty.
    int TypeAt(int x, int y) const { return MapEntryType(sim->particleMap[y][x]); }
    // Runs each row on a cleared field with the fixed seed, neighbour at (dx, dy) from the particle.
    void RunReactionTable(const std::vector<ReactionRow>& rows, int dx = 1, int dy = 0);
    // Walls in the ring of cells around the pixels from (left, top) to (right, bottom), so that a scene
    // run for whole frames stays in its corner of the field.
    void WallIn(int left, int top, int right, int bottom);
    // Runs the step of type at the centre of a random neighbourhood of the given types within reach (one
    // time in 16 a full ring of one of them around it), once by the element's routine and once by
    // reference, from the same draws, and expects the same field after each of the trials; vary may
    // change each particle placed.
    void ExpectStepMatchesReference(int type, ElementStepFunc reference, const std::vector<int>& neighbours,
                                    int trials, const std::function<void(Particle&)>& vary = {},
                                    int reach = 1);
    // Runs the draw routine of the particle's element on it.
    DrawnLook Draw(const Particle& particle);
    // Places a particle with the given temperature and returns its index.
    int PlaceHot(int type, int x, int y, float temperature);
    // Fills the pixels from (left, top) to (right, bottom) at random, row by row: each pixel with chance
    // filledTenths in 10 gets one of the types, made by place (Place when empty), and 1 in hotOdds of the
    // particles made a random temperature of 0..9999 K.
    void FillAtRandom(const int* types, int typeCount, int left, int top, int right, int bottom,
                      int filledTenths, int hotOdds,
                      const std::function<int(int type, int x, int y)>& place = {});
};
