/*
 * Turns the simulation's tables of elements, life rules, walls and tools into menus of tools, and
 * manages which menu, tools, brush and decoration colour are in use. RebuildMenus is the centre:
 * it saves the selection as identifiers, deletes the old tools, fills sixteen new menus through
 * the Build methods, then finds the selection again among the new tools. Menus own the tools added
 * to them, extraElementTools owns the element tools that no menu lists, and the favourites menu,
 * elementTools, toolList and the two tool sets only borrow. activeTools points at one of those two
 * sets, and SelectMenu switches it. Changes are passed on to the observers through NotifyAll.
 */
#include "screens/game/GameModel.h"

#include "client/Client.h"
#include "physics/Simulation.h"
#include "physics/painting/PaintValue.h"
#include "physics/sim_tools/SimTool.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/IdList.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"
#include "screens/game/GameModelObserver.h"
#include "screens/game/brushes/BitmapBrush.h"
#include "screens/game/brushes/EllipseBrush.h"
#include "screens/game/brushes/TriangleBrush.h"
#include "screens/game/quick_options/AHeatOption.h"
#include "screens/game/quick_options/ConsoleShowOption.h"
#include "screens/game/quick_options/DecorationsOption.h"
#include "screens/game/quick_options/DrawGravOption.h"
#include "screens/game/quick_options/NGravityOption.h"
#include "screens/game/quick_options/SandEffectOption.h"
#include "screens/game/tools/DecorationTool.h"
#include "screens/game/tools/ElementTool.h"
#include "screens/game/tools/Element_LIGH_Tool.h"
#include "screens/game/tools/Element_TESC_Tool.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/PlopTool.h"
#include "screens/game/tools/SampleTool.h"
#include "screens/game/tools/SignTool.h"
#include "screens/game/tools/WallTool.h"
#include "screens/game/tools/WindTool.h"

#include <iostream>
#include <memory>
#include <string>

namespace
{
// Elements whose menu visibility the rebuild leaves as the element table has it: they are there from
// the first run.
constexpr int kAlwaysShownElements[] = {PT_NONE, PT_WATR, PT_FIRE, PT_STNE, PT_O2};
// Menu sections 16 and 17 hold elements that no menu shows.
constexpr int kHiddenSectionStart = GameModel::kMenuCount;
// Starting radius of the three built-in brushes in both directions; bitmap brushes do not get it.
constexpr int kBrushRadius = 4;

// One row becomes one DecorationTool in BuildDecorationTools.
struct DecorationToolEntry
{
    int mode;
    const char* name;
    const char* description;
    // FindToolByIdentifier looks for this text, and kDecorationDefaults and SelectColourPreset
    // repeat some of the values, so a rename here must be made there too, or the lookup yields
    // null.
    const char* identifier;
};
// In menu order.
const DecorationToolEntry kDecorationTools[] = {
    {DecorAdd, "ADD", "Colour blending: Add.", "DEFAULT_DECOR_ADD"},
    {DecorSubtract, "SUB", "Colour blending: Subtract.", "DEFAULT_DECOR_SUB"},
    {DecorMultiply, "MUL", "Colour blending: Multiply.", "DEFAULT_DECOR_MUL"},
    {DecorDivide, "DIV", "Colour blending: Divide.", "DEFAULT_DECOR_DIV"},
    {DecorSmudge, "SMDG", "Smudge tool, blends surrounding deco together.", "DEFAULT_DECOR_SMDG"},
    {DecorClear, "CLR", "Erase any set decoration.", "DEFAULT_DECOR_CLR"},
    {DecorSet, "SET", "Draw decoration (No blending).", "DEFAULT_DECOR_SET"},
};

// The default tools of the two tool sets, slot by slot.
const char* const kDecorationDefaults[GameModel::kToolSlots] = {"DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR",
                                                                "DEFAULT_UI_SAMPLE", "DEFAULT_PT_NONE"};
// Used for a slot that held no tool before the rebuild, as on the first build; otherwise the
// remembered identifier wins.
const char* const kRegularDefaults[GameModel::kToolSlots] = {"DEFAULT_PT_WATR", "DEFAULT_PT_NONE",
                                                             "DEFAULT_UI_SAMPLE", "DEFAULT_PT_NONE"};

// The shift binds tighter than the mask, so the channel is moved down first and then cut to 8
// bits: 0xFF8040 gives red 255, green 128 and blue 64.
int Red(uint32_t colour)
{
    return colour >> 16 & 0xFF;
}
int Green(uint32_t colour)
{
    return colour >> 8 & 0xFF;
}
int Blue(uint32_t colour)
{
    return colour & 0xFF;
}

// Constructing a std::string from a null pointer is undefined, so table texts pass through here
// first.
const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}

