/*
 * Draws one save as a tile and turns mouse and menu input into calls of its action. Tick asks the
 * request source for a thumbnail, NotifyRequestDone stores it, and Draw places it in a frame of
 * the same ThumbnailSize that was asked for. Mouse moves set the flags for the author line and the
 * history mark; Draw highlights by them and OnMouseUpOver picks the action's call by them, so what
 * is lit is what a click would trigger. The tile owns its record or file, its thumbnail and its
 * action.
 */
#include "screens/tiles/SaveButton.h"

#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "platform/OwnedPointer.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/tiles/SaveTileRequests.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/SaveButtonAction.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
namespace
{
constexpr unsigned kLeftButton = 1;
constexpr unsigned kMiddleButton = 2;
constexpr unsigned kRightButton = 3;

// Context menu items; 2 and 3 mean history and author on online tiles, rename and delete on local ones.
enum MenuItem
{
    OpenItem = 0,
    SelectItem = 1,
    HistoryOrRenameItem = 2,
    AuthorOrDeleteItem = 3,
};

// The thumbnail keeps the field's 612 : 384 proportion under a strip of this height for the texts.
constexpr double kFieldAspect = 1.59375;
constexpr int kTextStrip = 25;
// A name wider than the tile is cut to fit this much less, to make room for the "...".
constexpr int kEllipsisRoom = 22;
// The bottom line of the tile, where an online tile's author stands.
constexpr int kAuthorLine = 10;
// The history mark of an online tile with votes, in tile-local pixels: [x1, x2] × [y1, y2).
constexpr int kHistoryLeft = 1;
constexpr int kHistoryRight = 8;
// Both rows are distances up from the tile's bottom edge, which is why the top is the larger
// number: on a tile 100 high the mark takes rows 72 to 81.
constexpr int kHistoryTop = 28;
constexpr int kHistoryBottom = 18;
// The selection box: its distance from the right edge, its top and its size.
constexpr int kBoxFromRight = 20;
constexpr int kBoxTop = 6;
constexpr int kBoxSize = 14;
constexpr int kBoxMark = 10;
// Where a release still counts as on the box: up to 5 pixels from the right edge, down to row 20.
constexpr int kBoxHitRight = 5;
constexpr int kBoxHitBottom = 20;
// An online tile with an id draws its thumbnail this far left, to leave room for its vote column.
constexpr int kVoteColumnShift = 3;

constexpr Colour kSelectedFill(100, 170, 255, 100);
constexpr Colour kFrameHovered(210, 230, 255);
constexpr Colour kFrame(180, 180, 180);
constexpr Colour kUpArea(0, 107, 10);
constexpr Colour kDownArea(107, 10, 0);
constexpr Colour kUpBar(57, 187, 57);
constexpr Colour kDownBar(187, 57, 57);
constexpr Colour kAuthorHovered(200, 230, 255);
constexpr Colour kAuthor(100, 130, 160);
constexpr Colour kBadgeFrame(16, 72, 16);
constexpr Colour kBadgeFill(192, 192, 192);
constexpr Colour kWhite(255, 255, 255);
constexpr Colour kHistoryGlyph(200, 100, 80);
constexpr Colour kLockFill(212, 151, 81);
constexpr int kHistoryGlyphCode = 0xA6;
constexpr int kLockFrameGlyph = 0xCD;
constexpr int kLockFillGlyph = 0xCE;

constexpr char kLoadErrorText[] = "Error loading save";

void PrintGlyph(Canvas& canvas, Vec2i position, int glyph, Colour colour)
{
    canvas.BlendGlyph(position.X, position.Y, glyph, colour.Red, colour.Green, colour.Blue, colour.Alpha);
}

Colour Grey(int level)
{
    return Colour(level, level, level);
}
} // namespace

SaveButton::SaveButton(Vec2i position, Vec2i size, SaveRecord* save, SaveTileRequests* requests)
    : Component(position, size), save(save), requests(requests ? requests : &SaveTileRequests::Broker())
{
    SetDisplayName(save->GetName());
    // Worked out once: later changes to the record's vote counts do not show on this tile.
    votes = SaveTileVotes::FromVotes(save->GetVotesUp(), save->GetVotesDown());
}

SaveButton::SaveButton(Vec2i position, Vec2i size, SaveFile* file, SaveTileRequests* requests)
    : Component(position, size), file(file), requests(requests ? requests : &SaveTileRequests::Broker())
{
    SetDisplayName(file->GetTitle());
}

