#pragma once

// A self-contained window that its opener creates, shows and forgets: it closes and deletes itself
// when it is done. Main thread only.
class Activity
{
public:
    // Closes the activity for good; it deletes itself.
    virtual void Dismiss() {}
    // Puts it on top of the screen.
    virtual void Show() {}
    // Takes it off the screen when it is on top, without deleting it.
    virtual void Hide() {}
    virtual ~Activity() = default;
};
