// The program itself, for the tests of its crash screen: one more thread waits until the file named by
// the last argument exists, and then has a thread of the shared worker pool fault. The other arguments
// are the program's own.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Faults.h"
#include "app/entry/ProgramEntry.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string trigger = std::filesystem::absolute(argv[argc - 1]).string();
    std::thread(
        [trigger]
        {
            while (!std::filesystem::exists(trigger))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame_test::FaultOnASharedPoolThread();
        })
        .detach();
    return RunProgram(argc - 1, argv);
}
