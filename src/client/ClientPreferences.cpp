/*
 * Holds the player's settings as one JSON tree, filled from a file at construction, read through
 * typed lookups by dotted path and written back by SavePreferences. What the constructor meets
 * decides the run: no file marks a first run, an unreadable file blocks saving, and a damaged one
 * is renamed so that its name is free again. Setters change the tree alone, so nothing reaches the
 * disk before SavePreferences. preferencesLock guards the tree; the signed-in user lives apart
 * under userLock and is copied in on load and out on save.
 */
#include "client/Client.h"

#include "client/Http.h"

#include "client/FileHelpers.h"
#include "client/PreferencesText.h"
#include "client/RequestBroker.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kPreferencesFile[] = "gritbox.pref";
// A damaged preferences file is kept under its name with this suffix (and a number when taken).
const char kKeptAsideSuffix[] = ".bad";
// Bounds the search: the names tried are the bare ".bad", then "-2" up to "-1000".
const int kKeptAsideNames = 1000;
const char kLeftAsItIs[] = " The game starts with its default settings and leaves the file as it is: "
                           "settings changed in this run are not saved.";

// Cuts at the first dot, so "a.b.c" gives "a" and "b.c". Without a dot it returns false and leaves
// head and rest untouched.
bool SplitPath(const std::string& path, std::string& head, std::string& rest)
{
    size_t dot = path.find('.');
    if (dot == std::string::npos)
    {
        return false;
    }
    head = path.substr(0, dot);
    rest = path.substr(dot + 1);
    return true;
}

// A first free name of the form "gritbox.pref.bad", "gritbox.pref.bad-2", ...; empty when all are taken.
std::string FreeKeptAsideName()
{
    std::string base = std::string(kPreferencesFile) + kKeptAsideSuffix;
    for (int number = 1; number <= kKeptAsideNames; number++)
    {
        std::string name = number == 1 ? base : base + "-" + std::to_string(number);
        if (!PathExists(name))
        {
            return name;
        }
    }
    return "";
}

// The whole preferences file into bytes: 0, or the error that kept it from being read (ENOENT when there
// is none). A symbolic link is followed, so that a link loop or a link to a folder is an error too.
int ReadPreferencesFile(std::vector<unsigned char>& bytes)
{
    const int fd = open(kPreferencesFile, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return errno;
    }
    struct stat info;
    const bool read = fstat(fd, &info) == 0 && ReadToEnd(fd, info.st_size, bytes);
    // errno is copied before close can change it.
    const int readError = read ? 0 : errno;
    close(fd);
    return readError;
}

// Reads the user saved by SavePreferences; throws Json::Exception when a member has the wrong kind.
SessionUser ReadSavedUser(const Json::Value& tree)
{
    // The const lookup yields null for an absent member instead of adding it, and null converts to
    // 0 or "". A file without a user thus gives ID 0, which means nobody is signed in.
    const Json::Value& saved = tree["User"];
    SessionUser user;
    user.ID = saved["ID"].asInt();
    user.Username = saved["Username"].asString();
    user.SessionID = saved["SessionID"].asString();
    user.SessionKey = saved["SessionKey"].asString();
    user.Elevation = SessionUser::ElevationFromName(saved["Elevation"].asString());
    return user;
}
} // namespace

Client::Client() : Client(web::kExchangeDeadlineSeconds) {}

Client::Client(int exchangeDeadlineSeconds) : exchangeDeadlineSeconds(exchangeDeadlineSeconds)
{
    std::vector<unsigned char> bytes;
    const int readError = ReadPreferencesFile(bytes);
    // Only ENOENT counts as a first run. Any other error means something is there, and treating it
    // as absent would let a later save replace it.
    if (readError == ENOENT)
    {
        firstRun = true;
        return;
    }
    if (readError != 0)
    {
        const std::string reason = strerror(readError);
        KeepPreferencesFile(reason, std::string("Your preferences file \"") + kPreferencesFile +
                                        "\" could not be read (" + reason + ")." + kLeftAsItIs);
        return;
    }
    std::string error;
    if (!LoadPreferences(std::string(bytes.begin(), bytes.end()), error))
    {
        MovePreferencesAside(error);
    }
}

