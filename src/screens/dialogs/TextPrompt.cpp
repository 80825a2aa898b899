/*
 * Asks for text in a window whose height follows its wrapped message, and reports the answer
 * through a callback. Each button calls Answer, which leaves the closing order to Close, so the
 * callback runs once and while the text box still exists. Blocking wraps the same window in a
 * nested frame loop, with a callback that stores the text and ends the loop.
 */
#include "screens/dialogs/TextPrompt.h"

#include <memory>

#include "screens/dialogs/MessageBoxParts.h"
#include "screens/dialogs/TextDialogueCallback.h"
#include "toolkit/Button.h"
#include "toolkit/FrameHost.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 200;
constexpr int kMultilineWidth = 300;
constexpr int kBaseHeight = 65;
constexpr int kTitleHeight = 18;
constexpr int kPromptMessageY = 25;
// Between the message and the text box, and below the message in the window's height.
constexpr int kTextBoxGap = 7;
constexpr int kHeightGap = 4;
constexpr int kTextBoxHeight = 16;
constexpr int kMultilineTextBoxHeight = 60;
constexpr int kMultilineExtraHeight = 45;
} // namespace

TextPrompt::TextPrompt(std::string title, std::string message, std::string text, std::string placeholder,
                       bool multiline, TextDialogueCallback* callback)
    : MessageWindow(ui::Vec2i(-1, -1), ui::Vec2i(multiline ? kMultilineWidth : kWidth, kBaseHeight)),
      callback(callback)
{
    using namespace message_box;
    const int width = Size.X;
    AddComponent(MakeTitle(width, kTitleHeight, title, ui::Palette::Amber));
    ui::Label* messageLabel =
        MakeWrappedLabel(ui::Vec2i(kInset, kPromptMessageY), width - 2 * kInset, message);
    AddComponent(messageLabel);
    // Everything below the message depends on this height, so the label must be wrapped first. A
    // 14-pixel message puts the text box at 25 + 14 + 7 = 46.
    const int messageHeight = messageLabel->Size.Y;

    textField =
        new ui::Textbox(ui::Vec2i(kInset, kPromptMessageY + messageHeight + kTextBoxGap),
                        ui::Vec2i(width - 2 * kInset, multiline ? kMultilineTextBoxHeight : kTextBoxHeight),
                        text, placeholder);
    textField->Look.HorizontalPlacement = ui::Style::HLeft;
    textField->Look.VerticalPlacement = multiline ? ui::Style::VTop : ui::Style::VMiddle;
    if (multiline)
        textField->SetWordWrap(true);
    AddComponent(textField);
    SetFocus(textField);

    // Y stays -1: the window manager centres the box when it is pushed.
    Size.Y = kBaseHeight + messageHeight + kHeightGap + (multiline ? kMultilineExtraHeight : 0);
    // With a 14-pixel message the window is 65 + 14 + 4 = 83 high, or 128 when multi-line, and the
    // buttons start at 67 or 112.
    const int buttonY = Size.Y - kButtonHeight;
    // One pixel wider than half, so it overlaps the first column of "Okay" and the two share an
    // edge.
    ui::Button* cancel = MakeButton(ui::Vec2i(0, buttonY), ui::Vec2i(width / 2 + 1, kButtonHeight), "Cancel",
                                    [this] { Answer(PromptResult::Cancel); });
    AddComponent(cancel);
    CancelButton = cancel;
    ui::Button* okay = MakeButton(ui::Vec2i(width / 2, buttonY), ui::Vec2i(width / 2, kButtonHeight), "Okay",
                                  [this] { Answer(PromptResult::Okay); });
    okay->Look.HorizontalPlacement = ui::Style::HRight;
    okay->Look.TextNormal = ui::Palette::Amber;
    AddComponent(okay);
    ConfirmButton = okay;

    ui::WindowManager::Instance().PushWindow(this);
}

TextPrompt::~TextPrompt()
{
    // Freed with the box rather than in Answer, because the callback is still running there.
    // Deleting null does nothing.
    delete callback;
}

void TextPrompt::Answer(PromptResult result)
{
    // Capturing this is sound because Close calls the function before it schedules the deletion.
    Close(
        [this, result]
        {
            if (callback)
                callback->TextEntered(result, textField->GetText());
        });
}

std::string TextPrompt::Blocking(std::string title, std::string message, std::string text,
                                 std::string placeholder, bool multiline)
{
    // Shared, for the same reason as the confirmation's answer: a box left open outlives this call.
    class BlockingTextCallback : public TextDialogueCallback
    {
    public:
        // The callback holds its own reference, so a late answer still writes to a live string
        // after Blocking has returned.
        explicit BlockingTextCallback(std::shared_ptr<std::string> entered) : entered(std::move(entered)) {}
        void TextEntered(PromptResult result, std::string text) override
        {
            *entered = result == PromptResult::Okay ? std::move(text) : std::string();
            // Requested after the text is stored, as Blocking reads it once the loop returns.
            ui::WindowManager::Instance().RequestLoopReturn();
        }

    private:
        std::shared_ptr<std::string> entered;
    };
    auto entered = std::make_shared<std::string>();
    // Not kept in a variable: the box pushes itself and later deletes itself along with the
    // callback.
    new TextPrompt(std::move(title), std::move(message), std::move(text), std::move(placeholder), multiline,
                   new BlockingTextCallback(entered));
    // If the loop ends without an answer, the string is still empty and is returned so.
    ui::FrameHost::Current().RunNestedLoop();
    return *entered;
}
