#pragma once

#include <string>

// What element discovery needs of the screen that shows the field: the game model implements it and
// hands it to the Simulation it owns. A Simulation with no listener (the thumbnail renderer's) discovers
// elements silently.
//
// Discovery happens inside particle creation, that is inside a painting call or a frame step. The menu
// rebuild deletes and re-creates every tool, possibly the one whose operation is running, so it is never
// asked for from there: the Simulation remembers the request, and the owner passes it on with
// Simulation::DeliverMenuRebuild once the operation has returned.
class DiscoveryListener
{
public:
    virtual ~DiscoveryListener() = default;

    // Rebuilds the menus and tools from the element records. Called only from
    // Simulation::DeliverMenuRebuild, never from inside a painting call or a frame step.
    virtual void RebuildMenus() = 0;
    // Adds a line to the game screen's log, and to standard output when alsoToStdout is set.
    virtual void Log(const std::string& text, bool alsoToStdout) = 0;
    // Records and announces every achievement whose elements are now all discovered.
    virtual void CheckAchievements() = 0;
};
