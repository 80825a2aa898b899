#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Component.h"

namespace ui
{
// One line of text written in a small markup of regions: "{a:address|text}" shows "text" and opens
// the address when it is clicked. A region is '{', an action character, ':', data up to '|', its
// content (which may hold regions) and '}'; the action 'a' is a link, others do nothing. Malformed
// markup is shown as a red error text instead, with no links. Regions get no mark of their own on
// screen. Main thread only.
class RichLabel : public Component
{
public:
    struct Region
    {
        // Indices in the display text: the first character, and just after the last one (Start for
        // an empty region).
        int Start;
        int End;
        int Action;
        std::string Data;
    };

    // Opens a link's address; sys::OpenUrl, which takes only http and https, by default.
    using UrlOpener = std::function<void(const std::string& url)>;

    RichLabel(Vec2i position, Vec2i size, std::string markup);

    void Draw(const Vec2i& screenPos) override;
    // Any button over a link opens it, and at most one: the innermost link holding the character under
    // the pointer, else one that the pointer is just past the end of.
    void OnMouseDownOver(int localX, int localY, unsigned button) override;

    virtual void SetText(std::string newMarkup);
    // The text as drawn, without the region syntax.
    virtual std::string GetPlainText();
    // The markup as given.
    virtual std::string GetText();

    // Reads the markup into the display text and the regions; never throws.
    void ParseMarkup();
    // In the order of their closing braces (an inner region before the one around it).
    const std::vector<Region>& GetRegions() const { return regions; }
    void SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

private:
    std::string markup;
    std::string displayText;
    std::vector<Region> regions;
    UrlOpener urlOpener;

    void ParseRegions();
};
} // namespace ui
