/*
 * Checks how the game model fills its menus, tool slots, favourites, colour presets and brush
 * list, and what survives when these are rebuilt. The tests mostly change the simulation's element
 * tables or a model setting, trigger a rebuild, and then read the result back through the model.
 * Because a rebuild replaces the Tool objects, tools are looked up again by identifier afterwards,
 * and comparing pointers shows whether a slot or menu refers to the new ones.
 */
#include "GameModelFixture.h"
#include "physics/Simulation.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"
#include "screens/game/brushes/BitmapBrush.h"
#include "screens/game/tools/DecorationTool.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/Tool.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// Starts each test with a model already built from empty preferences. A test that needs other
// start conditions, such as brush files on disk, has to call BuildModel again.
class GameModelMenusTest : public GameModelFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it creates the client that BuildModel passes to the
        // model.
        GameModelFixture::SetUp();
        BuildModel();
    }
    // Returns menu indices in ascending order, so two results can be compared directly as vectors.
    std::vector<int> VisibleMenus() const
    {
        std::vector<int> visible;
        std::vector<Menu*> menus = model->GetMenus();
        for (size_t index = 0; index < menus.size(); index++)
        {
            if (menus[index]->GetVisible())
            {
                visible.push_back(static_cast<int>(index));
            }
        }
        return visible;
    }
    // Acquires the element the way discovery does, then rebuilds as its delivery would.
    void Acquire(int type)
    {
        // Setting the flag directly skips painting. The rebuild that follows makes Tool pointers
        // fetched earlier stale, so look them up again after calling this.
        Sim().elementsAcquired[type] = true;
        model->RebuildMenus();
    }
    // The index is not range-checked; it must be below the number of menus.
    size_t MenuSize(int menu) const { return model->GetMenus()[menu]->GetToolList().size(); }
};
} // namespace

TEST_F(GameModelMenusTest, FirstBuildFromTheFourStartingElements)
{
    // An assertion rather than an expectation, because the code below indexes menus by fixed
    // number.
    ASSERT_EQ(model->GetMenus().size(), 16u);
    // These four sections are expected whatever the elements are. The rest come from the element
    // table, and the set absorbs starting elements that share a section.
    std::set<int> expectedVisible = {0, 13, 14, 15};
    // The eraser (NONE) is shown from the start too.
    for (int type : {PT_NONE, PT_WATR, PT_FIRE, PT_STNE, PT_O2})
    {
        expectedVisible.insert(Sim().elements[type].MenuSection);
    }
    std::vector<int> visible = VisibleMenus();
    EXPECT_EQ(std::set<int>(visible.begin(), visible.end()), expectedVisible);
    EXPECT_EQ(model->GetSelectedMenu(), 8);
    EXPECT_EQ(model->GetToolList(), model->GetMenus()[8]->GetToolList());
    const char* regular[] = {"DEFAULT_PT_WATR", "DEFAULT_PT_NONE", "DEFAULT_UI_SAMPLE", "DEFAULT_PT_NONE"};
    for (int slot = 0; slot < GameModel::kToolSlots; slot++)
    {
        EXPECT_EQ(IdentifierInSlot(slot), regular[slot]) << slot;
    }
    EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(0));
    // Selecting the decoration menu makes GetActiveTool answer from a separate set of slots, so
    // the same slot numbers now give other tools.
    model->SelectMenu(GameModel::kDecorationMenu);
    const char* decoration[] = {"DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR", "DEFAULT_UI_SAMPLE",
                                "DEFAULT_PT_NONE"};
    for (int slot = 0; slot < GameModel::kToolSlots; slot++)
    {
        EXPECT_EQ(IdentifierInSlot(slot), decoration[slot]) << slot;
    }
    EXPECT_EQ(MenuSize(GameModel::kWallsMenu), 18u);
    EXPECT_EQ(MenuSize(GameModel::kToolsMenu), 7u + 3u);
    // LIFE has not been acquired yet, so its rules are not listed.
    EXPECT_EQ(MenuSize(GameModel::kLifeMenu), 0u);
    // Joining the names into one string checks count and order together; the trailing space comes
    // from the loop.
    std::string decorationNames;
    for (Tool* tool : model->GetMenus()[GameModel::kDecorationMenu]->GetToolList())
    {
        decorationNames += tool->GetName() + " ";
    }
    EXPECT_EQ(decorationNames, "ADD SUB MUL DIV SMDG CLR SET ");
}

