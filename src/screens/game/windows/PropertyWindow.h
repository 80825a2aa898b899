#pragma once

#include "physics/painting/FieldDescriptor.h"
#include "screens/dialogs/MessageWindow.h"

#include <string>
#include <vector>

class Client;
class PropertyTool;
class Simulation;

namespace ui
{
class DropDown;
class Textbox;
} // namespace ui

// The "Edit property" dialog: a particle field and a value for the property tool. It shows itself when
// made, starts from the preferences "Prop.Type" and "Prop.Value", and deletes itself when closed.
class PropertyWindow : public MessageWindow
{
public:
    // The tool, the simulation and the client are borrowed and must outlive the window.
    PropertyWindow(PropertyTool* tool, Simulation* sim, Client& client);

    // Reads the text box as a value of the chosen field and, when it is one, hands it to the tool and
    // stores both in the preferences; otherwise reports why in an error box and changes nothing.
    void ApplyValue();

    ui::DropDown* property;
    ui::Textbox* textField;

protected:
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnCancelRequested(int method) override;

private:
    PropertyTool* tool;
    Simulation* sim;
    Client& client;
    std::vector<FieldDescriptor> properties;
};
