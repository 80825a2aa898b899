/*
 * Owns the game's view and controller and opens the screens around them. Most openers create a
 * child controller, keep it in a member and push its window; the profile, local save, upload and
 * update activities are created without being kept. Results return through ControllerCallback
 * objects that run when a child closes and pass the choice to the game controller or model. Closed
 * children are destroyed later by ReapClosedScreens, replaced at the next opening, or dropped by
 * CloseChildScreens. Children and callbacks hold plain pointers into the game, so they must go
 * before the controller.
 */
#include "app/entry/GameScreen.h"

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "platform/SystemServices.h"
#include "screens/browse/SearchController.h"
#include "screens/browse/SearchView.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleView.h"
#include "screens/console/GBXScriptInterface.h"
#include "screens/console/GameScriptHost.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "screens/overlays/DebugLines.h"
#include "screens/overlays/DebugParts.h"
#include "screens/overlays/ElementPopulationDebug.h"
#include "screens/overlays/ParticleDebug.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/render_options/RenderController.h"
#include "screens/render_options/RenderView.h"
#include "screens/save/BrokerSaveThumbnails.h"
#include "screens/save/LocalSaveActivity.h"
#include "screens/save/ServerSaveActivity.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "screens/update/UpdateActivity.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/WindowManager.h"

namespace
{
// The closed options screen may have changed what the game's quick options show.
class OptionsCallback : public ControllerCallback
{
public:
    explicit OptionsCallback(GameModel* model) : model(model) {}
    void ControllerClosed() override { model->NotifyOptionListeners(); }

private:
    GameModel* model;
};

// Passes the closing on to the GameScreen, which still holds the browser at that moment and can
// ask it what was picked.
class StampsCallback : public ControllerCallback
{
public:
    explicit StampsCallback(GameScreen* screen) : screen(screen) {}
    void ControllerClosed() override { screen->StampBrowserClosed(); }

private:
    GameScreen* screen;
};
} // namespace

// The controller is built from view.get(), so the view must be initialised first; members follow
// their declaration order in the class, not the order written here.
GameScreen::GameScreen(Canvas* canvas, Client& client)
    : client(client), view(std::make_unique<GameView>(client)),
      controller(std::make_unique<GameController>(canvas, client, view.get(), this))
{
    // The host needs the finished controller, and the command interface in turn takes a plain
    // pointer to the host, so the three are made in this order.
    scriptHost = std::make_unique<GameScriptHost>(controller.get(), ui::WindowManager::Instance());
    controller->SetCommandInterface(
        std::make_unique<GBXScriptInterface>(controller->Model()->GetSimulation(), scriptHost.get()));
    AddDebugOverlays(canvas);
}

// The controller takes ownership of the overlays, while the overlays borrow the simulation, model,
// view, controller and canvas.
void GameScreen::AddDebugOverlays(Canvas* canvas)
{
    GameModel* model = controller->Model();
    Simulation* sim = model->GetSimulation();
    controller->AddDebugOverlay(std::make_unique<DebugParts>(kSlotMapOverlay, sim, canvas));
    controller->AddDebugOverlay(std::make_unique<ElementPopulationDebug>(kPopulationOverlay, sim, canvas));
    controller->AddDebugOverlay(
        std::make_unique<DebugLines>(kLineGuideOverlay, view.get(), controller.get(), canvas));
    controller->AddDebugOverlay(std::make_unique<ParticleDebug>(kParticleStepperOverlay, sim, model));
}

// Children go first because their callbacks reach into the controller and model. Resetting the
// controller in the body destroys it while the view and the script host, whose pointers it was
// given, still exist as members.
GameScreen::~GameScreen()
{
    CloseChildScreens();
    controller.reset();
}

void GameScreen::CloseChildScreens()
{
    search.reset();
    stamps.reset();
    renderOptions.reset();
    options.reset();
    tags.reset();
    preview.reset();
    login.reset();
    console.reset();
}

ui::Window* GameScreen::Window() const
{
    return view.get();
}

void GameScreen::StoreGamePreferences() const
{
    controller->Model()->StorePreferences();
}

// The console controller is made once and reused until CloseChildScreens. Its window is pushed
// only when it isn't already on top, so asking again while it shows doesn't stack it twice.
void GameScreen::OpenConsole()
{
    if (!console)
    {
        console = std::make_unique<ConsoleController>(nullptr, controller->Commands(), client);
    }
    ui::WindowManager& windows = ui::WindowManager::Instance();
    if (windows.GetWindow() != console->View())
    {
        windows.PushWindow(console->View());
    }
}

void GameScreen::OpenSignIn()
{
    // The old controller is destroyed before the new one is built; assignment alone would build
    // the new one first and have both alive for a moment.
    login.reset();
    login = std::make_unique<LoginController>();
    ui::WindowManager::Instance().PushWindow(login->GetView());
}

void GameScreen::ShowSavePreview(int saveId, int saveDate, bool instantOpen)
{
    // Runs inside the preview's own closing: it only reads the preview, which lives until reaped.
    class SaveOpenCallback : public ControllerCallback
    {
    public:
        explicit SaveOpenCallback(GameScreen& screen) : screen(screen) {}
        void ControllerClosed() override
        {
            PreviewController& closed = *screen.preview;
            // Closing the preview without asking to open, or before it has a save, leaves the
            // current game as it is.
            if (closed.WantsOpen() && closed.CurrentSave())
                screen.controller->OpenOnlineSave(closed.CurrentSave());
        }

    private:
        GameScreen& screen;
    };
    preview.reset();
    preview = std::make_unique<PreviewController>(saveId, saveDate, instantOpen, new SaveOpenCallback(*this));
    ui::WindowManager::Instance().PushWindow(preview->GetView());
}

