#pragma once

#include <string>

#include "toolkit/Colour.h"
#include "toolkit/Component.h"

namespace ui
{
// Static text: dialog messages, titles, status lines. The text may hold line breaks and the font's
// colour escapes. It can wrap into the component's width and grow its height to fit, and the user can
// select part of it with the mouse and copy it (Ctrl+C, Ctrl+A, the "Copy" item of its context menu).
// The text box builds on its display text, selection and drawing. Main thread only.
class Label : public Component
{
public:
    // Drawn fully opaque whatever its alpha; screens assign it directly.
    Colour TextColour{255, 255, 255, 255};

    // A height of -1 makes the label take the height of its wrapped text whenever it wraps. The text is
    // laid out on the first draw.
    Label(Vec2i position, Vec2i size, std::string text);

    void OnMenuItemChosen(int itemId) override;
    // Drops the selection of a label that has lost the focus.
    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;
    void OnMouseMoveAnywhere(int localX, int localY, int dx, int dy) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    // The right button opens the context menu; the others start a drag selection.
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    // Ctrl+C copies, Ctrl+A selects all.
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

    // The selected text, or the whole text without a selection, goes to the clipboard without its
    // colour escapes; an empty text copies nothing.
    virtual void CopySelection();
    virtual void SetWordWrap(bool on);
    // Keeps the selection indices; they are clamped to the new text.
    virtual void SetText(std::string newText);
    // Draws the string in place of the text while it is not empty; the text itself stays. Clears the
    // selection, which is then carried into the shown text by its place on screen.
    virtual void SetShownText(std::string shown);
    const std::string& GetShownText() const { return shownText; }
    virtual std::string GetText();
    virtual bool HasSelection() const;
    virtual void ClearSelection();
    virtual void SelectAll();
    // Sets the height to the wrapped text's, whether or not the label has auto height.
    virtual void FitHeightToText();

    // The smaller and the larger selection index.
    int SelectionLow() const;
    int SelectionHigh() const;
    // Wraps the text into the width into the display text, which keeps the text's length: only
    // replacements happen, so an index means the same character in both.
    void WrapText();
    // Clamps the selection to the text and recomputes the highlight and the marked strings.
    void UpdateSelectionGeometry();

protected:
    std::string text;
    // The wrapped text; used only with word wrap on.
    std::string displayText;
    bool wordWrap = false;
    int selectionAnchor = -1;
    int selectionEnd = -1;

    // The string that is laid out, hit-tested and drawn: the display text with word wrap on, else the
    // text.
    const std::string& LaidOutText() const { return wordWrap ? displayText : text; }
    // The character index under a component-local point.
    int IndexAtLocalPoint(int localX, int localY) const;
    // Wraps, updates the geometry and lays out the display text (word wrap on), or lays out the text.
    void RefreshLayout();

private:
    std::string markedDisplayText;
    std::string markedShownText;
    std::string shownText;
    // Pixels relative to the text origin and line numbers of the two selection ends; lowX and highX are
    // -1 when nothing is highlighted.
    int lowX = -1;
    int highX = -1;
    int lowY = 0;
    int highY = 0;
    int lowLine = 0;
    int highLine = 0;
    bool selecting = false;
    bool autoHeight;

    void WrapText(bool fitHeight);
    bool HasHighlight() const { return lowX != -1 && highX != -1; }
    void DrawHighlight(const Vec2i& textOrigin);
    void MarkShownText();
};
} // namespace ui
