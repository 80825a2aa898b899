#pragma once

#include <bson.h>
#include <cstdint>
#include <string>
#include <vector>

// Hand-made OGS files for the reader's tests, and the independent unwrapping of written ones.
namespace ogs_test_files
{
struct Header
{
    int version = 91;
    int cellSize = 4;
    int widthCells = 1;
    int heightCells = 1;
    // The declared document length; -1 takes the document's real length.
    int64_t declaredLength = -1;
};

// The header followed by the document compressed with bzip2.
std::vector<unsigned char> MakeFile(const bson_t* document, const Header& header);
std::vector<unsigned char> MakeFile(const std::vector<unsigned char>& document, const Header& header);

// The document of an OGS file, decompressed with bzip2; fails the test when that is impossible.
std::vector<unsigned char> Document(const std::vector<unsigned char>& file);
// The bytes of a top-level binary field of the document; empty when it is absent.
std::vector<unsigned char> BinaryField(const std::vector<unsigned char>& document, const std::string& key);
// The top-level keys of the document in file order (repeats included).
std::vector<std::string> TopLevelKeys(const std::vector<unsigned char>& document);
} // namespace ogs_test_files
