#pragma once

#include <string>
#include <vector>

#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ErrorMessageCallback.h"
#include "screens/dialogs/TextDialogueCallback.h"
#include "toolkit/Window.h"

namespace dialogs_test
{
// Callbacks that write what they hear into a list of lines: "closed 1", "dismissed", "text 0 abc", and
// "deleted" when the box deletes them.
class RecordingConfirm : public ConfirmDialogueCallback
{
public:
    explicit RecordingConfirm(std::vector<std::string>& lines) : lines(lines) {}
    ~RecordingConfirm() override { lines.push_back("deleted"); }
    void DialogueClosed(PromptResult result) override
    {
        lines.push_back("closed " + std::to_string(static_cast<int>(result)));
    }

private:
    std::vector<std::string>& lines;
};

class RecordingDismiss : public ErrorMessageCallback
{
public:
    explicit RecordingDismiss(std::vector<std::string>& lines) : lines(lines) {}
    ~RecordingDismiss() override { lines.push_back("deleted"); }
    void Dismissed() override { lines.push_back("dismissed"); }

private:
    std::vector<std::string>& lines;
};

class RecordingText : public TextDialogueCallback
{
public:
    explicit RecordingText(std::vector<std::string>& lines) : lines(lines) {}
    ~RecordingText() override { lines.push_back("deleted"); }
    void TextEntered(PromptResult result, std::string text) override
    {
        lines.push_back("text " + std::to_string(static_cast<int>(result)) + " " + text);
    }

private:
    std::vector<std::string>& lines;
};

// The window's place and size and its components in order, one line each: "label (4,5) 242x15 Title";
// a panel's children follow it, indented, in panel coordinates.
std::vector<std::string> Describe(const ui::Window& window);
} // namespace dialogs_test
