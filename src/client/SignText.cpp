/*
 * Cleans before cutting, so removed characters do not count towards the length limit.
 */
#include "client/SignText.h"

#include "client/SaveConstants.h"
#include "platform/TextHelpers.h"

std::string CleanSignText(std::string stored)
{
    std::string text = StripText(stored, true, true, true, false);
    return text.substr(0, save_format::kMaxSignTextLength);
}
