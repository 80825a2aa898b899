/*
 * Fills a connected area with an element, or erases one, by giving FillWorkspace::FillSpans a
 * match test and a paint callback. PaintFill settles what to fill over, then which map to match
 * against, then tests the start pixel, and only then prepares the workspace. A result of 1 can
 * mean a refused request as well as a fill that did something; 0 means that no PaintPoint call
 * returned non-zero.
 */
#include "physics/Simulation.h"
#include "physics/painting/CoordStackOverflowException.h"
#include "physics/painting/PaintValue.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <new>

namespace
{
// Painting fills stay this far inside the field edge; erasing reaches the edge.
constexpr SpanFillLimits kPaintFillLimits = {kFieldMargin, kFieldWidth - 1 - kFieldMargin, kFieldMargin,
                                             kFieldHeight - 1 - kFieldMargin};
constexpr SpanFillLimits kEraseFillLimits = {0, kFieldWidth - 1, 0, kFieldHeight - 1};

bool InsidePaintFillArea(int x, int y)
{
    return x >= kPaintFillLimits.leftmost && x <= kPaintFillLimits.rightmost &&
           y >= kPaintFillLimits.topRow && y <= kPaintFillLimits.bottomRow;
}

// The element at a pixel, particle map first, else photon map; 0 for none.
int TypeAtPixel(const Simulation& sim, int x, int y)
{
    int type = MapEntryType(sim.particleMap[y][x]);
    return type != 0 ? type : MapEntryType(sim.photonMap[y][x]);
}
} // namespace

int Simulation::PaintFill(int x, int y, int value, int fillOver, int flags)
{
    int type = PaintValueType(value);
    bool erasing = type == PT_NONE;
    if (!IsFieldPixel(x, y) || fillOver < -1 || fillOver >= kElementSlots)
    {
        return 1;
    }
    // With -1 the fill picks its own target: erasing takes the element under the start pixel,
    // painting takes empty space.
    if (fillOver == -1)
    {
        if (!erasing && (!InsidePaintFillArea(x, y) || type == PT_SPRK))
        {
            return 1;
        }
        if (erasing)
        {
            fillOver = TypeAtPixel(*this, x, y);
            if (fillOver == 0)
            {
                // With no particle to erase, the request passes to the wall of the cell holding
                // this pixel, unless that cell is already WL_ERASE.
                return wallMap[y / kCellSize][x / kCellSize] != WL_ERASE ? PaintWallFill(x, y, WL_ERASE, -1)
                                                                         : -1;
            }
        }
        else
        {
            fillOver = 0;
        }
    }
    if (!erasing && WallBlocksType(x, y, type))
    {
        return 1;
    }
    // Energy elements are matched in the photon map, others in the particle map. The erasing
    // branch reads this same map, so it removes the particle that matched and leaves one in the
    // other map alone.
    const int32_t(*filledMap)[kFieldWidth] =
        (fillOver != 0 && (elements[fillOver].Properties & ELEM_ENERGY)) ? photonMap : particleMap;
    auto matches = [&](int px, int py)
    {
        if (fillOver == 0)
        {
            return particleMap[py][px] == 0 && photonMap[py][px] == 0;
        }
        return MapEntryType(filledMap[py][px]) == fillOver;
    };
    if (!matches(x, y))
    {
        return 1;
    }
    try
    {
        fillWorkspace.BeginPixelFill();
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    int result = 0;
    auto paintSpan = [&](int x1, int x2, int row)
    {
        for (int px = x1; px <= x2; px++)
        {
            if (erasing)
            {
                // A caller may ask to erase over 0, and the spans then cover empty pixels with no
                // entry to remove.
                if (filledMap[row][px] != 0)
                {
                    RemoveParticle(MapEntryIndex(filledMap[row][px]));
                }
                result = 1;
            }
            else if (PaintPoint(px, row, value, flags) != 0)
            {
                result = 1;
            }
        }
    };
    try
    {
        if (erasing)
        {
            fillWorkspace.FillSpans(x, y, kEraseFillLimits, matches, paintSpan);
        }
        else
        {
            fillWorkspace.FillSpans(
                x, y, kPaintFillLimits,
                [&](int px, int py) { return matches(px, py) && !WallBlocksType(px, py, type); }, paintSpan);
        }
    }
    catch (const CoordStackOverflowException&)
    {
        // Spans already painted or erased stay that way; there is no rollback.
        return -1;
    }
    return result;
}
