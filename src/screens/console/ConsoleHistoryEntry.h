#pragma once

#include <string>

// One recorded console line.
struct ConsoleHistoryEntry
{
    std::string Text;
    int Status = 0;
    // The interpreter's last error when the line was submitted; empty for restored lines.
    std::string ResultText;
};
