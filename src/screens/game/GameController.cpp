/*
 * Joins the game model, the view, the command interface and the screen opener behind one object.
 * UpdateFrame is the per-frame path: it samples the field under the pointer, advances the
 * simulation unless it is paused, and then lets the opener reap closed screens. The other methods
 * change the model, its renderer or its simulation, or pass a request on to the view or the
 * opener. The constructor wires these parts together, and the destructor deletes the snapshots,
 * options and notifications the model lists while the model still exists.
 */
#include "screens/game/GameController.h"

#include "client/Client.h"
#include "client/SessionUser.h"
#include "physics/Simulation.h"
#include "physics/Snapshot.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"
#include "render/field/Renderer.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameViewPort.h"
#include "screens/game/ScreenOpener.h"
#include "screens/game/hud/Notification.h"
#include "screens/game/quick_options/QuickOption.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/PropertyTool.h"
#include "screens/game/tools/Tool.h"

#include <algorithm>

namespace
{
// Grid sizes run from 0 to 9; CycleGridSize wraps within them.
constexpr int kGridSizes = 10;
// The gravity wall's place in the walls menu: while it sits on a mouse button the gravity mask shows.
constexpr int kGravityWallTool = 14;
constexpr int kFallbackEmitElement = PT_DUST;
} // namespace

// The model must exist before the view is attached and before the interpreter is told the active
// tools. Subscribing comes last, so that news from the client finds the model, view and
// interpreter already in place.
GameController::GameController(Canvas* canvas, Client& client, GameViewPort* view, ScreenOpener* opener,
                               std::unique_ptr<CommandInterface> commands)
    : client(client), gameView(view), gameModel(std::make_unique<GameModel>(canvas, client)), opener(opener),
      commandInterface(commands ? std::move(commands) : std::make_unique<CommandInterface>())
{
    gameModel->CreateQuickOptions(this);
    gameView->SetController(this);
    gameModel->AttachView(gameView);
    gameView->SetDebugHudShown(client.PrefBool("Renderer.DebugMode", false));
    TellActiveTools();
    client.Subscribe(this);
}

// Null is not accepted here, unlike in the constructor, which puts the base class in its place:
// the new interpreter is called at once. The old one is destroyed by the assignment, so pointers
// obtained from Commands() end here.
void GameController::SetCommandInterface(std::unique_ptr<CommandInterface> commands)
{
    commandInterface = std::move(commands);
    TellActiveTools();
}

// Brings a newly installed interpreter up to date, since it has heard none of the earlier tool
// changes. An empty slot is reported as a null tool.
void GameController::TellActiveTools()
{
    for (int slot = 0; slot < GameModel::kToolSlots; slot++)
    {
        commandInterface->HandleToolChange(slot, gameModel->GetActiveTool(slot));
    }
}

GameController::~GameController()
{
    // Copies are walked, so that the model's lists do not change under the deletion.
    for (Snapshot* snapshot : gameModel->GetUndoHistory())
    {
        delete snapshot;
    }
    // The model outlives this body, so it must not go on holding the snapshots just deleted.
    gameModel->SetUndoHistory({});
    for (QuickOption* option : gameModel->GetQuickOptions())
    {
        delete option;
    }
    for (Notification* notification : gameModel->GetNotifications())
    {
        delete notification;
    }
    client.Unsubscribe(this);
}

void GameController::UpdateFrame()
{
    Simulation* sim = gameModel->GetSimulation();
    ui::Vec2i mouse = gameView->GetMousePosition();
    // ScreenToSim clamps to the field and undoes the magnifier, so the renderer gets a field
    // position even when the pointer is over the tool column.
    ui::Vec2i cursor = ScreenToSim(mouse);
    gameModel->GetRenderer()->cursorX = cursor.X;
    gameModel->GetRenderer()->cursorY = cursor.Y;
    // Over the tool column or the bar below the field, the sample is taken off the field and so shows
    // nothing of it.
    bool overField = mouse.X < kFieldWidth && mouse.Y < kFieldHeight;
    ui::Vec2i sampled = overField ? cursor : mouse;
    gameView->SetHoverSample(sim->SampleAt(sampled.X, sampled.Y));

    // This runs on paused frames too; the particle pass and PostUpdate belong together and are
    // skipped as a pair. singleFrame lets one pass through while paused.
    sim->PreUpdate();
    if (!sim->paused || sim->singleFrame)
    {
        // The pass takes the last slot itself: every slot, 0 to the field's last, once.
        sim->RunParticlePass(0, kMaxParticles - 1);
        sim->PostUpdate();
    }
    gameModel->DeliverDiscoveries();
    ChooseFigureEmitElements();
    opener->ReapClosedScreens();
}

