/*
 * Pins down the text, time and file helpers by tables of inputs with their exact results. Most
 * tests stand alone and call one helper or a small family of them. The time tests share a fixture
 * that sets the process's time zone to UTC, since the expected strings depend on it, and puts the
 * old setting back afterwards. Helpers that return allocated memory are paired with free, and the
 * bounded appends are checked for leaving the buffer unchanged when they refuse.
 */
#include "platform/TextHelpers.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
TEST(UrlEncode, KeepsOnlyAlphanumericsAndEncodesEveryOtherByte)
{
    // The last case gives its length of 2 explicitly, because a string built from the bare literal
    // would end at the NUL and test nothing.
    struct Case
    {
        std::string text, expected;
    } cases[] = {
        {"", ""},
        {"Save 2", "Save%202"},
        {"a b/\xC3\xBC", "a%20b%2F%C3%BC"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"AZaz09", "AZaz09"},
        {std::string("\0\xff", 2), "%00%FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncode(c.text), c.expected) << c.text;
}

// One row of the flag matrix; the four flags stand in the order in which StripText takes them.
struct StripCase
{
    const char* name;
    std::string text;
    bool printableOnly, stripColourCodes, newlinesToSpaces, digitsOnly;
    std::string expected;
};

TEST(StripText, FlagMatrix)
{
    // Byte 0x0F starts a code with three colour bytes, 0x08 one with a single letter, and 0x0E is
    // a code by itself. Unless codes are stripped, they pass the filters whole: digits only turns
    // "1\x08w2" into itself, although w is no digit. In "everything" the code goes first, x and
    // the two UTF-8 bytes are filtered out and the newline becomes a space, leaving "1 2".
    const StripCase cases[] = {
        {"rgb code stripped", "\x0F\x01\x02\x03" "abc", false, true, false, false, "abc"},
        {"letter code stripped", "\x08whi", false, true, false, false, "hi"},
        {"lone code at end", "hi\x08", false, true, false, false, "hi"},
        {"rgb code cut at end", "ab\x0F\x01", false, true, false, false, "ab"},
        {"reset code", "a\x0E" "b", false, true, false, false, "ab"},
        {"digits only", "1a2b3", false, false, false, true, "123"},
        {"colour code survives digits", "1\x08w2", false, false, false, true, "1\x08w2"},
        {"code bytes unexamined", "\x0F\x01\x02\x03" "a", true, false, false, false, "\x0F\x01\x02\x03" "a"},
        {"printable drops utf8", "caf\xC3\xA9!", true, false, false, false, "caf!"},
        {"printable drops del and controls", "a\x7F\x01" "b", true, false, false, false, "ab"},
        {"newlines kept by filters", "1\n2\r", true, false, false, true, "1\n2\r"},
        {"newlines to spaces", "a\nb\rc", false, false, true, false, "a b c"},
        {"everything", "\x08r" "x1\n\xC3\xA9" "2", true, true, true, true, "1 2"},
        {"nothing", "any\x01thing", false, false, false, false, "any\x01thing"},
    };
    for (const StripCase& c : cases)
    {
        // A copy, because this overload edits its argument as well as returning the result; the C
        // string overload below gets the untouched original.
        std::string text = c.text;
        std::string result = StripText(text, c.printableOnly, c.stripColourCodes, c.newlinesToSpaces, c.digitsOnly);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(text, c.expected) << c.name << " (in place)";
        EXPECT_EQ(StripText(c.text.c_str(), c.printableOnly, c.stripColourCodes, c.newlinesToSpaces, c.digitsOnly),
                  c.expected)
            << c.name << " (C string)";
    }
}

TEST(ParseInt, AgreesWithStreamExtraction)
{
    const char* texts[] = {"42", " -7x", "12abc", "abc", "", "+5", "2147483647", "2147483648", "-2147483648",
                           "-2147483649", "99999999999999999999", "\t\n 8", "- 3", "0x10", "007"};
    for (const char* text : texts)
    {
        std::istringstream stream(text);
        int expected = 0;
        // On overflow the stream fails but still stores the nearest limit, so "2147483648" would
        // leave 2147483647 here without this reset to 0.
        if (!(stream >> expected))
            expected = 0;
        EXPECT_EQ(ParseInt(text), expected) << "'" << text << "'";
    }
    EXPECT_EQ(ParseInt("2147483648"), 0);
    EXPECT_EQ(ParseInt(" -7x"), -7);
}

class FormatTimeShortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = getenv("TZ");
        savedTz = previous ? previous : "";
        // Kept apart from the saved text, so that TearDown can tell an unset TZ from an empty one.
        hadTz = previous != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(FormatTimeShortTest, DependsOnDayAndYearOfNow)
{
    // Times on the same day show the clock, other days of the same year show day and month, and
    // other years show month and year. The last rule holds for the future too: 1396000000 lies in
    // 2014 and gives "Mar 2014".
    const time_t now = 1363356239; // 2013-03-15 14:03:59 UTC
    struct Case
    {
        time_t when;
        const char* expected;
    } cases[] = {
        {now, "14:03:59"},
        {now - 14 * 3600, "00:03:59"},
        {1363305600 - 3600, "14 March"},  // 23:00 the day before, one hour before midnight
        {1362441600, "05 March"},         // 2013-03-05
        {1356998399, "Dec 2012"},         // 31 December of last year
        {1396000000, "Mar 2014"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeShort(c.when, now), c.expected) << c.when;
    EXPECT_EQ(FormatTime(now, "%Y-%m-%d"), "2013-03-15");
}

TEST(CStringHelpers, DuplicateAndBoundedAppend)
{
    EXPECT_EQ(DuplicateCString(nullptr), nullptr);
    char* copy = DuplicateCString("text");
    EXPECT_STREQ(copy, "text");
    free(copy);

    char buffer[8] = "ab";
    EXPECT_TRUE(AppendCString(buffer, sizeof buffer, "cde"));
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_FALSE(AppendCString(buffer, sizeof buffer, "fgh")); // would need 9 bytes
    EXPECT_STREQ(buffer, "abcde");
    // Seven characters and the terminator fill the eight bytes exactly, which is still accepted.
    EXPECT_TRUE(AppendCString(buffer, sizeof buffer, "fg"));
    EXPECT_STREQ(buffer, "abcdefg");

    char url[16] = "q=";
    EXPECT_TRUE(AppendUrlEncoded(url, sizeof url, "a b"));
    EXPECT_STREQ(url, "q=a%20b");
    // The encoded length decides: four slashes become 12 characters, and 7 + 12 + 1 = 20 exceeds
    // 16, although the raw text would have fitted.
    EXPECT_FALSE(AppendUrlEncoded(url, sizeof url, "////"));
    EXPECT_STREQ(url, "q=a%20b");
}

TEST(TextList, PushContainsAndFree)
{
    TextListNode* list = nullptr;
    // A push returns the previous head, which is null for an empty list, and moves the list
    // pointer to the new node.
    EXPECT_EQ(TextListPush(&list, "one"), nullptr);
    TextListNode* first = list;
    EXPECT_EQ(TextListPush(&list, "two"), first);
    EXPECT_EQ(TextListContains(list, "one"), 1);
    EXPECT_EQ(TextListContains(list, "two"), 1);
    EXPECT_EQ(TextListContains(list, "three"), 0);
    TextListFree(&list);
    EXPECT_EQ(list, nullptr);
}

TEST(LoadWholeFile, ReadsBinaryFilesAndRefusesMissingOnes)
{
    std::string path = ::testing::TempDir() + "/whole-file.bin";
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Holds a NUL, a line feed and a carriage return, which reading as text could cut short or
    // change.
    const unsigned char bytes[] = {0, 1, 2, 255, 10, 13};
    fwrite(bytes, 1, sizeof bytes, file);
    fclose(file);

    int size = -1;
    unsigned char* data = LoadWholeFile(path.c_str(), &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(memcmp(data, bytes, sizeof bytes), 0);
    free(data);
    EXPECT_EQ(LoadWholeFile("/nonexistent/file", &size), nullptr);
}
} // namespace
