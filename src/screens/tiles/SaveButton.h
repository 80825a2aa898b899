#pragma once

#include <string>

#include "client/RequestListener.h"
#include "screens/tiles/SaveTileVotes.h"
#include "toolkit/Component.h"

class PixelBuffer;
class SaveFile;
class SaveRecord;
class SaveTileRequests;

namespace ui
{
class SaveButtonAction;

// The tile of one save in a browser's grid: an online save (with its author, votes, an unpublished
// lock and a history mark) or a local file or stamp. It shows the save's thumbnail, asked for once on
// its first tick, and its name; clicks, its selection box and its context menu go to its action.
class SaveButton : public Component, public RequestListener
{
public:
    // The context menus of BuildContextMenu.
    enum MenuKind
    {
        OnlineMenu = 0,
        LocalMenu = 1,
    };

    // An online tile; takes the record over. Thumbnails come from the requests (null: the program's
    // request broker), which must outlive the tile.
    SaveButton(Vec2i position, Vec2i size, SaveRecord* save, SaveTileRequests* requests = nullptr);
    // A local tile; takes the file over.
    SaveButton(Vec2i position, Vec2i size, SaveFile* file, SaveTileRequests* requests = nullptr);
    // Unregisters from the requests first, so that no thumbnail reaches the deleted tile.
    ~SaveButton() override;

    // Creates and fills the tile's context menu for the kind (MenuKind); any other kind makes none.
    void BuildContextMenu(int kind);
    // Keeps the action (the tile owns it); set once.
    void SetAction(SaveButtonAction* newAction);

    void OnMenuItemChosen(int itemId) override;
    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;
    void OnMouseMoveOver(int localX, int localY, int dx, int dy) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseUpOver(int localX, int localY, unsigned button) override;
    // Any release ends the press, so that a later release over the tile after a press elsewhere opens
    // nothing.
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;

    // A thumbnail (a PixelBuffer, owned from now on); a null result is ignored.
    void NotifyRequestDone(void* result, int identifier) override;
    // Each hands the tile to the action's matching call, when there is an action.
    virtual void TriggerOpen();
    virtual void TriggerHistoryOrRename();
    virtual void TriggerAuthorOrDelete();
    // Names menu item 1 after the selection, then tells a selectable tile's action.
    virtual void TriggerSelection();

    // The record of an online tile, the file of a local one; the other is null. The tile keeps both.
    SaveRecord* GetSave() const { return save; }
    SaveFile* GetSaveFile() const { return file; }
    const PixelBuffer* GetThumbnail() const { return thumbnail; }
    // The name as drawn, cut to the tile's width.
    const std::string& GetDisplayName() const { return name; }
    const SaveTileVotes& GetVotes() const { return votes; }
    // The size of the thumbnail the tile asks for.
    Vec2i ThumbnailSize() const;

    // Set by the browsers; setting the selection calls nothing.
    bool GetShowVotes() const { return showVotes; }
    void SetShowVotes(bool show) { showVotes = show; }
    bool GetSelectable() const { return selectable; }
    void SetSelectable(bool canSelect) { selectable = canSelect; }
    bool GetSelected() const { return selected; }
    void SetSelected(bool isSelected) { selected = isSelected; }

private:
    SaveFile* file = nullptr;
    SaveRecord* save = nullptr;
    PixelBuffer* thumbnail = nullptr;
    std::string name;
    SaveTileVotes votes;
    bool thumbnailRequested = false;
    bool inAuthorLine = false;
    bool overHistoryMark = false;
    bool showVotes = false;
    bool pressed = false;
    bool hovered = false;
    bool selected = false;
    bool selectable = false;
    SaveButtonAction* action = nullptr;
    SaveTileRequests* requests;

    void SetDisplayName(const std::string& fullName);
    bool HasOnlineId() const;
    void ToggleSelection();
    void DrawVoteColumn(int frameX, int frameY, Vec2i thumbSize, int tileY, Colour frameColour);
    void DrawBadge(int tileX, int tileY, Vec2i thumbSize);
};
} // namespace ui
