/*
 * Edits one string through keys, mouse and clipboard, and shows it through the label the box
 * derives from. realText holds the real characters; the label gets ShownForm, which has the same
 * length, so cursor and selection indices fit both. A key goes from OnKeyDown, or from Tick while
 * it is held, to HandleKey, which edits realText and ends in FinishKey; cut and paste end in
 * FinishClipboardEdit. Both ends refresh the label, then the cursor's pixels, and report a change
 * to the action last, so the action sees a finished edit.
 */
#include "toolkit/Textbox.h"

#include <algorithm>

#include "platform/OwnedPointer.h"
#include "platform/SystemServices.h"
#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "toolkit/Clipboard.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/Window.h"
#include "toolkit/WindowManager.h"

namespace ui
{
namespace
{
constexpr unsigned kRightButton = 3;

// These numbers tie the rows made in RebuildMenu to the branches of OnMenuItemChosen.
constexpr int kMenuCopy = 0;
constexpr int kMenuCut = 1;
constexpr int kMenuPaste = 2;

constexpr char kMaskGlyph = '\x8D';
constexpr int kFirstRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 30;
// Room the style's icon takes from the text.
constexpr int kIconWidth = 13;
constexpr int kPlaceholderAlpha = 170;

// Pasted bytes above 127 convert to values beyond '9', so the paste filter drops them too.
bool IsDigit(uint16_t character)
{
    return character >= '0' && character <= '9';
}

// Leaves out 0, so a key event without a character inserts nothing.
bool IsPrintable(uint16_t character)
{
    return character >= 32 && character <= 126;
}
} // namespace

Textbox::Textbox(Vec2i position, Vec2i size, std::string text, std::string placeholder)
    : Label(position, size, ""), placeholder(std::move(placeholder)), clock(sys::MonotonicMs)
{
    // Fills realText, the shown text and the cursor together, which is why the label itself starts
    // empty.
    SetText(std::move(text));
    RebuildMenu();
}

Textbox::~Textbox()
{
    delete action;
}

void Textbox::OnMenuItemChosen(int itemId)
{
    // A masked box keeps its text out of the clipboard, whatever asks.
    if (itemId == kMenuCopy && !masked)
        CopySelection();
    else if (itemId == kMenuCut && !masked)
        CutSelection();
    else if (itemId == kMenuPaste)
        PasteFromClipboard();
}

void Textbox::Tick(float dt)
{
    Label::Tick(dt);
    if (!IsFocused())
    {
        // The character is forgotten too, or an unfocused box would go on typing it.
        repeatKey = 0;
        repeatCharacter = 0;
    }
    if ((repeatKey || repeatCharacter) && clock() >= nextRepeatTime)
    {
        // Calls HandleKey, not OnKeyDown, which would start the long first delay again.
        HandleKey(repeatKey, repeatCharacter, false, false, false);
        // Counted from now, so a slow frame makes one repeat and the missed ones are not caught
        // up. A key pressed at 1000 first repeats from 1300; if that tick comes at 1305, the next
        // repeat is due at 1335.
        nextRepeatTime = clock() + kRepeatIntervalMs;
    }
}

void Textbox::Draw(const Vec2i& screenPos)
{
    Label::Draw(screenPos);
    Canvas& canvas = *WindowManager::Instance().Screen;
    const Vec2i textOrigin = screenPos + TextPosition;
    if (IsFocused())
    {
        if (Border)
            canvas.StrokeRectangle(screenPos.X, screenPos.Y, Size.X, Size.Y, 255, 255, 255, 255);
        canvas.StrokeLine(textOrigin.X + cursorX, textOrigin.Y + cursorY - 2, textOrigin.X + cursorX,
                          textOrigin.Y + cursorY + 9, 255, 255, 255, 255);
    }
    else
    {
        if (text.empty())
            canvas.PrintText(textOrigin.X, textOrigin.Y, placeholder, TextColour.Red, TextColour.Green,
                             TextColour.Blue, kPlaceholderAlpha);
        if (Border)
            canvas.StrokeRectangle(screenPos.X, screenPos.Y, Size.X, Size.Y, 160, 160, 160, 255);
    }
    if (Look.IconId)
        canvas.PaintIcon(screenPos.X + IconPosition.X, screenPos.Y + IconPosition.Y,
                         static_cast<IconId>(Look.IconId), 255, false);
}

void Textbox::OnMouseMoveAnywhere(int localX, int localY, int dx, int dy)
{
    // The window sends this move wherever the pointer is, so the cursor keeps following a drag
    // that has left the box.
    if (dragging)
        PlaceCursorAtPointer(localX, localY);
    Label::OnMouseMoveAnywhere(localX, localY, dx, dy);
}

void Textbox::OnMouseUpAnywhere(int x, int y, unsigned button)
{
    // Ends the drag even when the button is released outside the box.
    dragging = false;
    Label::OnMouseUpAnywhere(x, y, button);
}

void Textbox::OnMouseDownOver(int localX, int localY, unsigned button)
{
    // The right button leaves the cursor alone, so a Paste chosen from the menu goes in at the old
    // place.
    if (button != kRightButton)
    {
        dragging = true;
        PlaceCursorAtPointer(localX, localY);
    }
    Label::OnMouseDownOver(localX, localY, button);
}

void Textbox::OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    // Both are kept because a repeat may need either: Backspace is recognised by its key, a letter
    // by its character.
    repeatKey = key;
    repeatCharacter = character;
    nextRepeatTime = clock() + kFirstRepeatDelayMs;
    HandleKey(key, character, shift, ctrl, alt);
}

