#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A Python server program from the test sources, run for the life of this object. The program listens on
// 127.0.0.1 on a free port and prints the port as its first line; the destructor stops it.
class LoopbackServer
{
public:
    // Starts tests/client/<scriptName> with the arguments; Port() is 0 when it did not start.
    LoopbackServer(const std::string& scriptName, const std::vector<std::string>& arguments);
    // Starts a Python module (python3 -u -m module arguments...) that prints a line holding "port N".
    static LoopbackServer Module(const std::string& module, const std::vector<std::string>& arguments);
    LoopbackServer(LoopbackServer&& other) noexcept;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    int Port() const { return port; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // "127.0.0.1:<port>"
    std::string HostAndPort() const;

private:
    LoopbackServer() = default;
    void Start(const std::vector<std::string>& commandLine, bool portAfterWord);

    pid_t pid = -1;
    int port = 0;
};
