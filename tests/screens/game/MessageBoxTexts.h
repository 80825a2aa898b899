#pragma once

#include "toolkit/Window.h"

#include <string>
#include <vector>

// The texts of a message box's labels in order, those inside its panels included: its title first.
std::vector<std::string> MessageBoxTexts(const ui::Window& box);
