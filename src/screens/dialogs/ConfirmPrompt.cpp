/*
 * Builds a two-button question box, sizes it to its message and reports the answer once. Both
 * public constructors pass through the private one, which lays out the parts from top to bottom
 * and then pushes the window. Either button leads to Answer, which closes the box and lets the
 * closing step call the callback. Blocking wraps the same box in a nested frame loop that its own
 * callback ends.
 */
#include "screens/dialogs/ConfirmPrompt.h"

#include <memory>

#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "toolkit/Button.h"
#include "toolkit/FrameHost.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 250;
constexpr int kBaseHeight = 35;
constexpr int kBaseHeightWithButtonText = 50;
constexpr int kTitleHeight = 15;
constexpr int kConfirmWidth = 76;
// The cancel button and the confirm button share one pixel column.
constexpr int kCancelWidth = kWidth - kConfirmWidth + 1;
constexpr int kMessageWidth = kWidth - 28;
} // namespace

ConfirmPrompt::ConfirmPrompt(std::string title, std::string message, ConfirmDialogueCallback* callback)
    : ConfirmPrompt(title, message, "Continue", kBaseHeight, callback)
{
}

ConfirmPrompt::ConfirmPrompt(std::string title, std::string message, std::string buttonText,
                             ConfirmDialogueCallback* callback)
    : ConfirmPrompt(title, message, buttonText, kBaseHeightWithButtonText, callback)
{
}

ConfirmPrompt::ConfirmPrompt(const std::string& title, const std::string& message,
                             const std::string& buttonText, int baseHeight, ConfirmDialogueCallback* callback)
    : MessageWindow(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, baseHeight)), callback(callback)
{
    using namespace message_box;
    AddComponent(MakeTitle(kWidth, kTitleHeight, title, ui::Palette::Amber));
    const int panelHeight = AddScrollingMessage(*this, kMessageWidth, message, true);

    // The height is known only once the message has been laid out, so the box starts at its base
    // height and is resized and centred again here. The buttons follow because they hang from the
    // final bottom edge.
    Size.Y = baseHeight + panelHeight + kBottomMargin;
    Position.Y = CentredY(Size.Y);
    const int buttonY = Size.Y - kButtonHeight;
    ui::Button* cancel = MakeButton(ui::Vec2i(0, buttonY), ui::Vec2i(kCancelWidth, kButtonHeight), "Cancel",
                                    [this] { Answer(PromptResult::Cancel); });
    AddComponent(cancel);
    CancelButton = cancel;
    ui::Button* confirm =
        MakeButton(ui::Vec2i(kWidth - kConfirmWidth, buttonY), ui::Vec2i(kConfirmWidth, kButtonHeight),
                   buttonText, [this] { Answer(PromptResult::Okay); });
    confirm->Look.TextNormal = ui::Palette::Amber;
    AddComponent(confirm);
    ConfirmButton = confirm;

    // Pushed last, so the window manager receives a box that already has its final size and both
    // buttons.
    ui::WindowManager::Instance().PushWindow(this);
}

ConfirmPrompt::~ConfirmPrompt()
{
    delete callback;
}

void ConfirmPrompt::Answer(PromptResult result)
{
    Close(
        [this, result]
        {
            // The callback may be null, in which case the answer only closes the box.
            if (callback)
                callback->DialogueClosed(result);
        });
}

bool ConfirmPrompt::Blocking(std::string title, std::string message, std::string buttonText)
{
    // The answer lives as long as either side needs it: a box left open when the program stops keeps
    // its callback after this call has returned.
    class BlockingPromptCallback : public ConfirmDialogueCallback
    {
    public:
        explicit BlockingPromptCallback(std::shared_ptr<bool> confirmed) : confirmed(std::move(confirmed)) {}
        void DialogueClosed(PromptResult result) override
        {
            *confirmed = result == PromptResult::Okay;
            // The answer is stored before the loop is told to return, since Blocking reads it
            // straight afterwards.
            ui::WindowManager::Instance().RequestLoopReturn();
        }

    private:
        std::shared_ptr<bool> confirmed;
    };
    // Starts as false, so a loop that ends without an answer counts as not confirmed.
    auto confirmed = std::make_shared<bool>(false);
    new ConfirmPrompt(std::move(title), std::move(message), std::move(buttonText),
                      new BlockingPromptCallback(confirmed));
    ui::FrameHost::Current().RunNestedLoop();
    return *confirmed;
}
