/*
 * Keeps the installed frame host and falls back to one that does nothing, so callers of Current
 * get a usable object without a null check.
 */
#include "toolkit/FrameHost.h"

namespace ui
{
namespace
{
class AbsentFrameHost : public FrameHost
{
public:
    void RunNestedLoop() override {}
    int ModifierState() override { return 0; }
    void SetSystemCursorVisible(bool) override {}
};

AbsentFrameHost absentHost;
FrameHost* installedHost = nullptr;
} // namespace

void FrameHost::Install(FrameHost* host)
{
    installedHost = host;
}

FrameHost& FrameHost::Current()
{
    return installedHost ? *installedHost : absentHost;
}
} // namespace ui
