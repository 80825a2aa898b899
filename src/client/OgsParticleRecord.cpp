/*
 * Converts a particle to and from a compact record of variable length: a type byte, a 16-bit
 * descriptor, the temperature in one or two bytes, then only the fields whose descriptor bits are
 * set. Fields have no tags or lengths, so the order of calls in AppendRecord and the order of
 * kOptionalFields must match, and so must the byte order inside each field. Writing is lossy where
 * a value does not fit its field. Reading refuses a record that runs past the data.
 */
#include "client/OgsParticleRecord.h"

#include "physics/tables/ElementIds.h"

#include <cmath>

namespace ogs_record
{
namespace
{
constexpr float kRoomTemperature = 294.15f;
// floor(temp - this) is the offset from room temperature rounded to nearest, halves up.
constexpr float kRoundedOffsetBase = 293.65f;

// trunc(value) clamped to [low, high], with NaN giving low: the in-range result without undefined
// conversions of values that no particle should hold.
int TruncateClamped(float value, int low, int high)
{
    // Phrased as a negation because every comparison with NaN is false, which sends NaN into this
    // branch.
    if (!(value > static_cast<float>(low)))
    {
        return low;
    }
    if (value >= static_cast<float>(high))
    {
        return high;
    }
    return static_cast<int>(value);
}

// The low 16 bits of trunc(value); values outside the int range wrap as far as 16 bits show.
unsigned LowSixteenBits(float value)
{
    float truncated = std::trunc(value);
    if (!std::isfinite(truncated))
    {
        return 0;
    }
    // fmod keeps the sign of its first operand, so a negative remainder is lifted by 65536 below.
    // Thus -1 gives 65535 and 65537 gives 1, while infinities and NaN gave 0 above.
    double wrapped = std::fmod(static_cast<double>(truncated), 65536.0);
    if (wrapped < 0)
    {
        wrapped += 65536.0;
    }
    return static_cast<unsigned>(wrapped);
}

uint8_t ByteOf(uint32_t value, int shift)
{
    return static_cast<uint8_t>(value >> shift);
}

// GLAS, QRTZ and TUNG never get a pressure field, whatever their values. For other elements one
// non-zero value is enough to store both.
bool StoresPressure(const Particle& part)
{
    if (part.type == PT_GLAS || part.type == PT_QRTZ || part.type == PT_TUNG)
    {
        return false;
    }
    return part.pavg0 != 0.0f || part.pavg1 != 0.0f;
}

uint8_t VelocityByte(float velocity)
{
    // The extra 0.5 makes the truncation round to nearest. Velocity 1 gives 143.5 and byte 143,
    // which reads back as exactly 1; velocity 20 is clamped to byte 255 and reads back as 8.
    return static_cast<uint8_t>(TruncateClamped(velocity * 16.0f + 127.5f, 0, 255));
}

class RecordWriter
{
public:
    // Remembers an index, not a pointer, because push_back may move the buffer. The buffer may
    // already hold earlier records.
    explicit RecordWriter(std::vector<unsigned char>& out) : out(out), start(out.size()) {}