void Textbox::OnKeyUp(int, uint16_t, bool, bool, bool)
{
    repeatKey = 0;
    repeatCharacter = 0;
}

void Textbox::SetText(std::string newText)
{
    realText = std::move(newText);
    SetLabelText();
    cursor = static_cast<int>(realText.size());
    UpdateCursorPosition();
}

std::string Textbox::GetText()
{
    return realText;
}

void Textbox::SetPlaceholder(std::string text)
{
    placeholder = std::move(text);
}

// Ctrl shortcuts come first and do their own finishing; other keys pass through the switch to
// FinishKey. Ctrl with Backspace or Delete widens the deletion to the start or end of the text.
void Textbox::HandleKey(int key, uint16_t character, bool, bool ctrl, bool)
{
    if (ctrl && HandleControlKey(key))
        return;

    const int length = static_cast<int>(realText.size());
    bool changed = false;
    switch (key)
    {
    case Key::Backspace:
        changed = DeleteBackward(ctrl);
        break;
    case Key::Delete:
        changed = DeleteForward(ctrl);
        break;
    case Key::Right:
        if (cursor < length)
            cursor++;
        ClearSelection();
        break;
    case Key::Left:
        if (cursor > 0)
            cursor--;
        ClearSelection();
        break;
    case Key::Home:
        cursor = 0;
        ClearSelection();
        break;
    case Key::End:
        cursor = length;
        ClearSelection();
        break;
    case Key::Return:
        // Offers a line break whatever character came with the key; AcceptsCharacter takes it only
        // in a multi-line box.
        changed = TypeCharacter('\n');
        break;
    default:
        changed = TypeCharacter(character);
        break;
    }
    FinishKey(changed);
}

// True means the key is used up, even when a masked box refuses the copy or cut, so that its
// letter is not typed instead.
bool Textbox::HandleControlKey(int key)
{
    switch (key)
    {
    case 'c':
        if (!masked)
            CopySelection();
        return true;
    case 'v':
        PasteFromClipboard();
        return true;
    case 'x':
        if (!masked)
            CutSelection();
        return true;
    case 'a':
        SelectAll();
        return true;
    default:
        return false;
    }
}

void Textbox::CutSelection()
{
    if (HasSelection())
    {
        // Checked before anything is taken, because substr and erase throw when the start lies
        // past the end of the string.
        if (!SelectionInsideText())
            return;
        std::string cut = realText.substr(static_cast<size_t>(SelectionLow()),
                                          static_cast<size_t>(SelectionHigh() - SelectionLow()));
        SetClipboardText(StripText(cut, false, true, false, false));
        DeleteSelection();
    }
    else
    {
        // With nothing to cut, the clipboard keeps its content and the action is not told.
        if (realText.empty())
            return;
        SetClipboardText(StripText(realText.c_str(), false, true, false, false));
        realText.clear();
        cursor = 0;
    }
    FinishClipboardEdit();
}

