/*
 * Checks how the property dialog turns a chosen particle field and a typed text into the value,
 * offset and kind held by a PropertyTool, and how it answers text it refuses. The fixture adds a
 * simulation, a tool and a UI harness to the game model fixture, whose client holds the
 * preferences. Those preferences are input when a window opens and output after a successful
 * apply, so a test stores them before it opens the window. One test feeds a table of texts
 * straight to ApplyValue; the others drive the window by key presses. Float and integer results
 * are both compared as the 32 bits stored in the tool.
 */
#include "screens/game/windows/PropertyWindow.h"

#include "GameModelFixture.h"
#include "UiHarness.h"
#include "WindowChecks.h"
#include "physics/Simulation.h"
#include "physics/particles/Particle.h"
#include "physics/tables/ElementIds.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/tools/PropertyTool.h"
#include "toolkit/DropDown.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Textbox.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

using ui_test::UiHarness;

namespace
{
// Every text the labels of the components show, panels included, one a line.
void CollectTexts(ui::Component* component, std::string& texts)
{
    // A component that is neither a label nor a panel adds nothing; a panel is searched
    // recursively, so nested labels come out in child order.
    if (auto* label = dynamic_cast<ui::Label*>(component))
    {
        texts += label->GetText() + "\n";
    }
    if (auto* panel = dynamic_cast<ui::Panel*>(component))
    {
        for (unsigned i = 0; i < panel->GetChildCount(); i++)
        {
            CollectTexts(panel->GetChild(i), texts);
        }
    }
}

std::string ShownTexts(const ui::Window& window)
{
    std::string texts;
    for (unsigned i = 0; i < window.GetComponentCount(); i++)
    {
        CollectTexts(window.GetComponent(i), texts);
    }
    return texts;
}

// Copies the bytes instead of converting the number, because the tool keeps a float field's value
// as raw bits: 1000.0f gives 0x447A0000, not 1000. memcpy does this without breaking the aliasing
// rules.
int32_t Bits(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The position in Particle::Fields() is also the option value in the drop-down and the number
// stored under "Prop.Type", so tests can name a field and stay right when the list is reordered.
// An unknown name records a failure but does not stop the test; the caller goes on with -1.
int FieldIndex(const std::string& name)
{
    std::vector<FieldDescriptor> fields = Particle::Fields();
    for (size_t index = 0; index < fields.size(); index++)
    {
        if (fields[index].name == name)
        {
            return static_cast<int>(index);
        }
    }
    ADD_FAILURE() << "no field " << name;
    return -1;
}

class PropertyWindowTest : public GameModelFixture
{
protected:
    void SetUp() override
    {
        GameModelFixture::SetUp();
        sim = std::make_unique<Simulation>();
    }
    void TearDown() override
    {
        // The harness goes before the base fixture is torn down, the reverse of the order in which
        // the two were set up.
        harness.reset();
        GameModelFixture::TearDown();
    }
    // The constructor makes the window the harness's current one, so tests don't push it
    // themselves.
    PropertyWindow* Open() { return new PropertyWindow(&tool, sim.get(), *client); }

    std::unique_ptr<UiHarness> harness = std::make_unique<UiHarness>();
    std::unique_ptr<Simulation> sim;
    PropertyTool tool;
};

// A marker put in the tool beforehand; it must differ from the expected result of each accepted
// case, or a missing write would go unnoticed.
constexpr int32_t kUnchanged = 0x5A5A5A5A;
} // namespace

TEST_F(PropertyWindowTest, ApplyValueStoresWhatTheTextMeansOrSaysWhyNot)
{
    const int32_t dust = PT_DUST;
    // The rows sit on both sides of each limit. For "flags", 4294967296 is 2^32, one more than 32
    // bits can hold, while 4294967295 fits in "dcolour" and reads back as -1. The same 0xFFFFFFFF
    // is accepted for "tmp" but refused as a type. An element's name works for "life" as well as
    // for "type", in either case of letters.
    const struct
    {
        const char* field;
        const char* text;
        int32_t expected; // the stored bits, or kUnchanged when the message is shown
        const char* message;
    } cases[] = {
        {"tmp", "0x1F", 31, nullptr},
        {"tmp", "#FF", 255, nullptr},
        {"tmp", " -12 ", -12, nullptr},
        {"tmp", "0xFFFFFFFF", -1, nullptr},
        {"tmp", "lots", kUnchanged, "Invalid value provided"},
        {"tmp", "12abc", kUnchanged, "Invalid value provided"},
        {"tmp", "0x", kUnchanged, "Invalid value provided"},
        {"tmp", "0xZZ", kUnchanged, "Invalid value provided"},
        {"tmp", "99999999999", kUnchanged, "Invalid value provided"},
        {"life", "dust", dust, nullptr},
        {"type", "DUST", dust, nullptr},
        {"type", "0", 0, nullptr},
        {"type", "300", kUnchanged, "Invalid Particle Type"},
        {"type", "-1", kUnchanged, "Invalid Particle Type"},
        {"type", "0xFFFFFFFF", kUnchanged, "Invalid Particle Type"},
        {"type", "250", kUnchanged, "Invalid Particle Type"}, // no element there
        {"dcolour", "0xFFFFFFFF", -1, nullptr},
        {"dcolour", "4294967295", -1, nullptr},
        {"dcolour", "-1", kUnchanged, "Invalid value provided"},
        {"flags", "4294967296", kUnchanged, "Invalid value provided"},
        {"temp", "1e3", Bits(1000.0f), nullptr},
        {"temp", "inf", kUnchanged, "Invalid value provided"},
        {"temp", "nan", kUnchanged, "Invalid value provided"},
        {"temp", "1e50", kUnchanged, "Invalid value provided"},
        {"temp", "3.5.1", kUnchanged, "Invalid value provided"},
        {"x", "611", Bits(611.0f), nullptr},
        {"x", "612", kUnchanged, "Invalid value provided"},
        {"y", "-2", kUnchanged, "Invalid value provided"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " = \"" + c.text + "\"");
        // The row with type 250 relies on this slot being empty; if an element is ever put there,
        // this stops the test with a clear cause.
        ASSERT_FALSE(sim->elements[250].Available);
        // Tool and preference are reset for each row, so a result left by the row before cannot
        // pass for this one's.
        tool.propertyValue = kUnchanged;
        client->StorePref("Prop.Value", Json::Value("before"));
        PropertyWindow* window = Open();
        window->property->SelectOptionByValue(FieldIndex(c.field));
        window->textField->SetText(c.text);
        window->ApplyValue();
        EXPECT_EQ(tool.propertyValue, c.expected);
        if (c.message)
        {
            auto* error = dynamic_cast<ErrorMessage*>(harness->Current());
            ASSERT_NE(error, nullptr);
            EXPECT_NE(ShownTexts(*error).find("Could not set property"), std::string::npos);
            EXPECT_NE(ShownTexts(*error).find(c.message), std::string::npos) << ShownTexts(*error);
            EXPECT_EQ(client->PrefString("Prop.Value", ""), "before");
            // The message lies on top of the property window, so it is popped and deleted first;
            // the Pop after the branches then takes the property window itself.
            harness->Pop();
            delete error;
        }
        else
        {
            // With no message on top, the window is still current: ApplyValue by itself does not
            // close it.
            EXPECT_EQ(harness->Current(), window);
            EXPECT_EQ(tool.propertyOffset, Particle::Fields()[FieldIndex(c.field)].offset);
            EXPECT_EQ(tool.propertyKind, Particle::Fields()[FieldIndex(c.field)].kind);
            EXPECT_EQ(client->PrefInteger("Prop.Type", -1), FieldIndex(c.field));
            EXPECT_EQ(client->PrefString("Prop.Value", ""), c.text);
        }
        harness->Pop();
        delete window;
    }
}

TEST_F(PropertyWindowTest, OpensFromThePreferencesAndOkayAppliesAndCloses)
{
    client->StorePref("Prop.Type", Json::Value(FieldIndex("temp")));
    client->StorePref("Prop.Value", Json::Value("500"));
    PropertyWindow* window = Open();
    EXPECT_EQ(harness->Current(), window);
    EXPECT_EQ(window->Size, ui::Vec2i(200, 87));
    EXPECT_EQ(window->property->GetSelectedOption().first, "temp");
    EXPECT_EQ(window->textField->GetText(), "500");
    EXPECT_TRUE(window->IsFocused(window->textField));
    ExpectComponentsInside(*window);

    // The arrow keys step through the fields.
    harness->PressKey(ui::Key::Down);
    // Relies on the field order vy, temp, flags. One step down and two up end on vy, and the last
    // Down returns to temp, so that Return applies 500 to the temperature.
    EXPECT_EQ(window->property->GetSelectedOption().first, "flags");
    harness->PressKey(ui::Key::Up);
    harness->PressKey(ui::Key::Up);
    EXPECT_EQ(window->property->GetSelectedOption().first, "vy");
    harness->PressKey(ui::Key::Down);

    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_NE(harness->Current(), window);
    EXPECT_EQ(tool.propertyValue, Bits(500.0f));
    EXPECT_EQ(tool.propertyOffset, offsetof(Particle, temp));
}

TEST_F(PropertyWindowTest, CancelAndAnEmptyTextLeaveTheToolAlone)
{
    // Set once for both windows: the checks at the end fail if either the cancelled "5" or the
    // empty text reached the tool.
    tool.propertyValue = kUnchanged;
    PropertyWindow* window = Open();
    window->textField->SetText("5");
    harness->PressKey(ui::Key::Escape);
    harness->Frame();
    EXPECT_NE(harness->Current(), window);

    window = Open();
    window->textField->SetText("");
    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_NE(harness->Current(), window);
    EXPECT_EQ(tool.propertyValue, kUnchanged);
    // The fallback "none" comes back because neither way of closing stored a value.
    EXPECT_EQ(client->PrefString("Prop.Value", "none"), "none");
}
