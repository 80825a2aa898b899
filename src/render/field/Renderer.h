#pragma once

#include "physics/SimulationConstants.h"
#include "physics/tables/RendererState.h"
#include "platform/ParallelBands.h"
#include "render/Canvas.h"
#include "render/PixelMath.h"
#include "render/field/RenderModes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PixelBuffer;
class Simulation;
class Element;
class Sign;
struct Particle;
struct StickmanRecord;

// One named view: the render-mode list, display-mode list and colour mode applied together.
struct RenderPreset
{
    std::string name;
    std::vector<uint32_t> renderModes;
    std::vector<uint32_t> displayModes;
    uint32_t colourMode;
};

// Draws a Simulation into the screen buffer of a Canvas once a frame, under a list of render modes
// (how particles look), a list of display modes (maps and whole-frame effects) and a colour mode. The
// element draw routines see it through its RendererState base, whose first member is the Simulation.
// One thread at a time uses a renderer; it keeps no state outside itself, so several may coexist.
class Renderer : public RendererState
{
public:
    static constexpr int kPresetCount = 11;
    static constexpr int kFireKernelSize = 12;

    // Neither the canvas nor the simulation is owned; both must outlive the renderer.
    Renderer(Canvas* canvas, Simulation* simulation);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Mode lists. Every change recomputes the OR of the list; losing the last fire bit, or losing the
    // persistent display, clears the fire maps and the persistent buffer.
    void ReplaceRenderModes(const std::vector<uint32_t>& modes);
    // Appends the mode unless the list already holds it.
    void IncludeRenderMode(uint32_t mode);
    // Removes every entry equal to the mode.
    void ExcludeRenderMode(uint32_t mode);
    std::vector<uint32_t> RenderModeList() const;
    void ReplaceDisplayModes(const std::vector<uint32_t>& modes);
    // Appends the mode unless it is already listed; air modes listed before it are dropped on the way.
    void IncludeDisplayMode(uint32_t mode);
    void ExcludeDisplayMode(uint32_t mode);
    std::vector<uint32_t> DisplayModeList() const;
    void RecomputeRenderMode();
    void RecomputeDisplayMode();
    void SelectColourMode(uint32_t mode);
    uint32_t CurrentColourMode() const;
    // Zeroes the three fire maps and the persistent buffer.
    void ClearEffectBuffers();

    // Composes one frame of the field into the target. The caller clears the screen first.
    void RenderFrame();
    // What that many particle passes, each followed by the fire layer, leave in the fire maps, without
    // drawing anything: every look is worked out, fed to the fire maps and the flicker draws its random
    // numbers as painting would, then the maps spread and fade. Thumbnails warm their fire up with it.
    void WarmUpFire(int passes);
    // Draws what lies over a finished frame: the magnifier.
    void FinishFrame();
    // Clears the whole canvas; the alpha is accepted for callers' sake and has no effect.
    void WipeScreen(float alpha);
    // A new 612 x 384 copy of the field part of the target; the caller owns it.
    PixelBuffer* CaptureFrame() const;
    // pickedColour becomes the target's pixel at (x, y), or 0 off the screen.
    void PickColourAt(int x, int y);
    // The target's pixel, 0 off the screen.
    uint32_t PixelAt(int x, int y) const;

    // Layers of a frame, in the order RenderFrame calls them.
    void PaintAirMaps();
    void PaintGravityField();
    void PaintWalls();
    void PaintParticles();
    void PaintFire();
    void PaintFlash();
    void PaintGravityMask();
    void PaintSigns();
    void PaintWarp();
    void PaintWarpIfEnabled();
    void PaintMagnifier();
    // Draws one sign's box, text and pointer; shown is the text as displayed, linkKind the letter of
    // its link form (c, t, b, s) or 0, and the box is the sign's bounds for that text.
    void PaintSign(const Sign& sign, const std::string& shown, char linkKind, int boxX, int boxY,
                   int boxWidth, int boxHeight);

    // The blur kernel that spreads the fire maps, each weight multiplied by scale.
    void BuildFireKernel(float scale);

    // A new width x height picture of the wall type for its tool button (the caller owns it), or null
    // for a type outside the wall table.
    static PixelBuffer* WallPreview(int wallType, int width, int height);

