#pragma once

#include "platform/MathHelpers.h"

// Particle temperatures are held within this range, in kelvin.
constexpr float kMinTemperature = 0.0f;
constexpr float kMaxTemperature = 9999.0f;

// A NaN temperature gives kMaxTemperature.
inline float ClampTemperature(float temperature)
{
    return ClampFloat(temperature, kMinTemperature, kMaxTemperature);
}