// Decides what a figure that is not on the field will emit, from the tool on the right button. It
// runs each frame, so a later change of tool is picked up; a figure already present keeps its
// element, and with both present there is nothing to do.
void GameController::ChooseFigureEmitElements()
{
    Simulation* sim = gameModel->GetSimulation();
    if (sim->stickman1.present && sim->stickman2.present)
    {
        return;
    }
    int element = kFallbackEmitElement;
    Tool* right = gameModel->GetActiveTool(kRightSlot);
    // The identifier is tested first because toolId is read as an element type below, which makes
    // sense just for element tools. Other tools leave the fallback, dust.
    if (right && right->GetIdentifier().find("DEFAULT_PT_") != std::string::npos)
    {
        int type = right->toolId;
        // The range test must come before the table lookup, which it keeps inside the elements
        // array. Type 0 is refused, and so is an element that is not available.
        if (type >= 1 && type < kElementSlots && sim->elements[type].Available)
        {
            element = type;
        }
    }
    for (StickmanRecord* figure : {&sim->stickman1, &sim->stickman2})
    {
        if (!figure->present)
        {
            Element_STKM::ChooseEmitElement(sim, *figure, element);
        }
    }
}

Tool* GameController::GetActiveTool(int selection) const
{
    return gameModel->GetActiveTool(selection);
}

// Puts the tool in its slot and then brings everything that depends on the choice into line: the
// gravity mask, the replace element, the last tool and the property window. A null tool empties
// the slot and leaves the replace element as it was.
void GameController::SetActiveTool(int selection, Tool* tool)
{
    // In the decoration menu the middle button's sample tool puts its pick on the left button.
    int slot = gameModel->GetSelectedMenu() == GameModel::kDecorationMenu && selection == kMiddleSlot
                   ? kLeftSlot
                   : selection;
    gameModel->SetActiveTool(slot, tool);
    Renderer* renderer = gameModel->GetRenderer();
    // Cleared first and set again by the loop below, so the mask goes away when the gravity wall
    // leaves its last button, but stays while another button still holds it.
    renderer->gravityMaskShown = false;
    if (selection == kReplaceSlot && tool)
    {
        gameModel->GetSimulation()->SetReplaceElement(PaintValueType(tool->toolId));
    }
    gameModel->SetLastTool(tool);
    std::vector<Tool*> walls = gameModel->GetMenus()[GameModel::kWallsMenu]->GetToolList();
    // The menu needs at least 15 tools for index 14 to exist; with fewer there is no gravity wall
    // to match and the mask stays off.
    Tool* gravityWall = static_cast<int>(walls.size()) > kGravityWallTool ? walls[kGravityWallTool] : nullptr;
    for (int button = kLeftSlot; button <= kMiddleSlot; button++)
    {
        if (gravityWall && gameModel->GetActiveTool(button) == gravityWall)
        {
            renderer->gravityMaskShown = true;
        }
    }
    auto* propertyTool = dynamic_cast<PropertyTool*>(tool);
    // Choosing this tool opens its window at once, whichever slot it went to. The cast gives null
    // for a null tool, so no separate test is needed.
    if (propertyTool && propertyTool->GetIdentifier() == "DEFAULT_UI_PROPERTY")
    {
        PropertyTool::OpenPropertyWindow(propertyTool, gameModel->GetSimulation(), gameModel->GetClient());
    }
}

void GameController::SetLastTool(Tool* tool)
{
    gameModel->SetLastTool(tool);
}

// Passes on a change of one slot, where TellActiveTools repeats all of them.
void GameController::ReportActiveTool(int selection, Tool* tool)
{
    commandInterface->HandleToolChange(selection, tool);
}

void GameController::SetToolStrength(float strength)
{
    gameModel->SetToolStrength(strength);
}

// The index is not wrapped here: from the last brush the model is handed one past the end.
void GameController::CycleBrush()
{
    gameModel->SetBrushIndex(gameModel->GetBrushIndex() + 1);
}

void GameController::SelectMenu(int index)
{
    gameModel->SelectMenu(index);
    gameModel->SetColourBarShown(index == GameModel::kDecorationMenu);
}

std::vector<Menu*> GameController::GetMenus() const
{
    return gameModel->GetMenus();
}

void GameController::RebuildFavouritesMenu()
{
    gameModel->RebuildFavouritesMenu();
}

void GameController::SelectColourPreset(int index)
{
    gameModel->SelectColourPreset(index);
}

void GameController::SetDecorationColour(ui::Colour colour)
{
    gameModel->SetDecorationColour(colour);
    gameModel->RecolourSelectedPreset(colour);
}

void GameController::SetPaused(bool paused)
{
    gameModel->SetPaused(paused);
}

void GameController::TogglePaused()
{
    gameModel->SetPaused(!gameModel->IsPaused());
}

// Leaves the field paused even if it was running before the call.
void GameController::StepOneFrame()
{
    gameModel->StepFrames(1);
    gameModel->SetPaused(true);
}

void GameController::SetDecorationsShown(bool shown)
{
    gameModel->SetDecorationsShown(shown);
}

void GameController::ToggleDecorations()
{
    gameModel->SetDecorationsShown(!gameModel->AreDecorationsShown());
}

void GameController::ToggleGravityGrid()
{
    gameModel->SetGravityGridShown(!gameModel->IsGravityGridShown());
    gameModel->NotifyOptionListeners();
}

