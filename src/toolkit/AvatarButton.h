#pragma once

#include <string>

#include "toolkit/Component.h"

class PixelBuffer;

namespace ui
{
class AvatarButtonAction;

// A user's avatar picture, fetched once through the installed avatar requests when the button first
// ticks, and clickable. A right click opens its context menu, when it has one.
class AvatarButton : public Component
{
public:
    AvatarButton(Vec2i position, Vec2i size, std::string userName);
    // Unregisters from the avatar requests first, so that no picture reaches the deleted button.
    ~AvatarButton() override;

    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseUpOver(int localX, int localY, unsigned button) override;

    // A fetched picture (a PixelBuffer, owned from now on); a null result, a failure, is ignored.
    virtual void NotifyRequestDone(void* result, int identifier);
    // Runs the action's click when there is an action.
    virtual void TriggerAction();

    // Keeps the action (the button owns it) and deletes the one it replaces.
    void SetAction(AvatarButtonAction* newAction);
    const std::string& GetUserName() const { return userName; }
    // Another user's avatar: the picture held so far is dropped and the next tick fetches the new one.
    void SetUserName(std::string newUserName);
    // The picture, or null until one arrived.
    const PixelBuffer* GetAvatar() const { return avatar; }

private:
    PixelBuffer* avatar = nullptr;
    std::string userName;
    bool requested = false;
    bool hovered = false;
    bool pressed = false;
    AvatarButtonAction* action = nullptr;
};
} // namespace ui
