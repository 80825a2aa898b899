/*
 * Opens a profile window, asks the server for the user's data and builds the rows once the answer
 * is in. Requests go through RequestBroker with this window as the listener, and the loading flag,
 * true until the first successful answer, tells a load's answer from a save's. A good load runs
 * SetUserInfo, a good save only sets a flag, and a failure only stores its message. OnTick later
 * turns those last two into the window's dismissal, followed by an error box after a failure.
 */
#include "screens/profile/ProfileActivity.h"

#include <sstream>

#include "client/APIRequest.h"
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "platform/SystemServices.h"
#include "render/Canvas.h"
#include "render/TextEscape.h"
#include "screens/dialogs/ErrorMessage.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 236;
constexpr int kHeight = 300;
constexpr int kButtonHeight = 15;
constexpr int kLongestBiography = 20000;
const ui::Colour kCaptionColour{180, 180, 180, 255};

std::string NotProvided()
{
    // The escape character is made a string first: added straight to the literal, it would shift a
    // pointer instead of joining text.
    return std::string(1, TextEscape::PresetColour) + "gNot Provided";
}

std::string OrNotProvided(const std::string& text)
{
    return text.empty() ? NotProvided() : text;
}

// As a standard stream writes a double: at most six significant digits, no trailing zeros.
std::string ScoreText(float score)
{
    std::ostringstream text;
    // The default format gives 3 for 3.0, 12.5 for 12.5 and 1.23457e+06 for 1234567.
    text << static_cast<double>(score);
    return text.str();
}

ui::Label* AddLabel(ui::ScrollPanel* panel, ui::Vec2i position, ui::Vec2i size, const std::string& text,
                    bool caption)
{
    auto* label = new ui::Label(position, size, text);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    if (caption)
        label->TextColour = kCaptionColour;
    panel->AddChild(label);
    return label;
}

// Gives the y for the next row from one already placed: a label at y 28, 15 high, with a gap of 2
// gives 45.
int Below(const ui::Component* component, int gap)
{
    return component->Position.Y + component->Size.Y + gap;
}
} // namespace

// Whether the profile can be edited is settled here once, before any request is sent. A current
// user with ID 0 gets a read-only window even if the names match.
ProfileActivity::ProfileActivity(std::string userName)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)),
      editable(Client::Instance().CurrentUser().ID != 0 &&
               Client::Instance().CurrentUser().Username == userName)
{
    class CloseAction : public ui::ButtonAction
    {
    public:
        explicit CloseAction(ProfileActivity* window) : window(window) {}
        void OnClicked(ui::Button*) override { window->Dismiss(); }

    private:
        ProfileActivity* window;
    };
    class SaveAction : public ui::ButtonAction
    {
    public:
        explicit SaveAction(ProfileActivity* window) : window(window) {}
        void OnClicked(ui::Button*) override { window->SaveChanges(); }

    private:
        ProfileActivity* window;
    };

    // On a read-only profile saveButton stays null and Close takes the full width. With both
    // buttons, Close is 118 + 1 = 119 wide, so it shares the pixel column at x 118 with Save.
    if (editable)
    {
        saveButton = new ui::Button(ui::Vec2i(kWidth / 2, kHeight - kButtonHeight),
                                    ui::Vec2i(kWidth / 2, kButtonHeight), "Save", "");
        saveButton->SetAction(new SaveAction(this));
        AddComponent(saveButton);
    }
    auto* closeButton =
        new ui::Button(ui::Vec2i(0, kHeight - kButtonHeight),
                       ui::Vec2i(editable ? kWidth / 2 + 1 : kWidth, kButtonHeight), "Close", "");
    closeButton->SetAction(new CloseAction(this));
    AddComponent(closeButton);

    // The load and the save both use identifier 0, so the answers are told apart by the loading
    // flag and not by the identifier.
    RequestBroker::Instance().Submit(Client::Instance().GetUserInfoAsync(userName), this, 0);
    Show();
}

ProfileActivity::~ProfileActivity()
{
    RequestBroker::Instance().ForgetListener(this);
}

