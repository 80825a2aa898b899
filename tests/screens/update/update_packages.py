"""Builds update packages and their signatures for the updater's tests, with bzip2 and PyNaCl.

Usage: update_packages.py ORDER

ORDER is a JSON file: {"key_seed": HEX, "packages": [PACKAGE, ...]}, where each PACKAGE is
  {"out": PATH, "program": PATH | "program_hex": HEX | "raw_hex": HEX,
   "version": TEXT, "key_seed": HEX, "tamper": OFFSET, "signature": false}
A package is "BuTT", the program's length (unsigned 32-bit little-endian) and the program compressed with
bzip2, or the raw bytes given. Its signature goes to PATH + ".sig": Ed25519 over "gritbox-update ",
the version, a line break and the package, with the package's own key seed or the order's. "tamper" flips
one byte of the package after signing; "signature": false writes none. Prints the public key of the order's
seed in hex.
"""
import bz2
import json
import struct
import sys

import nacl.signing

order = json.load(open(sys.argv[1]))
default_seed = bytes.fromhex(order["key_seed"])
for package in order["packages"]:
    if "raw_hex" in package:
        data = bytes.fromhex(package["raw_hex"])
    else:
        if "program" in package:
            with open(package["program"], "rb") as source:
                program = source.read()
        else:
            program = bytes.fromhex(package["program_hex"])
        data = b"BuTT" + struct.pack("<I", len(program)) + bz2.compress(program)
    key = nacl.signing.SigningKey(bytes.fromhex(package.get("key_seed", order["key_seed"])))
    message = b"gritbox-update " + package["version"].encode() + b"\n" + data
    signature = key.sign(message).signature
    if "tamper" in package:
        changed = bytearray(data)
        changed[package["tamper"]] ^= 0x01
        data = bytes(changed)
    with open(package["out"], "wb") as out:
        out.write(data)
    if package.get("signature", True):
        with open(package["out"] + ".sig", "wb") as out:
            out.write(signature)
print(nacl.signing.SigningKey(default_seed).verify_key.encode().hex())
