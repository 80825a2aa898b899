#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "ScriptedHttpServer.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/UpdateOffer.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/update/UpdateActivity.h"
#include "screens/update/UpdateDownloadTask.h"
#include "screens/update/UpdatePackage.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/TaskListener.h"
#include "toolkit/TaskWindow.h"

namespace
{
using ui_test::UiHarness;

// Has to agree with the number in kVersion: the offer carries this one and the package is signed
// with that text, so a difference would fail the signature check.
constexpr int kSnapshot = 7;
const char kVersion[] = "snapshot 7";
// Makes the key whose public half is stored as the update key. The other seed signs a package that
// must be refused.
const char kKeySeed[] = "1111111111111111111111111111111111111111111111111111111111111111";
const char kOtherKeySeed[] = "2222222222222222222222222222222222222222222222222222222222222222";
// An ELF header's first bytes and some more: the swap stand-in does not look at them.
const char kProgramHex[] = "7f454c46020101000000000000000000deadbeef";

// Takes two digits at a time, so "7f45" gives the bytes 0x7f and 0x45. A single digit left at the
// end is dropped, and the test i + 1 < size also holds up for an empty string, where size − 1
// would wrap around.
std::string HexToBytes(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The updater against the reference server as the mod's update server, with packages signed by PyNaCl
// and a stand-in for the executable swap that records what it was given.
class UpdaterTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        harness.reset(new UiHarness());
    }
    // The harness goes while the fixture is still up; left to the destructor, it would outlive the
    // base TearDown.
    void TearDown() override
    {
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    // Builds the packages (see update_packages.py) in the scratch folder and serves them under
    // "/GBX/<name>"; files maps extra paths to their entries. Sets the update key to the order's.
    void ServePackages(Json::Value packages, Json::Value files = Json::Value(Json::objectValue))
    {
        Json::Value order;
        order["key_seed"] = kKeySeed;
        // By reference, so the full paths and default versions filled in here reach the order
        // written below.
        for (Json::Value& package : packages)
        {
            // Read before the next line replaces "out" with the full path; the served addresses
            // need the bare name.
            const std::string name = package["out"].asString();
            package["out"] = folder + "/" + name;
            files["/GBX/" + name]["path"] = folder + "/" + name;
            // A package marked as unsigned gets no ".sig" entry, so the request for its signature
            // fails.
            if (package.get("signature", true).asBool())
                files["/GBX/" + name + ".sig"]["path"] = folder + "/" + name + ".sig";
            // A version given by the test stays, which is how a package signed for another version
            // is made.
            if (!package.isMember("version"))
                package["version"] = kVersion;
        }
        order["packages"] = packages;
        testing_support::WriteFile(folder + "/order.json",
                                   Json::writeString(Json::StreamWriterBuilder(), order));
        std::string publicKey;
        ASSERT_EQ(testing_support::RunPython(ScriptText(), {folder + "/order.json"}, &publicKey), 0);
        Json::Value seed = DefaultSeed();
        seed["files"] = files;
        UseInstanceSeed(seed);
        // The script prints the public key. The first 64 characters are its 32 bytes in hex, and
        // cutting there leaves out the line end.
        Client::Instance().StorePref("Servers.UpdateKey", publicKey.substr(0, 64));
    }
    void ServeAndOfferGoodPackage()
    {
        Json::Value packages(Json::arrayValue);
        packages.append(Package("good.bin"));
        ServePackages(packages);
        Offer("/good.bin");
    }
    static std::string ScriptText()
    {
        std::vector<unsigned char> text = testing_support::ReadFile(std::string(GRITBOX_TEST_SOURCE_DIR) +
                                                                    "/screens/update/update_packages.py");
        return std::string(text.begin(), text.end());
    }
    // Holds only what every good package needs; ServePackages adds the path and the version, and
    // tests add fields to spoil it.
    static Json::Value Package(const std::string& name)
    {
        Json::Value package;
        package["out"] = name;
        package["program_hex"] = kProgramHex;
        return package;
    }
    // Goes through the client's own handling of a startup reply, so the offer is parsed as a real
    // one would be. The file is given without the "/GBX" that appears in the requests.
    static void Offer(const std::string& file)
    {
        Json::Value reply;
        reply["Updates"]["Snapshot"]["Snapshot"] = kSnapshot;
        reply["Updates"]["Snapshot"]["File"] = file;
        Client::Instance().HandleStartupReply(Json::writeString(Json::StreamWriterBuilder(), reply), false);
        ASSERT_EQ(Client::Instance().PendingUpdate().File, file);
    }

    // Starts the updater as the game would and runs frames until it has quit or asks the player. The
    // first frame, with the task window, can be kept as a picture.
    void RunUpdater(const std::string& firstFramePicture = "")
    {
        StartUpdater();
        if (!firstFramePicture.empty())
            harness->SavePng(firstFramePicture);
        // Ends when the program quits or a prompt shows. The limit of 20000 frames, at least ten
        // seconds with the sleeps, turns a hang into a failed check, and the sleeps give the
        // download time to go on.
        for (int frame = 0; frame < 20000 && harness->Manager().Running && !Prompt(); ++frame)
        {
            harness->Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // Starts the updater as the game would and runs its first frame.
    void StartUpdater()
    {
        // An earlier round in the same test leaves this false, and RunUpdater's loop would then
        // end at once.
        harness->Manager().Running = true;
        new UpdateActivity(
            [this](const char* program, unsigned length)
            {
                // Copies the bytes with their length, since a program contains zero bytes that
                // would cut short a plain C string.
                installed.emplace_back(program, length);
                return installerResult;
            });
        harness->Frame();
    }
    ConfirmPrompt* Prompt() const { return dynamic_cast<ConfirmPrompt*>(harness->Current()); }
    // The prompt's texts, title first.
    std::vector<std::string> PromptTexts() const
    {
        return Prompt() ? screens_test::ShownTexts(*Prompt()) : std::vector<std::string>();
    }
    // "true", "false", "null" or "missing": the preferences file's "version.update", read by Python.
    std::string StoredUpdateFlag() const
    {
        // Reads the file on disk in a separate process, because the client's own value in memory
        // would not show whether the flag had been written. A file without the entry gives "null".
        std::string output;
        testing_support::RunPython(
            "import json, os, sys\n"
            "if not os.path.exists('gritbox.pref'):\n"
            "    print('missing'); sys.exit(0)\n"
            "print(json.dumps(json.load(open('gritbox.pref')).get('version', {}).get('update')))\n",
            {}, &output);
        return output.substr(0, output.find('\n'));
    }
    // rfind with position 0 matches only at the start, so this tests for a prefix. "/GBX/good.bin"
    // therefore counts the signature's request too, and "/" counts every request.
    int RequestsFor(const std::string& prefix) const
    {
        int count = 0;
        for (const Json::Value& request : server->Requests())
            count += request["path"].asString().rfind(prefix, 0) == 0;
        return count;
    }

    std::unique_ptr<UiHarness> harness;
    std::vector<std::string> installed;
    int installerResult = 0;
};

TEST_F(UpdaterTest, ASignedPackageReachesTheSwapUnpackedAfterTheFlagIsWrittenAndTheProgramQuits)
{
    GRITBOX_REQUIRE_PYTHON("nacl");
    ServeAndOfferGoodPackage();
    RunUpdater("updater-task-window.png");
    EXPECT_FALSE(harness->Manager().Running);
    EXPECT_EQ(harness->Current(), nullptr);
    ASSERT_EQ(installed.size(), 1u);
    EXPECT_EQ(installed[0], HexToBytes(kProgramHex));
    EXPECT_EQ(StoredUpdateFlag(), "true");
    // One request for the package and one for its signature.
    EXPECT_EQ(RequestsFor("/GBX/good.bin"), 2);
}

TEST_F(UpdaterTest, EveryFailureIsShownInThePromptAndNeverReachesTheSwap)
{
    GRITBOX_REQUIRE_PYTHON("nacl");
    struct Case
    {
        std::string name;
        Json::Value package;
        std::string error;
    };
    // Takes the package by value, so each row changes its own copy.
    auto withField = [](Json::Value package, const std::string& field, const Json::Value& value)
    {
        package[field] = value;
        return package;
    };
    // The bytes are served as they stand instead of being built from a program. They still get a
    // signature, so these rows test the package's form and not its signing.
    auto raw = [&](const std::string& name, const std::string& hex)
    {
        Json::Value package;
        package["out"] = name;
        package["raw_hex"] = hex;
        return package;
    };
    const std::string corrupted = "Downloaded update is corrupted\n";
    // The raw rows differ by little: "fifteen" is one byte short of the 16 in the others, "magic"
    // has 0x58 where "sixteen" has 0x54 as its fourth byte, and "sixteen" gets past both checks
    // only to fail in decompression.
    const std::vector<Case> cases = {
        {"tampered", withField(Package("tampered"), "tamper", 20),
         corrupted + "The signature does not match"},
        {"other-key", withField(Package("other-key"), "key_seed", kOtherKeySeed),
         corrupted + "The signature does not match"},
        {"other-version", withField(Package("other-version"), "version", "snapshot 6"),
         corrupted + "The signature does not match"},
        {"unsigned", withField(Package("unsigned"), "signature", false),
         corrupted + "The signature could not be downloaded"},
        {"fifteen", raw("fifteen", "4275545400000000000000000000ff"),
         corrupted + "Unsufficient data, got 15 bytes"},
        {"magic", raw("magic", "427554580100000042000000000000ff"), corrupted + "Invalid update format"},
        {"sixteen", raw("sixteen", "427554540100000042000000000000ff"),
         corrupted + "Unable to decompress update: -5"},
    };
    Json::Value packages(Json::arrayValue);
    for (const Case& row : cases)
        packages.append(row.package);
    Json::Value files;
    files["/GBX/empty"]["filler"] = 0;
    files["/GBX/announced"]["filler"] = 16;
    // One byte over 32 MiB is announced while only 16 bytes are there, so the refusal has to come
    // from the header.
    files["/GBX/announced"]["announce_length"] = 32 * 1024 * 1024 + 1;
    files["/GBX/streamed"]["filler"] = 32 * 1024 * 1024 + 4096;
    // Without a length there is nothing to refuse in advance, so the updater has to notice the
    // excess while the data arrives.
    files["/GBX/streamed"]["no_length"] = true;
    ServePackages(packages, files);

    // The added rows need no built package. "missing" is served nowhere, which gives the 404.
    std::vector<Case> all = cases;
    all.push_back({"missing", Json::Value(), "Could not download update: Server responded with Status 404"});
    all.push_back({"empty", Json::Value(), "Server did not return any data"});
    all.push_back({"announced", Json::Value(), "Could not download update: Update too large"});
    all.push_back({"streamed", Json::Value(), "Could not download update: Update too large"});
    for (const Case& row : all)
    {
        SCOPED_TRACE(row.name);
        Offer("/" + row.name);
        RunUpdater();
        EXPECT_EQ(PromptTexts(),
                  (std::vector<std::string>{
                      "Autoupdate failed",
                      "Please go online to manually download a newer version.\nError: " + row.error}));
        // Answers the prompt, so that the next round starts without it.
        harness->PressKey(ui::Key::Return);
        harness->Frame();
        EXPECT_FALSE(harness->Manager().Running);
        EXPECT_TRUE(installed.empty());
        // The flag is written only once a package has passed its checks, so after these failures
        // there is not even a preferences file.
        EXPECT_EQ(StoredUpdateFlag(), "missing");
    }
}
} // namespace

namespace
{
TEST_F(UpdaterTest, APackagePathThatCouldChangeTheRequestFailsBeforeAnyRequest)
{
    // Covers an empty path, one without a leading slash, a space, a query, a fragment, a
    // backslash, parent segments, bytes outside ASCII and a tab.
    for (const std::string file : {"", "relative.bin", "/a b", "/a?x=1", "/a#top", "/a\\b", "/../x",
                                   "/a/../b", "/a/..", "/caf\xc3\xa9", "/tab\there"})
    {
        SCOPED_TRACE(file);
        Offer(file);
        RunUpdater();
        EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Autoupdate failed",
                                                           "Please go online to manually download a newer "
                                                           "version.\nError: Could not download update: "
                                                           "Invalid update address"}));
        harness->PressKey(ui::Key::Escape);
        harness->Frame();
    }
    // Checked once after the loop: the log covers all rounds, and none of them may have sent
    // anything.
    EXPECT_EQ(RequestsFor("/"), 0);
}

