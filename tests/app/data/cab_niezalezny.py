#!/usr/bin/env python3
"""A small independent writer of cabinet files, stored or MSZIP (Microsoft Cabinet format, as
published), for checking the program's reader. Usage:

    cab_niezalezny.py OUT.cab UKLAD.json

UKLAD: {"entries": [{"name": "a.dat", "file": "/path"} | {"name": ..., "text": "..."}, ...],
       "utf8": true, "checksum": "good" | "none" | "bad",
       "mszip": true,                             # MSZIP blocks (each without history)
       "lie_size": {"index": 0, "size": 12345},   # an entry's size field that lies
       "truncate": 100}                           # cut the finished file to this many bytes
"""
import json
import struct
import sys
import zlib


def checksum(data, seed):
    csum = seed
    n = len(data) // 4
    for i in range(n):
        csum ^= struct.unpack_from('<I', data, 4 * i)[0]
    rest = data[4 * n:]
    ul = 0
    if len(rest) == 3:
        ul = (rest[0] << 16) | (rest[1] << 8) | rest[2]
    elif len(rest) == 2:
        ul = (rest[0] << 8) | rest[1]
    elif len(rest) == 1:
        ul = rest[0]
    return csum ^ ul


def main():
    out, spec_path = sys.argv[1], sys.argv[2]
    with open(spec_path, encoding='utf-8') as f:
        uklad = json.load(f)
    entries = []
    for e in uklad['entries']:
        if 'file' in e:
            with open(e['file'], 'rb') as g:
                data = g.read()
        else:
            data = e.get('text', '').encode('utf-8')
        entries.append((e['name'], data))
    utf8 = uklad.get('utf8', True)
    mode = uklad.get('checksum', 'good')

    stream = b''.join(d for _, d in entries)
    blocks = [stream[i:i + 32768] for i in range(0, len(stream), 32768)] or []

    header_size = 36
    folder_size = 8
    files = b''
    offset = 0
    for i, (name, data) in enumerate(entries):
        size = len(data)
        lie = uklad.get('lie_size')
        if lie and lie['index'] == i:
            size = lie['size']
        raw = name.encode('utf-8') if utf8 else name.encode('cp1250')
        attrs = 0x20 | (0x80 if utf8 and any(ord(c) > 127 for c in name) else 0)
        date = ((2024 - 1980) << 9) | (1 << 5) | 31        # 31 January 2024
        time = (23 << 11) | (59 << 5) | (58 // 2)           # 23:59:58
        files += struct.pack('<IIHHHH', size, offset, 0, date, time, attrs) + raw + b'\0'
        offset += len(data)
    coff_files = header_size + folder_size
    coff_data = coff_files + len(files)
    data_part = b''
    mszip = uklad.get('mszip', False)
    for raw_blk in blocks:
        blk = raw_blk
        if mszip:
            c = zlib.compressobj(6, zlib.DEFLATED, -15)
            blk = b'CK' + c.compress(raw_blk) + c.flush()
        sizes = struct.pack('<HH', len(blk), len(raw_blk))
        if mode == 'none':
            cs = 0
        else:
            cs = checksum(sizes, checksum(blk, 0))
            if mode == 'bad':
                cs ^= 0x5A5A5A5A
        data_part += struct.pack('<I', cs) + sizes + blk
    total = coff_data + len(data_part)
    header = struct.pack('<4sIIIIIBBHHHHH', b'MSCF', 0, total, 0, coff_files, 0, 3, 1, 1, len(entries), 0, 4242, 0)
    folder = struct.pack('<IHH', coff_data, len(blocks), 1 if mszip else 0)
    image = header + folder + files + data_part
    if 'truncate' in uklad:
        image = image[:uklad['truncate']]
    with open(out, 'wb') as f:
        f.write(image)


if __name__ == '__main__':
    main()
