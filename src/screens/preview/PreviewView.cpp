#include "screens/preview/PreviewView.h"

PreviewView::PreviewView() : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(612, 384)) {}

void PreviewView::NotifyRecordChanged(PreviewModel*) {}

void PreviewView::NotifyCommentListChanged(PreviewModel*) {}

void PreviewView::NotifyCommentPagingChanged(PreviewModel*) {}

void PreviewView::NotifyCommentingChanged(PreviewModel*) {}

void PreviewView::ShowLoadFailure(const std::string&) {}
