/*
 * Checks Client::RegisterDesktopIntegration from the outside, by letting it run shell scripts that
 * stand first on PATH under the names of the xdg-utils commands. Each script leaves its words,
 * working folder and copies of the files it was handed in a numbered folder of a log, which the
 * tests read back to judge order, contents and result. The copies are needed because a run is
 * expected to clear its files from the working folder before it returns. A test that counts the
 * calls of several runs has to clear the log between them, since the numbering goes on.
 */
#include "client/Client.h"

#include "ScratchWorkingFolder.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ScopedEnvironment;

// SetUp writes the same script under each of these names; the script tells from its own file name
// which tool it plays.
const char* const kDesktopTools[] = {"xdg-desktop-menu", "xdg-mime", "xdg-icon-resource"};

// The eight commands of a registration, in the order they must run.
const char* const kExpectedCommands[] = {
    "xdg-desktop-menu install gritbox-gbx-gbsave.desktop",
    "xdg-mime install gritbox-save.xml",
    "xdg-desktop-menu install gritbox-gbx.desktop",
    "xdg-icon-resource install --noupdate --context mimetypes --size 32 gritbox-save-32.png "
    "application-vnd.gritbox.save",
    "xdg-icon-resource install --noupdate --context mimetypes --size 16 gritbox-save-16.png "
    "application-vnd.gritbox.save",
    "xdg-icon-resource forceupdate",
    "xdg-mime default gritbox-gbx.desktop application/vnd.gritbox.save",
    "xdg-mime default gritbox-gbx-gbsave.desktop x-scheme-handler/gbsave",
};

// Stands in for each xdg-utils command: it records its words, its working folder and a copy of every
// file it is handed into a numbered folder of the log, then ends as the log's "outcome-<tool>-<first
// word>" file says: an exit status, or "signal" to be killed.
const char kStandInScript[] = R"(#!/bin/sh
log='@LOG@'
count=$(cat "$log/count" 2>/dev/null || echo 0)
call=$((count + 1))
echo "$call" > "$log/count"
mkdir "$log/$call"
name=$(basename "$0")
{ printf '%s' "$name"; for word in "$@"; do printf ' %s' "$word"; done; } > "$log/$call/words"
pwd -P > "$log/$call/cwd"
for word in "$@"; do if [ -f "$word" ]; then cp "$word" "$log/$call/"; fi; done
outcome="$log/outcome-$name-$1"
if [ -f "$outcome" ]; then
  read -r result < "$outcome"
  if [ "$result" = signal ]; then kill -KILL $$; fi
  exit "$result"
fi
exit 0
)";

struct RecordedCall
{
    std::string words;
    std::string workingFolder;
    std::string folder; // holds the copies of the files it was handed
};

