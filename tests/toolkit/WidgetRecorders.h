#pragma once

#include <string>
#include <utility>
#include <vector>

#include "EventLog.h"
#include "toolkit/AvatarRequests.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/CheckboxAction.h"
#include "toolkit/Clipboard.h"
#include "toolkit/Component.h"
#include "toolkit/DropDownAction.h"
#include "toolkit/SliderAction.h"
#include "toolkit/Window.h"

namespace ui_test
{
// Actions and services that write what the widgets tell them into an event log, as "name.Event", so
// that scenarios compare whole sequences. Each action also logs its own deletion ("name.action~").
class RecordingButtonAction : public ui::ButtonAction
{
public:
    RecordingButtonAction(std::string name, EventLog& log) : name(std::move(name)), log(log) {}
    ~RecordingButtonAction() override;
    // Logged with the toggle state the action sees, when the button is in toggle mode.
    void OnClicked(ui::Button* button) override;
    void OnAltClicked(ui::Button*) override { log.Record(name + ".AltClicked"); }
    void OnMouseEntered(ui::Button*) override { log.Record(name + ".Entered"); }

private:
    std::string name;
    EventLog& log;
};

class RecordingCheckboxAction : public ui::CheckboxAction
{
public:
    RecordingCheckboxAction(std::string name, EventLog& log) : name(std::move(name)), log(log) {}
    // Logged with the checked state the action sees.
    void OnToggled(ui::Checkbox* checkbox) override;

private:
    std::string name;
    EventLog& log;
};

class RecordingDropDownAction : public ui::DropDownAction
{
public:
    explicit RecordingDropDownAction(EventLog& log) : log(log) {}
    void OnOptionChosen(ui::DropDown*, std::pair<std::string, int> option) override;

private:
    EventLog& log;
};

class RecordingSliderAction : public ui::SliderAction
{
public:
    explicit RecordingSliderAction(EventLog& log) : log(log) {}
    void OnValueChanged(ui::Slider* slider) override;

private:
    EventLog& log;
};

// A component that owns a context menu and logs the items chosen from it ("name.Chosen(id)") and its
// deletion; a right press over it shows the menu at the pointer.
class MenuSource : public ui::Component
{
public:
    MenuSource(std::string name, ui::Vec2i position, ui::Vec2i size, EventLog& log);
    ~MenuSource() override { log.Record(name + ".~"); }
    void OnMenuItemChosen(int itemId) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;

private:
    std::string name;
    EventLog& log;
};

// A plain window that logs the tooltips its components ask for, as "tip(x,y,text)".
class ToolTipWindow : public ui::Window
{
public:
    ToolTipWindow(ui::Vec2i position, ui::Vec2i size, EventLog& log) : ui::Window(position, size), log(log) {}
    void ShowToolTip(ui::Vec2i origin, std::string text) override;

private:
    EventLog& log;
};

// Installed as the clipboard while it lives.
class RecordingClipboard : public ui::Clipboard
{
public:
    std::vector<std::string> copies;

    RecordingClipboard() { ui::Clipboard::Install(this); }
    ~RecordingClipboard() override { ui::Clipboard::Install(nullptr); }
    void SetClipboardText(const std::string& text) override { copies.push_back(text); }
    std::string GetClipboardText() override { return copies.empty() ? std::string() : copies.back(); }
};

// Installed as the avatar source while it lives; keeps the requests for the test to answer.
class RecordingAvatarRequests : public ui::AvatarRequests
{
public:
    struct Request
    {
        std::string userName;
        int width;
        int height;
        ui::AvatarButton* button;
    };
    std::vector<Request> requests;
    std::vector<ui::AvatarButton*> forgotten;

    RecordingAvatarRequests() { ui::AvatarRequests::Install(this); }
    ~RecordingAvatarRequests() override { ui::AvatarRequests::Install(nullptr); }
    void FetchAvatar(const std::string& userName, int width, int height, ui::AvatarButton* button) override
    {
        requests.push_back({userName, width, height, button});
    }
    void ForgetListener(ui::AvatarButton* button) override { forgotten.push_back(button); }
};
} // namespace ui_test