SaveButton::~SaveButton()
{
    requests->ForgetListener(this);
    // One of save and file is null in either kind of tile, and thumbnail and action may be;
    // deleting null does nothing.
    delete thumbnail;
    delete action;
    delete save;
    delete file;
}

void SaveButton::SetDisplayName(const std::string& fullName)
{
    name = fullName;
    // On a tile 100 wide, a name of exactly 100 pixels stays whole; a wider one keeps the
    // characters that fit into 78 and gets the dots. The width is the one at construction, so a
    // later resize does not cut the name anew.
    if (Canvas::MeasureText(name) > Size.X)
        name = name.substr(0, Canvas::CharsThatFit(name.c_str(), Size.X - kEllipsisRoom)) + "...";
}

void SaveButton::BuildContextMenu(int kind)
{
    // Returns before the delete below, so an unknown kind also leaves an existing menu in place.
    if (kind != OnlineMenu && kind != LocalMenu)
        return;
    delete Menu;
    Menu = new ContextMenu(this);
    Menu->AddItem({OpenItem, "Open", true});
    if (kind == OnlineMenu)
    {
        Menu->AddItem({SelectItem, "Select", true});
        Menu->AddItem({HistoryOrRenameItem, "View History", true});
        Menu->AddItem({AuthorOrDeleteItem, "More by this user", true});
    }
    else
    {
        Menu->AddItem({HistoryOrRenameItem, "Rename", true});
        Menu->AddItem({AuthorOrDeleteItem, "Delete", true});
    }
}

void SaveButton::SetAction(SaveButtonAction* newAction)
{
    ReplaceOwned(action, newAction);
}

Vec2i SaveButton::ThumbnailSize() const
{
    const int height = Size.Y - kTextStrip;
    // The fraction is dropped: a tile 100 high gives 75 rows and, from 119.53, 119 columns.
    return Vec2i(static_cast<int>(height * kFieldAspect), height);
}

bool SaveButton::HasOnlineId() const
{
    return save && save->GetId() != 0;
}

void SaveButton::Tick(float)
{
    // Tick runs again and again; these two flags keep it to one request. When none of the cases
    // below applies, nothing is marked, so save data that turns up later is still noticed.
    if (thumbnail || thumbnailRequested)
        return;
    const Vec2i thumbSize = ThumbnailSize();
    // Save data already at hand is drawn from directly; the server's thumbnail is fetched only for
    // an online save without it.
    if (save && save->GetGameSave())
    {
        thumbnailRequested = true;
        requests->RenderSaveThumbnail(save->GetGameSave(), true, true, thumbSize.X, thumbSize.Y, this);
    }
    else if (HasOnlineId())
    {
        thumbnailRequested = true;
        requests->FetchSaveThumbnail(save->GetId(), save->GetVersion(), thumbSize.X, thumbSize.Y, this);
    }
    else if (file && file->GetGameSave())
    {
        thumbnailRequested = true;
        requests->RenderSaveThumbnail(file->GetGameSave(), true, false, thumbSize.X, thumbSize.Y, this);
    }
}

void SaveButton::NotifyRequestDone(void* result, int)
{
    // thumbnailRequested stays set here, so a thumbnail that failed is not asked for again on the
    // following ticks.
    if (!result)
        return;
    // The cast is unchecked: a request source has to deliver a PixelBuffer and nothing else. From
    // here on the stored thumbnail, not the flag, keeps Tick from asking.
    ReplaceOwned(thumbnail, static_cast<PixelBuffer*>(result));
    thumbnailRequested = false;
}

