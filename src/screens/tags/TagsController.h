#pragma once

#include <string>

class ControllerCallback;
class SaveRecord;
class TagsModel;
class TagsView;

// The tag editor of the current online save: owns its model and its view. The opener pushes the view;
// Close takes it off the screen and tells the owner, who deletes the controller later.
class TagsController
{
public:
    // Owns the callback (null allowed); the save is the game's and stays its owner's.
    TagsController(ControllerCallback* callback, SaveRecord* save);
    // Pops the view when it is still on top, then deletes the model, the view and the callback.
    virtual ~TagsController();

    TagsView* GetView() const { return view; }
    SaveRecord* GetSave() const;
    // Forward to the model; TagsModelException passes through.
    void AddTag(const std::string& tag);
    void RemoveTag(const std::string& tag);
    void Close();

    bool HasExited = false;

private:
    ControllerCallback* callback;
    TagsView* view;
    TagsModel* model;
};
