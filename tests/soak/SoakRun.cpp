#include "SoakRun.h"

#include "physics/SimulationFixture.h"

#include "client/GameSave.h"
#include "physics/FrameStepping.h"
#include "physics/RandomGenerator.h"
#include "physics/Snapshot.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kLifeRules = kLifeRuleCount;
constexpr int kMaxLightningVariant = 55;
constexpr int kToolCount = 7; // heat, cool, air, vacuum, both gravities, mix
constexpr int kMaxBrushRadius = 6;
// How far a stroke reaches from where it starts, so that the field fills slowly.
constexpr int kStrokeReach = 12;

// Labels a player might write, the live values and links among them.
const char* const kSignTexts[] = {"{p}", "{aheat}", "{t}", "{c:1234|a save}", "{b|back}", "plain words", ""};

// The fields the property tool writes, with the values it may write there.
struct PropertyField
{
    const char* name;
    int kind;
};
const PropertyField kPropertyFields[] = {
    {"type", FieldElementOrInteger},
    {"life", FieldElementOrInteger},
    {"ctype", FieldElementOrInteger},
    {"tmp", FieldSignedInteger},
    {"tmp2", FieldSignedInteger},
    {"temp", FieldFloat},
    {"vx", FieldFloat},
    {"dcolour", FieldUnsignedInteger},
};
} // namespace

SoakRun::SoakRun(unsigned seed, SoakOptions options)
    : sim(std::make_unique<Simulation>()), brush(std::make_unique<Brush>()), seed(seed), options(options)
{
    SeedRandom(seed);
    PaintWalledField();
}

SoakRun::~SoakRun()
{
    sim->gravity->Stop();
}

int SoakRun::RandomX()
{
    return kCellSize + Random() % (kFieldWidth - 2 * kCellSize);
}

int SoakRun::RandomY()
{
    return kCellSize + Random() % (kFieldHeight - 2 * kCellSize);
}

int SoakRun::Near(int coordinate)
{
    return coordinate + Random() % (2 * kStrokeReach + 1) - kStrokeReach;
}

int SoakRun::RandomAvailableElement()
{
    for (;;)
    {
        const int type = 1 + Random() % (kElementSlots - 1);
        if (sim->elements[type].Available)
        {
            return type;
        }
    }
}

void SoakRun::PaintWalledField()
{
    sim->PaintWallBox(0, 0, kFieldWidth - 1, kCellSize - 1, WL_WALL);
    sim->PaintWallBox(0, kFieldHeight - kCellSize, kFieldWidth - 1, kFieldHeight - 1, WL_WALL);
    sim->PaintWallBox(0, 0, kCellSize - 1, kFieldHeight - 1, WL_WALL);
    sim->PaintWallBox(kFieldWidth - kCellSize, 0, kFieldWidth - 1, kFieldHeight - 1, WL_WALL);
    for (int type = 1; type < kElementSlots; type++)
    {
        if (sim->elements[type].Available)
        {
            PaintElementBlob(type);
        }
    }
    for (int i = 0; i < 12; i++)
    {
        PaintWalls();
    }
    for (const int figure : {PT_STKM, PT_STKM2, PT_FIGH, PT_FIGH})
    {
        sim->PaintCell(RandomX(), RandomY(), figure, 0);
    }
    for (int i = 0; i < 4; i++)
    {
        ChangeSigns();
    }
}

void SoakRun::PaintElementBlob(int type)
{
    int variant = 0;
    if (type == PT_LIFE)
    {
        variant = Random() % kLifeRules;
    }
    else if (type == PT_LIGH)
    {
        variant = Random() % (kMaxLightningVariant + 2) - 1;
    }
    else if (type == PT_TESC)
    {
        variant = Random() % 301;
    }
    brush->SetRadius(ui::Vec2i(Random() % kMaxBrushRadius, Random() % kMaxBrushRadius));
    const int flags = Random() % 8 == 0 ? PAINT_REPLACE : 0;
    const int x = RandomX();
    const int y = RandomY();
    if (Random() % 3 == 0)
    {
        sim->PaintLine(x, y, Near(x), Near(y), MakePaintValue(type, variant), brush.get(), flags);
    }
    else
    {
        sim->PaintStamp(x, y, MakePaintValue(type, variant), brush.get(), flags);
    }
}

