#pragma once

// What the command language asks of the game screen beyond the field: the game controller's save
// preview and spark clearing, and ending the program. The game screen's opener implements it.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    virtual void ShowSavePreview(int saveId, int saveDate, bool instantOpen) = 0;
    virtual void ClearAllSparks() = 0;
    virtual void Quit() = 0;
};
