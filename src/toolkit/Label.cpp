/*
 * Lays out, draws and hit-tests a text that can be selected and copied. A change of text or wrap
 * mode goes through RefreshLayout, which wraps into displayText, recomputes the highlight and
 * hands the result to LayoutText. Mouse and key handlers move the two selection indices and then
 * call UpdateSelectionGeometry. Draw reads what these steps left behind: the highlight ends and
 * one of the marked or plain strings. The indices count characters of the source text and hold in
 * the wrapped copy too, because wrapping replaces characters and inserts none.
 */
#include "toolkit/Label.h"

#include <algorithm>

#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "render/TextEscape.h"
#include "toolkit/Clipboard.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/WindowManager.h"

namespace ui
{
namespace
{
constexpr unsigned kRightButton = 3;
// Auto height: 12 pixels a wrapped line plus 3, and 15 for an empty text.
constexpr int kHeightPerLine = 12;
constexpr int kHeightMargin = 3;
constexpr int kEmptyTextHeight = 15;
constexpr int kHighlightHeight = 10;
constexpr int kMenuCopy = 0;

// The higher index goes in first so that the lower one still points at its character: in "abcdef"
// with low 2 and high 4, the marks land before 'e' and then before 'c'. Both indices must lie
// within 0..size, or insert throws.
std::string WithMarkers(std::string text, int high, int low)
{
    text.insert(static_cast<size_t>(high), 1, TextEscape::Invert);
    text.insert(static_cast<size_t>(low), 1, TextEscape::Invert);
    return text;
}
} // namespace

// Auto height is taken from the size argument once, since wrapping later overwrites the -1 in
// Size.Y.
Label::Label(Vec2i position, Vec2i size, std::string text)
    : Component(position, size), text(std::move(text)), autoHeight(size.Y == -1)
{
    Menu = new ContextMenu(this);
    Menu->AddItem({kMenuCopy, "Copy", true});
}

void Label::OnMenuItemChosen(int itemId)
{
    if (itemId == kMenuCopy)
        CopySelection();
}

void Label::Tick(float)
{
    if (!IsFocused() && (selecting || (selectionAnchor != -1 && selectionEnd != -1)))
        ClearSelection();
}

void Label::Draw(const Vec2i& screenPos)
{
    // The constructor lays nothing out, so this has to come before the highlight and the marked
    // strings are read.
    if (!drawn)
        RefreshLayout();
    Component::Draw(screenPos);

    const Vec2i textOrigin = screenPos + TextPosition;
    const std::string* drawnText = &LaidOutText();
    if (!markedShownText.empty())
        drawnText = &markedShownText;
    else if (HasHighlight())
        drawnText = &markedDisplayText;
    // The white boxes must go down before the text, or they would cover it.
    if (HasHighlight())
        DrawHighlight(textOrigin);
    WindowManager::Instance().Screen->PrintText(textOrigin.X, textOrigin.Y, *drawnText, TextColour.Red,
                                                TextColour.Green, TextColour.Blue, 255);
}

void Label::DrawHighlight(const Vec2i& origin)
{
    Canvas& canvas = *WindowManager::Instance().Screen;
    auto fill = [&](int x, int y, int width)
    { canvas.FillRectangle(x, y, width, kHighlightHeight, 255, 255, 255, 255); };
    if (!wordWrap)
    {
        // Without word wrap the text is highlighted as one line.
        fill(origin.X + lowX, origin.Y - 1, highX - lowX);
        return;
    }
    if (highLine - lowLine < 1)
    {
        fill(origin.X + lowX, origin.Y + lowY - 1, highX - lowX);
        return;
    }
    fill(origin.X + lowX, origin.Y + lowY - 1, TextSize.X - lowX);
    for (int k = 1; k <= highLine - lowLine - 1; ++k)
        fill(origin.X, origin.Y + lowY + kHeightPerLine * k - 1, TextSize.X);
    fill(origin.X, origin.Y + highY - 1, highX);
}

void Label::OnMouseMoveAnywhere(int localX, int localY, int, int)
{
    // Moves arrive wherever the pointer is, so only a drag begun by a press on this label may
    // extend the selection. The anchor stays where the press put it.
    if (!selecting)
        return;
    selectionEnd = IndexAtLocalPoint(localX, localY);
    UpdateSelectionGeometry();
}

void Label::OnMouseUpAnywhere(int, int, unsigned)
{
    // Ends the drag but keeps both indices, so the selection remains for copying.
    selecting = false;
}

void Label::OnMouseDownOver(int localX, int localY, unsigned button)
{
    if (button == kRightButton)
    {
        if (Menu)
            Menu->Show(ScreenPosition() + Vec2i(localX, localY));
        return;
    }
    selecting = true;
    // Both ends start at the pressed character, so a click without a move drops the earlier
    // selection and selects nothing.
    selectionAnchor = selectionEnd = IndexAtLocalPoint(localX, localY);
    UpdateSelectionGeometry();
}

void Label::OnKeyDown(int key, uint16_t, bool, bool ctrl, bool)
{
    if (ctrl && key == 'c')
        CopySelection();
    else if (ctrl && key == 'a')
        SelectAll();
}

// Copies from the source text, so breaks put in by wrapping do not reach the clipboard. The range
// is half open: indices 2 and 5 copy characters 2, 3 and 4.
void Label::CopySelection()
{
    std::string copied;
    if (HasSelection())
        copied = text.substr(static_cast<size_t>(SelectionLow()),
                             static_cast<size_t>(SelectionHigh() - SelectionLow()));
    else if (!text.empty())
        copied = text;
    else
        return;
    SetClipboardText(StripText(copied, false, true, false, false));
}

void Label::SetWordWrap(bool on)
{
    wordWrap = on;
    // The flag switches the string that LaidOutText returns, so the highlight and the layout must
    // be computed again from it.
    RefreshLayout();
}

void Label::SetText(std::string newText)
{
    text = std::move(newText);
    RefreshLayout();
}

void Label::SetShownText(std::string shown)
{
    // This may still rebuild the marked copy from the previous shown text; the assignments below
    // then replace both strings. An empty string makes Draw go back to the label's own text.
    ClearSelection();
    shownText = shown;
    markedShownText = std::move(shown);
}

std::string Label::GetText()
{
    return text;
}

bool Label::HasSelection() const
{
    return selectionAnchor != -1 && selectionEnd != -1 && selectionAnchor != selectionEnd;
}

void Label::ClearSelection()
{
    selecting = false;
    selectionAnchor = 0;
    // UpdateSelectionGeometry clamps this to 0, so a cleared selection ends up as two equal
    // indices, which HasSelection reports as none.
    selectionEnd = -1;
    UpdateSelectionGeometry();
}

void Label::SelectAll()
{
    selectionAnchor = 0;
    selectionEnd = static_cast<int>(text.size());
    UpdateSelectionGeometry();
}

void Label::FitHeightToText()
{
    // With word wrap off this still fills displayText and sets the height, while the text goes on
    // being drawn unwrapped.
    WrapText(true);
}

int Label::SelectionLow() const
{
    return std::min(selectionAnchor, selectionEnd);
}

int Label::SelectionHigh() const
{
    return std::max(selectionAnchor, selectionEnd);
}

void Label::WrapText()
{
    WrapText(autoHeight);
}

// Wraps greedily in one pass: lineWidth holds the finished words and spaces of the line, wordWidth
// the word being read. With glyphs 6 wide and a usable width of 30, "ab cde" reaches 30 at 'd', so
// the space at index 2 becomes the break, 'c' and 'd' carry 12 over to the new line, and the two
// lines give a height of 27.
void Label::WrapText(bool fitHeight)
{
    displayText = text;
    if (text.empty())
    {
        if (fitHeight)
            Size.Y = kEmptyTextHeight;
        return;
    }
    const int usableWidth = Size.X - Look.TextInsets.Right - Look.TextInsets.Left;
    int lineWidth = 0;
    int wordWidth = 0;
    int breakPoint = -1;
    int lines = 1;
    char previous = '\0';
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == TextEscape::NewLine)
        {
            lines++;
            lineWidth = 0;
            wordWidth = 0;
            breakPoint = -1;
        }
        else if (c == ' ')
        {
            lineWidth += Canvas::GlyphWidth(' ') + wordWidth;
            wordWidth = 0;
        }
        else
            wordWidth += Canvas::GlyphWidth(static_cast<unsigned char>(c));
        // A space becomes a possible break only when the character after it is read, and not when
        // that character is itself a line break.
        if (c != TextEscape::NewLine && previous == ' ')
            breakPoint = static_cast<int>(i) - 1;
        // A space that ends a word never breaks the line itself; the next character decides.
        const bool spaceEndingWord = c == ' ' && previous != ' ';
        if (!spaceEndingWord && lineWidth + wordWidth >= usableWidth)
        {
            if (breakPoint >= 0)
            {
                displayText[static_cast<size_t>(breakPoint)] = TextEscape::NewLine;
                // The part of the word already read now stands on the new line, so its width is
                // the starting width there.
                if (lineWidth != 0)
                    lineWidth = wordWidth;
            }
            else
            {
                // One word wider than the line: the character at the edge gives its place to the break.
                displayText[i] = TextEscape::NewLine;
                lineWidth = 0;
            }
            wordWidth = 0;
            breakPoint = -1;
            lines++;
        }
        previous = c;
    }
    if (fitHeight)
        Size.Y = kHeightPerLine * lines + kHeightMargin;
}