// Adapts an element's icon function, which takes only a size, to the generator signature, whose
// first argument is dropped. An element without an icon function gets a null generator instead of
// a lambda that would call through null.
ToolImageGenerator ElementIcon(ElementIconFunc icon)
{
    if (!icon)
    {
        return nullptr;
    }
    return [icon](int, int width, int height) { return icon(width, height); };
}

// Picks the tool class by element type; the caller takes ownership. The type becomes the tool id
// that GetToolForElement searches for.
Tool* MakeElementTool(int type, const Element& element)
{
    std::string name = TextOrEmpty(element.Name);
    std::string description = TextOrEmpty(element.Description);
    std::string identifier = TextOrEmpty(element.InternalName);
    int r = Red(element.Colour), g = Green(element.Colour), b = Blue(element.Colour);
    ToolImageGenerator icon = ElementIcon(element.IconFunc);
    switch (type)
    {
    case PT_LIGH:
        return new Element_LIGH_Tool(type, name, description, r, g, b, identifier, icon);
    case PT_TESC:
        return new Element_TESC_Tool(type, name, description, r, g, b, identifier, icon);
    case PT_STKM:
    case PT_STKM2:
    case PT_FIGH:
        return new PlopTool(type, name, description, r, g, b, identifier, icon);
    default:
        return new ElementTool(type, name, description, r, g, b, identifier, icon);
    }
}
} // namespace

// Deletes the menus with their tools, then the tools outside the menus, and empties the lists that
// only borrowed them. The tool sets and lastTool still hold stale pointers afterwards, so
// RebuildMenus resets those right after the call.
void GameModel::DeleteMenus()
{
    // The favourites menu lists tools that belong to other menus. It has to let go of them before
    // the menus are deleted, or they would be deleted twice. Before the first build there is no
    // such menu, hence the size check.
    if (static_cast<int>(menuList.size()) > kFavouritesMenu)
    {
        menuList[kFavouritesMenu]->ClearTools();
    }
    for (Menu* menu : menuList)
    {
        delete menu;
    }
    menuList.clear();
    for (Tool* tool : extraElementTools)
    {
        delete tool;
    }
    extraElementTools.clear();
    elementTools.clear();
    toolList.clear();
}

// Replaces every menu and tool, keeping the selected menu and the regular tool set. Pointers do
// not survive this, so the tools are carried over by identifier. The decoration set is not
// remembered and returns to its defaults.
void GameModel::RebuildMenus()
{
    std::string remembered[kToolSlots];
    for (int slot = 0; slot < kToolSlots; slot++)
    {
        remembered[slot] = regularToolset[slot] ? regularToolset[slot]->GetIdentifier() : "";
    }
    int rememberedMenu = activeMenu;

    // An element is offered once it has been acquired. This must come before the sections are
    // shown or hidden and before the tools are built, since both read MenuVisible.
    for (int type = 0; type < kElementSlots; type++)
    {
        if (!ListHas(kAlwaysShownElements, type))
        {
            simulation->ShowInMenu(type, simulation->elementsAcquired[type]);
        }
    }
    DeleteMenus();
    // Every slot of the tool sets pointed at the tools just deleted.
    std::fill(std::begin(regularToolset), std::end(regularToolset), nullptr);
    std::fill(std::begin(decoToolset), std::end(decoToolset), nullptr);
    // Nulled as well, so that nothing notified during the rebuild can reach a deleted tool through
    // it.
    lastTool = nullptr;

    // Sections 1 to 12 start hidden and are shown again by the loop below if at least one
    // available, visible element belongs to them. The walls, tools, decoration and favourites
    // sections are not hidden here, as they do not depend on elements being acquired.
    for (int section = 1; section < kLifeMenu + 1; section++)
    {
        simulation->ShowMenuSection(section, false);
    }
    for (int type = 0; type < kElementSlots; type++)
    {
        const Element& element = simulation->elements[type];
        if (element.Available && element.MenuVisible && element.MenuSection >= 0 &&
            element.MenuSection < kHiddenSectionStart)
        {
            simulation->ShowMenuSection(element.MenuSection, true);
        }
    }
    // The Build methods index menuList by section number, so all sixteen menus must exist, in
    // table order, before the first of them runs.
    for (int section = 0; section < kMenuCount; section++)
    {
        const MenuSectionEntry& entry = simulation->menuSections[section];
        char icon = entry.icon && entry.icon[0] ? entry.icon[0] : ' ';
        menuList.push_back(new Menu(icon, TextOrEmpty(entry.name), entry.visible != 0));
    }

    BuildElementTools();
    BuildLifeRuleTools();
    BuildWallAndSimulationTools();
    BuildDecorationTools();
    // The decoration tools were just created without the current colour; this hands it to them, so
    // it has to follow BuildDecorationTools.
    SetDecorationColour(colour);

    for (int slot = 0; slot < kToolSlots; slot++)
    {
        decoToolset[slot] = FindToolByIdentifier(kDecorationDefaults[slot]);
        regularToolset[slot] = FindToolByIdentifier(kRegularDefaults[slot]);
        // A remembered identifier replaces the default even when no new tool carries it; the slot
        // is then null, which ApplyToolInSlot checks for.
        if (!remembered[slot].empty())
        {
            regularToolset[slot] = FindToolByIdentifier(remembered[slot]);
        }
    }
    // activeTools still points at the same set as before the rebuild, so this is the new
    // left-button tool of whichever set is in use.
    lastTool = activeTools[0];
    // -1 means that no menu was ever selected, so the first build opens menu 8; later builds keep
    // the player's menu.
    activeMenu = rememberedMenu == -1 ? kPowdersMenu : rememberedMenu;
    toolList = menuList[activeMenu]->GetToolList();
    NotifyToolsRebuilt();
    // The favourites menu is still empty up to here. If it is the selected one, toolList was
    // copied empty above and is filled by this call, which then notifies the observers a second
    // time.
    RebuildFavouritesMenu();
}

