/*
 * Builds the bottom bar of the game screen and keeps it, the tooltips and the notification buttons
 * in step with the game model. The constructor makes the bar from a table of rows, whose actions
 * pass a click on to the controller. Changes come back through the Notify methods, which read the
 * model again and set texts, colours and enabled states from it. The save button depends on shared
 * state: saveKind, saveButtonEnabled, ctrlHeld and the signed-in user. The controller is still
 * null during construction, so it has to be set before a click can reach an action.
 */
#include "screens/game/GameView.h"

#include "client/Client.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "render/Canvas.h"
#include "render/IconId.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/hud/HudTexts.h"
#include "screens/game/hud/Notification.h"
#include "screens/game/widgets/SplitButton.h"
#include "screens/game/widgets/SplitButtonAction.h"
#include "screens/game/widgets/ToolButton.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Palette.h"
#include "toolkit/WindowManager.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr int kBarHeight = 16;
// Upper limit put on introTimer once an online save is open: a timer still at its initial 2048
// drops to 50, while one already at 30 stays at 30.
constexpr int kIntroGivesWay = 50;
constexpr int kNotificationTop = 361;
// Step from one notification up to the next. The buttons are 15 high, so two pixels stay free
// between rows.
constexpr int kNotificationStep = 17;
// Where the message text would end without padding. The button starts at this value less the text
// width and is eight pixels wider than the text, so it always ends at 590, two pixels short of the
// close button at 592.
constexpr int kNotificationRight = 582;
constexpr int kNotificationCloseX = 592;
constexpr char kCloseGlyph = '\xAA';

constexpr ui::Colour kVotedUpFill{0, 108, 10, 255};
constexpr ui::Colour kVotedDownFill{108, 0, 10, 255};
constexpr ui::Colour kNoVoteFill{0, 0, 0, 255};
constexpr ui::Colour kSignedOutVoteEdge{100, 100, 100, 255};
constexpr ui::Colour kNotificationHover{255, 175, 0, 255};

const char* const kUntitled = "[untitled simulation]";
const char* const kNoTags = "[no tags set]";
const char* const kSearchToolTip = "Find & open a simulation. Hold Ctrl to load offline saves.";
const char* const kLocalSearchToolTip = "Open a simulation from your hard drive.";
const char* const kSignInToolTip = "Sign into simulation server";
const char* const kSignedOutProfileToolTip = "Sign in to simulation server";

// Works out to 424 - 16 = 408. The bar buttons are 15 high and so cover rows 408 to 422, which
// leaves the window's last row free.
constexpr int kBarY = GameView::kHeight - kBarHeight;
constexpr char kElementSearchText[] = "\xE5";
// Text insets (top, right, bottom, left): the toolkit's own, and those of the icon buttons, whose icon
// sits two pixels further right; the vote icons sit two pixels lower or higher as well.
constexpr ui::Style::Sides kPlainInsets{1, 4, 1, 4};
constexpr ui::Style::Sides kIconInsets{1, 4, 1, 6};
constexpr ui::Style::Sides kVoteUpInsets{3, 4, 1, 6};
constexpr ui::Style::Sides kVoteDownInsets{1, 4, 3, 6};
constexpr int kCentred = ui::Style::HCentre;
constexpr int kLeftAligned = ui::Style::HLeft;

// Tells BuildBottomBar whether to add the button to the window. An OnColourBar button is only
// created and stored in its member, so it has no parent window until the colour bar is shown.
enum class Shown
{
    AtOnce,
    OnColourBar
};
constexpr Shown kAtOnce = Shown::AtOnce;
constexpr Shown kOnColourBar = Shown::OnColourBar;

// One button of the bottom bar and the two beside it. A row with a right part's tooltip is a split
// button.
struct BarButton
{
    ui::Vec2i position;
    ui::Vec2i size;
    // Empty for a button without an icon; SetIcon is then not called at all.
    std::optional<IconId> icon;
    ui::Style::Sides textInsets;
    int placement;
    Shown shown;
    const char* text;
    const char* toolTip;
    // The pointer itself decides the button type: null gives a plain button, while an empty string
    // still gives a split button. The save row uses empty strings because UpdateSaveButtonToolTips
    // fills in both of its tooltips later.
    const char* rightToolTip;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // view as an argument instead.
    void (*attach)(GameView& view, ui::Button* button);
};