TEST(UpdatePackageTest, OnlyPathsOfPlainSegmentsArePackagePaths)
{
    // Two dots are refused only as a whole segment, so "/a..b/c." and "/v1.2/..x" pass while "/.."
    // does not.
    for (const char* path : {"/a", "/GBX/gritbox-linux64.bin", "/a..b/c.", "/v1.2/..x", "/~user/%41"})
        EXPECT_TRUE(update_package::IsSafePackagePath(path)) << path;
    for (const char* path : {"/..", "/./../a", "a/b", "/a\\..\\b", "/a b"})
        EXPECT_FALSE(update_package::IsSafePackagePath(path)) << path;
}

TEST(UpdatePackageTest, TheSignedVersionNamesTheOfferedBetaOrSnapshot)
{
    UpdateOffer beta(0, "/b", "", UpdateOffer::Beta);
    beta.Major = 96;
    beta.Minor = 2;
    beta.Build = 350;
    // A beta is named by its three numbers and a snapshot by its single one. This text is what the
    // signature covers along with the package, so an offer cannot be met with a package signed for
    // another version.
    EXPECT_EQ(update_package::SignedVersion(beta), "beta 96.2.350");
    EXPECT_EQ(update_package::SignedVersion(UpdateOffer(1234, "/s", "", UpdateOffer::Snapshot)),
              "snapshot 1234");
}

