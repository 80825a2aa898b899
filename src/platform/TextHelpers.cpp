/*
 * Converts, filters and stores text: URL encoding, local time formatting, clean-up of text with
 * embedded colour codes, C string helpers, a linked list of strings, file loading and number
 * parsing. The std::string functions manage their own memory. The C-style ones return malloc'd
 * memory that the caller must release with free, or with the list's own free function. Failure
 * shows as null, false, 0 or an unchanged destination, never as a message.
 */
#include "platform/TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

namespace
{
const char kHexDigits[] = "0123456789ABCDEF";

constexpr char kColourCode = 0x08;
constexpr char kRgbCode = 0x0F;
constexpr char kResetCode = 0x0E;

// Only ASCII letters and digits pass; punctuation such as '-' or '.' and the bytes of UTF-8
// sequences are percent-encoded.
bool IsUrlSafe(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string FormatLocal(const struct tm& local, const char* format)
{
    char buffer[128];
    // strftime returns 0 when the text does not fit in the buffer, which gives an empty string
    // here.
    size_t length = strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

// How many bytes a colour code starting with c spans (the code and its operands), 0 for other bytes.
size_t ColourCodeLength(char c)
{
    switch (c)
    {
    case kColourCode:
        return 2;
    case kRgbCode:
        return 4;
    case kResetCode:
        return 1;
    default:
        return 0;
    }
}
} // namespace

std::string UrlEncode(const std::string& text)
{
    std::string result;
    result.reserve(text.size() * 3);
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes from 0x80 on, so it can index the
    // digits. A slash, 0x2F, becomes "%2F".
    for (unsigned char c : text)
    {
        if (IsUrlSafe(c))
        {
            result += static_cast<char>(c);
        }
        else
        {
            result += '%';
            result += kHexDigits[c >> 4];
            result += kHexDigits[c & 15];
        }
    }
    return result;
}

std::string FormatTimeShort(time_t when)
{
    return FormatTimeShort(when, time(nullptr));
}

// The year is compared first, so the month and day test below can't mistake the same date in
// another year for today. In the C locale the three forms look like "Mar 2021", "14:05:09" and "07
// March".
std::string FormatTimeShort(time_t when, time_t now)
{
    struct tm nowLocal;
    struct tm whenLocal;
    localtime_r(&now, &nowLocal);
    localtime_r(&when, &whenLocal);
    if (nowLocal.tm_year != whenLocal.tm_year)
    {
        return FormatLocal(whenLocal, "%b %Y");
    }
    if (nowLocal.tm_mon == whenLocal.tm_mon && nowLocal.tm_mday == whenLocal.tm_mday)
    {
        return FormatLocal(whenLocal, "%H:%M:%S");
    }
    return FormatLocal(whenLocal, "%d %B");
}

std::string FormatTime(time_t when, const std::string& format)
{
    struct tm whenLocal;
    localtime_r(&when, &whenLocal);
    return FormatLocal(whenLocal, format.c_str());
}

// Filters text in place and also returns the result. Colour codes are handled before the other
// filters, as whole units, so an operand byte that happens to equal a newline or a letter is not
// treated as text.
std::string StripText(std::string& text, bool printableOnly, bool stripColourCodes, bool newlinesToSpaces,
                      bool digitsOnly)
{
    // Built into a second string so that long texts from saves cost one pass, not one erase per byte.
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        char c = text[i];
        size_t codeLength = ColourCodeLength(c);
        if (codeLength > 0)
        {
            // A code cut off by the end of the text spans only what is left: in 4 bytes with an
            // RGB code at index 1, the end is 4 rather than 5.
            size_t codeEnd = std::min(text.size(), i + codeLength);
            if (!stripColourCodes)
            {
                result.append(text, i, codeEnd - i);
            }
            i = codeEnd;
            continue;
        }
        i++;
        if (c == '\n' || c == '\r')
        {
            // Line breaks skip the filters below, so they survive, as themselves or as spaces,
            // even with digitsOnly.
            result += newlinesToSpaces ? ' ' : c;
            continue;
        }
        // Bytes from 0x80 on are negative here, so both filters drop every byte of a UTF-8 sequence.
        signed char value = static_cast<signed char>(c);
        bool dropDigit = digitsOnly && (value < '0' || value > '9');
        bool dropUnprintable = printableOnly && (value < 32 || value == 127);
        if (!dropDigit && !dropUnprintable)
        {
            result += c;
        }
    }
    text = result;
    return result;
}

std::string StripText(const char* text, bool printableOnly, bool stripColourCodes, bool newlinesToSpaces,
                      bool digitsOnly)
{
    // The other overload rewrites its argument, so it gets a copy; null counts as empty text.
    std::string copy = text ? text : "";
    return StripText(copy, printableOnly, stripColourCodes, newlinesToSpaces, digitsOnly);
}

char* DuplicateCString(const char* text)
{
    if (!text)
    {
        return nullptr;
    }
    size_t length = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(length));
    if (copy)
    {
        memcpy(copy, text, length);
    }
    return copy;
}

