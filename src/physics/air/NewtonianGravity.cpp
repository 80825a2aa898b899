/*
 * Computes the gravity field of the masses by multiplying spectra on a worker thread, while the
 * main thread keeps using the last finished field. Each side has its own set of maps, and
 * CollectResults swaps the pointers under the mutex. workDone decides who may touch the worker's
 * set: at 0 it belongs to the worker, at 1 to the main thread. The walls and the mask have to be
 * in place before Start, which copies them for the first computation. Stop joins the worker before
 * the destructor frees the transforms.
 */
#include "physics/air/NewtonianGravity.h"

#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace
{
// Maps per storage block. The constructor hands out exactly this many, so adding a map there means
// raising its count, or the last pointer runs past its block.
constexpr int kFloatMapCount = 9;
constexpr int kMaskMapCount = 3;
constexpr int kWallMapCount = 2;
// Row and column of the padded grid where the mass quadrant starts and the kernel is centred.
constexpr int kCentreRow = kCellsHigh;
constexpr int kCentreColumn = kCellsWide;
constexpr int kGridCells = NewtonianGravity::kGridRows * NewtonianGravity::kGridColumns;
constexpr int kSpectrumBins = NewtonianGravity::kGridRows * NewtonianGravity::kSpectrumColumns;

// FFTW's planner keeps process-wide state and is not thread-safe, and two simulations may plan on
// different threads, so plan creation and destruction go through this one lock.
std::mutex& PlannerLock()
{
    static std::mutex lock;
    return lock;
}

// ANDs each float's bits with its mask word: an open word keeps the value, a closed one gives +0.0.
// Word by word over a fixed length, so the loop vectorises.
void AndMapWithMask(NewtonianGravity::FloatMap map, const uint32_t (*mask)[kCellsWide])
{
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
        {
            uint32_t bits;
            std::memcpy(&bits, &map[y][x], sizeof bits);
            bits &= mask[y][x];
            std::memcpy(&map[y][x], &bits, sizeof bits);
        }
}

template <typename T> void FillMap(T (*map)[kCellsWide], T value)
{
    std::fill(&map[0][0], &map[0][0] + NewtonianGravity::kCellCount, value);
}

void ZeroMap(NewtonianGravity::FloatMap map)
{
    FillMap(map, 0.0f);
}

template <typename T> void CopyMap(T (*destination)[kCellsWide], const T (*source)[kCellsWide])
{
    std::memcpy(destination, source, sizeof(T) * NewtonianGravity::kCellCount);
}

// Compares bytes, not values: +0.0 and -0.0 count as different, which costs no more than a
// needless computation.
template <typename T> bool SameMap(const T (*a)[kCellsWide], const T (*b)[kCellsWide])
{
    return std::memcmp(a, b, sizeof(T) * NewtonianGravity::kCellCount) == 0;
}

template <typename T> T* AllocateTransformBuffer(int count)
{
    return static_cast<T*>(fftwf_malloc(sizeof(T) * count));
}

// Nulls the caller's pointer, so ReleaseTransforms can run over buffers that were already freed or
// never allocated.
template <typename T> void FreeTransformBuffer(T*& buffer)
{
    if (buffer)
        fftwf_free(buffer);
    buffer = nullptr;
}

void DestroyPlan(fftwf_plan& plan)
{
    if (plan)
        fftwf_destroy_plan(plan);
    plan = nullptr;
}

// Complex product bin by bin, the counterpart of convolving the grids: (1 + 2i)(3 + 4i) gives -5 +
// 10i. FFTW does not normalise, and nothing here divides by kGridCells, so that factor stays in
// the forces and kStrength has to be read together with it.
void MultiplySpectra(const fftwf_complex* a, const fftwf_complex* b, fftwf_complex* product)
{
    for (int i = 0; i < kSpectrumBins; i++)
    {
        float re = a[i][0] * b[i][0] - a[i][1] * b[i][1];
        float im = a[i][0] * b[i][1] + a[i][1] * b[i][0];
        product[i][0] = re;
        product[i][1] = im;
    }
}
} // namespace