bool Client::LoadPreferences(const std::string& text, std::string& error)
{
    Json::Value tree;
    // The object check runs only after a successful parse, so it cannot replace the parser's
    // message. From here on, error alone decides between success and failure.
    if (ParsePreferencesText(text, tree, error) && !tree.isObject())
    {
        error = "the file does not hold a JSON object";
    }
    std::lock_guard<std::mutex> guard(preferencesLock);
    if (!error.empty())
    {
        // Null serves as the empty tree: lookups return their fallbacks, and the first store turns
        // it into an object.
        preferences = Json::Value();
        return false;
    }
    preferences = tree;
    try
    {
        // The user is read whole into a local first, so a throw halfway leaves currentUser as it
        // was. userLock is then taken inside preferencesLock; code nesting them the other way
        // round could deadlock with this.
        SessionUser user = ReadSavedUser(preferences);
        std::lock_guard<std::mutex> userGuard(userLock);
        currentUser = user;
    }
    catch (const Json::Exception&)
    {
        // A user entry of the wrong shape restores nobody; the rest of the file still counts.
    }
    return true;
}

// Keeping the damaged file matters: the defaults written at exit would otherwise replace the player's
// discovered elements and achievements for good.
void Client::MovePreferencesAside(const std::string& reason)
{
    std::string keptName = FreeKeptAsideName();
    // rename would replace an existing target, hence the search for a free name first. After a
    // successful move preferencesFileKept is not set, so SavePreferences may write a new file.
    if (!keptName.empty() && rename(kPreferencesFile, keptName.c_str()) == 0)
    {
        std::cerr << "Preferences: " << kPreferencesFile << " could not be read (" << reason
                  << "); kept it as " << keptName << " and using defaults" << std::endl;
        preferencesProblem = std::string("Your preferences file \"") + kPreferencesFile +
                             "\" is damaged. It was kept as \"" + keptName +
                             "\" and the game starts with its default settings.";
        return;
    }
    KeepPreferencesFile(reason + "; it could not be moved aside",
                        std::string("Your preferences file \"") + kPreferencesFile +
                            "\" is damaged and could not be kept aside." + kLeftAsItIs);
}

// The file is never written in this run: the settings the game changes stay in memory only.
void Client::KeepPreferencesFile(const std::string& reason, const std::string& problem)
{
    // SavePreferences tests this flag and refuses to write while it is set.
    preferencesFileKept = true;
    preferencesProblem = problem;
    std::cerr << "Preferences: " << kPreferencesFile << " could not be read (" << reason
              << "); using defaults and leaving the file as it is" << std::endl;
}

bool Client::SavePreferences()
{
    // One copy of the user is taken up front, so the members written below all belong to the same
    // user even if another thread signs in or out meanwhile.
    SessionUser user = CurrentUser();
    std::ostringstream text;
    {
        std::lock_guard<std::mutex> guard(preferencesLock);
        if (user.ID != 0)
        {
            Json::Value& saved = preferences["User"];
            // Indexing a number, text or array by name would throw, so anything but an object is
            // replaced. An existing object is kept, along with members not set here.
            if (!saved.isObject())
            {
                saved = Json::Value(Json::objectValue);
            }
            saved["ID"] = user.ID;
            saved["SessionID"] = user.SessionID;
            saved["SessionKey"] = user.SessionKey;
            saved["Username"] = user.Username;
            saved["Elevation"] = SessionUser::ElevationName(user.Elevation);
        }
        else
        {
            // Null overwrites the previous session; the next load reads it as ID 0.
            preferences["User"] = Json::Value();
        }
        // The tree becomes text while the lock is held, so the slower file write below can run
        // without it.
        text << preferences;
    }
    if (preferencesFileKept)
    {
        std::cerr << "Preferences: not writing " << kPreferencesFile << " over the damaged file kept there"
                  << std::endl;
        return false;
    }
    std::string bytes = text.str();
    std::string error;
    // The text includes the session ID and key, hence the owner-only access.
    if (!WriteFileThroughLinks(kPreferencesFile, bytes.data(), bytes.size(), FileAccess::OwnerOnly, error))
    {
        std::cerr << "Preferences: could not write " << kPreferencesFile << ": " << error << std::endl;
        return false;
    }
    return true;
}

// Walks one path part per call: "Servers.Main" looks up "Servers", then "Main" inside it. A
// missing or non-object step ends in the fallback. A member that exists but holds null is returned
// as null, so it converts to 0, "" or false instead of the fallback.
Json::Value Client::FindPref(const Json::Value& tree, const std::string& path, const Json::Value& fallback)
{
    if (!tree.isObject())
    {
        return fallback;
    }
    std::string head, rest;
    if (!SplitPath(path, head, rest))
    {
        return tree.isMember(path) ? tree[path] : fallback;
    }
    return FindPref(tree[head], rest, fallback);
}

// Works on a copy and returns it changed. Storing true at "version.update" in an empty tree
// recurses with a null member, gets back {"update": true} and puts that under "version"; siblings
// along the path are kept.
Json::Value Client::StorePrefAt(Json::Value tree, const std::string& path, const Json::Value& value)
{
    std::string head, rest;
    if (!SplitPath(path, head, rest))
    {
        tree[path] = value;
        return tree;
    }
    // The const lookup throws for a tree that is neither an object nor null, before anything changes.
    Json::Value member = static_cast<const Json::Value&>(tree)[head];
    tree[head] = StorePrefAt(member, rest, value);
    return tree;
}

