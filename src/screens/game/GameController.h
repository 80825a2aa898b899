#pragma once

#include "client/ClientListener.h"
#include "platform/MathHelpers.h"
#include "platform/Vec2i.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/hud/DebugInfo.h"
#include "screens/game/quick_options/ConsoleOpener.h"
#include "toolkit/Colour.h"

#include <memory>
#include <string>
#include <vector>

class Canvas;
class Client;
class GameModel;
class GameSave;
class GameViewPort;
class Menu;
class Notification;
class SaveFile;
class SaveRecord;
class ScreenOpener;
class Sign;
class Tool;

// The controller of the game screen: it owns the game model, sees every event of the game window
// before the window handles it (asking the command interface first), turns strokes into tool
// operations, and advances the simulation once a frame. It hears the client's news of the signed-in user,
// server messages and update offers. Main thread only.
class GameController : public ConsoleOpener, public ClientListener
{
public:
    // Mouse-button slots of the tool sets; slot 3 holds the element of replace mode.
    static constexpr int kLeftSlot = 0;
    static constexpr int kRightSlot = 1;
    static constexpr int kMiddleSlot = 2;
    static constexpr int kReplaceSlot = 3;
    // Kinds of mouse release: a real one, the window losing the stroke to another window, and the
    // stroke ending because the pointer crossed the edge of the field or the magnifier.
    static constexpr int kRealRelease = 0;

    // Builds the model on canvas with the client's preferences, attaches view to it and subscribes to the
    // client. The view and the opener are borrowed and may not be null; commands may be null for an
    // interpreter that lets every event through.
    GameController(Canvas* canvas, Client& client, GameViewPort* view, ScreenOpener* opener,
                   std::unique_ptr<CommandInterface> commands = nullptr);
    // Deletes the quick options, notifications and undo snapshots, then the model, which stores its
    // preferences, and leaves the client's listeners.
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    GameModel* Model() const { return gameModel.get(); }
    // The interpreter that sees every game-window event first and runs the console's lines.
    CommandInterface* Commands() const { return commandInterface.get(); }
    // Replaces the interpreter (one built on this controller's simulation) and tells it the active tools.
    void SetCommandInterface(std::unique_ptr<CommandInterface> commands);
    // Overlays are asked, in the order added, while their bit is set in the debug mask (0 at first).
    void AddDebugOverlay(std::unique_ptr<DebugInfo> overlay);
    void SetDebugFlags(int flags) { debugFlags = flags; }
    int GetDebugFlags() const { return debugFlags; }
    GameViewPort* View() const { return gameView; }

    // The per-frame step, at the end of the game window's tick.
    void UpdateFrame();

    // Event hooks: false makes the game window drop the event.
    bool HandleMouseMove(int x, int y, int dx, int dy);
    bool HandleMouseDown(int x, int y, unsigned button);
    bool HandleMouseUp(int x, int y, unsigned button, int releaseKind);
    bool HandleMouseWheel(int x, int y, int delta);
    bool HandleKeyDown(int key, int character, bool shift, bool ctrl, bool alt);
    bool HandleKeyUp(int key, int character, bool shift, bool ctrl, bool alt);
    bool HandleTick();
    void HandleAfterDraw();

    // Strokes on the field; positions are field pixels.
    void StrokePoints(int slot, ui::Vec2i from, ui::Vec2i to, bool dragging);
    void StrokeLine(int slot, ui::Vec2i from, ui::Vec2i to);
    void StrokeRect(int slot, ui::Vec2i from, ui::Vec2i to);
    void StrokeFill(int slot, ui::Vec2i pos);
    void ClickTool(int slot, ui::Vec2i pos);

    // Screen points and the field.
    ui::Vec2i ScreenToSim(ui::Vec2i point) const;
    bool IsInMagnifier(ui::Vec2i point) const;
    static ui::Vec2i SnapToWallGrid(ui::Vec2i point);
    // The topmost sign whose box holds the field point, edges included; null when none.
    Sign* FindSignAt(ui::Vec2i point) const;
    void ChangeBrushRadius(int delta, bool logarithmic, bool xOnly, bool yOnly);
    void SetBrushRadius(ui::Vec2i radius);
    void ChangeZoomSourceSize(int delta, bool logarithmic);
    void PlaceZoom(ui::Vec2i point);
    void CycleGravityMode();
    void CycleAirMode();

    // Tools and menus.
    Tool* GetActiveTool(int selection) const;
    void SetActiveTool(int selection, Tool* tool);
    void SetLastTool(Tool* tool);
    void ReportActiveTool(int selection, Tool* tool);
    void SetToolStrength(float strength);
    void CycleBrush();
    void SelectMenu(int index);
    std::vector<Menu*> GetMenus() const;
    void RebuildFavouritesMenu();
    void SelectColourPreset(int index);
    void SetDecorationColour(ui::Colour colour);

    // Switches.
    void SetPaused(bool paused);
    void TogglePaused();
    void StepOneFrame();
    void SetDecorationsShown(bool shown);
    void ToggleDecorations();
    void ToggleGravityGrid();
    void ToggleNewtonianGravity();
    void ToggleAmbientHeat();
    bool GetAmbientHeat() const;
    void SetZoomEnabled(bool enabled);
    void SetHudShown(bool shown);
    bool GetHudShown() const;
    void SetDebugHudShown(bool shown);
    bool GetDebugHudShown() const;
    int GetReplaceFlags() const;
    void SetReplaceFlags(int flags);
    void CycleGridSize(int direction);
    void InvertAir();
    void ClearAir();
    void ClearAllSparks();
    void ApplyRenderPreset(int index);