TEST_F(GameModelMenusTest, EveryToolIsFoundByItsOwnIdentifierAndListedOnce)
{
    // Without this the life menu would be empty and its rule tools would go unchecked.
    Acquire(PT_LIFE);
    std::set<Tool*> seen;
    std::set<std::string> identifiers;
    // Stops before the favourites menu, which lists tools that also stand in other menus and would
    // fail the uniqueness check.
    for (int menu = 0; menu < GameModel::kFavouritesMenu; menu++)
    {
        for (Tool* tool : model->GetMenus()[menu]->GetToolList())
        {
            EXPECT_TRUE(seen.insert(tool).second) << tool->GetIdentifier();
            EXPECT_TRUE(identifiers.insert(tool->GetIdentifier()).second) << tool->GetIdentifier();
            EXPECT_EQ(model->FindToolByIdentifier(tool->GetIdentifier()), tool);
        }
    }
    for (Tool* tool : model->GetToolsOutsideMenus())
    {
        // The same set is still in use, so a tool that is both in a menu and outside the menus
        // fails here.
        EXPECT_TRUE(seen.insert(tool).second) << tool->GetIdentifier();
    }
    for (int type = 0; type < kElementSlots; type++)
    {
        Tool* tool = model->GetToolForElement(type);
        // A tool must exist for exactly those element numbers marked available, so a missing tool
        // and a surplus one both fail.
        EXPECT_EQ(tool != nullptr, Sim().elements[type].Available != 0) << type;
        if (tool)
        {
            EXPECT_EQ(tool->GetIdentifier(), Sim().elements[type].InternalName);
            EXPECT_TRUE(seen.count(tool)) << type;
        }
    }
}

TEST_F(GameModelMenusTest, DiscoveringLifeWhilePaintingListsItsRulesAfterThePaintReturns)
{
    Tool* life = model->FindToolByIdentifier("DEFAULT_PT_LIFE");
    ASSERT_NE(life, nullptr);
    model->SetActiveTool(0, life);
    // LIFE is not discovered, so its tool paints nothing yet: discovery needs a creation.
    Sim().elements[PT_LIFE].MenuVisible = 1;
    observer.record.clear();
    // The lambda works on a Tool that a rebuild deletes, so the rebuild prompted by this discovery
    // has to wait until the lambda has returned.
    EXPECT_TRUE(model->ApplyToolInSlot(0,
                                       [](Tool& tool, Simulation* sim, Brush* brush) {
                                           tool.ApplyPoint(sim, brush, {100, 100});
                                       }));
    EXPECT_TRUE(Sim().elementsAcquired[PT_LIFE]);
    // The record was cleared just before painting, so the discovery line must be the first thing
    // the views hear of.
    EXPECT_EQ(observer.record.front(), "Log:New element found: LIFE!");
    EXPECT_EQ(MenuSize(GameModel::kLifeMenu), 24u);
    EXPECT_TRUE(model->GetMenus()[GameModel::kLifeMenu]->GetVisible());
    // The slot holds the new tool of the same element, not the deleted one.
    Tool* rebuilt = model->FindToolByIdentifier("DEFAULT_PT_LIFE");
    EXPECT_EQ(model->GetActiveTool(0), rebuilt);
    Tool* rule = model->GetMenus()[GameModel::kLifeMenu]->GetToolList()[5];
    // A rule's toolId packs the element with the rule's index: entry 5 of the menu carries LIFE
    // with value 5. The lookup by element below must not accept such a packed value.
    EXPECT_EQ(rule->toolId, MakePaintValue(PT_LIFE, 5));
    EXPECT_EQ(rule->GetIdentifier(), "DEFAULT_PT_LIFE_" + rule->GetName());
    EXPECT_EQ(model->GetToolForElement(rule->toolId), nullptr);
}

TEST_F(GameModelMenusTest, HiddenSectionElementsStayOutsideTheMenus)
{
    // The test means nothing unless this element's section lies past the last menu, so that is
    // checked first.
    ASSERT_GE(Sim().elements[PT_116].MenuSection, GameModel::kMenuCount);
    std::vector<int> visibleBefore = VisibleMenus();
    Acquire(PT_116);
    EXPECT_EQ(VisibleMenus(), visibleBefore);
    // Belonging to no menu does not hide the tool from lookup by identifier.
    Tool* tool = model->FindToolByIdentifier(Sim().elements[PT_116].InternalName);
    ASSERT_NE(tool, nullptr);
    std::vector<Tool*> outside = model->GetToolsOutsideMenus();
    EXPECT_NE(std::find(outside.begin(), outside.end(), tool), outside.end());
}

TEST_F(GameModelMenusTest, RebuildKeepsRegularSlotsByIdentifierAndResetsDecorationSlots)
{
    Acquire(PT_BOMB);
    model->SetActiveTool(1, model->FindToolByIdentifier("DEFAULT_PT_BOMB"));
    model->SelectMenu(GameModel::kDecorationMenu);
    // Replaces the default DEFAULT_DECOR_SET, so that the reset after the next rebuild can be
    // seen.
    model->SetActiveTool(0, model->FindToolByIdentifier("DEFAULT_DECOR_ADD"));
    Acquire(PT_DUST);
    EXPECT_EQ(IdentifierInSlot(0), "DEFAULT_DECOR_SET");
    model->SelectMenu(8);
    EXPECT_EQ(IdentifierInSlot(1), "DEFAULT_PT_BOMB");
    // The identifier alone would also match a stale tool; equal pointers show that the slot was
    // moved to the rebuilt one.
    EXPECT_EQ(model->GetActiveTool(1), model->FindToolByIdentifier("DEFAULT_PT_BOMB"));
}

