/*
 * Runs script lines against a small simulated field and checks what they answer, what they change
 * and what they leave alone. Lines mostly go through Run, which compares the status and the
 * last-error text, where successful commands also put their result, and then checks the field's
 * invariants. Commands that concern the program and not the field end in a host that logs them as
 * strings. The bubble tests compare the ring with pixels computed separately in Python, then
 * follow the links between its particles.
 */
#include "physics/tables/ElementIds.h"
#include "screens/console/GBXScriptInterface.h"
#include "screens/console/GameScriptHost.h"
#include "screens/console/ScriptHost.h"
#include "support/TestSupport.h"

#include "../../physics/SimulationFixture.h"
#include "UiHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Logs requests as text instead of acting on them, so a test can compare both the calls and their
// order with a list of strings.
class RecordingHost : public ScriptHost
{
public:
    void ShowSavePreview(int saveId, int saveDate, bool instantOpen) override
    {
        calls.push_back("preview " + std::to_string(saveId) + " " + std::to_string(saveDate) + " " +
                        (instantOpen ? "open" : "show"));
    }
    void ClearAllSparks() override { calls.push_back("sparks"); }
    void Quit() override { calls.push_back("quit"); }

    std::vector<std::string> calls;
};

class ScriptCommands : public SimulationFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because it creates the simulation whose pointer the interpreter is
        // given next.
        SimulationFixture::SetUp();
        interpreter = std::make_unique<GBXScriptInterface>(sim.get(), &host);
    }

    // Runs a line, checks its status and last error, then the field's bookkeeping.
    void Run(const std::string& line, int status, const std::string& error)
    {
        // Adds the script line to any failure message, which matters for the table-driven cases
        // that share one call site.
        SCOPED_TRACE(line);
        EXPECT_EQ(interpreter->ExecuteCommand(line), status);
        // The same text carries results and errors: a status of 0 goes with an answer such as "7",
        // and -1 with a message.
        EXPECT_EQ(interpreter->LastError(), error);
        EXPECT_EQ(FieldInvariantViolations(*sim), std::vector<std::string>{});
    }

    int LiveCount() const
    {
        int count = 0;
        for (const Particle& particle : sim->particles)
        {
            // Type 0 marks an empty slot, so this scans the whole array independently of the
            // simulation's own counters.
            count += particle.type != 0;
        }
        return count;
    }

    RecordingHost host;
    std::unique_ptr<GBXScriptInterface> interpreter;
};

TEST_F(ScriptCommands, FailuresNameTheirCause)
{
    int sand = Place(PT_SAND, 20, 20);
    // The cases below address the sand as particle 0, so it has to occupy that slot.
    ASSERT_EQ(sand, 0);
    // Limits are probed at the first bad value: x 612 and y 384 lie just off the field, and index
    // 235008 is 612 * 384, one past the last slot. Index 1 is in range but empty, which set
    // rejects too. Property names are matched with case, so "Temp" fails where "temp" is accepted.
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"set", "Invalid conversion from Null to String"},
        {"set foo all 1", "Invalid property"},
        {"set Temp all 1", "Invalid property"},
        {"set flags all 1", "Invalid property"},
        {"set temp all 25K", "Invalid value for assignment"},
        {"set life all 1,2", "Invalid value for assignment"},
        {"set life all", "Invalid value for assignment"},
        {"set ctype all nosuch", "Invalid element"},
        {"set type all bran", "Invalid element"},
        {"set type all 300", "Invalid element"},
        {"set ctype all CaKe", "Cake is a lie, not an element"},
        {"set life 235008 5", "Invalid particle"},
        {"set life 1 5", "Invalid particle"},
        {"set life -5 1", "Invalid particle"},
        {"set life 21,21 1", "Invalid particle"},
        {"set life 612,0 1", "Invalid position"},
        {"set life 1.5 1", "Invalid selector"},
        {"set life nosuch 1", "Invalid particle type"},
        {"set life none 5", "Cannot set properties of particles that do not exist"},
        {"set life 0 9.9e99", "Invalid conversion from Float to Number"},
        {"set type 0 3000000000.0", "Invalid conversion from Float to Number"},
        {"create 1,1 1,1", "Invalid type"},
        {"create nosuch 10,10", "Invalid particle type"},
        {"create -2 10,10", "Invalid particle type"},
        {"create sand 612,10", "Invalid position"},
        {"create sand 10,-1", "Invalid position"},
        {"create sand", "Invalid conversion from Null to Point"},
        {"kill 235008", "Invalid particle index"},
        {"delete -1", "Invalid particle index"},
        {"delete 0,384", "Invalid position"},
        {"delete", "Invalid particle reference"},
        {"delete sand", "Invalid particle reference"},
        {"load 0", "Invalid save ID"},
        {"load", "Invalid conversion from Null to Number"},
        {"reset foo", "Unknown reset command"},
        {"reset", "Invalid conversion from Null to String"},
        {"bubble 612,0", "Invalid position"},
        {"1.5", "Invalid conversion from Float to String"},
    };
    for (const auto& c : cases)
    {
        Run(c.line, -1, c.error);
    }
    // After all these failures the sand is unchanged, nothing was created or deleted, and the host
    // was not called.
    EXPECT_EQ(sim->particles[sand].life, 0);
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ScriptCommands, ValuesAnswerWithTheFirstResult)
{
    // An empty line is a success and answers "0".
    Run("", 0, "0");
    Run("7 8", 0, "7");
    Run("10,20", 0, "10,20");
    Run("hello", 0, "hello");
    // Evaluation ends with the first value. The rest of the line is not run, or the unknown
    // selector "foo" would have produced an error.
    Run("5 set x foo 1", 0, "5");
    Run("0x10", 0, "16");
}

