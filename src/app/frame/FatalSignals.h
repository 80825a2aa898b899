#pragma once

#include <functional>

// The details text the crash screen shows for SIGILL, SIGABRT, SIGFPE and SIGSEGV; null for any other
// signal.
const char* FatalSignalDetails(int signal);

// Routes SIGSEGV, SIGFPE, SIGILL and SIGABRT, in that order, to OnFatalSignal.
void InstallFatalSignalHandlers();

// The handler of the four fatal signals; any other signal is ignored. It does only async-signal-safe
// work. Inside a guarded section, on the guarded thread, it notes the signal and jumps back to the
// section, which shows the crash screen outside the handler. On any other thread it notes the signal,
// sends it on to the guarded thread and parks the faulting thread for good; the guarded thread takes it
// up at the start of its next frame (ShowCrashScreenIfAnotherThreadFaulted), or, when it has not within
// two seconds, is sent the signal again and jumps from where it is. Outside one, or when the crash screen
// itself faults, the signal's default action ends the process.
void OnFatalSignal(int signal);

// Called by the guarded thread where it holds no lock, at the start of each frame: shows the crash screen
// of a fault that another thread has handed over. Returns at once otherwise.
void ShowCrashScreenIfAnotherThreadFaulted();

// Runs the body as the program's guarded section: a fatal signal during it, or a std::exception that
// escapes it, ends in the crash screen with the signal's or the exception's text; the thread that calls
// it is the guarded thread, whichever thread faults. Before the screen of an exception, storeState runs,
// so that what the player achieved is kept (its own failures are ignored, and a fatal signal during it
// skips the rest of it). Returns when the body returns.
void RunGuarded(const std::function<void()>& body, const std::function<void()>& storeState);
