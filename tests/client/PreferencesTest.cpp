/*
 * Tests how the client loads, converts and saves preferences, each test in a scratch folder of its
 * own. Most tests write a file, construct a client, which reads it at once, and then check
 * getters, the saved file and the names left in the folder. Saved files are mostly compared
 * through Python's JSON reader, so the client's own parser does not vouch for its writer. The
 * later tests make reading, moving aside, writing or renaming fail and require that the player's
 * file survives.
 */
#include "ScratchWorkingFolder.h"
#include "client/Client.h"
#include "client/ClientListener.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::ReadFile;
using testing_support::RunPython;
using testing_support::WriteFile;

namespace
{
// A relative name, so it means the file in the current test's scratch folder.
const char kPreferencesFile[] = "gritbox.pref";

// Accepts a bare value such as 5 or null as well as an object. JsonCpp throws on malformed text,
// which fails the calling test.
Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    std::istringstream stream(text);
    stream >> value;
    return value;
}

std::string FileText(const std::string& path)
{
    std::vector<unsigned char> bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Follows links, so for a linked file this is the mode of the target. The mask drops the file
// type: 0100600 becomes 0600.
mode_t FileMode(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Checks the written preferences file with Python's own JSON reader: the script gets the file and prints
// "ok" or what differs.
void ExpectPythonReads(const std::string& expectedJson)
{
    GRITBOX_REQUIRE_PYTHON("json");
    std::string output;
    // Parsed values are compared, so the order of members and the spacing do not count, while a
    // missing or extra member does.
    int status = RunPython("import json, sys\n"
                           "found = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                           "expected = json.loads(sys.argv[2])\n"
                           "print('ok' if found == expected else 'differs: %r' % (found,))\n",
                           {kPreferencesFile, expectedJson}, &output);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "ok\n");
}

class PreferencesTest : public ScratchWorkingFolder
{
};

TEST_F(PreferencesTest, FirstRunGivesDefaultsAndWritesAnOwnerOnlyFile)
{
    Client client;
    EXPECT_TRUE(client.FirstRunFlag());
    EXPECT_EQ(client.PreferencesProblem(), "");
    EXPECT_EQ(client.PrefInteger("Scale", 1), 1);
    EXPECT_TRUE(client.PrefBool("FastQuit", true));
    EXPECT_EQ(client.PrefString("Proxy", ""), "");

    ASSERT_TRUE(client.SavePreferences());
    EXPECT_EQ(FileMode(kPreferencesFile), 0600u);
    // The User member is written even when nobody is logged in and nothing was stored.
    ExpectPythonReads(R"({"User": null})");
    EXPECT_EQ(NamesIn("."), std::vector<std::string>{kPreferencesFile}) << "no temporary file is left behind";
}

TEST_F(PreferencesTest, AnExistingFileWithWiderAccessIsNarrowed)
{
    WriteFile(kPreferencesFile, "{\"Scale\": 2}");
    // Set explicitly, because the mode a new file gets depends on the umask of whoever runs the
    // tests.
    ASSERT_EQ(chmod(kPreferencesFile, 0644), 0);
    Client client;
    EXPECT_FALSE(client.FirstRunFlag());
    ASSERT_TRUE(client.SavePreferences());
    EXPECT_EQ(FileMode(kPreferencesFile), 0600u);
    ExpectPythonReads(R"({"Scale": 2, "User": null})");
}

TEST_F(PreferencesTest, DottedPathsReachIntoNestedObjects)
{
    Client client;
    client.StorePref("Renderer.ColourMode", 3);
    client.StorePref("Simulation.EdgeMode", 1);
    // None of the objects a, b and c exists yet; storing creates them all.
    client.StorePref("a.b.c.d", "deep");
    client.StorePref("Scale", 2);
    EXPECT_EQ(client.PrefUInteger("Renderer.ColourMode", 0), 3u);
    EXPECT_EQ(client.PrefInteger("Simulation.EdgeMode", 0), 1);
    EXPECT_EQ(client.PrefString("a.b.c.d", ""), "deep");
    EXPECT_EQ(client.PrefString("a.b.c.missing", "fallback"), "fallback");
    EXPECT_EQ(client.PrefInteger("Scale", 1), 2);

    // A second member of an existing object leaves the first one alone.
    client.StorePref("Renderer.Decorations", false);
    EXPECT_FALSE(client.PrefBool("Renderer.Decorations", true));
    EXPECT_EQ(client.PrefUInteger("Renderer.ColourMode", 0), 3u);

    ASSERT_TRUE(client.SavePreferences());
    ExpectPythonReads(R"({"Renderer": {"ColourMode": 3, "Decorations": false}, "Simulation": {"EdgeMode": 1},
                         "a": {"b": {"c": {"d": "deep"}}}, "Scale": 2, "User": null})");
}

