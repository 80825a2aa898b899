/*
 * Checks the byte form of a single particle record from both sides. The first test changes one or
 * two fields of a plain particle, appends it to an empty buffer and compares the result with
 * hand-written bytes: type, two flag bytes, temperature, then whichever optional fields the flags
 * announce. The second test fills the optional fields with wide values, reads the longest record
 * back, and then offers the reader every shorter prefix of it.
 */
#include "SaveBuilders.h"
#include "client/OgsParticleRecord.h"

#include <gtest/gtest.h>
#include <vector>

using save_builders::MakeParticle;

namespace
{
// The expected bytes are spelled out instead of computed, so a mistake in the encoder cannot
// repeat itself in the expectation.
struct RecordCase
{
    const char* name;
    Particle particle;
    std::vector<unsigned char> record;
};

// Takes the particle by value, so the change touches only the copy that is returned. A plain
// function pointer is enough because the lambdas passed in capture nothing.
Particle With(Particle part, void (*change)(Particle&))
{
    change(part);
    return part;
}

TEST(OgsRecord, EncodesEachFieldOnlyWhenItDiffersFromTheDefault)
{
    // Temperature is normally one signed byte of whole degrees from a base near 294.15: 293.15
    // gives -1, stored as 0xFF, and 421.14 rounds to 127. At 421.15 the record switches to the
    // absolute value 421 in two bytes, low byte first (0xA5, 0x01), and sets flag 0x01.
    const RecordCase cases[] = {
        {"water at 293.15 K",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.temp = 293.15f; }),
         {2, 0, 0, 0xFF}},
        {"offset 127 needs two bytes",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.temp = 421.15f; }),
         {2, 0x01, 0x00, 0xA5, 0x01}},
        {"offset just below 127 fits one byte",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.temp = 421.14f; }),
         {2, 0, 0, 127}},
        {"tmp -1 takes all four bytes",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.tmp = -1; }),
         {2, 0x18, 0x10, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"tmp above 65535 stores bits 24-31 before 16-23",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.tmp = 0x01020304; }),
         {2, 0x18, 0x10, 0, 0x04, 0x03, 0x01, 0x02}},
        {"ctype above 255 stores the three high bytes from the top",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.ctype = 0x12345678; }),
         {2, 0x20, 0x02, 0, 0x78, 0x12, 0x34, 0x56}},
        {"life above 65535 is capped",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.life = 70000; }),
         {2, 0x06, 0, 0, 0xFF, 0xFF}},
        {"negative life stores one zero byte",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.life = -5; }),
         {2, 0x02, 0, 0, 0}},
        {"decoration without alpha is not stored",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.dcolour = 0x00FFFFFF; }),
         {2, 0, 0, 0}},
        {"decoration is stored alpha first",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.dcolour = 0x80102030; }),
         {2, 0x40, 0, 0, 0x80, 0x10, 0x20, 0x30}},
        {"velocities are clamped bytes",
         With(MakeParticle(2, 0, 0),
              [](Particle& p)
              {
                  // 1.0 * 16 + 127 gives the byte 143.
                  p.vx = 1.0f;
                  // -100 * 16 + 127 is far below zero, so the byte is clamped to 0.
                  p.vy = -100.0f;
              }),
         {2, 0x80, 0x01, 0, 143, 0}},
        {"tiny velocities are not stored",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.vx = 0.0005f; }),
         {2, 0, 0, 0}},
        {"tmp2 keeps only 16 bits",
         With(MakeParticle(2, 0, 0), [](Particle& p) { p.tmp2 = 0x12345; }),
         {2, 0x00, 0x0C, 0, 0x45, 0x23}},
        {"pressure is stored as low 16 bits of the truncated values",
         With(MakeParticle(2, 0, 0),
              [](Particle& p)
              {
                  // Truncates to -5, whose low 16 bits are 0xFFFB: bytes 0xFB, 0xFF.
                  p.pavg0 = -5.7f;
                  // Truncates to 513, which is 0x0201: bytes 0x01, 0x02.
                  p.pavg1 = 513.9f;
              }),
         {2, 0x00, 0x20, 0, 0xFB, 0xFF, 0x01, 0x02}},
        {"glass keeps no pressure",
         With(MakeParticle(45, 0, 0), [](Particle& p) { p.pavg0 = 3.0f; }),
         {45, 0, 0, 0}},
    };
    for (const RecordCase& c : cases)
    {
        std::vector<unsigned char> record;
        ogs_record::AppendRecord(c.particle, record);
        EXPECT_EQ(record, c.record) << c.name;
    }
}

TEST(OgsRecord, LongestRecordReadsBackAndRefusesEveryTruncation)
{
    // The values need the widest form of their fields and still survive the rounding, so they can
    // be compared exactly: a speed of 2.0 becomes the byte 159, and (159 - 127) / 16 is 2.0 again.
    Particle part = MakeParticle(7, 0, 0);
    part.temp = 5000.0f;
    part.life = 1000;
    part.tmp = -123456;
    part.ctype = 0x7F00FF01;
    part.dcolour = 0xFF112233;
    part.vx = 2.0f;
    part.vy = -3.0f;
    part.tmp2 = 0x1234;
    part.pavg0 = 7.0f;
    // Sets all 16 stored bits; getting 65535 back instead of -1 shows that pressure is read as
    // unsigned.
    part.pavg1 = 65535.0f;
    std::vector<unsigned char> record;
    ogs_record::AppendRecord(part, record);
    ASSERT_EQ(record.size(), ogs_record::kMaxRecordLength);

    Particle read{};
    size_t offset = 0;
    ASSERT_TRUE(ogs_record::ReadRecord(record.data(), record.size(), offset, read));
    EXPECT_EQ(offset, record.size());
    EXPECT_EQ(read.type, 7);
    EXPECT_EQ(read.temp, 5000.0f);
    EXPECT_EQ(read.life, 1000);
    EXPECT_EQ(read.tmp, -123456);
    EXPECT_EQ(read.ctype, 0x7F00FF01);
    EXPECT_EQ(read.dcolour, 0xFF112233u);
    EXPECT_EQ(read.vx, 2.0f);
    EXPECT_EQ(read.vy, -3.0f);
    EXPECT_EQ(read.tmp2, 0x1234);
    EXPECT_EQ(read.pavg0, 7.0f);
    EXPECT_EQ(read.pavg1, 65535.0f);

    for (size_t length = 0; length < record.size(); length++)
    {
        // A copy of exactly that length, so that the sanitizer catches any read past it.
        std::vector<unsigned char> truncated(record.begin(), record.begin() + length);
        Particle partial{};
        // At length 0 the reader gets no bytes and a pointer that may be null, and has to refuse
        // that too.
        size_t at = 0;
        EXPECT_FALSE(ogs_record::ReadRecord(truncated.data(), truncated.size(), at, partial)) << length;
    }
}
} // namespace
