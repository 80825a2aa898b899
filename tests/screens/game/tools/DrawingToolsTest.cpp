/*
 * Drives the drawing tools by hand on a simulated field and checks what they leave behind:
 * particles, walls, fan speeds, moving air or heat. A test builds a tool with its paint value,
 * calls its stroke methods with the fixture's simulation and a brush, then reads the field's
 * arrays, counts or text pictures. Element tests set the discovery flag first, because a hidden
 * element refuses some strokes. Steps within a test share one field, so later counts include what
 * earlier strokes painted unless Clear comes between.
 */
#include "physics/FieldPictures.h"
#include "physics/SimulationFixture.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"
#include "screens/game/brushes/EllipseBrush.h"
#include "screens/game/tools/ElementTool.h"
#include "screens/game/tools/Element_LIGH_Tool.h"
#include "screens/game/tools/Element_TESC_Tool.h"
#include "screens/game/tools/PlopTool.h"
#include "screens/game/tools/WallTool.h"
#include "screens/game/tools/WindTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr int kHeatTool = 0;

class DrawingToolsTest : public SimulationFixture
{
protected:
    void SetUp() override
    {
        SimulationFixture::SetUp();
        square.SetRadius(ui::Vec2i(1, 1));
    }
    // MenuVisible is the discovery flag the element tools consult. Painting can raise it too, so a
    // test that needs an element hidden must do its refusal check before particles of it are made.
    void Discover(int type, bool shown) { sim->elements[type].MenuVisible = shown ? 1 : 0; }
    int Count() const { return CountLiveParticles(*sim); }
    // Takes cell coordinates, not pixels, as x then y; the array is stored row first, hence the
    // swapped indices.
    float AirX(int cellX, int cellY) const { return sim->airVelocityX[cellY][cellX]; }

    Brush square;
};

// The four painting operations of an element tool, each on an empty field.
struct Operation
{
    const char* label;
    std::function<void(Tool&, Simulation*, Brush*)> apply;
};
// The four shapes all cover (50, 50), so one check of that pixel serves each of them.
const Operation kPaintingOperations[] = {
    {"point",
     [](Tool& tool, Simulation* sim, Brush* brush) {
         tool.ApplyPoint(sim, brush, {50, 50});
     }},
    {"line",
     [](Tool& tool, Simulation* sim, Brush* brush) {
         tool.ApplyLine(sim, brush, {50, 50}, {60, 50}, true);
     }},
    {"box",
     [](Tool& tool, Simulation* sim, Brush* brush) {
         tool.ApplyRect(sim, brush, {50, 50}, {52, 53});
     }},
    {"fill",
     [](Tool& tool, Simulation* sim, Brush* brush) {
         tool.ApplyFill(sim, brush, {50, 50});
     }},
};
} // namespace