std::string TextOf(const std::string& path)
{
    std::vector<unsigned char> bytes = ReadFile(path);
    std::string text(bytes.begin(), bytes.end());
    // The script ends the working folder with a newline but not the words, so both are brought to
    // the same form. Golden comparisons pass both sides through here and so do not notice a
    // difference in final newlines.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, as it would then be found at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Runs the registration in a scratch working folder with a scratch home, the stand-in commands first on
// PATH, and the program at a path of the test's choosing.
class DesktopIntegrationTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        outside = testing_support::MakeScratchDir("desktop-tools");
        tools = outside + "/bin";
        log = outside + "/log";
        fs::create_directories(tools);
        fs::create_directories(outside + "/home");
        fs::create_directories(outside + "/empty");
        for (const char* tool : kDesktopTools)
        {
            std::string path = tools + "/" + tool;
            // The log's path is written into the script itself, so it has to be settled before
            // this loop. It lands between single quotes there and must not contain one.
            testing_support::WriteFile(path, Replaced(kStandInScript, "@LOG@", log));
            chmod(path.c_str(), 0755);
        }
        // Besides emptying the log, this creates its folder for the first time; the script's own
        // mkdir makes just the numbered folder inside it.
        ClearLog();
        programFolder = outside + "/install";
        fs::create_directories(programFolder);
        program = programFolder + "/gritbox";
        InstallRecorderAt(program);
        // The scratch tools go in front of the old PATH instead of replacing it, because the
        // script itself calls cat, mkdir, basename and cp.
        environment.emplace_back(new ScopedEnvironment("PATH", tools + ":" + getenv("PATH")));
        environment.emplace_back(new ScopedEnvironment("HOME", outside + "/home"));
        environment.emplace_back(new ScopedEnvironment("XDG_DATA_HOME", outside + "/home/.local/share"));
        environment.emplace_back(new ScopedEnvironment("XDG_CONFIG_HOME", outside + "/home/.config"));
    }

    void TearDown() override
    {
        // The overrides are dropped before the base class tears down its part, the reverse of the
        // order in SetUp.
        environment.clear();
        ScratchWorkingFolder::TearDown();
    }

    void ClearLog()
    {
        // This also removes the count and the outcome files, so numbering restarts at 1 and the
        // commands exit with 0 again. SetOutcome therefore has to come after it.
        fs::remove_all(log);
        fs::create_directories(log);
        // Open to everyone, so that a run as an unprivileged user still leaves its trace.
        chmod(log.c_str(), 0777);
    }

    // The command is the tool and its first word joined by a hyphen. One outcome covers each call
    // that shares them: "xdg-mime-default" with "4" makes both the seventh and the eighth command
    // exit with 4.
    void SetOutcome(const std::string& command, const std::string& outcome)
    {
        testing_support::WriteFile(log + "/outcome-" + command, outcome + "\n");
    }

    // Puts a real executable at the path, so that it can be registered and also started. Started
    // with GRITBOX_RECORD set, it leaves the record that ReadRecordedStart reads.
    static void InstallRecorderAt(const std::string& path)
    {
        fs::copy_file(testing_support::kProcessRecorder, path, fs::copy_options::overwrite_existing);
        chmod(path.c_str(), 0755);
    }

    std::vector<RecordedCall> RecordedCalls()
    {
        std::vector<RecordedCall> calls;
        // The script counts up from 1 without gaps, so the first missing folder marks the end.
        // This relies on the commands running one after another. Call 1 ends up at index 0 of the
        // result.
        for (int call = 1; fs::exists(log + "/" + std::to_string(call)); call++)
        {
            std::string callFolder = log + "/" + std::to_string(call);
            calls.push_back({TextOf(callFolder + "/words"), TextOf(callFolder + "/cwd"), callFolder});
        }
        return calls;
    }

    void ExpectAllEightCommandsRanHere()
    {
        std::vector<RecordedCall> calls = RecordedCalls();
        // A failed assertion leaves just this helper, not the calling test. It has to come before
        // the loop, which uses the call's index to read kExpectedCommands.
        ASSERT_EQ(calls.size(), std::size(kExpectedCommands));
        for (size_t i = 0; i < calls.size(); i++)
        {
            EXPECT_EQ(calls[i].words, kExpectedCommands[i]) << "command " << i + 1;
            // The script records its folder with "pwd -P", which resolves links, so the expected
            // path is resolved as well.
            EXPECT_EQ(calls[i].workingFolder, fs::canonical(folder).string()) << "command " << i + 1;
        }
    }

    // All of these lie apart from the working folder, so that the tools, the log and the program
    // do not count as leftovers when a test lists that folder.
    std::string outside, tools, log, programFolder, program;
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
};

// A failing icon command leaves the result true, while a failing entry, type or default makes it
// false. No failure cuts the run short: with "xdg-desktop-menu-install" set to 1, commands one and
// three fail and the eighth is still expected.
TEST_F(DesktopIntegrationTest, ResultFollowsTheRegisteringCommandsAndEveryRunCleansUp)
{
    struct Row
    {
        const char* name;
        std::map<std::string, std::string> outcomes;
        bool toolsInstalled;
        bool registered;
    } rows[] = {
        {"every command succeeds", {}, true, true},
        {"the icon commands fail",
         {{"xdg-icon-resource-install", "1"}, {"xdg-icon-resource-forceupdate", "3"}},
         true,
         true},
        {"an entry is not installed", {{"xdg-desktop-menu-install", "1"}}, true, false},
        {"the type installer dies by a signal", {{"xdg-mime-install", "signal"}}, true, false},
        {"the defaults are not set", {{"xdg-mime-default", "4"}}, true, false},
        {"xdg-utils is missing", {}, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ClearLog();
        for (const auto& [command, outcome] : row.outcomes)
            SetOutcome(command, outcome);
        // Declared inside the loop so that the override ends with its row. PATH then names an
        // empty folder alone, which also hides any xdg-utils installed on the machine.
        std::unique_ptr<ScopedEnvironment> noTools;
        if (!row.toolsInstalled)
            noTools.reset(new ScopedEnvironment("PATH", outside + "/empty"));
        EXPECT_EQ(Client::RegisterDesktopIntegration(program), row.registered);
        if (row.toolsInstalled)
            ExpectAllEightCommandsRanHere();
        else
            EXPECT_TRUE(RecordedCalls().empty());
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{});
    }
}

