#pragma once

class SplitButton;

// What a split button reports: a left click released over one of its two parts. The button owns its
// action and deletes it.
class SplitButtonAction
{
public:
    virtual void OnLeftPartClicked(SplitButton*) {}
    virtual void OnRightPartClicked(SplitButton*) {}
    virtual ~SplitButtonAction() = default;
};