TEST_F(GameModelMenusTest, FavouritesAreRefilledFromTheNewToolsOnEveryRebuild)
{
    FavouriteToolSet::Instance().SetList(
        {"DEFAULT_WL_FAN", "DEFAULT_PT_WATR", "DEFAULT_PT_LIFE", "NO_SUCH_TOOL"});
    // Refills the favourites from the new list without a full rebuild.
    model->RebuildFavouritesMenu();
    model->SelectMenu(GameModel::kFavouritesMenu);
    // Menu order, not list order; LIFE stands in no menu, so it is no favourite there.
    std::vector<Tool*> favourites = model->GetToolList();
    // Of the four names, LIFE and the unknown one drop out without an error, which leaves two.
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(favourites[0]->GetIdentifier(), "DEFAULT_WL_FAN");
    EXPECT_EQ(favourites[1]->GetIdentifier(), "DEFAULT_PT_WATR");
    // Two rebuilds in a row: if the menu were appended to instead of refilled, the count would
    // grow beyond two.
    Acquire(PT_DUST);
    Acquire(PT_SAND);
    favourites = model->GetToolList();
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(favourites[0], model->FindToolByIdentifier("DEFAULT_WL_FAN"));
    // Deleting the model deletes each tool once; the sanitizers catch a second delete.
}

TEST_F(GameModelMenusTest, DecorationColourAndPresetsReachTheDecorationTools)
{
    model->SetDecorationColour(ui::Colour(1, 2, 3, 4));
    for (Tool* tool : model->GetMenus()[GameModel::kDecorationMenu]->GetToolList())
    {
        // The cast is unchecked and relies on this menu holding nothing but DecorationTool
        // objects.
        EXPECT_EQ(static_cast<DecorationTool*>(tool)->colour, ui::Colour(1, 2, 3, 4)) << tool->GetName();
    }
    // The rebuild creates new decoration tools, which must take over the colour set before it.
    model->RebuildMenus();
    Tool* set = model->FindToolByIdentifier("DEFAULT_DECOR_SET");
    EXPECT_EQ(static_cast<DecorationTool*>(set)->colour, ui::Colour(1, 2, 3, 4));

    model->SelectMenu(GameModel::kDecorationMenu);
    model->SetActiveTool(0, model->FindToolByIdentifier("DEFAULT_DECOR_ADD"));
    // Picking a preset that is not yet selected just selects it, and slot 0 keeps ADD. Picking the
    // selected one again puts SET into slot 0.
    model->SelectColourPreset(3);
    EXPECT_EQ(model->GetSelectedColourPreset(), 3);
    EXPECT_EQ(IdentifierInSlot(0), "DEFAULT_DECOR_ADD");
    model->SelectColourPreset(3);
    EXPECT_EQ(IdentifierInSlot(0), "DEFAULT_DECOR_SET");
    model->RecolourSelectedPreset(ui::Colour(7, 8, 9));
    EXPECT_EQ(model->GetColourPresets()[3], ui::Colour(7, 8, 9));
    // Recolouring preset 3 must leave the others alone; preset 0 is still white.
    EXPECT_EQ(model->GetColourPresets()[0], ui::Colour(255, 255, 255));
}

TEST_F(GameModelMenusTest, BrushesCycleAndBrushFilesOfBadSizesAreSkipped)
{
    // The relative path lands in the scratch working folder. The files must be there before
    // BuildModel, since the model built in SetUp found none.
    std::filesystem::create_directory("Brushes");
    const std::string fixtures = std::string(GRITBOX_TEST_SOURCE_DIR) + "/screens/game/brushes/";
    for (const char* name : {"cross.gbb", "even.gbb", "ragged.gbb", "empty.gbb"})
    {
        std::filesystem::copy_file(fixtures + name, std::string("Brushes/") + name);
    }
    testing::internal::CaptureStdout();
    BuildModel();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Brushes: Skipping Brushes/ragged.gbb. Invalid bitmap size\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Brushes: Skipping Brushes/empty.gbb. Could not open\n"), std::string::npos)
        << printed;
    std::vector<Brush*> brushes = model->GetBrushes();
    // Three built-in brushes plus cross.gbb and even.gbb; the two skipped files add nothing.
    ASSERT_EQ(brushes.size(), 5u);
    for (int index = 0; index < 3; index++)
    {
        EXPECT_EQ(brushes[index]->radius, ui::Vec2i(4, 4));
    }
    // A multiset, because directory listing order is unspecified and either file may come first.
    std::multiset<int> radii = {brushes[3]->radius.X, brushes[4]->radius.X};
    EXPECT_EQ(radii, (std::multiset<int>{1, 2}));

    const int expectedIndex[] = {1, 2, 3, 4, 0, 1};
    for (int expected : expectedIndex)
    {
        // Starting from index 0 with five brushes, the fifth step passes 5, which must wrap round
        // to 0.
        model->SetBrushIndex(model->GetBrushIndex() + 1);
        EXPECT_EQ(model->GetBrushIndex(), expected);
    }
    EXPECT_EQ(model->GetBrush(), brushes[1]);
}
