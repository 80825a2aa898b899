/*
 * Runs one flow step and one ambient heat step of the C++ air model and compares the result, cell
 * by cell, with the same two steps computed by the Python script held here as a string. A seeded
 * random field is written as raw bytes to a file, the script turns that file into four result
 * maps, and the C++ steps then change the same field in place. The bytes must therefore be
 * collected before the C++ steps run. The two sides share no description of the file: the order
 * and element size of the appended maps have to match the offsets the script computes.
 */
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An independent implementation of one flow step and one ambient heat step, written in Python from the
// rules of the air model, with every operation rounded to single precision as the C++ code computes.
// Input: the pressure, velocity x and y, ambient heat and fan x and y maps (float32), then the
// air-blocking, heat-blocking and wall maps (bytes), then the nine kernel weights. Output: the four live
// maps after the steps, in the same float32 layout.
const char* const kReferenceScript = R"PY(
import struct, sys
W, H = 153, 96
N = W * H
def f32(v):
    return struct.unpack('f', struct.pack('f', v))[0]
def mul(a, b): return f32(a * b)
def add(a, b): return f32(a + b)
def sub(a, b): return f32(a - b)

data = open(sys.argv[1], 'rb').read()
def floats(index):
    return list(struct.unpack('<%df' % N, data[index * 4 * N:(index + 1) * 4 * N]))
def grid(values):
    return [values[y * W:(y + 1) * W] for y in range(H)]
p, vx, vy, h, fanx, fany = [grid(floats(i)) for i in range(6)]
base = 6 * 4 * N
ab, hb, wall = [grid(list(data[base + i * N:base + (i + 1) * N])) for i in range(3)]
kernel = list(struct.unpack('<9f', data[base + 3 * N:base + 3 * N + 36]))

C08, C09, C9999, C03, C999, C04, C07 = [f32(v) for v in (0.8, 0.9, 0.9999, 0.3, 0.999, 0.4, 0.7)]
AMBIENT = f32(295.15)
RISE = f32(0.0002)

def clamp(v, lo, hi):
    return lo if v < lo else min(v, hi)

def smooth(x, y, maps, maxx, maxy, blocked):
    sums = [0.0] * len(maps)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            nx, ny = x + dx, y + dy
            if not (1 <= nx <= maxx and 1 <= ny <= maxy and not blocked(nx, ny)):
                nx, ny = x, y
            w = kernel[(dy + 1) * 3 + dx + 1]
            for m in range(len(maps)):
                sums[m] = add(sums[m], mul(w, maps[m][ny][nx]))
    return sums

def air_blocked(x, y): return ab[y][x] != 0
def heat_blocked(x, y): return (hb[y][x] & 8) != 0

# Flow step: borders, left and right, then top and bottom.
for y in range(H):
    for x in (0, 1, 2, 151, 152):
        p[y][x] = mul(p[y][x], C08)
    for v in (vx, vy):
        v[y][0] = mul(C09, v[y][1]); v[y][1] = mul(C09, v[y][2])
        v[y][151] = mul(C09, v[y][150]); v[y][152] = mul(C09, v[y][151])
for x in range(W):
    for y in (0, 1, 2, 94, 95):
        p[y][x] = mul(p[y][x], C08)
    for v in (vx, vy):
        v[0][x] = mul(C09, v[1][x]); v[1][x] = mul(C09, v[2][x])
        v[94][x] = mul(C09, v[93][x]); v[95][x] = mul(C09, v[94][x])
for y in range(1, H):
    for x in range(1, W):
        if air_blocked(x, y):
            vx[y][x] = vx[y][x - 1] = 0.0
            vy[y][x] = vy[y - 1][x] = 0.0
for y in range(1, H):
    for x in range(1, W):
        inflow = sub(add(sub(vx[y][x - 1], vx[y][x]), vy[y - 1][x]), vy[y][x])
        p[y][x] = add(mul(C9999, p[y][x]), mul(C03, inflow))
for y in range(H - 1):
    for x in range(W - 1):
        vx[y][x] = add(mul(C999, vx[y][x]), mul(C04, sub(p[y][x], p[y][x + 1])))
        vy[y][x] = add(mul(C999, vy[y][x]), mul(C04, sub(p[y][x], p[y + 1][x])))
        if air_blocked(x, y):
            vx[y][x] = vy[y][x] = 0.0
        else:
            if air_blocked(x + 1, y): vx[y][x] = 0.0
            if air_blocked(x, y + 1): vy[y][x] = 0.0

def bilinear(m, i, j, fx, fy):
    a = mul(mul(sub(1.0, fx), sub(1.0, fy)), m[j][i])
    b = mul(mul(fx, sub(1.0, fy)), m[j][i + 1])
    c = mul(mul(sub(1.0, fx), fy), m[j + 1][i])
    d = mul(mul(fx, fy), m[j + 1][i + 1])
    return add(add(add(a, b), c), d)

