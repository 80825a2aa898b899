#include "platform/frame/FatalSignals.h"

#include <csetjmp>
#include <csignal>
#include <exception>

#include "platform/frame/CrashScreen.h"

namespace
{
struct FatalSignal
{
    int number;
    const char* details;
};

// In the order the handlers are installed.
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "Memory read/write error"},
    {SIGFPE, "Floating point exception"},
    {SIGILL, "Program execution exception"},
    {SIGABRT, "Unexpected program abort"},
};

sigjmp_buf guardedSection;
volatile sig_atomic_t guardedSectionArmed = 0;
volatile sig_atomic_t caughtSignal = 0;

void EndByDefaultAction(int signal)
{
    std::signal(signal, SIG_DFL);
    // Still blocked inside the handler: delivered, and fatal, as soon as the handler returns.
    std::raise(signal);
}
} // namespace

const char* FatalSignalDetails(int signal)
{
    for (const FatalSignal& fatal : kFatalSignals)
        if (fatal.number == signal)
            return fatal.details;
    return nullptr;
}

void InstallFatalSignalHandlers()
{
    for (const FatalSignal& fatal : kFatalSignals)
        std::signal(fatal.number, OnFatalSignal);
}

void OnFatalSignal(int signal)
{
    if (!FatalSignalDetails(signal))
        return;
    if (!guardedSectionArmed)
    {
        EndByDefaultAction(signal);
        return;
    }
    // Disarmed first, so that a fault while the crash screen is shown ends the process instead.
    guardedSectionArmed = 0;
    caughtSignal = signal;
    siglongjmp(guardedSection, 1);
}

void RunGuarded(const std::function<void()>& body, const std::function<void()>& storeState)
{
    // Saving the signal mask lets the jump out of the handler unblock the signal again.
    if (sigsetjmp(guardedSection, 1) != 0)
        ShowCrashScreen(FatalSignalDetails(caughtSignal));
    guardedSectionArmed = 1;
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        guardedSectionArmed = 0;
        try
        {
            storeState();
        }
        catch (const std::exception&)
        {
        }
        ShowCrashScreen(error.what());
    }
    guardedSectionArmed = 0;
}
