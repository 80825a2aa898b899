/*
 * Writes saves with GameSave::ToByteVector and has a Python script decode them with bz2 and bson,
 * so the output is judged without this program's own reader. The three tests run the same way:
 * build a save, put it in a scratch file, and hand its path and a JSON expectation to the script
 * through RunPython. The script stops at the first mismatch with exit status 1, and its printed
 * message becomes the failure text.
 */
#include "SaveBuilders.h"
#include "client/GameSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using namespace testing_support;

namespace
{
// Reads an OGS file with Python's bz2 and bson modules and a raw BSON walker of its own (the bson
// module turns arrays into lists and so drops their keys), and checks it against the expectation
// handed over as JSON. Prints "ok" or the first mismatch.
const char kCheckScript[] = R"PY(
import bson, bz2, json, struct, sys

def fail(message):
    print(message)
    sys.exit(1)

def walk(doc):
    """(key, type, value bytes) of every element, in file order, repeats included."""
    total = struct.unpack_from('<i', doc, 0)[0]
    if total != len(doc) or doc[-1] != 0:
        fail('bad document length %d of %d' % (total, len(doc)))
    elements, at = [], 4
    while doc[at] != 0:
        kind = doc[at]
        end = doc.index(b'\0', at + 1)
        key = doc[at + 1:end].decode()
        at = end + 1
        if kind in (0x03, 0x04):
            size = struct.unpack_from('<i', doc, at)[0]
        elif kind == 0x02:
            size = 4 + struct.unpack_from('<i', doc, at)[0]
        elif kind == 0x05:
            size = 5 + struct.unpack_from('<i', doc, at)[0]
        elif kind == 0x08:
            size = 1
        elif kind == 0x10:
            size = 4
        else:
            fail('unexpected BSON type %d for %s' % (kind, key))
        elements.append((key, kind, doc[at:at + size]))
        at += size
    return elements

path, expected = sys.argv[1], json.loads(sys.argv[2])
data = open(path, 'rb').read()
if data[:4] != b'OGS1' or data[4] != 91 or data[5] != 4:
    fail('bad header %r' % data[:6])
if (data[6], data[7]) != tuple(expected['size']):
    fail('size %d x %d' % (data[6], data[7]))
stored = struct.unpack_from('<I', data, 8)[0]
decompressor = bz2.BZ2Decompressor()
doc = decompressor.decompress(data[12:])
if not decompressor.eof or decompressor.unused_data:
    fail('the bzip2 stream does not end with the file')
if len(doc) != stored:
    fail('decompressed %d bytes, header says %d' % (len(doc), stored))

decoded = bson.BSON(doc).decode()
origin = {'majorVersion': 91, 'minorVersion': 3, 'buildNum': 328, 'snapshotId': 1, 'modId': 1,
          'releaseType': 'B', 'platform': 'LIN64', 'builtType': 'SSE2'}
if decoded['origin'] != origin:
    fail('origin %r' % decoded['origin'])
if decoded['minimumVersion'] != {'major': 90, 'minor': 2}:
    fail('minimumVersion %r' % decoded['minimumVersion'])
for key, value in expected['options'].items():
    if type(decoded[key]) is not type(value) or decoded[key] != value:
        fail('option %s is %r' % (key, decoded[key]))
for key, length in expected['binaries'].items():
    blob = decoded.get(key)
    if not isinstance(blob, bson.binary.Binary) or blob.subtype != 0x80 or len(blob) != length:
        fail('%s is %r' % (key, type(blob)))
for key, value in expected.get('binaryContent', {}).items():
    if bytes(decoded[key]).hex() != value:
        fail('%s holds %s' % (key, bytes(decoded[key]).hex()))

elements = walk(doc)
keys = [key for key, _, _ in elements]
if keys != expected['keys']:
    fail('top-level keys %r' % keys)
by_key = dict((key, (kind, value)) for key, kind, value in elements)
if 'palette' in expected:
    kind, value = by_key['palette']
    entries = [(key, struct.unpack('<i', raw)[0]) for key, kind, raw in walk(value) if kind == 0x10]
    if entries != [tuple(entry) for entry in expected['palette']] or kind != 0x04:
        fail('palette %r' % entries)
if 'signs' in expected:
    kind, value = by_key['signs']
    signs = []
    for key, sign_kind, raw in walk(value):
        fields = walk(raw)
        if key != 'sign' or sign_kind != 0x03 or [k for k, _, _ in fields] != ['text', 'justification', 'x', 'y']:
            fail('sign entry %r with fields %r' % (key, fields))
        text = fields[0][2][4:-1].decode()
        signs.append([text] + [struct.unpack('<i', raw)[0] for _, _, raw in fields[1:]])
    if signs != expected['signs'] or kind != 0x04:
        fail('signs %r' % signs)
print('ok')
)PY";

// Uses EXPECT rather than ASSERT because gtest's fatal checks need a function that returns void.
// Empty bytes are therefore recorded as a failure and the file is still written; the script then
// rejects its header as well.
std::string WriteSaveFile(const GameSave& save, const std::string& name)
{
    std::vector<unsigned char> bytes = save.ToByteVector();
    EXPECT_FALSE(bytes.empty());
    std::string path = MakeScratchDir("ogs_independent") + "/" + name;
    WriteFile(path, bytes);
    return path;
}

