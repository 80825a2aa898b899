#include "physics/Simulation.h"
#include "physics/particles/DiscoveryListener.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/IdList.h"

namespace
{
// Menu sections whose elements are discovered the first time one is made: electronics, powered
// materials, sensors, force, special and the two hidden sections.
constexpr int kSectionsFoundAtOnce[] = {1, 2, 3, 4, 11, 16, 17};
// Elements of those sections that still need more than nine particles.
constexpr int kElementsFoundByCount[] = {PT_METL, PT_TUNG, PT_DMND};
// Elements found at once wherever their section is.
constexpr int kElementsFoundAtOnce[] = {PT_GBMB, PT_LIFE};
// More particles than this must exist for the other elements.
constexpr int kDiscoveryCount = 9;

} // namespace

void Simulation::AcquireElement(int type)
{
    if (type < 0 || type >= kElementSlots || elementsAcquired[type] || acquisitionSuspended)
    {
        return;
    }
    bool qualifies =
        typeCounts[type] > kDiscoveryCount || ListHas(kElementsFoundAtOnce, type) ||
        (ListHas(kSectionsFoundAtOnce, elements[type].MenuSection) && !ListHas(kElementsFoundByCount, type));
    if (!qualifies)
    {
        return;
    }
    elementsAcquired[type] = true;
    elements[type].MenuVisible = 1;
    // The rebuild deletes every tool, maybe the one that is painting now: it waits for the owner.
    menuRebuildPending = true;
    if (discoveryListener)
    {
        const char* name = elements[type].Name ? elements[type].Name : "";
        discoveryListener->Log(std::string("New element found: ") + name + "!", false);
        discoveryListener->CheckAchievements();
    }
}

bool Simulation::DeliverMenuRebuild()
{
    if (!menuRebuildPending || !discoveryListener)
    {
        return false;
    }
    menuRebuildPending = false;
    discoveryListener->RebuildMenus();
    return true;
}
