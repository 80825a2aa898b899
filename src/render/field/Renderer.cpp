/*
 * Keeps the lists of render and display modes and composes each frame from them. A change to a
 * list goes through a recompute step that ORs its entries into one mask, and the frame code tests
 * the display mask to choose its passes. The passes share the target pointer, which normally
 * points at the canvas pixels and is moved to the warp buffer while a warped frame is painted. The
 * fire arrays and the persistent buffer carry over between frames, so they are cleared when the
 * modes that feed them go away.
 */
#include "render/field/Renderer.h"

#include "physics/Simulation.h"
#include "physics/tables/PixelMode.h"
#include "render/Canvas.h"
#include "render/GradientTable.h"
#include "render/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kGradientEntries = 200;
constexpr int kGradientBytes = kGradientEntries * 3;

struct PresetRow
{
    const char* name;
    std::vector<uint32_t> renderModes;
    std::vector<uint32_t> displayModes;
    uint32_t colourMode;
};

using namespace RenderLayer;

// The constructor copies the rows into presets in this order, so a row's place here is its preset
// index.
const PresetRow kPresetRows[Renderer::kPresetCount] = {
    {"Alternative Velocity Display", {Effects, Point}, {DisplayLayer::AltAir}, ColourMode::None},
    {"Velocity Display", {Effects, Point}, {DisplayLayer::Velocity}, ColourMode::None},
    {"Pressure Display", {Effects, Point}, {DisplayLayer::Pressure}, ColourMode::None},
    {"Persistent Display", {Effects, Point}, {DisplayLayer::Persistent}, ColourMode::None},
    {"Fire Display", {Fire, Spark, Effects, Point}, {}, ColourMode::None},
    {"Blob Display", {Fire, Spark, Effects, Blob}, {}, ColourMode::None},
    {"Heat Display", {Point}, {DisplayLayer::AirHeat}, ColourMode::Heat},
    {"Fancy Display", {Fire, Spark, Glow, Blur, Effects, Point}, {DisplayLayer::Warp}, ColourMode::None},
    {"Nothing Display", {Point}, {}, ColourMode::None},
    {"Heat Gradient Display", {Point}, {}, ColourMode::HeatGradient},
    {"Life Gradient Display", {Point}, {}, ColourMode::Life},
};

// Colour stops (colour, position) of the gradients that the fire and plasma draw routines read.
const uint32_t kFireStopColours[] = {0xAF9F0F, 0xDFBF6F, 0x60300F, 0x000000};
const float kFireStopPositions[] = {1.0f, 0.9f, 0.5f, 0.0f};
const uint32_t kPlasmaStopColours[] = {0xAFFFFF, 0xAFFFFF, 0x301060, 0x301040, 0x000000};
const float kPlasmaStopPositions[] = {1.0f, 0.9f, 0.5f, 0.25f, 0.0f};

void BuildGradient(unsigned char (&table)[kGradientBytes], const uint32_t* colours, const float* positions,
                   int count)
{
    // The table comes back as a separate allocation that is released with std::free, so only the
    // copy in the member array outlives this call.
    unsigned char* built = BuildGradientTable(colours, positions, count, kGradientEntries);
    std::memcpy(table, built, kGradientBytes);
    std::free(built);
}

// The mode becomes the OR of the list; true when that loses every one of the watched bits it had.
bool Recombine(const std::vector<uint32_t>& modes, uint32_t& combined, uint32_t watched)
{
    uint32_t previous = combined;
    combined = 0;
    for (uint32_t mode : modes)
        combined |= mode;
    // Only the change from some watched bits to none counts. A mask that never had them, or that
    // keeps at least one, gives false, so the buffers are not wiped on every list change.
    return (previous & watched) && !(combined & watched);
}

uint32_t LowerEachChannelByOne(uint32_t pixel)
{
    uint32_t lowered = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        // Stopping at 0 keeps a channel from borrowing from its neighbour: 0x010005 becomes
        // 0x000004. The top byte is dropped.
        uint32_t channel = (pixel >> shift) & 0xFF;
        lowered |= (channel > 0 ? channel - 1 : 0) << shift;
    }
    return lowered;
}
} // namespace