TEST_F(ScriptCommands, SetWritesEachFormat)
{
    int a = Place(PT_SAND, 5, 5);
    int b = Place(PT_WATR, 6, 5);
    // The answer is the number of particles written. 25C is 25 + 273.15 = 298.15, and 77F below is
    // the same temperature: (77 - 32) * 5 / 9 = 25.
    Run("set temp all 25C", 0, "2");
    EXPECT_FLOAT_EQ(sim->particles[a].temp, 298.15f);
    Run("set temp all 77F", 0, "2");
    EXPECT_FLOAT_EQ(sim->particles[b].temp, 298.15f);
    // A number without a suffix is taken as it is, in the unit the particle stores.
    Run("set temp all 300", 0, "2");
    EXPECT_EQ(sim->particles[a].temp, 300.0f);
    // Temperatures are clamped, not refused: 99999 becomes 9999, and -500C, which would be
    // -226.85, becomes 0.
    Run("set temp sand 99999", 0, "1");
    EXPECT_EQ(sim->particles[a].temp, 9999.0f);
    EXPECT_EQ(sim->particles[b].temp, 300.0f);
    Run("set temp 6,5 -500C", 0, "1");
    EXPECT_EQ(sim->particles[b].temp, 0.0f);

    Run("set life 1 -7", 0, "1");
    EXPECT_EQ(sim->particles[b].life, -7);
    // A decimal given to an integer property loses its fraction, so 2.9 is stored as 2.
    Run("set tmp2 all 2.9", 0, "2");
    EXPECT_EQ(sim->particles[a].tmp2, 2);
    // The two names play different parts: "watr" selects particles by type, while "sand" is the
    // value and becomes an element number.
    Run("set ctype watr sand", 0, "1");
    EXPECT_EQ(sim->particles[b].ctype, PT_SAND);
    Run("set dcolor 0 #ff00ff00", 0, "1");
    EXPECT_EQ(sim->particles[a].dcolour, 0xff00ff00u);
    // An element name also works as a number for a decimal property, so the velocity receives the
    // sand's id.
    Run("set vx 0 sand", 0, "1");
    EXPECT_EQ(sim->particles[a].vx, static_cast<float>(PT_SAND));
    Run("set pavg1 0 1.5", 0, "1");
    EXPECT_EQ(sim->particles[a].pavg1, 1.5f);
    // The range check on conversion applies to integer targets; the same literal is refused for
    // "type" among the failing cases.
    Run("set vx 0 3000000000.0", 0, "1");
    EXPECT_EQ(sim->particles[a].vx, 3000000000.0f) << "a decimal beyond the int range";

    // Changing the type must also move the particle between the per-type counts, so the former
    // water now counts as sand.
    Run("set type all sand", 0, "2");
    EXPECT_EQ(sim->particles[b].type, PT_SAND);
    EXPECT_EQ(sim->typeCounts[PT_SAND], 2);
}

