/*
 * Turns markup such as {a:address|text} into display text and a list of regions, and opens the
 * address of a link that is pressed. ParseRegions drops the braces, action and data from the text
 * and records each region's ends as indices into displayText. OnMouseDownOver hit-tests that same
 * string, so the pressed index compares directly with them. Any parse error replaces the whole
 * text with a message and leaves no regions.
 */
#include "toolkit/RichLabel.h"

#include "platform/SystemServices.h"
#include "render/Canvas.h"
#include "toolkit/RichTextParseException.h"
#include "toolkit/WindowManager.h"

namespace ui
{
namespace
{
constexpr int kLinkAction = 'a';
constexpr size_t kMaxOpenRegions = 256;
// The font's red preset, in front of a parse error.
const char* const kErrorPrefix = "\x08r[Parse exception: ";

enum class ParseState
{
    Plain,
    Action,
    Colon,
    Data
};
} // namespace

RichLabel::RichLabel(Vec2i position, Vec2i size, std::string markup)
    : Component(position, size), markup(std::move(markup)),
      urlOpener([](const std::string& url) { sys::OpenUrl(url); })
{
    ParseMarkup();
}

void RichLabel::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    const Vec2i origin = screenPos + TextPosition;
    WindowManager::Instance().Screen->PrintText(origin.X, origin.Y, displayText, Look.TextNormal.Red,
                                                Look.TextNormal.Green, Look.TextNormal.Blue, 255);
}

void RichLabel::OnMouseDownOver(int localX, int localY, unsigned)
{
    const int index =
        Canvas::CharAtPoint(displayText.c_str(), localX - TextPosition.X, localY - TextPosition.Y);
    // With "{a:u|one}{a:v|two}" the regions are 0 to 3 and 3 to 6. Index 3 opens v, because it is
    // only the end of the first link; index 6 also opens v, through this fallback.
    const Region* justPast = nullptr;
    // Regions are stored in the order they close, so inside a nested link the inner one is met
    // first and wins.
    for (const Region& region : regions)
    {
        if (region.Action != kLinkAction || index < region.Start || index > region.End)
            continue;
        // A link whose end the pointer is at gives way to the link that starts there.
        if (index < region.End)
        {
            urlOpener(region.Data);
            return;
        }
        if (!justPast)
            justPast = &region;
    }
    if (justPast)
        urlOpener(justPast->Data);
}

void RichLabel::SetText(std::string newMarkup)
{
    markup = std::move(newMarkup);
    ParseMarkup();
}

std::string RichLabel::GetPlainText()
{
    return displayText;
}

std::string RichLabel::GetText()
{
    return markup;
}

void RichLabel::ParseMarkup()
{
    regions.clear();
    displayText.clear();
    try
    {
        ParseRegions();
    }
    catch (const RichTextParseException& error)
    {
        displayText = std::string(kErrorPrefix) + error.what() + "]";
        // Regions closed before the error hold indices into text that has just been replaced.
        regions.clear();
    }
    LayoutText(displayText);
}

// Reads one character at a time: "x{a:u|hi}" puts "x" in the text, opens a region at 1, takes 'a'
// as action and "u" as data, adds "hi" and closes the region with End 3, one past its last
// character.
void RichLabel::ParseRegions()
{
    // Each open region gathers its own data, and ends where its closing brace stands, so that a region
    // around a nested one keeps its address and covers the nested content.
    std::vector<Region> open;
    ParseState state = ParseState::Plain;
    for (char c : markup)
    {
        switch (state)
        {
        case ParseState::Plain:
            if (c == '{')
            {
                if (open.size() >= kMaxOpenRegions)
                    throw RichTextParseException("Too many nested regions");
                const int start = static_cast<int>(displayText.size());
                open.push_back(Region{start, start, 0, std::string()});
                state = ParseState::Action;
            }
            else if (c == '}')
            {
                if (open.empty())
                    throw RichTextParseException("Unexpected '}'");
                open.back().End = static_cast<int>(displayText.size());
                regions.push_back(std::move(open.back()));
                open.pop_back();
            }
            else
                displayText += c;
            break;
        case ParseState::Action:
            // Any character is accepted as an action, but only kLinkAction reacts to a press.
            open.back().Action = static_cast<unsigned char>(c);
            state = ParseState::Colon;
            break;
        case ParseState::Colon:
            if (c != ':')
                throw RichTextParseException("Expected ':'");
            state = ParseState::Data;
            break;
        case ParseState::Data:
            // Up to the bar everything is data, braces included, so a nested region can begin only
            // after it.
            if (c == '|')
                state = ParseState::Plain;
            else
                open.back().Data += c;
            break;
        }
    }
    // This also catches markup that stops within an action or its data, since a region counts as
    // open from its brace on.
    if (!open.empty())
        throw RichTextParseException("Unclosed region");
}
} // namespace ui