TEST_F(PreferencesTest, APathBlockedByANonObjectReadsTheFallbackAndStoresNothing)
{
    WriteFile(kPreferencesFile, R"({"Renderer": 5, "Favorites": ["DUST"], "Name": "text", "Empty": null})");
    Client client;
    EXPECT_TRUE(client.PrefBool("Renderer.Decorations", true));
    // Renderer holds the number 5, so there is no object to put the member into. The store is
    // dropped without an error and the 5 stays, as checked below; the array and the text behave
    // alike.
    client.StorePref("Renderer.Decorations", false);
    client.StorePref("Favorites.First", 1);
    client.StorePref("Name.Inner.Deeper", 1);
    EXPECT_EQ(client.PrefInteger("Renderer", 0), 5);
    EXPECT_EQ(client.PrefStringArray("Favorites"), std::vector<std::string>{"DUST"});
    EXPECT_EQ(client.PrefString("Name", ""), "text");

    // A null member on the way becomes an object.
    client.StorePref("Empty.Inner", 4);
    EXPECT_EQ(client.PrefInteger("Empty.Inner", 0), 4);
}

// Every getter on every kind of stored value, with the fallbacks "fb", 9.5, 7, 8 and true.
TEST_F(PreferencesTest, GettersConvertEachValueKindOrGiveTheFallback)
{
    // One stored JSON value and what each of the five getters must return for it.
    struct Row
    {
        const char* stored;
        std::string asString;
        double asNumber;
        int asInteger;
        unsigned asUInteger;
        bool asBool;
    };
    // A stored null converts to empty, zero or false and does not give the fallback. Text is not
    // parsed as a number, even "2". Fractions are cut off, so 2.5 gives 2. A number outside the
    // target type gives the fallback: -3 for unsigned, and 4294967296, which is 2 to the power 32,
    // for both integer types.
    const Row rows[] = {
        {R"("text")", "text", 9.5, 7, 8, true},
        {R"("2")", "2", 9.5, 7, 8, true},
        {"null", "", 0, 0, 0, false},
        {"true", "true", 1, 1, 1, true},
        {"false", "false", 0, 0, 0, false},
        {"0", "0", 0, 0, 0, false},
        {"5", "5", 5, 5, 5, true},
        {"-3", "-3", -3, -3, 8, true},
        {"2.5", "2.5", 2.5, 2, 2, true},
        {"4294967296", "4294967296", 4294967296.0, 7, 8, true},
        {"[1]", "fb", 9.5, 7, 8, true},
        {R"({"a": 1})", "fb", 9.5, 7, 8, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.stored);
        // A new client for each row, so no value from an earlier row can be read by mistake.
        Client client;
        client.StorePref("Key", ParseJson(row.stored));
        EXPECT_EQ(client.PrefString("Key", "fb"), row.asString);
        EXPECT_EQ(client.PrefNumber("Key", 9.5), row.asNumber);
        EXPECT_EQ(client.PrefInteger("Key", 7), row.asInteger);
        EXPECT_EQ(client.PrefUInteger("Key", 8), row.asUInteger);
        EXPECT_EQ(client.PrefBool("Key", true), row.asBool);
    }

    // An absent key gives the fallback in all five getters, unlike the stored null above.
    Client client;
    EXPECT_EQ(client.PrefString("Missing", "fb"), "fb");
    EXPECT_EQ(client.PrefNumber("Missing", 9.5), 9.5);
    EXPECT_EQ(client.PrefInteger("Missing", 7), 7);
    EXPECT_EQ(client.PrefUInteger("Missing", 8), 8u);
    EXPECT_TRUE(client.PrefBool("Missing", true));
}

