#include "client/Client.h"
#include "client/FileHelpers.h"
#include "client/SaveTypeIcon.h"
#include "platform/SystemServices.h"

#include <bson/bson.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const char kMimeFile[] = "gritbox-save.xml";
const char kLinkEntryFile[] = "gritbox-gbx-gbsave.desktop";
const char kFileEntryFile[] = "gritbox-gbx.desktop";
const char kLargeIconFile[] = "gritbox-save-32.png";
const char kSmallIconFile[] = "gritbox-save-16.png";
const char kIconName[] = "application-vnd.gritbox.save";
const char kSaveType[] = "application/vnd.gritbox.save";
const char kLinkType[] = "x-scheme-handler/gbsave";

constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;

const char kMimeDescription[] =
    "<?xml version=\"1.0\"?>\n"
    "\t<mime-info xmlns='http://www.freedesktop.org/standards/shared-mime-info'>\n"
    "\t<mime-type type=\"application/vnd.gritbox.save\">\n"
    "\t\t<comment>Gritbox save</comment>\n"
    "\t\t<glob pattern=\"*.cgs\"/>\n"
    "\t\t<glob pattern=\"*.stm\"/>\n"
    "\t</mime-type>\n"
    "</mime-info>\n";

// The files in the order they are written; each command runs once the file it follows is written.
enum DesktopFile
{
    MimeDescription,
    LinkEntry,
    FileEntry,
    LargeIcon,
    SmallIcon,
    DesktopFileCount
};

const char* const kFileNames[DesktopFileCount] = {kMimeFile, kLinkEntryFile, kFileEntryFile, kLargeIconFile,
                                                  kSmallIconFile};

struct DesktopCommand
{
    DesktopFile after;
    // The icon commands may fail (a desktop without an icon cache) without undoing the registration.
    bool registers;
    std::vector<std::string> words;
};

const DesktopCommand kCommands[] = {
    {LinkEntry, true, {"xdg-desktop-menu", "install", kLinkEntryFile}},
    {FileEntry, true, {"xdg-mime", "install", kMimeFile}},
    {FileEntry, true, {"xdg-desktop-menu", "install", kFileEntryFile}},
    {SmallIcon,
     false,
     {"xdg-icon-resource", "install", "--noupdate", "--context", "mimetypes", "--size", "32", kLargeIconFile,
      kIconName}},
    {SmallIcon,
     false,
     {"xdg-icon-resource", "install", "--noupdate", "--context", "mimetypes", "--size", "16", kSmallIconFile,
      kIconName}},
    {SmallIcon, false, {"xdg-icon-resource", "forceupdate"}},
    {SmallIcon, true, {"xdg-mime", "default", kFileEntryFile, kSaveType}},
    {SmallIcon, true, {"xdg-mime", "default", kLinkEntryFile, kLinkType}},
};

struct EntryKind
{
    const char* mimeType;
    const char* commandLineTail;
};

const EntryKind kLinkEntryKind = {kLinkType, "gbsave %u"};
const EntryKind kFileEntryKind = {kSaveType, "open %f"};

// A desktop entry value can carry neither control characters nor text that is not UTF-8, and a '%' in
// the command line would read as a field code.
bool FitsDesktopEntry(const std::string& path)
{
    if (!bson_utf8_validate(path.c_str(), path.size(), false))
    {
        return false;
    }
    for (size_t i = 0; i < path.size(); i++)
    {
        unsigned char byte = static_cast<unsigned char>(path[i]);
        bool c1Control =
            byte == 0xC2 && i + 1 < path.size() && static_cast<unsigned char>(path[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || byte == '%' || c1Control)
        {
            return false;
        }
    }
    return true;
}

// The value escapes of a desktop entry: a backslash stands for itself only when doubled.
std::string EscapedValue(const std::string& text)
{
    std::string escaped;
    for (char c : text)
    {
        escaped += c;
        if (c == '\\')
        {
            escaped += '\\';
        }
    }
    return escaped;
}

// One quoted argument of an Exec line: inside double quotes, the four characters that keep a meaning
// there are preceded by a backslash.
std::string QuotedArgument(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
        {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string ProgramDirectory(const std::string& programPath)
{
    size_t lastSlash = programPath.rfind('/');
    return lastSlash == 0 ? "/" : programPath.substr(0, lastSlash);
}

std::string DesktopEntry(const EntryKind& kind, const std::string& programPath)
{
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Gritbox\n"
                       "Comment=Physics sandbox game\n") +
           "MimeType=" + kind.mimeType + ";\n" + "NoDisplay=true\n" + "Categories=Game\n" +
           "Exec=" + EscapedValue(QuotedArgument(programPath)) + " " + kind.commandLineTail + "\n" +
           "Path=" + EscapedValue(ProgramDirectory(programPath)) + "\n";
}

std::vector<std::string> DesktopFileContents(const std::string& programPath)
{
    auto text = [](const std::vector<unsigned char>& bytes)
    { return std::string(bytes.begin(), bytes.end()); };
    std::vector<std::string> contents(DesktopFileCount);
    contents[MimeDescription] = kMimeDescription;
    contents[LinkEntry] = DesktopEntry(kLinkEntryKind, programPath);
    contents[FileEntry] = DesktopEntry(kFileEntryKind, programPath);
    contents[LargeIcon] = text(SaveTypeIconPng(kLargeIconSize));
    contents[SmallIcon] = text(SaveTypeIconPng(kSmallIconSize));
    return contents;
}

void DeleteFiles(int count)
{
    for (int i = 0; i < count; i++)
    {
        unlink(kFileNames[i]);
    }
}
} // namespace

bool Client::RegisterDesktopIntegration()
{
    char* path = sys::ExecutablePath();
    if (!path)
    {
        fprintf(stderr, "Cannot register with the desktop: the program's own path is unknown\n");
        return false;
    }
    std::string programPath = path;
    free(path);
    return RegisterDesktopIntegration(programPath);
}

bool Client::RegisterDesktopIntegration(const std::string& programPath)
{
    if (!sys::IsAbsoluteRegularFile(programPath))
    {
        fprintf(stderr, "Cannot register with the desktop: %s is not a program file\n", programPath.c_str());
        return false;
    }
    // The path itself is not printed here: it holds characters that do not belong in a line of text.
    if (!FitsDesktopEntry(programPath))
    {
        fprintf(stderr, "Cannot register with the desktop: a desktop entry cannot name the program's path\n");
        return false;
    }
    std::vector<std::string> contents = DesktopFileContents(programPath);
    bool registered = true;
    for (int file = 0; file < DesktopFileCount; file++)
    {
        std::string error;
        // Written by rename, so that a link planted under the name is replaced rather than followed.
        if (!WriteFileAtomically(kFileNames[file], contents[file].data(), contents[file].size(),
                                 FileAccess::Shared, error))
        {
            fprintf(stderr, "Cannot write %s: %s\n", kFileNames[file], error.c_str());
            DeleteFiles(file);
            return false;
        }
        for (const DesktopCommand& command : kCommands)
        {
            if (command.after == file && sys::RunProgram(command.words) != 0 && command.registers)
            {
                registered = false;
            }
        }
    }
    DeleteFiles(DesktopFileCount);
    return registered;
}
