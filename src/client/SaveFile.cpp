#include "client/SaveFile.h"

#include "client/GameSave.h"
#include "client/ThumbnailImage.h"
#include "platform/OwnedPointer.h"

#include <memory>

SaveFile::SaveFile(const std::string& path) : path(path), title(path) {}

SaveFile::SaveFile(const SaveFile& other) : path(other.path), title(other.title), loadError(other.loadError)
{
    // The preview copy is held until the save's copy has succeeded, so a failing copy leaks nothing.
    std::unique_ptr<ThumbnailImage> previewCopy(other.preview ? new ThumbnailImage(*other.preview) : nullptr);
    gameSave = other.gameSave ? new GameSave(*other.gameSave) : nullptr;
    preview = previewCopy.release();
}

SaveFile::~SaveFile()
{
    delete gameSave;
    delete preview;
}

void SaveFile::SetGameSave(GameSave* save)
{
    ReplaceOwned(gameSave, save);
}

void SaveFile::SetPreview(ThumbnailImage* image)
{
    ReplaceOwned(preview, image);
}
