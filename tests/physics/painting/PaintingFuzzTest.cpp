#include "SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
// A small window walled in on all sides, so that strokes keep meeting each other's particles and
// fills stay small.
constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kSize = 32;
constexpr int kOperations = 300;

constexpr int kValues[] = {PT_NONE, PT_SAND, PT_WATR, PT_STNE, PT_METL, PT_SPRK, PT_PHOT, PT_NEUT, PT_STKM,
                           PT_FIGH, PT_CLNE, PT_LIGH, PT_TESC, PT_LIFE, PT_GAS,  PT_GLAS, 200};
// A particle line creates where the move rules let a particle in, which may leave the one it passes
// over unmapped until the next frame rebuilds the maps; these types never pass over one another.
constexpr int kLineValues[] = {PT_SAND, PT_STNE, PT_METL, PT_GLAS, PT_CLNE};
constexpr int kWalls[] = {WL_ERASE, WL_WALL, WL_LIQD, WL_FAN, WL_STRM, WL_GRVTY, WL_ERASEA, WL_EWALL};

enum Operation
{
    Stamp,
    Line,
    Box,
    Fill,
    Radius,
    EraseRectangle,
    WallStamp,
    WallFill,
    ParticleLine,
    OperationCount,
};

class PaintingFuzz : public SimulationFixture
{
protected:
    std::mt19937 chooser{4242};

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(chooser); }
    int X() { return kLeft + Pick(kSize); }
    int Y() { return kTop + Pick(kSize); }
    template <size_t N> int PickFrom(const int (&values)[N]) { return values[Pick(static_cast<int>(N))]; }

    // Runs one random painting call and returns what it was, for the failure message.
    std::string RunOne(Brush& brush)
    {
        int value = PickFrom(kValues);
        sim->paintFlags = Pick(4) == 0 ? PAINT_REPLACE : (Pick(4) == 0 ? PAINT_SPECIFIC_DELETE : 0);
        sim->replaceElement = Pick(2) == 0 ? 0 : PickFrom(kValues);
        brush.SetRadius(ui::Vec2i(Pick(4), Pick(4)));
        switch (Pick(OperationCount))
        {
        case Stamp:
            sim->PaintStamp(X(), Y(), value, &brush, -1);
            return "stamp of " + std::to_string(value);
        case Line:
            sim->PaintLine(X(), Y(), X(), Y(), value, &brush, -1);
            return "line of " + std::to_string(value);
        case Box:
            sim->PaintBox(X(), Y(), X(), Y(), value, -1);
            return "box of " + std::to_string(value);
        case Fill:
            sim->PaintFill(X(), Y(), value, -1, -1);
            return "fill of " + std::to_string(value);
        case Radius:
            sim->PaintRadius(X(), Y(), Pick(3), Pick(3), value, -1);
            return "radius of " + std::to_string(value);
        case EraseRectangle:
            sim->EraseRect(X(), Y(), Pick(8), Pick(8));
            return "erase rectangle";
        case WallStamp:
            sim->PaintWallStamp(X(), Y(), 1, 1, PickFrom(kWalls), &brush);
            return "wall stamp";
        case WallFill:
            sim->PaintWallFill(X(), Y(), PickFrom(kWalls), -1);
            return "wall fill";
        default:
            value = PickFrom(kLineValues);
            sim->CreateParticleLine(X(), Y(), X(), Y(), value);
            return "particle line of " + std::to_string(value);
        }
    }
};
} // namespace

TEST_F(PaintingFuzz, RandomStrokesAndFillsKeepTheFieldConsistent)
{
    sim->PaintWallBox(kLeft - 4, kTop - 4, kLeft + kSize + 3, kTop + kSize + 3, WL_WALL);
    sim->PaintWallBox(kLeft, kTop, kLeft + kSize - 1, kTop + kSize - 1, WL_ERASE);
    Brush brush;
    for (int step = 0; step < kOperations; step++)
    {
        std::string operation = RunOne(brush);
        std::vector<std::string> violations = FieldInvariantViolations(*sim);
        ASSERT_TRUE(violations.empty()) << "step " << step << ", " << operation << ": " << violations[0];
        sim->tickCount++;
    }
}
