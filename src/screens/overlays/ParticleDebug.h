#pragma once

#include "screens/game/hud/DebugInfo.h"

class GameModel;
class Simulation;

// Single-steps the particle pass with the 'f' key: Alt steps one particle, Shift steps up to the
// particle under the pointer, and plain 'f' finishes a half-done frame or runs one whole frame.
class ParticleDebug : public DebugInfo
{
public:
    // What StepParticles steps over.
    static constexpr int kOneParticle = 0;
    static constexpr int kUpToPoint = 1;

    ParticleDebug(int id, Simulation* sim, GameModel* model);
    bool OnKeyDown(int key, int character, bool shift, bool ctrl, bool alt, ui::Vec2i mouse) override;

    // Runs the particle pass from the simulation's debug index up to the next live particle (mode
    // kOneParticle) or the particle at field point (x, y) (kUpToPoint), logging what it did.
    void StepParticles(int mode, int x, int y);

private:
    void FinishFrame();

    Simulation* sim;
    GameModel* model;
};
