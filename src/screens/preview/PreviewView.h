#pragma once

#include <string>

#include "toolkit/Window.h"

class PreviewController;
class PreviewModel;

// The save preview's window, told by its model of every change. It drives its controller once a frame
// and closes the preview, saying why, when the save cannot be loaded.
class PreviewView : public ui::Window
{
public:
    PreviewView();

    void BindController(PreviewController* controller);

    virtual void NotifyRecordChanged(PreviewModel* model);
    virtual void NotifyCommentListChanged(PreviewModel* model);
    virtual void NotifyCommentPagingChanged(PreviewModel* model);
    virtual void NotifyCommentingChanged(PreviewModel* model);
    virtual void ShowLoadFailure(const std::string& message);

protected:
    void OnTick(float dt) override;
    void OnCancelRequested(int method) override;

private:
    PreviewController* c = nullptr;
    // A loading error waits for the next tick, which shows it and closes the preview.
    bool loadFailed = false;
    std::string loadFailureText;
};