void SoakRun::PaintWalls()
{
    const int wallType = 1 + Random() % (kWallTypeCount - 1);
    const int x = RandomX();
    const int y = RandomY();
    sim->PaintWallStamp(x, y, 4 * (Random() % 3), 4 * (Random() % 3), wallType, nullptr);
    if (wallType == WL_FAN)
    {
        // The fan tool aims every cell of the fan it is dragged from.
        const float velocityX = static_cast<float>(Random() % 9 - 4) * 0.1f;
        const float velocityY = static_cast<float>(Random() % 9 - 4) * 0.1f;
        for (int cy = 1; cy < kCellsHigh - 1; cy++)
        {
            for (int cx = 1; cx < kCellsWide - 1; cx++)
            {
                if (sim->wallMap[cy][cx] == WL_FAN)
                {
                    sim->fanVelocityX[cy][cx] = velocityX;
                    sim->fanVelocityY[cy][cx] = velocityY;
                }
            }
        }
    }
}

void SoakRun::StrokeTool()
{
    const int toolId = Random() % kToolCount;
    const float strength = static_cast<float>(1 + Random() % 10) * 0.5f;
    brush->SetRadius(ui::Vec2i(Random() % kMaxBrushRadius, Random() % kMaxBrushRadius));
    const int x = RandomX();
    const int y = RandomY();
    sim->ApplyToolLine(x, y, Near(x), Near(y), toolId, strength, brush.get());
}

void SoakRun::Decorate()
{
    brush->SetRadius(ui::Vec2i(Random() % kMaxBrushRadius, Random() % kMaxBrushRadius));
    const int r = Random() % 256;
    const int g = Random() % 256;
    const int b = Random() % 256;
    const int a = Random() % 256;
    sim->DecorateStamp(RandomX(), RandomY(), r, g, b, a, Random() % 7, brush.get());
}

void SoakRun::ChangeSigns()
{
    if (!sim->signs.empty() && Random() % 3 == 0)
    {
        sim->signs.erase(sim->signs.begin() + Random() % sim->signs.size());
        return;
    }
    const int text = Random() % static_cast<int>(sizeof(kSignTexts) / sizeof(kSignTexts[0]));
    sim->signs.emplace_back(kSignTexts[text], RandomX(), RandomY(), Random() % 3);
}

void SoakRun::SetRandomProperty()
{
    const PropertyField& field =
        kPropertyFields[Random() % (sizeof(kPropertyFields) / sizeof(kPropertyFields[0]))];
    size_t offset = 0;
    for (const FieldDescriptor& descriptor : Particle::Fields())
    {
        if (descriptor.name == field.name)
        {
            offset = descriptor.offset;
        }
    }
    int value = 0;
    if (field.kind == FieldFloat)
    {
        const float number = static_cast<float>(Random() % 10000);
        std::memcpy(&value, &number, sizeof(value));
    }
    else if (std::strcmp(field.name, "type") == 0 || std::strcmp(field.name, "ctype") == 0)
    {
        value = RandomAvailableElement();
    }
    else
    {
        value = Random() % 2001 - 1000;
    }
    sim->FillProperty(RandomX(), RandomY(), static_cast<int>(offset), value, field.kind);
}

void SoakRun::SwitchOptions()
{
    switch (Random() % 4)
    {
    case 0:
        sim->legacyEnable = !sim->legacyEnable;
        break;
    case 1:
        if (options.newtonianGravity && !sim->gravity->running)
        {
            sim->gravity->Start();
        }
        else
        {
            sim->gravity->Stop();
        }
        break;
    case 2:
        sim->gravityMode = Random() % 3;
        break;
    default:
        sim->ambientHeatEnable = !sim->ambientHeatEnable;
        break;
    }
}

