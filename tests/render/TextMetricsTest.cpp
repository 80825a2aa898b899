/*
 * Checks the pixel arithmetic of Canvas's text functions: line widths, blocks, positions, hit
 * tests and word wrapping. A table pairs a lambda with the number it must give, and the closing
 * loop runs the lambdas and compares. Functions that hand back results through pointers go through
 * small helpers that return or pack them as one int, so that such cases fit the same table.
 */
#include "render/Canvas.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
struct MetricCase
{
    const char* what;
    // Runs when the loop calls it, not while the table is built.
    std::function<int()> measure;
    int expected;
};

int TextBlockWidth(const char* text)
{
    // Both start without a value, so MeasureTextBlock must write both even for empty text, where
    // the table expects 0 and 10.
    int width, height;
    Canvas::MeasureTextBlock(text, &width, &height);
    return width;
}

int TextBlockHeight(const char* text)
{
    int width, height;
    Canvas::MeasureTextBlock(text, &width, &height);
    return height;
}

// Packs the three results of CharPosition into one number: x, y and lines.
int Position(const char* text, int n)
{
    int x, y;
    // n counts bytes, escapes included: in "\brAB" a count of 3 passes the two-byte escape and A,
    // giving x 6, while a count of 1 cuts the escape and stops at x 0. MeasurePrefix counts glyphs
    // instead, so 1 reaches past A there.
    int lines = Canvas::CharPosition(text, n, &x, &y);
    // Can be read back while lines stays below 10 and y below 1000: 60122 is x 6, y 12 and 2
    // lines.
    return x * 10000 + y * 10 + lines;
}

int WrappedPosition(const char* text, int n, int width)
{
    int x, y;
    // Five A's reach the width 30 exactly, and the position after them is already x 0, y 12; after
    // four it is still x 24, y 0.
    Canvas::WrappedCharPosition(text, n, width, &x, &y);
    // Needs y below 1000: 24000 is x 24, y 0, and 6012 is x 6, y 12.
    return x * 1000 + y;
}