TEST_F(PreferencesTest, ArraysConvertWholeOrNotAtAll)
{
    Client client;
    // Stored as unsigned, yet readable below as unsigned, int and double, since each element is
    // converted on its own.
    client.StorePrefArray("Achievements", {Json::Value(1u), Json::Value(4u), Json::Value(9u)});
    client.StorePrefArray("Simulation.ElementsAcquired", {Json::Value(true), Json::Value(false)});
    client.StorePrefArray("Console.History", {Json::Value("!set"), Json::Value("quit")});
    // The text "x" has no integer value, so the integer getter returns an empty array instead of
    // just the 1. As strings both elements convert, giving "1" and "x".
    client.StorePrefArray("Mixed", {Json::Value(1), Json::Value("x")});
    client.StorePrefArray("Favorites", {});
    client.StorePref("Number", 3);

    EXPECT_EQ(client.PrefUIntegerArray("Achievements"), (std::vector<unsigned>{1, 4, 9}));
    EXPECT_EQ(client.PrefIntegerArray("Achievements"), (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(client.PrefNumberArray("Achievements"), (std::vector<double>{1, 4, 9}));
    EXPECT_EQ(client.PrefUIntegerArray("Simulation.ElementsAcquired"), (std::vector<unsigned>{1, 0}));
    EXPECT_EQ(client.PrefBoolArray("Simulation.ElementsAcquired"), (std::vector<bool>{true, false}));
    EXPECT_EQ(client.PrefStringArray("Console.History"), (std::vector<std::string>{"!set", "quit"}));
    EXPECT_TRUE(client.PrefIntegerArray("Mixed").empty());
    EXPECT_EQ(client.PrefStringArray("Mixed"), (std::vector<std::string>{"1", "x"}));
    EXPECT_TRUE(client.PrefStringArray("Favorites").empty());
    // A value that is not an array gives an empty result, not an array of one element.
    EXPECT_TRUE(client.PrefIntegerArray("Number").empty());
    EXPECT_TRUE(client.PrefIntegerArray("Missing.Path").empty());

    ASSERT_TRUE(client.SavePreferences());
    // The empty Favorites array is written as null, which still reads back as an empty array.
    ExpectPythonReads(R"({"Achievements": [1, 4, 9], "Simulation": {"ElementsAcquired": [true, false]},
                         "Console": {"History": ["!set", "quit"]}, "Mixed": [1, "x"], "Favorites": null,
                         "Number": 3, "User": null})");
}

TEST_F(PreferencesTest, WrittenPreferencesReadBackInTheNextRun)
{
    {
        // The first client is destroyed at the end of this block, so the second can know the
        // values only from the file.
        Client client;
        client.StorePref("Scale", 2);
        client.StorePref("Fullscreen", true);
        client.StorePref("Proxy", "proxy.local:8080");
        client.StorePref("Decoration.Red", 17);
        // 0x98000000 is 2550136832, above the largest int, so it comes back intact only if the
        // file and the getter keep it unsigned.
        client.StorePrefArray("Renderer.RenderModes", {Json::Value(0x98000000u), Json::Value(0x00FF0000u)});
        ASSERT_TRUE(client.SavePreferences());
    }
    std::string text = FileText(kPreferencesFile);
    // The exact text matters here, as the Python comparison would accept any spacing.
    EXPECT_NE(text.find("\n\t\"Decoration\" : \n\t{\n\t\t\"Red\" : 17\n\t},"), std::string::npos)
        << "one member per line, one tab per level:\n"
        << text;

    Client client;
    EXPECT_FALSE(client.FirstRunFlag());
    EXPECT_EQ(client.PreferencesProblem(), "");
    EXPECT_EQ(client.PrefInteger("Scale", 1), 2);
    EXPECT_TRUE(client.PrefBool("Fullscreen", false));
    EXPECT_EQ(client.PrefString("Proxy", ""), "proxy.local:8080");
    EXPECT_EQ(client.PrefInteger("Decoration.Red", 200), 17);
    EXPECT_EQ(client.PrefUIntegerArray("Renderer.RenderModes"),
              (std::vector<unsigned>{0x98000000u, 0x00FF0000u}));
}

// Counts the notifications, so a test can tell how often the client announced a change of user.
class RecordingListener : public ClientListener
{
public:
    void NotifySessionUserChanged(Client*) override { changes++; }
    int changes = 0;
};

TEST_F(PreferencesTest, TheLoggedInUserIsRestoredAndWrittenBack)
{
    WriteFile(kPreferencesFile, R"({"User": {"ID": 42, "Username": "sandy", "SessionID": "sid",
                                             "SessionKey": "key", "Elevation": "Mod", "Extra": 1}})");
    Client client;
    SessionUser user = client.CurrentUser();
    EXPECT_EQ(user.ID, 42);
    EXPECT_EQ(user.Username, "sandy");
    EXPECT_EQ(user.SessionID, "sid");
    EXPECT_EQ(user.SessionKey, "key");
    EXPECT_EQ(user.Elevation, SessionUser::ElevationModerator);
    ASSERT_TRUE(client.SavePreferences());
    // The Extra member, which the client has no use for here, is still written because the user
    // has not changed since loading.
    ExpectPythonReads(R"({"User": {"ID": 42, "Username": "sandy", "SessionID": "sid", "SessionKey": "key",
                                   "Elevation": "Mod", "Extra": 1}})");

    RecordingListener listener;
    client.Subscribe(&listener);
    // A user with ID 0 stands for nobody: listeners are told, and the next save writes null in
    // place of the old session.
    client.ChangeUser(SessionUser(0, ""));
    EXPECT_EQ(listener.changes, 1);
    ASSERT_TRUE(client.SavePreferences());
    ExpectPythonReads(R"({"User": null})");

    SessionUser ordinary(7, "pat");
    ordinary.SessionID = "s2";
    ordinary.SessionKey = "k2";
    client.ChangeUser(ordinary);
    // The client holds a pointer to the listener, which is declared later and so destroyed first;
    // it has to be unsubscribed before the test ends.
    client.Unsubscribe(&listener);
    EXPECT_EQ(listener.changes, 2);
    ASSERT_TRUE(client.SavePreferences());
    // The entry is built from the new user alone, so neither sandy's session nor the Extra member
    // returns. An ordinary user's elevation is written as "None".
    ExpectPythonReads(R"({"User": {"ID": 7, "Username": "pat", "SessionID": "s2", "SessionKey": "k2",
                                   "Elevation": "None"}})");
}

