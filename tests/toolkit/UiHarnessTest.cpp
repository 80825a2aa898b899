/*
 * Checks the harness helpers themselves against the components and the event log of a
 * RoutingScene, so that other tests can rely on them.
 */
#include <gtest/gtest.h>

#include "RoutingScene.h"

namespace
{
using ui_test::RecordingComponent;
using ui_test::RoutingScene;
using ui_test::UiHarness;

// Later screens find their widgets and click them through these helpers, so they must agree with how
// the window itself hit-tests.
TEST(UiHarness, FindsComponentsAsAClickWould)
{
    RoutingScene s;
    EXPECT_EQ(UiHarness::FindAll<RecordingComponent>(*s.window),
              (std::vector<RecordingComponent*>{s.c, s.a, s.b}));
    EXPECT_EQ(UiHarness::FindAll<ui::Button>(*s.window).size(), 2u);
    EXPECT_EQ(UiHarness::FindOne<RecordingComponent>(*s.window, [](const RecordingComponent& component)
                                                     { return component.Name() == "a"; }),
              s.a);

    // Here a and b overlap and b is later in the list, so b wins. Its left edge is inclusive: x
    // 140 hits b while 139 falls through to a. Once b is disabled, the same point finds a.
    EXPECT_EQ(UiHarness::ComponentAt(*s.window, 150, 80), s.b);
    EXPECT_EQ(UiHarness::ComponentAt(*s.window, 140, 70), s.b);
    EXPECT_EQ(UiHarness::ComponentAt(*s.window, 139, 70), s.a);
    EXPECT_EQ(UiHarness::ComponentAt(*s.window, 60, 60), s.c);
    EXPECT_EQ(UiHarness::ComponentAt(*s.window, 250, 130), nullptr);
    s.b->Enabled = false;
    EXPECT_EQ(UiHarness::ComponentAt(*s.window, 150, 80), s.a);

    EXPECT_EQ(UiHarness::CentreOf(*s.a), ui::Vec2i(135, 75));
    const ui::Vec2i centre = UiHarness::CentreOf(*s.c);
    s.harness.MouseDown(centre.X, centre.Y);
    // The press at the centre arrives as local 15,10, which ties CentreOf to the coordinates the
    // window really dispatches.
    EXPECT_EQ(s.log.Take().front(), "c.DownOver(15,10,1)");
}

TEST(UiHarness, TypesEachCharacterAsAKey)
{
    RoutingScene s;
    s.harness.Type("a1");
    // 97 and 49 are the codes of 'a' and '1'. Each key is released before the next is pressed.
    EXPECT_EQ(s.log.Take(), (std::vector<std::string>{"w.KeyDown(97,97,0,0,0)", "w.KeyUp(97,97,0,0,0)",
                                                      "w.KeyDown(49,49,0,0,0)", "w.KeyUp(49,49,0,0,0)"}));
}
} // namespace
