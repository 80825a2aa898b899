#pragma once

#include <string>

#include "toolkit/Window.h"

class PreviewModel;

// The save preview's window, told by its model of every change. The window's content is still to come;
// until then it shows nothing of the model.
class PreviewView : public ui::Window
{
public:
    PreviewView();

    virtual void NotifyRecordChanged(PreviewModel* model);
    virtual void NotifyCommentListChanged(PreviewModel* model);
    virtual void NotifyCommentPagingChanged(PreviewModel* model);
    virtual void NotifyCommentingChanged(PreviewModel* model);
    virtual void ShowLoadFailure(const std::string& message);
};