void Client::StorePref(const std::string& path, const Json::Value& value)
{
    std::lock_guard<std::mutex> guard(preferencesLock);
    try
    {
        // The assignment happens only once StorePrefAt has returned, so a throw leaves the old
        // tree whole. With "a" holding 5, storing "a.b" changes nothing.
        preferences = StorePrefAt(preferences, path, value);
    }
    catch (const Json::Exception&)
    {
        // A path blocked by a number, text or array stores nothing, as documented.
    }
}

// The lock is left to StorePref, since std::mutex must not be locked twice by one thread. An empty
// list is stored as null, which PrefArray reads back as empty.
void Client::StorePrefArray(const std::string& path, const std::vector<Json::Value>& values)
{
    Json::Value array;
    for (const Json::Value& value : values)
    {
        array.append(value);
    }
    StorePref(path, array);
}

namespace
{
// Runs one of JsonCpp's conversions, which throw for values of another kind or out of range.
template <typename Result, typename Convert>
Result ConvertOr(const Json::Value& value, Result fallback, Convert convert)
{
    try
    {
        return convert(value);
    }
    catch (const Json::Exception&)
    {
        return fallback;
    }
}

// Numbers and booleans convert to text here too, so a stored 5 reads as "5"; arrays and objects
// throw.
std::string AsString(const Json::Value& value)
{
    return value.asString();
}
double AsNumber(const Json::Value& value)
{
    return value.asDouble();
}
// A fraction is cut, 3.7 to 3, while 3000000000 is out of range and throws.
int AsInteger(const Json::Value& value)
{
    return value.asInt();
}
// A stored -1 throws, so the caller gets its fallback and not a huge wrapped number.
unsigned int AsUInteger(const Json::Value& value)
{
    return value.asUInt();
}
bool AsBool(const Json::Value& value)
{
    return value.asBool();
}
} // namespace

// The fallback serves twice: as a JSON value when the path is missing, and directly when the
// stored value does not convert. Must not be called with preferencesLock held.
template <typename Result, typename Convert>
Result Client::PrefScalar(const std::string& path, const Result& fallback, Convert convert)
{
    std::lock_guard<std::mutex> guard(preferencesLock);
    return ConvertOr(FindPref(preferences, path, Json::Value(fallback)), fallback, convert);
}

std::string Client::PrefString(const std::string& path, const std::string& fallback)
{
    return PrefScalar(path, fallback, AsString);
}

double Client::PrefNumber(const std::string& path, double fallback)
{
    return PrefScalar(path, fallback, AsNumber);
}

int Client::PrefInteger(const std::string& path, int fallback)
{
    return PrefScalar(path, fallback, AsInteger);
}

unsigned int Client::PrefUInteger(const std::string& path, unsigned int fallback)
{
    return PrefScalar(path, fallback, AsUInteger);
}

bool Client::PrefBool(const std::string& path, bool fallback)
{
    return PrefScalar(path, fallback, AsBool);
}

// All or nothing: the result has either each element in its stored order or none. A missing path
// and a value that is not an array also give an empty list.
template <typename Element, typename Convert>
std::vector<Element> Client::PrefArray(const std::string& path, Convert convert)
{
    std::lock_guard<std::mutex> guard(preferencesLock);
    Json::Value array = FindPref(preferences, path, Json::Value());
    std::vector<Element> result;
    if (!array.isArray())
    {
        return result;
    }
    try
    {
        for (Json::ArrayIndex i = 0; i < array.size(); i++)
        {
            result.push_back(convert(array[i]));
        }
    }
    catch (const Json::Exception&)
    {
        // Elements converted before the bad one are dropped as well: [1, "x", 3] read as integers
        // gives an empty list, not {1}.
        result.clear();
    }
    return result;
}

// The element type is spelled out in these wrappers because it cannot be deduced from the
// arguments.
std::vector<std::string> Client::PrefStringArray(const std::string& path)
{
    return PrefArray<std::string>(path, AsString);
}

std::vector<double> Client::PrefNumberArray(const std::string& path)
{
    return PrefArray<double>(path, AsNumber);
}

std::vector<int> Client::PrefIntegerArray(const std::string& path)
{
    return PrefArray<int>(path, AsInteger);
}

std::vector<unsigned int> Client::PrefUIntegerArray(const std::string& path)
{
    return PrefArray<unsigned int>(path, AsUInteger);
}

std::vector<bool> Client::PrefBoolArray(const std::string& path)
{
    return PrefArray<bool>(path, AsBool);
}