void SoakRun::DisturbField()
{
    const int roll = Random() % 100;
    if (roll < 30)
    {
        PaintElementBlob(RandomAvailableElement());
    }
    else if (roll < 45)
    {
        StrokeTool();
    }
    else if (roll < 50)
    {
        PaintWalls();
    }
    else if (roll < 55)
    {
        Decorate();
    }
    else if (roll < 58)
    {
        ChangeSigns();
    }
    else if (roll < 63)
    {
        SetRandomProperty();
    }
    else if (roll < 66)
    {
        SwitchOptions();
    }
    else if (roll < 70)
    {
        sim->PaintCell(RandomX(), RandomY(), Random() % 2 ? PT_SPRK : PT_LIGH, 0);
    }
    else if (roll < 72)
    {
        PlaceStamp();
    }
}

void SoakRun::PlaceStamp()
{
    // As a stamp is saved and placed: a rectangle through a file, put down anywhere, a stroke's reach
    // past the edges included.
    const int x = RandomX();
    const int y = RandomY();
    const int farX = Near(x);
    const int farY = Near(y);
    GameSave stamp(sim->ExportSave(x, y, farX, farY)->ToByteVector());
    const int placeX = Random() % (kFieldWidth + 2 * kStrokeReach) - kStrokeReach;
    const int placeY = Random() % (kFieldHeight + 2 * kStrokeReach) - kStrokeReach;
    sim->ImportSave(placeX, placeY, &stamp);
}

void SoakRun::PutBackOrTakeSnapshot()
{
    if (snapshot)
    {
        sim->RestoreSnapshot(*snapshot);
        snapshot.reset();
    }
    else
    {
        snapshot = sim->TakeSnapshot();
    }
}

namespace
{
std::vector<int> ParticlesByType(const Simulation& sim)
{
    std::vector<int> counts(kElementSlots, 0);
    for (const Particle& particle : sim.particles)
    {
        counts[particle.type]++;
    }
    counts[0] = 0;
    return counts;
}
} // namespace

std::vector<std::string> SoakRun::SendThroughSave()
{
    // As saving and opening the field again: the save's bytes are read into a new save, the field
    // cleared and the save laid back on it.
    const std::vector<int> before = ParticlesByType(*sim);
    const std::vector<unsigned char> bytes = sim->ExportSave()->ToByteVector();
    GameSave reread(bytes);
    sim->Clear();
    sim->ImportSave(&reread);
    const std::vector<int> after = ParticlesByType(*sim);
    std::vector<std::string> changes;
    for (int type = 1; type < kElementSlots; type++)
    {
        if (before[type] != after[type])
        {
            changes.push_back("the save round trip took " + std::to_string(before[type]) + " particles of " +
                              sim->elements[type].Name + " (" + std::to_string(type) + ") to " +
                              std::to_string(after[type]));
        }
    }
    return changes;
}

bool SoakRun::RunFrames(int count, std::string* failure)
{
    InvariantOptions checks;
    checks.soapLinksAnswered = true;
    // A new stick figure stays out of the particle map until the next frame, so painting onto it, as a
    // player may, stacks a particle under it; saves bring stacks in too.
    checks.stackingAllowed = true;
    for (int i = 0; i < count; i++)
    {
        const int disturbances = Random() % 4;
        for (int d = 0; d < disturbances; d++)
        {
            DisturbField();
        }
        if (frame % options.snapshotEvery == options.snapshotEvery - 1)
        {
            PutBackOrTakeSnapshot();
        }
        std::vector<std::string> violations;
        if (frame % options.saveRoundTripEvery == options.saveRoundTripEvery - 1)
        {
            violations = SendThroughSave();
        }
        RunFrame(*sim);
        for (std::string& line : FieldInvariantViolations(*sim, checks))
        {
            violations.push_back(std::move(line));
        }
        if (!violations.empty())
        {
            std::ostringstream report;
            report << "seed " << seed << ", frame " << frame << ": " << violations.size() << " violations";
            for (const std::string& line : violations)
            {
                report << "\n  " << line;
            }
            *failure = report.str();
            return false;
        }
        particleFrames += sim->particleCount;
        frame++;
    }
    return true;
}
