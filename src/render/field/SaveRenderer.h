#pragma once

#include "client/ThumbnailRenderer.h"

#include <memory>
#include <mutex>

class Canvas;
class GameSave;
class PixelBuffer;
class Renderer;
class Simulation;

// Draws saves as pictures (tiles, dialogs, previews, the save being placed) with a field, a canvas
// and a renderer of its own, so the game's field is never touched. One instance serves the whole
// program: renders from the main thread and the request worker take turns under its lock. It draws the
// request broker's thumbnails once the program hands it over (RequestBroker::SetThumbnailRenderer).
class SaveRenderer : public ThumbnailRenderer
{
public:
    // The one instance, made on first use (also safely when two threads ask at once).
    static SaveRenderer& Instance();
    ~SaveRenderer() override;
    SaveRenderer(const SaveRenderer&) = delete;
    SaveRenderer& operator=(const SaveRenderer&) = delete;

    // A new picture of the save at its own size (4 pixels a cell), owned by the caller; null for a null
    // save or one the field refuses. A packed save is packed again afterwards. A ParseException from
    // unpacking passes through. Any thread; renders are serialised.
    PixelBuffer* Render(GameSave* save, bool decorations, bool fire) override;
    // The same for raw save bytes; bytes that are no save give a 64 x 64 black picture marked "x".
    PixelBuffer* Render(const unsigned char* data, int length, bool decorations, bool fire);

private:
    SaveRenderer();
    PixelBuffer* RenderLocked(GameSave& save, bool decorations, bool fire);
    PixelBuffer* CopyPicture(int width, int height) const;

    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Simulation> simulation; // only ever receives imported saves; never steps
    std::unique_ptr<Renderer> renderer;
    std::mutex renderLock; // held for the whole of each render; guards the three above
};
