// The small thumbnail that the reference server hands out for a save it holds, drawn by the program's
// own save renderer and written by its own GBi writer, as the online server makes its thumbnails from
// the saves uploaded to it.
//
// Usage: save_thumbnailer SAVE_FILE GBI_FILE
// Exits 0 with the GBi image written whole, or 1 after saying why on standard error (a file that cannot
// be read, bytes that are no save, a save with no picture, a file that cannot be written), and then
// writes nothing.

#include "client/FileHelpers.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "render/ImageFiles.h"
#include "render/PixelBuffer.h"
#include "render/field/SaveRenderer.h"
#include "support/TestSupport.h"

#include <climits>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The renderer draws four pixels a cell; the server's small thumbnail has one pixel a cell.
constexpr float kThumbnailScale = 0.25f;

int Fail(const std::string& reason)
{
    std::cerr << "save_thumbnailer: " << reason << "\n";
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Fail("usage: save_thumbnailer SAVE_FILE GBI_FILE");
    std::vector<unsigned char> bytes;
    try
    {
        bytes = testing_support::ReadFile(argv[1]);
    }
    catch (const std::exception& error)
    {
        return Fail(error.what());
    }
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX))
        return Fail(std::string("no save of a readable size in ") + argv[1]);
    std::unique_ptr<GameSave> save;
    try
    {
        save = std::make_unique<GameSave>(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<int>(bytes.size()));
    }
    catch (const ParseException& error)
    {
        return Fail(std::string("not a save: ") + error.what());
    }
    std::unique_ptr<PixelBuffer> picture(SaveRenderer::Instance().Render(save.get(), true, true));
    if (!picture)
        return Fail("the save has no picture");
    picture->RescaleBy(kThumbnailScale, true);
    const std::vector<unsigned char> image = ImageToGbi(*picture);
    if (image.empty())
        return Fail("the thumbnail cannot be encoded");
    std::string error;
    if (!WriteFileAtomically(argv[2], image.data(), image.size(), FileAccess::Shared, error))
        return Fail(std::string("cannot write ") + argv[2] + ": " + error);
    return 0;
}