    // Primitives on the target, as the Canvas primitives of the same names (clipped to the screen).
    void MixPixel(int x, int y, int r, int g, int b, int a);
    void AccumulatePixel(int x, int y, int r, int g, int b, int a);
    int BlendGlyph(int x, int y, int character, int r, int g, int b, int a);
    int AddGlyph(int x, int y, int character, int r, int g, int b, int a);
    int PrintText(int x, int y, const char* text, int r, int g, int b, int a);
    int PrintText(int x, int y, const std::string& text, int r, int g, int b, int a);
    int PrintTextOutlined(int x, int y, const char* text, int r, int g, int b, int a);
    int PrintTextOutlined(int x, int y, const std::string& text, int r, int g, int b, int a);
    void StrokeLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
    void StrokeRectangle(int x, int y, int w, int h, int r, int g, int b, int a);
    void FillRectangle(int x, int y, int w, int h, int r, int g, int b, int a);
    void StrokeEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a);
    void FillEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a);
    void EraseRectangle(int x, int y, int w, int h);
    void BlitPixels(const uint32_t* pixels, int x, int y, int w, int h, int alpha);
    void BlitBuffer(const PixelBuffer* buffer, int x, int y, int alpha);
    void BlitBuffer(const PixelBuffer& buffer, int x, int y, int alpha);
    void ContrastLine(int x1, int y1, int x2, int y2);
    void ContrastRect(int x, int y, int w, int h);
    void ContrastMask(const uint8_t* mask, int x, int y, int w, int h);
    // Renderer-only primitives, clipped to the screen.
    void SolidLine(int x1, int y1, int x2, int y2, int r, int g, int b);
    // Blends the 3 x 3 ring around (x, y): sides at alpha 112, corners at 64; (x, y) is kept.
    void ColourBlob(int x, int y, int r, int g, int b);
    void ColourBlobAlt(int x, int y, int r, int g, int b);
    void DarkBlob(int x, int y);
    void GreyBlob(int x, int y);
    // The dot glyph in half-transparent white that marks walls.
    void PaintWallGlyph(int x, int y);

    Canvas* canvas;
    std::vector<uint32_t> renderModes;
    uint32_t colourMode;
    std::vector<uint32_t> displayModes;
    uint32_t displayMode;
    std::vector<RenderPreset> presets;
    uint8_t fireRed[kCellsHigh][kCellsWide];
    uint8_t fireGreen[kCellsHigh][kCellsWide];
    uint8_t fireBlue[kCellsHigh][kCellsWide];
    int32_t fireKernel[kFireKernelSize][kFireKernelSize];
    bool gravityMaskShown;
    bool gravityFieldShown;
    bool debugLinesShown;
    uint32_t pickedColour;
    int32_t spotlightElement;
    int32_t cursorX, cursorY;
    int32_t magnifierX, magnifierY;
    int32_t zoomSourceX, zoomSourceY;
    int32_t zoomSourceSize;
    bool zoomShown;
    int32_t magnification;
    uint32_t* target;
    std::unique_ptr<uint32_t[]> persistentBuffer;
    std::unique_ptr<uint32_t[]> warpBuffer;
    int32_t gridSize;
    // Whether the particle pass of a large field may be split over the worker pool. Thumbnails draw a
    // field they have just placed, once, and measured faster without the split.
    bool particlesInBands = true;

