// The soak program: runs seeded soaks of the whole element set one after another and stops at the first
// inconsistent field, naming the seed and the frame so that the run can be replayed.
//
//   gritbox_soak [--seed FIRST] [--seeds COUNT] [--frames N] [--seconds S] [--save-every F]
//                [--no-newtonian-gravity]
//
// Each seed runs N frames (default 1000) or, with --seconds, as many as fit in S seconds, and sends the
// field through a save every F frames (default 60; 1 hunts a round trip fault fastest). One line per
// seed and a summary line are printed; the exit status is 1 after a violation or a bad argument.
#include "SoakRun.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
volatile std::sig_atomic_t currentSeed = 0;
volatile std::sig_atomic_t currentFrame = 0;

// Writes the seed and frame of the run a crash or a sanitizer report stops, with only the calls a
// signal handler may make.
void ReportWhereStopped(int signalNumber)
{
    char line[96];
    char* end = line + sizeof(line);
    char* out = end;
    const char tail[] = "\n";
    auto prepend = [&](const char* text)
    {
        const size_t length = std::strlen(text);
        out -= length;
        std::memcpy(out, text, length);
    };
    auto prependNumber = [&](long number)
    {
        do
        {
            *--out = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
    };
    prepend(tail);
    prependNumber(currentFrame);
    prepend(", frame ");
    prependNumber(currentSeed);
    prepend("soak stopped at seed ");
    ssize_t written = write(STDERR_FILENO, out, static_cast<size_t>(end - out));
    (void)written;
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

bool ReadNumber(const char* text, long* number)
{
    char* end = nullptr;
    *number = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && *number >= 0;
}

struct Arguments
{
    long firstSeed = 1;
    long seeds = 1;
    long frames = 1000;
    long seconds = 0;
    long saveEvery = SoakOptions().saveRoundTripEvery;
    SoakOptions options;
};

bool ReadArguments(int argc, char** argv, Arguments* arguments)
{
    for (int i = 1; i < argc; i++)
    {
        const std::string name = argv[i];
        if (name == "--no-newtonian-gravity")
        {
            arguments->options.newtonianGravity = false;
            continue;
        }
        if (i + 1 >= argc)
        {
            return false;
        }
        long* target = name == "--seed"         ? &arguments->firstSeed
                       : name == "--seeds"      ? &arguments->seeds
                       : name == "--frames"     ? &arguments->frames
                       : name == "--seconds"    ? &arguments->seconds
                       : name == "--save-every" ? &arguments->saveEvery
                                                : nullptr;
        if (!target || !ReadNumber(argv[++i], target))
        {
            return false;
        }
    }
    if (arguments->saveEvery < 1 || arguments->saveEvery > INT_MAX)
    {
        return false;
    }
    arguments->options.saveRoundTripEvery = static_cast<int>(arguments->saveEvery);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ReadArguments(argc, argv, &arguments))
    {
        std::fprintf(stderr,
                     "usage: %s [--seed FIRST] [--seeds COUNT] [--frames N] [--seconds S] "
                     "[--save-every F] [--no-newtonian-gravity]\n",
                     argv[0]);
        return 1;
    }
    for (const int signalNumber : {SIGABRT, SIGSEGV, SIGFPE, SIGILL, SIGBUS})
    {
        std::signal(signalNumber, ReportWhereStopped);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long long totalFrames = 0;
    long long totalParticleFrames = 0;
    for (long seed = arguments.firstSeed; seed < arguments.firstSeed + arguments.seeds; seed++)
    {
        currentSeed = static_cast<std::sig_atomic_t>(seed);
        const Clock::time_point seedStart = Clock::now();
        SoakRun run(static_cast<unsigned>(seed), arguments.options);
        std::string failure;
        for (;;)
        {
            if (arguments.seconds > 0 ? Clock::now() - seedStart >= std::chrono::seconds(arguments.seconds)
                                      : run.FramesRun() >= arguments.frames)
            {
                break;
            }
            currentFrame = run.FramesRun();
            if (!run.RunFrames(1, &failure))
            {
                std::fprintf(stderr, "soak failed: %s\n", failure.c_str());
                return 1;
            }
        }
        const double seedSeconds = std::chrono::duration<double>(Clock::now() - seedStart).count();
        std::printf("seed %ld: %d frames, %lld particle-frames, %.1f s\n", seed, run.FramesRun(),
                    run.ParticleFrames(), seedSeconds);
        totalFrames += run.FramesRun();
        totalParticleFrames += run.ParticleFrames();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("soak clean: %ld seeds, %lld frames, %.0f particles per second\n", arguments.seeds,
                totalFrames, seconds > 0 ? static_cast<double>(totalParticleFrames) / seconds : 0.0);
    return 0;
}
