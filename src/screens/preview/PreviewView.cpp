#include "screens/preview/PreviewView.h"

#include "screens/dialogs/ErrorMessage.h"
#include "screens/preview/PreviewController.h"

PreviewView::PreviewView() : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(516, 342)) {}

void PreviewView::NotifyRecordChanged(PreviewModel*) {}

void PreviewView::NotifyCommentListChanged(PreviewModel*) {}

void PreviewView::NotifyCommentPagingChanged(PreviewModel*) {}

void PreviewView::NotifyCommentingChanged(PreviewModel*) {}

void PreviewView::BindController(PreviewController* controller)
{
    c = controller;
}

void PreviewView::ShowLoadFailure(const std::string& message)
{
    loadFailed = true;
    loadFailureText = message;
}

void PreviewView::OnTick(float)
{
    c->Poll();
    if (!loadFailed)
        return;
    loadFailed = false;
    // The preview goes first, so that the box is shown over whatever was below it.
    c->Close();
    new ErrorMessage("Error loading save", loadFailureText, nullptr);
}

void PreviewView::OnCancelRequested(int)
{
    c->Close();
}
