#pragma once

#include "physics/CellSample.h"
#include "platform/Vec2i.h"
#include "screens/game/GameViewPort.h"
#include "toolkit/Button.h"
#include "toolkit/Window.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class Brush;
class Client;
class GameController;
class PixelBuffer;
class Renderer;
class SplitButton;
class Tool;
class ToolButton;

// The game screen: the one window that stays at the bottom of the window stack for the whole run. It
// shows the field the renderer draws, the bottom bar, the tool strip, the quick-option and menu column,
// the decoration colour bar, the notifications and the heads-up texts, hears of every change of the game
// model through its notifications, and hands every user action to the game controller; it changes
// nothing in the simulation itself. Main thread only.
class GameView : public ui::Window, public GameViewPort
{
public:
    enum DrawMode
    {
        DrawPoints = 0, // free-hand strokes
        DrawLine = 1,
        DrawBox = 2, // a filled rectangle
        DrawFill = 3 // a flood fill
    };
    enum SelectMode
    {
        SelectNone = 0,
        SelectStamp = 1,
        SelectCopy = 2,
        SelectCut = 3,
        PlaceSave = 4
    };

    static constexpr int kWidth = 629;
    static constexpr int kHeight = 424;

    // The save and login buttons ask the client who is signed in; it is borrowed for the view's life.
    explicit GameView(Client& client);
    ~GameView() override;

    // Pushes the view on the window manager as its bottom window, once the controller has attached it.
    void ShowAsBottomWindow();

    // The controller, set by the controller right after it builds the view and before the model attaches
    // it. Not owned.
    void SetController(GameController* gameController) override { controller = gameController; }

    // Tooltips asked by the components while hovered, placed by where the asking component sits.
    void ShowToolTip(ui::Vec2i origin, std::string text) override;

    void DispatchTick(float dt) override;
    void DispatchDraw() override;
    void DispatchMouseMove(int x, int y, int dx, int dy) override;
    void DispatchMouseDown(int x, int y, unsigned button) override;
    void DispatchMouseUp(int x, int y, unsigned button) override;
    void DispatchMouseWheel(int x, int y, int delta) override;
    void DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void DispatchKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

    // GameViewPort.
    ui::Vec2i GetMousePosition() const override { return pointerScreen; }
    void SetHoverSample(const CellSample& sample) override { hoverSample = sample; }
    void SetHudShown(bool shown) override { hudShown = shown; }
    bool GetHudShown() const override { return hudShown; }
    void SetDebugHudShown(bool shown) override;
    bool GetDebugHudShown() const override { return debugHudShown; }
    bool IsPlacingSave() const override { return selectMode != SelectNone; }
    bool IsZoomFollowingMouse() const override { return magnifierOn && !magnifierPinned; }
    void EnterStampSelectMode() override;
    bool IsDrawingLine() const override { return strokeActive && drawMode == DrawLine; }
    ui::Vec2i GetLineStart() const override { return lineStartScreen; }
    bool IsSnapping() const override { return snapStrokes; }
    ui::Vec2i SnapLineEnd(ui::Vec2i start, ui::Vec2i end) const override;
    // The far corner of the square from start towards end.
    static ui::Vec2i SnapRectCorner(ui::Vec2i start, ui::Vec2i end);
    bool IsHudShown() const { return hudShown; }
    bool IsDebugHudShown() const { return debugHudShown; }
    // Writes a screenshot of the field after the next frame.
    void RequestScreenshot() { screenshotPending = true; }

    // GameModelObserver.
    void NotifySimulationChanged(GameModel* model) override;
    void NotifyRendererChanged(GameModel* model) override;
    void NotifyPausedChanged(GameModel* model) override;
    void NotifySaveChanged(GameModel* model) override;
    void NotifyBrushChanged(GameModel* model) override;
    void NotifyMenuListChanged(GameModel* model) override;
    void NotifyToolListChanged(GameModel* model) override;
    void NotifyUserChanged(GameModel* model) override;
    void NotifyZoomChanged(GameModel* model) override;
    void NotifyColourBarShownChanged(GameModel* model) override;
    void NotifyDecorationColourChanged(GameModel* model) override;
    void NotifyColourPresetsChanged(GameModel* model) override;
    void NotifySelectedColourPresetChanged(GameModel* model) override;
    void NotifyQuickOptionsChanged(GameModel* model) override;
    void NotifyLastToolChanged(GameModel* model) override;
    void NotifyActiveToolsChanged(GameModel* model) override;
    void NotifyNotificationsChanged(GameModel* model) override;
    void NotifyLogChanged(GameModel* model, const std::string& line) override;
    void NotifyStatusBannerChanged(GameModel* model) override;
    void NotifyToolTipChanged(GameModel* model) override;
    void NotifyPlacedSaveChanged(GameModel* model) override;