// The text is cleaned first, then the selection goes, then the limits are applied, so that they
// count only what will stay and the paste can use the room the selection gave up.
void Textbox::PasteFromClipboard()
{
    std::string pasted = GetClipboardText();
    StripText(pasted, true, true, inputKind != InputMultiLine, false);
    // Line breaks survive the digit filter as spaces; a number box takes digits alone (no '-' either).
    if (inputKind == InputSignedNumber || inputKind == InputDigits)
        pasted.erase(std::remove_if(pasted.begin(), pasted.end(), [](char c) { return !IsDigit(c); }),
                     pasted.end());

    if (HasSelection())
    {
        if (!SelectionInsideText())
            return;
        DeleteSelection();
    }
    if (maxLength >= 0)
    {
        // A text already longer than a limit set after it takes nothing more.
        const int64_t room = std::max<int64_t>(0, maxLength - static_cast<int64_t>(realText.size()));
        // With a limit of 10 and 8 characters in the box, room is 2 and a paste of 5 keeps its
        // first 2.
        if (static_cast<int64_t>(pasted.size()) > room)
            pasted.resize(static_cast<size_t>(room));
    }
    if (!wordWrap && Canvas::MeasureText(realText + pasted) > UsableWidth())
    {
        // Asks how many pasted characters fit into the pixels the present text leaves free; a
        // result below 1 drops the whole paste.
        const int fitting =
            Canvas::CharAtPoint(pasted.c_str(), UsableWidth() - Canvas::MeasureText(realText), 0);
        pasted.resize(fitting < 1 ? 0 : static_cast<size_t>(fitting));
    }
    realText.insert(static_cast<size_t>(cursor), pasted);
    cursor += static_cast<int>(pasted.size());
    FinishClipboardEdit();
}

void Textbox::SetMasked(bool on)
{
    masked = on;
    RebuildMenu();
    // Rebuilt at once, so that a text given before the box was masked is never drawn.
    SetLabelText();
    UpdateCursorPosition();
}

void Textbox::SetAction(TextboxAction* newAction)
{
    ReplaceOwned(action, newAction);
}

bool Textbox::AcceptsCharacter(uint16_t character) const
{
    switch (inputKind)
    {
    case InputMultiLine:
        return IsPrintable(character) || character == '\n';
    case InputSignedNumber:
        // A minus is taken only at the very front and only if none stands there, so -5 cannot
        // become --5.
        return IsDigit(character) ||
               (character == '-' && cursor == 0 && (realText.empty() || realText[0] != '-'));
    case InputDigits:
        return IsDigit(character);
    default:
        return IsPrintable(character);
    }
}

void Textbox::FocusAndSelectAll()
{
    // Without a parent window there is no focus to set, but the text is still selected.
    if (Window* window = GetParentWindow())
        window->SetFocus(this);
    SelectAll();
}

// Measures the label's laid-out text, so it must run after the label has been given a changed
// text, not before.
void Textbox::UpdateCursorPosition()
{
    if (cursor == 0)
    {
        cursorX = cursorY = 0;
        return;
    }
    Canvas::CharPosition(LaidOutText().c_str(), cursor, &cursorX, &cursorY);
}

std::string Textbox::ShownForm() const
{
    return masked ? std::string(realText.size(), kMaskGlyph) : realText;
}

// A box 100 wide with insets of 3 on both sides and an icon leaves 100 - 3 - 3 - 13 = 81 pixels.
int Textbox::UsableWidth() const
{
    return Size.X - Look.TextInsets.Left - Look.TextInsets.Right - (Look.IconId ? kIconWidth : 0);
}

// The selection is kept by the label, so it is tested against realText before it is used as a
// range. In a text of 3 characters, a selection from 1 to 5 fails because 5 is above 3.
bool Textbox::SelectionInsideText() const
{
    return SelectionLow() >= 0 && SelectionHigh() <= static_cast<int>(realText.size());
}