// Hands the same button back, so that an attach lambda can set the action and store the button in
// one expression.
ui::Button* WithAction(ui::Button* button, ui::ButtonAction* action)
{
    button->SetAction(action);
    return button;
}
SplitButton* WithSplitAction(ui::Button* button, SplitButtonAction* action)
{
    // The cast is unchecked. It holds because the rows that come through here give a tooltip for
    // the right part, which makes BuildBottomBar create a SplitButton; a row with null there must
    // use WithAction instead.
    auto* split = static_cast<SplitButton*>(button);
    split->SetSplitAction(action);
    return split;
}
ui::Button* Toggling(ui::Button* button)
{
    button->SetToggleMode(true);
    return button;
}

// What the bar buttons that run one controller operation run.
void VoteUp(GameController& controller)
{
    controller.VoteOnSave(1);
}
void VoteDown(GameController& controller)
{
    controller.VoteOnSave(-1);
}
void OpenTags(GameController& controller)
{
    controller.OpenSaveTags();
}
void ClearField(GameController& controller)
{
    controller.ClearSimulation();
}
void OpenOptions(GameController& controller)
{
    controller.OpenOptions();
}
void OpenRenderOptions(GameController& controller)
{
    controller.OpenRenderOptions();
}
void OpenElementSearch(GameController& controller)
{
    controller.OpenElementSearch();
}
void OpenColourPicker(GameController& controller)
{
    controller.OpenColourPicker();
}

// The save button's two tooltips, by the first condition that holds (left part, right part).
struct SaveToolTips
{
    const char* left;
    const char* right;
};
constexpr SaveToolTips kSignedOutSaveToolTips{
    "Overwrite the open simulation on your hard drive.",
    "Save the simulation to your hard drive. Login to save online."};
constexpr SaveToolTips kCtrlSaveToolTips{"Overwrite the open simulation on your hard drive.",
                                         "Save the simulation to your hard drive."};
constexpr SaveToolTips kOwnSaveToolTips{"Re-upload the current simulation", "Modify simulation properties"};
constexpr SaveToolTips kOnlineSaveToolTips{"Re-upload the current simulation",
                                           "Upload a new simulation. Hold Ctrl to save offline."};

