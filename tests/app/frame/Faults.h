#pragma once

namespace frame_test
{
// A real fault, not a raised signal: reads a page the process may not touch (SIGSEGV).
void ReadForbiddenMemory();

// Has one of the shared worker pool's threads read forbidden memory while the calling thread waits in
// another job of the same batch, as the main thread waits for the bands of a frame. The calling thread
// waits until a signal handler jumps out of the wait, or for good.
void FaultOnASharedPoolThread();
} // namespace frame_test
