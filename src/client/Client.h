#pragma once

#include "client/ApiResult.h"
#include "client/SessionUser.h"
#include "client/UpdateOffer.h"
#include "platform/ExecutableSwap.h"

#include <atomic>
#include <ctime>
#include <deque>
#include <json/json.h>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class APIRequest;
class ClientListener;
class GameSave;
class RequestBroker;
class SaveFile;
class SaveRecord;
struct UserInfo;
class WebRequest;
struct ServerExchange;
namespace web
{
struct Request;
struct ExchangeLimits;
} // namespace web

// The request broker's side of the client's poll and stop: it delivers finished asynchronous requests on
// the main thread and stops its worker at exit.
class RequestDelivery
{
public:
    virtual ~RequestDelivery() = default;
    virtual void DeliverCompleted() = 0;
    virtual void StopWorker() = 0;
};

// The fields of a multipart form post in order: a name (or name, ':' and file name) and the value's bytes.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// A tag of the online server and how many saves carry it.
using TagCount = std::pair<std::string, int>;

// The decimal text of a number, "-" first when negative.
std::string FormatInt(int number);

// The program's door to the online service, the preferences and the local disk. All paths are relative
// to the working directory.
class Client
{
public:
    // The one client of the program, made on first use.
    static Client& Instance();

    // Reads the preferences file of the working directory. The program uses Instance(); tests make their
    // own clients so that nothing carries over from one test to the next. A blocking call gives up after
    // the deadline, in seconds (web::kExchangeDeadlineSeconds unless given).
    Client();
    explicit Client(int exchangeDeadlineSeconds);
    // Frees everything; it neither writes the preferences nor contacts a server.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Starts the HTTP layer with the proxy (empty: none), reads the stamp index and asks the main and the
    // mod's server for the start-up information, which Poll handles. The client's request broker then
    // delivers on Poll (unless another delivery was set) and serves the avatar buttons. Main thread, once.
    void Start(const std::string& proxy);
    // Delivers finished asynchronous requests and advances the start-up requests by one step each.
    void Poll();
    // Stops the request worker, closes pending downloads, shuts the HTTP layer down and writes the
    // preferences file.
    void Stop();
    // Shuts the HTTP layer down and starts it again with the proxy (empty: none).
    void RestartHttp(const std::string& proxy);
    // True while a start-up request is still running.
    bool StartupPending() const { return mainStartupRequest || modStartupRequest; }
    // Closes any request held in the pending-download slots.
    void ClearPendingDownloads();
    // What Poll delivers and Stop stops instead of the client's own request broker; not owned.
    void SetRequestDelivery(RequestDelivery* delivery) { requestDelivery = delivery; }
    // The client's request broker, made on first use. Main thread.
    RequestBroker& Broker();
    // The hook run at start when the preferences say an update has just been installed: the platform's
    // update finisher unless another is set.
    void SetUpdateFinisher(int (*finisher)()) { updateFinisher = finisher; }

    // The logged-in user (ID 0: nobody). Safe from any thread.
    SessionUser CurrentUser();
    // Replaces the user and tells every listener.
    void ChangeUser(const SessionUser& user);
    // Listeners are called in the order they subscribed; the client does not own them. A listener may
    // subscribe or unsubscribe listeners while it is notified: one that has been unsubscribed is not
    // called any more, one that has just subscribed hears from the next notification on.
    void Subscribe(ClientListener* listener);
    // Removes the first registration of the listener, if any.
    void Unsubscribe(ClientListener* listener);

    std::string Motd();
    // Stores the message of the day and tells every listener.
    void SetMotd(const std::string& message);
    UpdateOffer PendingUpdate() const { return updateOffer; }
    std::vector<std::pair<std::string, std::string>> Notifications() const { return notifications; }
    // Appends the (message, link) pair and tells every listener.
    void AddNotification(const std::pair<std::string, std::string>& notification);
    void BroadcastUpdateAvailable();
    void BroadcastUserChanged();
    void BroadcastMotd();
    void BroadcastNotification(const std::pair<std::string, std::string>& notification);
    // Advances a start-up request one step. Once it has finished, the handle is cleared before the reply
    // is handled, so that the freed record is forgotten even when handling it throws.
    void PollStartupReply(web::Request*& request, bool fromMainServer);
    // Handles the body of a start-up reply with status 200.
    void HandleStartupReply(const std::string& body, bool fromMainServer);

