/*
 * Connects the tag window to its model: tag changes go from here to the model, whose notices bring
 * the view up to date.
 */
#include "screens/tags/TagsController.h"

#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/WindowManager.h"

TagsController::TagsController(ControllerCallback* callback, SaveRecord* save)
    : callback(nullptr), view(nullptr), model(new TagsModel())
{
    view = new TagsView();
    view->c = this;
    // Attaching notifies the view once, and setting the save notifies it again, now with the save
    // in place.
    model->AttachView(view);
    model->SetSave(save);
    this->callback = callback;
}

TagsController::~TagsController()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == view)
        manager.PopWindow();
    delete model;
    delete view;
    delete callback;
}

SaveRecord* TagsController::GetSave() const
{
    return model->GetSave();
}

void TagsController::AddTag(const std::string& tag)
{
    model->AddTag(tag);
}

void TagsController::RemoveTag(const std::string& tag)
{
    model->RemoveTag(tag);
}

void TagsController::Close()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == view)
        manager.PopWindow();
    // The callback runs before HasExited is set, so it must not delete this controller itself.
    if (callback)
        callback->ControllerClosed();
    HasExited = true;
}
