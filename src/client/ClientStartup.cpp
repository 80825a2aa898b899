#include "client/Client.h"

#include "client/Http.h"
#include "client/JsonInput.h"
#include "client/ProgramVersion.h"
#include "client/RequestBroker.h"
#include "client/ServerReplies.h"

#include <cstdlib>
#include <memory>

namespace
{
struct ServerSetting
{
    const char* preference;
    const char* fallback;
};

// Built-in hosts lead nowhere on purpose: a player or a test names a real server in the preferences.
const ServerSetting kMainServer = {"Servers.Main", "saves.gritbox.example"};
const ServerSetting kStaticServer = {"Servers.Static", "static.gritbox.example"};
const ServerSetting kModServer = {"Servers.Mod", "mod.gritbox.example"};
const ServerSetting kBotAccount = {"Servers.BotAccount", "GritboxBot"};
// The Ed25519 public key, in hex, that update packages must be signed with. The built-in key's secret half
// was never kept: a build that ships updates names its own key here.
const ServerSetting kUpdateKey = {"Servers.UpdateKey",
                                  "f6b2b937b56115f20207e8b203199d3a7634630a1681af05576994ed1cbdb8f0"};

// Build numbers only grow from one version to the next, whatever the major and minor numbers say: a
// higher build is newer on its own, and the update server may offer a beta by its build alone.
bool BetaIsNewer(int major, int minor, int build)
{
    using namespace program_version;
    return major > kMajor || (major == kMajor && minor > kMinor) || build > kBuild;
}
} // namespace

std::string Client::MainServer()
{
    return PrefString(kMainServer.preference, kMainServer.fallback);
}

std::string Client::StaticServer()
{
    return PrefString(kStaticServer.preference, kStaticServer.fallback);
}

std::string Client::ModServer()
{
    return PrefString(kModServer.preference, kModServer.fallback);
}

std::string Client::UpdatePublicKey()
{
    return PrefString(kUpdateKey.preference, kUpdateKey.fallback);
}

std::string Client::BotAccountName()
{
    return PrefString(kBotAccount.preference, kBotAccount.fallback);
}

void Client::Start(const std::string& proxy)
{
    if (PrefBool("version.update", false))
    {
        StorePref("version.update", false);
        if (updateFinisher)
        {
            updateFinisher();
        }
    }
    web::Startup(proxy.empty() ? nullptr : proxy.c_str());
    LoadStampIndex();
    mainStartupRequest = BeginStartupRequest("http://" + MainServer() + "/Startup.json", true);
    modStartupRequest = BeginStartupRequest("http://" + ModServer() + "/GBX/Startup.json", false);
    modNews = true;
    RequestBroker& requests = Broker();
    if (!requestDelivery)
    {
        requestDelivery = &requests;
    }
    ui::AvatarRequests::Install(&requests);
}

RequestBroker& Client::Broker()
{
    if (!broker)
    {
        broker = std::make_unique<RequestBroker>(*this);
    }
    return *broker;
}

web::Request* Client::BeginStartupRequest(const std::string& url, bool fromMainServer)
{
    web::Request* request = web::NewRequest(url.c_str(), nullptr, 0);
    SessionUser user = CurrentUser();
    if (user.ID != 0)
    {
        // The mod's server only learns the name; the session stays with the main server.
        if (fromMainServer)
            web::AddAuthHeaders(request, FormatInt(user.ID).c_str(), nullptr, user.SessionID.c_str());
        else
            web::AddAuthHeaders(request, user.Username.c_str(), nullptr, nullptr);
    }
    return request;
}

void Client::Poll()
{
    if (requestDelivery)
    {
        requestDelivery->DeliverCompleted();
    }
    if (mainStartupRequest)
    {
        PollStartupReply(mainStartupRequest, true);
    }
    if (modStartupRequest)
    {
        PollStartupReply(modStartupRequest, false);
    }
}

void Client::Stop()
{
    if (requestDelivery)
    {
        requestDelivery->StopWorker();
    }
    ClearPendingDownloads();
    web::Shutdown();
    SavePreferences();
}

void Client::RestartHttp(const std::string& proxy)
{
    web::Shutdown();
    web::Startup(proxy.empty() ? nullptr : proxy.c_str());
}

void Client::PollStartupReply(web::Request*& request, bool fromMainServer)
{
    if (!web::PollRequest(request))
    {
        return;
    }
    int status = 0, length = 0;
    std::unique_ptr<char, decltype(&free)> body(web::FinishRequest(request, &status, &length), &free);
    request = nullptr;
    if (status == 200 && body)
    {
        HandleStartupReply(std::string(body.get(), static_cast<size_t>(length)), fromMainServer);
    }
}

void Client::HandleStartupReply(const std::string& body, bool fromMainServer)
{
    Json::Value parsed;
    std::string error;
    if (!json_input::Parse(body, parsed, error))
    {
        return;
    }
    const Json::Value& reply = parsed;
    // A value of the wrong kind ends the handling where it stands; what is done stays done.
    try
    {
        if (fromMainServer && !reply["Session"].asBool())
        {
            ChangeUser(SessionUser());
        }
        AnnounceNotifications(reply);
        if (!fromMainServer || !modNews)
        {
            SetMotd(reply["MessageOfTheDay"].asString());
            HandleUpdateOffers(reply["Updates"]);
        }
    }
    catch (const Json::Exception&)
    {
    }
}

void Client::AnnounceNotifications(const Json::Value& reply)
{
    for (const Json::Value& notification : server_replies::ArrayMember(reply, "Notifications"))
    {
        AddNotification({notification["Text"].asString(), notification["Link"].asString()});
    }
}

void Client::HandleUpdateOffers(const Json::Value& updates)
{
    if (!updateOffered)
    {
        const Json::Value& beta = updates["Beta"];
        int major = beta["Major"].asInt();
        int minor = beta["Minor"].asInt();
        int build = beta["Build"].asInt();
        std::string file = beta["File"].asString();
        std::string changelog = beta["Changelog"].asString();
        if (BetaIsNewer(major, minor, build))
        {
            updateOffered = true;
            updateOffer = UpdateOffer(0, file, changelog, UpdateOffer::Beta);
            updateOffer.Major = major;
            updateOffer.Minor = minor;
            updateOffer.Build = build;
        }
    }
    const Json::Value& snapshot = updates["Snapshot"];
    int number = snapshot["Snapshot"].asInt();
    std::string file = snapshot["File"].asString();
    std::string changelog = snapshot["Changelog"].asString();
    if (number > program_version::kSnapshot)
    {
        updateOffered = true;
        updateOffer = UpdateOffer(number, file, changelog, UpdateOffer::Snapshot);
    }
    if (updateOffered)
    {
        BroadcastUpdateAvailable();
    }
}