// A position moves the particle in its map and only onto the field; a fighter's tmp names its record and
// is not rewritten. Only the particles written are counted.
TEST_F(ScriptCommands, SetKeepsTheFieldConsistent)
{
    int sand = Place(PT_SAND, 5, 5);
    Run("set x 0 20", 0, "1");
    // Both ends are checked: the new pixel has to find the particle and the old one must no longer
    // name it.
    EXPECT_EQ(IndexAt(20, 5), sand);
    EXPECT_EQ(IndexAt(5, 5), -1);
    // Positions off the field are skipped, not reported as errors: 611.7 is beyond the height of
    // 384, so the status is 0 and the count is 0.
    Run("set y all 611.7", 0, "0");
    Run("set x 0 -3", 0, "0");
    EXPECT_EQ(sim->particles[sand].x, 20.0f);
    int fighter = sim->CreateParticle(-1, 100, 100, PT_FIGH, -1);
    ASSERT_GE(fighter, 0);
    // Two particles are alive but the answer is "1", since the fighter is passed over.
    Run("set tmp all 57", 0, "1");
    EXPECT_EQ(sim->particles[fighter].tmp, 0);
    EXPECT_EQ(sim->particles[sand].tmp, 57);
}

TEST_F(ScriptCommands, CreateAndDeleteParticles)
{
    // Create answers with the index of the new particle, which is why the results count up from 0
    // in an empty field.
    Run("create sand 10,10", 0, "0");
    EXPECT_EQ(IndexAt(10, 10), 0);
    Run("create c4 11,10", 0, "1");
    EXPECT_EQ(sim->particles[1].type, PT_PLEX);
    Run("create 44 12,10", 0, "2");
    // A taken pixel is not a script error: the status stays 0 and the answer is "-1".
    Run("create sand 10,10", 0, "-1"); // the pixel is taken
    // The inner create runs first and its answer, index 3, becomes the value. By the time "all" is
    // applied the new particle exists, so four are written, including particle 3 itself.
    Run("set tmp all create sand 13,10", 0, "4");
    EXPECT_EQ(sim->particles[0].tmp, 3);
    EXPECT_EQ(sim->particles[3].tmp, 3);

    Run("delete 10,10", 0, "0");
    EXPECT_EQ(IndexAt(10, 10), -1);
    Run("kill 1", 0, "0");
    Run("kill 1", 0, "0"); // an empty slot stays empty
    Run("delete 300,300", 0, "0");
    // Four particles were made and two removed; repeating a kill or deleting at an empty pixel
    // takes nothing more away.
    EXPECT_EQ(LiveCount(), 2);
}

TEST_F(ScriptCommands, ResetClearsMapsAndTemperatures)
{
    sim->pressure[3][4] = 5.0f;
    sim->airVelocityX[95][152] = 1.0f;
    sim->airVelocityY[0][0] = -1.0f;
    int sand = Place(PT_SAND, 50, 50);
    sim->particles[sand].temp = 1000.0f;

    Run("reset pressure", 0, "0");
    EXPECT_EQ(sim->pressure[3][4], 0.0f);
    // Clearing the pressure must leave the air velocity alone; that has its own command.
    EXPECT_EQ(sim->airVelocityX[95][152], 1.0f);
    Run("reset velocity", 0, "0");
    EXPECT_EQ(sim->airVelocityX[95][152], 0.0f);
    EXPECT_EQ(sim->airVelocityY[0][0], 0.0f);
    Run("reset temp", 0, "0");
    // The temperature goes back to the default in the element table, not to zero.
    EXPECT_EQ(sim->particles[sand].temp, sim->elements[PT_SAND].Temperature);
}

TEST_F(ScriptCommands, ControllerCommandsReachTheHost)
{
    Run("load 1234", 0, "0");
    Run("reset sparks", 0, "0");
    Run("quit", 0, "0");
    // The load request carries a date of 0 and does not ask for instant opening, hence "0 show".
    EXPECT_EQ(host.calls, (std::vector<std::string>{"preview 1234 0 show", "sparks", "quit"}));
}