    // Names for the heads-up display.
    std::string ElementNameOf(int type, int ctype) const;
    bool IsElementEnabled(int type) const;
    std::string WallNameOf(int wallType) const;

    // Screens reached from the game screen.
    void OpenConsole() override;
    void ShowSavePreview(int saveId, int saveDate, bool instantOpen);
    void OpenOnlineSearch(const std::string& query);
    // The preview of the current online save at its latest version.
    void ShowCurrentSavePreview();

    // The bottom bar's saves and votes.
    void ReloadSimulation();
    // A file or online save becomes the current save; neither is taken over. A damaged one is reported
    // in an error box.
    void OpenSaveFile(SaveFile* file);
    void OpenOnlineSave(SaveRecord* save);
    // Forgets the current save and empties the field.
    void ClearSimulation();
    // Votes on the current online save when the signed-in player has not voted on it yet; a failed vote
    // is shown in an error box.
    void VoteOnSave(int direction);
    void RemoveNotification(Notification* notification);
    // A click on the notification's message; the notification may remove itself.
    void ClickNotification(Notification* notification);

    // The client's news: the model takes the new user; a server message and an update offer become
    // notifications.
    void NotifyUpdateAvailable(Client* sender) override;
    void NotifySessionUserChanged(Client* sender) override;
    void NotifyNewNotification(Client* sender, std::pair<std::string, std::string> notification) override;
    // Asks whether to run the updater for the offer the client holds now; confirmed, it starts it.
    void ShowUpdatePrompt();
    void StartUpdater();
    // Asks whether to register the program with the desktop, and reports how the registration went.
    void Install();

    // The one-step undo: a stroke start and a placement replace the step; undoing restores it and keeps
    // it, so undoing again restores the same field.
    void PushUndoSnapshot();
    void Undo();

    // Saving the whole field: over the current local file (asCurrent), re-uploading the player's own
    // online save at once, or through the save windows; the local one opens on the current file's name,
    // and the file it writes becomes the current save.
    void SaveAsCurrent();
    void OpenSaveWindow();
    void OpenLocalSaveWindow(bool asCurrent);

    // The tag editor of the current online save, whose closing shows the edited tags; an error box when
    // there is none.
    void OpenSaveTags();
    void OpenSignIn();
    // The signed-in user's profile; the sign-in screen when nobody is signed in.
    void OpenUserProfile();
    // The simulation options, the render options and the stamps browser, through the opener.
    void OpenOptions();
    void OpenRenderOptions();
    void OpenStampBrowser();
    // The stamp picked in the stamps browser, which stays the browser's: a damaged one is reported;
    // otherwise it moves to the front of the stamp list when asked, and a copy of its save becomes the
    // save being placed.
    void PlacePickedStamp(const SaveFile& stamp, bool promote);
    // The local save browser on "Saves/"; the chosen save opens into the game.
    void OpenLocalBrowse();
    // The element search over the tools of every menu, menu after menu, choosing for this controller.
    void OpenElementSearch();
    // The colour picker on the decoration colour; the picked colour becomes it and the selected preset's.
    void OpenColourPicker();

    // Captures of the ordered field rectangle (smaller corner first). The stamp's id is "" on failure,
    // which an error box reports; a cut erases the rectangle only once its copy is in the clipboard.
    std::string SaveRegionAsStamp(ui::Vec2i from, ui::Vec2i to);
    void CopyRegionToClipboard(ui::Vec2i from, ui::Vec2i to);
    void CutRegionToClipboard(ui::Vec2i from, ui::Vec2i to);
    // Placing: true when the clipboard save became the save being placed.
    bool PasteClipboard();
    // A copy of the stamp's save becomes the save being placed; a damaged one is reported instead.
    void PlaceStamp(GameSave* save);
    void TransformPlacedSave(Mat2 transform);
    // Moves the content of the save being placed by the offset in wall cells.
    void MovePlacedSave(ui::Vec2i offset);
    // Puts the placed save into the field with its top-left corner at the field point; the undo step is
    // taken first, so that undoing removes the placement.
    void PlaceSavedArea(ui::Vec2i topLeft);

private:
    class TagsCallback;

    template <typename Operation> void Stroke(int slot, float strength, Operation operation);
    void ChooseFigureEmitElements();
    bool FieldTakesStrokes(int x, int y) const;
    bool OverlayEnabled(const DebugInfo& overlay) const { return (debugFlags & overlay.ID) != 0; }
    bool LeftToolIsSignTool() const;
    void FollowSignLink(const Sign& sign);
    // The region's save with the model's pause state; null when none could be built.
    std::unique_ptr<GameSave> CaptureRegion(ui::Vec2i from, ui::Vec2i to) const;
    // The whole field's save with the simulation's settings; null, with an error box, when none could be
    // built.
    std::unique_ptr<GameSave> ExportWholeField() const;
    bool BeginPlacing(GameSave* save);
    void TransformPlacedSave(Mat2 transform, ui::Vec2i translation);
    void WriteOverCurrentFile(std::unique_ptr<GameSave> save);
    // Opens the upload window for the record with the field's save; the uploaded record becomes the
    // current online save, with the player's own up-vote when ownVote is set.
    void UploadField(SaveRecord record, std::unique_ptr<GameSave> save, bool uploadAtOnce, bool ownVote);
    void TellActiveTools();
    template <typename Load> void OpenSave(Load load);

    Sign* pressedSign = nullptr;
    Client& client;
    GameViewPort* gameView;
    std::unique_ptr<GameModel> gameModel;
    ScreenOpener* opener;
    std::unique_ptr<CommandInterface> commandInterface;
    std::vector<std::unique_ptr<DebugInfo>> debugInfo;
    int debugFlags = 0;
};
