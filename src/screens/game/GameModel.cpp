/*
 * Holds the state behind the game screen and tells attached observers when it changes. The
 * constructor sets defaults and then lays the stored preferences over them; the destructor writes
 * the preferences back before it frees anything. Pause, ambient heat, decorations and gravity are
 * kept in the simulation or renderer and read from there, so there is no second copy to fall out
 * of step. Setters change that state first and announce it afterwards, through observers, the
 * status banner or the quick options. Notifications belong to the model from AddNotification until
 * they are removed.
 */
#include "screens/game/GameModel.h"

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "physics/Simulation.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/painting/Brush.h"
#include "render/field/Renderer.h"
#include "screens/game/Achievement.h"
#include "screens/game/GameModelObserver.h"
#include "screens/game/hud/AchievementNotification.h"
#include "screens/game/hud/Notification.h"
#include "screens/game/quick_options/QuickOption.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/windows/SignWindow.h"

#include <algorithm>
#include <iostream>
#include <json/json.h>

namespace
{
const std::vector<uint32_t> kDefaultRenderModes = {RenderLayer::Fire, RenderLayer::Effects,
                                                   RenderLayer::Point};

// Ties a preference key to its fallback and to the colour channel it fills. The constructor and
// StorePreferences both walk the same table, so a key cannot be read under one name and written
// under another.
struct ColourPreference
{
    const char* key;
    int fallback;
    uint8_t ui::Colour::*channel;
};
const ColourPreference kDecorationPreferences[] = {
    {"Decoration.Red", 200, &ui::Colour::Red},
    {"Decoration.Green", 100, &ui::Colour::Green},
    {"Decoration.Blue", 50, &ui::Colour::Blue},
    {"Decoration.Alpha", 255, &ui::Colour::Alpha},
};

// Converts through the range constructor, one Json::Value for each element. A vector<bool>
// therefore becomes a list of JSON booleans.
template <typename Value> std::vector<Json::Value> JsonList(const std::vector<Value>& values)
{
    return std::vector<Json::Value>(values.begin(), values.end());
}
} // namespace

GameModel::GameModel(Canvas* canvas, Client& client)
    : client(client), simulation(new Simulation()), renderer(new Renderer(canvas, simulation)),
      activeTools(regularToolset)
{
    simulation->discoveryListener = this;
    signWindowOpener = &SignWindow::Opener();
    // These defaults must come before ReadPreferences, which replaces a mode list only when a
    // stored one is not empty.
    renderer->ReplaceRenderModes(kDefaultRenderModes);
    renderer->ReplaceDisplayModes({});
    renderer->SelectColourMode(0);
    ReadPreferences();
    if (client.CurrentUser().ID != 0)
    {
        currentUser = client.CurrentUser();
    }
    // The discovered elements and the favourites have been loaded by this point, so the menus are
    // built with them in place.
    RebuildMenus();
    LoadBrushes();
    ui::Colour stored;
    for (const ColourPreference& preference : kDecorationPreferences)
    {
        // A stored 300 is capped to 255 before the cast; without the cap it would wrap round to
        // 44.
        int value = std::min(client.PrefInteger(preference.key, preference.fallback), 255);
        stored.*preference.channel = static_cast<uint8_t>(value & 0xFF);
    }
    SetDecorationColour(stored);
    colourPresets = {
        ui::Colour(255, 255, 255), ui::Colour(0, 255, 255), ui::Colour(255, 0, 255), ui::Colour(255, 255, 0),
        ui::Colour(255, 0, 0),     ui::Colour(0, 255, 0),   ui::Colour(0, 0, 255),   ui::Colour(0, 0, 0),
    };
}

