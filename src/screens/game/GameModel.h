#pragma once

#include "client/SessionUser.h"
#include "physics/EdgeMode.h"
#include "physics/particles/DiscoveryListener.h"
#include "platform/Vec2i.h"
#include "screens/game/tools/ToolSelection.h"
#include "toolkit/Colour.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class Brush;
class Canvas;
class Client;
class ConsoleOpener;
class GameModelObserver;
class GameSave;
class Menu;
class Notification;
class QuickOption;
class Renderer;
class SaveFile;
class SaveRecord;
class SignWindowOpener;
class Simulation;
class Snapshot;
class Tool;

// The whole state of the game screen: the field and its renderer, the menus and tools, the brushes,
// the current save, the clipboard and the save being placed, the decoration colour, the log and the
// messages. It reads its share of the preferences when built and stores it back when destroyed, and
// tells every attached observer of each change. Main thread only.
//
// Element discovery happens inside drawing operations and frame steps and asks for a menu rebuild,
// which deletes every tool. The rebuild runs only once such an operation has returned (see
// ApplyToolInSlot and DeliverDiscoveries), so no tool is deleted while its own operation runs; whoever
// keeps a tool pointer looks it up again after the rebuild's notifications.
class GameModel : public DiscoveryListener, public ToolSelection
{
public:
    static constexpr int kMenuCount = 16;
    static constexpr int kWallsMenu = 0;
    static constexpr int kPowdersMenu = 8; // selected on the first build
    static constexpr int kLifeMenu = 12;
    static constexpr int kToolsMenu = 13;
    static constexpr int kDecorationMenu = 14;
    static constexpr int kFavouritesMenu = 15;
    static constexpr int kToolSlots = 4; // left, right and middle button, replace mode
    static constexpr size_t kLogLines = 100;

    // The renderer draws into canvas (not owned). Preferences, the signed-in user and the brush files
    // come from client, and votes go to its server.
    GameModel(Canvas* canvas, Client& client);
    // Stores the preferences, then deletes what the model owns. The quick options, notifications and undo
    // snapshots are the controller's to delete first.
    ~GameModel() override;
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // Observers: attaching sends the new observer the fifteen state notifications in a fixed order, then
    // refreshes every option listener.
    void AttachView(GameModelObserver* view);
    void NotifyOptionListeners();

    // Discovery (DiscoveryListener) and the tool operations that may trigger it.
    void RebuildMenus() override;
    void Log(const std::string& text, bool alsoToStdout) override;
    void CheckAchievements() override;
    // Awards the achievement of the table's index (0 to 16) once its elements are all acquired, unless
    // it was awarded before: a notification tells the player.
    void CheckAchievement(unsigned int index);
    // Runs operation with the active tool of slot and the current brush, when both exist, then delivers
    // the menu rebuild that discovery asked for meanwhile. Returns whether the operation ran.
    template <typename Operation> bool ApplyToolInSlot(int slot, Operation operation);
    // Delivers a pending menu rebuild; the frame step calls it after each step.
    void DeliverDiscoveries();

    // Menus and tools.
    void RebuildFavouritesMenu();
    void SelectMenu(int index);
    int GetSelectedMenu() const { return activeMenu; }
    std::vector<Menu*> GetMenus() const { return menuList; }
    std::vector<Tool*> GetToolList() const { return toolList; }
    std::vector<Tool*> GetToolsOutsideMenus() const { return extraElementTools; }
    Tool* FindToolByIdentifier(const std::string& identifier) const;
    Tool* GetToolForElement(int toolId) override;
    std::vector<Tool*> GetLifeRuleTools() const override;
    Tool* GetActiveTool(int slot) const;
    void SetActiveTool(int slot, Tool* tool) override;
    Tool* GetLastTool() const { return lastTool; }
    void SetLastTool(Tool* tool);
    float GetToolStrength() const { return toolStrength; }
    void SetToolStrength(float strength) { toolStrength = strength; }
    // Where the sign tools built by the next menu rebuild open their window (the sign window at first);
    // null: nowhere.
    void SetSignWindowOpener(SignWindowOpener* opener) { signWindowOpener = opener; }
    Client& GetClient() const { return client; }