TEST_F(DesktopIntegrationTest, CommandsAreHandedTheReferenceFiles)
{
    ASSERT_TRUE(Client::RegisterDesktopIntegration(program));
    std::vector<RecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 8u);
    struct Handed
    {
        // Counts from 0, unlike the numbered folders of the log: index 1 is the second command,
        // "xdg-mime install".
        int call;
        const char* file;
    } handed[] = {{0, "gritbox-gbx-gbsave.desktop"}, {1, "gritbox-save.xml"}, {2, "gritbox-gbx.desktop"}};
    for (const Handed& h : handed)
    {
        // The golden file holds a placeholder where the program's folder belongs, because the
        // scratch folder's path is not known beforehand.
        std::string golden = TextOf(std::string(GRITBOX_TEST_SOURCE_DIR) + "/client/golden/" + h.file);
        EXPECT_EQ(TextOf(calls[h.call].folder + "/" + h.file),
                  Replaced(golden, "@PROGRAM_FOLDER@", programFolder))
            << h.file;
    }

    std::string xml = calls[1].folder + "/gritbox-save.xml";
    std::string namespaceUri;
    EXPECT_EQ(testing_support::RunCommand("xmllint --noout '" + xml + "'"), 0);
    // Asks for the namespace of the root element, whatever its prefix. The printed answer ends in
    // a newline, which the expected text includes.
    EXPECT_EQ(testing_support::RunCommand("xmllint --xpath 'namespace-uri(/*)' '" + xml + "'", &namespaceUri),
              0);
    EXPECT_EQ(namespaceUri, "http://www.freedesktop.org/standards/shared-mime-info\n");

    // Placed below the checks that do without Python, so that those have already run when PIL is
    // asked for.
    GRITBOX_REQUIRE_PYTHON("PIL");
    // Prints format, mode, size and the lowest and highest alpha of each image. The ends 0 and 255
    // show that an icon has both fully clear and fully solid pixels. For a mode other than RGBA
    // the list is empty, so alpha[0] raises and the exit status is no longer 0.
    const char script[] = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    image = Image.open(path)
    alpha = sorted(set(image.getchannel('A').getdata())) if image.mode == 'RGBA' else []
    print(image.format, image.mode, image.size[0], image.size[1], alpha[0], alpha[-1])
)";
    std::string output;
    EXPECT_EQ(testing_support::RunPython(
                  script,
                  {calls[3].folder + "/gritbox-save-32.png", calls[4].folder + "/gritbox-save-16.png"},
                  &output),
              0);
    EXPECT_EQ(output, "PNG RGBA 32 32 0 255\nPNG RGBA 16 16 0 255\n");
}

// GLib reads the entries as the desktop would and starts the program from them; the path is chosen to
// hold every character that the Exec line's quoting must carry through.
TEST_F(DesktopIntegrationTest, GlibStartsTheProgramFromEachEntryWithTheFileOrLink)
{
    GRITBOX_REQUIRE_PYTHON("gi");
    std::string oddFolder = outside + "/it's a \"test\" $HOME `folder`\\";
    fs::create_directories(oddFolder);
    // The last two characters are a backslash and the letter n, not a newline, so unescaping the
    // entry once too often would change the name. The folder's name ends in a backslash for a
    // similar reason.
    std::string oddProgram = oddFolder + "/grit box$1`x`\\n";
    InstallRecorderAt(oddProgram);
    ASSERT_TRUE(Client::RegisterDesktopIntegration(oddProgram));
    std::vector<RecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 8u);

    // A target that begins with a slash is turned into a file URI, and a link is passed as it is.
    // DO_NOT_REAP_CHILD leaves the children to the script, which waits for them so that the record
    // is finished before the test reads it. The number printed is that of the processes started.
    const char script[] = R"(
import os, sys
import gi
gi.require_version('Gio', '2.0')
from gi.repository import Gio, GLib
entry, target = sys.argv[1], sys.argv[2]
app = Gio.DesktopAppInfo.new_from_filename(entry)
if app is None:
    print('GLib refused the entry')
    sys.exit(2)
uri = Gio.File.new_for_path(target).get_uri() if target.startswith('/') else target
pids = []
app.launch_uris_as_manager([uri], None, GLib.SpawnFlags.SEARCH_PATH | GLib.SpawnFlags.DO_NOT_REAP_CHILD,
                           None, None, lambda info, pid, *rest: pids.append(pid), None)
for pid in pids:
    os.waitpid(pid, 0)
