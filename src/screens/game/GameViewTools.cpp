/*
 * Builds the buttons around the field, the menu and quick option columns, the tool strip and the
 * colour presets, and keeps them in step with the model. Model notifications rebuild or mark the
 * buttons, while the action attached to each button carries a click back to the controller or
 * option. Tool buttons show their slot through their selection number, which ClickTool also reads
 * to learn which slot to set. Tool buttons are created at unscrolled positions, and stripScroll
 * records how far they have been shifted since. Rebuilding a list deletes no tools or options,
 * only the buttons for them.
 */
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/quick_options/QuickOption.h"
#include "screens/game/quick_options/QuickOptionListener.h"
#include "screens/game/tools/DecorationIcon.h"
#include "screens/game/tools/DecorationTool.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/Tool.h"
#include "screens/game/widgets/ToolButton.h"
#include "toolkit/ButtonAction.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The menu and option columns share this X; options fill it downwards from the top and menus
// upwards from kLowestMenuY.
constexpr int kColumnX = 613;
constexpr int kColumnButtonSize = 15;
constexpr int kColumnStep = 16;
constexpr int kLowestMenuY = 376;
constexpr int kStripY = 385;
// Tools run from right to left: the third, at index 2, sits at 573 - 2 * 31 = 511.
constexpr int kStripRight = 573;
constexpr int kToolStep = 31;
constexpr ui::Vec2i kToolButtonSize{30, 18};
constexpr ui::Vec2i kToolImageSize{26, 14};
constexpr int kFirstPresetX = 5;
// The strip scrolls once it is wider than the field less the column.
constexpr int kStripRoom = 597;
constexpr int kFieldRight = 612;
constexpr int kVisibleRight = 609;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// Every button in toolButtons must carry this action, since NotifyActiveToolsChanged casts to it
// unchecked. It may in turn be put only on a ToolButton, because OnClicked casts the button the
// same way.
class GameView::ToolAction : public ui::ButtonAction
{
public:
    ToolAction(GameView* view, Tool* tool) : view(view), tool(tool) {}
    void OnClicked(ui::Button* button) override { view->ClickTool(static_cast<ToolButton*>(button), tool); }
    GameView* view;
    Tool* tool;
};

// Opens a menu on hover, or only on a click when needsClick is set. The hover path just records
// the menu in pendingMenu, and GameView::OnMouseMove does the switch.
class GameView::MenuAction : public ui::ButtonAction
{
public:
    MenuAction(GameView* view, int menu, bool needsClick) : view(view), menu(menu), needsClick(needsClick) {}
    void OnMouseEntered(ui::Button*) override
    {
        // A stroke dragged across the column must not change the menu under the player.
        if (!needsClick && !view->strokeActive)
            view->pendingMenu = menu;
    }
    void OnClicked(ui::Button* button) override
    {
        // A click on a hover menu takes the hover path, so it too is queued rather than carried
        // out at once.
        if (needsClick)
            view->controller->SelectMenu(menu);
        else
            OnMouseEntered(button);
    }
    GameView* view;
    int menu;
    bool needsClick;
};

class GameView::OptionAction : public ui::ButtonAction
{
public:
    explicit OptionAction(QuickOption* option) : option(option) {}
    void OnClicked(ui::Button*) override
    {
        // Activating comes first so that listeners read the new state.
        option->Activate();
        option->NotifyListeners();
    }
    QuickOption* option;
};

// Keeps one quick option button showing whether its option is on. Options of other kinds have no
// on state and are skipped.
class GameView::OptionListener : public QuickOptionListener
{
public:
    OptionListener(GameView* view, ui::Button* button) : view(view), button(button) {}
    void OnOptionChanged(QuickOption* option) override
    {
        // The option outlives a rebuild of the column only when it is handed to the view again; a
        // button rebuilt away is no longer listed and is left alone.
        const std::vector<ui::Button*>& buttons = view->quickOptionButtons;
        // The pointer is only compared, not followed, until it is found in the list, as the button
        // may be deleted by then.
        if (option->GetKind() != QuickOption::kToggle ||
            std::find(buttons.begin(), buttons.end(), button) == buttons.end())
            return;
        button->SetToggleMode(true);
        button->SetToggledOn(option->IsOn());
    }
    GameView* view;
    ui::Button* button;
};