TEST_F(PreferencesTest, AUserEntryOfTheWrongShapeRestoresNobodyButKeepsTheRest)
{
    // Wrong types for the ID, name and elevation, an ID too large for an int, and entries that are
    // not objects. None of them may count as a damaged file, so Scale must still be read.
    const char* entries[] = {
        R"({"ID": "abc", "Username": "x"})",
        R"({"ID": 3, "Username": ["x"]})",
        R"({"ID": 3, "Username": "x", "Elevation": {}})",
        R"({"ID": 1e20})",
        "5",
        "[1, 2]",
    };
    for (const char* entry : entries)
    {
        SCOPED_TRACE(entry);
        WriteFile(kPreferencesFile, std::string("{\"Scale\": 2, \"User\": ") + entry + "}");
        Client client;
        EXPECT_FALSE(client.FirstRunFlag());
        EXPECT_EQ(client.CurrentUser().ID, 0);
        EXPECT_EQ(client.PrefInteger("Scale", 1), 2);
    }
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndDefaultsAreUsed)
{
    // The JSON reader throws past its limit of nested arrays and objects.
    const std::string damaged[] = {"{\"Scale\": 2, \"Simulation\": {\"ElementsAcquired\": [true, ", "[1, 2]",
                                   "", "{\"Scale\": " + std::string(2000, '[')};
    // The first free name is taken. Files kept in earlier rounds stay in the folder, so each round
    // must move on to the next number.
    const std::string keptNames[] = {"gritbox.pref.bad", "gritbox.pref.bad-2", "gritbox.pref.bad-3",
                                     "gritbox.pref.bad-4"};
    for (size_t i = 0; i < 4; i++)
    {
        SCOPED_TRACE(damaged[i]);
        WriteFile(kPreferencesFile, damaged[i]);
        // Capturing starts before the client is made, because the constructor is what reports the
        // damage.
        testing::internal::CaptureStderr();
        Client client;
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(keptNames[i]), std::string::npos) << messages;
        // Damage is not a first run, even though the defaults apply in both cases.
        EXPECT_FALSE(client.FirstRunFlag());
        EXPECT_EQ(client.PrefInteger("Scale", 1), 1);
        EXPECT_EQ(FileText(keptNames[i]), damaged[i]);
        EXPECT_NE(client.PreferencesProblem().find("kept as \"" + keptNames[i] + "\""), std::string::npos)
            << client.PreferencesProblem();

        client.StorePref("Scale", 3);
        // Saving is allowed again because the damaged file has been moved out of the way. The next
        // round then writes its own damage over this good file.
        ASSERT_TRUE(client.SavePreferences());
        EXPECT_EQ(ParseJson(FileText(kPreferencesFile))["Scale"].asInt(), 3);
    }
    EXPECT_EQ(FileText(keptNames[0]), damaged[0]) << "a later damaged file never replaces one kept earlier";
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten)
{
    WriteFile(kPreferencesFile, "{ damaged");
    WriteFile("gritbox.pref.bad", "");
    // Together with the plain .bad file this takes 1000 names, after which the client stops
    // looking for a free one.
    for (int number = 2; number <= 1000; number++)
    {
        WriteFile("gritbox.pref.bad-" + std::to_string(number), "");
    }
    testing::internal::CaptureStderr();
    Client client;
    client.StorePref("Scale", 2);
    // With no copy of the damaged file put aside, saving has to refuse; otherwise the only trace
    // of the player's settings would be lost.
    EXPECT_FALSE(client.SavePreferences());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(FileText(kPreferencesFile), "{ damaged");
}