TEST_F(ScriptCommands, QuitStopsTheWindowManager)
{
    ui_test::UiHarness harness;
    // Checked first so that the false value at the end can be put down to the quit command.
    ASSERT_TRUE(harness.Manager().Running);
    GameScriptHost gameHost(nullptr, harness.Manager());
    GBXScriptInterface onGame(sim.get(), &gameHost);
    EXPECT_EQ(onGame.ExecuteCommand("quit"), 0);
    EXPECT_FALSE(harness.Manager().Running);
}

TEST_F(ScriptCommands, DeepNestingEndsTheLine)
{
    std::string line;
    // Each "set" needs an argument, which is again a "set", so evaluation nests once per word. The
    // depth limit has to turn this into an ordinary error before the call stack runs out.
    for (int i = 0; i < 5000; i++)
    {
        line += "set ";
    }
    Run(line, -1, "Commands nested too deeply");
}

TEST_F(ScriptCommands, LookupsFollowTheElementTable)
{
    // Element names ignore case, and "c4" and "C-4" both lead to the same element.
    EXPECT_EQ(interpreter->FindElement("c4"), PT_PLEX);
    EXPECT_EQ(interpreter->FindElement("C5"), PT_C5);
    EXPECT_EQ(interpreter->FindElement("nOnE"), PT_NONE);
    EXPECT_EQ(interpreter->FindElement("sand"), PT_SAND);
    EXPECT_EQ(interpreter->FindElement("BRAN"), -1); // not available
    EXPECT_EQ(interpreter->FindElement("C-4"), PT_PLEX);
    // Unlike "BRAN", the name "C4" still resolves after its element is marked unavailable.
    sim->elements[PT_PLEX].Available = 0;
    EXPECT_EQ(interpreter->FindElement("C4"), PT_PLEX);

    PropertyFormat format = PropertyFormat::Integer;
    // The two spellings must lead to the same field. The lookup returns its place in the particle
    // and reports how to write it through the second argument.
    EXPECT_EQ(GBXScriptInterface::FindParticleProperty("dcolor", format),
              GBXScriptInterface::FindParticleProperty("dcolour", format));
    EXPECT_EQ(format, PropertyFormat::Integer);
    // 0 is a valid answer here, as the type comes first, so a failed lookup has to be recognised
    // by -1.
    EXPECT_EQ(GBXScriptInterface::FindParticleProperty("type", format), 0);
    EXPECT_EQ(format, PropertyFormat::ElementId);
    EXPECT_GE(GBXScriptInterface::FindParticleProperty("pavg0", format), 0);
    EXPECT_EQ(format, PropertyFormat::Real);
    EXPECT_EQ(GBXScriptInterface::FindParticleProperty("Temp", format), -1);
    EXPECT_EQ(GBXScriptInterface::FindParticleProperty("flags", format), -1);
}

// The ring's pixels as computed in single precision by Python, independently of the program.
std::vector<std::pair<int, int>> RingPixels(int x, int y)
{
    // Rounds after each step to match single precision. The ring has radius 18 and starts at (x +
    // 18, y), followed by 30 steps of 0.2 radians. For centre 100,100 the first step gives 117.64
    // and 103.58, cut to 117,103. The last angle is 6.0, just short of a full turn, so the start
    // is not repeated.
    const std::string script = R"(
import math, struct, sys
f = lambda v: struct.unpack('f', struct.pack('f', v))[0]
x, y = int(sys.argv[1]), int(sys.argv[2])
print(x + 18, y)
for i in range(1, 31):
    a = f(i * 0.2)
    print(int(f(x + f(18 * f(math.cos(a))))), int(f(y + f(18 * f(math.sin(a))))))
)";
    std::string output;
    EXPECT_EQ(testing_support::RunPython(script, {std::to_string(x), std::to_string(y)}, &output), 0);
    std::istringstream lines(output);
    std::vector<std::pair<int, int>> pixels;
    int px = 0;
    int py = 0;
    // Stops at the end of the output, so a failed script yields too few pixels, which the callers'
    // size checks catch.
    while (lines >> px >> py)
    {
        pixels.emplace_back(px, py);
    }
    return pixels;
}

