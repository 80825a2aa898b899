#pragma once

class GameSave;
class PixelBuffer;

// Draws saves as pictures for the request broker's worker thread. The save renderer implements it; the
// program hands it to the broker at start-up (RequestBroker::SetThumbnailRenderer).
class ThumbnailRenderer
{
public:
    virtual ~ThumbnailRenderer() = default;
    // A new picture of the save, owned by the caller, or null when it cannot be drawn. May throw when the
    // save does not load. Called from the worker thread while the main thread draws with it too.
    virtual PixelBuffer* Render(GameSave* save, bool decorations, bool fire) = 0;
};
