/*
 * Draws the text layer over the field and runs the timers behind it. AdvanceFades moves the intro,
 * banner, tooltip and info counters by elapsed time, while the drawing methods turn those counters
 * into alpha values. Log lines are the exception: they age each time they are drawn. The Notify
 * methods feed in new text from the model, and DrawHud decides which lines appear, with the
 * messages and intro drawn last so that they lie on top.
 */
#include "render/Canvas.h"
#include "render/field/Renderer.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/hud/HudTexts.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/WindowManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Counters run up to 120 but alpha is already full at 51, so a text stays opaque for a while after
// it is no longer asked for.
constexpr int kFullFade = 120;
constexpr int kFadeSteps = 51;
constexpr int kIntroGivesWay = 50;
constexpr int kLogTop = 364;
constexpr int kLogLineHeight = 14;
constexpr int kLogFadeStep = 3;
constexpr int kTopTextRight = 592;
constexpr int kStripToolTipRise = 50;
constexpr int kInfoRise = 64;
constexpr int kFieldTextWidth = 612;

// A fade counter advanced by one frame: up while asked for, down otherwise.
void AdvanceFade(int& fade, bool asked, float dt)
{
    // A counter rises twice as fast as it falls: at dt 1 it gains 2 and loses 1. The minimum step
    // of 1 keeps it moving when dt is a small fraction.
    if (asked)
    {
        if (fade < kFullFade)
            fade = std::min(kFullFade, fade + std::max(1, static_cast<int>(std::floor(2.0f * dt))));
    }
    else if (fade > 0)
    {
        fade = std::max(0, fade - std::max(1, static_cast<int>(std::floor(dt))));
    }
}

// Alpha of a text that fades over its last 51 steps.
int FadeAlpha(int fade)
{
    // 5 * 51 is exactly 255, so there is no jump where the ramp meets full alpha; a counter of 30
    // gives 150.
    return fade <= kFadeSteps ? 5 * fade : 255;
}
} // namespace

// The pending flags are used up here. Whoever wants a text to stay must set its flag again before
// the next call, or the counter starts to fall.
void GameView::AdvanceFades(float dt)
{
    if (introTimer != 0)
    {
        const int whole = static_cast<int>(std::floor(dt));
        // The intro loses at least 1 and at most 5 per call: dt 0.5 counts as 1, dt 2.5 takes a
        // timer of 100 to 97, and dt 9 counts as 5. A long frame therefore cannot skip the fade.
        const float step = whole < 1 ? 1.0f : whole > 4 ? 5.0f : dt;
        introTimer = std::max(0, static_cast<int>(std::floor(static_cast<float>(introTimer) - step)));
    }
    if (bannerTimer > 0)
        bannerTimer = std::max(0, bannerTimer - std::max(1, static_cast<int>(std::floor(dt))));
    // A running area selection keeps its instructions visible without setting the flag.
    const bool infoAsked = infoPending || InAreaSelection();
    infoPending = false;
    AdvanceFade(infoFade, infoAsked, dt);
    const bool toolTipAsked = toolTipPending;
    toolTipPending = false;
    AdvanceFade(toolTipFade, toolTipAsked, dt);
}

// A tooltip in the upper rows, Y up to 119, dims the HUD text as it fades in. At fade 40 the alpha
// is 135; from 69 on it stays at the floor of 50.
int GameView::HudAlpha() const
{
    if (toolTipPos.Y > 119)
        return 255;
    return std::max(50, 255 - 3 * toolTipFade);
}

void GameView::DrawHud()
{
    if (renderer)
        DrawLogLines();
    const int hudAlpha = HudAlpha();
    Canvas& canvas = ui::ScreenCanvas();
    // The recording line takes the place of the sample line and appears even when the HUD is
    // hidden.
    if (recording)
    {
        const std::string line = hud::RecordingLine(frameCounter);
        const int w = Canvas::MeasureText(line);
        // The box is aligned to the right: it always ends at column 600, and the text starts 4
        // pixels inside it.
        canvas.FillRectangle(kTopTextRight - w, 12, w + 8, 15, 0, 0, 0, 127);
        canvas.PrintText(kTopTextRight + 4 - w, 16, line, 255, 50, 20, 255);
    }
    else if (hudShown)
    {
        DrawSampleLines(hudAlpha);
    }
    if (hudShown && introTimer <= kIntroGivesWay)
        DrawModeLine();
    DrawMessages();
}

// The newest line is at the front and drawn lowest, at y 350, with older ones 14 pixels higher
// each. A fresh line starts at 600 and loses 3 per draw, so it lasts 200 draws.
void GameView::DrawLogLines()
{
    Canvas& canvas = ui::ScreenCanvas();
    int y = kLogTop;
    for (auto line = logLines.begin(); line != logLines.end(); ++line)
    {
        const int alpha = std::min(line->second, 255);
        if (alpha <= 0)
        {
            // All lines age at the same rate, so those behind an expired one have expired too. The
            // erase invalidates the iterator, hence the break.
            logLines.erase(line, logLines.end());
            break;
        }
        y -= kLogLineHeight;
        canvas.FillRectangle(17, y - 3, Canvas::MeasureText(line->first) + 6, 14, 0, 0, 0, 100);
        canvas.PrintText(20, y, line->first, 255, 255, 255, alpha);
        line->second -= kLogFadeStep;
    }
}

