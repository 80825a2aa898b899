/*
 * Holds the one pointer through which avatar buttons reach the source of their pictures.
 */
#include "toolkit/AvatarRequests.h"

namespace ui
{
namespace
{
AvatarRequests* installedRequests = nullptr;
} // namespace

void AvatarRequests::Install(AvatarRequests* requests)
{
    installedRequests = requests;
}

AvatarRequests* AvatarRequests::Installed()
{
    return installedRequests;
}
} // namespace ui
