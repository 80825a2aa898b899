#pragma once

// Paint flags of the painting calls (Simulation::paintFlags, or a flags argument; -1 stands for
// paintFlags). Replace paints only where a particle is and replaces it; specific delete (2 in the low
// two bits) removes and creates nothing.
constexpr int PAINT_REPLACE = 0x1;
constexpr int PAINT_SPECIFIC_DELETE = 0x2;
constexpr int kPaintModeBits = 0x3;
constexpr int kCurrentPaintFlags = -1;

// A paint value: the element id in the low 8 bits, a variant (life rule, lightning power, tesla-coil
// tmp) above them.
constexpr int PaintValueType(int value)
{
    return value & 0xFF;
}
constexpr int PaintValueVariant(int value)
{
    return value >> 8;
}
// Shifting as unsigned keeps a negative variant defined; in-range values are unchanged.
constexpr int MakePaintValue(int type, int variant)
{
    return static_cast<int>(static_cast<unsigned>(variant) << 8 | static_cast<unsigned>(type));
}
