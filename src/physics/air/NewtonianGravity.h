#pragma once

#include "physics/SimulationConstants.h"

#include <condition_variable>
#include <cstdint>
#include <fftw3.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Newtonian gravity on the cell grid: masses pull on every other cell with a force falling off with the
// square of the distance, except inside boxes closed by gravity walls. The field is computed by FFT
// convolution on a worker thread and handed to the main thread once per frame. Every map is
// kCellsHigh rows of kCellsWide cells, indexed [cellY][cellX].
class NewtonianGravity
{
public:
    static constexpr int kCellCount = kCellsWide * kCellsHigh;
    // The padded transform grid: twice the cell grid in each direction, so the convolution cannot wrap.
    static constexpr int kGridRows = 2 * kCellsHigh;
    static constexpr int kGridColumns = 2 * kCellsWide;
    static constexpr int kSpectrumColumns = kGridColumns / 2 + 1;
    static constexpr float kStrength = -1.1357911e-5f;
    static constexpr uint32_t kMaskOpen = 0xFFFFFFFF;

    using FloatMap = float (*)[kCellsWide];
    using MaskMap = uint32_t (*)[kCellsWide];
    using WallMap = uint8_t (*)[kCellsWide];

    // Worker side, owned by the worker between hand-overs.
    FloatMap lastMass; // the previous computation's input, after masking
    FloatMap workMass;
    FloatMap workForceX;
    FloatMap workForceY;
    FloatMap workMagnitude;
    int resultChanged;

    std::thread worker;
    std::mutex mutex;
    std::condition_variable condition;
    int workDone;      // under mutex
    int stopRequested; // under mutex
    bool transformsReady;

    // FFT working set: padded real grids kGridRows x kGridColumns, spectra kGridRows x kSpectrumColumns.
    float* kernelGridX;
    float* kernelGridY;
    float* massGrid;
    float* forceGridX;
    float* forceGridY;
    fftwf_complex* kernelSpectrumX;
    fftwf_complex* kernelSpectrumY;
    fftwf_complex* massSpectrum;
    fftwf_complex* productX;
    fftwf_complex* productY;
    fftwf_plan massPlan;
    fftwf_plan forceXPlan;
    fftwf_plan forceYPlan;

    // kMaskOpen where gravity acts, 0 where it is masked out; ANDed onto the bits of forces and masses.
    MaskMap mask;

    // The live maps, owned by the main thread. The hand-over swaps them, so callers take the pointers
    // again after every CollectResults.
    FloatMap mass;
    FloatMap magnitude;
    FloatMap forceY;
    FloatMap forceX;

    // The simulation's wall map; set before BuildMask or Start.
    const uint8_t (*wallMap)[kCellsWide];
    WallMap lastWalls;
    int running;

    // Allocates and zeroes the maps; not running, no transforms, the mask all closed until BuildMask.
    NewtonianGravity();
    // Stops the worker and frees everything.
    ~NewtonianGravity();
    NewtonianGravity(const NewtonianGravity&) = delete;
    NewtonianGravity& operator=(const NewtonianGravity&) = delete;

    // (Re)starts the worker and zeroes the live maps. False, with a line on standard error, when the
    // thread cannot be created; the solver then stays stopped.
    bool Start();
    // Ends the worker when it runs (joining it), then zeroes the live maps.
    void Stop();
    // Main thread, once per running frame: takes finished results and hands the frame's masses and the
    // current walls and mask to the worker. Never waits for a computation.
    void CollectResults();
    // Zeroes the live maps and opens the whole mask.
    void ResetMaps();
    // Rebuilds the mask from the walls: cells cut off from the field edge by gravity walls are closed.
    void BuildMask();

    void InitTransforms();
    void Compute();
    void WorkerLoop();
    static void WorkerEntry(void* solver);
    // Frees the FFT working set and plans when they exist; only while the worker is stopped.
    void FreeTransforms();

private:
    // Copies of the walls and the mask taken at the hand-over, so the worker never reads maps that the
    // main thread changes; lastMask lets a mask rebuilt after its walls changed still count as a change.
    WallMap workWalls;
    MaskMap workMask;
    MaskMap lastMask;
    // Cell indices waiting to be visited by the mask fill; each cell is pushed at most once.
    std::vector<int> fillStack;

    // The maps above, each block holding its maps one after another.
    std::unique_ptr<float[][kCellsWide]> floatMaps;
    std::unique_ptr<uint32_t[][kCellsWide]> maskMaps;
    std::unique_ptr<uint8_t[][kCellsWide]> wallMaps;

    void FillMaskRegion(int x, int y);
    void CopyWallsAndMaskForWorker();
    void ZeroLiveMaps();
    void ReleaseTransforms();
    void FillKernels();
    void TransformMass();
};
