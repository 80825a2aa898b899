#include "render/field/Renderer.h"

#include <cmath>

// The cell-map layers of a frame. Air maps, gravity field, walls, fire spreading, flash, gravity mask
// and lensing are drawn by later work into these hooks; RenderFrame already calls them in their order.

void Renderer::PaintAirMaps() {}

void Renderer::PaintGravityField() {}

void Renderer::PaintWalls() {}

void Renderer::PaintFire() {}

void Renderer::PaintFlash() {}

void Renderer::PaintGravityMask() {}

void Renderer::PaintWarp() {}

void Renderer::PaintWarpIfEnabled()
{
    if (displayMode & DisplayLayer::Warp)
        PaintWarp();
}

void Renderer::BuildFireKernel(float scale)
{
    // A 4 x 4 cell spread by an 8 x 8 Gaussian; the sums fill 11 x 11 of the 12 x 12 table.
    float weights[kFireKernelSize][kFireKernelSize] = {};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            for (int k = -4; k < 4; k++)
                for (int l = -4; l < 4; l++)
                    weights[j + l + 4][i + k + 4] += expf(-0.1f * static_cast<float>(k * k + l * l));
    for (int row = 0; row < kFireKernelSize; row++)
        for (int column = 0; column < kFireKernelSize; column++)
            fireKernel[row][column] = static_cast<int32_t>(weights[row][column] * 15.9375f * scale);
}
