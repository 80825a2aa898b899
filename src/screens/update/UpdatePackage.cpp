/*
 * Decides whether a downloaded update may be installed and turns it into a program image.
 * VerifySignature covers the whole package, header included, and has to pass before Unpack reads
 * the size field and the stream. Both return an empty string for success, so a caller can chain
 * them and stop at the first reason.
 */
#include "screens/update/UpdatePackage.h"

#include <bzlib.h>
#include <cstdlib>
#include <cstring>
#include <sodium.h>

#include "client/Client.h"
#include "client/UpdateOffer.h"

namespace update_package
{
namespace
{
const char kMagic[] = "BuTT";
constexpr unsigned kMagicLength = 4;
constexpr unsigned kHeaderLength = 8;
constexpr unsigned kShortestPackage = 16;

// Starts at the highest byte: 00 10 00 00 gives 0x10 at i = 1, then 0x1000, which is 4096. Without
// the unsigned char cast, bytes from 0x80 up could be sign-extended over the rest. The caller
// makes sure that four bytes exist at offset.
uint32_t ReadLittleEndian32(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}
} // namespace

std::string SignedVersion(const UpdateOffer& offer)
{
    if (offer.Type == UpdateOffer::Snapshot)
        return "snapshot " + FormatInt(offer.Time);
    return "beta " + FormatInt(offer.Major) + "." + FormatInt(offer.Minor) + "." + FormatInt(offer.Build);
}

bool IsSafePackagePath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    // Where char is signed, bytes above 0x7F are negative and fail the first test; where it is
    // unsigned, they fail the second.
    for (char character : path)
        if (character <= ' ' || character > '~' || character == '?' || character == '#' || character == '\\')
            return false;
    size_t segmentStart = 1;
    // Whole segments are compared, so "/a/../b" fails at its second segment while "/a..b" passes.
    // After a trailing slash the last segment is empty and starts at path.size(), which compare
    // still accepts.
    while (segmentStart <= path.size())
    {
        size_t segmentEnd = path.find('/', segmentStart);
        if (segmentEnd == std::string::npos)
            segmentEnd = path.size();
        if (path.compare(segmentStart, segmentEnd - segmentStart, "..") == 0)
            return false;
        segmentStart = segmentEnd + 1;
    }
    return true;
}

std::string VerifySignature(const std::string& package, const std::string& signature,
                            const std::string& version, const std::string& publicKeyHex)
{
    if (sodium_init() < 0)
        return "The signature check could not start";
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    size_t keyLength = 0;
    // Decoding fails on a character that is not hex and on too many digits; a key that is too
    // short decodes without error and is caught by keyLength.
    if (sodium_hex2bin(publicKey, sizeof publicKey, publicKeyHex.data(), publicKeyHex.size(), nullptr,
                       &keyLength, nullptr) != 0 ||
        keyLength != sizeof publicKey)
        return "The update key setting is not a valid key";
    // The verify call reads crypto_sign_BYTES bytes whatever the string holds, so the length has
    // to be settled first.
    if (signature.size() != crypto_sign_BYTES)
        return "The signature is missing or has the wrong length";
    const std::string message = "gritbox-update " + version + "\n" + package;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                    reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                    publicKey) != 0)
        return "The signature does not match";
    return "";
}

void FreeDeleter::operator()(char* buffer) const
{
    free(buffer);
}

std::string Unpack(const std::string& package, ProgramBuffer& program, unsigned& programLength)
{
    if (package.size() < kShortestPackage)
        return "Unsufficient data, got " + std::to_string(package.size()) + " bytes";
    if (package.compare(0, kMagicLength, kMagic) != 0)
        return "Invalid update format";
    const uint32_t unpackedSize = ReadLittleEndian32(package, kMagicLength);
    // malloc(0) may give null; one byte keeps an empty program from reading as an allocation failure.
    program.reset(static_cast<char*>(malloc(unpackedSize ? unpackedSize : 1)));
    if (!program)
        return "Unable to allocate " + std::to_string(unpackedSize) + " bytes of memory for decompression";
    // Goes in as the buffer's capacity and comes out as the number of bytes written. A stream
    // longer than the header said fails instead of overrunning the buffer.
    programLength = unpackedSize;
    // The bzip2 interface takes non-const buffers but does not write the source.
    const int result = BZ2_bzBuffToBuffDecompress(
        program.get(), &programLength, const_cast<char*>(package.data() + kHeaderLength),
        static_cast<unsigned>(package.size() - kHeaderLength), 0, 0);
    if (result != BZ_OK)
    {
        program.reset();
        return "Unable to decompress update: " + std::to_string(result);
    }
    return "";
}
} // namespace update_package