TEST_F(UpdaterTest, AFailedSwapClearsTheFlagInMemoryAndSaysSo)
{
    GRITBOX_REQUIRE_PYTHON("nacl");
    ServeAndOfferGoodPackage();
    installerResult = 1;
    RunUpdater();
    EXPECT_EQ(installed.size(), 1u);
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Autoupdate failed",
                                                       "Please go online to manually download a newer "
                                                       "version.\nError: Update failed - try downloading a "
                                                       "new version."}));
    // The file keeps what was written before the swap; shutting down writes the cleared flag.
    EXPECT_EQ(StoredUpdateFlag(), "true");
    // The default given here is true, so false can only come from a stored value.
    EXPECT_FALSE(Client::Instance().PrefBool("version.update", true));
}

TEST_F(UpdaterTest, BothAnswersToThePromptQuitAndLeaveNothingBehind)
{
    for (int key : {ui::Key::Return, ui::Key::Escape})
    {
        SCOPED_TRACE(key);
        Offer("/missing");
        RunUpdater();
        ASSERT_NE(Prompt(), nullptr);
        harness->SavePng("updater-failure-prompt.png");
        // The program keeps running for as long as the prompt waits for an answer.
        EXPECT_TRUE(harness->Manager().Running);
        harness->PressKey(key);
        // The key itself stops the program, but the frame after it is needed before the window
        // stack is empty.
        EXPECT_FALSE(harness->Manager().Running);
        harness->Frame();
        EXPECT_EQ(harness->Current(), nullptr);
    }
}

