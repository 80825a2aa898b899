#pragma once

#include <cstdint>

// What becomes of a mover that meets an occupant: the entries of Simulation::moveTable and the answers
// of Simulation::ClassifyMove.
enum MoveRule : uint8_t
{
    MoveBlocked = 0, // no move
    MoveSwap = 1,    // the mover takes the pixel and the occupant, if any, takes the mover's old pixel
    MovePass = 2,    // the mover moves onto the pixel and the occupant stays where it is
    MoveSpecial = 3, // in the table only: the occupant's state decides, and ClassifyMove resolves it
};
