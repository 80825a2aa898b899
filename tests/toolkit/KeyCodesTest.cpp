/*
 * Compares the toolkit's key names and its modifier tests with SDL's key symbols. The first test
 * checks the numbers one by one, the second runs each key through the four Is functions. Both
 * tables are written out by hand, so a newly named key is covered only once it is added to them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "toolkit/KeyCodes.h"

namespace
{
// Windows compare the codes the frame loop hands over with these names; the platform's own key symbols
// are the reference.
TEST(KeyCodes, EveryNamedKeyIsThePlatformsSymbol)
{
    // The name is there only for the failure message, since a bare number would not tell which key
    // is wrong.
    struct Row
    {
        const char* name;
        int named;
        SDLKey platform;
    };
    const Row rows[] = {
        {"Backspace", ui::Key::Backspace, SDLK_BACKSPACE},
        {"Tab", ui::Key::Tab, SDLK_TAB},
        {"Return", ui::Key::Return, SDLK_RETURN},
        {"Escape", ui::Key::Escape, SDLK_ESCAPE},
        {"Space", ui::Key::Space, SDLK_SPACE},
        {"Backquote", ui::Key::Backquote, SDLK_BACKQUOTE},
        {"Delete", ui::Key::Delete, SDLK_DELETE},
        {"KeypadEnter", ui::Key::KeypadEnter, SDLK_KP_ENTER},
        {"Up", ui::Key::Up, SDLK_UP},
        {"Down", ui::Key::Down, SDLK_DOWN},
        {"Right", ui::Key::Right, SDLK_RIGHT},
        {"Left", ui::Key::Left, SDLK_LEFT},
        {"Insert", ui::Key::Insert, SDLK_INSERT},
        {"Home", ui::Key::Home, SDLK_HOME},
        {"End", ui::Key::End, SDLK_END},
        {"F1", ui::Key::F1, SDLK_F1},
        {"F2", ui::Key::F2, SDLK_F2},
        {"F3", ui::Key::F3, SDLK_F3},
        {"F5", ui::Key::F5, SDLK_F5},
        {"RightShift", ui::Key::RightShift, SDLK_RSHIFT},
        {"LeftShift", ui::Key::LeftShift, SDLK_LSHIFT},
        {"RightCtrl", ui::Key::RightCtrl, SDLK_RCTRL},
        {"LeftCtrl", ui::Key::LeftCtrl, SDLK_LCTRL},
        {"RightAlt", ui::Key::RightAlt, SDLK_RALT},
        {"LeftAlt", ui::Key::LeftAlt, SDLK_LALT},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.named, static_cast<int>(row.platform)) << row.name;
    // Letters and digits have no names of their own: code can compare a key with the plain
    // character, and one of each kind is checked.
    EXPECT_EQ('a', static_cast<int>(SDLK_a));
    EXPECT_EQ('0', static_cast<int>(SDLK_0));
}

TEST(KeyCodes, EachModifierTestTakesBothSidesAndNothingElse)
{
    // Holds both sides of each modifier and both return keys, with other keys and two plain
    // characters that the tests must turn down.
    const int named[] = {ui::Key::Backspace,
                         ui::Key::Tab,
                         ui::Key::Return,
                         ui::Key::Escape,
                         ui::Key::Space,
                         ui::Key::Backquote,
                         ui::Key::Delete,
                         ui::Key::KeypadEnter,
                         ui::Key::Up,
                         ui::Key::Down,
                         ui::Key::Right,
                         ui::Key::Left,
                         ui::Key::Insert,
                         ui::Key::Home,
                         ui::Key::End,
                         ui::Key::F1,
                         ui::Key::F2,
                         ui::Key::F3,
                         ui::Key::F5,
                         ui::Key::RightShift,
                         ui::Key::LeftShift,
                         ui::Key::RightCtrl,
                         ui::Key::LeftCtrl,
                         ui::Key::RightAlt,
                         ui::Key::LeftAlt,
                         'a',
                         '1'};
    // The expected answers come from SDL's symbols instead of ui::Key, so a wrong constant cannot
    // confirm itself. For KeypadEnter, IsReturn must be true and the other three false.
    for (int key : named)
    {
        EXPECT_EQ(ui::Key::IsReturn(key), key == SDLK_RETURN || key == SDLK_KP_ENTER) << key;
        EXPECT_EQ(ui::Key::IsShift(key), key == SDLK_LSHIFT || key == SDLK_RSHIFT) << key;
        EXPECT_EQ(ui::Key::IsCtrl(key), key == SDLK_LCTRL || key == SDLK_RCTRL) << key;
        EXPECT_EQ(ui::Key::IsAlt(key), key == SDLK_LALT || key == SDLK_RALT) << key;
    }
}
} // namespace
