#pragma once

#include <string>

class Client;
class CommandInterface;
class ConsoleModel;
class ConsoleView;
class ControllerCallback;

// The console: records typed lines with the interpreter's last error, recalls them and colours the
// line being typed. It never runs a line.
class ConsoleController
{
public:
    // The callback is owned and may be null; the interpreter is borrowed.
    ConsoleController(ControllerCallback* callback, CommandInterface* interpreter, Client& client);
    virtual ~ConsoleController();
    ConsoleController(const ConsoleController&) = delete;
    ConsoleController& operator=(const ConsoleController&) = delete;

    ConsoleView* View() const { return view; }
    ConsoleModel* Model() const { return model; }
    bool HasExited() const { return exited; }

    void SubmitLine(const std::string& line);
    void HideConsole();
    std::string HighlightLine(const std::string& text);
    void HistoryBack();
    void HistoryForward();
    void Close();

private:
    ControllerCallback* callback;
    ConsoleView* view;
    ConsoleModel* model;
    CommandInterface* interpreter;
    bool exited = false;
};
