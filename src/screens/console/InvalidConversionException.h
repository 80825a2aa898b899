#pragma once

#include "screens/console/GeneralException.h"
#include "screens/console/ScriptValueKind.h"

// A value that cannot be taken as the kind asked for.
class InvalidConversionException : public GeneralException
{
public:
    InvalidConversionException(ScriptValueKind from, ScriptValueKind to);
    ScriptValueKind From() const { return from; }
    ScriptValueKind To() const { return to; }

private:
    ScriptValueKind from;
    ScriptValueKind to;
};
