#pragma once

#include <cstdint>

// The MD5 digest of RFC 1321, used for the login hash and the optional authentication hash header.
namespace md5
{
struct Context
{
    uint32_t state[4];
    // The message length in bits, low word first.
    uint32_t bits[2];
    unsigned char block[64];
};

// Starts a digest: the initial chaining words and an empty message.
void Init(Context* context);
// Adds length bytes to the message, compressing every block that fills up.
void Update(Context* context, const unsigned char* data, unsigned int length);
// The compression function over one 64-byte block.
void Transform(Context* context, const unsigned char* block);
// Pads the message, appends its length and writes the 16 digest bytes; the context is spent afterwards.
void Final(unsigned char digest[16], Context* context);
// The digest of the data as 32 lower-case hexadecimal digits and a NUL; length 0 means the data's length
// as text.
void HexDigest(char text[33], const char* data, unsigned int length = 0);
} // namespace md5
