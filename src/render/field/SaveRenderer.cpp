/*
 * Turns a save into a newly allocated picture by importing it into a private simulation, drawing
 * that on a private canvas and copying out the top left part. Both Render overloads end in
 * RenderLocked, which expects the lock to be held because the canvas, simulation and renderer are
 * reused from one call to the next. Each render therefore starts by wiping what the last one left
 * behind.
 */
#include "render/field/SaveRenderer.h"

#include "client/GameSave.h"
#include "client/ParseException.h"
#include "physics/Simulation.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"

#include <algorithm>

namespace
{
// Passes that let the fire maps build up before the picture is drawn.
constexpr int kFirePasses = 15;
constexpr int kUnreadableSize = 64;
constexpr int kUnreadableMark = 'x';
} // namespace

SaveRenderer& SaveRenderer::Instance()
{
    static SaveRenderer instance;
    return instance;
}

// The renderer is given raw pointers to the canvas and the simulation, so both must be declared
// before it in the class: members are built in that order and destroyed in reverse.
SaveRenderer::SaveRenderer()
    : canvas(std::make_unique<Canvas>()), simulation(std::make_unique<Simulation>()),
      renderer(std::make_unique<Renderer>(canvas.get(), simulation.get()))
{
    renderer->decorationsShown = 1;
    renderer->blackDecorationsOnly = true;
    renderer->particlesInBands = false;
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
SaveRenderer::~SaveRenderer() = default;

PixelBuffer* SaveRenderer::Render(GameSave* save, bool decorations, bool fire)
{
    if (!save)
        return nullptr;
    // The mutex is not recursive, so the raw-bytes overload, which calls this one, must not take
    // it first.
    std::lock_guard<std::mutex> hold(renderLock);
    return RenderLocked(*save, decorations, fire);
}

PixelBuffer* SaveRenderer::Render(const unsigned char* data, int length, bool decorations, bool fire)
{
    std::unique_ptr<GameSave> save;
    // Only the parsing is guarded; a ParseException thrown later, while rendering, still reaches
    // the caller.
    try
    {
        save = std::make_unique<GameSave>(reinterpret_cast<const char*>(data), length);
    }
    catch (const ParseException&)
    {
        PixelBuffer* mark = new PixelBuffer(kUnreadableSize, kUnreadableSize);
        mark->BlendGlyph(kUnreadableSize / 2, kUnreadableSize / 2, kUnreadableMark, 255, 255, 255, 255);
        return mark;
    }
    return Render(save.get(), decorations, fire);
}

PixelBuffer* SaveRenderer::RenderLocked(GameSave& save, bool decorations, bool fire)
{
    // Read before the import, which needs the save's contents unpacked.
    bool wasPacked = save.IsPacked();
    canvas->BeginDraw();
    canvas->EraseAll();
    simulation->Clear();
    PixelBuffer* picture = nullptr;
    try
    {
        // A save without cells has no picture; one larger than the field is drawn as far as it lands.
        if (save.widthCells > 0 && save.heightCells > 0 && simulation->ImportSave(0, 0, &save) == 0)
        {
            renderer->blackDecorationsOnly = !decorations;
            renderer->decorationsShown = 1;
            // Must come before the warm-up, whose fire has to survive into the frame.
            renderer->ClearEffectBuffers();
            // The warm-up passes' pixels were always wiped; only their fire and random numbers count.
            if (fire)
                renderer->WarmUpFire(kFirePasses);
            renderer->RenderFrame();
            renderer->FinishFrame();
            // At 4 pixels a cell, a save of 10 x 5 cells gives a 40 x 20 picture.
            picture = CopyPicture(save.widthCells * kCellSize, save.heightCells * kCellSize);
        }
    }
    catch (...)
    {
        // Pairs with BeginDraw when something throws; the caller's lock guard releases the mutex
        // as the exception passes.
        canvas->EndDraw();
        throw;
    }
    if (wasPacked)
        save.Repack();
    canvas->EndDraw();
    return picture;
}

PixelBuffer* SaveRenderer::CopyPicture(int width, int height) const
{
    PixelBuffer* picture = new PixelBuffer(width, height);
    // The picture keeps the save's full size, but only the part that fits the screen can be
    // copied. Rows are kScreenWidth apart in the canvas and width apart in the picture.
    int copiedWidth = std::min(width, kScreenWidth), copiedHeight = std::min(height, kScreenHeight);
    for (int y = 0; y < copiedHeight; y++)
        std::copy_n(canvas->pixels + y * kScreenWidth, copiedWidth, picture->pixels + y * width);
    return picture;
}
