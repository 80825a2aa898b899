#pragma once

#include "screens/console/ScriptValue.h"
#include "screens/console/ScriptValueKind.h"
#include "screens/game/CommandInterface.h"

#include <cstddef>
#include <deque>
#include <string>

class ScriptHost;
class Simulation;

// How a particle property takes a value.
enum class PropertyFormat : int
{
    Integer = 0,
    Real = 3,
    ElementId = 4,
};

// The game screen's interpreter: a small prefix language of blank-separated words whose commands act
// on the field. Every game screen event goes through unchanged.
class GBXScriptInterface : public CommandInterface
{
public:
    using WordQueue = std::deque<std::string>;

    // Neither pointer is owned; both must outlive the interpreter.
    GBXScriptInterface(Simulation* simulation, ScriptHost* host);

    int ExecuteCommand(const std::string& line) override;
    std::string HighlightCommand(const std::string& line) override;

    static ScriptValueKind ClassifyWord(const std::string& word);
    static int ParseInteger(const char* word);
    static WordQueue SplitWords(const std::string& line);

    // The byte offset in Particle of the named property, or -1; the format is stored on success.
    static int FindParticleProperty(const std::string& name, PropertyFormat& format);
    // The element id of a display name (ignoring case), or -1.
    int FindElement(const std::string& name) const;

    ScriptValue Evaluate(WordQueue& words);

private:
    ScriptValue CmdSet(WordQueue& words);
    ScriptValue CmdCreate(WordQueue& words);
    ScriptValue CmdDelete(WordQueue& words);
    ScriptValue CmdLoad(WordQueue& words);
    ScriptValue CmdReset(WordQueue& words);
    ScriptValue CmdBubble(WordQueue& words);
    ScriptValue CmdQuit(WordQueue& words);

    ScriptValue RunCommand(const std::string& word, WordQueue& words);
    // Sets one particle through the simulation, which checks the value; returns whether it wrote.
    bool SetProperty(int index, int offset, PropertyFormat format, int n, float f);
    int ParticleIndexAt(int x, int y) const;
    int CreateSoap(int x, int y);

    Simulation* simulation;
    ScriptHost* host;
    int depth = 0;
};