TEST_F(UpdaterTest, AStuckDownloadIsGivenUpAtOnceByEscapeOrByTheQuit)
{
    for (bool byEscape : {true, false})
    {
        SCOPED_TRACE(byEscape ? "Escape" : "quit");
        // Promises a million bytes, sends four and then keeps the connection open, so the download
        // can neither finish nor fail by itself.
        ScriptedHttpServer stuck(
            {ScriptedExchange{"HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nBuTT", "hang"}});
        // Stored anew in each round, since each round has its own server.
        Client::Instance().StorePref("Servers.Mod", stuck.HostAndPort());
        Offer("/stuck.bin");
        StartUpdater();
        // Waits until the request has arrived; giving up earlier would not test a download that is
        // under way.
        for (int frame = 0; frame < 2000 && stuck.RequestPaths().empty(); ++frame)
        {
            harness->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        harness->Frame(5);
        ASSERT_TRUE(harness->Manager().Running);
        ASSERT_NE(dynamic_cast<TaskWindow*>(harness->Current()), nullptr);

        // Started only once the download is stuck, so the limit below measures the giving up
        // alone.
        const auto start = std::chrono::steady_clock::now();
        if (byEscape)
        {
            harness->PressKey(ui::Key::Escape);
            // The player gave the update up: the program ends as after a finished one, without a prompt.
            for (int frame = 0; frame < 2000 && harness->Manager().Running; ++frame)
            {
                harness->Frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_FALSE(harness->Manager().Running);
            harness->Frame();
            EXPECT_EQ(harness->Current(), nullptr);
        }
        else
        {
            // As the program's shutdown deletes the windows left on the stack.
            delete harness->Current();
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
        EXPECT_TRUE(installed.empty());
        // The package was asked for once, and its signature never.
        EXPECT_EQ(stuck.RequestPaths(), std::vector<std::string>{"/GBX/stuck.bin"});
    }
}

// Every progress value the task window hears.
class ProgressRecorder : public TaskListener
{
public:
    void NotifyProgress(Task* task) override { seen.push_back(task->GetProgress()); }
    std::vector<int> seen;
};

// Both files are plain filler without a signature, so the task is expected to fail in either
// round. Only the progress on the way there matters, which is why the installer does nothing.
TEST_F(UpdaterTest, ProgressIsIndeterminateWithoutALengthAndNeverPassesAHundred)
{
    Json::Value files;
    files["/GBX/unmeasured"]["filler"] = 2 * 1024 * 1024;
    files["/GBX/unmeasured"]["no_length"] = true;
    files["/GBX/measured"]["filler"] = 2 * 1024 * 1024;
    ServePackages(Json::Value(Json::arrayValue), files);
    for (bool measured : {false, true})
    {
        SCOPED_TRACE(measured);
        // Declared before the task, so it is still there when the task is destroyed.
        ProgressRecorder recorder;
        UpdateDownloadTask task("http://" + server->HostAndPort() +
                                    (measured ? "/GBX/measured" : "/GBX/unmeasured"),
                                kVersion, nullptr, [](const char*, unsigned) { return 0; });
        task.SetListener(&recorder);
        // Setting the listener reported the progress before the start.
        recorder.seen.clear();
        task.Start();
        while (!task.IsDone())
        {
            task.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_FALSE(task.Succeeded());
        // Without a length every value has to be -1. With one, -1 may still appear beside the
        // values from 0 to 100.
        for (int progress : recorder.seen)
        {
            if (measured)
                EXPECT_TRUE(progress >= -1 && progress <= 100) << progress;
            else
                EXPECT_EQ(progress, -1);
        }
    }
}
} // namespace

namespace
{
// A program in a scratch folder updates itself with the real swap into the package's program, the
// process recorder, which then writes down how it was started.
TEST_F(UpdaterTest, AProgramUpdatesItselfIntoThePackagesProgramWithoutFollowingAPlantedLink)
{
    GRITBOX_REQUIRE_PYTHON("nacl");
    Json::Value packages(Json::arrayValue);
    Json::Value recorder;
    recorder["out"] = "recorder.bin";
    // Gives the path of a real executable instead of the hex bytes the other packages carry,
    // because this one is going to be run.
    recorder["program"] = testing_support::kProcessRecorder;
    packages.append(recorder);
    ServePackages(packages);
    // The child process reads the update key from the file, so the value stored in memory has to
    // be written out first.
    ASSERT_TRUE(Client::Instance().SavePreferences());

    const std::string program = folder + "/gritbox";
    // A copy, because the swap overwrites the program it runs from and the built one must stay
    // whole.
    std::filesystem::copy_file(GRITBOX_UPDATE_SELF_PROGRAM, program);
    std::filesystem::permissions(program, std::filesystem::perms(0700));
    testing_support::WriteFile(folder + "/victim", std::string("keep"));
    // The link sits at the name the new program is written under. If the swap followed it,
    // "victim" would be overwritten and no longer read "keep".
    std::filesystem::create_symlink(folder + "/victim", program + "-update");

    const std::string record = folder + "/record";
    const std::string address = "http://" + server->HostAndPort() + "/GBX/recorder.bin";
    // The program returns 1 when its update fails, so 0 means that the recorder has taken over the
    // process. The variable in front tells the recorder where to write.
    ASSERT_EQ(testing_support::RunCommand("GRITBOX_RECORD='" + record + "' '" + program + "' '" + address +
                                          "' '" + kVersion + "'"),
              0);

    const testing_support::RecordedStart start = testing_support::ReadRecordedStart(record);
    ASSERT_TRUE(start.ran);
    EXPECT_EQ(start.arguments, (std::vector<std::string>{"gritbox-update"}));
    EXPECT_EQ(start.workingFolder, folder);
    EXPECT_EQ(testing_support::ReadFile(program),
              testing_support::ReadFile(testing_support::kProcessRecorder));
    // The copy was set to 0700 above, so 0755 shows that the mode was set anew and not carried
    // over.
    EXPECT_EQ(std::filesystem::status(program).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0755));
    EXPECT_EQ(testing_support::ReadFile(folder + "/victim"),
              std::vector<unsigned char>({'k', 'e', 'e', 'p'}));
    // symlink_status looks at the link itself, where a plain exists would follow it to its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(program + "-update")));
    EXPECT_EQ(StoredUpdateFlag(), "true");
}
} // namespace
