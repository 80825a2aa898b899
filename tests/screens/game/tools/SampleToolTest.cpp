/*
 * Samples a pixel and checks what the tool reports to the game. The sample tool knows the game
 * only through the ToolSelection it is given, so a recording version stands in for it and keeps
 * the chosen tools and decoration colour for the tests to read. With the colour bar hidden, a
 * point stroke leads to a tool choice; with it shown, to a colour.
 */
#include "screens/game/tools/SampleTool.h"
#include "physics/SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"
#include "render/PixelBuffer.h"
#include "screens/game/tools/ElementTool.h"
#include "screens/game/tools/ToolSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
// The game's state as the sample tool sees it: one tool per element, the life-rule tools when LIFE is
// discovered, and a record of what the tool chose.
class RecordingSelection : public ToolSelection
{
public:
    // Slot n holds the tool of element n, so a particle's type can serve directly as the index in
    // GetToolForElement, which does no range check.
    RecordingSelection()
    {
        for (int type = 0; type < kElementSlots; type++)
        {
            elementTools.push_back(std::make_unique<ElementTool>(type, "", "", 0, 0, 0, ""));
        }
    }
    bool IsColourBarShown() const override { return colourBarShown; }
    uint32_t PickedColour() const override { return pickedColour; }
    void SetDecorationColour(ui::Colour colour) override { decorationColour = colour; }
    Tool* GetToolForElement(int toolId) override { return elementTools[toolId].get(); }
    // Hands out plain pointers while the tools stay owned here. The list is empty until
    // DiscoverLife has run.
    std::vector<Tool*> GetLifeRuleTools() const override
    {
        std::vector<Tool*> tools;
        for (const auto& tool : lifeRuleTools)
        {
            tools.push_back(tool.get());
        }
        return tools;
    }
    void SetActiveTool(int slot, Tool* tool) override { choices.push_back({slot, tool}); }

    // Adds the tools in rule order, so rule n sits at index n. Each call appends another full set,
    // so call it once.
    void DiscoverLife()
    {
        for (int rule = 0; rule < kLifeRuleCount; rule++)
        {
            lifeRuleTools.push_back(
                std::make_unique<ElementTool>(MakePaintValue(PT_LIFE, rule), "", "", 0, 0, 0, ""));
        }
    }

    bool colourBarShown = false;
    uint32_t pickedColour = 0;
    // Empty means no colour was ever set, which a plain colour could not tell apart from picking
    // black.
    std::optional<ui::Colour> decorationColour;
    std::vector<std::unique_ptr<Tool>> elementTools;
    std::vector<std::unique_ptr<Tool>> lifeRuleTools;
    std::vector<std::pair<int, Tool*>> choices;
};

class SampleToolTest : public SimulationFixture
{
protected:
    RecordingSelection selection;
    // Needs selection declared above it: members are built in order of declaration, and the tool
    // receives its address.
    SampleTool sample{&selection};
    Brush brush;
};
} // namespace

TEST_F(SampleToolTest, EmptyFieldChangesNothing)
{
    sample.ApplyPoint(sim.get(), &brush, {100, 100});
    EXPECT_TRUE(selection.choices.empty());
    EXPECT_FALSE(selection.decorationColour);
}

TEST_F(SampleToolTest, PicksTheElementUnderThePointerForTheLeftButton)
{
    Place(PT_DUST, 100, 100);
    sample.ApplyPoint(sim.get(), &brush, {100, 100});
    ASSERT_EQ(selection.choices.size(), 1u);
    EXPECT_EQ(selection.choices[0].first, 0);
    EXPECT_EQ(selection.choices[0].second, selection.elementTools[PT_DUST].get());
    // Only points sample: lines, boxes, fills and clicks do not.
    sample.ApplyLine(sim.get(), &brush, {100, 100}, {100, 100}, true);
    sample.ApplyRect(sim.get(), &brush, {100, 100}, {100, 100});
    sample.ApplyFill(sim.get(), &brush, {100, 100});
    sample.ApplyClick(sim.get(), &brush, {100, 100});
    EXPECT_EQ(selection.choices.size(), 1u);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SampleToolTest, EnergyParticleIsPickedBeforeTheOneBelowIt)
{
    Place(PT_GLAS, 50, 50);
    // Both can stand on one pixel because photons are kept in a map of their own.
    Place(PT_PHOT, 50, 50);
    sample.ApplyPoint(sim.get(), &brush, {50, 50});
    ASSERT_EQ(selection.choices.size(), 1u);
    EXPECT_EQ(selection.choices[0].second, selection.elementTools[PT_PHOT].get());
}

TEST_F(SampleToolTest, LifePicksTheToolOfItsRuleOnceTheRulesAreListed)
{
    int life = Place(PT_LIFE, 30, 30);
    sim->particles[life].ctype = 5;
    // With no rule tools listed nothing is chosen, not even the plain LIFE tool that elementTools
    // holds.
    sample.ApplyPoint(sim.get(), &brush, {30, 30});
    EXPECT_TRUE(selection.choices.empty());
    selection.DiscoverLife();
    sample.ApplyPoint(sim.get(), &brush, {30, 30});
    ASSERT_EQ(selection.choices.size(), 1u);
    EXPECT_EQ(selection.choices[0].second, selection.lifeRuleTools[5].get());
}

TEST_F(SampleToolTest, WithTheColourBarShownItPicksTheDrawnColourOpaque)
{
    selection.colourBarShown = true;
    // The dust is there to be ignored: picking it would add a choice and fail the last check.
    Place(PT_DUST, 100, 100);
    // 0x102030 must arrive as (16, 32, 48) with alpha 255. Black makes sure that a drawn value of
    // 0 still counts as a colour.
    for (uint32_t drawn : {0x102030u, 0x000000u})
    {
        selection.pickedColour = drawn;
        sample.ApplyPoint(sim.get(), &brush, {100, 100});
        ASSERT_TRUE(selection.decorationColour);
        EXPECT_EQ(*selection.decorationColour,
                  ui::Colour(drawn >> 16 & 0xFF, drawn >> 8 & 0xFF, drawn & 0xFF, 255));
    }
    EXPECT_TRUE(selection.choices.empty());
}

TEST_F(SampleToolTest, ButtonPictureIsFramedInGrey)
{
    // The caller owns the returned picture, so it goes into a unique_ptr at once.
    std::unique_ptr<PixelBuffer> image(sample.CreateImage(26, 14));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 26);
    EXPECT_EQ(image->height, 14);
    // Pixels are stored row by row, so x + 13 * 26 addresses the bottom row of the 26 x 14
    // picture.
    for (int x : {0, 12, 25})
    {
        EXPECT_EQ(image->pixels[x], 0x9F9F9Fu);
        EXPECT_EQ(image->pixels[x + 13 * 26], 0x9F9F9Fu);
    }
    EXPECT_EQ(image->pixels[1 + 26], 0u);
    EXPECT_EQ(sample.GetIdentifier(), "DEFAULT_UI_SAMPLE");
}