// Appends all of text or nothing; on false dest is unchanged.
bool AppendCString(char* dest, size_t destSize, const char* text)
{
    size_t used = strnlen(dest, destSize);
    size_t extra = strlen(text);
    // The first test covers a dest without a terminator and keeps the subtraction from wrapping.
    // The second reserves the terminator's byte: with 5 of 8 bytes used, 2 more fit but 3 don't.
    if (used >= destSize || extra >= destSize - used)
    {
        return false;
    }
    memcpy(dest + used, text, extra + 1);
    return true;
}

bool AppendUrlEncoded(char* dest, size_t destSize, const char* text)
{
    return AppendCString(dest, destSize, UrlEncode(text).c_str());
}

// Puts a copy of text at the front and returns the previous head, not the new node. When no node
// can be allocated, the list stays as it was and the return value is the same.
TextListNode* TextListPush(TextListNode** list, const char* text)
{
    TextListNode* previous = *list;
    TextListNode* node = static_cast<TextListNode*>(malloc(sizeof(TextListNode)));
    if (!node)
    {
        return previous;
    }
    node->text = DuplicateCString(text);
    node->next = previous;
    *list = node;
    return previous;
}

int TextListContains(const TextListNode* list, const char* text)
{
    for (const TextListNode* node = list; node; node = node->next)
    {
        // A node's text is null when it was pushed as null or its copy could not be allocated;
        // such a node matches nothing.
        if (node->text && text && strcmp(node->text, text) == 0)
        {
            return 1;
        }
    }
    return 0;
}

void TextListFree(TextListNode** list)
{
    TextListNode* node = *list;
    while (node)
    {
        // Read before the node is freed, as it can't be read afterwards.
        TextListNode* next = node->next;
        free(node->text);
        free(node);
        node = next;
    }
    *list = nullptr;
}

unsigned char* LoadWholeFile(const char* path, int* size)
{
    FILE* file = fopen(path, "rb");
    if (!file)
    {
        return nullptr;
    }
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0)
    {
        length = ftell(file);
    }
    // The size is reported through an int, so longer files are refused. On every failure *size
    // keeps its old value.
    if (length < 0 || length > std::numeric_limits<int>::max() || fseek(file, 0, SEEK_SET) != 0)
    {
        fclose(file);
        return nullptr;
    }
    // One byte more than needed, so that an empty file still gets a buffer of its own.
    unsigned char* buffer = static_cast<unsigned char*>(malloc(static_cast<size_t>(length) + 1));
    if (!buffer)
    {
        fclose(file);
        return nullptr;
    }
    size_t read = fread(buffer, 1, static_cast<size_t>(length), file);
    fclose(file);
    // A short read counts as failure, so callers never get a partly filled buffer.
    if (read != static_cast<size_t>(length))
    {
        free(buffer);
        return nullptr;
    }
    *size = static_cast<int>(length);
    return buffer;
}

int ParseInt(const std::string& text)
{
    std::istringstream stream(text);
    int value = 0;
    // Leading spaces are skipped and reading stops at the first character that can't belong to the
    // number: " 42px" gives 42. Text without a leading number, or a value beyond the range of int,
    // gives 0.
    if (!(stream >> value))
    {
        return 0;
    }
    return value;
}