// The player's settings are in a file that cannot be read: starting as a first run would write the
// defaults over them at exit.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsNoFirstRunAndIsNeverWrittenOver)
{
    // A link may name a target that does not exist yet. The two links end up pointing at each
    // other, so opening either one fails.
    ASSERT_EQ(symlink("loop-b", "loop-a"), 0);
    ASSERT_EQ(symlink("loop-a", "loop-b"), 0);
    ASSERT_EQ(mkdir("folder", 0755), 0);
    WriteFile("folder/inside", "keep");
    const struct
    {
        const char* linkTarget;
        const char* reason;
    } cases[] = {
        {"loop-a", "Too many levels of symbolic links"},
        // Opened, but every read fails, as on a failing disk.
        {"folder", "Is a directory"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.linkTarget);
        ASSERT_EQ(symlink(testCase.linkTarget, kPreferencesFile), 0);
        // Taken after the link is made, so the later comparison shows only what the client itself
        // added or removed.
        const std::vector<std::string> names = NamesIn(".");
        testing::internal::CaptureStderr();
        {
            // The client is destroyed before the folder is checked, so anything written on its way
            // out would be noticed as well.
            Client client;
            EXPECT_FALSE(client.FirstRunFlag());
            EXPECT_NE(client.PreferencesProblem().find(testCase.reason), std::string::npos)
                << client.PreferencesProblem();
            EXPECT_EQ(client.PrefInteger("Scale", 1), 1);
            // The game's settings live on in memory for the run.
            client.StorePref("Scale", 2);
            EXPECT_EQ(client.PrefInteger("Scale", 1), 2);
            EXPECT_FALSE(client.SavePreferences());
        }
        testing::internal::GetCapturedStderr();
        // readlink does not end the text with a zero. The cleared buffer, with one byte held back
        // from the call, does that.
        char target[64] = {};
        EXPECT_EQ(readlink(kPreferencesFile, target, sizeof target - 1),
                  static_cast<ssize_t>(strlen(testCase.linkTarget)));
        EXPECT_STREQ(target, testCase.linkTarget);
        EXPECT_EQ(NamesIn("."), names) << "nothing is moved aside or left behind";
        EXPECT_EQ(NamesIn("folder"), std::vector<std::string>{"inside"});
        // Removes the link and not its target, freeing the name for the next case.
        ASSERT_EQ(unlink(kPreferencesFile), 0);
    }
}

