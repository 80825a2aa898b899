#pragma once

#include <cstdint>

// The control bits of StickmanRecord::command.
constexpr uint8_t kFigureLeft = 0x1;
constexpr uint8_t kFigureRight = 0x2;
constexpr uint8_t kFigureUp = 0x4;
constexpr uint8_t kFigureEmit = 0x8; // the down key
constexpr uint8_t kFigureVertical = kFigureUp | kFigureEmit;

// The state of one stick figure (a player figure or a fighter) beside its head particle.
struct StickmanRecord
{
    uint8_t command;         // control bits: 1 left, 2 right, 4 up, 8 down (emit)
    uint8_t previousCommand; // the facing
    int32_t element;         // emitted element; 256 means wind
    // Eight points (x, y): knee 1, previous knee 1, foot 1, previous foot 1, then the same for leg 2.
    float legPoints[16];
    // Four vectors (x, y): knee 1, foot 1, knee 2, foot 2; cleared after each integration.
    float legAccelerations[8];
    uint8_t present;
    int32_t framesSinceEmit;
    uint8_t canFly;
    int32_t spawnIndex; // particle index of the spawn point, -1 none

    // A control key went down: its bit joins the command.
    void Press(uint8_t bit) { command |= bit; }
    // A control key came up. Letting go of a direction remembers it as the facing and stops the walk;
    // letting go of up or down only drops that bit.
    void Release(uint8_t bit)
    {
        if (bit & kFigureVertical)
        {
            command &= static_cast<uint8_t>(~bit);
            return;
        }
        previousCommand = command;
        command &= kFigureVertical;
    }
};
