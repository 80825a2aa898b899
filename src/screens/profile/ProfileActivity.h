#pragma once

#include <mutex>
#include <string>

#include "client/RequestListener.h"
#include "client/UserInfo.h"
#include "toolkit/WindowActivity.h"

namespace ui
{
class Button;
class Component;
class ScrollPanel;
} // namespace ui

// A user's public profile from the online server. One's own profile can have its location and biography
// edited and saved back. It shows itself when built and deletes itself when dismissed.
class ProfileActivity : public WindowActivity, public RequestListener
{
public:
    explicit ProfileActivity(std::string userName);
    // Unregisters from the broker first, so that a late answer reaches nobody.
    ~ProfileActivity() override;

    // Main thread.
    void NotifyRequestDone(void* result, int identifier) override;
    // Possibly the broker's worker thread: only records the failure for the next tick.
    void NotifyRequestFailed(int identifier) override;

    // Sends the edited location and biography; nothing while loading or saving, or for another's profile.
    void SaveChanges();

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnCancelRequested(int method) override;

private:
    ui::ScrollPanel* scrollPanel = nullptr;
    ui::Component* location = nullptr;
    ui::Component* bio = nullptr;
    ui::Button* saveButton = nullptr;
    UserInfo info;
    bool editable;
    // The server accepted the changes; main thread only.
    bool saved = false;
    // Guards the four below, which the broker's worker may set.
    std::mutex stateLock;
    bool loading = true;
    bool saving = false;
    bool failed = false;
    std::string failureMessage;

    void SetUserInfo(UserInfo newInfo);
    void ResizeArea();
};