// Makes one tool for each available element, whether or not a menu shows it, so that
// GetToolForElement can also find the hidden ones. A tool goes either to a menu or to
// extraElementTools, which settles who deletes it; elementTools is only an index over both.
void GameModel::BuildElementTools()
{
    for (int type = 0; type < kElementSlots; type++)
    {
        const Element& element = simulation->elements[type];
        if (!element.Available)
        {
            continue;
        }
        Tool* tool = MakeElementTool(type, element);
        // The section check also protects the index into menuList: section 16 would lie past its
        // end. PT_LIFE stays out of the menus because BuildLifeRuleTools offers its rules one by
        // one.
        bool listed = element.MenuSection >= 0 && element.MenuSection < kHiddenSectionStart &&
                      element.MenuVisible && type != PT_LIFE;
        if (listed)
        {
            menuList[element.MenuSection]->AddTool(tool);
        }
        else
        {
            extraElementTools.push_back(tool);
        }
        elementTools.push_back(tool);
    }
}

// Adds nothing until PT_LIFE has been acquired. These tools are not put in elementTools, so
// GetToolForElement does not return them.
void GameModel::BuildLifeRuleTools()
{
    if (!simulation->elementsAcquired[PT_LIFE])
    {
        return;
    }
    for (int rule = 0; rule < kLifeRuleCount; rule++)
    {
        const LifeRuleEntry& entry = simulation->lifeRuleMenu[rule];
        std::string name = TextOrEmpty(entry.name);
        // The tool id packs the element and the rule number into one paint value. The identifier
        // ends in the rule's name, so renaming a rule means that a remembered or favourite tool is
        // no longer found.
        menuList[kLifeMenu]->AddTool(new ElementTool(
            MakePaintValue(PT_LIFE, rule), name, TextOrEmpty(entry.description), Red(entry.colour),
            Green(entry.colour), Blue(entry.colour), "DEFAULT_PT_LIFE_" + name));
    }
}