    void Byte(uint8_t value) { out.push_back(value); }
    // Marks the field as present and writes its first byte; any further bytes of the same field
    // follow through Byte.
    void Field(uint16_t bit, uint8_t value)
    {
        descriptor |= bit;
        out.push_back(value);
    }
    void Flag(uint16_t bit) { descriptor |= bit; }
    // The descriptor is known only once the fields are written; it sits right after the type.
    void FinishDescriptor()
    {
        // Overwrites the two placeholder bytes that AppendRecord put after the type, low byte
        // first as ReadRecord expects.
        out[start + 1] = static_cast<uint8_t>(descriptor);
        out[start + 2] = static_cast<uint8_t>(descriptor >> 8);
    }

private:
    std::vector<unsigned char>& out;
    size_t start;
    uint16_t descriptor = 0;
};

void AppendTemperature(RecordWriter& writer, float temp)
{
    // Within this range the rounded offset lies between -127 and 127 and fits a signed byte. 300 K
    // gives offset 6 and reads back as 300.15 K. NaN fails the test and ends up as 0 in the wide
    // form.
    if (std::fabs(temp - kRoomTemperature) < 127.0f)
    {
        int offset = static_cast<int>(std::floor(temp - kRoundedOffsetBase));
        writer.Byte(static_cast<uint8_t>(offset));
        return;
    }
    // The wide form holds whole kelvin from 0 to 65535, rounded to nearest: 1000.7 becomes 1001.
    unsigned kelvin = static_cast<unsigned>(TruncateClamped(temp + 0.5f, 0, 0xFFFF));
    writer.Flag(kWideTemperature);
    writer.Byte(ByteOf(kelvin, 0));
    writer.Byte(ByteOf(kelvin, 8));
}

void AppendLife(RecordWriter& writer, int32_t life)
{
    if (life == 0)
    {
        return;
    }
    if (life < 0)
    {
        // A negative life is written as an explicit 0, so it reads back as 0.
        writer.Field(kLifeLow, 0);
        return;
    }
    // Capped instead of wrapped: 70000 is stored as 65535, while 300 is stored as the bytes 0x2C
    // and 0x01.
    uint32_t stored = life > 0xFFFF ? 0xFFFF : static_cast<uint32_t>(life);
    writer.Field(kLifeLow, ByteOf(stored, 0));
    if (stored > 0xFF)
    {
        writer.Field(kLifeHigh, ByteOf(stored, 8));
    }
}

void AppendTmp(RecordWriter& writer, int32_t tmp)
{
    if (tmp == 0)
    {
        return;
    }
    // As an unsigned number a negative tmp is large, so all four bytes are written and it survives
    // unchanged.
    uint32_t value = static_cast<uint32_t>(tmp);
    writer.Field(kTmpLow, ByteOf(value, 0));
    if (value > 0xFF)
    {
        writer.Field(kTmpSecond, ByteOf(value, 8));
        if (value > 0xFFFF)
        {
            // The top byte comes before the third one: 0x12345678 is written as 78, 56, 12, 34.
            // StoreTmpHigh reads them in the same order.
            writer.Field(kTmpHigh, ByteOf(value, 24));
            writer.Byte(ByteOf(value, 16));
        }
    }
}

void AppendCtype(RecordWriter& writer, int32_t ctype)
{
    if (ctype == 0)
    {
        return;
    }
    uint32_t value = static_cast<uint32_t>(ctype);
    writer.Field(kCtypeLow, ByteOf(value, 0));
    // There is no two-byte form: beyond one byte all four are written, so 0x12345678 becomes 78,
    // 12, 34, 56.
    if (value > 0xFF)
    {
        writer.Field(kCtypeHigh, ByteOf(value, 24));
        writer.Byte(ByteOf(value, 16));
        writer.Byte(ByteOf(value, 8));
    }
}

void AppendDecoration(RecordWriter& writer, uint32_t dcolour)
{
    // With alpha 0 the whole colour is dropped, even if red, green or blue are set.
    if (ByteOf(dcolour, 24) == 0)
    {
        return;
    }
    writer.Field(kDecoration, ByteOf(dcolour, 24));
    writer.Byte(ByteOf(dcolour, 16));
    writer.Byte(ByteOf(dcolour, 8));
    writer.Byte(ByteOf(dcolour, 0));
}

void AppendTmp2(RecordWriter& writer, int32_t tmp2)
{
    if (tmp2 == 0)
    {
        return;
    }
    // Only the low 16 bits are kept, so -1 reads back as 65535 and 0x10000 as 0.
    uint32_t value = static_cast<uint32_t>(tmp2);
    writer.Field(kTmp2Low, ByteOf(value, 0));
    if (ByteOf(value, 8) != 0)
    {
        writer.Field(kTmp2High, ByteOf(value, 8));
    }
}

void AppendPressure(RecordWriter& writer, const Particle& part)
{
    // Fractions are lost here: 2.7 is stored as 2.
    unsigned first = LowSixteenBits(part.pavg0);
    unsigned second = LowSixteenBits(part.pavg1);
    writer.Field(kPressure, ByteOf(first, 0));
    writer.Byte(ByteOf(first, 8));
    writer.Byte(ByteOf(second, 0));
    writer.Byte(ByteOf(second, 8));
}

// Reads the fields of a record in order, refusing any that would run past the end of the data.
class RecordReader
{
public:
    RecordReader(const unsigned char* data, size_t length, size_t offset)
        : data(data), length(length), offset(offset)
    {
    }