// Sets the simulation and renderer directly instead of using the model's setters, so start-up
// shows no banners such as "Ambient Heat: On". Each key here has its counterpart in
// StorePreferences, and the two must change together.
void GameModel::ReadPreferences()
{
    renderer->SelectColourMode(client.PrefUInteger("Renderer.ColourMode", 0));
    std::vector<unsigned int> displayModes = client.PrefUIntegerArray("Renderer.DisplayModes");
    if (!displayModes.empty())
    {
        renderer->ReplaceDisplayModes(std::vector<uint32_t>(displayModes.begin(), displayModes.end()));
    }
    std::vector<unsigned int> renderModes = client.PrefUIntegerArray("Renderer.RenderModes");
    if (!renderModes.empty())
    {
        renderer->ReplaceRenderModes(std::vector<uint32_t>(renderModes.begin(), renderModes.end()));
    }
    renderer->gravityFieldShown = client.PrefBool("Renderer.GravityField", false);
    renderer->decorationsShown = client.PrefBool("Renderer.Decorations", true) ? 1 : 0;
    // Read into the flag it is stored from, so that the debug lines survive a restart.
    renderer->debugLinesShown = client.PrefBool("Renderer.DebugMode", false);
    // The model keeps its own copy of the mode because StorePreferences writes that copy back.
    edgeMode = client.PrefInteger("Simulation.EdgeMode", EdgeVoid);
    simulation->ApplyEdgeMode(edgeMode);
    if (client.PrefInteger("Simulation.NewtonianGravity", 0) != 0)
    {
        simulation->gravity->Start();
    }
    const bool ambientHeat = client.PrefInteger("Simulation.AmbientHeat", 0) != 0;
    simulation->ChangeOptions([ambientHeat](FieldOptions& options) { options.ambientHeat = ambientHeat; });
    simulation->SetSandEffect(client.PrefInteger("Simulation.PrettyPowder", 0) != 0);
    std::vector<unsigned int> acquired = client.PrefUIntegerArray("Simulation.ElementsAcquired");
    // The position in the list is the element type. Both bounds matter: a stored list of 10
    // entries sets types 0 to 9 and leaves the rest alone, while one longer than kElementSlots is
    // cut off there.
    for (size_t type = 0; type < acquired.size() && type < kElementSlots; type++)
    {
        simulation->SetDiscovered(static_cast<int>(type), acquired[type] != 0);
    }
    std::vector<unsigned int> achievements = client.PrefUIntegerArray("Achievements");
    if (!achievements.empty())
    {
        achievementsDone = achievements;
    }
    FavouriteToolSet::Instance().SetList(client.PrefStringArray("Favorites"));
}

GameModel::~GameModel()
{
    // Must run first, since it reads the simulation, its gravity and the renderer, all of which
    // are freed below.
    StorePreferences();
    DeleteMenus();
    for (Brush* brush : brushList)
    {
        delete brush;
    }
    delete simulation;
    delete renderer;
    // These four may be null, which delete accepts.
    delete placeSave;
    delete clipboard;
    delete currentSave;
    delete currentFile;
}

void GameModel::StorePreferences()
{
    client.StorePref("Renderer.ColourMode", Json::Value(renderer->CurrentColourMode()));
    client.StorePrefArray("Renderer.DisplayModes", JsonList(renderer->DisplayModeList()));
    client.StorePrefArray("Renderer.RenderModes", JsonList(renderer->RenderModeList()));
    client.StorePref("Renderer.GravityField", Json::Value(renderer->gravityFieldShown));
    client.StorePref("Renderer.Decorations", Json::Value(renderer->decorationsShown != 0));
    client.StorePref("Renderer.DebugMode", Json::Value(renderer->debugLinesShown));
    client.StorePref("Simulation.EdgeMode", Json::Value(edgeMode));
    client.StorePref("Simulation.NewtonianGravity", Json::Value(IsNewtonianGravityOn() ? 1 : 0));
    client.StorePref("Simulation.AmbientHeat", Json::Value(simulation->ambientHeatEnable));
    client.StorePref("Simulation.PrettyPowder", Json::Value(simulation->prettyPowder));
    // Writes one flag for each element slot, in type order, which is the order ReadPreferences
    // relies on.
    client.StorePrefArray("Simulation.ElementsAcquired",
                          JsonList(std::vector<bool>(simulation->elementsAcquired,
                                                     simulation->elementsAcquired + kElementSlots)));
    client.StorePrefArray("Achievements", JsonList(achievementsDone));
    for (const ColourPreference& preference : kDecorationPreferences)
    {
        client.StorePref(preference.key, Json::Value(static_cast<int>(colour.*preference.channel)));
    }
    client.StorePrefArray("Favorites", JsonList(FavouriteToolSet::Instance().GetList()));
}