TEST_F(ScriptCommands, BubbleLinksARingBothWays)
{
    Run("bubble 100,100", 0, "0");
    std::vector<std::pair<int, int>> pixels = RingPixels(100, 100);
    ASSERT_EQ(pixels.size(), 31u);
    ASSERT_EQ(LiveCount(), 31);
    for (size_t k = 0; k < pixels.size(); k++)
    {
        SCOPED_TRACE(k);
        int index = IndexAt(pixels[k].first, pixels[k].second);
        // In an empty field slots are filled in order, so ring pixel k holds particle k, and the
        // link checks below can use k as an index.
        ASSERT_EQ(index, static_cast<int>(k));
        const Particle& p = sim->particles[index];
        EXPECT_EQ(p.type, PT_SOAP);
        EXPECT_EQ(p.ctype, 7);
        // tmp names the next particle and tmp2 the previous one, wrapping round. Particle 0 has 1
        // and 30, particle 30 has 0 and 29.
        EXPECT_EQ(p.tmp, static_cast<int>((k + 1) % 31));
        EXPECT_EQ(p.tmp2, static_cast<int>((k + 30) % 31));
    }
    InvariantOptions options;
    // Makes the invariant check also demand that soap links are returned by the particle they
    // point to.
    options.soapLinksAnswered = true;
    EXPECT_EQ(FieldInvariantViolations(*sim, options), std::vector<std::string>{});
}

TEST_F(ScriptCommands, BubbleAtTheEdgeClosesOverTheParticlesMade)
{
    Run("bubble 0,0", 0, "0");
    std::vector<std::pair<int, int>> pixels = RingPixels(0, 0);
    std::vector<int> made;
    for (auto [x, y] : pixels)
    {
        // Much of this ring lies off the field; at angle 2.0, for example, x is -7. Such points
        // must not reach the map lookup.
        int index = x >= 0 && y >= 0 ? IndexAt(x, y) : -1;
        // Skips points where nothing was made and does not list the same particle twice in a row,
        // leaving the particles in ring order.
        if (index >= 0 && (made.empty() || made.back() != index))
        {
            made.push_back(index);
        }
    }
    // With three or more particles the next and previous neighbours differ, so swapped links would
    // be noticed.
    ASSERT_GT(made.size(), 2u);
    EXPECT_EQ(LiveCount(), static_cast<int>(made.size()));
    for (size_t k = 0; k < made.size(); k++)
    {
        // Links skip the gaps: each particle points to the next one that was actually made, and
        // the last one back to the first.
        EXPECT_EQ(sim->particles[made[k]].tmp, made[(k + 1) % made.size()]);
        EXPECT_EQ(sim->particles[made[(k + 1) % made.size()]].tmp2, made[k]);
    }
    InvariantOptions options;
    options.soapLinksAnswered = true;
    EXPECT_EQ(FieldInvariantViolations(*sim, options), std::vector<std::string>{});
}

TEST_F(ScriptCommands, ALoneBubbleParticleStaysUnlinked)
{
    // Walls of particles leave one free pixel on the ring.
    PlaceRect(PT_SAND, 70, 60, 140, 140);
    // Frees the ring's starting point, 100 + 18, while its other points stay covered by sand.
    sim->RemoveParticle(IndexAt(118, 100));
    int before = LiveCount();
    Run("bubble 100,100", 0, "0");
    ASSERT_EQ(LiveCount(), before + 1);
    int soap = IndexAt(118, 100);
    ASSERT_GE(soap, 0);
    EXPECT_EQ(sim->particles[soap].type, PT_SOAP);
    // An ordinary soap serves as the reference. The bubble reused the freed slot, so the next new
    // index is before + 1.
    Run("create soap 300,300", 0, std::to_string(before + 1));
    const Particle& plain = sim->particles[before + 1];
    // With no partner the particle must look like plain soap, without the ctype of 7 or the links
    // that a full ring gets.
    EXPECT_EQ(sim->particles[soap].ctype, plain.ctype);
    EXPECT_EQ(sim->particles[soap].tmp, plain.tmp);
    EXPECT_EQ(sim->particles[soap].tmp2, plain.tmp2);
}
} // namespace
