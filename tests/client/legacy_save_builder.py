#!/usr/bin/env python3
"""Builds saves of the formats before OGS ("GSv" and "fuC") from descriptions, for the reader's tests.

Nothing else writes these formats, so this script lays them out from the format's description alone,
with struct and bz2, never with the program's own code. Usage:

    legacy_save_builder.py CASES.json OUT_DIR [--fuzz-seeds]

CASES.json holds a list of descriptions (keys below, all optional). For case i the script writes
OUT_DIR/i.sav (the whole file) and OUT_DIR/i.bz2 (its compressed body alone, for `bzip2 -t`); with
--fuzz-seeds it writes OUT_DIR/i.seed instead: the six header bytes the fuzz target reads (magic
selector, option byte, version, cell size, width, height) followed by the uncompressed body. The
seeds in fuzz/corpus/fuzz_legacy_save come from legacy_fuzz_seeds.json this way.

Description keys:
  magic "GSv" | "fuC"; options, version, cell_size, width, height (cells): header bytes
  walls: [{x, y, wall, fan: [vx, vy]}]   stored wall bytes by cell; fan bytes for fan cells (default 127)
  particles: [{x, y, type, vx, vy, life, tmp, tmp2, deco: [a, r, g, b], temp, ctype}]
             stored values: vx/vy bytes (default 127), life as stored (one byte before version 44),
             temp as stored (one byte or whole kelvin by version and magic)
  signs: [{x, y, justification, text}]    text as Latin-1 characters; sign_count overrides the count
                                          byte; with neither, the body ends after the ctype section
  trailing: [bytes] appended to the body
  cut: section name, keep: bytes of it to keep (default half)  ends the body inside that section
  declared_length: the header's body length (default the real one)
"""
import bz2
import json
import os
import struct
import sys

LIFE_TYPES = list(range(78, 90)) + list(range(134, 141)) + list(range(142, 147))
PBCN, TRON, PUMP = 153, 143, 97
# (element, first version that stored its ctype byte)
CTYPE_CARRIERS = {9: 0, 15: 21, 6: 34, 74: 43, 99: 43, 93: 44, 78: 51, 153: 52, 156: 55, 83: 59, 85: 60}


def temperatures_stored(version, options):
    if version <= 33:
        return False
    if version <= 43:
        return options in (0, 1)
    return True


def is_fan_cell(version, stored):
    return stored == 4 or (version >= 44 and stored == 127)


def build_body(case):
    """The body as a list of (section name, bytes)."""
    version = case.get('version', 91)
    magic = case.get('magic', 'GSv')
    options = case.get('options', 0)
    width, height = case.get('width', 1), case.get('height', 1)
    pixel_width, pixel_height = width * 4, height * 4

    walls = [0] * (width * height)
    fans = {}
    for wall in case.get('walls', []):
        cell = wall['y'] * width + wall['x']
        walls[cell] = wall['wall']
        fans[cell] = wall.get('fan', [127, 127])
    fan_cells = [cell for cell in range(width * height) if is_fan_cell(version, walls[cell])]

    particles = sorted(case.get('particles', []), key=lambda p: (p['y'], p['x']))
    type_map = [0] * (pixel_width * pixel_height)
    for p in particles:
        type_map[p['y'] * pixel_width + p['x']] = p['type']

    def plane(field, default=0):
        return bytes(p.get(field, default) for p in particles)

    sections = [('walls', bytes(walls)),
                ('fan_vx', bytes(fans.get(cell, [127, 127])[0] for cell in fan_cells)),
                ('fan_vy', bytes(fans.get(cell, [127, 127])[1] for cell in fan_cells)),
                ('types', bytes(type_map)),
                ('velocity', b''.join(bytes([p.get('vx', 127), p.get('vy', 127)]) for p in particles))]
    if version >= 44:
        sections.append(('life', b''.join(struct.pack('>H', p.get('life', 0)) for p in particles)))
        sections.append(('tmp', b''.join(struct.pack('>H', p.get('tmp', 0)) for p in particles)))
    else:
        sections.append(('life', plane('life')))
    if version >= 53:
        sections.append(('tmp2', bytes(p.get('tmp2', 0) for p in particles
                                       if p['type'] == PBCN or (version >= 77 and p['type'] == TRON))))
    if version >= 49:
        for channel, name in enumerate(['deco_a', 'deco_r', 'deco_g', 'deco_b']):
            sections.append((name, bytes(p.get('deco', [0, 0, 0, 0])[channel] for p in particles)))
    if temperatures_stored(version, options):
        if version >= 42 and magic == 'GSv':
            sections.append(('temp', b''.join(struct.pack('>H', p.get('temp', 0)) for p in particles)))
        else:
            sections.append(('temp', plane('temp')))
    sections.append(('ctype', bytes(p.get('ctype', 0) for p in particles
                                    if version >= CTYPE_CARRIERS.get(p['type'], 999))))

    signs = case.get('signs', [])
    if signs or 'sign_count' in case:
        data = bytes([case.get('sign_count', len(signs))])
        for sign in signs:
            text = sign.get('text', '').encode('latin-1')
            data += struct.pack('<HHBB', sign.get('x', 0), sign.get('y', 0), sign.get('justification', 0),
                                len(text)) + text
        sections.append(('signs', data))
    if 'trailing' in case:
        sections.append(('trailing', bytes(case['trailing'])))
    return sections


def cut_body(sections, case):
    if 'cut' not in case:
        return b''.join(data for _, data in sections)
    body = b''
    for name, data in sections:
        if name == case['cut']:
            keep = case.get('keep', len(data) // 2)
            if keep >= len(data):
                raise SystemExit('cut keeps all %d bytes of %s' % (len(data), name))
            return body + data[:keep]
        body += data
    raise SystemExit('no section %s in this case' % case['cut'])


def header(case, body_length):
    return (case.get('magic', 'GSv').encode('latin-1')
            + bytes([case.get('options', 0), case.get('version', 91), case.get('cell_size', 4),
                     case.get('width', 1), case.get('height', 1)])
            + struct.pack('<I', case.get('declared_length', body_length)))


def main():
    cases = json.load(open(sys.argv[1]))
    out_dir = sys.argv[2]
    fuzz_seeds = '--fuzz-seeds' in sys.argv[3:]
    for index, case in enumerate(cases):
        body = cut_body(build_body(case), case)
        base = os.path.join(out_dir, str(index))
        if fuzz_seeds:
            selector = 1 if case.get('magic', 'GSv') == 'fuC' else 0
            open(base + '.seed', 'wb').write(bytes([selector]) + header(case, len(body))[3:8] + body)
            continue
        stream = bz2.compress(body, 9)
        open(base + '.sav', 'wb').write(header(case, len(body)) + stream)
        open(base + '.bz2', 'wb').write(stream)


main()