void GameModel::NotifyAll(Notification0 notification)
{
    for (GameModelObserver* observer : observers)
    {
        (observer->*notification)(this);
    }
}

// Registers the view and then calls every listed notification on it alone, so it starts from the
// current state without the older observers being told again. The quick options come last and
// notify all their listeners, not just those of the new view.
void GameModel::AttachView(GameModelObserver* view)
{
    observers.push_back(view);
    const Notification0 attachOrder[] = {
        &GameModelObserver::NotifySimulationChanged,
        &GameModelObserver::NotifyRendererChanged,
        &GameModelObserver::NotifyPausedChanged,
        &GameModelObserver::NotifySaveChanged,
        &GameModelObserver::NotifyBrushChanged,
        &GameModelObserver::NotifyMenuListChanged,
        &GameModelObserver::NotifyToolListChanged,
        &GameModelObserver::NotifyUserChanged,
        &GameModelObserver::NotifyZoomChanged,
        &GameModelObserver::NotifyColourBarShownChanged,
        &GameModelObserver::NotifyDecorationColourChanged,
        &GameModelObserver::NotifyColourPresetsChanged,
        &GameModelObserver::NotifySelectedColourPresetChanged,
        &GameModelObserver::NotifyQuickOptionsChanged,
        &GameModelObserver::NotifyLastToolChanged,
    };
    for (Notification0 notification : attachOrder)
    {
        (view->*notification)(this);
    }
    NotifyOptionListeners();
}

void GameModel::NotifyOptionListeners()
{
    for (QuickOption* option : quickOptions)
    {
        option->NotifyListeners();
    }
}

void GameModel::DeliverDiscoveries()
{
    simulation->DeliverMenuRebuild();
}

void GameModel::Log(const std::string& text, bool alsoToStdout)
{
    // The newest line sits at the front, so the one dropped at the back is the oldest. Each call
    // adds one line and removes at most one, which keeps the log within kLogLines.
    consoleLog.push_front(text);
    if (consoleLog.size() > kLogLines)
    {
        consoleLog.pop_back();
    }
    for (GameModelObserver* observer : observers)
    {
        observer->NotifyLogChanged(this, text);
    }
    if (alsoToStdout)
    {
        std::cout << text << std::endl;
    }
}

void GameModel::CheckAchievements()
{
    for (unsigned index = 0; index < Achievement::kCount; index++)
    {
        CheckAchievement(index);
    }
}

// An achievement is known by its index in the table, and those indexes are stored as a preference.
// Reordering the table would credit players with the wrong achievements. An index outside the
// table makes at() throw.
void GameModel::CheckAchievement(unsigned int index)
{
    const Achievement& achievement = Achievement::Table().at(index);
    if (!achievement.IsAchieved(simulation) ||
        std::find(achievementsDone.begin(), achievementsDone.end(), index) != achievementsDone.end())
    {
        return;
    }
    AddNotification(new AchievementNotification("Achievement unlocked: " + achievement.Name,
                                                achievement.Description, achievement.Name, this));
    // Recording the index stops the same achievement from being announced at the next check, and
    // in later sessions once the preferences are stored.
    achievementsDone.push_back(index);
}

void GameModel::AddNotification(Notification* notification)
{
    notifications.push_back(notification);
    NotifyAll(&GameModelObserver::NotifyNotificationsChanged);
}