private:
    Canvas targetView; // does not own its pixels: it is pointed at the target before each use

    // The colour, fire colour and pixel mode a particle is drawn with.
    struct ParticleLook
    {
        int pixelMode;
        int colourA, colourR, colourG, colourB;
        int fireA, fireR, fireG, fireB;
    };
    // An element's finished look within one particle pass, for its particles whose own fields change
    // nothing of it, with what the pass needs to tell such particles apart and to draw them.
    struct PassLook
    {
        bool known;
        // The look draws nothing beyond the particle's own pixel and fire cell: no shape, line or flicker.
        bool plain;
        bool flat; // writes its colour into the particle's pixel
        bool hiddenByPhotons;
        uint32_t colour; // the look's colour, packed
        ParticleLook look;
    };
    PassLook passLooks[kElementSlots];
    // A particle hotter than its element's entry glows from its heat; infinite for elements that never do.
    float glowTemperatures[kElementSlots];
    // Set by the recording of the particles when one needs the loop in index order; every band then
    // stops recording. Whichever sets it, the pass falls back alike.
    std::atomic<bool> bandNeedsOrder{false};
    // What drawing needs of each particle of a band of particles (element, pixel, photon), read from the
    // particles on several threads, sorted into the bands of pixel rows they lie in.
    std::vector<uint32_t> recordsByRows[kMaximumBands][kMaximumBands];
    // What a pass that draws nothing feeds one fire cell.
    struct FireFeed
    {
        int16_t x, y;
        ParticleLook look;
    };
    // False while a pass only feeds the fire maps; it then notes its feeds, its flicker numbers and
    // whether any draw routine ran, which may change what the next pass feeds.
    bool particlePixelsDrawn = true;
    std::vector<FireFeed> fireFeeds;
    int flickerNumbers = 0;
    bool drawRoutineRan = false;
    // Whether the colour mode leaves a cached element look as it is for every particle.
    bool passLooksApply = false;

    // The canvas primitives drawing into the current target.
    Canvas& Surface();
    static bool OnScreen(int x, int y);
    void PaintGrid();
    // Kept out of the particle loop, whose common case then keeps its values in registers.
    [[gnu::noinline]] void PaintParticle(int index);
    // Whether the particle's decoration or heat make its look differ from its element's pass look.
    bool LooksUnlikeItsElement(const Particle& particle) const;
    // Draws a particle whose look is its element's plain pass look at its pixel.
    void PaintPlainParticle(const PassLook& passLook, int x, int y);
    // The particle loop in index order on the calling thread.
    void PaintParticlesInOrder();
    // The particle loop in bands of rows on several threads, when every particle looks like its
    // element; false, having drawn nothing, when one does not.
    bool PaintParticlesInRowBands(int count);
    void RecordParticles(int band, int begin, int end);
    // Works out the pass looks of the elements of cached looks ahead; false when the colour mode leaves
    // no pass looks.
    bool WorkOutPassLooksAhead();
    // The recorded particles whose pixels lie in the band of pixel rows, in index order.
    void PaintRecordedRows(int rowBand, int bands);
    // Feeds the look's fire to the fire maps, noting the feed while the pass only feeds them.
    void FeedFire(int x, int y, const ParticleLook& look);
    // The random numbers the flicker modes draw, for a pass that draws no pixel.
    void DrawFlickerNumbers(int pixelMode);
    void FeedFireWithoutDrawing();
    void DecayFireMaps();
    // The element's own look: cached, from its draw routine, or its plain colour.
    ParticleLook ElementLook(const Particle& particle, const Element& element, int x, int y);
    // The look of a particle, taken from the pass's looks where only its element decides it.
    ParticleLook LookOfParticle(const Particle& particle, const Element& element, int x, int y);
    ParticleLook WorkOutLook(const Particle& particle, const Element& element, int x, int y);
    static void GlowWhenHot(float temperature, float highTemperature, ParticleLook& look);
    static int FallBackToRenderMode(int pixelMode, bool asksFireAdd, uint32_t mode);
    void ApplyColourMode(const Particle& particle, const Element& element, ParticleLook& look) const;
    void ApplyDecoration(uint32_t decoration, ParticleLook& look) const;
    void ApplySpotlight(int type, ParticleLook& look) const;
    void PaintSoapLink(const Particle& particle, int x, int y, const ParticleLook& look);
    const StickmanRecord* StickmanRecordOf(const Particle& particle) const;
    void PaintPixelModes(const Particle& particle, int index, int x, int y, const ParticleLook& look);
    void PaintStickFigure(const Particle& particle, const StickmanRecord& record, int x, int y, int colourR,
                          int colourG, int colourB);
    void FeedFireMaps(int x, int y, const ParticleLook& look);
    void PaintFlyingFoot(int x, int y, bool thrusting);
    void PaintDebugLines(const Particle& particle, int index, int x, int y);
    void PaintGlow(int x, int y, int r, int g, int b, int a);
    void PaintBlur(int x, int y, int r, int g, int b);
    void PaintSpark(int x, int y, int life, int r, int g, int b);
    void PaintFlare(int x, int y, float vx, float vy, float decay, int r, int g, int b);
    void PaintAxisRays(int x, int y, int distance, int r, int g, int b, int a);
    void PaintOrbitDots(const Particle& particle, int x, int y, int avoidedType, int r, int g, int b);
    void PutPixel(int x, int y, uint32_t colour);
    // Writes colour over the part of the rectangle on the screen.
    void FillSolid(int x, int y, int w, int h, uint32_t colour);
    // Blends the four side neighbours of (x, y) at one alpha and the four corner neighbours at another.
    void MixNeighbours(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha);
    void StorePersistentFrame();
    // One wall cell's pattern and blobs by its draw style.
    void PaintWallCell(int cx, int cy, int wall, bool powered);
    // The diagonal style: the wall colour on the diagonal, the glow beside it, dark shade elsewhere.
    void PaintDiagonalWall(int x0, int y0, uint32_t colour, uint32_t glow, bool blobOnDiagonal);
    // Follows the air from a streamline wall cell, brightening the pixels it passes.
    void PaintStreamline(int cx, int cy);
    // Adds every burning cell's glow through the fire kernel, whose top-left corner lies a cell above and
    // to the left of the cell.
    void AddFireGlow();
};

inline bool Renderer::OnScreen(int x, int y)
{
    return static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight);
}

inline void Renderer::PutPixel(int x, int y, uint32_t colour)
{
    if (OnScreen(x, y))
        target[y * kScreenWidth + x] = colour;
}

inline void Renderer::MixPixel(int x, int y, int r, int g, int b, int a)
{
    if (OnScreen(x, y))
        target[y * kScreenWidth + x] = BlendPixel(target[y * kScreenWidth + x], r, g, b, a);
}

inline void Renderer::AccumulatePixel(int x, int y, int r, int g, int b, int a)
{
    if (OnScreen(x, y))
        target[y * kScreenWidth + x] = ::AccumulatePixel(target[y * kScreenWidth + x], r, g, b, a);
}