void GameView::DrawSampleLines(int hudAlpha)
{
    Canvas& canvas = ui::ScreenCanvas();
    const HudNames names{
        [this](int type, int ctype) { return controller->ElementNameOf(type, ctype); },
        [this](int type) { return controller->IsElementEnabled(type); },
        [this](int wallType) { return controller->WallNameOf(wallType); },
    };
    const std::string line = hud::SampleLine(hoverSample, debugHudShown, names);
    const int w = Canvas::MeasureText(line);
    canvas.FillRectangle(kTopTextRight - w, 12, w + 8, 15, 0, 0, 0, hudAlpha / 2);
    canvas.PrintText(kTopTextRight + 4 - w, 16, line, 255, 255, 255, hudAlpha * 3 / 4);

    const Particle& particle = hoverSample.particle;
    // The low 30 bits each stand for one wavelength; the upper two are masked off.
    const unsigned wavelengths = static_cast<unsigned>(particle.ctype) & 0x3FFFFFFFu;
    if (particle.type != 0 && hud::CarriesWavelengths(particle.type) && wavelengths != 0)
    {
        canvas.FillRectangle(593 - w, 10, 30, 3, 64, 64, 64, hudAlpha);
        for (int bit = 0; bit < 30; bit++)
        {
            if (!(wavelengths & (1u << bit)))
                continue;
            const ui::Colour colour = hud::WavelengthColour(bit);
            // Bit 0 lands on the rightmost column of the grey strip, 622 - w, and bit 29 on the
            // leftmost, 593 - w.
            for (int row = 10; row <= 12; row++)
                canvas.MixPixel(622 - w - bit, row, colour.Red, colour.Green, colour.Blue, hudAlpha);
        }
    }
    if (debugHudShown)
    {
        const std::string second = hud::DebugLine(hoverSample, controller->GetAmbientHeat());
        const int secondWidth = Canvas::MeasureText(second);
        canvas.FillRectangle(kTopTextRight - secondWidth, 27, secondWidth + 8, 14, 0, 0, 0, hudAlpha / 2);
        canvas.PrintText(kTopTextRight + 4 - secondWidth, 30, second, 255, 255, 255, hudAlpha * 3 / 4);
    }
}

void GameView::DrawModeLine()
{
    HudModes modes;
    modes.fps = ui::WindowManager::Instance().GetFps();
    modes.debug = debugHudShown;
    modes.particleCount = hoverSample.particleCount;
    modes.replaceFlags = controller->GetReplaceFlags();
    modes.gridSize = renderer ? renderer->gridSize : 0;
    modes.spotlight = renderer && renderer->spotlightElement != 0;
    const std::string line = hud::ModeLine(modes);
    const int w = Canvas::MeasureText(line);
    // DrawHud calls this with introTimer at 50 or less, so alpha runs from 5 to 255 and the line
    // fades in as the intro fades out.
    const int alpha = 255 - 5 * introTimer;
    Canvas& canvas = ui::ScreenCanvas();
    canvas.FillRectangle(12, 12, w + 8, 15, 0, 0, 0, alpha / 2);
    canvas.PrintText(16, 16, line, 32, 216, 255, alpha * 3 / 4);
}

void GameView::DrawMessages()
{
    Canvas& canvas = ui::ScreenCanvas();
    // The banner holds alpha 250 until its timer drops below 50, then fades out.
    if (bannerTimer != 0)
    {
        const int w = Canvas::MeasureText(bannerText);
        canvas.PrintTextOutlined((kFieldTextWidth - w) / 2, 190, bannerText, 255, 255, 255,
                                 5 * std::min(bannerTimer, 50));
    }
    // A coordinate of -1 means the tooltip has no position.
    if (toolTipFade != 0 && toolTipPos.X != -1 && toolTipPos.Y != -1 && !toolTipText.empty())
    {
        const int alpha = FadeAlpha(toolTipFade);
        if (toolTipPos.Y == Size.Y - kStripToolTipRise)
            canvas.PrintTextOutlined(toolTipPos.X, toolTipPos.Y, toolTipText, 255, 255, 255, alpha);
        else
            canvas.PrintText(toolTipPos.X, toolTipPos.Y, toolTipText, 255, 255, 255, alpha);
    }
    if (infoFade > 0)
        canvas.PrintText(16, Size.Y - kInfoRise, infoText, 255, 255, 255, FadeAlpha(infoFade));
    if (introTimer != 0)
    {
        // The shade holds at 102 and starts to fade at 51, the same step at which the intro text
        // does.
        canvas.FillRectangle(0, 0, Size.X, Size.Y, 0, 0, 0, introTimer <= kFadeSteps ? 2 * introTimer : 102);
        canvas.PrintText(16, 20, introText, 255, 255, 255, FadeAlpha(introTimer));
    }
}

void GameView::NotifyLogChanged(GameModel*, const std::string& line)
{
    constexpr size_t kLogLinesKept = 20;
    constexpr int kLogLineLife = 600;
    // New lines go in front, which keeps the list ordered by remaining life as DrawLogLines needs;
    // the oldest drops off beyond 20.
    logLines.emplace_front(line, kLogLineLife);
    if (logLines.size() > kLogLinesKept)
        logLines.pop_back();
}

void GameView::NotifyStatusBannerChanged(GameModel* model)
{
    constexpr int kBannerTime = 120;
    bannerText = model->GetStatusBanner();
    bannerTimer = kBannerTime;
}

// Replaces the text alone; whether it shows depends on toolTipPending and the fade.
void GameView::NotifyToolTipChanged(GameModel* model)
{
    toolTipText = model->GetToolTip();
}
