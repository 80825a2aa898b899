#pragma once

class GameSave;
class ServerSaveActivity;

// Where the server save window gets the thumbnail of the field from: the request broker renders a copy of
// the save on its worker and hands the window a new PixelBuffer through
// ServerSaveActivity::NotifyRequestDone on the main thread.
class SaveThumbnailRequests
{
public:
    virtual ~SaveThumbnailRequests() = default;
    // A height of -1 keeps the save's aspect ratio at the width.
    virtual void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                                     ServerSaveActivity* listener) = 0;
    // Once it returns, nothing reaches the listener any more.
    virtual void ForgetListener(ServerSaveActivity* listener) = 0;
};