NewtonianGravity::NewtonianGravity()
    : resultChanged(0), workDone(0), stopRequested(0), transformsReady(false), kernelGridX(nullptr),
      kernelGridY(nullptr), massGrid(nullptr), forceGridX(nullptr), forceGridY(nullptr),
      kernelSpectrumX(nullptr), kernelSpectrumY(nullptr), massSpectrum(nullptr), productX(nullptr),
      productY(nullptr), massPlan(nullptr), forceXPlan(nullptr), forceYPlan(nullptr), wallMap(nullptr),
      running(0), floatMaps(new float[kFloatMapCount * kCellsHigh][kCellsWide]()),
      maskMaps(new uint32_t[kMaskMapCount * kCellsHigh][kCellsWide]()),
      wallMaps(new uint8_t[kWallMapCount * kCellsHigh][kCellsWide]())
{
    FloatMap floats = floatMaps.get();
    for (FloatMap* map : {&lastMass, &workMass, &workForceX, &workForceY, &workMagnitude, &mass, &magnitude,
                          &forceY, &forceX})
    {
        *map = floats;
        floats += kCellsHigh;
    }
    mask = maskMaps.get();
    workMask = mask + kCellsHigh;
    lastMask = workMask + kCellsHigh;
    lastWalls = wallMaps.get();
    workWalls = lastWalls + kCellsHigh;
    // The fill marks a cell before pushing it, so the stack never holds more than kCellCount
    // entries and does not reallocate.
    fillStack.reserve(kCellCount);
}

NewtonianGravity::~NewtonianGravity()
{
    Stop();
    FreeTransforms();
}

bool NewtonianGravity::Start()
{
    // Assigning to a thread object that is still joinable would terminate the program.
    if (running)
        Stop();
    // Flags, walls and mask are set before the thread exists, so no lock is needed here.
    stopRequested = 0;
    workDone = 0;
    CopyWallsAndMaskForWorker();
    try
    {
        worker = std::thread(WorkerEntry, this);
    }
    catch (const std::system_error& error)
    {
        std::fprintf(stderr, "Newtonian gravity: cannot start the worker thread: %s\n", error.what());
        ZeroLiveMaps();
        return false;
    }
    running = 1;
    ZeroLiveMaps();
    return true;
}

void NewtonianGravity::Stop()
{
    if (running)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex so that the change cannot fall between the worker's test of its
            // wait condition and its going to sleep, where the wake-up would be lost.
            stopRequested = 1;
        }
        condition.notify_one();
        // Waits for a computation in progress, since the worker looks at stopRequested only
        // between computations.
        worker.join();
        running = 0;
    }
    ZeroLiveMaps();
}

void NewtonianGravity::CollectResults()
{
    if (!running)
        return;
    {
        // A worker that is just reporting holds the lock for a moment; rather than wait, this frame
        // counts it as not finished.
        std::unique_lock<std::mutex> lock(mutex, std::try_to_lock);
        if (lock.owns_lock() && workDone)
        {
            // When nothing changed, the work maps do not hold the current field, so swapping them
            // in would replace the valid one.
            if (resultChanged)
            {
                std::swap(forceY, workForceY);
                std::swap(forceX, workForceX);
                std::swap(magnitude, workMagnitude);
            }
            std::swap(mass, workMass);
            // Copied while workDone is still 1 and the lock is held, so the worker is not reading
            // its copies.
            CopyWallsAndMaskForWorker();
            workDone = 0;
            condition.notify_one();
        }
    }
    // Done in each running frame, even without a new result, so a freshly closed mask cell loses
    // its force before the worker has seen the new mask.
    AndMapWithMask(forceY, mask);
    AndMapWithMask(forceX, mask);
    // The next frame starts its masses from zero. If the worker was still busy, this frame's
    // masses are dropped and a later frame supplies the input.
    ZeroMap(mass);
}

void NewtonianGravity::ResetMaps()
{
    ZeroLiveMaps();
    FillMap(mask, kMaskOpen);
}

void NewtonianGravity::BuildMask()
{
    FillMap(mask, 0u);
    // A region is open exactly when it reaches the field edge, so filling from every edge cell opens
    // all such regions and leaves the enclosed ones closed.
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
            if (x == 0 || x == kCellsWide - 1 || y == 0 || y == kCellsHigh - 1)
                FillMaskRegion(x, y);
}

// Flood fill over the four side neighbours with an explicit stack instead of recursion. Diagonal
// steps are not taken, so wall cells that touch only at their corners still close a box. Gravity
// wall cells stay closed themselves, and a seed that is a wall or already open does nothing.
void NewtonianGravity::FillMaskRegion(int x, int y)
{
    auto tryOpen = [this](int cellX, int cellY)
    {
        if (cellX < 0 || cellX >= kCellsWide || cellY < 0 || cellY >= kCellsHigh)
            return;
        if (mask[cellY][cellX] || (wallMap && wallMap[cellY][cellX] == WL_GRVTY))
            return;
        mask[cellY][cellX] = kMaskOpen;
        fillStack.push_back(cellY * kCellsWide + cellX);
    };
    tryOpen(x, y);
    while (!fillStack.empty())
    {
        int cell = fillStack.back();
        fillStack.pop_back();
        int cellX = cell % kCellsWide, cellY = cell / kCellsWide;
        tryOpen(cellX - 1, cellY);
        tryOpen(cellX + 1, cellY);
        tryOpen(cellX, cellY - 1);
        tryOpen(cellX, cellY + 1);
    }
}

