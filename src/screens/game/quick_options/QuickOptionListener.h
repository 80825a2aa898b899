#pragma once

class QuickOption;

// Told when a quick option may have changed its state; the game window's option buttons use it.
class QuickOptionListener
{
public:
    virtual ~QuickOptionListener() = default;
    virtual void OnOptionChanged(QuickOption* option) = 0;
};
