#pragma once

#include <string>

// A clickable message on the game screen, kept in the game model's list until it is removed.
class Notification
{
public:
    explicit Notification(std::string message);
    virtual ~Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // Runs the notification's action; the plain notification has none.
    virtual void OnClicked();

    std::string message;
};