void GameView::NotifyMenuListChanged(GameModel* model)
{
    DiscardButtons(menuButtons);
    DiscardButtons(toolButtons);
    const std::vector<Menu*> menus = model->GetMenus();
    int y = kLowestMenuY;
    // Goes from the last menu to the first, moving up: three visible menus land at Y 376, 360 and
    // 344, with the last one lowest.
    for (int index = static_cast<int>(menus.size()) - 1; index >= 0; index--)
    {
        const Menu* menu = menus[index];
        // A hidden menu takes no room in the column but still counts in index.
        if (!menu->GetVisible())
            continue;
        auto* button = new ui::Button({kColumnX, y}, {kColumnButtonSize, kColumnButtonSize},
                                      std::string(1, menu->GetIcon()), menu->GetDescription());
        button->Look.TextInsets = kColumnInsets;
        button->UpdateDisplayText();
        button->SetToggleMode(true);
        // The action holds the model's index, not the position in the column, because SelectMenu
        // and NotifyToolListChanged use the model's numbering.
        button->SetAction(new MenuAction(this, index, index == GameModel::kDecorationMenu));
        AddComponent(button);
        menuButtons.push_back(button);
        y -= kColumnStep;
    }
}

// Rebuilds the strip for the selected menu and lights that menu's button. The scroll offset
// survives the rebuild, so the strip does not jump.
void GameView::NotifyToolListChanged(GameModel* model)
{
    const int selectedMenu = model->GetSelectedMenu();
    for (ui::Button* button : menuButtons)
    {
        auto* action = dynamic_cast<MenuAction*>(button->GetAction());
        button->SetToggledOn(action && action->menu == selectedMenu);
    }
    DiscardButtons(toolButtons);
    const std::vector<Tool*> tools = model->GetToolList();
    for (size_t i = 0; i < tools.size(); i++)
    {
        Tool* tool = tools[i];
        // A tool may have no image, in which case the button shows its name instead.
        std::unique_ptr<PixelBuffer> image(tool->CreateImage(kToolImageSize.X, kToolImageSize.Y));
        // In the decoration menu a decoration tool's icon replaces whatever image the tool made.
        if (selectedMenu == GameModel::kDecorationMenu)
        {
            if (auto* decoration = dynamic_cast<DecorationTool*>(tool))
                image.reset(CreateDecorationIcon(*decoration));
        }
        const int x = kStripRight - kToolStep * static_cast<int>(i);
        auto* button = new ToolButton({x, kStripY}, kToolButtonSize, image ? "" : tool->GetName(),
                                      tool->GetIdentifier(), tool->GetDescription());
        button->SetAction(new ToolAction(this, tool));
        if (image)
            button->Look.SetImage(image.get());
        button->Look.FillNormal = ui::Colour(tool->colourRed, tool->colourGreen, tool->colourBlue, 255);
        // The first matching slot wins: a tool active in slots 0 and 2 is marked 0, the same order
        // as in NotifyActiveToolsChanged.
        for (int slot = 0; slot < GameModel::kToolSlots; slot++)
        {
            if (model->GetActiveTool(slot) == tool)
            {
                button->SetSelection(slot);
                break;
            }
        }
        button->Look.HorizontalPlacement = ui::Style::HCentre;
        button->Look.VerticalPlacement = ui::Style::VMiddle;
        button->UpdateDisplayText();
        AddComponent(button);
        toolButtons.push_back(button);
    }
    // The decoration menu is left out, so lastToolMenu still names the menu used before it.
    if (selectedMenu != GameModel::kDecorationMenu)
        lastToolMenu = selectedMenu;
    // The new buttons stand at offset 0, so stripScroll must say so before the old offset is
    // applied. With an old offset of -40 the change is then -40; without the reset it would be 0
    // and the buttons would stay unscrolled.
    const int previousScroll = stripScroll;
    stripScroll = 0;
    SetToolStripScroll(previousScroll);
}

void GameView::NotifyQuickOptionsChanged(GameModel* model)
{
    DiscardButtons(quickOptionButtons);
    int y = 1;
    for (QuickOption* option : model->GetQuickOptions())
    {
        auto* button = new ui::Button({kColumnX, y}, {kColumnButtonSize, kColumnButtonSize},
                                      option->GetIcon(), option->GetDescription());
        button->SetToggleMode(true);
        button->SetAction(new OptionAction(option));
        option->AddListener(new OptionListener(this, button));
        AddComponent(button);
        quickOptionButtons.push_back(button);
        y += kColumnStep;
    }
}

