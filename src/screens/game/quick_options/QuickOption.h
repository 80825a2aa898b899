#pragma once

#include <string>
#include <vector>

class GameModel;
class QuickOptionListener;

// One of the one-letter toggle buttons at the right edge of the game screen. A click runs Activate,
// then NotifyListeners, which lets every listener read IsOn again.
class QuickOption
{
public:
    // The only kind built: a toggle.
    static constexpr int kToggle = 0;

    QuickOption(std::string icon, std::string description, GameModel* model);
    virtual void Activate();
    virtual ~QuickOption();
    QuickOption(const QuickOption&) = delete;
    QuickOption& operator=(const QuickOption&) = delete;
    virtual bool IsOn() const;
    virtual int GetChoiceIndex() const;
    virtual int GetChoiceCount() const;

    // The option owns its listeners and deletes them with itself.
    void AddListener(QuickOptionListener* listener);
    void NotifyListeners();
    std::string GetIcon() const { return icon; }
    std::string GetDescription() const { return description; }
    int GetKind() const { return kind; }

protected:
    std::vector<QuickOptionListener*> listeners;
    GameModel* model; // borrowed
    int kind = kToggle;
    std::string icon;
    std::string description;
};
