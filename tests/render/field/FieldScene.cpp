/*
 * Joins a real simulation, canvas and renderer with a fake draw routine for small render tests.
 * SetLook stores a look in a file-wide table and points the element at TestDraw, which hands that
 * look to the renderer and counts its own runs. Add writes particles and map entries by hand,
 * while ShowLooks goes through the simulation's own creation. The constructor zeroes the shared
 * tables, so making a second Scene wipes the looks of one still in use.
 */
#include "FieldScene.h"

#include "physics/tables/Element.h"
#include "physics/tables/ElementIds.h"
#include "platform/ImageWriters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace field_scene
{
namespace
{
// The looks and call counts of the test draw routine, by element id. Tests run one at a time in a
// program, and each scene resets them.
Look looks[kElementSlots];
int drawCalls[kElementSlots];

int TestDraw(RendererState*, const Particle* particle, int, int, int* pixelMode, int* colourA, int* colourR,
             int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    const Look& look = looks[particle->type];
    drawCalls[particle->type]++;
    *pixelMode = look.pixelMode;
    *colourA = look.colourA, *colourR = look.colourR, *colourG = look.colourG, *colourB = look.colourB;
    *fireA = look.fireA, *fireR = look.fireR, *fireG = look.fireG, *fireB = look.fireB;
    return look.cacheable ? 1 : 0;
}
} // namespace

Scene::Scene() : sim(std::make_unique<Simulation>()), canvas(std::make_unique<Canvas>())
{
    std::memset(looks, 0, sizeof looks);
    std::memset(drawCalls, 0, sizeof drawCalls);
    canvas->EraseAll();
    // The renderer works on the two objects passed here. It is declared after them in the class,
    // so it is destroyed before them.
    renderer = std::make_unique<Renderer>(canvas.get(), sim.get());
}

Scene::~Scene() = default;

int Scene::Add(int type, float x, float y)
{
    // Indices count up from 0 in each scene, so the first particle added is particles[0], which
    // tests rely on to move it later.
    int index = particlesPlaced++;
    Particle& particle = sim->particles[index];
    std::memset(&particle, 0, sizeof particle);
    particle.type = type;
    particle.x = x;
    particle.y = y;
    particle.temp = 295.15f;
    if (index > sim->highestIndex)
        sim->highestIndex = index;
    // Coordinates round to the nearest cell: x 10.6 gives 11 and -0.5 gives 0. A particle outside
    // the field keeps its array slot but gets no map entry; a later one in the same cell replaces
    // the earlier entry.
    if (x + 0.5f >= 0 && x + 0.5f < kFieldWidth && y + 0.5f >= 0 && y + 0.5f < kFieldHeight)
    {
        int px = static_cast<int>(x + 0.5f), py = static_cast<int>(y + 0.5f);
        // The energy bit is read at this moment, so a SetLook that changes the properties has to
        // come before Add.
        if (sim->elements[type].Properties & ELEM_ENERGY)
            sim->photonMap[py][px] = PackMapEntry(type, index);
        else
            sim->particleMap[py][px] = PackMapEntry(type, index);
    }
    return index;
}

void Scene::SetLook(int type, const Look& look, uint32_t colour, uint32_t properties)
{
    looks[type] = look;
    sim->elements[type].Colour = colour;
    sim->elements[type].Properties = properties;
    sim->elements[type].DrawFunc = &TestDraw;
}

int Scene::DrawCalls(int type) const
{
    return drawCalls[type];
}

void Scene::RenderFrame()
{
    renderer->WipeScreen(1.0f);
    renderer->RenderFrame();
    renderer->FinishFrame();
}

void Scene::PaintParticlePass()
{
    renderer->WipeScreen(1.0f);
    renderer->PaintParticles();
}

uint32_t Scene::Pixel(int x, int y) const
{
    return renderer->PixelAt(x, y);
}

std::string Scene::SavePng(const std::string& name) const
{
    std::string path = testing_support::ArtifactPath(name);
    testing_support::WriteFile(path, ImageToPng(kScreenWidth, kScreenHeight, canvas->pixels));
    return path;
}

int LookBlockLeft(int block)
{
    // Block 9 is in column 1 and row 1, so its corner is at x 92, y 204.
    return 20 + (block % 8) * 72;
}

int LookBlockTop(int block)
{
    return 120 + (block / 8) * 84;
}

void ShowLooks(Scene& scene, const LookBlock* blocks, int count)
{
    Simulation& sim = *scene.sim;
    sim.paused = 1;
    for (int b = 0; b < count; b++)
    {
        const LookBlock& block = blocks[b];
        const bool spark = block.type == PT_SPRK;
        for (int y = LookBlockTop(b); y < LookBlockTop(b) + kLookBlockSize; y++)
        {
            for (int x = LookBlockLeft(b); x < LookBlockLeft(b) + kLookBlockSize; x++)
            {
                const int index =
                    sim.CreateParticle(kCreateForced, x, y, spark ? block.ctype : block.type, -1);
                // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
                ASSERT_GE(index, 0) << "type " << block.type;
                if (spark)
                {
                    sim.ChangeParticleType(index, x, y, PT_SPRK);
                }
                Particle& particle = sim.particles[index];
                // Written after creation and type change, so the block's values replace whatever
                // those steps set.
                particle.life = block.life;
                particle.ctype = block.ctype;
                particle.tmp = block.tmp;
                particle.tmp2 = block.tmp2;
                particle.temp = block.temp;
                particle.vx = block.vx;
                particle.vy = 0.0f;
            }
        }
    }
    for (int frame = 0; frame < 10; frame++)
    {
        sim.PreUpdate(); // maps only: the field is paused
        scene.RenderFrame();
    }
}
} // namespace field_scene
