#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// Small text routines shared by the whole program. None of them keeps state, so all are safe to call
// from any thread.

// Percent-encodes every byte except 0-9, A-Z and a-z, with upper-case hexadecimal digits.
std::string UrlEncode(const std::string& text);

// A date relative to now: the time of day for today, day and month for this year, else month and year.
std::string FormatTimeShort(time_t when);
// The same relative to a given "now", so that callers (and tests) can fix the reference time.
std::string FormatTimeShort(time_t when, time_t now);
// strftime of the local time with the given format (at most 127 bytes of result).
std::string FormatTime(time_t when, const std::string& format);

// Filters the text in place and returns a copy of the result. Colour codes (0x08 + 1 byte, 0x0F + 3 bytes,
// 0x0E) are removed with stripColourCodes and otherwise passed over unexamined; newlines and carriage
// returns are never removed by the two filters.
std::string StripText(std::string& text, bool printableOnly, bool stripColourCodes, bool newlinesToSpaces,
                      bool digitsOnly);
std::string StripText(const char* text, bool printableOnly, bool stripColourCodes, bool newlinesToSpaces,
                      bool digitsOnly);

// A malloc'd copy of the text (null for null); the caller frees it.
char* DuplicateCString(const char* text);
// Appends text to the zero-terminated string in dest, a buffer of destSize bytes. When the result would
// not fit, dest is left unchanged and the result is false.
bool AppendCString(char* dest, size_t destSize, const char* text);
// Appends the percent-encoded text to dest under the same rule as AppendCString.
bool AppendUrlEncoded(char* dest, size_t destSize, const char* text);

// A singly linked list of malloc'd copies of C strings.
struct TextListNode
{
    char* text;
    TextListNode* next;
};
// Pushes a node holding a copy of the text at the front; returns the node that was first before.
TextListNode* TextListPush(TextListNode** list, const char* text);
// 1 when a node's text equals the text byte for byte, else 0.
int TextListContains(const TextListNode* list, const char* text);
// Frees every node together with the copy it holds and leaves the list empty.
void TextListFree(TextListNode** list);

// The whole file, read in binary mode, in a malloc'd buffer the caller frees; its size goes to *size.
// Null when the file cannot be opened or read whole.
unsigned char* LoadWholeFile(const char* path, int* size);

// The int at the start of the text as a formatted stream extraction reads it; 0 when none can be read
// (no digits, or a number outside the int range).
int ParseInt(const std::string& text);
