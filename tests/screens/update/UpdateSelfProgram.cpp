// A stand-in for the program that updates itself: it runs the updater's download task with the real
// executable swap, so that the package's program replaces this file and this process. It reads the
// update key from the preferences of its working folder, like the program.
//
// Usage: update_self_program PACKAGE-ADDRESS SIGNED-VERSION
#include <cstdio>

#include "client/Http.h"
#include "screens/update/UpdateActivity.h"
#include "screens/update/UpdateDownloadTask.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    web::Startup(nullptr);
    UpdateDownloadTask task(argv[1], argv[2], nullptr, UpdateActivity::DefaultInstaller());
    task.Start();
    task.WaitUntilFinished();
    task.Poll();
    fprintf(stderr, "update failed: %s\n", task.GetError().c_str());
    web::Shutdown();
    return 1;
}
