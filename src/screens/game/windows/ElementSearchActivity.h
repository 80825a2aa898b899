#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/WindowActivity.h"

class GameController;
class Tool;
class ToolButton;

// Finds a tool by part of its name: a search box over a grid of the matching tools' buttons, exact
// names first, then names that begin with the text, then names that hold it. Return or "OK" takes the
// first result for the left button; clicking a result takes it for the slot of the mouse button used.
class ElementSearchActivity : public WindowActivity
{
public:
    // Shows the search over the tools (not owned), in the order given, with every tool listed.
    ElementSearchActivity(GameController* controller, std::vector<Tool*> tools);
    ~ElementSearchActivity() override;

    // Rebuilds the result buttons for the text, letter case aside.
    virtual void FilterTools(std::string query);

    // The first tool of the current ranking, also when it ranks beyond the buttons shown; null when
    // nothing matches.
    Tool* GetFirstResult() const { return firstResult; }
    const std::vector<ToolButton*>& GetToolButtons() const { return toolButtons; }

    class ToolAction;

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    GameController* controller;
    std::vector<Tool*> tools;
    std::vector<ToolButton*> toolButtons;
    Tool* firstResult = nullptr;
    bool exitRequested = false;

    // Makes the tool the slot's active tool and closes; the other slots are not chosen here.
    void ChooseTool(int slot, Tool* tool);
    void RequestExit() { exitRequested = true; }
    void AddResultButton(Tool* tool, ui::Vec2i position);
};