Renderer::Renderer(Canvas* canvas, Simulation* simulation)
    : RendererState{}, canvas(canvas), colourMode(ColourMode::None),
      displayMode(0), fireRed{}, fireGreen{}, fireBlue{}, fireKernel{}, gravityMaskShown(false),
      gravityFieldShown(false), debugLinesShown(false), pickedColour(0xFFFFFFFF), spotlightElement(0),
      cursorX(0), cursorY(0), magnifierX(0), magnifierY(0), zoomSourceX(0), zoomSourceY(0),
      zoomSourceSize(32), zoomShown(false), magnification(8), target(canvas->pixels),
      persistentBuffer(new uint32_t[kFieldHeight * kScreenWidth]()),
      warpBuffer(new uint32_t[kScreenHeight * kScreenWidth]()), gridSize(0), targetView(canvas->pixels)
{
    this->simulation = simulation;
    // The mask has to be 0 before the first IncludeRenderMode, because Recombine compares the new
    // mask with the old one.
    renderMode = 0;
    decorationsShown = 1;
    blackDecorationsOnly = false;
    IncludeRenderMode(RenderLayer::Point);
    IncludeRenderMode(RenderLayer::Fire);
    IncludeRenderMode(RenderLayer::Spark);
    for (const PresetRow& row : kPresetRows)
        presets.push_back({row.name, row.renderModes, row.displayModes, row.colourMode});
    // The counts must match the stop arrays, since BuildGradient sees only bare pointers.
    BuildGradient(fireGradient, kFireStopColours, kFireStopPositions, 4);
    BuildGradient(plasmaGradient, kPlasmaStopColours, kPlasmaStopPositions, 5);
    BuildFireKernel(1.0f);
    // The simulation cannot reach this library, so its wall table gets the preview maker from here.
    for (WallType& wall : simulation->wallTypes)
        wall.makePreview = &Renderer::WallPreview;
}

Renderer::~Renderer() = default;

void Renderer::ReplaceRenderModes(const std::vector<uint32_t>& modes)
{
    renderModes = modes;
    RecomputeRenderMode();
}

void Renderer::IncludeRenderMode(uint32_t mode)
{
    // A mode is listed once, so adding it again changes nothing.
    if (std::find(renderModes.begin(), renderModes.end(), mode) != renderModes.end())
        return;
    renderModes.push_back(mode);
    RecomputeRenderMode();
}

void Renderer::ExcludeRenderMode(uint32_t mode)
{
    // Bits shared with other entries survive the removal. Taking Point out of Point, Fire and
    // Spark leaves 0x0007F380, which loses only 0x04000001.
    renderModes.erase(std::remove(renderModes.begin(), renderModes.end(), mode), renderModes.end());
    RecomputeRenderMode();
}

std::vector<uint32_t> Renderer::RenderModeList() const
{
    return renderModes;
}

void Renderer::ReplaceDisplayModes(const std::vector<uint32_t>& modes)
{
    displayModes = modes;
    RecomputeDisplayMode();
}

