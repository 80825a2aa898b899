/*
 * Checks which message boxes the start-up shows when the preferences file is unreadable, damaged,
 * sound or absent. A test first puts gritbox.pref into the state it needs, then BoxesShown
 * constructs a Client in that folder and collects what ShowPreferencesProblem hands to its
 * callback. The file must be in place before that call, because the client is made inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ScratchWorkingFolder.h"
#include "app/entry/StartupFiles.h"
#include "client/Client.h"

namespace
{
class StartupFilesTest : public ScratchWorkingFolder
{
protected:
    // The boxes the start-up shows with a client made in the scratch folder, as (title, message).
    std::vector<std::pair<std::string, std::string>> BoxesShown()
    {
        testing::internal::CaptureStderr();
        Client client;
        testing::internal::GetCapturedStderr();
        std::vector<std::pair<std::string, std::string>> shown;
        ShowPreferencesProblem(client, [&](const std::string& title, const std::string& message)
                               { shown.emplace_back(title, message); });
        return shown;
    }
};

TEST_F(StartupFilesTest, APreferencesFileThatCannotBeReadIsReportedOnceInABox)
{
    // A link that points to itself cannot be resolved, so opening it fails even for root, whom a
    // missing read permission would not stop.
    ASSERT_EQ(symlink("gritbox.pref", "gritbox.pref"), 0);
    const auto shown = BoxesShown();
    // The test must stop here on an empty list, since shown[0] below would be out of range.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Preferences");
    EXPECT_NE(shown[0].second.find("\"gritbox.pref\" could not be read (Too many levels of symbolic links)"),
              std::string::npos)
        << shown[0].second;
    EXPECT_NE(shown[0].second.find("leaves the file as it is"), std::string::npos) << shown[0].second;
}

TEST_F(StartupFilesTest, ADamagedFileIsReportedWhereItWasKept)
{
    testing_support::WriteFile("gritbox.pref", "{\"Scale\": ");
    const auto shown = BoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].second.find("kept as \"gritbox.pref.bad\""), std::string::npos) << shown[0].second;
}

TEST_F(StartupFilesTest, AReadableOrMissingFileShowsNothing)
{
    EXPECT_TRUE(BoxesShown().empty());
    testing_support::WriteFile("gritbox.pref", "{\"Scale\": 1}");
    EXPECT_TRUE(BoxesShown().empty());
}
} // namespace