void NewtonianGravity::CopyWallsAndMaskForWorker()
{
    if (wallMap)
        CopyMap(workWalls, wallMap);
    else
        FillMap(workWalls, uint8_t(0));
    CopyMap(workMask, mask);
}

void NewtonianGravity::ZeroLiveMaps()
{
    ZeroMap(forceY);
    ZeroMap(forceX);
    ZeroMap(magnitude);
    ZeroMap(mass);
}

void NewtonianGravity::WorkerEntry(void* solver)
{
    static_cast<NewtonianGravity*>(solver)->WorkerLoop();
}

// Computes first and reports afterwards, so the first pass works on zeroed masses and ends with
// workDone set, which lets the first hand-over take place.
void NewtonianGravity::WorkerLoop()
{
    for (FloatMap map : {lastMass, workMass, workForceY, workForceX, workMagnitude})
        ZeroMap(map);
    InitTransforms();
    std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
    for (;;)
    {
        Compute();
        lock.lock();
        workDone = 1;
        condition.wait(lock, [this] { return !workDone || stopRequested; });
        bool stop = stopRequested != 0;
        lock.unlock();
        if (stop)
            return;
    }
}

void NewtonianGravity::InitTransforms()
{
    // A restarted worker reuses the transforms, as Stop does not free them.
    if (transformsReady)
        return;
    std::lock_guard<std::mutex> planner(PlannerLock());
    kernelGridX = AllocateTransformBuffer<float>(kGridCells);
    kernelGridY = AllocateTransformBuffer<float>(kGridCells);
    massGrid = AllocateTransformBuffer<float>(kGridCells);
    forceGridX = AllocateTransformBuffer<float>(kGridCells);
    forceGridY = AllocateTransformBuffer<float>(kGridCells);
    kernelSpectrumX = AllocateTransformBuffer<fftwf_complex>(kSpectrumBins);
    kernelSpectrumY = AllocateTransformBuffer<fftwf_complex>(kSpectrumBins);
    massSpectrum = AllocateTransformBuffer<fftwf_complex>(kSpectrumBins);
    productX = AllocateTransformBuffer<fftwf_complex>(kSpectrumBins);
    productY = AllocateTransformBuffer<fftwf_complex>(kSpectrumBins);
    bool allocated = kernelGridX && kernelGridY && massGrid && forceGridX && forceGridY && kernelSpectrumX &&
                     kernelSpectrumY && massSpectrum && productX && productY;

    fftwf_plan kernelXPlan = nullptr, kernelYPlan = nullptr;
    if (allocated)
    {
        // Measuring scribbles over the buffers, so the kernels are filled only after planning.
        kernelXPlan =
            fftwf_plan_dft_r2c_2d(kGridRows, kGridColumns, kernelGridX, kernelSpectrumX, FFTW_MEASURE);
        kernelYPlan =
            fftwf_plan_dft_r2c_2d(kGridRows, kGridColumns, kernelGridY, kernelSpectrumY, FFTW_MEASURE);
        massPlan = fftwf_plan_dft_r2c_2d(kGridRows, kGridColumns, massGrid, massSpectrum, FFTW_MEASURE);
        forceXPlan = fftwf_plan_dft_c2r_2d(kGridRows, kGridColumns, productX, forceGridX, FFTW_MEASURE);
        forceYPlan = fftwf_plan_dft_c2r_2d(kGridRows, kGridColumns, productY, forceGridY, FFTW_MEASURE);
    }
    if (!kernelXPlan || !kernelYPlan || !massPlan || !forceXPlan || !forceYPlan)
    {
        std::fprintf(stderr, "Newtonian gravity: cannot set up the transforms; the field stays empty\n");
        DestroyPlan(kernelXPlan);
        DestroyPlan(kernelYPlan);
        ReleaseTransforms();
        return;
    }
    FillKernels();
    fftwf_execute(kernelXPlan);
    fftwf_execute(kernelYPlan);
    DestroyPlan(kernelXPlan);
    DestroyPlan(kernelYPlan);
    FreeTransformBuffer(kernelGridX);
    FreeTransformBuffer(kernelGridY);
    // Planning left arbitrary values here, and TransformMass fills only one quadrant; the other
    // three must stay zero as padding.
    std::fill(massGrid, massGrid + kGridCells, 0.0f);
    transformsReady = true;
}

