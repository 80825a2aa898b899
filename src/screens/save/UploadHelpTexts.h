#pragma once

// The two help texts of the server save window, with the font's colour codes for their headings.
namespace upload_help
{
extern const char kPublishingHelp[];
extern const char kUploadRules[];
} // namespace upload_help