void ProfileActivity::SetUserInfo(UserInfo newInfo)
{
    // The picture is changed on a web page, so the action needs no window and the profile shown
    // here is not reloaded.
    class EditAvatarAction : public ui::ButtonAction
    {
    public:
        void OnClicked(ui::Button*) override
        {
            sys::OpenUrl("http://" + Client::Instance().MainServer() + "/Profile/Avatar.html");
        }
    };
    // Being local to a member function lets this class call the private ResizeArea.
    class BioChangedAction : public ui::TextboxAction
    {
    public:
        explicit BioChangedAction(ProfileActivity* window) : window(window) {}
        void OnTextChanged(ui::Textbox*) override { window->ResizeArea(); }

    private:
        ProfileActivity* window;
    };

    info = std::move(newInfo);
    // An editable profile keeps empty strings here: they fill the text boxes, and SaveChanges
    // would otherwise send the placeholder back as the user's own text.
    if (!editable)
    {
        info.biography = OrNotProvided(info.biography);
        info.location = OrNotProvided(info.location);
    }
    info.website = OrNotProvided(info.website);

    const int w = kWidth;
    // Starting at y 1 with a height of 284, the panel ends at 285, where the button row begins
    // (300 - 15).
    scrollPanel = new ui::ScrollPanel(ui::Vec2i(1, 1), ui::Vec2i(w - 2, kHeight - 16));
    AddComponent(scrollPanel);

    AddLabel(scrollPanel, ui::Vec2i(4, 5), ui::Vec2i(w - 131, 15), info.userName, false);
    if (editable)
    {
        auto* editAvatar = new ui::Button(ui::Vec2i(w - 131, 5), ui::Vec2i(75, 15), "Edit Avatar", "");
        editAvatar->SetAction(new EditAvatarAction());
        scrollPanel->AddChild(editAvatar);
    }
    scrollPanel->AddChild(new ui::AvatarButton(ui::Vec2i(w - 48, 5), ui::Vec2i(40, 40), info.userName));

    AddLabel(scrollPanel, ui::Vec2i(4, 28), ui::Vec2i(18, 15), "Age:", true);
    // An age of 0 counts as not given.
    ui::Label* age = AddLabel(scrollPanel, ui::Vec2i(26, 28), ui::Vec2i(40, 15),
                              info.age ? FormatInt(info.age) : NotProvided(), false);

    int y = Below(age, 2);
    AddLabel(scrollPanel, ui::Vec2i(4, y), ui::Vec2i(45, 15), "Location:", true);
    if (editable)
    {
        auto* box = new ui::Textbox(ui::Vec2i(53, y), ui::Vec2i(w - 61, 17), info.location, "");
        box->Look.HorizontalPlacement = ui::Style::HLeft;
        scrollPanel->AddChild(box);
        location = box;
    }
    else
        location = AddLabel(scrollPanel, ui::Vec2i(49, y), ui::Vec2i(w - 59, 17), info.location, false);

    // The text box and the label are both 17 high, so the rows below start at 45 + 17 + 2 = 64 in
    // either case.
    y = Below(location, 2);
    AddLabel(scrollPanel, ui::Vec2i(4, y), ui::Vec2i(38, 15), "Website:", true);
    ui::Label* website = AddLabel(scrollPanel, ui::Vec2i(46, y), ui::Vec2i(w - 54, 15), info.website, false);

    y = Below(website, 2);
    ui::Label* saves = AddLabel(scrollPanel, ui::Vec2i(4, y), ui::Vec2i(35, 15), "Saves:", true);
    y = Below(saves, 0);
    AddLabel(scrollPanel, ui::Vec2i(12, y), ui::Vec2i(30, 15), "Count:", true);
    AddLabel(scrollPanel, ui::Vec2i(42, y), ui::Vec2i(w - 46, 15), FormatInt(info.saveCount), false);
    y += 15;
    AddLabel(scrollPanel, ui::Vec2i(12, y), ui::Vec2i(70, 15), "Average Score:", true);
    AddLabel(scrollPanel, ui::Vec2i(82, y), ui::Vec2i(w - 86, 15), ScoreText(info.averageScore), false);
    y += 15;
    AddLabel(scrollPanel, ui::Vec2i(12, y), ui::Vec2i(69, 15), "Highest Score:", true);
    ui::Label* highest =
        AddLabel(scrollPanel, ui::Vec2i(81, y), ui::Vec2i(w - 85, 15), FormatInt(info.highestScore), false);

    // The rows add up to 126 + 15 + 2 = 143 here, so this caption ends at 158, just above the
    // biography's fixed y of 160. A row added or made taller above means moving that 160 too.
    y = Below(highest, 2);
    AddLabel(scrollPanel, ui::Vec2i(4, y), ui::Vec2i(50, 15), "Biography:", true);
    if (editable)
    {
        auto* box = new ui::Textbox(ui::Vec2i(4, 160), ui::Vec2i(w - 12, -1), info.biography, "");
        box->SetInputKind(ui::Textbox::InputMultiLine);
        box->SetMaxLength(kLongestBiography);
        box->SetWordWrap(true);
        box->Look.HorizontalPlacement = ui::Style::HLeft;
        box->Look.VerticalPlacement = ui::Style::VTop;
        box->SetAction(new BioChangedAction(this));
        scrollPanel->AddChild(box);
        bio = box;
    }
    else
    {
        auto* label = new ui::Label(ui::Vec2i(4, 160), ui::Vec2i(w - 12, -1), info.biography);
        label->SetWordWrap(true);
        label->Look.HorizontalPlacement = ui::Style::HLeft;
        label->Look.VerticalPlacement = ui::Style::VTop;
        scrollPanel->AddChild(label);
        bio = label;
    }
    // ResizeArea repeats this sum after an edit; if the two differed, the first keystroke would
    // make the content height jump.
    scrollPanel->ContentSize = ui::Vec2i(w, bio->Position.Y + bio->Size.Y + 10);
}