// Offset (dx, dy) gets kStrength * dx / r^3 and kStrength * dy / r^3, an inverse-square pull: for
// dx = 3, dy = 4, r is 5 and the parts are 0.024 and 0.032 of kStrength, together 1/25. kStrength
// is negative, so a cell to the right of a mass is drawn left, towards it.
void NewtonianGravity::FillKernels()
{
    for (int i = 0; i < kGridRows; i++)
        for (int j = 0; j < kGridColumns; j++)
        {
            int cell = i * kGridColumns + j;
            // A mass does not pull on its own cell, and r = 0 would divide by zero.
            if (i == kCentreRow && j == kCentreColumn)
            {
                kernelGridX[cell] = 0;
                kernelGridY[cell] = 0;
                continue;
            }
            float dx = static_cast<float>(j - kCentreColumn), dy = static_cast<float>(i - kCentreRow);
            float r = std::sqrt(dx * dx + dy * dy);
            float rCubed = r * r * r;
            kernelGridX[cell] = dx * kStrength / rCubed;
            kernelGridY[cell] = kStrength * dy / rCubed;
        }
}

void NewtonianGravity::Compute()
{
    bool unchanged =
        SameMap(workMass, lastMass) && SameMap(workWalls, lastWalls) && SameMap(workMask, lastMask);
    if (unchanged || !transformsReady)
    {
        // Tells CollectResults to keep the live field. Without transforms this path is taken too,
        // so the live forces stay zero.
        resultChanged = 0;
    }
    else
    {
        resultChanged = 1;
        // Mass in a closed region must not pull on the cells outside it.
        AndMapWithMask(workMass, workMask);
        TransformMass();
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = 0; x < kCellsWide; x++)
            {
                float fx = forceGridX[y * kGridColumns + x], fy = forceGridY[y * kGridColumns + x];
                workForceX[y][x] = fx;
                workForceY[y][x] = fy;
                workMagnitude[y][x] = std::sqrt(fx * fx + fy * fy);
            }
    }
    CopyMap(lastMass, workMass);
    CopyMap(lastWalls, workWalls);
    CopyMap(lastMask, workMask);
}

// The masses sit in the lower right quadrant and the kernel is centred on that quadrant's corner, so
// rows and columns 0..cells-1 of the circular convolution hold the field at each cell.
void NewtonianGravity::TransformMass()
{
    // A mass in column 10 lands at kCentreColumn + 10, and the kernel entry for dx = 3 sits at
    // kCentreColumn + 3; their sum wraps round kGridColumns to 13, the column of the cell it acts
    // on.
    for (int y = 0; y < kCellsHigh; y++)
        std::memcpy(&massGrid[(kCentreRow + y) * kGridColumns + kCentreColumn], workMass[y],
                    sizeof workMass[y]);
    fftwf_execute(massPlan);
    MultiplySpectra(massSpectrum, kernelSpectrumX, productX);
    MultiplySpectra(massSpectrum, kernelSpectrumY, productY);
    fftwf_execute(forceXPlan);
    fftwf_execute(forceYPlan);
}

void NewtonianGravity::FreeTransforms()
{
    // A solver that never ran has nothing to free and need not wait while another one plans.
    if (!transformsReady)
        return;
    std::lock_guard<std::mutex> planner(PlannerLock());
    ReleaseTransforms();
}

// Serves a full set as well as a partly built one after a failed set-up. Callers already hold
// PlannerLock; taking it again here would deadlock, as std::mutex is not recursive.
void NewtonianGravity::ReleaseTransforms()
{
    DestroyPlan(massPlan);
    DestroyPlan(forceXPlan);
    DestroyPlan(forceYPlan);
    FreeTransformBuffer(kernelGridX);
    FreeTransformBuffer(kernelGridY);
    FreeTransformBuffer(massGrid);
    FreeTransformBuffer(forceGridX);
    FreeTransformBuffer(forceGridY);
    FreeTransformBuffer(kernelSpectrumX);
    FreeTransformBuffer(kernelSpectrumY);
    FreeTransformBuffer(massSpectrum);
    FreeTransformBuffer(productX);
    FreeTransformBuffer(productY);
    transformsReady = false;
}