TEST_F(DrawingToolsTest, ElementToolPaintsOnlyADiscoveredElement)
{
    ElementTool dust(PT_DUST, "DUST", "", 0, 0, 0, "DEFAULT_PT_DUST");
    for (const Operation& operation : kPaintingOperations)
    {
        SCOPED_TRACE(operation.label);
        sim->Clear();
        Discover(PT_DUST, false);
        operation.apply(dust, sim.get(), &square);
        EXPECT_EQ(Count(), 0);
        Discover(PT_DUST, true);
        operation.apply(dust, sim.get(), &square);
        EXPECT_GT(Count(), 0);
        EXPECT_EQ(sim->particles[IndexAt(50, 50)].type, PT_DUST);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(DrawingToolsTest, ElementToolShapesFollowTheOperation)
{
    ElementTool stone(PT_STNE, "STNE", "", 0, 0, 0, "DEFAULT_PT_STNE");
    Discover(PT_STNE, true);
    stone.ApplyPoint(sim.get(), &square, {10, 10});
    EXPECT_EQ(ParticlePicture(*sim, 8, 8, 12, 12), ".....\n.###.\n.###.\n.###.\n.....\n");
    // The corners run from bottom right to top left, and the box still covers x 20 to 24 and y 20
    // to 22. The 5 x 3 result also shows that the brush radius does not widen a box.
    stone.ApplyRect(sim.get(), &square, {24, 22}, {20, 20});
    EXPECT_EQ(ParticlePicture(*sim, 19, 19, 25, 23), ".......\n.#####.\n.#####.\n.#####.\n.......\n");
    // A walled box filled from inside stops at the stone.
    sim->Clear();
    // Four one-pixel-thick boxes form a 7 x 5 outline and overlap at its corners. That is 20
    // stones around 5 x 3 = 15 free pixels, so a total of 35 also means no corner got a second
    // particle.
    stone.ApplyRect(sim.get(), &square, {30, 30}, {36, 30});
    stone.ApplyRect(sim.get(), &square, {30, 34}, {36, 34});
    stone.ApplyRect(sim.get(), &square, {30, 30}, {30, 34});
    stone.ApplyRect(sim.get(), &square, {36, 30}, {36, 34});
    ElementTool dust(PT_DUST, "DUST", "", 0, 0, 0, "DEFAULT_PT_DUST");
    Discover(PT_DUST, true);
    dust.ApplyFill(sim.get(), &square, {33, 32});
    EXPECT_EQ(Count(), 7 * 5);
    EXPECT_EQ(sim->typeCounts[PT_DUST], 5 * 3);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DrawingToolsTest, LifeRuleToolPaintsItsRuleOnceLifeIsDiscovered)
{
    constexpr int kRule = 5;
    // The paint value packs element and rule number together; the tool has to split them again,
    // into the particle's type and its ctype.
    ElementTool rule(MakePaintValue(PT_LIFE, kRule), "RULE", "", 0, 0, 0, "DEFAULT_PT_LIFE_RULE");
    Brush dot;
    dot.SetRadius(ui::Vec2i(0, 0));
    Discover(PT_LIFE, false);
    rule.ApplyPoint(sim.get(), &dot, {40, 40});
    EXPECT_EQ(Count(), 0);
    Discover(PT_LIFE, true);
    rule.ApplyPoint(sim.get(), &dot, {40, 40});
    // An empty pixel has index -1, so this stops the test before ParticleAt is used on nothing.
    ASSERT_GE(IndexAt(40, 40), 0);
    EXPECT_EQ(ParticleAt(40, 40).type, PT_LIFE);
    EXPECT_EQ(ParticleAt(40, 40).ctype, kRule);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DrawingToolsTest, LightningComesOnlyFromStampsAndDraggedStrokesAndIsRateLimited)
{
    Element_LIGH_Tool lightning(PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH");
    Discover(PT_LIGH, true);
    EllipseBrush brush;
    brush.SetRadius(ui::Vec2i(4, 4));
    lightning.ApplyRect(sim.get(), &brush, {100, 100}, {120, 120});
    lightning.ApplyFill(sim.get(), &brush, {100, 100});
    lightning.ApplyLine(sim.get(), &brush, {100, 100}, {200, 100}, false);
    EXPECT_EQ(sim->typeCounts[PT_LIGH], 0);
    // Ten joined segments of 5 pixels run from x = 100 to 150 while tickCount stands still.
    for (int segment = 0; segment < 10; segment++)
    {
        lightning.ApplyLine(sim.get(), &brush, {100 + 5 * segment, 100}, {105 + 5 * segment, 100}, true);
    }
    // Between frames the pause of the first bolt (power 8, two frames) refuses every later one.
    EXPECT_EQ(sim->typeCounts[PT_LIGH], 1);
    EXPECT_GE(IndexAt(100, 100), 0);
    EXPECT_EQ(sim->nextLightningTick, sim->tickCount + 2);
    // The pause ends on nextLightningTick itself: with tickCount equal to it, the next stamp is
    // accepted.
    sim->tickCount += 2;
    lightning.ApplyPoint(sim.get(), &brush, {300, 200});
    EXPECT_EQ(sim->typeCounts[PT_LIGH], 2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DrawingToolsTest, TeslaCoilBoxesAndFillsCarryTheUncappedBrushSize)
{
    Element_TESC_Tool tesla(PT_TESC, "TESC", "", 0, 0, 0, "DEFAULT_PT_TESC");
    Brush large;
    large.SetRadius(ui::Vec2i(60, 60));
    EXPECT_EQ(PaintValueType(Element_TESC_Tool::SizedValue(large)), PT_TESC);
    // 4 * (60 + 60) + 7 = 487, with no upper limit applied. The stamp of this same brush further
    // down is capped at 300.
    EXPECT_EQ(PaintValueVariant(Element_TESC_Tool::SizedValue(large)), 487);

    Brush small;
    small.SetRadius(ui::Vec2i(2, 3));
    // Stamps test discovery, boxes and fills do not (and the box's particles then discover it).
    Discover(PT_TESC, false);
    // The stamp has to precede the box: once the box has made the element discovered, a stamp
    // would no longer be refused.
    tesla.ApplyPoint(sim.get(), &small, {100, 100});
    EXPECT_EQ(sim->typeCounts[PT_TESC], 0);
    // The corners set the extent, here three pixels, and the brush only sets the value: 4 * (2 +
    // 3) + 7 = 27.
    tesla.ApplyRect(sim.get(), &small, {10, 10}, {12, 10});
    ASSERT_EQ(sim->typeCounts[PT_TESC], 3);
    EXPECT_EQ(ParticleAt(11, 10).tmp, 4 * (2 + 3) + 7);
    Discover(PT_TESC, true);
    tesla.ApplyPoint(sim.get(), &large, {300, 200});
    EXPECT_EQ(ParticleAt(300, 200).tmp, 300);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DrawingToolsTest, StickFigureAppearsOnClickOnly)
{
    PlopTool figure(PT_STKM, "STKM", "", 0, 0, 0, "DEFAULT_PT_STKM");
    figure.ApplyPoint(sim.get(), &square, {100, 100});
    figure.ApplyLine(sim.get(), &square, {100, 100}, {120, 100}, true);
    figure.ApplyRect(sim.get(), &square, {100, 100}, {120, 120});
    figure.ApplyFill(sim.get(), &square, {100, 100});
    EXPECT_EQ(Count(), 0);
    figure.ApplyClick(sim.get(), &square, {100, 100});
    EXPECT_EQ(sim->typeCounts[PT_STKM], 1);
    // The figure is unique: a second click makes no second one.
    figure.ApplyClick(sim.get(), &square, {200, 100});
    EXPECT_EQ(sim->typeCounts[PT_STKM], 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DrawingToolsTest, WallToolPaintsCellsAndSkipsStreamlineFills)
{
    WallTool wall(WL_WALL, "", "", 0, 0, 0, "DEFAULT_WL_WALL");
    EXPECT_EQ(wall.resolution, kCellSize);
    // A cell is 4 pixels wide, so pixels 40 to 42 all fall in cell 10 and the 3 x 3 brush makes a
    // single wall.
    wall.ApplyPoint(sim.get(), &square, {41, 41});
    EXPECT_EQ(WallPicture(*sim, 9, 9, 11, 11), "...\n.#.\n...\n");
    wall.ApplyRect(sim.get(), &square, {80, 80}, {88, 80});
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 1 + 3);
    wall.ApplyLine(sim.get(), &square, {0, 200}, {11, 200}, true);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 1 + 3 + 3);

    WallTool streamline(WL_STRM, "", "", 0, 0, 0, "DEFAULT_WL_STRM");
    streamline.ApplyFill(sim.get(), &square, {300, 300});
    EXPECT_EQ(CountWalls(*sim, WL_STRM), 0);

    // A fill inside a closed ring of wall cells covers the inside only.
    sim->Clear();
    // Pixels 100 to 116 span cells 25 to 29, so the ring encloses cells 26 to 28. Pixel 108 lies
    // in cell 27, the middle.
    wall.ApplyRect(sim.get(), &square, {100, 100}, {116, 100});
    wall.ApplyRect(sim.get(), &square, {100, 116}, {116, 116});
    wall.ApplyRect(sim.get(), &square, {100, 100}, {100, 116});
    wall.ApplyRect(sim.get(), &square, {116, 100}, {116, 116});
    WallTool fan(WL_FAN, "", "", 0, 0, 0, "DEFAULT_WL_FAN");
    fan.ApplyFill(sim.get(), &square, {108, 108});
    EXPECT_EQ(CountWalls(*sim, WL_FAN), 3 * 3);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DrawingToolsTest, FanLineFromAFanAimsThatWholeFanOnly)
{
    WallTool fan(WL_FAN, "", "", 0, 0, 0, "DEFAULT_WL_FAN");
    fan.ApplyRect(sim.get(), &square, {40, 40}, {51, 43}); // cells 10..12 of row 10
    fan.ApplyRect(sim.get(), &square, {80, 80}, {83, 83}); // a separate fan in cell (20, 20)
    fan.strength = 2.0f;
    // Starts in cell (11, 10), the middle of the three-cell fan. The offset (10, -10) times 0.005
    // times strength 2 gives a speed of (0.1, -0.1), and it reaches the connected cells on both
    // sides, not just the one under the pointer.
    fan.ApplyLine(sim.get(), &square, {44, 41}, {54, 31}, false);
    for (int cellX = 10; cellX <= 12; cellX++)
    {
        EXPECT_FLOAT_EQ(sim->fanVelocityX[10][cellX], 10 * 0.005f * 2.0f);
        EXPECT_FLOAT_EQ(sim->fanVelocityY[10][cellX], -10 * 0.005f * 2.0f);
        EXPECT_EQ(sim->wallMap[10][cellX], WL_FAN);
    }
    EXPECT_EQ(sim->fanVelocityX[20][20], 0.0f);
    EXPECT_EQ(CountWalls(*sim, WL_FAN), 4);
    EXPECT_EQ(CountWalls(*sim, 255), 0);

    // From a cell without a fan, or dragged, it is an ordinary line of fan walls.
    fan.ApplyLine(sim.get(), &square, {200, 200}, {211, 200}, false);
    EXPECT_EQ(CountWalls(*sim, WL_FAN), 4 + 3);
    // Dragging from the same fan cell paints instead of aiming, and repainting cell (11, 10) puts
    // its speed back to zero.
    fan.ApplyLine(sim.get(), &square, {44, 41}, {44, 61}, true);
    EXPECT_GT(CountWalls(*sim, WL_FAN), 4 + 3);
    EXPECT_EQ(sim->fanVelocityX[10][11], 0.0f);
}

TEST_F(DrawingToolsTest, WindAddsTheSegmentToTheAirUnderTheBrush)
{
    WindTool wind(0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND");
    Brush dot;
    dot.SetRadius(ui::Vec2i(0, 0));
    wind.strength = 1.5f;
    // Ten pixels of drag times 0.01 times strength 1.5 gives 0.15. The push lands in cell 10,
    // under the segment's start; cell 11, which the segment also crosses, stays still. Without
    // dragging, as in the next stroke, the factor is 0.002.
    wind.ApplyLine(sim.get(), &dot, {41, 41}, {51, 41}, true);
    EXPECT_NEAR(AirX(10, 10), 0.1f * 1.5f, 1e-6);
    EXPECT_EQ(AirX(11, 10), 0.0f);
    wind.ApplyLine(sim.get(), &dot, {81, 81}, {91, 81}, false);
    EXPECT_NEAR(AirX(20, 20), 0.02f * 1.5f, 1e-6);
    // A 3 x 3 brush covering one whole cell row of pixels adds once per covered pixel of each cell.
    wind.strength = 1.0f;
    // Pixels 100 to 102 lie wholly in cell 25, and the segment points down, so the push shows in
    // Y: 9 pixels times 10 * 0.01.
    wind.ApplyLine(sim.get(), &square, {101, 101}, {101, 111}, true);
    EXPECT_NEAR(sim->airVelocityY[25][25], 9 * 0.1f, 1e-5);
    // Pixels outside the field are skipped.
    wind.ApplyLine(sim.get(), &square, {0, 0}, {10, 0}, true);
    EXPECT_NEAR(AirX(0, 0), 4 * 0.1f, 1e-5);
    wind.ApplyPoint(sim.get(), &square, {300, 300});
    wind.ApplyRect(sim.get(), &square, {300, 300}, {310, 310});
    EXPECT_EQ(AirX(75, 75), 0.0f);
}

TEST_F(DrawingToolsTest, SimulationToolActsOnPointsLinesAndBoxesButNotFills)
{
    Tool heat(kHeatTool, "HEAT", "", 0, 0, 0, "DEFAULT_TOOL_HEAT");
    // The stones stand 40 pixels apart so that each stroke heats one and leaves the others at
    // their start temperature for the later checks.
    int first = Place(PT_STNE, 20, 20);
    int second = Place(PT_STNE, 60, 20);
    int third = Place(PT_STNE, 100, 20);
    float start = sim->particles[first].temp;
    // The fill comes first because it must leave the temperature exactly at start, which could not
    // be told after a heating stroke.
    heat.ApplyFill(sim.get(), &square, {20, 20});
    EXPECT_EQ(sim->particles[first].temp, start);
    heat.ApplyPoint(sim.get(), &square, {20, 20});
    EXPECT_GT(sim->particles[first].temp, start);
    heat.ApplyLine(sim.get(), &square, {55, 20}, {65, 20}, true);
    EXPECT_GT(sim->particles[second].temp, start);
    heat.ApplyRect(sim.get(), &square, {100, 20}, {100, 20});
    EXPECT_GT(sim->particles[third].temp, start);
    EXPECT_FIELD_CONSISTENT(*sim);
}
