/*
 * Runs the large-screen question once per answer, starting from scale two, and checks that the
 * preferences and the window manager agree on the scale afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "ScriptedLoopServices.h"
#include "UiHarness.h"
#include "app/entry/LargeScreenPrompt.h"
#include "client/Client.h"

namespace
{
using frame_test::KeyEvent;

// The question runs the real frame loop over the UI harness, answered by a scripted key.
class LargeScreenPromptTest : public ::testing::Test
{
protected:
    frame_test::ScriptedLoopServices services;
    ui_test::UiHarness harness;
    Client client;

    void AnswerWith(SDLKey key)
    {
        // Both places start at two, so a one found after cancelling can only come from the prompt.
        client.StorePref("Scale", 2);
        harness.Manager().Scale = 2;
        // One frame without events passes before the key arrives.
        services.AddFrame();
        services.AddFrame({KeyEvent(SDL_KEYDOWN, key, static_cast<Uint16>(key))});
        ShowLargeScreenPrompt(client, 1920, 1080);
        EXPECT_FALSE(services.ranOut);
        EXPECT_EQ(harness.Current(), nullptr);
    }
};

TEST_F(LargeScreenPromptTest, ConfirmingKeepsScaleTwo)
{
    AnswerWith(SDLK_RETURN);
    // The fallback 0 is neither answer's scale, so a missing preference fails too.
    EXPECT_EQ(client.PrefInteger("Scale", 0), 2);
    EXPECT_EQ(harness.Manager().Scale, 2);
}

TEST_F(LargeScreenPromptTest, CancellingGoesBackToScaleOneInThePreferencesAndTheWindowManager)
{
    AnswerWith(SDLK_ESCAPE);
    EXPECT_EQ(client.PrefInteger("Scale", 0), 1);
    EXPECT_EQ(harness.Manager().Scale, 1);
}
} // namespace
