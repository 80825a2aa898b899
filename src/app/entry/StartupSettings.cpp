/*
 * Works out the scale, full screen and proxy to start with. Stored values come first, the command
 * line overrides them, and a first run on a large desktop overrides the scale last. Nothing is
 * stored here: changes queue up in preferenceWrites for the caller to write out.
 */
#include "app/entry/StartupSettings.h"

#include "platform/TextHelpers.h"

namespace
{
// 50 pixels more each way than the 1258 × 848 window of scale 2.
constexpr int kLargeDesktopWidth = 1308;
constexpr int kLargeDesktopHeight = 898;
constexpr int kLargeScale = 2;
constexpr char kClearedProxy[] = "false";
} // namespace

StartupSettings ResolveStartupSettings(const ArgumentTable& arguments, const StoredStartupSettings& stored)
{
    StartupSettings settings;
    settings.scale = stored.scale;
    settings.fullscreen = stored.fullscreen;
    settings.proxy = stored.proxy;
    if (arguments.at("kiosk") == "true")
    {
        settings.preferenceWrites.push_back({"Fullscreen", true});
        settings.fullscreen = true;
    }
    if (const std::string& scale = arguments.at("scale"); !scale.empty())
    {
        settings.scale = ParseInt(scale);
        // The number is queued unchecked: 3 is stored as 3, though WindowScale then gives 1.
        settings.preferenceWrites.push_back({"Scale", settings.scale});
    }
    if (const std::string& proxy = arguments.at("proxy"); !proxy.empty())
    {
        // An empty proxy is stored too, so that clearing it lasts beyond this run.
        settings.proxy = proxy == kClearedProxy ? std::string() : proxy;
        settings.preferenceWrites.push_back({"Proxy", settings.proxy});
    }
    return settings;
}

int WindowScale(int scale)
{
    return scale == 1 || scale == 2 ? scale : 1;
}

void ApplyFirstRunDesktop(StartupSettings& settings, bool firstRun, int desktopWidth, int desktopHeight)
{
    // A desktop of exactly 1308 or 898 pixels does not count as large.
    if (!firstRun || desktopWidth <= kLargeDesktopWidth || desktopHeight <= kLargeDesktopHeight)
        return;
    settings.preferenceWrites.push_back({"Scale", kLargeScale});
    settings.showLargeScreenPrompt = true;
    settings.scale = kLargeScale;
}