    // Brushes.
    Brush* GetBrush() const;
    std::vector<Brush*> GetBrushes() const { return brushList; }
    int GetBrushIndex() const { return currentBrush; }
    void SetBrushIndex(int index);

    // Quick options: the controller creates them once and deletes them before the model.
    void CreateQuickOptions(ConsoleOpener* controller);
    std::vector<QuickOption*> GetQuickOptions() const { return quickOptions; }

    // Decoration colour, presets and the colour bar.
    void SetDecorationColour(ui::Colour colour) override;
    ui::Colour GetDecorationColour() const { return colour; }
    std::vector<ui::Colour> GetColourPresets() const { return colourPresets; }
    int GetSelectedColourPreset() const { return static_cast<int>(activeColourPreset) - 1; }
    void SelectColourPreset(int index);
    void RecolourSelectedPreset(ui::Colour newColour);
    void SetColourBarShown(bool shown);
    bool IsColourBarShown() const override { return colourSelector; }
    uint32_t PickedColour() const override;

    // Log, notifications, banner and tool tip.
    std::deque<std::string> GetLog() const { return consoleLog; }
    // The model keeps the notification until it is removed.
    void AddNotification(Notification* notification);
    // Deletes the notification when it is listed; the observers are told in any case. A notification
    // whose click is being handled is taken off the list at once but deleted once its handler returns.
    void RemoveNotification(Notification* notification);
    // Runs the notification's click handler, which may remove the notification itself.
    void ClickNotification(Notification* notification);
    std::vector<Notification*> GetNotifications() const { return notifications; }
    void SetStatusBanner(const std::string& text);
    std::string GetStatusBanner() const { return statusBanner; }
    void SetToolTip(const std::string& text);
    std::string GetToolTip() const { return toolTip; }

    // Display and simulation switches.
    void SetPaused(bool paused);
    bool IsPaused() const;
    // Frames to run while paused.
    void StepFrames(int count);
    void SetDecorationsShown(bool shown);
    bool AreDecorationsShown() const;
    void SetAmbientHeat(bool on);
    bool IsAmbientHeatOn() const;
    void SetGravityGridShown(bool shown);
    bool IsGravityGridShown() const;
    void SetNewtonianGravity(bool on);
    bool IsNewtonianGravityOn() const;
    void SetEdgeMode(int mode);
    int GetEdgeMode() const { return edgeMode; }
    Simulation* GetSimulation() const { return simulation; }
    Renderer* GetRenderer() const { return renderer; }

    // The current save: an online save or a local file, never both. Each setter keeps a copy (or
    // reloads the current one when handed it back), loads its field and tells the observers. A save
    // whose content turns out damaged while it loads throws GameModelException, the copy kept current.
    void SetOnlineSave(SaveRecord* save);
    void SetSaveFile(SaveFile* file);
    SaveRecord* GetOnlineSave() const { return currentSave; }
    SaveFile* GetSaveFile() const { return currentFile; }
    // Writes the game's preferences into the client's tree; the destructor does so too, and the crash
    // path calls it before the program ends.
    void StorePreferences();
    // Empties the field with the model's edge mode and lifts the suspension of discovery.
    void ClearSimulation();
    // Votes on the current online save through the client, blocking until the server has answered;
    // throws GameModelException with the client's reason when the vote fails.
    void Vote(int direction);