// Widths used below: A 6, B 6, C 6, D 6, a 5, b 5, space 5, 0x0E 5, 0x01 5, 0x0A 5.
TEST(TextMetricsTest, MeasuresAndHitTestsTextAsTheWidgetsExpect)
{
    // MeasureText and MeasurePrefix give the summed widths less 1: AB is 6 + 6 - 1 = 11, and text
    // without glyphs gives -1. Blocks and positions use the full sum, 12. A block is 10 high plus
    // 12 for each line break, so two breaks give 34, while wrapped text counts 12 for each line,
    // the first included.
    const MetricCase cases[] = {
        {"empty text", [] { return Canvas::MeasureText(""); }, -1},
        {"one letter", [] { return Canvas::MeasureText("A"); }, 5},
        {"preset colour adds nothing", [] { return Canvas::MeasureText("\bgA"); }, 5},
        {"restore measures as a blank glyph", [] { return Canvas::MeasureText("A\x0E"); }, 10},
        {"inversion measures as a blank glyph", [] { return Canvas::MeasureText("\x01"); }, 4},
        {"escapes only", [] { return Canvas::MeasureText("\bg\x0F\x01\x02\x03"); }, -1},
        {"explicit colour adds nothing",
         []
         {
             // The literal is split because a hex escape takes in the hex digits that follow:
             // \x03B would be the single byte 0x3B, and the letter B would be gone.
             return Canvas::MeasureText("A\x0F\x01\x02\x03"
                                        "B");
         },
         11},
        {"lone 0x08 ends the text", [] { return Canvas::MeasureText("AB\b"); }, 11},
        {"short 0x0F ends the text", [] { return Canvas::MeasureText("A\x0F\x01\x02"); }, 5},
        {"0x0F with a zero byte ends the text",
         [] { return Canvas::MeasureText(std::string("A\x0F\x01\0B", 5)); }, 5},
        {"new line is a blank glyph on one line", [] { return Canvas::MeasureText("A\nA"); }, 16},
        {"string overload", [] { return Canvas::MeasureText(std::string("AB")); }, 11},

        {"prefix of two", [] { return Canvas::MeasurePrefix("ABC", 2); }, 11},
        {"prefix skips escapes", [] { return Canvas::MeasurePrefix("\brAB", 1); }, 5},
        {"prefix of none", [] { return Canvas::MeasurePrefix("ABC", 0); }, -1},
        {"prefix of empty text", [] { return Canvas::MeasurePrefix("", 3); }, -1},
        {"prefix longer than the text", [] { return Canvas::MeasurePrefix("AB", 9); }, 11},

        {"second A's left half does not fit 8", [] { return Canvas::CharsThatFit("AAAA", 8); }, 1},
        {"left half exactly at the edge", [] { return Canvas::CharsThatFit("AAAA", 9); }, 1},
        {"left half inside 10", [] { return Canvas::CharsThatFit("AAAA", 10); }, 2},
        {"escapes are not counted",
         []
         {
             // A glyph fits when its start plus half its width lies below the limit: the second A
             // gives 6 + 3 = 9, which fails at 9 and passes at 10. The split keeps \x01A from
             // becoming one byte.
             return Canvas::CharsThatFit("\brA\x0F\x01\x01\x01"
                                         "A",
                                         10);
         },
         2},
        {"nothing fits 0", [] { return Canvas::CharsThatFit("AAAA", 0); }, 0},
        {"everything fits", [] { return Canvas::CharsThatFit("AAAA", 100); }, 4},

        {"block width", [] { return TextBlockWidth("a\nbb"); }, 10},
        {"block height", [] { return TextBlockHeight("a\nbb"); }, 22},
        {"empty block width", [] { return TextBlockWidth(""); }, 0},
        {"empty block height", [] { return TextBlockHeight(""); }, 10},
        {"widest line wins", [] { return TextBlockWidth("AB\nA\n"); }, 12},
        {"trailing break counts", [] { return TextBlockHeight("AB\nA\n"); }, 34},
        {"block ignores escapes",
         []
         {
             // Split for the same reason, here against \x01B.
             return TextBlockWidth("\bgA\x0F\x01\x01\x01"
                                   "B");
         },
         12},

        {"position of nothing", [] { return Position("AB", 0); }, 1},
        {"position after one glyph", [] { return Position("AB", 1); }, 60001},
        {"position after a break", [] { return Position("A\nB", 2); }, 122},
        {"position on the second line", [] { return Position("A\nB", 3); }, 60122},
        {"escape straddling the count ends the walk", [] { return Position("\brAB", 1); }, 1},
        {"escape consumed before a glyph", [] { return Position("\brAB", 3); }, 60001},
        {"position past the end", [] { return Position("AB", 10); }, 120001},

        {"point at the start", [] { return Canvas::CharAtPoint("AB", 0, 5); }, 0},
        {"point right of A's centre", [] { return Canvas::CharAtPoint("AB", 4, 5); }, 1},
        {"point past the only line", [] { return Canvas::CharAtPoint("AB", 100, 5); }, 2},
        {"point past the first line", [] { return Canvas::CharAtPoint("AB\nCD", 100, 5); }, 3},
        {"point on the second line", [] { return Canvas::CharAtPoint("AB\nCD", 0, 15); }, 3},
        {"point below the last line", [] { return Canvas::CharAtPoint("AB\nCD", 0, 30); }, 5},
        {"point skips escapes whole", [] { return Canvas::CharAtPoint("\brAB", 4, 0); }, 3},

        {"wrapped height of nothing", [] { return Canvas::WrappedTextHeight("", 100); }, 12},
        {"word moves down when little room is left",
         [] { return Canvas::WrappedTextHeight("AAAA AAAA", 30); }, 24},
        {"both words fit", [] { return Canvas::WrappedTextHeight("AAAA AAAA", 60); }, 12},
        {"long word breaks at the edge", [] { return Canvas::WrappedTextHeight("AAAAAAAAAA", 30); }, 36},
        {"new line breaks", [] { return Canvas::WrappedTextHeight("A\nA", 100); }, 24},
        {"wrapped position before the edge", [] { return WrappedPosition("AAAAAAAAAA", 4, 30); }, 24000},
        {"glyph reaching the edge ends the line", [] { return WrappedPosition("AAAAAAAAAA", 5, 30); }, 12},
        {"wrapped position after a moved word", [] { return WrappedPosition("AAAA AAAA", 6, 30); }, 6012},
        {"wrapped point on the second line",
         [] { return Canvas::WrappedCharAtPoint("AAAA AAAA", 30, 3, 14); }, 5},
        {"wrapped point past the first line",
         [] { return Canvas::WrappedCharAtPoint("AAAA AAAA", 30, 100, 5); }, 5},
        {"wrapped point below the text", [] { return Canvas::WrappedCharAtPoint("AAAA AAAA", 30, 0, 40); },
         9},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's text names the one that
    // failed.
    for (const MetricCase& metricCase : cases)
        EXPECT_EQ(metricCase.measure(), metricCase.expected) << metricCase.what;
}
} // namespace
