#include "client/Client.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleModel.h"
#include "screens/console/ConsoleView.h"
#include "screens/console/GBXScriptInterface.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"

#include "../../client/ScratchWorkingFolder.h"
#include "UiHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// An interpreter that colours and whose last error can be seen in the history's right column.
class MarkingInterpreter : public CommandInterface
{
public:
    // The brackets separate the two texts of the box: GetText gives the raw line, GetShownText the
    // line after it has passed through here.
    std::string HighlightCommand(const std::string& line) override { return "<" + line + ">"; }
    int ExecuteCommand(const std::string&) override
    {
        // Counted so a test can show that submitting a line on this screen does not by itself run
        // it.
        executed++;
        return 0;
    }
    void SetLastError(const std::string& text) { lastError = text; }
    int executed = 0;
};

class ConsoleScreen : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        client = std::make_unique<Client>();
        harness = std::make_unique<ui_test::UiHarness>();
    }
    void TearDown() override
    {
        // The controller was built on a reference to the client, so it goes while the client still
        // exists. The scratch folder is torn down last, mirroring SetUp.
        controller.reset();
        harness.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }

    void Open()
    {
        // A controller that already exists is reused, so reopening shows the same model and text.
        // Building it this late also lets a test store preferences first.
        if (!controller)
        {
            controller = std::make_unique<ConsoleController>(nullptr, &interpreter, *client);
        }
        harness->Push(controller->View());
    }
    // Dereferences the controller, so it must have been created first, normally by Open.
    ui::Textbox& Box() { return *controller->View()->CommandBox(); }
    // A key and the frame after it, as the frame loop delivers them.
    void Press(int key, uint16_t character = 0, bool shift = false)
    {
        harness->PressKey(key, character, shift);
        harness->Frame();
    }
    void Submit(const std::string& line)
    {
        harness->Type(line);
        Press(ui::Key::Return, ui::Key::Return);
    }
    bool Shown() const { return harness->Current() == controller->View(); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ConsoleHistoryEntry& entry : controller->Model()->History())
        {
            texts.push_back(entry.Text);
        }
        return texts;
    }
    // The text of the label at a window point, or "(none)".
    std::string LabelAt(int x, int y) const
    {
        // The cast also gives null for a component that is not a label, so such points read
        // "(none)" instead of failing.
        auto* label = dynamic_cast<ui::Label*>(ui_test::UiHarness::ComponentAt(*controller->View(), x, y));
        return label ? label->GetText() : "(none)";
    }

    MarkingInterpreter interpreter;
    std::unique_ptr<Client> client;
    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<ConsoleController> controller;
};

TEST_F(ConsoleScreen, KeysTypeRecordRecallAndHide)
{
    Open();
    harness->Type("set x");
    EXPECT_EQ(Box().GetText(), "set x");
    EXPECT_EQ(Box().GetShownText(), "<set x>");

    // Set before Return, because the entry takes the interpreter's last error as its result when
    // the line is recorded.
    interpreter.SetLastError("was here");
    Press(ui::Key::Return, ui::Key::Return);
    EXPECT_EQ(Box().GetText(), "");
    EXPECT_EQ(Box().GetShownText(), "");
    Submit("two");
    harness->Type("three");
    EXPECT_EQ(Box().GetText(), "three");
    Press(ui::Key::KeypadEnter, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"set x", "two", "three"}));
    EXPECT_EQ(controller->Model()->History()[0].ResultText, "was here");
    EXPECT_EQ(interpreter.executed, 0);
    EXPECT_TRUE(Shown());

    // Rows: newest directly above the box, left the line, right its result.
    EXPECT_EQ(LabelAt(5, 118 + 8), "three");
    // Each older entry sits 16 pixels higher, at 118, 102 and 86; the added 8 aims inside the row
    // and not at its edge.
    EXPECT_EQ(LabelAt(5, 102 + 8), "two");
    EXPECT_EQ(LabelAt(5, 86 + 8), "set x");
    EXPECT_EQ(LabelAt(320, 86 + 8), "was here");

    Press(ui::Key::Up);
    EXPECT_EQ(Box().GetText(), "three");
    EXPECT_EQ(Box().GetShownText(), "<three>");
    Press(ui::Key::Up);
    Press(ui::Key::Up);
    Press(ui::Key::Up); // stays on the oldest
    EXPECT_EQ(Box().GetText(), "set x");
    EXPECT_EQ(controller->Model()->CurrentIndex(), 0u);
    // From index 0, three presses reach 3, one past the last entry, which stands for the new empty
    // line. The fourth must not move further.
    for (int i = 0; i < 4; i++)
    {
        Press(ui::Key::Down); // the last one stays on the new line
    }
    EXPECT_EQ(Box().GetText(), "");
    EXPECT_EQ(controller->Model()->CurrentIndex(), 3u);

    // With shift the key types its character; without shift, below, the same key hides the
    // console.
    Press(ui::Key::Backquote, '~', true);
    EXPECT_EQ(Box().GetText(), "~");
    EXPECT_TRUE(Shown());
    Press(ui::Key::Backquote, ui::Key::Backquote);
    EXPECT_FALSE(Shown());
    Open();
    EXPECT_EQ(Box().GetText(), "~"); // hiding keeps the line
    Press(ui::Key::Escape, ui::Key::Escape);
    EXPECT_FALSE(Shown());
}