// Permission bits do not hold for root, which the tests may run as: the client is then made by the user
// nobody, who owns a file it may write but not read.
TEST_F(PreferencesTest, AFileThePlayerMayNotReadIsNeverWrittenOver)
{
    const std::string settings = "{\"Scale\": 2}";
    WriteFile(kPreferencesFile, settings);
    // The owner may write but not read, so nothing but the client's own caution keeps the file
    // from being overwritten.
    ASSERT_EQ(chmod(kPreferencesFile, 0200), 0);
    if (geteuid() == 0)
    {
        ASSERT_EQ(chown(kPreferencesFile, 65534, 65534), 0);
        // The other user must be able to create and rename files here. Without this, saving would
        // fail because of the folder and the test would prove nothing about the client.
        ASSERT_EQ(chmod(".", 0777), 0);
    }
    // Expectations that fail in a child process do not reach the parent, so the results travel
    // back as bits of the exit status: 5 would mean taken as a first run and written over.
    const int status = testing_support::RunInChildProcess(
        [&]
        {
            Client client;
            return (client.FirstRunFlag() ? 1 : 0) |
                   (client.PreferencesProblem().find("Permission denied") == std::string::npos ? 2 : 0) |
                   (client.SavePreferences() ? 4 : 0);
        },
        true);
    EXPECT_EQ(status, 0) << "1: taken as a first run, 2: the player is not told why, 4: written over";
    EXPECT_EQ(FileText(kPreferencesFile), settings);
    EXPECT_EQ(NamesIn("."), std::vector<std::string>{kPreferencesFile});
}