nvx = [[0.0] * W for _ in range(H)]; nvy = [[0.0] * W for _ in range(H)]; np_ = [[0.0] * W for _ in range(H)]
for y in range(H):
    for x in range(W):
        sx, sy, sp = smooth(x, y, (vx, vy, p), 151, 94, air_blocked)
        tx, ty = sub(x, mul(C07, sx)), sub(y, mul(C07, sy))
        if (mul(C07, sx) > 1 or mul(C07, sy) > 1) and 2 <= tx < 151 and 2 <= ty < 94:
            if abs(sx) > abs(sy):
                stepx, stepy, n = (1.0 if sx < 0 else -1.0), f32(-sy / abs(sx)), int(abs(mul(C07, sx)))
            else:
                stepx, stepy, n = f32(-sx / abs(sy)), (1.0 if sy < 0 else -1.0), int(abs(mul(C07, sy)))
            for k in range(1, n + 1):
                px, py = add(x, mul(k, stepx)), add(y, mul(k, stepy))
                if air_blocked(int(add(px, 0.5)), int(add(py, 0.5))):
                    tx, ty = add(x, mul(k - 1, stepx)), add(y, mul(k - 1, stepy))
                    break
        if not air_blocked(x, y) and 2 <= tx < 151 and 2 <= ty < 94:
            i, j = int(tx), int(ty)
            fx, fy = sub(tx, i), sub(ty, j)
            sx = add(mul(C07, sx), mul(C03, bilinear(vx, i, j, fx, fy)))
            sy = add(mul(C07, sy), mul(C03, bilinear(vy, i, j, fx, fy)))
        if wall[y][x] == 5:
            sx, sy = add(sx, fanx[y][x]), add(sy, fany[y][x])
        np_[y][x] = clamp(sp, -256.0, 256.0)
        nvx[y][x] = clamp(sx, -256.0, 256.0)
        nvy[y][x] = clamp(sy, -256.0, 256.0)
p, vx, vy = np_, nvx, nvy

# Ambient heat step, in vertical gravity.
for y in (0, 1, 93, 94, 95):
    for x in range(W): h[y][x] = AMBIENT
for y in range(H):
    for x in (0, 1, 150, 151, 152): h[y][x] = AMBIENT
nh = [[0.0] * W for _ in range(H)]
for y in range(H):
    for x in range(W):
        sh, sx, sy = smooth(x, y, (h, vx, vy), 150, 93, heat_blocked)
        new = sh
        tx, ty = sub(x, mul(C07, sx)), sub(y, mul(C07, sy))
        if 2 <= tx < 150 and 2 <= ty < 93:
            i, j = int(tx), int(ty)
            fx, fy = sub(tx, i), sub(ty, j)
            def corner(cx, cy): return sh if heat_blocked(cx, cy) else h[cy][cx]
            top = add(mul(sub(1.0, fx), corner(i, j)), mul(fx, corner(i + 1, j)))
            bottom = add(mul(sub(1.0, fx), corner(i, j + 1)), mul(fx, corner(i + 1, j + 1)))
            new = add(mul(C07, sh), mul(C03, add(mul(sub(1.0, fy), top), mul(fy, bottom))))
        if y >= 1:
            d = sub(h[y - 1][x], h[y][x])
            if d > 0 and not heat_blocked(x, y - 1):
                vy[y][x] = sub(vy[y][x], mul(RISE, d))
        nh[y][x] = new
h = nh

out = open(sys.argv[2], 'wb')
for m in (p, vx, vy, h):
    out.write(struct.pack('<%df' % N, *[v for row in m for v in row]))
)PY";

// The script states the grid for itself as 153 by 96, or 14688 cells. A change of grid size has to
// be made in both places, or every offset after the first map shifts.
constexpr int kCells = kCellsWide * kCellsHigh;

// Adds one whole map to the input, row by row, in the layout the script's grid() cuts up again. T
// follows the map, so a float map adds four bytes a cell and a byte map one. The bytes go out in
// the host's order, while the script unpacks little-endian floats.
template <typename T> void Append(std::vector<unsigned char>& bytes, const T (&map)[kCellsHigh][kCellsWide])
{
    const unsigned char* start = reinterpret_cast<const unsigned char*>(&map[0][0]);
    // The map is taken by reference to keep its dimensions; as a plain pointer, sizeof would give
    // only the size of a pointer.
    bytes.insert(bytes.end(), start, start + sizeof map);
}