    bool Take(size_t count, const unsigned char*& bytes)
    {
        // Needs offset to be no greater than length at the start, or the subtraction would wrap;
        // every successful Take keeps it so.
        if (count > length - offset)
        {
            return false;
        }
        bytes = data + offset;
        offset += count;
        return true;
    }
    size_t Offset() const { return offset; }

private:
    const unsigned char* data;
    size_t length;
    size_t offset;
};

// Ties a descriptor bit to its size and its decoder. The store function must not read more than
// byteCount bytes, since only those have been checked.
struct FieldLayout
{
    uint16_t bit;
    size_t byteCount;
    void (*store)(Particle& part, const unsigned char* bytes);
};

// Lets the store functions combine bytes as unsigned numbers, so a set top bit causes no signed
// overflow.
uint32_t Unsigned(int32_t value)
{
    return static_cast<uint32_t>(value);
}

void StoreLifeLow(Particle& part, const unsigned char* bytes)
{
    // Life, tmp, ctype and tmp2 are ORed together from their parts, so they must be 0 in the
    // particle given to ReadRecord.
    part.life = static_cast<int32_t>(Unsigned(part.life) | bytes[0]);
}
void StoreLifeHigh(Particle& part, const unsigned char* bytes)
{
    part.life = static_cast<int32_t>(Unsigned(part.life) | uint32_t(bytes[0]) << 8);
}
void StoreTmpLow(Particle& part, const unsigned char* bytes)
{
    part.tmp = static_cast<int32_t>(Unsigned(part.tmp) | bytes[0]);
}
void StoreTmpSecond(Particle& part, const unsigned char* bytes)
{
    part.tmp = static_cast<int32_t>(Unsigned(part.tmp) | uint32_t(bytes[0]) << 8);
}
void StoreTmpHigh(Particle& part, const unsigned char* bytes)
{
    part.tmp = static_cast<int32_t>(Unsigned(part.tmp) | uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16);
}
void StoreCtypeLow(Particle& part, const unsigned char* bytes)
{
    part.ctype = static_cast<int32_t>(Unsigned(part.ctype) | bytes[0]);
}
void StoreCtypeHigh(Particle& part, const unsigned char* bytes)
{
    part.ctype = static_cast<int32_t>(Unsigned(part.ctype) | uint32_t(bytes[0]) << 24 |
                                      uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8);
}
void StoreDecoration(Particle& part, const unsigned char* bytes)
{
    part.dcolour = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}
void StoreVelocityX(Particle& part, const unsigned char* bytes)
{
    part.vx = (bytes[0] - 127.0f) / 16.0f;
}
void StoreVelocityY(Particle& part, const unsigned char* bytes)
{
    part.vy = (bytes[0] - 127.0f) / 16.0f;
}
void StoreTmp2Low(Particle& part, const unsigned char* bytes)
{
    part.tmp2 = static_cast<int32_t>(Unsigned(part.tmp2) | bytes[0]);
}
void StoreTmp2High(Particle& part, const unsigned char* bytes)
{
    part.tmp2 = static_cast<int32_t>(Unsigned(part.tmp2) | uint32_t(bytes[0]) << 8);
}
void StorePressure(Particle& part, const unsigned char* bytes)
{
    part.pavg0 = static_cast<float>(bytes[0] | bytes[1] << 8);
    part.pavg1 = static_cast<float>(bytes[2] | bytes[3] << 8);
}

// The optional fields in the order they follow the temperature.
const FieldLayout kOptionalFields[] = {
    {kLifeLow, 1, StoreLifeLow},     {kLifeHigh, 1, StoreLifeHigh},     {kTmpLow, 1, StoreTmpLow},
    {kTmpSecond, 1, StoreTmpSecond}, {kTmpHigh, 2, StoreTmpHigh},       {kCtypeLow, 1, StoreCtypeLow},
    {kCtypeHigh, 3, StoreCtypeHigh}, {kDecoration, 4, StoreDecoration}, {kVelocityX, 1, StoreVelocityX},
    {kVelocityY, 1, StoreVelocityY}, {kTmp2Low, 1, StoreTmp2Low},       {kTmp2High, 1, StoreTmp2High},
    {kPressure, 4, StorePressure},
};
} // namespace

// Adds one record to the end of out. The type is cut to a byte, so it must be at most 255 to
// survive.
void AppendRecord(const Particle& part, std::vector<unsigned char>& out)
{
    RecordWriter writer(out);
    writer.Byte(static_cast<uint8_t>(part.type));
    writer.Byte(0);
    writer.Byte(0);
    AppendTemperature(writer, part.temp);
    AppendLife(writer, part.life);
    AppendTmp(writer, part.tmp);
    AppendCtype(writer, part.ctype);
    AppendDecoration(writer, part.dcolour);
    // Leaves out velocities too small to matter: even 0.01 would be stored as byte 127 and read
    // back as 0.
    if (std::fabs(part.vx) > 0.001f)
    {
        writer.Field(kVelocityX, VelocityByte(part.vx));
    }
    if (std::fabs(part.vy) > 0.001f)
    {
        writer.Field(kVelocityY, VelocityByte(part.vy));
    }
    AppendTmp2(writer, part.tmp2);
    if (StoresPressure(part))
    {
        AppendPressure(writer, part);
    }
    writer.FinishDescriptor();
}

// Advances offset only on success. After a failure offset still points at the start of the record,
// but part may already be partly filled.
bool ReadRecord(const unsigned char* data, size_t length, size_t& offset, Particle& part)
{
    RecordReader reader(data, length, offset);
    const unsigned char* head;
    if (!reader.Take(3, head))
    {
        return false;
    }
    part.type = head[0];
    uint16_t descriptor = static_cast<uint16_t>(head[1] | head[2] << 8);
    const unsigned char* temperature;
    if (descriptor & kWideTemperature)
    {
        if (!reader.Take(2, temperature))
        {
            return false;
        }
        part.temp = static_cast<float>(temperature[0] | temperature[1] << 8);
    }
    else
    {
        if (!reader.Take(1, temperature))
        {
            return false;
        }
        // The byte is a signed offset: 246 means -10, hence 284.15 K.
        part.temp = static_cast<int8_t>(temperature[0]) + kRoomTemperature;
    }
    for (const FieldLayout& field : kOptionalFields)
    {
        // A field that is not flagged keeps whatever value the caller's particle had.
        if (!(descriptor & field.bit))
        {
            continue;
        }
        const unsigned char* bytes;
        if (!reader.Take(field.byteCount, bytes))
        {
            return false;
        }
        field.store(part, bytes);
    }
    offset = reader.Offset();
    return true;
}
} // namespace ogs_record
