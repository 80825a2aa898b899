#include "app/frame/CrashScreen.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frame/FramePresentation.h"
#include "app/frame/LoopServices.h"
#include "render/Canvas.h"
#include "toolkit/WindowManager.h"

const char kFaultReportAddress[] = "https://gritbox.example.org/report";

namespace
{
constexpr int kPanelRed = 17;
constexpr int kPanelGreen = 114;
constexpr int kPanelBlue = 169;
constexpr int kPanelAlpha = 210;
constexpr int kTitleRise = 100;
constexpr int kLineGap = 4;
// The panel never changes, so a few presentations a second keep it on screen without spinning a core.
constexpr uint32_t kPresentationIntervalMs = 50;
constexpr int kCrashExitStatus = -1;

// Another thread may be parked for good in a fault of its own, and the shared worker pool would wait for
// it at exit: the process ends without the destructors of statics, after shutting SDL down as its exit
// handler would (which gives the desktop back its video mode after full screen).
[[noreturn]] void EndCrashedProcess()
{
    std::fflush(nullptr);
    SDL_Quit();
    std::_Exit(kCrashExitStatus);
}

void PrintWhite(Canvas& canvas, int x, int y, const std::string& text)
{
    canvas.PrintText(x, y, text, 255, 255, 255, 255);
}
} // namespace

void DrawCrashPanel(Canvas& canvas, int width, int height, const char* message)
{
    const std::string help = std::string("An unrecoverable fault has occurred, please report the error by "
                                         "visiting the website below\n") +
                             kFaultReportAddress;
    canvas.FillRectangle(0, 0, width, height, kPanelRed, kPanelGreen, kPanelBlue, kPanelAlpha);
    int helpWidth = 0;
    int blockHeight = 0;
    Canvas::MeasureTextBlock(help.c_str(), &helpWidth, &blockHeight);
    int titleWidth = 0;
    int titleHeight = 0;
    Canvas::MeasureTextBlock("ERROR", &titleWidth, &titleHeight);
    const int x = width / 2 - helpWidth / 2;
    const int titleY = height / 2 - kTitleRise;
    const int step = titleHeight + kLineGap;
    PrintWhite(canvas, x, titleY, "ERROR");
    PrintWhite(canvas, x, titleY + step, std::string("Details: ") + message);
    PrintWhite(canvas, x, titleY + 2 * step, help);
}

void ShowCrashScreen(const char* message)
{
    std::fprintf(stderr, "ERROR: %s\n", message);
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (!manager.Screen)
        EndCrashedProcess();
    DrawCrashPanel(*manager.Screen, manager.Width, manager.Height, message);
    LoopServices& services = ActiveLoopServices();
    for (;;)
    {
        SDL_Event event;
        if (services.NextEvent(event))
        {
            if (event.type == SDL_QUIT)
                EndCrashedProcess();
            continue;
        }
        PresentScreen();
        services.Delay(kPresentationIntervalMs);
    }
}
