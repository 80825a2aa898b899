#pragma once

#include <string>
#include <vector>

#include "toolkit/Clipboard.h"

namespace ui_test
{
// A clipboard that keeps its text and records every text handed to it; installed for its lifetime.
class ClipboardStandIn : public ui::Clipboard
{
public:
    std::string Contents;
    std::vector<std::string> Copies;

    explicit ClipboardStandIn(std::string contents = "") : Contents(std::move(contents)) { Install(this); }
    ~ClipboardStandIn() override { Install(nullptr); }

    void SetClipboardText(const std::string& text) override
    {
        Contents = text;
        Copies.push_back(text);
    }
    std::string GetClipboardText() override { return Contents; }
};
} // namespace ui_test
