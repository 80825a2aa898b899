/*
 * Both readers share one path: the string form wraps its text in a stream, and the stream form
 * turns exceptions into a false return.
 */
#include "client/JsonInput.h"

#include <exception>
#include <sstream>

namespace json_input
{
bool Parse(std::istream& text, Json::Value& value, std::string& error)
{
    // Removes any reason left by an earlier call.
    error.clear();
    try
    {
        Json::CharReaderBuilder builder;
        return Json::parseFromStream(builder, text, &value, &error);
    }
    catch (const std::exception& exception)
    {
        error = exception.what();
        return false;
    }
}

bool Parse(const std::string& text, Json::Value& value, std::string& error)
{
    std::istringstream stream(text);
    return Parse(stream, value, error);
}
} // namespace json_input
