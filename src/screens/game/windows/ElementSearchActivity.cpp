/*
 * Ranks the tools against the typed text and lays the best matches out as a grid of ToolButtons.
 * Each text change runs FilterTools, which discards the old buttons, ranks again and fills the
 * grid from the top. A clicked result passes its slot through ToolAction to ChooseTool, which sets
 * the controller's active tool. Closing goes through the exitRequested flag, which OnTick turns
 * into Dismiss, so the handler that asks for the exit does not dismiss the window itself.
 */
#include "screens/game/windows/ElementSearchActivity.h"

#include <memory>

#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/game/GameController.h"
#include "screens/game/tools/Tool.h"
#include "screens/game/widgets/ToolButton.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WidgetDrawing.h"

namespace
{
constexpr int kWidth = 236;
constexpr int kHeight = 302;
constexpr int kButtonRowHeight = 15;
const ui::Vec2i kSearchPosition(8, 23);
const ui::Vec2i kSearchSize(kWidth - 16, 17);
// The result grid: buttons of 30 × 18 from below the search box, a column step of 31 while a further
// button fits, a row step of 19, and no row whose button would reach the bottom row of buttons.
const ui::Vec2i kResultSize(30, 18);
// Two pixels less than the result button on each side, which matches the inset at which ToolButton
// draws its image.
const ui::Vec2i kResultImageSize(26, 14);
constexpr int kColumnStep = 31;
constexpr int kRowStep = 19;
// The next button's last pixel lies at column + 31 + 30 - 1, hence 60. With a search width of 220
// the columns start at 0, 31 and so on up to 186, seven in a row.
constexpr int kRoomForNextColumn = 60;
constexpr int kBottomMargin = 23;
const ui::Colour kResultsFrame{255, 255, 255, 180};

// The letters A to Z lowered; other bytes stay as they are.
std::string LowerCase(std::string text)
{
    for (char& character : text)
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    return text;
}

// Links the search box to the window, so the results follow the text at each change without a
// separate search button.
class SearchAction : public ui::TextboxAction
{
public:
    explicit SearchAction(ElementSearchActivity* window) : window(window) {}
    void OnTextChanged(ui::Textbox* box) override { window->FilterTools(box->GetText()); }

private:
    ElementSearchActivity* window;
};

// Wraps a callable as a button action; MakeAction deduces the type, since a lambda's type cannot
// be written out.
template <typename Callback> class WindowButtonAction : public ui::ButtonAction
{
public:
    explicit WindowButtonAction(Callback callback) : callback(callback) {}
    void OnClicked(ui::Button*) override { callback(); }

private:
    Callback callback;
};

template <typename Callback> ui::ButtonAction* MakeAction(Callback callback)
{
    return new WindowButtonAction<Callback>(callback);
}
} // namespace

// Carries the tool behind one result button. It reads the slot at the click, after ToolButton has
// stored the slot of the mouse button used.
class ElementSearchActivity::ToolAction : public ui::ButtonAction
{
public:
    ToolAction(ElementSearchActivity* window, Tool* tool) : window(window), tool(tool) {}
    void OnClicked(ui::Button* button) override
    {
        // The cast holds because AddResultButton attaches this action to ToolButtons and nothing
        // else.
        const int slot = static_cast<ToolButton*>(button)->GetSelection();
        if (slot >= GameController::kLeftSlot && slot <= GameController::kMiddleSlot)
            window->ChooseTool(slot, tool);
    }

private:
    ElementSearchActivity* window;
    Tool* tool;
};

ElementSearchActivity::ElementSearchActivity(GameController* controller, std::vector<Tool*> tools)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)), controller(controller),
      tools(std::move(tools))
{
    Show();
    auto* title = new ui::Label(ui::Vec2i(4, 5), ui::Vec2i(kWidth - 8, 15), "Element Search");
    title->Look.HorizontalPlacement = ui::Style::HLeft;
    title->TextColour = ui::Palette::Lavender;
    AddComponent(title);

    auto* searchBox = new ui::Textbox(kSearchPosition, kSearchSize, "", "");
    searchBox->Look.HorizontalPlacement = ui::Style::HLeft;
    searchBox->SetAction(new SearchAction(this));
    AddComponent(searchBox);
    SetFocus(searchBox);

    auto* okButton = new ui::Button(ui::Vec2i(kWidth / 2, kHeight - kButtonRowHeight),
                                    ui::Vec2i(kWidth / 2, kButtonRowHeight), "OK", "");
    // With no match "OK" does nothing and the window stays open, whereas Return closes it in
    // either case.
    okButton->SetAction(MakeAction(
        [this]
        {
            if (firstResult)
                ChooseTool(GameController::kLeftSlot, firstResult);
        }));
    AddComponent(okButton);
    // One pixel wider than half, so its last column, 118, is also the first column of the "OK"
    // button and the two borders coincide.
    auto* closeButton = new ui::Button(ui::Vec2i(0, kHeight - kButtonRowHeight),
                                       ui::Vec2i(kWidth / 2 + 1, kButtonRowHeight), "Close", "");
    closeButton->SetAction(MakeAction([this] { RequestExit(); }));
    AddComponent(closeButton);

    // An empty query is found at position 0 of each name, so this first call lists the tools in
    // the order given.
    FilterTools("");
}