print(len(pids))
)";
    std::string saveFile = outside + "/a save 'file'.cgs";
    testing_support::WriteFile(saveFile, "a saved field");
    struct Launch
    {
        // The key is the argument expected in front of the target, and it also keeps the record
        // files of the two launches apart.
        std::string entry, target, key;
    } launches[] = {
        {calls[2].folder + "/gritbox-gbx.desktop", saveFile, "open"},
        {calls[0].folder + "/gritbox-gbx-gbsave.desktop", "gbsave:1234#comments", "gbsave"},
    };
    for (const Launch& launch : launches)
    {
        SCOPED_TRACE(launch.entry);
        std::string record = outside + "/record-" + launch.key;
        ScopedEnvironment recordTo("GRITBOX_RECORD", record);
        // This address leads to no bus, so the launch cannot lean on a session bus that happens to
        // be running.
        ScopedEnvironment noSessionBus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        std::string output;
        EXPECT_EQ(testing_support::RunPython(script, {launch.entry, launch.target}, &output), 0) << output;
        EXPECT_EQ(output, "1\n");
        testing_support::RecordedStart start = testing_support::ReadRecordedStart(record);
        // The file was handed over as a URI but has to arrive as a plain path, with its space and
        // quotes intact and as a single argument.
        EXPECT_EQ(start.arguments, (std::vector<std::string>{oddProgram, launch.key, launch.target}));
        // The script sets no working folder for the launch, so this one has to come from the
        // entry.
        EXPECT_EQ(start.workingFolder, oddFolder);
    }
}

TEST_F(DesktopIntegrationTest, ProgramPathsThatAnEntryCannotNameAreRefusedBeforeWriting)
{
    // The last literal is split because a hex escape takes in every hex digit after it, and the c
    // of "control" is one. Its bytes c2 85 are valid UTF-8 for a control character, whereas ff
    // cannot occur in UTF-8 at all.
    const std::string names[] = {"new\nline",
                                 "per%cent",
                                 "tab\tbed",
                                 "delete\x7f",
                                 "bad\xff"
                                 "utf8",
                                 "c1\xc2\x85"
                                 "control"};
    // The programs really exist under these names, so a refusal cannot be put down to a missing
    // file.
    for (const std::string& name : names)
        InstallRecorderAt(programFolder + "/" + name);
    fs::create_symlink(program, programFolder + "/linked");
    // In turn: two relative paths, a folder, the ending Linux adds to /proc/self/exe once the file
    // is deleted, a link to a good program, and no path.
    std::vector<std::string> refused = {
        "gritbox", "../install/gritbox", programFolder, program + " (deleted)", programFolder + "/linked",
        ""};
    for (const std::string& name : names)
        refused.push_back(programFolder + "/" + name);
    for (const std::string& path : refused)
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Client::RegisterDesktopIntegration(path));
        EXPECT_TRUE(RecordedCalls().empty());
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{});
    }
}

TEST_F(DesktopIntegrationTest, ReadOnlyWorkingFolderFailsAtTheFirstFileWithNoCommandRun)
{
    chmod(folder.c_str(), 0555);
    // The child returns 0 when the registration reports failure, so the status 0 expected below
    // stands for a result of false.
    int status = testing_support::RunInChildProcess(
        [&] { return Client::RegisterDesktopIntegration(program) ? 1 : 0; }, true);
    // Write permission is given back before any check, so the folder can be cleaned up whatever
    // the outcome.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(RecordedCalls().empty());
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{});
}

TEST_F(DesktopIntegrationTest, FileThatCannotBeWrittenEndsTheRunAndRemovesTheFilesWrittenSoFar)
{
    // The folder occupies the name of the second entry, so no file can be written there. Just the
    // first command is expected, so the failure has to come before "xdg-mime install", although
    // that command uses another file. The name left at the end is this folder.
    fs::create_directory("gritbox-gbx.desktop");
    EXPECT_FALSE(Client::RegisterDesktopIntegration(program));
    std::vector<RecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].words, kExpectedCommands[0]);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"gritbox-gbx.desktop"});
}

TEST_F(DesktopIntegrationTest, LinksPlantedUnderTheFileNamesAreReplacedNotFollowed)
{
    std::string victim = outside + "/victim";
    testing_support::WriteFile(victim, "keep me");
    // The names are relative and so land in the working folder. Writing through such a link would
    // overwrite the victim, which is compared below.
    for (const char* name : {"gritbox-save.xml", "gritbox-gbx.desktop", "gritbox-save-16.png"})
        fs::create_symlink(victim, name);
    EXPECT_TRUE(Client::RegisterDesktopIntegration(program));
    EXPECT_EQ(TextOf(victim), "keep me");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{});
    EXPECT_EQ(TextOf(RecordedCalls()[1].folder + "/gritbox-save.xml"),
              TextOf(std::string(GRITBOX_TEST_SOURCE_DIR) + "/client/golden/gritbox-save.xml"));
}

TEST_F(DesktopIntegrationTest, WithoutAPathTheRunningProgramIsRegistered)
{
    EXPECT_TRUE(Client::RegisterDesktopIntegration());
    std::vector<RecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 8u);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // The newlines on both sides make the match cover a whole line. The path is compared
    // unescaped, so the test program must lie at a path that needs no escaping in an Exec line.
    EXPECT_NE(TextOf(calls[2].folder + "/gritbox-gbx.desktop").find("\nExec=\"" + self + "\" open %f\n"),
              std::string::npos);
}
} // namespace
