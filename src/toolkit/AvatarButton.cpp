/*
 * Shows a user's picture and reports left clicks on it. Tick asks the installed source once,
 * NotifyRequestDone takes ownership of the picture that arrives later, and Draw paints it from
 * then on. The source is given a bare pointer to the button, so the button withdraws itself before
 * it is deleted or changes user.
 */
#include "toolkit/AvatarButton.h"

#include <utility>

#include "platform/OwnedPointer.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "toolkit/AvatarButtonAction.h"
#include "toolkit/AvatarRequests.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
namespace
{
constexpr unsigned kLeftButton = 1;
constexpr unsigned kRightButton = 3;
} // namespace

AvatarButton::AvatarButton(Vec2i position, Vec2i size, std::string userName)
    : Component(position, size), userName(std::move(userName))
{
}

AvatarButton::~AvatarButton()
{
    if (AvatarRequests* requests = AvatarRequests::Installed())
        requests->ForgetListener(this);
    delete avatar;
    delete action;
}

void AvatarButton::SetUserName(std::string newUserName)
{
    if (newUserName == userName)
        return;
    // Done before the name changes, so that a picture still on its way for the old user cannot
    // show up under the new one.
    if (AvatarRequests* requests = AvatarRequests::Installed())
        requests->ForgetListener(this);
    userName = std::move(newUserName);
    delete avatar;
    avatar = nullptr;
    // Lets the next Tick ask again, which the flag would otherwise block.
    requested = false;
}

void AvatarButton::SetAction(AvatarButtonAction* newAction)
{
    ReplaceOwned(action, newAction);
}

void AvatarButton::Tick(float)
{
    if (avatar || requested || userName.empty())
        return;
    // One request per button: a failed one is not repeated.
    requested = true;
    if (AvatarRequests* requests = AvatarRequests::Installed())
        requests->FetchAvatar(userName, Size.X, Size.Y, this);
}

void AvatarButton::NotifyRequestDone(void* result, int)
{
    if (!result)
        return;
    ReplaceOwned(avatar, static_cast<PixelBuffer*>(result));
}

void AvatarButton::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    if (avatar)
        ScreenCanvas().BlitBuffer(avatar, screenPos.X, screenPos.Y, 255);
}

void AvatarButton::OnMouseEnter(int, int)
{
    hovered = true;
}

void AvatarButton::OnMouseLeave(int, int)
{
    hovered = false;
}

void AvatarButton::OnMouseDownOver(int localX, int localY, unsigned button)
{
    // The press is relative to the button but the menu opens at a screen position: a press at (3,
    // 4) on a button at (100, 50) opens it at (103, 54).
    if (button == kRightButton && Menu)
        Menu->Show(ScreenPosition() + Vec2i(localX, localY));
    else
        pressed = true;
}

void AvatarButton::OnMouseUpOver(int, int, unsigned button)
{
    if (button == kLeftButton && pressed)
    {
        pressed = false;
        TriggerAction();
    }
}

void AvatarButton::TriggerAction()
{
    if (action)
        action->OnClicked(this);
}
} // namespace ui