void Renderer::IncludeDisplayMode(uint32_t mode)
{
    // Only one air view at a time: every air mode met before the mode itself is dropped.
    bool changed = false;
    size_t i = 0;
    while (i < displayModes.size() && displayModes[i] != mode)
    {
        // Erasing moves the next entry into slot i, so i advances only when an entry is kept.
        // Adding Pressure to Velocity, Persistent drops Velocity, keeps Persistent and appends
        // Pressure.
        if (displayModes[i] & DisplayLayer::AirMask)
        {
            displayModes.erase(displayModes.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
        else
            i++;
    }
    if (i == displayModes.size())
    {
        displayModes.push_back(mode);
        changed = true;
    }
    if (changed)
        RecomputeDisplayMode();
}

void Renderer::ExcludeDisplayMode(uint32_t mode)
{
    displayModes.erase(std::remove(displayModes.begin(), displayModes.end(), mode), displayModes.end());
    RecomputeDisplayMode();
}

std::vector<uint32_t> Renderer::DisplayModeList() const
{
    return displayModes;
}

void Renderer::RecomputeRenderMode()
{
    // Once no fire bit is left, old fire must not linger in the arrays and show up when a fire
    // mode returns. The call wipes the persistent picture too.
    if (Recombine(renderModes, renderMode, PixelMode::FireMask))
        ClearEffectBuffers();
}

void Renderer::RecomputeDisplayMode()
{
    // Leaving persistent mode discards the stored picture, so turning the mode on again starts
    // from black. The fire arrays are cleared along with it.
    if (Recombine(displayModes, displayMode, DisplayLayer::Persistent))
        ClearEffectBuffers();
}

void Renderer::SelectColourMode(uint32_t mode)
{
    colourMode = mode;
}

uint32_t Renderer::CurrentColourMode() const
{
    return colourMode;
}

void Renderer::ClearEffectBuffers()
{
    // sizeof gives the full size here because the fire fields are true arrays; the persistent
    // buffer is heap memory and needs its pixel count.
    std::memset(fireRed, 0, sizeof fireRed);
    std::memset(fireGreen, 0, sizeof fireGreen);
    std::memset(fireBlue, 0, sizeof fireBlue);
    std::fill_n(persistentBuffer.get(), kFieldHeight * kScreenWidth, 0u);
}

void Renderer::RenderFrame()
{
    constexpr size_t kFieldRowsPixels = static_cast<size_t>(kFieldHeight) * kScreenWidth;
    // The frame starts from the slightly darkened picture that StorePersistentFrame left behind.
    // Only the field rows are restored; the rest of the target is not touched.
    if (displayMode & DisplayLayer::Persistent)
        std::copy_n(persistentBuffer.get(), kFieldRowsPixels, target);
    uint32_t* screenTarget = target;
    if (displayMode & DisplayLayer::Warp)
    {
        // From here on the passes paint into the blanked warp buffer, since they write through
        // target.
        target = warpBuffer.get();
        std::fill_n(target, static_cast<size_t>(kScreenHeight) * kScreenWidth, 0u);
    }
    PaintAirMaps();
    PaintGravityField();
    PaintWalls();
    PaintParticles();
    // Stored after the particles but before fire, flash, gravity mask and signs, so those four
    // never enter the trail.
    if (displayMode & DisplayLayer::Persistent)
        StorePersistentFrame();
    PaintFire();
    PaintFlash();
    PaintGravityMask();
    PaintSigns();
    if (displayMode & DisplayLayer::Warp)
    {
        // The real target must be back before PaintWarp runs. PixelAt, CaptureFrame and the next
        // frame read or write through the same pointer.
        target = screenTarget;
        PaintWarp();
    }
}

void Renderer::StorePersistentFrame()
{
    // Each stored frame takes one step off every channel, so a pixel at 255 that nothing repaints
    // needs 255 frames to reach black.
    for (int i = 0; i < kFieldHeight * kScreenWidth; i++)
        persistentBuffer[i] = LowerEachChannelByOne(target[i]);
}

void Renderer::FinishFrame()
{
    PaintMagnifier();
}

void Renderer::WipeScreen(float)
{
    canvas->EraseAll();
}

PixelBuffer* Renderer::CaptureFrame() const
{
    // The caller owns the returned buffer. Rows are copied one by one because the target's rows
    // are kScreenWidth pixels apart while the capture's are kFieldWidth apart.
    PixelBuffer* frame = new PixelBuffer(kFieldWidth, kFieldHeight);
    for (int y = 0; y < kFieldHeight; y++)
        std::copy_n(target + y * kScreenWidth, kFieldWidth, frame->pixels + y * kFieldWidth);
    return frame;
}

void Renderer::PickColourAt(int x, int y)
{
    // A point off the screen picks 0, the same value as a black pixel.
    pickedColour = PixelAt(x, y);
}

uint32_t Renderer::PixelAt(int x, int y) const
{
    // The bounds are those of the whole screen, not just the field, so pixels outside the field
    // can be read as well.
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
        return 0;
    return target[y * kScreenWidth + x];
}