ElementSearchActivity::~ElementSearchActivity() = default;

void ElementSearchActivity::FilterTools(std::string query)
{
    // Cleared first, so a query without matches leaves no earlier tool for Return or "OK" to pick.
    firstResult = nullptr;
    for (ToolButton* button : toolButtons)
    {
        RemoveComponent(button);
        ReleaseComponent(button);
    }
    toolButtons.clear();

    query = LowerCase(query);
    std::vector<Tool*> exact, prefix, contained;
    for (Tool* tool : tools)
    {
        const std::string name = LowerCase(tool->GetName());
        const size_t found = name.find(query);
        // For "ir" the names FIRE, IRON and IR rank as IR, IRON, FIRE; inside each group the given
        // order is kept.
        if (name == query)
            exact.push_back(tool);
        else if (found == 0)
            prefix.push_back(tool);
        else if (found != std::string::npos)
            contained.push_back(tool);
    }
    std::vector<Tool*> ranking = exact;
    ranking.insert(ranking.end(), prefix.begin(), prefix.end());
    ranking.insert(ranking.end(), contained.begin(), contained.end());
    if (!ranking.empty())
        firstResult = ranking.front();

    const int gridLeft = kSearchPosition.X + 2;
    int column = 0;
    int row = kSearchPosition.Y + kSearchSize.Y + 10;
    for (Tool* tool : ranking)
    {
        // Rows start at 50 and step by 19. The twelfth, at 259, ends at 276 and fits; the next, at
        // 278, would end at 295, past the limit of 279. That makes at most 84 buttons.
        if (row + kResultSize.Y - 1 >= kHeight - kBottomMargin)
            break;
        AddResultButton(tool, ui::Vec2i(gridLeft + column, row));
        if (column + kRoomForNextColumn < kSearchSize.X)
        {
            column += kColumnStep;
        }
        else
        {
            column = 0;
            row += kRowStep;
        }
    }
}

void ElementSearchActivity::AddResultButton(Tool* tool, ui::Vec2i position)
{
    std::unique_ptr<PixelBuffer> image(tool->CreateImage(kResultImageSize.X, kResultImageSize.Y));
    // A tool with an image gets no text, so the name does not cover the picture.
    auto* button = new ToolButton(position, kResultSize, image ? "" : tool->GetName(), tool->GetIdentifier(),
                                  tool->GetDescription());
    if (image)
        button->Look.SetImage(image.get());
    button->Look.FillNormal = ui::Colour(tool->colourRed, tool->colourGreen, tool->colourBlue, 255);
    button->SetAction(new ToolAction(this, tool));
    // A tool held by several slots shows the first of them, because the loop stops at the first
    // hit.
    for (int slot = GameController::kLeftSlot; slot <= GameController::kMiddleSlot; ++slot)
        if (controller->GetActiveTool(slot) == tool)
        {
            button->SetSelection(slot);
            break;
        }
    toolButtons.push_back(button);
    AddComponent(button);
}

void ElementSearchActivity::ChooseTool(int slot, Tool* tool)
{
    controller->SetActiveTool(slot, tool);
    RequestExit();
}

void ElementSearchActivity::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    if (ui::Key::IsReturn(key))
    {
        if (firstResult)
            controller->SetActiveTool(GameController::kLeftSlot, firstResult);
        RequestExit();
    }
    else if (key == ui::Key::Escape)
    {
        RequestExit();
    }
}

void ElementSearchActivity::OnTick(float)
{
    if (exitRequested)
        Dismiss();
}

void ElementSearchActivity::OnDraw()
{
    Canvas& canvas = ui::ScreenCanvas();
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
    // The frame covers rows 48 to 278, two pixels clear of the first and last possible button
    // rows.
    const int framesTop = kSearchPosition.Y + kSearchSize.Y + 8;
    ui::OutlineBox(canvas, Position.X + kSearchPosition.X, Position.Y + framesTop, kSearchSize.X,
                   Size.Y - kSearchSize.Y - kSearchPosition.Y - 31, kResultsFrame);
}
