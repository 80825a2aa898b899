#pragma once

class GameSave;
class RequestListener;

// Where save tiles get their thumbnails: the program's request broker, which renders a copy of a save or
// downloads a server's thumbnail on its worker and delivers a new PixelBuffer through
// RequestListener::NotifyRequestDone on the main thread. Tests put a recording source in its place.
class SaveTileRequests
{
public:
    virtual ~SaveTileRequests() = default;
    // Draws a copy of the save into a picture of the size.
    virtual void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                                     RequestListener* listener) = 0;
    // The server's thumbnail of a save's version (0: the current one).
    virtual void FetchSaveThumbnail(int saveId, int version, int width, int height,
                                    RequestListener* listener) = 0;
    // Once it returns, nothing reaches the listener any more.
    virtual void ForgetListener(RequestListener* listener) = 0;

    // The program's request broker behind this interface.
    static SaveTileRequests& Broker();
};