void GameModel::RemoveNotification(Notification* notification)
{
    auto listed = std::find(notifications.begin(), notifications.end(), notification);
    // A pointer that is not in the list is not deleted, so removing a notification twice does not
    // free it twice. Observers are told in either case.
    if (listed != notifications.end())
    {
        notifications.erase(listed);
        // While OnClicked is running on this object, deleting it would pull it out from under its
        // own handler. It leaves the list now, and ClickNotification frees it after the handler
        // returns.
        if (notification == clickedNotification)
            clickedNotificationRemoved = true;
        else
            delete notification;
    }
    NotifyAll(&GameModelObserver::NotifyNotificationsChanged);
}

void GameModel::ClickNotification(Notification* notification)
{
    // A handler that runs frames of its own may see another click inside it: the outer click's state
    // is kept aside until the inner one has been handled.
    Notification* const outerClicked = clickedNotification;
    const bool outerRemoved = clickedNotificationRemoved;
    clickedNotification = notification;
    clickedNotificationRemoved = false;
    notification->OnClicked();
    // Has to be read before the outer click's flag is put back two lines below, or the removal
    // would be forgotten and the notification leaked.
    const bool removed = clickedNotificationRemoved;
    clickedNotification = outerClicked;
    clickedNotificationRemoved = outerRemoved;
    if (removed)
        delete notification;
}

void GameModel::SetStatusBanner(const std::string& text)
{
    statusBanner = text;
    NotifyAll(&GameModelObserver::NotifyStatusBannerChanged);
}

void GameModel::SetBanner(bool on, const char* what)
{
    // Joins the name and the state: true with "Gravity Grid" gives "Gravity Grid: On".
    SetStatusBanner(std::string(what) + (on ? ": On" : ": Off"));
}

void GameModel::SetToolTip(const std::string& text)
{
    toolTip = text;
    NotifyAll(&GameModelObserver::NotifyToolTipChanged);
}

void GameModel::SetPaused(bool paused)
{
    simulation->SetPaused(paused);
    NotifyAll(&GameModelObserver::NotifyPausedChanged);
}

bool GameModel::IsPaused() const
{
    return simulation->paused != 0;
}

void GameModel::StepFrames(int count)
{
    simulation->StepFrames(count);
}

void GameModel::SetDecorationsShown(bool shown)
{
    // Setting the value it already has returns early, so neither the banner nor the option
    // listeners react to a change that did not happen.
    if ((renderer->decorationsShown != 0) == shown)
    {
        return;
    }
    renderer->decorationsShown = shown ? 1 : 0;
    NotifyOptionListeners();
    SetBanner(shown, "Decorations Layer");
}

bool GameModel::AreDecorationsShown() const
{
    return renderer->decorationsShown != 0;
}

void GameModel::SetAmbientHeat(bool on)
{
    // The flag goes through ChangeOptions, as it does at start-up, and IsAmbientHeatOn reads the
    // result back from the simulation.
    simulation->ChangeOptions([on](FieldOptions& options) { options.ambientHeat = on; });
    NotifyOptionListeners();
    SetBanner(on, "Ambient Heat");
}

bool GameModel::IsAmbientHeatOn() const
{
    return simulation->ambientHeatEnable != 0;
}

void GameModel::SetGravityGridShown(bool shown)
{
    renderer->gravityFieldShown = shown;
    SetBanner(shown, "Gravity Grid");
}

bool GameModel::IsGravityGridShown() const
{
    return renderer->gravityFieldShown;
}

void GameModel::SetNewtonianGravity(bool on)
{
    if (on)
    {
        simulation->gravity->Start();
    }
    else
    {
        simulation->gravity->Stop();
    }
    SetBanner(on, "Newtonian Gravity");
}

bool GameModel::IsNewtonianGravityOn() const
{
    // Asks the gravity object itself, so the answer, and the preference stored from it, follow
    // whatever Start and Stop have done.
    return simulation->gravity->running != 0;
}

void GameModel::SetEdgeMode(int mode)
{
    // Both lines are needed: the field is what gets stored as a preference, and the call is what
    // changes the running simulation.
    edgeMode = mode;
    simulation->ApplyEdgeMode(mode);
}

void GameModel::SetUser(const SessionUser& user)
{
    currentUser = user;
    NotifyAll(&GameModelObserver::NotifyUserChanged);
}