// Callers check SelectionInsideText first and clear the selection afterwards, since SelectionLow
// is still needed here after the erase.
void Textbox::DeleteSelection()
{
    realText.erase(static_cast<size_t>(SelectionLow()),
                   static_cast<size_t>(SelectionHigh() - SelectionLow()));
    cursor = SelectionLow();
}

// In "hello" with the cursor at 3, a plain delete gives "helo" and cursor 2; with toStart it gives
// "lo" and cursor 0. A selection takes precedence over both.
bool Textbox::DeleteBackward(bool toStart)
{
    bool changed = false;
    if (HasSelection())
    {
        if (!SelectionInsideText())
            return false;
        DeleteSelection();
        changed = true;
    }
    else if (cursor > 0 && cursor <= static_cast<int>(realText.size()))
    {
        const int from = toStart ? 0 : cursor - 1;
        realText.erase(static_cast<size_t>(from), static_cast<size_t>(cursor - from));
        cursor = from;
        changed = true;
    }
    ClearSelection();
    return changed;
}

// In "hello" with the cursor at 3, a plain delete gives "helo" and toEnd gives "hel"; the cursor
// stays at 3.
bool Textbox::DeleteForward(bool toEnd)
{
    bool changed = false;
    if (HasSelection())
    {
        if (!SelectionInsideText())
            return false;
        DeleteSelection();
        changed = true;
    }
    else if (cursor >= 0 && cursor < static_cast<int>(realText.size()))
    {
        realText.erase(static_cast<size_t>(cursor), toEnd ? std::string::npos : 1);
        changed = true;
    }
    ClearSelection();
    return changed;
}

bool Textbox::TypeCharacter(uint16_t character)
{
    if (!AcceptsCharacter(character))
        return false;
    // The selection goes before the length is tested, so a full box can still have part of its
    // text replaced.
    if (HasSelection())
    {
        if (!SelectionInsideText())
            return false;
        DeleteSelection();
    }
    if (maxLength < 0 || static_cast<int64_t>(realText.size()) < maxLength)
    {
        const char typed = static_cast<char>(character);
        if (wordWrap || Canvas::MeasureText(realText + typed) <= UsableWidth())
        {
            realText.insert(static_cast<size_t>(cursor), 1, typed);
            cursor++;
        }
    }
    ClearSelection();
    // Told also when the limits refused the character: the selection may have gone.
    return true;
}

void Textbox::FinishKey(bool changed)
{
    if (inputKind == InputDigits)
    {
        size_t zeros = 0;
        // Keeps at least one character: "007" becomes "7" and "000" becomes "0".
        while (realText.size() - zeros >= 2 && realText[zeros] == '0')
            zeros++;
        if (zeros)
        {
            realText.erase(0, zeros);
            changed = true;
        }
    }
    // Dropping zeros can leave the cursor past the end: when "05" becomes "5", a cursor at 2 is
    // brought back to 1.
    cursor = std::clamp(cursor, 0, static_cast<int>(realText.size()));
    if (changed)
        SetLabelText();
    else
        RefreshLayout();
    UpdateCursorPosition();
    if (changed)
        NotifyTextChanged();
}

// Tells the action even when the limits cut a paste to nothing, as a selection may have been
// deleted.
void Textbox::FinishClipboardEdit()
{
    ClearSelection();
    SetLabelText();
    UpdateCursorPosition();
    NotifyTextChanged();
}

void Textbox::SetLabelText()
{
    Label::SetText(ShownForm());
}

// SetText does not come through here, so an action may set the text without being called again.
void Textbox::NotifyTextChanged()
{
    if (action)
        action->OnTextChanged(this);
}

void Textbox::RebuildMenu()
{
    // Old rows go first, so that a rebuild after a change of masking does not list them twice.
    for (int itemId : {kMenuCopy, kMenuCut, kMenuPaste})
        Menu->RemoveItem(itemId);
    Menu->AddItem({kMenuCut, "Cut", !masked});
    Menu->AddItem({kMenuCopy, "Copy", !masked});
    Menu->AddItem({kMenuPaste, "Paste", true});
}

void Textbox::PlaceCursorAtPointer(int localX, int localY)
{
    cursor = IndexAtLocalPoint(localX, localY);
    UpdateCursorPosition();
}
} // namespace ui