    // The servers, from the "Servers" preferences or the built-in defaults: host names, optionally with
    // ":" and a port.
    std::string MainServer();
    std::string StaticServer();
    std::string ModServer();
    // The public key that the mod's update packages are signed with, as 64 hex digits.
    std::string UpdatePublicKey();
    // The name of the server's bot account, whose comments are marked.
    std::string BotAccountName();

    // The reason of the last failed online call made on the calling thread: each thread keeps its own,
    // so that a worker's call never replaces the reason another thread is about to read.
    std::string LastError();
    void SetLastError(const std::string& text);
    // Judges a reply of the main server and sets the last error text: a redirect (302) is Ok; plain-text
    // replies must begin with "OK"; JSON replies are Ok when they hold nothing (an empty object or array,
    // null or a plain value) or are objects whose "Status" is 1 when present.
    ApiResult CheckServerReply(const char* body, int status, bool expectJson);
    // The same judgement with its reason handed back instead of stored.
    static ApiResult JudgeServerReply(const char* body, int status, bool expectJson, std::string& error);

    // Blocking calls on the main server; all but SignIn need a logged-in user and fail with "Not
    // authenticated", sending nothing, without one.
    ApiResult SignIn(const std::string& userName, const std::string& password, SessionUser& user);
    // The sign-in in its steps, for a caller that keeps its window drawing while the server answers: the
    // address and the fields (the name and the hash; the password goes no further), both on the main
    // thread; the exchange, on any thread, which wipes the hash once it is sent; then, on the main thread,
    // the reading of the reply, which fills the user and announces the notifications.
    std::string SignInUrl();
    static FormFields SignInFields(const std::string& userName, const std::string& password);
    static ServerExchange SendSignIn(const std::string& url, FormFields fields,
                                     const web::ExchangeLimits& limits);
    ApiResult ReadSignInReply(const ServerExchange& exchange, const std::string& userName, SessionUser& user);
    // The limits of this client's blocking exchanges, given up early when the flag is set (null: never).
    web::ExchangeLimits Limits(const std::atomic<bool>* cancelled = nullptr) const;
    ApiResult Vote(int saveId, int direction);
    ApiResult PostComment(int saveId, const std::string& comment);
    ApiResult SendReport(int saveId, const std::string& reason);
    ApiResult SetFavourite(int saveId, bool favourite);
    ApiResult DeleteOnlineSave(int saveId);
    ApiResult SetSaveUnpublished(int saveId);
    ApiResult SetSavePublished(int saveId);
    // The save's tags after the change, or null on failure; the caller owns the list.
    std::list<std::string>* AddSaveTag(int saveId, const std::string& tag);
    std::list<std::string>* RemoveSaveTag(int saveId, const std::string& tag);
    // Uploads the record's save; on Ok the record's id is the new save's.
    ApiResult PostSave(SaveRecord& record);

    // Blocking reads. The lists and records are the caller's; the lists are never null.
    std::vector<SaveRecord*>* BrowseSaves(int start, int count, const std::string& query,
                                          const std::string& sort, const std::string& category, int& total);
    std::vector<TagCount>* ListTags(int start, int count, const std::string& query, int& total);
    // The save's information without its data (date 0: the current version), or null.
    SaveRecord* FetchSaveInfo(int saveId, int date);
    // The save's bytes in a malloc'd buffer the caller frees, or null.
    unsigned char* FetchSaveData(int saveId, int date, int& length);
    // The same as a vector; empty on failure.
    std::vector<unsigned char> FetchSaveBytes(int saveId, int date);

    // The addresses of a save's information and data (date 0: the current version) and of a run of its
    // comments.
    std::string SaveInfoUrl(int saveId, int date);
    std::string SaveDataUrl(int saveId, int date);
    std::string CommentsUrl(int saveId, int start, int count);

    // Requests for RequestBroker::Submit, built but not submitted. Their results, owned by the listener:
    // a UserInfo; a non-null token that the profile was saved (nothing to free); a SaveRecord without a
    // save; a std::vector<CommentRecord>; the save's bytes as a std::vector<unsigned char>.
    APIRequest* GetUserInfoAsync(const std::string& userName);
    APIRequest* SaveUserInfoAsync(const UserInfo& info);
    APIRequest* GetSaveAsync(int saveId, int date);
    APIRequest* GetCommentsAsync(int saveId, int start, int count);
    WebRequest* FetchSaveDataAsync(int saveId, int date);

