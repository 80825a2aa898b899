#pragma once

#include "screens/console/ScriptValueKind.h"

#include <string>
#include <utility>

// A value of the command language: a kind and the payload of that kind.
class ScriptValue
{
public:
    ScriptValue() = default; // Null
    static ScriptValue MakeNumber(int value);
    static ScriptValue MakeFloat(float value);
    static ScriptValue MakePoint(int x, int y);
    static ScriptValue MakeString(const std::string& value);

    ScriptValueKind Kind() const { return kind; }
    int NumberValue() const { return number; }
    float FloatValue() const { return real; }
    std::pair<int, int> PointValue() const { return point; }
    const std::string& StringValue() const { return text; }

    // Conversions; each throws InvalidConversionException where the value has no such form.
    ScriptValue AsNumber() const;
    ScriptValue AsFloat() const;
    ScriptValue AsPoint() const;
    ScriptValue AsString() const;

private:
    ScriptValueKind kind = KindNull;
    int number = 0;
    float real = 0.0f;
    std::pair<int, int> point{0, 0};
    std::string text;
};
