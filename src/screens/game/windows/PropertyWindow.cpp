/*
 * Turns typed text into the 32-bit value, offset and kind that the property tool holds. "OK" hands
 * ApplyValue to Close as a callback; ApplyValue picks a reader by the field's kind, checks the
 * result and writes to the tool and the preferences last. Integers and floats travel in the same
 * int32_t as raw bits, so the kind has to go with them. An option's value in the drop-down is its
 * index in properties, which links the choice, the stored preference and the field.
 */
#include "screens/game/windows/PropertyWindow.h"

#include "client/Client.h"
#include "physics/Simulation.h"
#include "physics/particles/Particle.h"
#include "physics/particles/ParticlePixel.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "screens/game/tools/PropertyTool.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace
{
constexpr ui::Vec2i kWindowSize(200, 87);
constexpr int kHighestElement = 255;

const char* const kErrorTitle = "Could not set property";
const char* const kInvalidValue = "Invalid value provided";
const char* const kInvalidType = "Invalid Particle Type";
const char* const kInvalidProperty = "Invalid property";

std::string Trimmed(const std::string& text)
{
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos)
    {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// The whole text as a number of the type in the base; nothing for anything else, out-of-range numbers
// included.
template <typename Number> std::optional<Number> ReadWhole(const std::string& text, int base)
{
    // from_chars takes no leading spaces, plus sign or "0x" prefix, and no minus for unsigned
    // types. It may also stop early, as at the "a" of "12a", so the end position is compared too.
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number, base);
    if (text.empty() || error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    return number;
}

// The digits of "0x1F" and "#1F", or nothing when the text has neither form.
std::optional<std::string> HexadecimalDigits(const std::string& text)
{
    // The size tests keep a bare "0x" or "#" from counting as hexadecimal; the x has to be lower
    // case.
    if (text.size() > 2 && text.compare(0, 2, "0x") == 0)
    {
        return text.substr(2);
    }
    if (text.size() > 1 && text[0] == '#')
    {
        return text.substr(1);
    }
    return std::nullopt;
}

// Copies the bits unchanged, so 4294967295 becomes -1 and reads back as the same unsigned number.
int32_t AsSigned(uint32_t bits)
{
    int32_t value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// strtof skips leading spaces and accepts "inf" and "nan", and a number too large, such as "1e99",
// comes back infinite; the finite test turns all of these non-finite results away. "0x1F" is read
// here as the number 31, not as a bit pattern.
std::optional<float> ReadFloat(const std::string& text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    char* stop = nullptr;
    float number = std::strtof(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || !std::isfinite(number))
    {
        return std::nullopt;
    }
    return number;
}

// The value of an integer field (kinds 0, 2 and 3) as its 32 bits: a hexadecimal number gives its bits,
// and for kind 0 an element's name stands for the element.
std::optional<int32_t> ReadIntegerField(const std::string& text, int kind, const Simulation& sim)
{
    // Hexadecimal comes first for all three kinds, and bad digits end the attempt rather than
    // being tried as a name or a decimal number.
    if (std::optional<std::string> digits = HexadecimalDigits(text))
    {
        std::optional<uint32_t> bits = ReadWhole<uint32_t>(*digits, 16);
        return bits ? std::optional<int32_t>(AsSigned(*bits)) : std::nullopt;
    }
    if (kind == FieldUnsignedInteger)
    {
        std::optional<uint32_t> number = ReadWhole<uint32_t>(text, 10);
        return number ? std::optional<int32_t>(AsSigned(*number)) : std::nullopt;
    }
    if (kind == FieldElementOrInteger)
    {
        // The name is tried before the number, so an element whose name consists of digits would
        // win over that number.
        int element = sim.FindElementByName(text);
        if (element >= 0)
        {
            return element;
        }
    }
    return ReadWhole<int32_t>(text, 10);
}

// Moves the focus to the text box once a field is chosen, so the value can be typed straight away.
class FocusTextOnChoice : public ui::DropDownAction
{
public:
    explicit FocusTextOnChoice(PropertyWindow* window) : window(window) {}
    void OnOptionChosen(ui::DropDown*, std::pair<std::string, int>) override
    {
        window->SetFocus(window->textField);
    }

private:
    PropertyWindow* window;
};
} // namespace

PropertyWindow::PropertyWindow(PropertyTool* tool, Simulation* sim, Client& client)
    : MessageWindow(ui::Vec2i(-1, -1), kWindowSize), tool(tool), sim(sim), client(client),
      properties(Particle::Fields())
{
    using namespace message_box;
    ui::Label* title = MakeTitle(Size.X, 14, "Edit property", ui::Palette::Lavender);
    title->Look.VerticalPlacement = ui::Style::VTop;
    AddComponent(title);

    ui::Button* okay = MakeButton(ui::Vec2i(0, 70), ui::Vec2i(Size.X, 17), "OK",
                                  [this]
                                  {
                                      Close(
                                          [this]
                                          {
                                              // An empty box closes the window without an error
                                              // and leaves the tool as it was.
                                              if (!textField->GetText().empty())
                                              {
                                                  ApplyValue();
                                              }
                                          });
                                  });
    AddComponent(okay);
    ConfirmButton = okay;

    property = new ui::DropDown(ui::Vec2i(8, 25), ui::Vec2i(Size.X - 16, 17));
    for (size_t index = 0; index < properties.size(); index++)
    {
        property->AddOption({properties[index].name, static_cast<int>(index)});
    }
    // Selected before the action is attached, since the action uses textField, which is not set
    // until further down.
    property->SelectOptionByValue(client.PrefInteger("Prop.Type", 0));
    property->Action = new FocusTextOnChoice(this);
    AddComponent(property);

    textField = new ui::Textbox(ui::Vec2i(8, 46), ui::Vec2i(Size.X - 16, 16),
                                client.PrefString("Prop.Value", ""), "[value]");
    textField->Look.HorizontalPlacement = ui::Style::HLeft;
    textField->Look.VerticalPlacement = ui::Style::VMiddle;
    AddComponent(textField);
    SetFocus(textField);

    ui::WindowManager::Instance().PushWindow(this);
}

void PropertyWindow::ApplyValue()
{
    int option = property->GetSelectedOption().second;
    std::string typed = textField->GetText();
    // The option may come from a stored preference or a step past the list's end, so it is checked
    // before it indexes properties.
    if (option < 0 || static_cast<size_t>(option) >= properties.size() || typed.empty())
    {
        return;
    }
    const FieldDescriptor& field = properties[option];
    // The trimmed text is what gets parsed, while the preference keeps the text as typed.
    const std::string text = Trimmed(typed);
    std::optional<int32_t> value;
    switch (field.kind)
    {
    case FieldElementOrInteger:
    case FieldSignedInteger:
    case FieldUnsignedInteger:
        value = ReadIntegerField(text, field.kind, *sim);
        break;
    case FieldFloat:
        if (std::optional<float> number = ReadFloat(text))
        {
            bool isPosition = field.offset == offsetof(Particle, x) || field.offset == offsetof(Particle, y);
            // The height also lands here for fields other than x and y, but the extent is used for
            // positions alone.
            int extent = field.offset == offsetof(Particle, x) ? kFieldWidth : kFieldHeight;
            // A position off the field leaves value empty and so ends in the same error as
            // unreadable text.
            if (!isPosition || PositionOnField(*number, extent))
            {
                int32_t bits;
                // The float's bits are kept, not its rounded number: 1.0 is stored as 1065353216.
                std::memcpy(&bits, &*number, sizeof(bits));
                value = bits;
            }
        }
        break;
    default:
        new ErrorMessage(kErrorTitle, kInvalidProperty, nullptr);
        return;
    }
    if (!value)
    {
        new ErrorMessage(kErrorTitle, kInvalidValue, nullptr);
        return;
    }
    // The range tests come before the lookup, so -1 or 256 never indexes the elements.
    if (field.name == "type" && (*value < 0 || *value > kHighestElement || !sim->elements[*value].Available))
    {
        new ErrorMessage(kErrorTitle, kInvalidType, nullptr);
        return;
    }
    // Nothing is written before this point, so a rejected value leaves the tool and the
    // preferences as they were.
    tool->propertyValue = *value;
    tool->propertyOffset = field.offset;
    tool->propertyKind = field.kind;
    client.StorePref("Prop.Type", Json::Value(option));
    client.StorePref("Prop.Value", Json::Value(typed));
}

void PropertyWindow::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    int option = property->GetSelectedOption().second;
    if (key == ui::Key::Up)
    {
        // Option values are consecutive indices, so one less is the entry above: from 3, Up asks
        // for 2.
        property->SelectOptionByValue(option - 1);
    }
    else if (key == ui::Key::Down)
    {
        property->SelectOptionByValue(option + 1);
    }
}

void PropertyWindow::OnCancelRequested(int)
{
    // Closes without a callback, so the typed value is dropped.
    Close();
}