    // True when there was no preferences file at construction. A file that exists but cannot be read
    // is no first run: the player has settings in it.
    bool FirstRunFlag() const { return firstRun; }
    // What the player is to be told once at start about the preferences file: empty when it was read or
    // did not exist; otherwise why the settings in it are not used, and where the file was left.
    std::string PreferencesProblem() const { return preferencesProblem; }

    // Preferences by dotted path ("Renderer.ColourMode"). Each getter returns the fallback when the path is
    // missing, runs through a value that is not an object, or holds a value of another kind; a null
    // value reads as the empty string, 0 or false.
    std::string PrefString(const std::string& path, const std::string& fallback);
    double PrefNumber(const std::string& path, double fallback);
    int PrefInteger(const std::string& path, int fallback);
    unsigned int PrefUInteger(const std::string& path, unsigned int fallback);
    bool PrefBool(const std::string& path, bool fallback);
    // Arrays by dotted path: empty when the path is missing, not an array, or any element cannot be
    // converted.
    std::vector<std::string> PrefStringArray(const std::string& path);
    std::vector<double> PrefNumberArray(const std::string& path);
    std::vector<int> PrefIntegerArray(const std::string& path);
    std::vector<unsigned int> PrefUIntegerArray(const std::string& path);
    std::vector<bool> PrefBoolArray(const std::string& path);
    // Stores a copy of the value, creating the objects on the way; a path blocked by a value that is not
    // an object stores nothing.
    void StorePref(const std::string& path, const Json::Value& value);
    // Stores the values as an array; an empty list stores null.
    void StorePrefArray(const std::string& path, const std::vector<Json::Value>& values);
    // The value at the path inside the tree, or the fallback.
    static Json::Value FindPref(const Json::Value& tree, const std::string& path,
                                const Json::Value& fallback);
    // A copy of the tree with the value stored at the path; throws Json::Exception when the path is blocked.
    static Json::Value StorePrefAt(Json::Value tree, const std::string& path, const Json::Value& value);
    // Replaces the preferences with the text of a preferences file and restores the user saved in it.
    // False, with the preferences emptied, when the text is not a JSON object.
    bool LoadPreferences(const std::string& text, std::string& error);
    // Writes the preferences file whole (owner-only access); false, with the old file kept, on failure.
    bool SavePreferences();

    // The whole file; empty when it cannot be opened. A failure while reading is printed and thrown on.
    std::vector<unsigned char> ReadWholeFile(const std::string& path);
    // Writes the file whole or not at all: 0 when written, 1 on failure (printed, the old file kept).
    int WriteWholeFile(const std::vector<unsigned char>& bytes, const std::string& path);
    int WriteWholeFile(const std::vector<char>& bytes, const std::string& path);
    // True when the path names a file (not a directory) that can be opened for reading.
    bool FileIsReadable(const std::string& path);
    // Makes one directory (mode 0755): 0 on success, -1 on failure, also when it exists already.
    int CreateDirectory(const std::string& path);
    // Paths of the entries of the directory whose names have more than four characters, end with the
    // extension and whose path without it holds the search text, ignoring case; unsorted.
    std::vector<std::string> ListDirectory(const std::string& directory, const std::string& search,
                                           const std::string& extension);
    // The same for several extensions (the first that matches counts); here the search text is looked
    // for as given in the upper-cased path. No extensions accepts every entry.
    std::vector<std::string> ListDirectory(const std::string& directory, const std::string& search,
                                           const std::vector<std::string>& extensions);

    // Registers the program with the desktop through the xdg-utils commands: the save file type with its
    // icons, and the program as the opener of save files, stamps and "gbsave" links. The files it hands
    // to the commands are written into the working directory and deleted again. True when the entries,
    // the type and the defaults were registered; blocks until every command has finished.
    static bool RegisterDesktopIntegration();
    // The same for the program at programPath, which must be absolute and name a regular file.
    static bool RegisterDesktopIntegration(const std::string& programPath);