    // Moves the tool buttons to a new horizontal scroll offset.
    void SetToolStripScroll(int offset);
    int GetToolStripScroll() const { return stripScroll; }
    // The bottom bar's buttons, for the controller's tests and the program's checks.
    SplitButton* GetSaveButton() const { return saveButton; }
    SplitButton* GetLoginButton() const { return loginButton; }
    ui::Button* GetColourPickerButton() const { return colourPickerButton; }
    ui::Button* GetTagsButton() const { return tagsButton; }
    const std::vector<ToolButton*>& GetToolButtons() const { return toolButtons; }
    const std::vector<ToolButton*>& GetColourPresetButtons() const { return colourPresetButtons; }
    const std::vector<ui::Button*>& GetMenuButtons() const { return menuButtons; }
    const std::vector<ui::Button*>& GetQuickOptionButtons() const { return quickOptionButtons; }
    const std::vector<ui::Button*>& GetNotificationButtons() const { return notificationButtons; }
    ui::Component* GetScrollBar() const { return scrollBar; }
    int GetSaveKind() const { return saveKind; }
    bool IsWindToolActive() const { return windToolActive; }
    bool IsDecorationToolActive() const { return decorationToolActive; }
    int GetPendingMenu() const { return pendingMenu; }
    const std::string& GetInfoText() const { return infoText; }
    const std::string& GetToolTipText() const { return toolTipText; }
    ui::Vec2i GetToolTipPosition() const { return toolTipPos; }
    DrawMode GetDrawMode() const { return drawMode; }
    SelectMode GetSelectMode() const { return selectMode; }

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y, int dx, int dy) override;
    void OnFocusLost() override;
    void OnMouseDown(int x, int y, unsigned button) override;
    void OnMouseUp(int x, int y, unsigned button) override;
    void OnMouseWheel(int x, int y, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    class ToolAction;
    class MenuAction;
    class OptionAction;
    class OptionListener;

    // The text insets of the buttons in the menu column.
    static constexpr ui::Style::Sides kColumnInsets{0, 2, 3, 2};

    void BuildBottomBar();
    // The modifier keys choose the draw mode and the tool strength.
    void RecomputeDrawMode();
    void RecomputeToolStrength();
    // Whether the modifiers may change the draw mode now: not in the middle of a stroke.
    bool DrawModeMayChange() const { return !strokeActive || selectMode != SelectNone; }
    void ShiftPressed();
    void ShiftReleased();
    void CtrlPressed();
    void CtrlReleased();
    void AltPressed();
    void AltReleased();
    bool InAreaSelection() const
    {
        return selectMode == SelectStamp || selectMode == SelectCopy || selectMode == SelectCut;
    }
    // Starts selecting an area, with the instructions on the info line.
    void BeginAreaSelection(SelectMode mode, const char* instructions);
    // Both selection points at the pointer, with no stroke: placing starts where the pointer is.
    void StartPlacingAtPointer();
    void FinishSelection(unsigned button);
    void FinishStroke(ui::Vec2i fieldPoint);
    void ContinueStroke();
    void ShowSignLinkInfo();
    // The keys that turn and nudge the save being placed; false for any other key.
    bool HandlePlacingKey(int key, bool shift, bool ctrl);
    // The key table: a key, whether Ctrl must be held (or free) for the row to apply, and what the key
    // does then with the press's modifiers.
    enum class Ctrl
    {
        Either,
        Held,
        Free
    };
    struct KeyPress
    {
        bool shift;
        bool ctrl;
        bool alt;
    };
    struct KeyBinding
    {
        int key;
        Ctrl ctrl;
        void (*action)(GameView& view, KeyPress press);
    };
    static const KeyBinding kKeyBindings[];
    void HandleTableKey(int key, bool shift, bool ctrl, bool alt);
    void ToggleReplaceFlag(int flag);
    // '[' and ']': the magnifier's source while it follows the pointer, else the brush; by a share of its
    // size, or by one while Alt is held.
    void ResizeBrushOrMagnifier(int step, bool alt);
    void ToggleDecorationMenu();
    void ToggleIntro();
    // Leaves any selection or placing first.
    void OpenStampBrowser();
    void PasteAtPointer();
    // Ctrl+'z' undoes unless a stroke is being drawn; then it shows the magnifier as 'z' does.
    void UndoOrShowMagnifier();
    void ShowMagnifier();
    void LoadNewestStamp();
    void FindLeftElement();
    // Asks before recording every frame; a second call stops at once.
    void Record();
    void ExitPrompt();

    // The frame: the field with its previews and overlays, captures, then the heads-up texts.
    void DrawBrushPreview();
    void DrawPointPreview(ui::Vec2i point);
    void DrawPlacingPreview();
    void DrawSelectionOverlay();
    void WriteCaptures();
    // Writes the picture of the field under the next free name of the series; a failed write is logged.
    void WriteCapture(const char* prefix, int& counter, const char* extension, bool png);
    void AdvanceFades(float dt);
    void DrawHud();
    void DrawLogLines();
    void DrawSampleLines(int hudAlpha);
    void DrawModeLine();
    void DrawMessages();
    int HudAlpha() const;
    void UpdateSaveButtonToolTips();
    void ApplyCtrlLook(bool held);
    // Takes the buttons out of the window and deletes them once the event being dispatched is over, so
    // a button may rebuild the list its own click belongs to.
    template <typename ButtonType> void DiscardButtons(std::vector<ButtonType*>& buttons);
    void ClickTool(ToolButton* button, Tool* tool);
    void ScrollToolStrip(int pointerX, int pointerY);
    void PlaceToolButton(ToolButton& button, int offsetChange);

    Client& client;
    GameController* controller = nullptr;
    Renderer* renderer = nullptr;
    Brush* brush = nullptr;

    bool strokeActive = false;
    bool movedThisFrame = false;
    bool magnifierOn = false;
    bool magnifierPinned = false;
    bool pointerInMagnifier = false;
    bool snapStrokes = false;
    bool shiftHeld = false;
    bool ctrlHeld = false;
    bool altHeld = false;
    bool hudShown = true;
    bool debugHudShown = false;
    int pendingMenu = -1;
    bool wallToolLast = false;
    bool simToolLast = false;
    bool decorationToolActive = false;
    bool windToolActive = false;
    int strokeSlot = 0;
    int saveKind = 0;
    int lastToolMenu = -1;

    int toolTipFade = 0;
    std::string toolTipText;
    bool toolTipPending = false;
    ui::Vec2i toolTipPos{-1, -1};
    int bannerTimer = 0;
    std::string bannerText;
    int infoFade = 0;
    std::string infoText;
    bool infoPending = false;
    int introTimer = 2048;
    std::string introText;

    bool screenshotPending = false;
    bool recording = false;
    int screenshotCounter = 0;
    int frameCounter = 0;

    ui::Vec2i strokePoint;
    ui::Vec2i strokeLastPoint;

    std::vector<ui::Button*> quickOptionButtons;
    std::vector<ui::Button*> menuButtons;
    std::vector<ToolButton*> toolButtons;
    std::vector<ui::Button*> notificationButtons;
    std::vector<ToolButton*> colourPresetButtons;
    std::deque<std::pair<std::string, int>> logLines;

    ui::Button* scrollBar = nullptr;
    ui::Button* searchButton = nullptr;
    ui::Button* reloadButton = nullptr;
    SplitButton* saveButton = nullptr;
    ui::Button* upVoteButton = nullptr;
    ui::Button* downVoteButton = nullptr;
    ui::Button* tagsButton = nullptr;
    ui::Button* clearButton = nullptr;
    SplitButton* loginButton = nullptr;
    ui::Button* simulationOptionsButton = nullptr;
    ui::Button* renderOptionsButton = nullptr;
    ui::Button* pauseButton = nullptr;
    ui::Button* colourPickerButton = nullptr;
    bool saveButtonEnabled = false;

    DrawMode drawMode = DrawPoints;
    ui::Vec2i lineStart;
    ui::Vec2i lineEnd;
    // Where on the screen the line or box began, for the guide lines of the debug overlay.
    ui::Vec2i lineStartScreen;
    SelectMode selectMode = SelectNone;
    ui::Vec2i selectionStart;
    ui::Vec2i selectionEnd;
    ui::Vec2i pointerScreen;
    ui::Vec2i pointerField;
    PixelBuffer* placeThumbnail = nullptr;
    CellSample hoverSample{};
    int stripScroll = 0;
};
