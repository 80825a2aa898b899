#pragma once

namespace ui
{
class AvatarButton;

// What an avatar button reports to the screen that built it. The button owns its action and deletes it.
class AvatarButtonAction
{
public:
    // A left click was released over the avatar.
    virtual void OnClicked(AvatarButton*) {}
    virtual ~AvatarButtonAction() = default;
};
} // namespace ui