    // The folder of the stamp files and their index, in the working directory.
    static constexpr char kStampFolder[] = "stamps";
    // Reads the stamp index into the end of the stamp list; ids of a form this program never writes are
    // skipped. Done once at start-up.
    void LoadStampIndex();
    // Writes the save as a new stamp, lists it first and rewrites the index. Returns its id, or "" when
    // the stamp could not be written (nothing is listed then). The save stays the caller's.
    std::string StoreStamp(GameSave* save);
    // The same as if made at the given clock time in seconds.
    std::string StoreStamp(GameSave* save, time_t now);
    // A new file named by the id, holding the stamp's save, or its load error when the save is damaged.
    // The caller owns it.
    SaveFile* LoadStamp(const std::string& id);
    // Moves the id to the front of the list (adds it when missing) and rewrites the index.
    void PromoteStamp(const std::string& id);
    // Deletes a listed stamp's file and drops it from the list, without writing the index (the caller
    // writes it once, after all its removals); an id not listed deletes nothing. True when no file of
    // the stamp is left (a missing one counts as gone); a stamp whose file stays keeps its place in the
    // list. Safe from a task thread.
    bool RemoveStamp(const std::string& id);
    // Writes the index from the list (creating the stamp folder); false, with the old index kept, on failure.
    bool WriteStampIndex();
    // Rebuilds the list from the stamp files in the stamp folder and rewrites the index.
    void ScanStampDirectory();
    // The ids at positions start .. start + count - 1 that exist, most recent first.
    std::vector<std::string> StampIds(int start, int count);
    int StampCount();
    // Ten printable characters without a path separator: the ids this program makes from the clock, or
    // the first ten characters of a stamp file's name found by a rescan.
    static bool IsStampId(const std::string& id);

private:
    struct PendingDownload
    {
        web::Request* request = nullptr;
        int32_t first = 0;
        int32_t second = 0;
    };
    static constexpr int kPendingDownloadSlots = 5;

    template <typename Notify> void NotifyListeners(Notify notify);
    web::Request* BeginStartupRequest(const std::string& url, bool fromMainServer);
    void HandleUpdateOffers(const Json::Value& updates);
    // Adds every (Text, Link) of the reply's "Notifications" in order; throws Json::Exception at a value
    // of the wrong kind, after adding the ones before it.
    void AnnounceNotifications(const Json::Value& reply);
    // The session's credentials for a call that needs them; false, with "Not authenticated", without a login.
    bool RequireLogin(SessionUser& user);
    std::string MainUrl(const std::string& pathAndQuery);
    // The logged-in user's session key form for an address: "&Key=" and the key.
    std::string KeyQuery(const SessionUser& user);
    // A call on the main server that changes something: it needs a login, sends the header form of
    // authentication, and its reply is checked in the given mode.
    ApiResult AuthenticatedCall(const std::string& pathAndQuery, const FormFields* fields, bool expectJson,
                                std::string* reply = nullptr);
    std::list<std::string>* EditTag(const char* operation, int saveId, const std::string& tag);

    std::string StoreStampBytes(const std::vector<unsigned char>& bytes, time_t now);
    std::string NextStampId(time_t now);
    void DropStampId(const std::string& id);
    bool WriteStampIndexLocked();

    template <typename Result, typename Convert>
    Result PrefScalar(const std::string& path, const Result& fallback, Convert convert);
    template <typename Element, typename Convert>
    std::vector<Element> PrefArray(const std::string& path, Convert convert);
    void MovePreferencesAside(const std::string& reason);
    void KeepPreferencesFile(const std::string& reason, const std::string& problem);

    const int exchangeDeadlineSeconds;
    bool firstRun = false;
    // Set when the preferences file could not be read, or was damaged and could not be moved aside:
    // writing then would destroy the player's settings.
    bool preferencesFileKept = false;
    std::string preferencesProblem;

    std::mutex stampLock;
    std::deque<std::string> stampIds;
    time_t lastStampTime = 0;
    int stampCounter = 0;

    std::string messageOfTheDay;
    std::vector<std::pair<std::string, std::string>> notifications;
    web::Request* mainStartupRequest = nullptr;
    web::Request* modStartupRequest = nullptr;
    bool modNews = false;
    bool updateOffered = false;
    UpdateOffer updateOffer;
    PendingDownload pendingDownloads[kPendingDownloadSlots];
    RequestDelivery* requestDelivery = nullptr;
    std::unique_ptr<RequestBroker> broker;
    int (*updateFinisher)() = sys::FinishUpdate;

    // Guards the current user, which worker threads read too.
    std::mutex userLock;
    SessionUser currentUser;
    // Names this client's entry in each thread's last errors; never reused, so a client made where a
    // deleted one lived starts without its errors.
    const uint64_t errorSlot = NextErrorSlot();
    static uint64_t NextErrorSlot();

    // The update task stores and saves preferences from its own thread.
    std::mutex preferencesLock;
    Json::Value preferences;

    std::list<ClientListener*> listeners;
};