void SaveButton::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    Canvas& canvas = ScreenCanvas();
    const int x = screenPos.X;
    const int y = screenPos.Y;
    const Vec2i thumbSize = ThumbnailSize();
    // With a tile of 200 and a thumbnail of 119 columns the frame starts at 40, or at 37 beside a
    // vote column. The column sticks out 6 pixels on the right, so moving left by half of that
    // keeps the pair centred.
    const int frameX = x + (Size.X - thumbSize.X) / 2 - (HasOnlineId() ? kVoteColumnShift : 0);
    // As the thumbnail is 25 rows lower than the tile, this comes to 2 pixels below the tile's
    // top.
    const int frameY = y + (Size.Y - thumbSize.Y - 21) / 2;
    const Colour frameColour = hovered ? kFrameHovered : kFrame;

    // Painted first, so that the picture and the texts lie on top of it.
    if (selected && selectable)
        FillBox(canvas, x, y, Size.X, Size.Y, kSelectedFill);
    // The error text is for a local file without save data. Other tiles without a picture show the
    // empty frame.
    if (thumbnail)
        canvas.BlitBuffer(thumbnail, frameX, frameY, 255);
    else if (file && !file->GetGameSave())
        PrintColoured(canvas,
                      Vec2i(x + (Size.X - Canvas::MeasureText(kLoadErrorText)) / 2, y + (Size.Y - 28) / 2),
                      kLoadErrorText, kFrame);
    OutlineBox(canvas, frameX, frameY, thumbSize.X, thumbSize.Y, frameColour);
    if (HasOnlineId())
        DrawVoteColumn(frameX, frameY, thumbSize, y, frameColour);

    // The lit text tells what a click does: over the author line of an online tile the author
    // lights up instead of the name. A local tile shows no author, so its name stays lit.
    const bool nameLit = hovered && (file || !inAuthorLine);
    PrintColoured(canvas, Vec2i(x + (Size.X - Canvas::MeasureText(name)) / 2, y + Size.Y - 21), name,
                  Grey(nameLit ? 255 : 180));
    if (save)
    {
        const std::string author = save->GetUserName();
        PrintColoured(canvas, Vec2i(x + (Size.X - Canvas::MeasureText(author)) / 2, y + Size.Y - kAuthorLine),
                      author, inAuthorLine ? kAuthorHovered : kAuthor);
        if (showVotes)
            DrawBadge(x, y, thumbSize);
        if (!save->GetPublished())
        {
            // Two glyphs at the same place make the two-coloured lock, since a glyph is printed in
            // a single colour.
            PrintGlyph(canvas, Vec2i(x, y - 2), kLockFrameGlyph, kWhite);
            PrintGlyph(canvas, Vec2i(x, y - 2), kLockFillGlyph, kLockFill);
        }
    }

    if (hovered && selectable)
    {
        const Vec2i box(x + Size.X - kBoxFromRight, y + kBoxTop);
        // Cleared first, so that the thumbnail does not show through the box.
        canvas.EraseRectangle(box.X, box.Y, kBoxSize, kBoxSize);
        OutlineBox(canvas, box.X, box.Y, kBoxSize, kBoxSize, kWhite);
        if (selected)
            FillBox(canvas, box.X + 2, box.Y + 2, kBoxMark, kBoxMark, kWhite);
    }
}

void SaveButton::DrawVoteColumn(int frameX, int frameY, Vec2i thumbSize, int tileY, Colour frameColour)
{
    Canvas& canvas = ScreenCanvas();
    // The column's outline starts one pixel further left and so shares the thumbnail frame's right
    // edge; inside it are 5 pixels for the areas and 3 for the bars.
    const int columnX = frameX + thumbSize.X;
    // The two areas meet here. On a tile 100 high the frame covers rows 2 to 76, the up area 3 to
    // 39 and the down area 40 to 75, so both stay within the outline. The odd row goes to the up
    // area.
    const int middle = tileY + (Size.Y - 20) / 2;
    OutlineBox(canvas, columnX - 1, frameY, 7, thumbSize.Y, frameColour);
    FillBox(canvas, columnX, tileY + (Size.Y - thumbSize.Y - 20) / 2 + 1, 5, (thumbSize.Y + 1) / 2 - 1,
            kUpArea);
    FillBox(canvas, columnX, middle, 5, thumbSize.Y / 2 - 1, kDownArea);
    // The up bar grows upwards from the middle and the down bar downwards: an up bar of 10 on that
    // tile fills rows 30 to 39.
    if (votes.upBar > 0)
        FillBox(canvas, columnX + 1, middle - votes.upBar, 3, votes.upBar, kUpBar);
    if (votes.downBar > 0)
        FillBox(canvas, columnX + 1, middle, 3, votes.downBar, kDownBar);
}

void SaveButton::DrawBadge(int tileX, int tileY, Vec2i thumbSize)
{
    Canvas& canvas = ScreenCanvas();
    // Aligned by its right end, 7 pixels inside the unshifted thumbnail's right edge, so a longer
    // score widens the badge to the left.
    const int badgeX =
        tileX + (Size.X - thumbSize.X) / 2 + thumbSize.X - 7 - Canvas::MeasureText(votes.badgeFrameText);
    const int badgeY = tileY + thumbSize.Y + (Size.Y - thumbSize.Y) / 2 - 23;
    // The three texts overlap, so the order matters: frame, fill, then the score on top, 3 pixels
    // in to clear the badge's left end.
    PrintColoured(canvas, Vec2i(badgeX, badgeY), votes.badgeFrameText, kBadgeFrame);
    PrintColoured(canvas, Vec2i(badgeX, badgeY), votes.badgeFillText, kBadgeFill);
    PrintColoured(canvas, Vec2i(badgeX + 3, badgeY), votes.scoreText, kWhite);
    if (overHistoryMark)
    {
        // Comes to 28 rows above the tile's bottom, the same as kHistoryTop: 75 + 12 - 15 = 72 on
        // a tile 100 high. The drawn mark and the area OnMouseMoveOver tests have to be moved
        // together.
        const int markY = tileY + thumbSize.Y + (Size.Y - thumbSize.Y) / 2 - 15;
        FillBox(canvas, tileX + 1, markY + 1, 7, 8, kWhite);
        PrintGlyph(canvas, Vec2i(tileX, markY), kHistoryGlyphCode, kHistoryGlyph);
    }
}

