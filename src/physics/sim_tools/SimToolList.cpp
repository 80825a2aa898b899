/*
 * Creates the tools on the heap and hands them out as base pointers, which keeps their overridden
 * Apply reachable through one list.
 */
#include "physics/sim_tools/SimToolList.h"

#include "physics/sim_tools/Tool_Air.h"
#include "physics/sim_tools/Tool_Cool.h"
#include "physics/sim_tools/Tool_Heat.h"
#include "physics/sim_tools/Tool_Mix.h"
#include "physics/sim_tools/Tool_NGrv.h"
#include "physics/sim_tools/Tool_PGrv.h"
#include "physics/sim_tools/Tool_Vac.h"

std::vector<SimTool*> BuildSimToolList()
{
    // A tool's position is its id, so a new one belongs at the end. Deleting through SimTool* is
    // valid because its destructor is virtual.
    return {new Tool_Heat(), new Tool_Cool(), new Tool_Air(), new Tool_Vac(),
            new Tool_PGrv(), new Tool_NGrv(), new Tool_Mix()};
}
