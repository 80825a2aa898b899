#pragma once

#include <string>

// The class of a word of the command language, and the kind of a value.
enum ScriptValueKind : int
{
    KindNumber = 0,
    KindFloat = 1,
    KindPoint = 2,
    KindString = 3,
    KindNull = 4,
    KindFunction = 5,
};

// The name messages use for a kind; "Unknown" for a code outside the enumeration.
std::string ScriptValueKindName(ScriptValueKind kind);
