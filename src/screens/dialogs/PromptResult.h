#pragma once

// How a prompt was answered, as its callback hears it.
enum class PromptResult : int
{
    Cancel = 0,
    Okay = 1
};
