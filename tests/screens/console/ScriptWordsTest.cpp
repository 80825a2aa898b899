/*
 * Pins down how the script console reads text: which kind a word has, what integer a Number word
 * gives, where a line is split, how it is coloured and how values change kind. The word tests call
 * static functions of GBXScriptInterface; highlighting needs an instance and puts splitting and
 * classifying together. Tables hold the cases, and SCOPED_TRACE names the row that fails. Two
 * further tests cover ScriptValue conversions and the plain CommandInterface.
 */
#include "screens/console/GBXScriptInterface.h"
#include "screens/console/InvalidConversionException.h"
#include "screens/console/ScriptValue.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct WordCase
{
    const char* word;
    ScriptValueKind kind;
    int number; // the Number reading, for Number words
};

TEST(ScriptWords, ClassifiesAndReadsWords)
{
    // An empty word and a lone minus are Numbers that read as 0. Reading stops at the first
    // character that does not fit, so "12#ff" gives 12 and "-0x5" gives 0. Large values keep their
    // low 32 bits: "#100000001" is 1 and 99999999999 becomes 1215752191. A Float needs a digit
    // after the dot but none before it, and a Point takes no minus in its second half.
    const WordCase cases[] = {
        {"", KindNumber, 0},
        {"-", KindNumber, 0},
        {"42", KindNumber, 42},
        {"-17", KindNumber, -17},
        {"#ff", KindNumber, 255},
        {"0xff", KindNumber, 255},
        {"0x1F", KindNumber, 31},
        {"12#ff", KindNumber, 12},
        {"10x5", KindNumber, 10},
        {"-0x5", KindNumber, 0},
        {"#ffffffff", KindNumber, -1},
        {"#100000001", KindNumber, 1},
        {"99999999999", KindNumber, static_cast<int>(99999999999LL & 0xFFFFFFFF)},
        {"set", KindFunction, 0},
        {"kill", KindFunction, 0},
        {"quit", KindFunction, 0},
        {"SET", KindString, 0},
        {"1.5", KindFloat, 0},
        {".5", KindFloat, 0},
        {"-.5", KindFloat, 0},
        {"1.5e3", KindFloat, 0},
        {"9.9e99", KindFloat, 0},
        {"1.5e-3", KindString, 0},
        {"1.", KindString, 0},
        {"1.2.3", KindString, 0},
        {"10,20", KindPoint, 0},
        {",5", KindPoint, 0},
        {"-,5", KindPoint, 0},
        {"5,-3", KindString, 0},
        {"5,", KindString, 0},
        {"0X1F", KindString, 0},
        {"#", KindString, 0},
        {"0x", KindString, 0},
        {"x5", KindString, 0},
        {"1x5", KindString, 0},
        {"#fg", KindString, 0},
        {"1-2", KindString, 0},
        {"25C", KindString, 0},
        {"a\tb", KindString, 0},
        {"sand", KindString, 0},
    };
    for (const WordCase& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(GBXScriptInterface::ClassifyWord(c.word), c.kind);
        // The number column of the other rows is a filler 0, so it must not be compared.
        if (c.kind == KindNumber)
        {
            EXPECT_EQ(GBXScriptInterface::ParseInteger(c.word), c.number);
        }
    }
}

TEST(ScriptWords, SplitsOnlyAtBlanks)
{
    using Words = GBXScriptInterface::WordQueue;
    // Two blanks in a row enclose an empty word and a trailing blank adds one at the end; even an
    // empty line gives one empty word, not an empty queue.
    EXPECT_EQ(GBXScriptInterface::SplitWords(""), Words{""});
    EXPECT_EQ(GBXScriptInterface::SplitWords("a  b "), (Words{"a", "", "b", ""}));
    EXPECT_EQ(GBXScriptInterface::SplitWords("set\ttemp x"), (Words{"set\ttemp", "x"}));
}

TEST(ScriptWords, HighlightsEachWordByClass)
{
    // A \b and a colour letter stand before a word and a blank follows it, the last one included.
    // The empty word between two blanks is a Number, so "a  b" gains a bare "\bo ".
    const struct
    {
        const char* line;
        const char* shown;
    } cases[] = {
        {"set temp all 25C", "\btset \bgtemp \bgall \bg25C "},
        {"create 12 10,20", "\btcreate \bo12 \bo10,20 "},
        {"1.5 SET", "\bw1.5 \bgSET "},
        {"", "\bo "},
        {"a  b", "\bga \bo \bgb "},
        {"x\t1", "\bgx\t1 "},
    };
    GBXScriptInterface interpreter(nullptr, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(interpreter.HighlightCommand(c.line), c.shown);
    }
}

TEST(ScriptValues, ConvertsBetweenKinds)
{
    EXPECT_EQ(ScriptValue::MakeNumber(-12).AsString().StringValue(), "-12");
    EXPECT_EQ(ScriptValue::MakeNumber(3).AsFloat().FloatValue(), 3.0f);
    // The fraction is cut off towards zero; rounding down would give -3.
    EXPECT_EQ(ScriptValue::MakeFloat(-2.9f).AsNumber().NumberValue(), -2);
    EXPECT_EQ(ScriptValue::MakePoint(4, -5).AsString().StringValue(), "4,-5");
    // Leading blanks are skipped and text after the second number is ignored.
    EXPECT_EQ(ScriptValue::MakeString(" 4, -5xyz").AsPoint().PointValue(), std::make_pair(4, -5));

    // 3e9 lies beyond the largest int, 2147483647, and casting such a float to int is undefined in
    // C++, so the conversion has to throw instead. Infinity falls under the same rule.
    const struct
    {
        ScriptValue value;
        ScriptValue (ScriptValue::*convert)() const;
        const char* message;
    } failures[] = {
        {ScriptValue::MakeFloat(1.5f), &ScriptValue::AsString, "Invalid conversion from Float to String"},
        {ScriptValue::MakeFloat(3e9f), &ScriptValue::AsNumber, "Invalid conversion from Float to Number"},
        {ScriptValue::MakeFloat(-3e9f), &ScriptValue::AsNumber, "Invalid conversion from Float to Number"},
        {ScriptValue::MakeFloat(1.0f / 0.0f), &ScriptValue::AsNumber,
         "Invalid conversion from Float to Number"},
        {ScriptValue::MakeNumber(1), &ScriptValue::AsPoint, "Invalid conversion from Number to Point"},
        {ScriptValue::MakeString("4;5"), &ScriptValue::AsPoint, "Invalid conversion from String to Point"},
        {ScriptValue::MakeString("x"), &ScriptValue::AsNumber, "Invalid conversion from String to Number"},
        {ScriptValue(), &ScriptValue::AsString, "Invalid conversion from Null to String"},
        {ScriptValue::MakePoint(1, 2), &ScriptValue::AsFloat, "Invalid conversion from Point to Float"},
    };
    for (const auto& f : failures)
    {
        SCOPED_TRACE(f.message);
        try
        {
            (f.value.*f.convert)();
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidConversionException& error)
        {
            EXPECT_EQ(error.Message(), f.message);
        }
    }
    EXPECT_EQ(ScriptValueKindName(static_cast<ScriptValueKind>(9)), "Unknown");
}

TEST(ScriptInterfaceBase, HasNoLanguage)
{
    CommandInterface base;
    EXPECT_EQ(base.ExecuteCommand("set"), -1);
    EXPECT_EQ(base.LastError(), "No interpreter");
    EXPECT_EQ(base.HighlightCommand("set x"), "set x");
}
} // namespace