TEST_F(PreferencesTest, ALinkedFileIsWrittenThroughItsLink)
{
    ASSERT_EQ(mkdir("settings", 0755), 0);
    WriteFile("settings/kept.pref", "{\"Scale\": 2}");
    // A link to an existing file is loaded as usual, while a link to nothing counts as a first run
    // and not as a read error.
    const struct
    {
        const char* linkTarget;
        const char* written;
        bool firstRun;
    } cases[] = {
        {"settings/kept.pref", "settings/kept.pref", false},
        // A link to a file not made yet: the first run makes it.
        {"settings/new.pref", "settings/new.pref", true},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.linkTarget);
        ASSERT_EQ(symlink(testCase.linkTarget, kPreferencesFile), 0);
        {
            Client client;
            EXPECT_EQ(client.FirstRunFlag(), testCase.firstRun);
            client.StorePref("Proxy", "through");
            ASSERT_TRUE(client.SavePreferences());
        }
        struct stat info;
        // lstat looks at the link itself. Had the save renamed its new file onto the link, an
        // ordinary file would be found here.
        ASSERT_EQ(lstat(kPreferencesFile, &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_EQ(ParseJson(FileText(testCase.written))["Proxy"].asString(), "through");
        EXPECT_EQ(FileMode(testCase.written), 0600u);
        ASSERT_EQ(unlink(kPreferencesFile), 0);
    }
    // Adding Proxy through the link kept the value that was already in the target.
    EXPECT_EQ(ParseJson(FileText("settings/kept.pref"))["Scale"].asInt(), 2);
    // No temporary file may stay behind in the target's folder either.
    EXPECT_EQ(NamesIn("settings"), (std::vector<std::string>{"kept.pref", "new.pref"}));
}

// JsonCpp refuses a number that overflows a double; that one value alone is lost, not the whole file.
TEST_F(PreferencesTest, ANumberBeyondRangeFallsBackAloneAndTheRestStillCounts)
{
    // 1e400, 1e999 and a one with 400 zeros exceed the largest double, about 1.8e308. 1e-400 is
    // merely too small and becomes 0. The note holds the same digits inside a string, after an
    // escaped quote, where they must be left as they are.
    WriteFile(kPreferencesFile,
              "{\"Scale\": 2, \"Decoration\": {\"Red\": 1e400, \"Green\": -1E+400, \"Blue\": 7},\n"
              " \"Big\": 1" +
                  std::string(400, '0') +
                  ", \"Tiny\": 1e-400,\n"
                  " \"Note\": \"1e400 \\\" 1e400\", \"Achievements\": [1, 1e999],\n"
                  " \"Simulation\": {\"ElementsAcquired\": [true, false]}}");
    testing::internal::CaptureStderr();
    Client client;
    // Such a number is no damage: nothing is reported and, as the last check shows, no copy is put
    // aside.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(client.PreferencesProblem(), "");
    EXPECT_FALSE(client.FirstRunFlag());
    EXPECT_EQ(client.PrefInteger("Scale", 1), 2);
    EXPECT_EQ(client.PrefInteger("Decoration.Red", 200), 200);
    EXPECT_EQ(client.PrefNumber("Decoration.Green", 100), 100);
    EXPECT_EQ(client.PrefInteger("Decoration.Blue", 50), 7);
    EXPECT_TRUE(client.PrefBool("Big", true));
    // Reads as 0 and not as the fallback 5, since the value was rounded and not lost.
    EXPECT_EQ(client.PrefNumber("Tiny", 5), 0);
    EXPECT_EQ(client.PrefString("Note", ""), "1e400 \" 1e400");
    // One number out of range costs its whole array, in keeping with arrays converting whole or
    // not at all; the array after it is unaffected.
    EXPECT_EQ(client.PrefUIntegerArray("Achievements"), std::vector<unsigned>{});
    EXPECT_EQ(client.PrefUIntegerArray("Simulation.ElementsAcquired"), (std::vector<unsigned>{1, 0}));
    EXPECT_EQ(NamesIn("."), std::vector<std::string>{kPreferencesFile});
}

// Runs the call with the size of files this process may write limited to a few bytes, as a full disk
// would; permission bits cannot make writing fail for tests that run as root.
template <typename Call> auto WithFileSizeLimit(Call call)
{
    rlimit previous;
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    limited.rlim_cur = 16;
    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write fail with an error that the client can handle.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is held while the limit is lifted, so the call has to return a value.
    auto result = call();
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    signal(SIGXFSZ, previousHandler);
    return result;
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFile)
{
    const std::string old = "{\"Scale\": 2, \"Simulation\": {\"ElementsAcquired\": [true, true]}}";
    WriteFile(kPreferencesFile, old);
    Client client;
    // Makes the new text exceed the 16 bytes allowed, so writing breaks off partway.
    client.StorePref("Proxy", "a preference long enough to pass the limit");
    EXPECT_FALSE(WithFileSizeLimit([&] { return client.SavePreferences(); }));
    // The old text can survive only if the new one is written to another file first and replaces
    // it after it is complete.
    EXPECT_EQ(FileText(kPreferencesFile), old);
    EXPECT_EQ(NamesIn("."), std::vector<std::string>{kPreferencesFile}) << "the temporary file is removed";
}

TEST_F(PreferencesTest, AFailedRenameLeavesNoTemporaryFile)
{
    // Made after the client read the folder, which has no preferences then: a folder read at start would
    // never be written over.
    Client client;
    // A file cannot be renamed onto a folder, not even by root, so writing the temporary file
    // works and the last step fails.
    ASSERT_EQ(mkdir(kPreferencesFile, 0755), 0);
    WriteFile(std::string(kPreferencesFile) + "/inside", "keep");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client.SavePreferences());
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("could not write gritbox.pref"), std::string::npos) << messages;
    EXPECT_EQ(FileText(std::string(kPreferencesFile) + "/inside"), "keep");
    // The folder is the only entry left, so the finished temporary file was removed after the
    // failed rename.
    EXPECT_EQ(NamesIn("."), std::vector<std::string>{kPreferencesFile});
}
} // namespace
