#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Window.h"

struct CommentRecord;
class PixelBuffer;
class PreviewController;
class PreviewModel;

namespace ui
{
class AvatarButton;
class Button;
class Component;
class CopyTextButton;
class Label;
class ScrollPanel;
class Textbox;
} // namespace ui

// The save preview's window, told by its model of every change: the save's picture with its vote bars
// and details on the left, one page of comments in a column on the right with the comment box (or a
// sign-in button) under it, and the page indicator and the save id row hanging below the frame. It
// drives its controller once a frame and closes the preview, saying why, when the save cannot be
// loaded. Main thread only.
class PreviewView : public ui::Window
{
public:
    static constexpr int kWidth = 516;
    static constexpr int kHeight = 342;
    // The area the save's picture is fitted into.
    static constexpr int kThumbnailWidth = 306;
    static constexpr int kThumbnailHeight = 192;

    PreviewView();
    // Deletes the comment row and the picture; the window deletes the other widgets.
    ~PreviewView() override;

    // Keeps the controller and builds the save id row from its save id.
    void BindController(PreviewController* controller);

    virtual void NotifyRecordChanged(PreviewModel* model);
    // Rebuilds the comment column from the model's page.
    virtual void NotifyCommentListChanged(PreviewModel* model);
    virtual void NotifyCommentPagingChanged(PreviewModel* model);
    // Rebuilds the comment row: a comment box and "Submit", or "Login to comment".
    virtual void NotifyCommentingChanged(PreviewModel* model);
    // The error waits for the next tick; a later one replaces its text.
    virtual void ShowLoadFailure(const std::string& message);

    // Gives the comment box the size its text needs (one line or several) and the column the rest.
    void FitCommentBox();
    // Posts the comment box's text; a refused comment comes back into the box.
    void SubmitTypedComment();

    void DispatchDraw() override;

    // The save's picture as drawn, or null while there is none.
    const PixelBuffer* Thumbnail() const { return thumbnail; }
    ui::ScrollPanel* CommentColumn() const { return commentColumn; }
    // Null while commenting is not allowed.
    ui::Textbox* CommentBox() const { return commentBox; }

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnCancelRequested(int method) override;
    void OnMouseUp(int x, int y, unsigned button) override;
    void OnMouseWheel(int x, int y, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    struct Target
    {
        float x;
        float y;
        float width;
        float height;
    };

    PreviewController* c = nullptr;
    PixelBuffer* thumbnail = nullptr;
    ui::Button* openButton;
    ui::Button* browserOpenButton;
    ui::Button* favButton;
    ui::Button* reportButton;
    ui::Button* submitButton = nullptr;
    ui::Textbox* commentBox = nullptr;
    ui::Label* nameLabel;
    ui::Label* authorDateLabel;
    ui::Label* descriptionLabel;
    ui::Label* viewsLabel;
    ui::AvatarButton* avatar = nullptr;
    ui::Label* pageIndicator;
    ui::Label* copyHint = nullptr;
    ui::Label* saveIdCaption = nullptr;
    ui::CopyTextButton* saveIdBox = nullptr;
    ui::ScrollPanel* commentColumn;
    std::vector<ui::Component*> commentWidgets;
    std::vector<ui::Label*> commentTexts;
    int32_t votesUp = 0;
    int32_t votesDown = 0;
    bool loadFailed = false;
    std::string loadFailureText;
    bool showAvatars;
    bool scrollToEnd = false;
    int32_t commentBoxHeight = 20;
    Target commentBoxTarget{};

    // An avatar whose click opens its user's profile.
    static ui::AvatarButton* MakeAvatar(ui::Vec2i position, ui::Vec2i size, const std::string& userName);
    void ShowRecord(PreviewModel* model);
    void RenderThumbnail(PreviewModel* model);
    void DrawVoteBars() const;
    void DrawCommentSeparators() const;
    void DrawLoadingBox() const;
    void RemoveCommentRow();
    void MoveCommentBox();
    void AddComment(PreviewModel* model, const CommentRecord& comment, int& y);
    // Turns a page when the column sits at the end the player pushed against.
    void PageAtColumnEdge(bool forward, bool back);
    void OpenReportPrompt();
};
