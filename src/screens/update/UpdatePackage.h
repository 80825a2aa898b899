#pragma once

#include <cstdint>
#include <memory>
#include <string>

class UpdateOffer;

// The checks and the unpacking of a downloaded update package: "BuTT", the unpacked size as an unsigned
// 32-bit little-endian number, then the program as one bzip2 stream. A package is signed with Ed25519 over
// "gritbox-update ", the offered version, a line break and the package's bytes; tying the version into
// the signature stops an old signed package from being served again as a newer one.
namespace update_package
{
// The longest package or signature a download may deliver.
constexpr int64_t kLargestDownload = 32 * 1024 * 1024;
constexpr unsigned kSignatureLength = 64;

// The version the offer is signed for: "beta " and major.minor.build, or "snapshot " and its number.
std::string SignedVersion(const UpdateOffer& offer);

// Whether the package path offered by the server may go into the download address: it starts with "/",
// holds only printable ASCII other than space, '?', '#' and '\', and has no ".." segment.
bool IsSafePackagePath(const std::string& path);

// Checks the signature with the public key (64 hex digits). Empty when the package is authentic,
// otherwise why not.
std::string VerifySignature(const std::string& package, const std::string& signature,
                            const std::string& version, const std::string& publicKeyHex);

struct FreeDeleter
{
    void operator()(char* buffer) const;
};
using ProgramBuffer = std::unique_ptr<char, FreeDeleter>;

// Unpacks a verified package into program (its real length in programLength). Empty on success,
// otherwise the reason the package cannot be unpacked.
std::string Unpack(const std::string& package, ProgramBuffer& program, unsigned& programLength);
} // namespace update_package