void SaveButton::OnMouseMoveOver(int localX, int localY, int, int)
{
    inAuthorLine = localY >= Size.Y - kAuthorLine;
    // Needs showVotes, because the mark is drawn with the badge: without votes a click there opens
    // the save.
    overHistoryMark = showVotes && localY >= Size.Y - kHistoryTop && localY < Size.Y - kHistoryBottom &&
                      localX >= kHistoryLeft && localX <= kHistoryRight;
}

void SaveButton::OnMouseEnter(int, int)
{
    hovered = true;
}

void SaveButton::OnMouseLeave(int, int)
{
    hovered = false;
    // No move over the tile follows to reset these two, so they are cleared here. pressed is left
    // to OnMouseUpAnywhere.
    inAuthorLine = false;
    overHistoryMark = false;
}

void SaveButton::OnMouseDownOver(int localX, int localY, unsigned button)
{
    if (button == kRightButton)
    {
        if (Menu)
            Menu->Show(ScreenPosition() + Vec2i(localX, localY));
        // A right press does not set pressed, so it cannot become the start of a click.
        return;
    }
    pressed = true;
    if (button == kMiddleButton && selectable)
        ToggleSelection();
}

void SaveButton::OnMouseUpOver(int localX, int localY, unsigned button)
{
    if (button != kLeftButton)
        return;
    // On a tile 200 wide this is columns 180 to 194 and rows 6 to 20, one pixel more to the right
    // and below than the drawn box.
    const bool inSelectionBox = localX >= Size.X - kBoxFromRight && localX < Size.X - kBoxHitRight &&
                                localY >= kBoxTop && localY <= kBoxHitBottom;
    // On a tile that is not selectable the corner is like the rest of the tile, and the release
    // goes on to the click below.
    if (inSelectionBox && selectable)
    {
        ToggleSelection();
        return;
    }
    if (!pressed)
        return;
    // Cleared before the calls below, since the tile may be gone after them. A click also needs
    // this method to run before OnMouseUpAnywhere for the same release, which would clear pressed
    // too early.
    pressed = false;
    // The action may delete the tile: nothing of it is touched afterwards.
    if (overHistoryMark)
        TriggerHistoryOrRename();
    else if (inAuthorLine)
        TriggerAuthorOrDelete();
    else
        TriggerOpen();
}

void SaveButton::OnMouseUpAnywhere(int, int, unsigned)
{
    pressed = false;
}

void SaveButton::OnMenuItemChosen(int itemId)
{
    // Menu choices run the same triggers as clicks, so the action cannot tell them apart; an
    // unknown id does nothing.
    switch (itemId)
    {
    case OpenItem:
        TriggerOpen();
        break;
    case SelectItem:
        ToggleSelection();
        break;
    case HistoryOrRenameItem:
        TriggerHistoryOrRename();
        break;
    case AuthorOrDeleteItem:
        TriggerAuthorOrDelete();
        break;
    }
}

void SaveButton::ToggleSelection()
{
    // Flipped before the trigger, which reads the new state for the menu text.
    selected = !selected;
    TriggerSelection();
}

void SaveButton::TriggerOpen()
{
    if (action)
        action->OnOpen(this);
}

void SaveButton::TriggerHistoryOrRename()
{
    if (action)
        action->OnHistoryOrRename(this);
}

void SaveButton::TriggerAuthorOrDelete()
{
    if (action)
        action->OnAuthorOrDelete(this);
}

void SaveButton::TriggerSelection()
{
    // The item names what choosing it next would do, so a selected tile offers "Deselect". The
    // action is told last and finds both the state and the menu up to date.
    if (Menu)
        Menu->SetItem(SelectItem, selected ? "Deselect" : "Select");
    if (selectable && action)
        action->OnSelectionChanged(this);
}
} // namespace ui