// Marks each strip button with the slot its tool is active in, lowest slot first, and reports all
// slots to the controller. The tools compared are borrowed pointers, so identity decides, not the
// name.
void GameView::NotifyActiveToolsChanged(GameModel* model)
{
    Tool* active[GameModel::kToolSlots];
    for (int slot = 0; slot < GameModel::kToolSlots; slot++)
        active[slot] = model->GetActiveTool(slot);
    auto isDecoration = [](const Tool* tool)
    { return tool && Contains(tool->GetIdentifier(), "DEFAULT_DECOR_"); };

    // Only slots 0 and 1 count here, and only for tools that have a button in the current strip.
    decorationToolActive = false;
    for (ToolButton* button : toolButtons)
    {
        const Tool* tool = static_cast<ToolAction*>(button->GetAction())->tool;
        if (tool == active[0])
        {
            button->SetSelection(0);
            windToolActive = Contains(tool->GetIdentifier(), "DEFAULT_UI_WIND");
            decorationToolActive = decorationToolActive || isDecoration(active[0]);
        }
        else if (tool == active[1])
        {
            button->SetSelection(1);
            decorationToolActive = decorationToolActive || isDecoration(active[1]);
        }
        else if (tool == active[2])
            button->SetSelection(2);
        else if (tool == active[3])
            button->SetSelection(3);
        else
            button->SetSelection(ToolButton::kNoSelection);
    }
    controller->ReportActiveTool(0, active[0]);
    Renderer* modelRenderer = model->GetRenderer();
    // Zero means no highlight, so this only moves one that is already on. An id of 300 becomes 300
    // % 256 = 44.
    if (modelRenderer && modelRenderer->spotlightElement != 0)
    {
        // The highlight follows the left element; C's remainder keeps the sign of the id.
        const bool element = active[0] && Contains(active[0]->GetIdentifier(), "_PT_");
        modelRenderer->spotlightElement = element ? active[0]->toolId % 256 : 0;
    }
    for (int slot = 1; slot < GameModel::kToolSlots; slot++)
        controller->ReportActiveTool(slot, active[slot]);
}

// Handles a click according to the modifiers held: Shift and Ctrl edit the favourites, Ctrl and
// Alt choose the last slot for an element, and otherwise the button's selection names the slot.
void GameView::ClickTool(ToolButton* button, Tool* tool)
{
    const std::string identifier = tool->GetIdentifier();
    // Here the selection picks the edit: 0 adds the tool, 1 removes it if it is a favourite, and 2
    // opens the favourites menu. No slot is changed.
    if (shiftHeld && ctrlHeld && !altHeld)
    {
        std::vector<std::string>& favourites = FavouriteToolSet::Instance().GetList();
        if (FavouriteToolSet::Instance().Contains(identifier) && button->GetSelection() == 1)
            favourites.erase(std::remove(favourites.begin(), favourites.end(), identifier), favourites.end());
        else if (button->GetSelection() == 0)
            favourites.push_back(identifier);
        else if (button->GetSelection() == 2)
            controller->SelectMenu(GameModel::kFavouritesMenu);
        // The strip this button belongs to may be rebuilt here; the button goes after the event.
        controller->RebuildFavouritesMenu();
        return;
    }
    if (ctrlHeld && altHeld && !shiftHeld && Contains(identifier, "DEFAULT_PT_"))
        button->SetSelection(GameModel::kToolSlots - 1);
    const int slot = button->GetSelection();
    // kNoSelection or any other number outside the slots leaves the active tools alone.
    if (slot >= 0 && slot < GameModel::kToolSlots)
        controller->SetActiveTool(slot, tool);
}

// A positive change moves the button left. It is shown only while its right edge lies in 0 to 609:
// at X = 573 and 30 wide the edge is 602 and it shows, while 10 further right gives 612 and hides
// it.
void GameView::PlaceToolButton(ToolButton& button, int offsetChange)
{
    button.Position.X -= offsetChange;
    const int right = button.Position.X + button.Size.X - 1;
    button.Visible = right >= 0 && right <= kVisibleRight;
}

void GameView::SetToolStripScroll(int offset)
{
    // Buttons hold moved positions, so only the difference from the current offset is applied;
    // setting the same offset twice moves nothing.
    const int change = offset - stripScroll;
    for (ToolButton* button : toolButtons)
        PlaceToolButton(*button, change);
    stripScroll = offset;
}

