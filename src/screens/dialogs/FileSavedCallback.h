#pragma once

class SaveFile;

// How the local save window tells its owner which file it wrote; the window keeps the file.
class FileSavedCallback
{
public:
    virtual ~FileSavedCallback() = default;
    virtual void SaveFileWritten(SaveFile*) {}
};
