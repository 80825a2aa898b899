#pragma once

#include "physics/Simulation.h"
#include "render/Canvas.h"
#include "render/field/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>

// A simulation, a canvas and a renderer for one test: particles are placed straight into the arrays
// and maps, and element looks come from a test draw routine installed into the element records.
namespace field_scene
{
// What the test draw routine hands back for every particle of one element.
struct Look
{
    int pixelMode;
    int colourA, colourR, colourG, colourB;
    int fireA, fireR, fireG, fireB;
    bool cacheable; // the routine's result: non-zero lets the renderer keep it for the element
};

// Elements of the built-in table that tests repurpose freely.
constexpr int kTestType = 100;
constexpr int kOtherTestType = 101;

class Scene
{
public:
    Scene();
    ~Scene();

    // Places a particle with the given fields; returns its index. Keeps highestIndex and the particle
    // or photon map (by the element's energy bit) in step.
    int Add(int type, float x, float y);
    // Gives the element a colour and properties and makes the test draw routine hand back the look.
    void SetLook(int type, const Look& look, uint32_t colour = 0xC86432, uint32_t properties = 0);
    // How often the test draw routine ran for the element since the scene was made.
    int DrawCalls(int type) const;
    // Clears the canvas and renders one frame.
    void RenderFrame();
    // Clears the canvas and runs the particle pass alone, so the fire maps hold what it fed them.
    void PaintParticlePass();
    uint32_t Pixel(int x, int y) const;
    // Writes the screen to a PNG below the test artefacts and returns its path.
    std::string SavePng(const std::string& name) const;

    std::unique_ptr<Simulation> sim;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Renderer> renderer;

private:
    int particlesPlaced = 0;
};

// One block of a gallery of element looks: a square of particles of one type with these fields.
struct LookBlock
{
    int type;
    int life, ctype, tmp, tmp2;
    float temp;
    float vx = 0.0f;
};

// Gallery squares of this side, eight to a row from (20, 120), 72 pixels apart and rows 84 apart.
constexpr int kLookBlockSize = 24;
int LookBlockLeft(int block);
int LookBlockTop(int block);

// Fills one square per block (a spark is made in the conductor its ctype names), pauses the field and
// draws ten frames with the maps rebuilt but nothing stepped, as the fire layer builds up on screen.
void ShowLooks(Scene& scene, const LookBlock* blocks, int count);

constexpr uint32_t Rgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}
} // namespace field_scene
