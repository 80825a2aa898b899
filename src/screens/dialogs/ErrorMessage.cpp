/*
 * Builds a one-button box whose height follows its message, and pushes it to the window manager
 * once it is complete. The button leads to Answer, which closes the box and notifies the callback
 * from the closing step. Blocking shows the same box and runs a nested loop until its callback
 * asks that loop to return.
 */
#include "screens/dialogs/ErrorMessage.h"

#include "screens/dialogs/ErrorMessageCallback.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "toolkit/Button.h"
#include "toolkit/FrameHost.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 200;
constexpr int kBaseHeight = 35;
constexpr int kTitleHeight = 16;
} // namespace

ErrorMessage::ErrorMessage(std::string title, std::string message, ErrorMessageCallback* callback)
    : MessageWindow(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kBaseHeight)), callback(callback)
{
    using namespace message_box;
    AddComponent(MakeTitle(kWidth, kTitleHeight, title, ui::Palette::Red));
    ui::Label* messageLabel = MakeWrappedLabel(ui::Vec2i(kInset, kMessageY), kWidth - 2 * kInset, message);
    AddComponent(messageLabel);

    // The message never scrolls: a long one makes the box as tall as it needs.
    Size.Y = kBaseHeight + messageLabel->Size.Y + kBottomMargin;
    // The base constructor was given only the base height, so the position is worked out again
    // from the final one.
    Position.Y = CentredY(Size.Y);
    ui::Button* dismiss = MakeButton(ui::Vec2i(0, Size.Y - kButtonHeight), ui::Vec2i(kWidth, kButtonHeight),
                                     "Dismiss", [this] { Answer(); });
    AddComponent(dismiss);
    // One button fills both roles, so confirming and cancelling both end in Answer.
    ConfirmButton = dismiss;
    CancelButton = dismiss;

    ui::WindowManager::Instance().PushWindow(this);
}

ErrorMessage::~ErrorMessage()
{
    delete callback;
}

void ErrorMessage::Answer()
{
    Close(
        [this]
        {
            // With a null callback the box simply closes.
            if (callback)
                callback->Dismissed();
        });
}

void ErrorMessage::Blocking(std::string title, std::string message)
{
    class BlockingDismissCallback : public ErrorMessageCallback
    {
    public:
        void Dismissed() override { ui::WindowManager::Instance().RequestLoopReturn(); }
    };
    // The box must be pushed before the loop starts, because dismissing it is what asks the loop
    // to return.
    new ErrorMessage(std::move(title), std::move(message), new BlockingDismissCallback());
    ui::FrameHost::Current().RunNestedLoop();
}