void Label::UpdateSelectionGeometry()
{
    const int length = static_cast<int>(text.size());
    // An index may be -1 or lie past the end of a shorter new text. After the clamp both are in
    // 0..length, as WithMarkers requires.
    selectionAnchor = std::clamp(selectionAnchor, 0, length);
    selectionEnd = std::clamp(selectionEnd, 0, length);
    const std::string& laidOut = LaidOutText();
    if (selectionAnchor == selectionEnd)
    {
        // Turns HasHighlight off; the line numbers and Y values keep their old contents, which are
        // not read in that state.
        lowX = highX = -1;
        markedDisplayText = laidOut;
    }
    else
    {
        highLine = Canvas::CharPosition(laidOut.c_str(), SelectionHigh(), &highX, &highY);
        lowLine = Canvas::CharPosition(laidOut.c_str(), SelectionLow(), &lowX, &lowY);
        markedDisplayText = WithMarkers(laidOut, SelectionHigh(), SelectionLow());
    }
    if (!shownText.empty())
        MarkShownText();
}

void Label::MarkShownText()
{
    markedShownText = shownText;
    if (!HasSelection())
        return;
    // The shown text can differ in length from the laid-out one, so indices do not carry over. The
    // pixel ends do, and must have been computed before this call.
    const int high = Canvas::CharAtPoint(shownText.c_str(), highX, highY);
    const int low = Canvas::CharAtPoint(shownText.c_str(), lowX, lowY);
    markedShownText = WithMarkers(shownText, high, low);
}

int Label::IndexAtLocalPoint(int localX, int localY) const
{
    // Takes off the same text offset that Draw adds, so that a press finds the character drawn
    // there.
    return Canvas::CharAtPoint(LaidOutText().c_str(), localX - TextPosition.X, localY - TextPosition.Y);
}

void Label::RefreshLayout()
{
    // Wrapping comes first because the geometry and the layout both read displayText.
    if (wordWrap)
        WrapText();
    UpdateSelectionGeometry();
    LayoutText(LaidOutText());
}
} // namespace ui
