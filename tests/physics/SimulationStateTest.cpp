#include "physics/Air.h"
#include "physics/NewtonianGravity.h"
#include "physics/Simulation.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SimulationState, NewSimulationIsEmpty)
{
    auto sim = std::make_unique<Simulation>();
    EXPECT_EQ(sim->freeHead, 0);
    EXPECT_EQ(sim->highestIndex, 0);
    EXPECT_EQ(sim->definedElementCount, 180);
}