TEST_F(ConsoleScreen, EmptyAndLoadLinesHide)
{
    Open();
    // Return on an empty box closes the console and leaves no history entry.
    Press(ui::Key::Return, ui::Key::Return);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Texts().empty());

    Open();
    Submit("!load");
    // Without an argument the line is recorded but the console stays open; with "123" it is
    // recorded, the box is cleared and the console hides.
    EXPECT_TRUE(Shown());
    Submit("!load 123");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Box().GetText(), "");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"!load", "!load 123"}));
}

TEST_F(ConsoleScreen, HistoryKeepsTheNewest25AndShows8)
{
    Open();
    for (int i = 1; i <= 26; i++)
    {
        // One line more than the history holds, so "line1" has to fall out.
        Submit("line" + std::to_string(i));
    }
    std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 25u);
    EXPECT_EQ(texts.front(), "line2");
    EXPECT_EQ(texts.back(), "line26");
    // The top row is seven rows above the newest: 118 - 7 * 16 = 6, and 26 - 7 gives "line19".
    EXPECT_EQ(LabelAt(5, 6 + 8), "line19");
    int labels = 0;
    for (unsigned i = 0; i < controller->View()->GetComponentCount(); i++)
    {
        labels += dynamic_cast<ui::Textbox*>(controller->View()->GetComponent(i)) == nullptr;
    }
    // Eight rows of two labels, line and result; the text box is left out of the count.
    EXPECT_EQ(labels, 16);
}

TEST_F(ConsoleScreen, HistoryIsStoredForPythonsJson)
{
    std::vector<Json::Value> stored;
    for (int i = 0; i < 30; i++)
    {
        stored.emplace_back("old" + std::to_string(i));
    }
    // Must come before Open, as the controller takes its history from the preferences when it is
    // built. Of old0 to old29 the newest 25 remain, starting at old5.
    client->StorePrefArray("Console.History", stored);
    Open();
    EXPECT_EQ(Texts().size(), 25u);
    EXPECT_EQ(Texts().front(), "old5");
    EXPECT_EQ(controller->Model()->CurrentIndex(), 25u);
    Submit("new \"quoted\"");
    // The preferences are saved with the controller gone, so the history must already be in the
    // client. The new line pushed out old5, leaving old6 first.
    controller.reset();
    ASSERT_TRUE(client->SavePreferences());

    std::string output;
    ASSERT_EQ(testing_support::RunPython("import json,sys\n"
                                         "h = json.load(open('gritbox.pref'))['Console']['History']\n"
                                         "print(len(h), h[0], h[-1])\n",
                                         {}, &output),
              0);
    EXPECT_EQ(output, "25 old6 new \"quoted\"\n");
}

TEST_F(ConsoleScreen, DrawsATranslucentStripWithTwoLines)
{
    Open();
    Submit("create sand 10,10");
    harness->Frame();
    harness->SavePng("console.png");
    uint32_t inside = harness->Pixel(600, 60);
    uint32_t boxTop = harness->Pixel(600, 134);
    uint32_t bottom = harness->Pixel(600, 150);
    // Grey channels: the two white lines over the dark strip, the lower one less translucent.
    auto red = [](uint32_t pixel) { return static_cast<int>(pixel >> 16 & 0xFF); };
    // Compares brightness by order, not by exact values, so the test does not depend on precise
    // blending.
    EXPECT_GT(red(boxTop), red(inside));
    EXPECT_GT(red(bottom), red(boxTop));
}

TEST_F(ConsoleScreen, ShowsTheInterpretersColours)
{
    GBXScriptInterface real(nullptr, nullptr);
    // Set directly so that Open does not build a controller on the marking interpreter.
    controller = std::make_unique<ConsoleController>(nullptr, &real, *client);
    harness->Push(controller->View());
    harness->Type("set 1");
    EXPECT_EQ(Box().GetText(), "set 1");
    // Colour marks, a backspace character and a letter, appear in the shown text alone; the raw
    // text above stays as typed.
    EXPECT_EQ(Box().GetShownText(), "\btset \bo1 ");
}
} // namespace