// The switch is the running state of the gravity object itself, changed without going through a
// model setter, so the option listeners have to be notified by hand.
void GameController::ToggleNewtonianGravity()
{
    NewtonianGravity* gravity = gameModel->GetSimulation()->gravity;
    if (gravity->running)
    {
        gravity->Stop();
    }
    else
    {
        gravity->Start();
    }
    gameModel->NotifyOptionListeners();
}

void GameController::ToggleAmbientHeat()
{
    gameModel->SetAmbientHeat(!gameModel->IsAmbientHeatOn());
}

bool GameController::GetAmbientHeat() const
{
    return gameModel->IsAmbientHeatOn();
}

void GameController::SetZoomEnabled(bool enabled)
{
    gameModel->SetZoomEnabled(enabled);
}

void GameController::SetHudShown(bool shown)
{
    gameView->SetHudShown(shown);
}

bool GameController::GetHudShown() const
{
    return gameView->GetHudShown();
}

void GameController::SetDebugHudShown(bool shown)
{
    gameView->SetDebugHudShown(shown);
}

bool GameController::GetDebugHudShown() const
{
    return gameView->GetDebugHudShown();
}

int GameController::GetReplaceFlags() const
{
    return gameModel->GetSimulation()->paintFlags;
}

void GameController::SetReplaceFlags(int flags)
{
    gameModel->GetSimulation()->SetPaintFlags(flags);
}

void GameController::CycleGridSize(int direction)
{
    Renderer* renderer = gameModel->GetRenderer();
    // A direction of 0 or less steps back by adding 9, which modulo 10 equals subtracting 1
    // without a negative remainder: from 0, (0 + 9) % 10 is 9. Forward from 9, (9 + 1) % 10 is 0.
    int step = direction < 1 ? kGridSizes - 1 : 1;
    renderer->gridSize = (renderer->gridSize + step) % kGridSizes;
}

void GameController::InvertAir()
{
    gameModel->GetSimulation()->air->Negate();
}

void GameController::ClearAir()
{
    gameModel->GetSimulation()->ClearAir();
}

void GameController::ClearAllSparks()
{
    gameModel->GetSimulation()->ClearSparks();
}

// Swaps in the preset's whole set of render and display modes instead of adding to the current
// ones. An index outside the list is ignored, so a caller may pass one without knowing how many
// presets exist.
void GameController::ApplyRenderPreset(int index)
{
    Renderer* renderer = gameModel->GetRenderer();
    if (index < 0 || index >= static_cast<int>(renderer->presets.size()))
    {
        return;
    }
    const RenderPreset& preset = renderer->presets[index];
    gameModel->SetStatusBanner(preset.name);
    renderer->ReplaceRenderModes(preset.renderModes);
    renderer->ReplaceDisplayModes(preset.displayModes);
    renderer->SelectColourMode(preset.colourMode);
}

// For life, ctype picks the rule whose name is shown; a ctype outside the rules falls through to
// the element's own name. An unknown type gives an empty string, and so does a null name, which a
// std::string may not be built from.
std::string GameController::ElementNameOf(int type, int ctype) const
{
    const Simulation* sim = gameModel->GetSimulation();
    if (type == PT_LIFE && ctype >= 0 && ctype < kLifeRuleCount)
    {
        return sim->lifeRuleMenu[ctype].name ? sim->lifeRuleMenu[ctype].name : "";
    }
    if (type < 0 || type >= kElementSlots)
    {
        return "";
    }
    return sim->elements[type].Name ? sim->elements[type].Name : "";
}

// Type 0 counts as not enabled, although ElementNameOf looks up a name for it. The bounds are
// tested before the table is read.
bool GameController::IsElementEnabled(int type) const
{
    return type >= 1 && type < kElementSlots && gameModel->GetSimulation()->elements[type].Available != 0;
}

std::string GameController::WallNameOf(int wallType) const
{
    if (wallType < 0 || wallType >= kWallTypeCount)
    {
        return "";
    }
    const char* name = gameModel->GetSimulation()->wallTypes[wallType].name;
    return name ? name : "";
}

// Also reached through the ConsoleOpener interface, which lets the console's quick option call it
// without knowing this class.
void GameController::OpenConsole()
{
    opener->OpenConsole();
}

void GameController::OpenSignIn()
{
    opener->OpenSignIn();
}

void GameController::OpenUserProfile()
{
    // The user is read once, so the ID tested and the name opened belong to the same user. An ID
    // of 0 means nobody is signed in.
    const SessionUser user = client.CurrentUser();
    if (user.ID != 0)
    {
        opener->OpenUserProfile(user.Username);
    }
    else
    {
        opener->OpenSignIn();
    }
}

void GameController::OpenOptions()
{
    opener->OpenOptions();
}

void GameController::OpenRenderOptions()
{
    opener->OpenRenderOptions();
}

void GameController::OpenStampBrowser()
{
    opener->OpenStampBrowser();
}

void GameController::ShowSavePreview(int saveId, int saveDate, bool instantOpen)
{
    opener->ShowSavePreview(saveId, saveDate, instantOpen);
}

void GameController::OpenOnlineSearch(const std::string& query)
{
    opener->OpenOnlineSearch(query);
}