void ProfileActivity::ResizeArea()
{
    // The bottom test needs the old height, so it comes before the update. The offset is negative
    // when scrolled down: content 484 with offset -200 in a panel of 284 is at the bottom. If the
    // content grows to 496, the view moves to 496 - 284 = 212 and the last line stays visible.
    int oldHeight = scrollPanel->ContentSize.Y;
    bool atBottom = oldHeight + scrollPanel->ScrollOffset.Y == scrollPanel->Size.Y;
    scrollPanel->ContentSize = ui::Vec2i(kWidth, bio->Position.Y + bio->Size.Y + 10);
    if (atBottom)
        scrollPanel->SetScrollPosition(scrollPanel->ContentSize.Y - scrollPanel->Size.Y);
}

void ProfileActivity::SaveChanges()
{
    {
        // Testing and setting saving under one lock means a second click cannot send a second
        // request. After a failed load, loading is still true, so nothing is sent then either. The
        // lock ends before Submit because NotifyRequestFailed takes the same non-recursive mutex.
        std::lock_guard<std::mutex> guard(stateLock);
        if (loading || saving || !editable)
            return;
        saving = true;
    }
    saveButton->Enabled = false;
    saveButton->SetText("Saving...");
    // The casts hold because only an editable profile gets this far, and SetUserInfo made both of
    // its fields text boxes.
    info.location = static_cast<ui::Textbox*>(location)->GetText();
    info.biography = static_cast<ui::Textbox*>(bio)->GetText();
    RequestBroker::Instance().Submit(Client::Instance().SaveUserInfoAsync(info), this, 0);
}

void ProfileActivity::NotifyRequestDone(void* result, int)
{
    bool wasLoading;
    {
        // The old value is kept in a local so that SetUserInfo can build the widgets without
        // holding the lock.
        std::lock_guard<std::mutex> guard(stateLock);
        wasLoading = loading;
        loading = false;
    }
    if (wasLoading)
    {
        // The loaded answer belongs to this listener: SetUserInfo gets a copy, then the original
        // is deleted. A save's answer is not read at all.
        auto* received = static_cast<UserInfo*>(result);
        SetUserInfo(*received);
        delete received;
    }
    else if (saving)
        // Answers come outside the window's own events, where a dismissed window would never be
        // deleted: the next tick closes it.
        saved = true;
}

void ProfileActivity::NotifyRequestFailed(int)
{
    // Only a successful load clears loading, so if it is still set the load is what failed. The
    // message is complete before OnTick can see the flag, as both are written under the lock.
    std::lock_guard<std::mutex> guard(stateLock);
    failed = true;
    failureMessage = std::string(loading ? "Could not load user info: " : "Could not save user info: ") +
                     Client::Instance().LastError();
}

void ProfileActivity::OnTick(float)
{
    if (saved)
    {
        Dismiss();
        return;
    }
    // The text is copied to a local because the member may be gone once Dismiss has run.
    std::string message;
    {
        std::lock_guard<std::mutex> guard(stateLock);
        if (!failed)
            return;
        failed = false;
        message = failureMessage;
    }
    // The window goes first, so that the box is shown over whatever was below it.
    Dismiss();
    new ErrorMessage("Error", message, nullptr);
}

void ProfileActivity::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    // The erased area starts two pixels outside the window and must come before the outline, which
    // it would otherwise wipe out.
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void ProfileActivity::OnCancelRequested(int)
{
    // Edits not yet submitted are dropped, just as with the Close button.
    Dismiss();
}
