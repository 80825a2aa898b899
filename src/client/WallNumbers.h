#pragma once

// Saves from before the wall renumbering used numbers from 122 upwards; this gives today's number.
// Numbers that the table does not name come back unchanged (the readers then drop those above 17).
int ConvertOldWallNumber(int stored);
