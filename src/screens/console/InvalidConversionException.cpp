/*
 * Builds the error message from both kinds' names and keeps the kinds for callers.
 */
#include "screens/console/InvalidConversionException.h"

InvalidConversionException::InvalidConversionException(ScriptValueKind from, ScriptValueKind to)
    : GeneralException("Invalid conversion from " + ScriptValueKindName(from) + " to " +
                       ScriptValueKindName(to)),
      from(from), to(to)
{
}
