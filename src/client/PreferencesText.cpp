#include "client/PreferencesText.h"

#include "client/JsonInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace
{
bool IsDigit(char c)
{
    return isdigit(static_cast<unsigned char>(c)) != 0;
}

size_t SkipDigits(const std::string& text, size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
    {
        at++;
    }
    return at;
}

// The end of the string or comment that starts at the position; the position itself when none does.
size_t StringOrCommentEnd(const std::string& text, size_t at)
{
    if (text[at] == '"')
    {
        for (size_t i = at + 1; i < text.size(); i++)
        {
            if (text[i] == '\\')
            {
                i++;
            }
            else if (text[i] == '"')
            {
                return i + 1;
            }
        }
        return text.size();
    }
    if (text.compare(at, 2, "//") == 0)
    {
        const size_t lineEnd = text.find('\n', at);
        return lineEnd == std::string::npos ? text.size() : lineEnd;
    }
    if (text.compare(at, 2, "/*") == 0)
    {
        const size_t commentEnd = text.find("*/", at + 2);
        return commentEnd == std::string::npos ? text.size() : commentEnd + 2;
    }
    return at;
}

// The end of the number that starts at the position, read as the JSON reader reads one (sign, digits,
// fraction, exponent); the position itself when no number starts there.
size_t NumberEnd(const std::string& text, size_t at)
{
    if (text[at] != '-' && !IsDigit(text[at]))
    {
        return at;
    }
    size_t end = SkipDigits(text, at + 1);
    if (end < text.size() && text[end] == '.')
    {
        end = SkipDigits(text, end + 1);
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
    {
        end++;
        if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        {
            end++;
        }
        end = SkipDigits(text, end);
    }
    return end;
}

bool BeyondDoubleRange(const std::string& number)
{
    return std::isinf(strtod(number.c_str(), nullptr));
}

// The JSON reader refuses a number that overflows a double, and with it the whole file.
std::string QuoteNumbersBeyondRange(const std::string& text)
{
    std::string quoted;
    quoted.reserve(text.size());
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = StringOrCommentEnd(text, at);
        if (end == at)
        {
            end = NumberEnd(text, at);
            if (end > at && BeyondDoubleRange(text.substr(at, end - at)))
            {
                quoted += '"' + text.substr(at, end - at) + '"';
                at = end;
                continue;
            }
        }
        end = std::max(end, at + 1);
        quoted.append(text, at, end - at);
        at = end;
    }
    return quoted;
}

} // namespace

bool ParsePreferencesText(const std::string& text, Json::Value& tree, std::string& error)
{
    return json_input::Parse(QuoteNumbersBeyondRange(text), tree, error);
}
