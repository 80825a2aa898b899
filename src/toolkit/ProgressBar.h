#pragma once

#include <string>

#include "toolkit/Component.h"

namespace ui
{
// A percentage shown as an amber bar with a status text centred on it, or, at progress -1, a block
// moving across while the progress cannot be measured.
class ProgressBar : public Component
{
public:
    // Asks for the moving block.
    static constexpr int kUnmeasured = -1;

    ProgressBar(Vec2i position, Vec2i size, int progress, std::string status);

    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;

    // Above 100 counts as 100; values below 1 show no bar, except -1.
    virtual void SetProgress(int value);
    virtual int GetProgress() const { return progress; }
    virtual void SetStatus(std::string text) { status = std::move(text); }
    virtual std::string GetStatus() const { return status; }

private:
    int progress;
    // 0..100, where the moving block is.
    float animationPosition = 0;
    std::string status;

    void DrawMovingBlock(int x, int y, int barHeight);
};
} // namespace ui
