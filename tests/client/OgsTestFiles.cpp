/*
 * Builds OGS files for tests and takes them apart again, using bzip2 and the BSON library directly
 * so that the game's own reader and writer are not needed. Building puts a 12-byte header before
 * the compressed document; unwrapping reads the length from that header and decompresses what
 * follows. The bytes so obtained can then be searched for one binary field or listed by key.
 * Problems with bzip2 are recorded as test failures and do not stop the caller.
 */
#include "OgsTestFiles.h"

#include <bzlib.h>
#include <gtest/gtest.h>

namespace ogs_test_files
{
std::vector<unsigned char> MakeFile(const std::vector<unsigned char>& document, const Header& header)
{
    // A declared length of zero or more is written as given, even when it disagrees with the
    // document, which lets a test make a header that lies about the size.
    uint32_t declared = header.declaredLength < 0 ? static_cast<uint32_t>(document.size())
                                                  : static_cast<uint32_t>(header.declaredLength);
    // The length goes low byte first: 300 is written as 0x2C, 0x01, 0, 0. The casts keep the low
    // eight bits of each number.
    std::vector<unsigned char> file = {'O',
                                       'G',
                                       'S',
                                       '1',
                                       static_cast<unsigned char>(header.version),
                                       static_cast<unsigned char>(header.cellSize),
                                       static_cast<unsigned char>(header.widthCells),
                                       static_cast<unsigned char>(header.heightCells),
                                       static_cast<unsigned char>(declared),
                                       static_cast<unsigned char>(declared >> 8),
                                       static_cast<unsigned char>(declared >> 16),
                                       static_cast<unsigned char>(declared >> 24)};
    // Leaves more room than bzip2 can need for data it cannot shrink; the added 1024 covers very
    // small and empty documents.
    unsigned int compressedLength = static_cast<unsigned int>(document.size() * 2 + 1024);
    std::vector<unsigned char> compressed(compressedLength);
    // bzip2 takes its input as a pointer to non-const, so it is given a copy of the const
    // document.
    std::vector<unsigned char> source = document;
    // compressedLength goes in as the room available and comes out as the number of bytes written.
    int status = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(compressed.data()), &compressedLength,
                                          reinterpret_cast<char*>(source.data()),
                                          static_cast<unsigned int>(source.size()), 9, 0, 0);
    EXPECT_EQ(status, BZ_OK);
    file.insert(file.end(), compressed.begin(), compressed.begin() + compressedLength);
    return file;
}

// Copies the finished document's bytes, len of them, and leaves the wrapping to the overload
// above.
std::vector<unsigned char> MakeFile(const bson_t* document, const Header& header)
{
    const uint8_t* data = bson_get_data(document);
    return MakeFile(std::vector<unsigned char>(data, data + document->len), header);
}

std::vector<unsigned char> Document(const std::vector<unsigned char>& file)
{
    if (file.size() < 12)
    {
        ADD_FAILURE() << "no OGS header";
        return {};
    }
    // The top byte is made unsigned before the shift, since a byte of 128 or more moved up by 24
    // bits does not fit an int.
    unsigned int length = file[8] | file[9] << 8 | file[10] << 16 | static_cast<unsigned int>(file[11]) << 24;
    std::vector<unsigned char> document(length);
    std::vector<unsigned char> source(file.begin() + 12, file.end());
    // The declared length is also the room for the output, so a longer document fails with a
    // status other than BZ_OK, and a shorter one is caught by comparing the lengths afterwards.
    int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(document.data()), &length,
                                            reinterpret_cast<char*>(source.data()),
                                            static_cast<unsigned int>(source.size()), 0, 0);
    EXPECT_EQ(status, BZ_OK);
    EXPECT_EQ(length, document.size());
    return document;
}

std::vector<unsigned char> BinaryField(const std::vector<unsigned char>& document, const std::string& key)
{
    bson_t root;
    bson_iter_t element;
    // The order matters: root is only a view into the document's bytes, and the search may start
    // only once that view has been accepted.
    if (!bson_init_static(&root, document.data(), document.size()) ||
        !bson_iter_init_find(&element, &root, key.c_str()) || !BSON_ITER_HOLDS_BINARY(&element))
    {
        return {};
    }
    bson_subtype_t subtype;
    uint32_t length;
    const uint8_t* data;
    bson_iter_binary(&element, &subtype, &length, &data);
    EXPECT_EQ(subtype, BSON_SUBTYPE_USER) << key;
    // data still points into the document, so the bytes are copied out for the caller.
    return std::vector<unsigned char>(data, data + length);
}

std::vector<std::string> TopLevelKeys(const std::vector<unsigned char>& document)
{
    std::vector<std::string> keys;
    bson_t root;
    bson_iter_t element;
    if (bson_init_static(&root, document.data(), document.size()) && bson_iter_init(&element, &root))
    {
        // The loop ends at the last element or at the first one that cannot be read; the keys
        // found up to there are returned.
        while (bson_iter_next(&element))
        {
            keys.push_back(bson_iter_key(&element));
        }
    }
    return keys;
}
} // namespace ogs_test_files
