#pragma once

#include "physics/Simulation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Shared ground for simulation tests: a fresh field on the heap (a Simulation is about 24 MB), a fixed
// Random() seed, helpers that place particles, and the one invariant checker that every test runs after
// each operation it makes.
class SimulationFixture : public ::testing::Test
{
protected:
    static constexpr unsigned kSeed = 20261226;

    // Seeds Random() with kSeed and builds an empty field.
    void SetUp() override;

    // Creates a particle of type at (x, y) without any placement test and fails the test if that is
    // refused. Returns its index.
    int Place(int type, int x, int y);
    // Fills the rectangle of pixels from (left, top) to (right, bottom) inclusive, row by row.
    void PlaceRect(int type, int left, int top, int right, int bottom);
    // Places the eight neighbours of (x, y), in the order the surround recipes read them.
    void PlaceRing(int type, int x, int y);
    // The index of the particle the particle map (energy: the photon map) names at (x, y), or -1.
    int IndexAt(int x, int y) const;
    int PhotonIndexAt(int x, int y) const;
    Particle& ParticleAt(int x, int y);
    // The first count values Random() gives after SeedRandom(seed), for replaying the draws of an operation;
    // the generator is left reseeded with seed, ready for that operation.
    static std::vector<int> FirstDraws(unsigned seed, int count);

    std::unique_ptr<Simulation> sim;
};

// What the checker may take as given. Between frames the free list is in push order; the frame step
// and Clear leave it ascending.
struct InvariantOptions
{
    bool freeListAscending = false;
    // Several particles may share a pixel (saves keep them so, embers pass through embers, and a new stick
    // figure stays out of the map until the next frame); the map then names only one of them, and none once
    // that one has moved on, until the next frame maps them again. Every map entry is still checked.
    bool stackingAllowed = false;
    // Every soap bubble link is answered by its partner. Saves and type changes may bring in links that
    // are not; the soap step drops those, so this holds after every frame.
    bool soapLinksAnswered = false;
};

// Every way in which the field's bookkeeping disagrees with its particles, one line each; empty when
// consistent. Checks: the free list runs through every free slot exactly once and nothing else; every
// live particle lies at or below highestIndex; every map entry names a live particle of its type
// standing on that pixel, in the map its energy property selects, and every live particle but a stick
// figure, a fighter, an energy particle, a filter or an invisible wall is named by its map; typeCounts equal
// a recount; the figure and fighter records agree with fighterCount and the particles; spawn links name spawn
// points; temperatures are 0..9999; with soapLinksAnswered, the bubble links.
std::vector<std::string> FieldInvariantViolations(const Simulation& sim, InvariantOptions options = {});

// Seeds Random() with seed, runs operation and returns the draw that follows it, so that two operations
// can be shown to draw alike.
int DrawAfter(unsigned seed, const std::function<void()>& operation);

// Takes from every element record of field its step routine, pressure transitions, explosiveness,
// diffusion and hot air, so that a particle's visit in the pass does only the pass's own work.
void SilenceElementRoutines(Simulation& field);

// Fails the current test with the violations, if any.
#define EXPECT_FIELD_CONSISTENT(simulation, ...)                                                             \
    do                                                                                                       \
    {                                                                                                        \
        std::vector<std::string> violations_ = FieldInvariantViolations((simulation), ##__VA_ARGS__);        \
        EXPECT_TRUE(violations_.empty()) << violations_.size() << " violations, first: " << violations_[0];  \
    } while (0)
