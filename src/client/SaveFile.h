#pragma once

#include <string>

class GameSave;
class ThumbnailImage;

// A local save file or a stamp: where it lives, the name shown for it, its save, an optional preview and
// the text of the last failure to load it. The file owns its save and its preview.
class SaveFile
{
public:
    // Named by the path until a title is set; no save, no preview.
    explicit SaveFile(const std::string& path);
    // Deep copy: the save and the preview are copied.
    SaveFile(const SaveFile& other);
    SaveFile& operator=(const SaveFile&) = delete;
    virtual ~SaveFile();

    // May be null; the file keeps ownership.
    GameSave* GetGameSave() const { return gameSave; }
    // Takes ownership of the save (null allowed); a different save held so far is deleted.
    void SetGameSave(GameSave* save);
    ThumbnailImage* GetPreview() const { return preview; }
    // Takes ownership of the preview (null allowed); a different preview held so far is deleted.
    void SetPreview(ThumbnailImage* image);

    std::string GetPath() const { return path; }
    void SetPath(const std::string& newPath) { path = newPath; }
    std::string GetTitle() const { return title; }
    void SetTitle(const std::string& newTitle) { title = newTitle; }
    // Empty while the file has loaded fine.
    std::string GetLoadError() const { return loadError; }
    void SetLoadError(const std::string& error) { loadError = error; }

private:
    ThumbnailImage* preview = nullptr;
    GameSave* gameSave = nullptr;
    std::string path;
    std::string title;
    std::string loadError;
};
