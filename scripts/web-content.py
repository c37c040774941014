#!/usr/bin/env python3
"""Copies the game's content folder for the web build's data file, packed smaller.

    scripts/web-content.py SOURCE DESTINATION

The page downloads every byte of the data file before the game starts, so the copy carries no
bytes the game does not read: JSON loses the whitespace between its tokens (strings and numbers
stay byte for byte as written), a PNG whose pixels are stored uncompressed (the generators write
them so, for output that is the same on every machine) has them deflated, and a WAV clip becomes Ogg
Vorbis (with Debian's oggenc; the game reads NAME.ogg where there is no NAME.wav). Every other
file is copied as it is. DESTINATION is replaced whole, so a file removed from SOURCE leaves
it too.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# A JSON string (escapes included) or a run of whitespace outside strings.
_TOKEN = re.compile(rb'"(?:[^"\\]|\\.)*"|[ \t\r\n]+')


def minify_json(data: bytes) -> bytes:
    return _TOKEN.sub(lambda m: m.group(0) if m.group(0)[:1] == b'"' else b'', data)


def _chunks(data: bytes):
    at = 8
    while at + 8 <= len(data):
        (length,) = struct.unpack('>I', data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def _chunk(kind: bytes, body: bytes) -> bytes:
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


def deflate_png(data: bytes) -> bytes:
    """The same picture with its image data deflated, or `data` itself when that is no smaller."""
    if not data.startswith(b'\x89PNG\r\n\x1a\n'):
        return data
    chunks = list(_chunks(data))
    image = b''.join(body for kind, body in chunks if kind == b'IDAT')
    try:
        pixels = zlib.decompress(image)
    except zlib.error:
        return data
    out = [data[:8]]
    written = False
    for kind, body in chunks:
        if kind != b'IDAT':
            out.append(_chunk(kind, body))
        elif not written:
            out.append(_chunk(b'IDAT', zlib.compress(pixels, 9)))
            written = True
    packed = b''.join(out)
    return packed if len(packed) < len(data) else data


def vorbis(wav: str) -> bytes | None:
    """The clip as Ogg Vorbis (quality 5: no loss a player hears, a sixth of the size), or None
    without Debian's oggenc. The game takes NAME.ogg where there is no NAME.wav."""
    if not shutil.which('oggenc'):
        return None
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, 'clip.ogg')
        subprocess.run(['oggenc', '--quiet', '--quality=5', '--discard-comments', '--serial=1',
                        '--output=' + out, wav], check=True)
        with open(out, 'rb') as f:
            return f.read()


def pack(source: str, destination: str) -> None:
    staging = destination + '.new'
    shutil.rmtree(staging, ignore_errors=True)
    for folder, _, files in os.walk(source):
        target = os.path.join(staging, os.path.relpath(folder, source))
        os.makedirs(target, exist_ok=True)
        for name in files:
            with open(os.path.join(folder, name), 'rb') as f:
                data = f.read()
            if name.endswith('.json'):
                data = minify_json(data)
            elif name.endswith('.png'):
                data = deflate_png(data)
            elif name.endswith('.wav'):
                packed = vorbis(os.path.join(folder, name))
                if packed is not None:
                    data, name = packed, name[:-len('.wav')] + '.ogg'
            with open(os.path.join(target, name), 'wb') as f:
                f.write(data)
    shutil.rmtree(destination, ignore_errors=True)
    os.replace(staging, destination)


if __name__ == '__main__':
    if len(sys.argv) != 3 or not os.path.isdir(sys.argv[1]):
        sys.exit('usage: web-content.py SOURCE-FOLDER DESTINATION-FOLDER')
    pack(sys.argv[1], sys.argv[2])
