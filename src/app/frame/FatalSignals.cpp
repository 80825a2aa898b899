#include "app/frame/FatalSignals.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <ctime>
#include <exception>
#include <pthread.h>

#include "app/frame/CrashScreen.h"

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

// Where the guarded section stands; the handler reads it, on whichever thread it runs, to choose its way.
enum GuardPhase : int
{
    kUnguarded,
    kGuarded,
    kStoringState,
    kShowingCrash,
};

// How far a fault of another thread has come on its way to the guarded thread. The guarded thread, when
// the signal arrives, may be anywhere, the allocator's lock or the display's taken: it goes on to the start
// of its next frame and shows the panel from there. Only a guarded thread that does not get there in time,
// for it waits for the faulted thread, say, is sent the signal again and jumps from wherever it waits.
enum HandOver : int
{
    kNoHandOver,
    kHandOverSent,
    kHandOverDeferred,
    kHandOverTaken,
    kHandOverForced,
    kHandOverArrived,
};

// How long the faulting thread waits for the guarded thread to take the fault up at the start of a frame.
constexpr long kTakeUpWaitMs = 2000;
constexpr long kTakeUpCheckMs = 10;

// The handler reads and writes these on any thread, so they must work without a lock.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> phase{kUnguarded};
// The signal that ended the guarded section first; 0 while none has.
std::atomic<int> firstFault{0};
std::atomic<int> handOver{kNoHandOver};
// Written before the phase leaves kUnguarded, read only after, so the atomics order it.
pthread_t guardedThread;
// Only the guarded thread jumps to these, from its own handler: a jump out of another thread's handler
// would carry that thread onto the guarded thread's stack while the guarded thread still runs on it.
sigjmp_buf guardedSection;
sigjmp_buf stateStore;

void EndByDefaultAction(int signal)
{
    std::signal(signal, SIG_DFL);
    // Still blocked inside the handler: delivered, and fatal, as soon as the handler returns.
    std::raise(signal);
}

void ClaimFirstFault(int signal)
{
    int unclaimed = 0;
    firstFault.compare_exchange_strong(unclaimed, signal);
}

// The faulting thread cannot go on, nor may it leave its handler for the guarded thread's saved point; it
// stays in the handler, with every signal blocked, until the crash screen ends the process.
[[noreturn]] void ParkForever()
{
    sigset_t everything;
    sigfillset(&everything);
    for (;;)
        sigsuspend(&everything);
}

void SleepMilliseconds(long milliseconds)
{
    const timespec pause{0, milliseconds * 1000000};
    nanosleep(&pause, nullptr);
}

bool HandOverWaits()
{
    const int state = handOver;
    return state == kHandOverSent || state == kHandOverDeferred;
}

// Sends the signal once more when the guarded thread has not taken the fault up in time; its handler then
// jumps to the panel at once.
void ForceHandOverWhenNotTakenUp(int signal)
{
    for (long waited = 0; waited < kTakeUpWaitMs && HandOverWaits(); waited += kTakeUpCheckMs)
        SleepMilliseconds(kTakeUpCheckMs);
    for (int state = handOver; state == kHandOverSent || state == kHandOverDeferred; state = handOver)
        if (handOver.compare_exchange_strong(state, kHandOverForced))
        {
            pthread_kill(guardedThread, signal);
            return;
        }
}

// A fault on another thread is noted and sent on, once, to the guarded thread, which leaves what it was
// doing for the panel.
[[noreturn]] void HandOverToGuardedThread(int signal, int currentPhase)
{
    if (currentPhase == kGuarded)
        ClaimFirstFault(signal);
    int none = kNoHandOver;
    if (currentPhase != kShowingCrash && handOver.compare_exchange_strong(none, kHandOverSent))
    {
        pthread_kill(guardedThread, signal);
        ForceHandOverWhenNotTakenUp(signal);
    }
    ParkForever();
}

// Moves the hand-over on for a delivery on the guarded thread and tells which sending this delivery was:
// kHandOverSent for the first, kHandOverForced for the second, kNoHandOver for a fault of its own.
int ReceiveHandOver()
{
    int sent = kHandOverSent;
    if (handOver.compare_exchange_strong(sent, kHandOverDeferred))
        return kHandOverSent;
    int forced = kHandOverForced;
    if (handOver.compare_exchange_strong(forced, kHandOverArrived))
        return kHandOverForced;
    return kNoHandOver;
}

void StoreIgnoringFailures(const std::function<void()>& storeState)
{
    try
    {
        storeState();
    }
    catch (const std::exception&)
    {
    }
}

// Keeps what the player achieved before the screen of an exception; a fatal signal during the store, on
// any thread, abandons it, and the screen follows all the same. Leaves the phase at kShowingCrash, before
// the jump back here goes out of scope.
void StoreStateBeforeCrashScreen(const std::function<void()>& storeState)
{
    if (sigsetjmp(stateStore, 1) == 0)
    {
        phase = kStoringState;
        // After a fault of another thread the state may be half changed, and that fault is on its way here.
        if (firstFault == 0)
            StoreIgnoringFailures(storeState);
    }
    phase = kShowingCrash;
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
    const int currentPhase = phase;
    if (currentPhase == kUnguarded)
    {
        EndByDefaultAction(signal);
        return;
    }
    if (!pthread_equal(pthread_self(), guardedThread))
        HandOverToGuardedThread(signal, currentPhase);
    const int delivery = ReceiveHandOver();
    if (currentPhase == kGuarded)
    {
        if (delivery == kHandOverSent)
            return;
        // A fault handed over first keeps its claim and its text.
        ClaimFirstFault(signal);
        phase = kShowingCrash;
        siglongjmp(guardedSection, 1);
    }
    if (currentPhase == kStoringState)
    {
        phase = kShowingCrash;
        siglongjmp(stateStore, 1);
    }
    // The panel is already on its way; a fault of the panel itself ends the process.
    if (delivery == kNoHandOver)
        EndByDefaultAction(signal);
}

void ShowCrashScreenIfAnotherThreadFaulted()
{
    if (handOver.load(std::memory_order_relaxed) != kHandOverDeferred)
        return;
    int deferred = kHandOverDeferred;
    if (!handOver.compare_exchange_strong(deferred, kHandOverTaken))
        return;
    phase = kShowingCrash;
    ShowCrashScreen(FatalSignalDetails(firstFault));
}

void RunGuarded(const std::function<void()>& body, const std::function<void()>& storeState)
{
    guardedThread = pthread_self();
    firstFault = 0;
    handOver = kNoHandOver;
    // Saving the signal mask lets the jump out of the handler unblock the signal again.
    if (sigsetjmp(guardedSection, 1) != 0)
        ShowCrashScreen(FatalSignalDetails(firstFault));
    phase = kGuarded;
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        StoreStateBeforeCrashScreen(storeState);
        ShowCrashScreen(error.what());
    }
    phase = kUnguarded;
}