// A stirred field: pressure, flows in every direction (fast enough for the wall-aware path), heat,
// scattered air and heat blocks (some heat counts below the blocking bit), and fans.
void StirField(Simulation& sim, Air& air)
{
    // The fixed seed repeats the same field on each run. Some draws below happen only on one side
    // of a condition, so adding, removing or reordering a draw changes all the cells after it.
    SeedRandom(11);
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
        {
            // A remainder of 730 gives (730 - 500) / 10 = 23.0.
            air.pressure[y][x] = static_cast<float>(Random() % 1000 - 500) / 10.0f;
            // The script walks the path back once 0.7 times a smoothed velocity component exceeds
            // 1, so from a speed of about 1.43; speeds near 8 reach more than five cells.
            air.velocityX[y][x] = static_cast<float>(Random() % 160 - 80) / 10.0f;
            air.velocityY[y][x] = static_cast<float>(Random() % 160 - 80) / 10.0f;
            // From 250.0 to 449.9, so cells lie on both sides of the 295.15 that the heat step
            // pins at the borders.
            air.ambientHeat[y][x] = 250.0f + static_cast<float>(Random() % 2000) / 10.0f;
            air.airBlocked[y][x] = Random() % 20 == 0 ? Air::kAirBlockedValue : 0;
            // The script tests only the bit of value 8, so the counts 0 to 3 must leave a cell
            // open.
            air.heatBlocked[y][x] =
                static_cast<uint8_t>(Random() % 20 == 0 ? Air::kHeatBlockedBit : Random() % 4);
            // Fan velocities are set only in these cells; the script reads the fan maps only where
            // the wall is 5.
            if (Random() % 30 == 0)
            {
                sim.wallMap[y][x] = 5;
                sim.fanVelocityX[y][x] = static_cast<float>(Random() % 50) / 10.0f;
                sim.fanVelocityY[y][x] = -static_cast<float>(Random() % 50) / 10.0f;
            }
        }
}

TEST(AirReference, FlowAndHeatStepsMatchAnIndependentImplementation)
{
    GRITBOX_REQUIRE_PYTHON("struct");
    auto sim = std::make_unique<Simulation>();
    // With the walls cleared, fans are the only walls in the field.
    std::memset(sim->wallMap, 0, sizeof sim->wallMap);
    // The script always applies the lift from warmer air above, which the model does only in
    // vertical gravity; another mode would make velocityY differ.
    sim->gravityMode = 0;
    auto air = std::make_unique<Air>(*sim);
    StirField(*sim, *air);

    std::vector<unsigned char> input;
    for (auto* map : {&air->pressure, &air->velocityX, &air->velocityY, &air->ambientHeat})
        Append(input, *map);
    // The fan maps complete the six float maps, so the byte maps start at 6 * 4 * 14688 = 352512,
    // the script's base.
    Append(input, sim->fanVelocityX);
    Append(input, sim->fanVelocityY);
    Append(input, air->airBlocked);
    Append(input, air->heatBlocked);
    Append(input, sim->wallMap);
    // The script takes the weights from here instead of deriving them, so this test does not check
    // the kernel itself. Weights are stored by rows: the right-hand neighbour uses index (0 + 1) *
    // 3 + 1 + 1 = 5.
    const unsigned char* kernel = reinterpret_cast<const unsigned char*>(air->kernel);
    input.insert(input.end(), kernel, kernel + sizeof air->kernel);

    std::string folder = testing_support::MakeScratchDir("air_reference");
    testing_support::WriteFile(folder + "/in.bin", input);
    std::string log;
    // A failed script stops the test here with its log, before its output is read.
    ASSERT_EQ(testing_support::RunPython(kReferenceScript, {folder + "/in.bin", folder + "/out.bin"}, &log),
              0)
        << log;

    // The flow goes first, as in the script: the heat step carries heat along the velocities the
    // flow step leaves, and then changes velocityY itself.
    air->UpdateFlow();
    air->UpdateAmbientHeat();

    std::vector<unsigned char> expected = testing_support::ReadFile(folder + "/out.bin");
    // Guards the indexing below, which would run past the end of a short file.
    ASSERT_EQ(expected.size(), 4 * sizeof(float) * kCells);
    const char* names[] = {"pressure", "velocityX", "velocityY", "ambientHeat"};
    // Same order as the script writes its maps; names must follow it too.
    const float(*maps[])[kCellsWide] = {air->pressure, air->velocityX, air->velocityY, air->ambientHeat};
    for (int m = 0; m < 4; m++)
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = 0; x < kCellsWide; x++)
            {
                float want;
                // Copied out because the buffer holds bytes, not floats. For m = 1, y = 2, x = 3
                // the offset is (14688 + 306 + 3) * 4 = 59988.
                std::memcpy(&want, &expected[(m * kCells + y * kCellsWide + x) * sizeof(float)], sizeof want);
                // The tolerance is absolute up to a magnitude of 1 and relative above it: 0.0001
                // for a value of 0.5, about 0.03 for a heat of 295.15.
                ASSERT_NEAR(maps[m][y][x], want, 1e-4f * std::max(1.0f, std::fabs(want)))
                    << names[m] << " at " << x << "," << y;
            }
}
} // namespace
