#pragma once

#include <cstdio>

// The save readers tell each failure on standard output; thousands of them per second only bury the
// fuzzer's own report. Returns 0 on success, as LLVMFuzzerInitialize must.
inline int SilenceStandardOutput()
{
    return freopen("/dev/null", "w", stdout) ? 0 : 1;
}