// Besides the values, the script compares the types of the options, since True equals 1 in Python
// and a flag stored as an integer would otherwise pass. The top-level keys are compared as an
// ordered list, so a repeated, extra or moved key fails too.
TEST(OgsIndependentRead, SmallSaveDecodesWithEveryKeyInOrder)
{
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    std::unique_ptr<GameSave> save = save_builders::MakeSmallSave();
    // Signs outside the area or without text are not written.
    save->signs.emplace_back("Outside", -1, 0, 0);
    save->signs.emplace_back("", 1, 1, 0);
    std::string path = WriteSaveFile(*save, "small.cgs");

    // The soap (slot 0) and the water (slot 2) share pixel (1, 1) and come first in slot order; the
    // soap's partner, slot 1, is the third record.
    const char* expected = R"JSON({
      "size": [3, 2],
      "options": {"waterEEnabled": false, "legacyEnable": false, "gravityEnable": false, "aheat_enable": false,
                  "paused": true, "gravityMode": 1, "airMode": 3, "edgeMode": 2},
      "binaries": {"parts": 21, "partsPos": 288, "wallMap": 6, "fanMap": 2, "soapLinks": 3},
      "binaryContent": {"wallMap": "080000000005", "fanMap": "9f6f", "soapLinks": "000003",
                        "parts": "95280000010202400000ff1020301c2600002c0104"},
      "keys": ["origin", "minimumVersion", "waterEEnabled", "legacyEnable", "gravityEnable", "aheat_enable",
               "paused", "gravityMode", "airMode", "edgeMode", "parts", "partsPos", "wallMap", "fanMap",
               "soapLinks", "palette", "signs"],
      "palette": [["DEFAULT_PT_SOAP", 149], ["DEFAULT_PT_DMND", 28], ["DEFAULT_PT_WATR", 2]],
      "signs": [["Hello", 1, 3, 4], ["Edge", 0, 12, 8]]
    })JSON";
    // In the expectation, partsPos takes 3 * 2 cells * 16 pixels * 3 bytes = 288 bytes. The 21
    // bytes of parts are records of 6, 8 and 7 bytes, starting with the types 0x95 (149), 0x02 and
    // 0x1c (28). soapLinks holds one number, high byte first and counted from 1, so 000003 is the
    // third record. The last wallMap cell is the fan wall 5, whose two fanMap bytes stand for
    // (byte - 127) / 64: 0x9f is 0.5 and 0x6f is -0.25.
    std::string output;
    EXPECT_EQ(RunPython(kCheckScript, {path, expected}, &output), 0) << output;
}

TEST(OgsIndependentRead, EmptySaveHoldsOnlyOptionsAndPixelCounts)
{
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    GameSave save(2, 1);
    // This palette does not reach the file: without particles or signs the expected keys end at
    // partsPos. The pixel counts are still written in full, 2 * 1 cells * 16 pixels * 3 bytes =
    // 96.
    save.palette = {{"DEFAULT_PT_SAND", 3}};
    std::string path = WriteSaveFile(save, "empty.cgs");
    const char* expected = R"JSON({
      "size": [2, 1],
      "options": {"paused": false, "edgeMode": 0},
      "binaries": {"partsPos": 96},
      "keys": ["origin", "minimumVersion", "waterEEnabled", "legacyEnable", "gravityEnable", "aheat_enable",
               "paused", "gravityMode", "airMode", "edgeMode", "partsPos"]
    })JSON";
    std::string output;
    EXPECT_EQ(RunPython(kCheckScript, {path, expected}, &output), 0) << output;
}

TEST(OgsIndependentRead, FullFieldDecodesToTheStoredLength)
{
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    std::unique_ptr<GameSave> save = save_builders::MakeFullFieldSave();
    // 153 * 96 cells give 14688 wall bytes, and 14688 * 16 pixels * 3 bytes give the 705024 of
    // partsPos. The other binaries are checked for presence by the key list, but not for length.
    // The script also compares the decompressed length with the number in the header, which is
    // what a save of this size puts to the test.
    std::string path = WriteSaveFile(*save, "full.cgs");
    const char* expected = R"JSON({
      "size": [153, 96],
      "options": {"waterEEnabled": true, "legacyEnable": true, "gravityEnable": true, "aheat_enable": true,
                  "paused": true, "gravityMode": 2, "airMode": 4, "edgeMode": 1},
      "binaries": {"partsPos": 705024, "wallMap": 14688},
      "keys": ["origin", "minimumVersion", "waterEEnabled", "legacyEnable", "gravityEnable", "aheat_enable",
               "paused", "gravityMode", "airMode", "edgeMode", "parts", "partsPos", "wallMap", "fanMap",
               "soapLinks", "palette", "signs"]
    })JSON";
    std::string output;
    EXPECT_EQ(RunPython(kCheckScript, {path, expected}, &output), 0) << output;
}
} // namespace
