/*
 * Words an update offer and passes a click on to the controller. Both text functions look the
 * offer's type up through KindOf in one table, so a new kind of offer needs an entry there. They
 * are static and can be used before a notification exists.
 */
#include "screens/game/hud/UpdateNotification.h"

#include "client/UpdateOffer.h"
#include "screens/game/GameController.h"

#include <utility>

namespace
{
// The version of this program as the update server counts them.
constexpr int kModVersion = 1;

// Compared directly with the offer's Type, so the numbers must match those the offer carries.
enum OfferType
{
    kStable = 0,
    kBeta = 1,
    kSnapshot = 2,
};

struct OfferKind
{
    int type;
    const char* message;
    const char* release; // between the minor number and the build; null: a snapshot
};

const OfferKind kOfferKinds[] = {
    {kStable, "A new version is available - click here to update", " Stable, Build "},
    {kBeta, "A new beta is available - click here to update", " Beta, Build "},
    {kSnapshot, "A new snapshot is available - click here to update", nullptr},
};

// Returns a pointer into the static table, or null for an unlisted type; both callers handle the
// null.
const OfferKind* KindOf(const UpdateOffer& offer)
{
    for (const OfferKind& kind : kOfferKinds)
    {
        if (kind.type == offer.Type)
            return &kind;
    }
    return nullptr;
}
} // namespace

UpdateNotification::UpdateNotification(std::string message, GameController* controller)
    : Notification(std::move(message)), controller(controller)
{
}

void UpdateNotification::OnClicked()
{
    controller->ShowUpdatePrompt();
}

std::string UpdateNotification::MessageFor(const UpdateOffer& offer)
{
    const OfferKind* kind = KindOf(offer);
    return kind ? kind->message : "";
}

std::string UpdateNotification::PromptText(const UpdateOffer& offer)
{
    std::string text = "Are you sure you want to run the updater? Please save any changes before updating."
                       "\n\nCurrent version:\n Mod version " +
                       std::to_string(kModVersion) + "\nNew version:\n ";
    // For an unlisted type the new version stays blank.
    if (const OfferKind* kind = KindOf(offer))
    {
        // A stable offer with major 91, minor 3 and build 328 reads "91 3 Stable, Build 328". A
        // snapshot has no release text and shows its Time as the mod version.
        if (kind->release)
            text += std::to_string(offer.Major) + " " + std::to_string(offer.Minor) + kind->release +
                    std::to_string(offer.Build);
        else
            text += "Mod version " + std::to_string(offer.Time);
    }
    if (!offer.Changelog.empty())
        text += "\n\nChangelog:\n" + offer.Changelog;
    return text;
}