void GameModel::BuildWallAndSimulationTools()
{
    for (int wall = 0; wall < kWallTypeCount; wall++)
    {
        const WallType& type = simulation->wallTypes[wall];
        menuList[kWallsMenu]->AddTool(new WallTool(wall, "", TextOrEmpty(type.description), Red(type.colour),
                                                   Green(type.colour), Blue(type.colour),
                                                   TextOrEmpty(type.internalName), &Renderer::WallPreview));
    }
    // The tool id is the position in simulation->tools, so it is valid only for that order of the
    // list.
    for (size_t index = 0; index < simulation->tools.size(); index++)
    {
        const SimTool& simTool = *simulation->tools[index];
        menuList[kToolsMenu]->AddTool(new Tool(static_cast<int>(index), TextOrEmpty(simTool.Name),
                                               TextOrEmpty(simTool.Description), Red(simTool.Colour),
                                               Green(simTool.Colour), Blue(simTool.Colour),
                                               TextOrEmpty(simTool.InternalName)));
    }
    menuList[kToolsMenu]->AddTool(
        new WindTool(0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND"));
    auto* signTool = new SignTool(signWindowOpener);
    signTool->model = this;
    menuList[kToolsMenu]->AddTool(signTool);
    menuList[kToolsMenu]->AddTool(new SampleTool(this));
}

// SetDecorationColour casts each tool of this menu to DecorationTool, so no other kind of tool may
// be added to it.
void GameModel::BuildDecorationTools()
{
    for (const DecorationToolEntry& entry : kDecorationTools)
    {
        menuList[kDecorationMenu]->AddTool(new DecorationTool(renderer, entry.mode, entry.name,
                                                              entry.description, 0, 0, 0, entry.identifier));
    }
}

// A rebuild invalidates the tool pointers that observers may have kept, so the menus, the tool
// list, the active tools and the last tool are announced together, even where the selection looks
// the same.
void GameModel::NotifyToolsRebuilt()
{
    NotifyAll(&GameModelObserver::NotifyMenuListChanged);
    NotifyAll(&GameModelObserver::NotifyToolListChanged);
    NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
    NotifyAll(&GameModelObserver::NotifyLastToolChanged);
}

// Refills the favourites menu with borrowed pointers to the favourite tools of the other menus, in
// menu order. A favourite that no menu lists does not appear. The menus must have been built
// before.
void GameModel::RebuildFavouritesMenu()
{
    Menu* favourites = menuList[kFavouritesMenu];
    favourites->ClearTools();
    const FavouriteToolSet& favourite = FavouriteToolSet::Instance();
    for (int index = 0; index < kMenuCount; index++)
    {
        if (index == kFavouritesMenu)
        {
            continue;
        }
        for (Tool* tool : menuList[index]->GetToolList())
        {
            if (favourite.Contains(tool->GetIdentifier()))
            {
                favourites->AddTool(tool);
            }
        }
    }
    // toolList is a copy, so it has to be taken again when the favourites are on screen.
    if (activeMenu == kFavouritesMenu)
    {
        toolList = favourites->GetToolList();
    }
    NotifyToolsRebuilt();
}

// Shows another menu and, where needed, swaps the tool set. Going from menu 8 to 14 makes
// activeTools point at decoToolset; going on to 15 returns to regularToolset with its tools
// unchanged. An index outside the list is ignored.
void GameModel::SelectMenu(int index)
{
    if (index < 0 || index >= static_cast<int>(menuList.size()))
    {
        return;
    }
    activeMenu = index;
    toolList = menuList[index]->GetToolList();
    NotifyAll(&GameModelObserver::NotifyToolListChanged);
    Tool** selectedSet = index == kDecorationMenu ? decoToolset : regularToolset;
    if (selectedSet != activeTools)
    {
        activeTools = selectedSet;
        NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
    }
}

// Searches the menus first, then the tools outside them, and returns null when nothing matches.
// The result is borrowed and lasts until the next rebuild.
Tool* GameModel::FindToolByIdentifier(const std::string& identifier) const
{
    for (Menu* menu : menuList)
    {
        for (Tool* tool : menu->GetToolList())
        {
            if (tool->GetIdentifier() == identifier)
            {
                return tool;
            }
        }
    }
    for (Tool* tool : extraElementTools)
    {
        if (tool->GetIdentifier() == identifier)
        {
            return tool;
        }
    }
    return nullptr;
}

Tool* GameModel::GetToolForElement(int toolId)
{
    for (Tool* tool : elementTools)
    {
        if (tool->toolId == toolId)
        {
            return tool;
        }
    }
    return nullptr;
}

std::vector<Tool*> GameModel::GetLifeRuleTools() const
{
    return menuList[kLifeMenu]->GetToolList();
}

Tool* GameModel::GetActiveTool(int slot) const
{
    return slot >= 0 && slot < kToolSlots ? activeTools[slot] : nullptr;
}

// Writes to the set in use only, so a tool picked in the decoration menu leaves the regular set
// alone. The slot does not own the tool, and null empties it.
void GameModel::SetActiveTool(int slot, Tool* tool)
{
    if (slot < 0 || slot >= kToolSlots)
    {
        return;
    }
    activeTools[slot] = tool;
    NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
}

void GameModel::SetLastTool(Tool* tool)
{
    if (tool != lastTool)
    {
        lastTool = tool;
        NotifyAll(&GameModelObserver::NotifyLastToolChanged);
    }
}

// The built-in brushes come first, so brushList is never empty afterwards; GetBrush and the modulo
// in SetBrushIndex depend on that.
void GameModel::LoadBrushes()
{
    brushList.push_back(new EllipseBrush());
    brushList.push_back(new Brush());
    brushList.push_back(new TriangleBrush());
    for (Brush* brush : brushList)
    {
        brush->SetRadius(ui::Vec2i(kBrushRadius, kBrushRadius));
    }
    for (const std::string& path : client.ListDirectory("Brushes", "", ".gbb"))
    {
        std::string problem;
        std::unique_ptr<BitmapBrush> brush = BitmapBrush::FromFileBytes(client.ReadWholeFile(path), problem);
        // An unreadable brush file is reported and skipped, and the remaining files still load.
        if (!brush)
        {
            std::cout << "Brushes: Skipping " << path << ". " << problem << std::endl;
            continue;
        }
        brushList.push_back(brush.release());
    }
}

Brush* GameModel::GetBrush() const
{
    return brushList[currentBrush];
}

// With 3 brushes, index 3 becomes 0, and -1 becomes 2: -1 % 3 is -1 in C++, adding 3 gives 2, and
// the last modulo leaves it there.
void GameModel::SetBrushIndex(int index)
{
    int count = static_cast<int>(brushList.size());
    // Callers pass the next index to cycle; a negative one wraps the same way.
    currentBrush = ((index % count) + count) % count;
    NotifyAll(&GameModelObserver::NotifyBrushChanged);
}

// Deletes the options of an earlier call before making new ones. Observers hear of the new list
// before the option listeners are refreshed.
void GameModel::CreateQuickOptions(ConsoleOpener* controller)
{
    for (QuickOption* option : quickOptions)
    {
        delete option;
    }
    quickOptions = {
        new SandEffectOption(this), new DrawGravOption(this), new DecorationsOption(this),
        new NGravityOption(this),   new AHeatOption(this),    new ConsoleShowOption(this, controller),
    };
    NotifyAll(&GameModelObserver::NotifyQuickOptionsChanged);
    NotifyOptionListeners();
}

void GameModel::SetDecorationColour(ui::Colour newColour)
{
    colour = newColour;
    // The colour can be set before the menus exist; it is then only stored, and RebuildMenus
    // passes it to the tools later.
    if (static_cast<int>(menuList.size()) > kDecorationMenu)
    {
        for (Tool* tool : menuList[kDecorationMenu]->GetToolList())
        {
            static_cast<DecorationTool*>(tool)->colour = newColour;
        }
    }
    NotifyAll(&GameModelObserver::NotifyDecorationColourChanged);
}

// Choosing a preset that is already selected puts the plain drawing tool in the left slot of the
// set in use; choosing another one only moves the selection.
void GameModel::SelectColourPreset(int index)
{
    if (index == GetSelectedColourPreset())
    {
        activeTools[0] = FindToolByIdentifier("DEFAULT_DECOR_SET");
        NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
    }
    else
    {
        // Stored one higher than the index so that 0 can mean no selection: index 2 is stored as
        // 3, and GetSelectedColourPreset turns it back into 2.
        activeColourPreset = static_cast<size_t>(index + 1);
    }
    NotifyAll(&GameModelObserver::NotifySelectedColourPresetChanged);
}

void GameModel::RecolourSelectedPreset(ui::Colour newColour)
{
    // SelectColourPreset does not check its index against the list, so a position past the end is
    // caught here.
    if (activeColourPreset == 0 || activeColourPreset > colourPresets.size())
    {
        return;
    }
    colourPresets[activeColourPreset - 1] = newColour;
    NotifyAll(&GameModelObserver::NotifyColourPresetsChanged);
}

void GameModel::SetColourBarShown(bool shown)
{
    if (shown != colourSelector)
    {
        colourSelector = shown;
        NotifyAll(&GameModelObserver::NotifyColourBarShownChanged);
    }
}

uint32_t GameModel::PickedColour() const
{
    return renderer->pickedColour;
}