// Colours of the save and search buttons while Ctrl offers the local variants, and without it.
struct BarLook
{
    ui::Colour fillNormal;
    ui::Colour fillHover;
    ui::Colour text;
};
// Normal and hover fill are the same white, so while Ctrl is held the buttons do not change under
// the pointer; without Ctrl the fill goes from 0 to 20 in each channel.
constexpr BarLook kCtrlLook{{255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
constexpr BarLook kNormalLook{{0, 0, 0, 255}, {20, 20, 20, 255}, {255, 255, 255, 255}};

void ApplyBarLook(ui::Button& button, const BarLook& look)
{
    button.Look.FillNormal = look.fillNormal;
    button.Look.FillHover = look.fillHover;
    button.Look.TextNormal = look.text;
    button.Look.TextHover = look.text;
}

// Puts one space between tags: "a" and "b" give "a b", and an empty list gives an empty string.
// The separator depends on the text built so far, so nothing precedes the first tag.
std::string JoinTags(const std::list<std::string>& tags)
{
    std::string joined;
    for (const std::string& tag : tags)
        joined += (joined.empty() ? "" : " ") + tag;
    return joined;
}
} // namespace

GameView::GameView(Client& client)
    : ui::Window({0, 0}, {kWidth, kHeight}), client(client), introText(hud::IntroText())
{
    // Until the controller's first sample the pointer counts as over an empty field.
    hoverSample.inField = true;
    // Has to come before the tooltips are set, since UpdateSaveButtonToolTips uses saveButton,
    // which is null until the bar is built.
    BuildBottomBar();
    UpdateSaveButtonToolTips();
}

GameView::~GameView()
{
    // The preset buttons and the colour picker come and go with the colour bar; those outside the
    // window are still the view's.
    auto inWindow = [this](ui::Component* component) { return component->GetParentWindow() == this; };
    if (!inWindow(colourPickerButton))
        delete colourPickerButton;
    for (ToolButton* preset : colourPresetButtons)
    {
        if (!inWindow(preset))
            delete preset;
    }
    delete placeThumbnail;
}

void GameView::ShowAsBottomWindow()
{
    ui::WindowManager::Instance().PushWindow(this);
}

// The local action classes keep the view and not the controller. This method runs in the
// constructor, when the controller pointer is still null, so each action looks it up through the
// view at the moment of the click.
void GameView::BuildBottomBar()
{
    class SearchAction : public ui::ButtonAction
    {
    public:
        explicit SearchAction(GameView* view) : view(view) {}
        void OnClicked(ui::Button*) override
        {
            // Ctrl is looked at when the click arrives, not when the button was built, so the same
            // button opens either the local browser or the online search.
            if (view->ctrlHeld)
                view->controller->OpenLocalBrowse();
            else
                view->controller->OpenOnlineSearch("");
        }
        GameView* view;
    };
    class ReloadAction : public ui::ButtonAction
    {
    public:
        explicit ReloadAction(GameView* view) : view(view) {}
        void OnClicked(ui::Button*) override { view->controller->ReloadSimulation(); }
        void OnAltClicked(ui::Button*) override { view->controller->ShowCurrentSavePreview(); }
        GameView* view;
    };
    class SaveSimulationAction : public SplitButtonAction
    {
    public:
        explicit SaveSimulationAction(GameView* view) : view(view) {}
        void OnLeftPartClicked(SplitButton*) override
        {
            if (SavesOnline())
                view->controller->SaveAsCurrent();
            else
                view->controller->OpenLocalSaveWindow(true);
        }
        void OnRightPartClicked(SplitButton*) override
        {
            if (SavesOnline())
                view->controller->OpenSaveWindow();
            else
                view->controller->OpenLocalSaveWindow(false);
        }
        // Saving goes online only with Ctrl up and a user ID other than 0. Holding Ctrl while
        // signed in, or being signed out, sends both parts of the button to the local save window,
        // with true from the left part and false from the right.
        bool SavesOnline() const { return !view->ctrlHeld && view->client.CurrentUser().ID != 0; }
        GameView* view;
    };
    // One action for every bar button whose click calls one controller operation.
    class ControllerAction : public ui::ButtonAction
    {
    public:
        // The operation takes nothing but the controller, so fixed arguments such as the vote of 1
        // or -1 sit in the small free functions above. Another single-call button needs only such
        // a function and a table row.
        ControllerAction(GameView* view, void (*operation)(GameController&))
            : view(view), operation(operation)
        {
        }
        void OnClicked(ui::Button*) override { operation(*view->controller); }
        GameView* view;
        void (*operation)(GameController&);
    };
    class LoginAction : public SplitButtonAction
    {
    public:
        explicit LoginAction(GameView* view) : view(view) {}
        void OnLeftPartClicked(SplitButton*) override { view->controller->OpenSignIn(); }
        void OnRightPartClicked(SplitButton*) override { view->controller->OpenUserProfile(); }
        GameView* view;
    };
    class PauseAction : public ui::ButtonAction
    {
    public:
        explicit PauseAction(GameView* view) : view(view) {}
        // Passes the button's toggle state on as the wanted pause state, which is why the pause
        // row goes through Toggling. NotifyPausedChanged sets the toggle the other way, from the
        // model.
        void OnClicked(ui::Button* button) override { view->controller->SetPaused(button->IsToggledOn()); }
        GameView* view;
    };

    // Added in this order: where each sits and how it shows; its text, tooltip and right part's tooltip;
    // attach keeps it in the view's member and gives it its action.
    // clang-format off
    const BarButton buttons[] = {
        {{1, kBarY},            {17, 15},  IconId::Open,              kPlainInsets,    kCentred,     kAtOnce,
         "", kSearchToolTip, nullptr,
         [](GameView& v, ui::Button* b) { v.searchButton = WithAction(b, new SearchAction(&v)); }},
        {{19, kBarY},           {17, 15},  IconId::Reload,            kIconInsets,     kCentred,     kAtOnce,
         "", "Reload the simulation", nullptr,
         [](GameView& v, ui::Button* b) { v.reloadButton = WithAction(b, new ReloadAction(&v)); }},
        {{37, kBarY},           {150, 15}, IconId::Save,              kPlainInsets,    kLeftAligned, kAtOnce,
         kUntitled, "", "",
         [](GameView& v, ui::Button* b) { v.saveButton = WithSplitAction(b, new SaveSimulationAction(&v)); }},
        {{188, kBarY},          {39, 15},  IconId::VoteUp,            kVoteUpInsets,   kCentred,     kAtOnce,
         "", "Like this save", nullptr,
         [](GameView& v, ui::Button* b)
         { v.upVoteButton = WithAction(b, new ControllerAction(&v, VoteUp)); }},
        {{226, kBarY},          {15, 15},  IconId::VoteDown,          kVoteDownInsets, kCentred,     kAtOnce,
         "", "Dislike this save", nullptr,
         [](GameView& v, ui::Button* b)
         { v.downVoteButton = WithAction(b, new ControllerAction(&v, VoteDown)); }},
        {{242, kBarY},          {227, 15}, IconId::Tag,               kPlainInsets,    kLeftAligned, kAtOnce,
         kNoTags, "Add simulation tags", nullptr,
         [](GameView& v, ui::Button* b)
         { v.tagsButton = WithAction(b, new ControllerAction(&v, OpenTags)); }},
        {{kWidth - 159, kBarY}, {17, 15},  IconId::New,               kIconInsets,     kCentred,     kAtOnce,
         "", "Erase everything", nullptr,
         [](GameView& v, ui::Button* b)
         { v.clearButton = WithAction(b, new ControllerAction(&v, ClearField)); }},
        {{kWidth - 141, kBarY}, {92, 15},  IconId::Login,             kPlainInsets,    kLeftAligned, kAtOnce,
         "[sign in]", kSignInToolTip, "Edit Profile",
         [](GameView& v, ui::Button* b) { v.loginButton = WithSplitAction(b, new LoginAction(&v)); }},
        {{kWidth - 48, kBarY},  {15, 15},  IconId::SimulationOptions, kIconInsets,     kCentred,     kAtOnce,
         "", "Simulation options", nullptr,
         [](GameView& v, ui::Button* b)
         { v.simulationOptionsButton = WithAction(b, new ControllerAction(&v, OpenOptions)); }},
        {{kWidth - 32, kBarY},  {15, 15},  IconId::RenderOptions,     kIconInsets,     kCentred,     kAtOnce,
         "", "Renderer options", nullptr,
         [](GameView& v, ui::Button* b)
         { v.renderOptionsButton = WithAction(b, new ControllerAction(&v, OpenRenderOptions)); }},
        {{kWidth - 16, kBarY},  {15, 15},  IconId::Pause,             kPlainInsets,    kCentred,     kAtOnce,
         "", "Pause/Resume the simulation", nullptr,
         [](GameView& v, ui::Button* b) { v.pauseButton = Toggling(WithAction(b, new PauseAction(&v))); }},
        // Beside the menus, in their column and with their insets.
        {{613, 392},            {15, 15},  std::nullopt,              kColumnInsets,   kCentred,     kAtOnce,
         kElementSearchText, "Search for elements", nullptr,
         [](GameView& v, ui::Button* b) { WithAction(b, new ControllerAction(&v, OpenElementSearch)); }},
        {{298, 385},            {16, 16},  std::nullopt,              kPlainInsets,    kCentred, kOnColourBar,
         "", "Pick Colour", nullptr,
         [](GameView& v, ui::Button* b)
         { v.colourPickerButton = WithAction(b, new ControllerAction(&v, OpenColourPicker)); }},
    };
    // clang-format on

    scrollBar = new ui::Button({0, 405}, {612, 2}, "", "");
    // With hover and pressed edges equal to the normal one, the bar's border does not react to the
    // pointer as a button's would.
    scrollBar->Look.EdgeHover = scrollBar->Look.EdgeNormal;
    scrollBar->Look.EdgePressed = scrollBar->Look.EdgeNormal;
    AddComponent(scrollBar);
    for (const BarButton& row : buttons)
    {
        ui::Button* button = row.rightToolTip ? new SplitButton(row.position, row.size, row.text, row.toolTip,
                                                                row.rightToolTip)
                                              : new ui::Button(row.position, row.size, row.text, row.toolTip);
        if (row.icon)
            button->SetIcon(static_cast<int>(*row.icon));
        button->Look.TextInsets = row.textInsets;
        button->Look.HorizontalPlacement = row.placement;
        // The insets and the placement are written straight into Look, so the display text is
        // updated after both are set.
        button->UpdateDisplayText();
        // Runs for rows that are not added to the window too, as the member is then the only
        // pointer to the button. The destructor deletes such a button if it is outside the window
        // at the end.
        row.attach(*this, button);
        if (row.shown == kAtOnce)
            AddComponent(button);
    }
}

// Tooltips of components in the bottom 16 rows, from Y 408 down, go to the info line; the others
// get a floating text at the right. While a stamp, copy or cut area is being selected, the bar's
// tooltips are dropped so that they do not replace the instructions on the info line.
void GameView::ShowToolTip(ui::Vec2i origin, std::string text)
{
    const int width = Size.X;
    const int height = Size.Y;
    if (origin.Y >= height - kBarHeight)
    {
        if (selectMode == SelectStamp || selectMode == SelectCopy || selectMode == SelectCut)
            return;
        infoText = std::move(text);
        infoPending = true;
        return;
    }
    // Measured before the move below, which leaves text without a dependable content.
    const int textWidth = Canvas::MeasureText(text);
    toolTipText = std::move(text);
    toolTipPending = true;
    const ui::Vec2i lowCorner{width - 27 - textWidth, height - 50};
    // Only components in the rightmost 16 columns and high enough get the text beside them. For a
    // text 100 wide, an origin of (613, 100) gives (502, 103). The element search button at (613,
    // 392) fails the height test, as 392 + 12 is not below 384, and gets the low corner (502,
    // 374).
    if (origin.X < width - 16 || origin.Y + 12 >= height - 40)
        toolTipPos = lowCorner;
    else
        toolTipPos = {width - 27 - textWidth, origin.Y + 3};
}

void GameView::SetDebugHudShown(bool shown)
{
    debugHudShown = shown;
    // The renderer is null until NotifyRendererChanged has run; until then the choice is kept in
    // the view alone.
    if (renderer)
        renderer->debugLinesShown = shown;
}

void GameView::NotifySimulationChanged(GameModel*) {}

void GameView::NotifyRendererChanged(GameModel* model)
{
    renderer = model->GetRenderer();
}

void GameView::NotifyPausedChanged(GameModel* model)
{
    pauseButton->SetToggledOn(model->IsPaused());
}

void GameView::NotifyBrushChanged(GameModel* model)
{
    brush = model->GetBrush();
}

void GameView::NotifyZoomChanged(GameModel* model)
{
    magnifierOn = model->IsZoomEnabled();
}

// Refreshes everything on the bar that depends on the open save. An online save takes precedence
// over a save file, and saveKind records the result: 1 online, 2 file, 0 neither. The vote and tag
// values start out as for no online save, so only the first branch has to change them.
void GameView::NotifySaveChanged(GameModel* model)
{
    const SessionUser user = model->GetUser();
    const bool signedIn = user.ID != 0;
    ui::Colour upVoteFill = kNoVoteFill;
    ui::Colour downVoteFill = kNoVoteFill;
    bool votable = false;
    bool tagsEnabled = false;
    std::string tagsText = kNoTags;
    if (SaveRecord* save = model->GetOnlineSave())
    {
        introTimer = std::min(introTimer, kIntroGivesWay);
        saveButton->SetText(save->GetName());
        // The split, with its part for changing properties, appears when the save's author has the
        // current user's name.
        saveButton->SetShowSplit(save->GetUserName() == user.Username);
        reloadButton->Enabled = true;
        const bool hasId = save->GetId() != 0;
        // A vote can be cast once: the save needs an ID, the player must be signed in, and the own
        // vote must still be 0.
        votable = hasId && signedIn && save->GetOwnVote() == 0;
        if (hasId && signedIn && save->GetOwnVote() == 1)
            upVoteFill = kVotedUpFill;
        if (hasId && signedIn && save->GetOwnVote() == -1)
            downVoteFill = kVotedDownFill;
        tagsEnabled = hasId;
        if (hasId && !save->GetTags().empty())
            tagsText = JoinTags(save->GetTags());
        saveKind = 1;
    }
    else if (SaveFile* file = model->GetSaveFile())
    {
        // For a file the split follows Ctrl. ApplyCtrlLook tests saveKind for 2 to do the same
        // when the key changes while the file stays open.
        saveButton->SetShowSplit(ctrlHeld);
        saveButton->SetText(file->GetTitle());
        reloadButton->Enabled = true;
        saveKind = 2;
    }
    else
    {
        saveButton->SetShowSplit(false);
        saveButton->SetText(kUntitled);
        reloadButton->Enabled = false;
        saveKind = 0;
    }
    // Only an online save with the player signed in shows the vote borders as for enabled buttons.
    const bool onlineSignedIn = saveKind == 1 && signedIn;
    for (ui::Button* voteButton : {upVoteButton, downVoteButton})
    {
        voteButton->Enabled = votable;
        voteButton->Look.EdgeDisabled = onlineSignedIn ? voteButton->Look.EdgeNormal : kSignedOutVoteEdge;
    }
    // The vote colour goes into the disabled fill because a cast vote also disables both buttons.
    // With an own vote of 1, the up button turns green and the down button stays black.
    upVoteButton->Look.FillDisabled = upVoteFill;
    downVoteButton->Look.FillDisabled = downVoteFill;
    tagsButton->Enabled = tagsEnabled;
    tagsButton->SetText(tagsText);

    // saveButtonEnabled is false until the first NotifyUserChanged; before that, only holding Ctrl
    // enables the button.
    saveButton->Enabled = saveButtonEnabled || ctrlHeld;
    // Comes after the branches above because the choice of tooltips reads whether the split is
    // shown.
    UpdateSaveButtonToolTips();
    if (controller)
        controller->PushUndoSnapshot();
}

void GameView::NotifyUserChanged(GameModel* model)
{
    const SessionUser user = model->GetUser();
    if (user.ID != 0)
    {
        loginButton->SetText(user.Username);
        loginButton->SetShowSplit(true);
        loginButton->SetRightToolTip("Edit profile");
    }
    else
    {
        loginButton->SetText("[sign in]");
        loginButton->SetShowSplit(false);
        loginButton->SetRightToolTip(kSignedOutProfileToolTip);
    }
    // Set before the call below, which reads it to enable the save button. The save's state is
    // refreshed as well because the split, the votes and the tooltips depend on who is signed in.
    saveButtonEnabled = true;
    NotifySaveChanged(model);
}

void GameView::UpdateSaveButtonToolTips()
{
    const SaveToolTips* toolTips = &kOnlineSaveToolTips;
    // The order of the tests matters: being signed out wins over Ctrl, and Ctrl wins over the
    // split. A signed-in player holding Ctrl over an own save thus reads about the hard drive, not
    // about uploading.
    if (client.CurrentUser().ID == 0)
        toolTips = &kSignedOutSaveToolTips;
    else if (ctrlHeld)
        toolTips = &kCtrlSaveToolTips;
    else if (saveButton->GetShowSplit())
        toolTips = &kOwnSaveToolTips;
    saveButton->SetLeftToolTip(toolTips->left);
    saveButton->SetRightToolTip(toolTips->right);
}

// UpdateSaveButtonToolTips reads ctrlHeld and not the argument, so the two must agree when this is
// called.
void GameView::ApplyCtrlLook(bool held)
{
    const BarLook& look = held ? kCtrlLook : kNormalLook;
    ApplyBarLook(*saveButton, look);
    ApplyBarLook(*searchButton, look);
    saveButton->Enabled = held || saveButtonEnabled;
    UpdateSaveButtonToolTips();
    searchButton->SetToolTip(held ? kLocalSearchToolTip : kSearchToolTip);
    if (saveKind == 2)
        saveButton->SetShowSplit(held);
}

template <typename ButtonType> void GameView::DiscardButtons(std::vector<ButtonType*>& buttons)
{
    for (ButtonType* button : buttons)
    {
        RemoveComponent(button);
        ReleaseComponent(button);
    }
    buttons.clear();
}
// The template's body is in this source file, so the list types used elsewhere are instantiated
// here. A list of another button type needs its own line.
template void GameView::DiscardButtons(std::vector<ui::Button*>&);
template void GameView::DiscardButtons(std::vector<ToolButton*>&);

// Rebuilds the whole stack on every change instead of patching it. The actions hold bare
// Notification pointers, and starting afresh keeps the listed buttons from referring to a
// notification that has left the model's list.
void GameView::NotifyNotificationsChanged(GameModel* model)
{
    class NotificationButtonAction : public ui::ButtonAction
    {
    public:
        NotificationButtonAction(GameView* view, Notification* notification)
            : view(view), notification(notification)
        {
        }
        void OnClicked(ui::Button*) override { view->controller->ClickNotification(notification); }
        GameView* view;
        Notification* notification;
    };
    class CloseNotificationButtonAction : public ui::ButtonAction
    {
    public:
        CloseNotificationButtonAction(GameView* view, Notification* notification)
            : view(view), notification(notification)
        {
        }
        void OnClicked(ui::Button*) override { view->controller->RemoveNotification(notification); }
        void OnAltClicked(ui::Button*) override { view->controller->RemoveNotification(notification); }
        GameView* view;
        Notification* notification;
    };
    auto amber = [](ui::Button* button)
    {
        button->Look.EdgeHover = kNotificationHover;
        button->Look.TextHover = kNotificationHover;
        button->Look.EdgeNormal = ui::Palette::Amber;
        button->Look.TextNormal = ui::Palette::Amber;
    };

    DiscardButtons(notificationButtons);
    int y = kNotificationTop;
    for (Notification* notification : model->GetNotifications())
    {
        // The text width sets the button's left edge: a message 100 wide starts at 582 - 100 =
        // 482, is 108 wide and ends at 590.
        const int messageWidth = Canvas::MeasureText(notification->message);
        auto* messageButton = new ui::Button({kNotificationRight - messageWidth, y}, {messageWidth + 8, 15},
                                             notification->message, "");
        messageButton->SetAction(new NotificationButtonAction(this, notification));
        auto* closeButton =
            new ui::Button({kNotificationCloseX, y}, {15, 15}, std::string(1, kCloseGlyph), "");
        closeButton->Look.TextInsets.Top -= 1;
        closeButton->Look.TextInsets.Left -= 1;
        closeButton->UpdateDisplayText();
        closeButton->SetAction(new CloseNotificationButtonAction(this, notification));
        for (ui::Button* button : {messageButton, closeButton})
        {
            amber(button);
            AddComponent(button);
            notificationButtons.push_back(button);
        }
        // The stack grows upwards in the model's order: the first notification sits at 361, the
        // second at 344, the third at 327.
        y -= kNotificationStep;
    }
}

void GameView::DispatchTick(float dt)
{
    // A false result from HandleTick cancels the stroke and any selection or placing, and returns
    // to free-hand drawing. This happens before the window's own tick, so the tick already sees
    // the reset state.
    if (controller && !controller->HandleTick())
    {
        strokeActive = false;
        selectMode = SelectNone;
        drawMode = DrawPoints;
    }
    ui::Window::DispatchTick(dt);
}

void GameView::DispatchDraw()
{
    ui::Window::DispatchDraw();
    // The controller's turn comes after the window has drawn, so its work for the frame follows
    // the drawing of the field and the components.
    if (controller)
        controller->HandleAfterDraw();
}
