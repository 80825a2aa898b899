#pragma once

#include <string>

namespace ui
{
class AvatarButton;

// Where avatar buttons get their pictures: the request broker installs its implementation at start-up
// and delivers each picture on the main thread through AvatarButton::NotifyRequestDone. Without one,
// avatars stay empty. Main thread only.
class AvatarRequests
{
public:
    virtual ~AvatarRequests() = default;
    // Starts fetching the user's avatar at the size for the button.
    virtual void FetchAvatar(const std::string& userName, int width, int height, AvatarButton* button) = 0;
    // Nothing more may reach the button (it is being deleted).
    virtual void ForgetListener(AvatarButton* button) = 0;

    // The source every avatar button uses from now on (not owned; null removes it).
    static void Install(AvatarRequests* requests);
    static AvatarRequests* Installed();
};
} // namespace ui
