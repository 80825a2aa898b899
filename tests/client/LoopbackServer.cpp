/*
 * Runs a Python server as a child process and learns its port from what it prints. Both ways of
 * starting end in Start, which blocks until a port line arrives or the child's output ends. If
 * that fails the port stays 0.
 */
#include "LoopbackServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

LoopbackServer::LoopbackServer(const std::string& scriptName, const std::vector<std::string>& arguments)
{
    // Without -u Python would buffer output to a pipe, and the port line might not arrive while
    // the server runs.
    std::vector<std::string> commandLine = {GRITBOX_PYTHON, "-u",
                                            std::string(GRITBOX_TEST_SOURCE_DIR) + "/client/" + scriptName};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    Start(commandLine, false);
}

LoopbackServer LoopbackServer::Module(const std::string& module, const std::vector<std::string>& arguments)
{
    std::vector<std::string> commandLine = {GRITBOX_PYTHON, "-u", "-m", module};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    LoopbackServer server;
    server.Start(commandLine, true);
    return server;
}

LoopbackServer::LoopbackServer(LoopbackServer&& other) noexcept : pid(other.pid), port(other.port)
{
    // Clearing the source keeps its destructor from stopping the child that now belongs to this
    // object.
    other.pid = -1;
    other.port = 0;
}

LoopbackServer::~LoopbackServer()
{
    // The guard matters because kill with -1 signals every process it may reach. Waiting
    // afterwards reaps the child.
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

std::string LoopbackServer::BaseUrl() const
{
    return "http://" + HostAndPort();
}

std::string LoopbackServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(port);
}

void LoopbackServer::Start(const std::vector<std::string>& commandLine, bool portAfterWord)
{
    int output[2];
    if (pipe(output) != 0)
    {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> argv;
    for (const std::string& word : commandLine)
    {
        // The pointers borrow from commandLine, which outlives the spawn call.
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With this end still open here, a child that died early would never cause end of file, and
    // the read below would hang.
    close(output[1]);

    // The server prints its port once it listens; the rest of its output is not needed.
    FILE* stream = fdopen(output[0], "r");
    char line[512];
    while (pid > 0 && stream && fgets(line, sizeof line, stream))
    {
        const char* number = line;
        if (portAfterWord)
        {
            number = strstr(line, "port ");
            if (!number)
                continue;
            // Skips the five characters of "port "; atoi then stops at the first non-digit, so
            // "port 8000 (" gives 8000.
            number += 5;
        }
        port = atoi(number);
        break;
    }
    // fclose also closes the descriptor, so it is closed directly only when fdopen failed.
    if (stream)
        fclose(stream);
    else
        close(output[0]);
}
