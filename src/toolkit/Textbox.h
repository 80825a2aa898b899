#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/Label.h"

namespace ui
{
class TextboxAction;

// The editable text field: a label with a cursor, typing with key repeat, a filter for what may be
// typed, a length limit, a width limit for one-line boxes, masked display for passwords, a placeholder
// while it is empty, and cut, copy and paste through keys and its context menu. Its action hears of
// every edit the user makes. Main thread only.
class Textbox : public Label
{
public:
    enum InputKind
    {
        InputAnyText = 0,
        InputMultiLine = 1,
        InputSignedNumber = 2,
        InputDigits = 3
    };

    // Milliseconds of a monotonic clock; key repeat is timed by it.
    using Clock = std::function<int64_t()>;

    // Draws the outline: white while focused, grey otherwise.
    bool Border = true;

    Textbox(Vec2i position, Vec2i size, std::string text, std::string placeholder);
    ~Textbox() override;

    // 0 copy, 1 cut, 2 paste.
    void OnMenuItemChosen(int itemId) override;
    // The label's tick, then the repeat of a held key.
    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;
    void OnMouseMoveAnywhere(int localX, int localY, int dx, int dy) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    // Places the cursor under the pointer (not for the right button), then the label's handling.
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    // Remembers the key for repeating, then handles it.
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    // Any key released ends the repeat.
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

    // Replaces the text and puts the cursor at its end; the action is not told.
    void SetText(std::string newText) override;
    // The real text, also of a masked box.
    std::string GetText() override;

    virtual void SetPlaceholder(std::string text);
    // One key of the editing table; the change notice follows every edit.
    virtual void HandleKey(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    // The selection, or the whole text without one, goes to the clipboard and out of the box.
    virtual void CutSelection();
    // Inserts the clipboard's text at the cursor, cleaned for the input kind and cut to the limits.
    virtual void PasteFromClipboard();

    void SetInputKind(int kind) { inputKind = kind; }
    int GetInputKind() const { return inputKind; }
    // A count of characters; -1 for no limit. The current text is not cut.
    void SetMaxLength(int64_t limit) { maxLength = limit; }
    int64_t GetMaxLength() const { return maxLength; }
    // A masked box shows one mask glyph per character and keeps its text out of the clipboard.
    void SetMasked(bool on);
    bool IsMasked() const { return masked; }
    // Takes ownership; a previous action is deleted.
    void SetAction(TextboxAction* newAction);
    // Whether the input kind lets the character be typed where the cursor is now.
    bool AcceptsCharacter(uint16_t character) const;
    // Gives the box its window's keyboard focus and selects all of it.
    void FocusAndSelectAll();
    // Recomputes where the cursor is drawn from its index.
    void UpdateCursorPosition();
    int GetCursor() const { return cursor; }
    // For tests: the clock that times key repeat (the monotonic clock by default).
    void SetClock(Clock newClock) { clock = std::move(newClock); }

private:
    int inputKind = InputAnyText;
    int64_t maxLength = -1;
    int64_t nextRepeatTime = 0;
    int repeatKey = 0;
    uint16_t repeatCharacter = 0;
    bool dragging = false;
    bool masked = false;
    int cursor = 0;
    // Pixels of the cursor relative to the text origin.
    int cursorX = 0;
    int cursorY = 0;
    TextboxAction* action = nullptr;
    std::string realText;
    std::string placeholder;
    Clock clock;

    // The label's text: the real text, or the mask run of its length.
    std::string ShownForm() const;
    int UsableWidth() const;
    bool SelectionInsideText() const;
    // The Ctrl rows of the key table (copy, paste, cut, select all); false for any other key.
    bool HandleControlKey(int key);
    // Deletes the selected characters and puts the cursor at their start.
    void DeleteSelection();
    bool DeleteBackward(bool toStart);
    bool DeleteForward(bool toEnd);
    bool TypeCharacter(uint16_t character);
    // The common end of every key: the leading-zero rule, the label's text and layout, the notice.
    void FinishKey(bool changed);
    // The common end of a cut and a paste.
    void FinishClipboardEdit();
    void SetLabelText();
    void NotifyTextChanged();
    void PlaceCursorAtPointer(int localX, int localY);
    // Cut, Copy and Paste, the first two only while the box is not masked.
    void RebuildMenu();
};
} // namespace ui