// Maps the pointer's X to a scroll offset and sizes the bar to match. With 25 buttons of width 30
// the total is 775 and the bar is floor(354025 / 775) = 456 wide.
void GameView::ScrollToolStrip(int pointerX, int pointerY)
{
    // An empty strip has no first button, and its total of 0 would be a divisor below.
    if (toolButtons.empty())
        return;
    const ToolButton& first = *toolButtons.front();
    const int total = (first.Size.X + 1) * static_cast<int>(toolButtons.size());
    const float barWidth = std::min(std::floor(354025.0f / static_cast<float>(total)), 611.0f);
    // A strip that fits leaves the bar at the left: 19 buttons give 589.
    if (total <= kStripRoom)
    {
        scrollBar->Position.X = 1;
        scrollBar->Size.X = static_cast<int>(barWidth);
        return;
    }
    // A pointer right of the field counts as being at its edge, so the bar stops there.
    const int m = std::min(pointerX, kFieldRight);
    scrollBar->Position.X = static_cast<int>(static_cast<float>(m) * (1.0f / 612.0f) * (612.0f - barWidth));
    scrollBar->Size.X = static_cast<int>(barWidth);
    // At m = 610 the divisor is infinite and the offset 0.
    const float divisor = 609.0f / static_cast<float>(m - 610);
    // The offset is negative left of 610, which shifts the buttons right and brings in those
    // hidden on the left. For a total of 775 and m = 306 the divisor is 609 / -304, about -2.003,
    // and 180 / -2.003 truncates to -89.
    const float offset = static_cast<float>(total - 595) / divisor;
    SetToolStripScroll(static_cast<int>(offset));

    // The buttons moved under a pointer that may be still over the strip.
    if (pointerY > first.Position.Y && pointerY < first.Position.Y + first.Size.Y)
    {
        // Leave is sent as well as enter, so a button that slid away from the pointer does not
        // stay lit.
        for (ToolButton* button : toolButtons)
        {
            const int localX = pointerX - button->Position.X;
            const int localY = pointerY - button->Position.Y;
            if (pointerX > button->Position.X && pointerX < button->Position.X + button->Size.X)
                button->OnMouseEnter(localX, localY);
            else
                button->OnMouseLeave(localX, localY);
        }
    }
}

void GameView::NotifyColourPresetsChanged(GameModel* model)
{
    // Takes the colour from the button's own fill, which was set from the model's preset when the
    // button was built.
    class ColourPresetAction : public ui::ButtonAction
    {
    public:
        ColourPresetAction(GameView* view, int preset) : view(view), preset(preset) {}
        void OnClicked(ui::Button* button) override
        {
            view->controller->SelectColourPreset(preset);
            view->controller->SetDecorationColour(button->Look.FillNormal);
        }
        GameView* view;
        int preset;
    };

    for (ToolButton* preset : colourPresetButtons)
    {
        // The button leaves the window's list before it is released, so the window does not keep a
        // pointer to it.
        RemoveComponent(preset);
        ReleaseComponent(preset);
    }
    colourPresetButtons.clear();
    const std::vector<ui::Colour> presets = model->GetColourPresets();
    for (size_t i = 0; i < presets.size(); i++)
    {
        auto* button = new ToolButton({kFirstPresetX + kToolStep * static_cast<int>(i), kStripY},
                                      kToolButtonSize, "", "", "Decoration Presets.");
        button->Look.FillNormal = presets[i];
        button->SetAction(new ColourPresetAction(this, static_cast<int>(i)));
        // Buttons are made and listed even while the bar is hidden, so NotifyColourBarShownChanged
        // can add them later without a rebuild.
        if (model->IsColourBarShown())
            AddComponent(button);
        colourPresetButtons.push_back(button);
    }
    NotifySelectedColourPresetChanged(model);
}

// A selected index that matches no button, such as -1, clears the mark on all of them.
void GameView::NotifySelectedColourPresetChanged(GameModel* model)
{
    const int selected = model->GetSelectedColourPreset();
    for (size_t i = 0; i < colourPresetButtons.size(); i++)
        colourPresetButtons[i]->SetSelection(static_cast<int>(i) == selected ? 0 : ToolButton::kNoSelection);
}

// Shows or hides the existing preset and picker buttons without deleting them. They are taken out
// first in either case, so a repeated notification cannot add a button twice.
void GameView::NotifyColourBarShownChanged(GameModel* model)
{
    for (ToolButton* preset : colourPresetButtons)
    {
        RemoveComponent(preset);
        preset->SetParentWindow(nullptr);
    }
    RemoveComponent(colourPickerButton);
    colourPickerButton->SetParentWindow(nullptr);
    if (model->IsColourBarShown())
    {
        for (ToolButton* preset : colourPresetButtons)
            AddComponent(preset);
        AddComponent(colourPickerButton);
        // Opening the bar starts with no preset selected, since -1 matches no index.
        controller->SelectColourPreset(-1);
    }
}

// Hover gets the same fill, so the picker shows the true colour under the pointer too. The strip
// is then rebuilt to have its icons created again.
void GameView::NotifyDecorationColourChanged(GameModel* model)
{
    const ui::Colour colour = model->GetDecorationColour();
    colourPickerButton->Look.FillNormal = colour;
    colourPickerButton->Look.FillHover = colour;
    NotifyToolListChanged(model);
}

void GameView::NotifyLastToolChanged(GameModel* model)
{
    // With no last tool both flags keep their values. OnMouseDown sets the last tool just before
    // it recomputes the draw mode.
    if (const Tool* last = model->GetLastTool())
    {
        wallToolLast = last->resolution == 4;
        simToolLast = Contains(last->GetIdentifier(), "DEFAULT_TOOL_");
    }
}
