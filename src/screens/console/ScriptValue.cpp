/*
 * Makes and converts the values that commands pass around. Each Make function sets a kind and the
 * member that belongs to it; each As function returns a copy if the kind already fits, converts
 * the few other kinds it accepts and otherwise throws InvalidConversionException.
 */
#include "screens/console/ScriptValue.h"

#include "screens/console/InvalidConversionException.h"

#include <sstream>

std::string ScriptValueKindName(ScriptValueKind kind)
{
    // Indexed by the enum's numeric code, so the order here must follow ScriptValueKind.
    static const char* const names[] = {"Number", "Float", "Point", "String", "Null", "Function"};
    int code = static_cast<int>(kind);
    return code >= 0 && code < 6 ? names[code] : "Unknown";
}

ScriptValue ScriptValue::MakeNumber(int value)
{
    ScriptValue made;
    made.kind = KindNumber;
    made.number = value;
    return made;
}

ScriptValue ScriptValue::MakeFloat(float value)
{
    ScriptValue made;
    made.kind = KindFloat;
    made.real = value;
    return made;
}

ScriptValue ScriptValue::MakePoint(int x, int y)
{
    ScriptValue made;
    made.kind = KindPoint;
    made.point = {x, y};
    return made;
}

ScriptValue ScriptValue::MakeString(const std::string& value)
{
    ScriptValue made;
    made.kind = KindString;
    made.text = value;
    return made;
}

ScriptValue ScriptValue::AsNumber() const
{
    if (kind == KindNumber)
    {
        return *this;
    }
    // Only a float within the int range has a whole-number form; larger ones and NaN have none.
    if (kind == KindFloat && real > -2147483904.0f && real < 2147483648.0f)
    {
        // The lower bound is the next float below -2147483648, so that value itself still passes.
        // The cast cuts toward zero: -2.7 gives -2.
        return MakeNumber(static_cast<int>(real));
    }
    throw InvalidConversionException(kind, KindNumber);
}

ScriptValue ScriptValue::AsFloat() const
{
    if (kind == KindFloat)
    {
        return *this;
    }
    if (kind == KindNumber)
    {
        return MakeFloat(static_cast<float>(number));
    }
    throw InvalidConversionException(kind, KindFloat);
}

ScriptValue ScriptValue::AsPoint() const
{
    if (kind == KindPoint)
    {
        return *this;
    }
    if (kind == KindString)
    {
        std::istringstream stream(text);
        int x = 0;
        int y = 0;
        char comma = 0;
        // Both numbers and the comma must be read, so "10" or "10;20" is refused, as is a number
        // too large for an int. Text after the second number is ignored.
        if (stream >> x >> comma && comma == ',' && stream >> y)
        {
            return MakePoint(x, y);
        }
    }
    throw InvalidConversionException(kind, KindPoint);
}

ScriptValue ScriptValue::AsString() const
{
    switch (kind)
    {
    case KindString:
        return *this;
    case KindNumber:
        return MakeString(std::to_string(number));
    case KindPoint:
        return MakeString(std::to_string(point.first) + "," + std::to_string(point.second));
    // Floats, nulls and functions have no text form.
    default:
        throw InvalidConversionException(kind, KindString);
    }
}
