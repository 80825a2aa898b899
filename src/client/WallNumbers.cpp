#include "client/WallNumbers.h"

#include "physics/tables/SimulationTables.h"

namespace
{
struct WallRenumbering
{
    int oldNumber;
    int newNumber;
};

const WallRenumbering kOldWallNumbers[] = {
    {122, 1}, {123, 2},  {124, 3},  {125, 4},  {128, 6},  {129, 7},  {130, 0},  {131, 8},
    {132, 9}, {133, 10}, {134, 11}, {135, 12}, {140, 13}, {142, 14}, {145, 15},
};
} // namespace

int ConvertOldWallNumber(int stored)
{
    // Every value whose low seven bits are all set (127 and 255) was a fan.
    if ((stored & 0x7F) == 0x7F)
    {
        return WL_FAN;
    }
    for (const WallRenumbering& row : kOldWallNumbers)
    {
        if (row.oldNumber == stored)
        {
            return row.newNumber;
        }
    }
    return stored;
}
