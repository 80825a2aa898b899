/*
 * Joins the console's window, its history and the command interpreter. The constructor creates the
 * view and model and links them; the destructor frees both along with the callback, but not the
 * interpreter, which must outlive the controller's use of it.
 */
#include "screens/console/ConsoleController.h"

#include "screens/console/ConsoleModel.h"
#include "screens/console/ConsoleView.h"
#include "screens/game/CommandInterface.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/WindowManager.h"

ConsoleController::ConsoleController(ControllerCallback* callback, CommandInterface* interpreter,
                                     Client& client)
    : callback(callback), view(nullptr), model(new ConsoleModel(client)), interpreter(interpreter)
{
    view = new ConsoleView();
    view->AttachController(this);
    model->AttachView(view);
}

ConsoleController::~ConsoleController()
{
    // The window has to leave the window manager before the view is deleted.
    HideConsole();
    delete callback;
    delete model;
    delete view;
}

void ConsoleController::SubmitLine(const std::string& line)
{
    if (line.empty())
    {
        HideConsole();
        return;
    }
    if (line.compare(0, 6, "!load ") == 0)
    {
        HideConsole();
    }
    model->RecordEntry(ConsoleHistoryEntry{line, 0, interpreter->LastError()});
}

void ConsoleController::HideConsole()
{
    ui::WindowManager& windows = ui::WindowManager::Instance();
    // Pops only when the console is on top, so another window is never closed and repeated calls
    // do no harm.
    if (windows.GetWindow() == view)
    {
        windows.PopWindow();
    }
}

std::string ConsoleController::HighlightLine(const std::string& text)
{
    return interpreter->HighlightCommand(text);
}

void ConsoleController::HistoryBack()
{
    if (model->CurrentIndex() > 0)
    {
        model->SelectEntry(model->CurrentIndex() - 1);
    }
}

void ConsoleController::HistoryForward()
{
    // The index may reach the history's size, one past the newest entry, but no further.
    if (model->CurrentIndex() < model->History().size())
    {
        model->SelectEntry(model->CurrentIndex() + 1);
    }
}

void ConsoleController::Close()
{
    HideConsole();
    if (callback)
    {
        callback->ControllerClosed();
    }
    exited = true;
}