void GameScreen::OpenUserProfile(const std::string& userName)
{
    // The profile shows itself and deletes itself when dismissed.
    new ProfileActivity(userName);
}

// Deleting a controller from its own closing code would pull it away while it still runs, so
// closing only sets HasExited and the controller is dropped here. Search and console are left out
// because they are reused; options and tags stay until they are reopened or CloseChildScreens
// runs.
void GameScreen::ReapClosedScreens()
{
    if (login && login->HasExited)
    {
        login.reset();
    }
    if (renderOptions && renderOptions->HasExited)
    {
        renderOptions.reset();
    }
    if (stamps && stamps->HasExited)
    {
        stamps.reset();
    }
    if (preview && preview->HasExited)
    {
        preview.reset();
    }
}

void GameScreen::OpenLocalSaveWindow(const SaveFile& file, FileSavedCallback* callback)
{
    // No member keeps this activity, so CloseChildScreens does not reach it.
    new LocalSaveActivity(file, callback, &client);
}

void GameScreen::OpenSaveTags(SaveRecord* save, ControllerCallback* closed)
{
    tags.reset();
    tags = std::make_unique<TagsController>(closed, save);
    ui::WindowManager::Instance().PushWindow(tags->GetView());
}

void GameScreen::OpenUrl(const std::string& url)
{
    sys::OpenUrl(url);
}

void GameScreen::OpenUploadWindow(const SaveRecord& record, bool uploadAtOnce,
                                  std::function<void(SaveRecord)> uploaded)
{
    // Adapts the caller's function to the callback interface of ServerSaveActivity. The function
    // must hold a target, since it is called without a check.
    class UploadedCallback : public ServerSaveActivity::SaveUploadedCallback
    {
    public:
        explicit UploadedCallback(std::function<void(SaveRecord)> uploaded) : uploaded(std::move(uploaded)) {}
        void UploadCompleted(SaveRecord record) override { uploaded(std::move(record)); }

    private:
        std::function<void(SaveRecord)> uploaded;
    };
    auto* callback = new UploadedCallback(std::move(uploaded));
    if (uploadAtOnce)
    {
        new ServerSaveActivity(record, true, callback);
        return;
    }
    // Made at the first upload that shows the window and then shared by later ones; an immediate
    // upload returns before this. The activity only borrows it, so it stays a member of
    // GameScreen.
    if (!uploadThumbnails)
        uploadThumbnails = std::make_unique<BrokerSaveThumbnails>(client.Broker());
    new ServerSaveActivity(record, callback, uploadThumbnails.get());
}

void GameScreen::StartUpdater()
{
    ui::WindowManager& windows = ui::WindowManager::Instance();
    // Pops only when the game's own window is on top; otherwise PopWindow would take away some
    // other screen.
    if (windows.GetWindow() == view.get())
        windows.PopWindow();
    // A successful update replaces the process before the game model is deleted, which is when it stores
    // what the player discovered and achieved: the preferences written just before the swap must hold it.
    StoreGamePreferences();
    // The updater belongs to its task window and goes with it.
    new UpdateActivity();
}

void GameScreen::OpenOptions()
{
    options.reset();
    // The callback refreshes the quick options once this screen closes, so changes made here show
    // up in the game.
    options =
        std::make_unique<OptionsController>(controller->Model(), new OptionsCallback(controller->Model()));
    ui::WindowManager::Instance().PushWindow(options->View());
}

void GameScreen::OpenRenderOptions()
{
    renderOptions.reset();
    // Gets no callback: the screen is handed the renderer itself, and nothing has to be fetched
    // from it on closing.
    renderOptions = std::make_unique<RenderController>(controller->Model()->GetRenderer(), nullptr);
    ui::WindowManager::Instance().PushWindow(renderOptions->GetView());
}

void GameScreen::OpenStampBrowser()
{
    stamps.reset();
    stamps = std::make_unique<LocalBrowserController>(client, new StampsCallback(this));
    ui::WindowManager::Instance().PushWindow(stamps->View());
}

// Called by StampsCallback while the browser is closing, so stamps must still be set: the picked
// file is borrowed from it. A null pick means nothing was chosen and nothing is placed.
void GameScreen::StampBrowserClosed()
{
    if (const SaveFile* picked = stamps->PickedStamp())
    {
        controller->PlacePickedStamp(*picked, stamps->ShouldPromoteStamp());
    }
}

void GameScreen::OpenOnlineSearch(const std::string& query)
{
    // Opens the save picked in the browser's preview when the browser closes; a damaged one is reported
    // by the game controller.
    class SearchCallback : public ControllerCallback
    {
    public:
        explicit SearchCallback(GameScreen& screen) : screen(screen) {}
        void ControllerClosed() override
        {
            if (SaveRecord* picked = screen.search->PickedSave())
            {
                screen.controller->OpenOnlineSave(picked);
                // The search controller outlives this closing, so a pick left in it would be
                // opened again the next time the browser closes without a choice. It is cleared
                // only after OpenOnlineSave has used the pointer.
                screen.search->ClearPickedSave();
            }
        }

    private:
        GameScreen& screen;
    };
    if (!search)
        search = std::make_unique<SearchController>(new SearchCallback(*this));
    // An empty query starts no new search, so a reused browser keeps the search it had.
    if (!query.empty())
        search->SearchFor(query);
    ui::WindowManager::Instance().PushWindow(search->GetView());
}
