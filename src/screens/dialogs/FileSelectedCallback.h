#pragma once

class SaveFile;

// How the local save browser hands the chosen save file to its owner, which owns it from then on.
class FileSelectedCallback
{
public:
    virtual ~FileSelectedCallback() = default;
    virtual void FileChosen(SaveFile*) {}
};
