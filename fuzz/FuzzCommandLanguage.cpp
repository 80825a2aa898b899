/*
 * Runs fuzzer bytes as console commands against a small patch of sand, soap and photons, then
 * simulates a frame and checks the field. Each newline-separated line is coloured by
 * HighlightCommand and then run by ExecuteCommand on the same interpreter, so earlier lines can
 * affect later ones. The Simulation and host are static and shared by every input, which is why
 * the field is cleared and refilled first. A trap reports an unexpected status or a broken field
 * invariant.
 */
#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"
#include "screens/console/GBXScriptInterface.h"
#include "screens/console/ScriptHost.h"

#include "../tests/physics/SimulationFixture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
class IdleHost : public ScriptHost
{
public:
    void ShowSavePreview(int, int, bool) override {}
    void ClearAllSparks() override {}
    void Quit() override {}
};
} // namespace

// Typed lines are the player's: any bytes, run and coloured on a small field, must leave the field
// consistent after a frame, and nothing may reach outside its arrays.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024)
        return 0;
    static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
    static IdleHost host;
    sim->Clear();
    for (int x = 100; x < 110; x++)
    {
        sim->CreateParticle(-1, x, 100, PT_SAND, -1);
        sim->CreateParticle(-1, x, 101, PT_SOAP, -1);
        sim->CreateParticle(-1, x, 102, PT_PHOT, -1);
    }
    GBXScriptInterface interpreter(sim.get(), &host);
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // The bound includes text.size(), so empty input still runs one empty line and "a\n" runs "a"
    // and then "" (start is 2, the size, where substr is still valid). The loop ends when no
    // further newline is found.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        interpreter.HighlightCommand(line);
        int status = interpreter.ExecuteCommand(line);
        // A rejected command is a normal outcome here: both 0 and -1 pass, and only another status
        // traps.
        if (status != 0 && status != -1)
            __builtin_trap();
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    sim->PreUpdate();
    sim->RunParticlePass(0, kMaxParticles);
    sim->PostUpdate();
    InvariantOptions options;
    options.stackingAllowed = true;
    if (!FieldInvariantViolations(*sim, options).empty())
        __builtin_trap();
    return 0;
}
