#pragma once

// Python scripts that read the save files the save windows write, with bz2 and bson.
namespace save_test
{
// Prints the "paused" flag of the OGS file named by the first argument.
inline constexpr char kPausedScript[] = R"PY(
import bson, bz2, struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'OGS1', data[:4]
doc = bz2.decompress(data[12:])
assert len(doc) == struct.unpack_from('<I', data, 8)[0]
print(bson.BSON(doc).decode()['paused'])
)PY";
} // namespace save_test