    // Clipboard, placed save and undo history.
    // Takes ownership of save (null allowed), deleting the previous clipboard.
    void SetClipboard(GameSave* save);
    GameSave* GetClipboard() const { return clipboard; }
    // Keeps a copy of save (or, when handed the placed save itself, keeps it) and tells the observers.
    void SetPlacedSave(GameSave* save);
    GameSave* GetPlacedSave() const { return placeSave; }
    std::deque<Snapshot*> GetUndoHistory() const { return history; }
    void SetUndoHistory(const std::deque<Snapshot*>& snapshots) { history = snapshots; }

    // The magnifier, kept in the renderer.
    void SetZoomEnabled(bool enabled);
    bool IsZoomEnabled() const;
    void SetZoomSource(ui::Vec2i topLeft);
    ui::Vec2i GetZoomSource() const;
    void SetZoomSourceSize(int size);
    int GetZoomSourceSize() const;
    void SetMagnifierPosition(ui::Vec2i topLeft);
    ui::Vec2i GetMagnifierPosition() const;
    void SetMagnification(int factor);
    int GetMagnification() const;
    // Whether the screen point lies on the shown magnifier, both far edges included.
    bool IsInMagnifier(ui::Vec2i point) const;
    // The field point under a screen point on the magnifier, kept inside the field; other points are
    // returned unchanged.
    ui::Vec2i MagnifierToSim(ui::Vec2i point) const;

    void SetUser(const SessionUser& user);
    SessionUser GetUser() const { return currentUser; }
    std::vector<unsigned int> GetAchievementsDone() const { return achievementsDone; }

private:
    using Notification0 = void (GameModelObserver::*)(GameModel*);
    void NotifyAll(Notification0 notification);
    void NotifyToolsRebuilt();
    void ReadPreferences();
    void BuildElementTools();
    void BuildLifeRuleTools();
    void BuildWallAndSimulationTools();
    void BuildDecorationTools();
    void DeleteMenus();
    void LoadBrushes();
    // Loads the save's options and content; the error text when its content is damaged, else empty.
    std::string LoadSaveIntoField(GameSave* save, bool fromServer);
    // Tells the observers of a new current save, then throws the load error if there is one.
    void FinishSaveChange(const std::string& loadError);
    void SetBanner(bool on, const char* what);

    Client& client;
    SignWindowOpener* signWindowOpener = nullptr;

    std::vector<Notification*> notifications;
    Notification* clickedNotification = nullptr;
    bool clickedNotificationRemoved = false;
    GameSave* clipboard = nullptr;
    GameSave* placeSave = nullptr;
    std::deque<std::string> consoleLog;
    std::vector<GameModelObserver*> observers;
    std::vector<Tool*> toolList;
    std::vector<Tool*> elementTools;
    std::vector<Tool*> extraElementTools;
    Simulation* simulation;
    Renderer* renderer;
    std::vector<Menu*> menuList;
    std::vector<QuickOption*> quickOptions;
    int activeMenu = -1;
    int currentBrush = 0;
    std::vector<Brush*> brushList;
    SaveRecord* currentSave = nullptr;
    SaveFile* currentFile = nullptr;
    Tool* lastTool = nullptr;
    Tool** activeTools;
    Tool* decoToolset[kToolSlots] = {};
    Tool* regularToolset[kToolSlots] = {};
    SessionUser currentUser;
    float toolStrength = 1.0f;
    std::deque<Snapshot*> history;
    size_t activeColourPreset = 0;
    std::vector<ui::Colour> colourPresets;
    bool colourSelector = false;
    ui::Colour colour = ui::Colour(255, 0, 0, 255);
    std::vector<unsigned int> achievementsDone;
    int edgeMode = EdgeVoid;
    std::string statusBanner;
    std::string toolTip;
};

template <typename Operation> bool GameModel::ApplyToolInSlot(int slot, Operation operation)
{
    Tool* tool = GetActiveTool(slot);
    Brush* brush = GetBrush();
    if (!tool || !brush)
    {
        return false;
    }
    operation(*tool, simulation, brush);
    DeliverDiscoveries();
    return true;
}
