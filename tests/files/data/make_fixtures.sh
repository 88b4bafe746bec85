#!/usr/bin/env bash
# Makes the picture fixtures in this folder with ImageMagick; the results are
# committed, so this only needs running again to change them.
#   seed/     tiny valid pictures, one per format (also the fuzzing seed corpus)
#   damaged/  files that must end in a clean failure
#   photo_rotated.jpg  4 x 2 pixels stored, with an orientation tag turning it upright to 2 x 4
#   jfif_2.jpg  the tiny JPEG marked JFIF 2.01, a version libjpeg warns of and reads
#   blank_16384_rle8.bmp  64 bytes that are, soundly, a 16384 x 16384 picture the runs all skip
set -euo pipefail
cd "$(dirname "$0")"
rm -rf seed damaged && mkdir -p seed damaged

# 3 x 2 pixels, top row red green blue, bottom row white black grey.
convert -size 3x2 xc:white \
  -fill '#ff0000' -draw 'point 0,0' -fill '#00ff00' -draw 'point 1,0' -fill '#0000ff' -draw 'point 2,0' \
  -fill '#ffffff' -draw 'point 0,1' -fill '#000000' -draw 'point 1,1' -fill '#808080' -draw 'point 2,1' \
  -type TrueColor BMP3:seed/tiny.bmp
convert -size 8x8 xc:'#3366cc' -quality 95 seed/tiny.jpg
# Two frames: the first red with a transparent top-left pixel, the second blue.
convert -size 4x4 xc:red -alpha set -fill none -draw 'color 0,0 point' \
  \( -size 4x4 xc:blue \) -loop 0 -delay 10 seed/anim.gif
# An icon with a 16 x 16 green and a 32 x 32 yellow image, the larger second.
convert -size 16x16 xc:'#00ff00' \( -size 32x32 xc:'#ffff00' \) seed/two_sizes.ico
# Half-transparent black over nothing: composes to mid grey on white.
convert -size 2x2 xc:'rgba(0,0,0,0.5)' -strip seed/half_alpha.png
# The same blue as tiny.jpg, in Adobe's CMYK; and a mid grey in a one-channel JPEG.
convert -size 8x8 xc:'#3366cc' -colorspace CMYK -quality 95 seed/cmyk.jpg
convert -size 8x8 xc:'#808080' -colorspace Gray -quality 95 seed/grey.jpg
# Eight rows of eight colours, top to bottom, stored in the four passes of an interlaced GIF.
convert -size 2x1 xc:red xc:orange xc:yellow xc:lime xc:cyan xc:blue xc:magenta xc:black -append \
  -interlace GIF seed/interlaced.gif
# A red 2 x 2 image at 2,2 on a 4 x 4 screen: the rest of the screen is no image.
convert -size 2x2 xc:red -repage 4x4+2+2 seed/offset_frame.gif
# 16 bits a channel: 0x3333 0x6666 0xcccc, which is 0x33 0x66 0xcc at 8 bits.
convert -size 2x2 xc:'#333366669999' -fill '#33336666cccc' -draw 'point 1,1' -depth 16 PNG48:seed/deep.png


# A minimal Exif segment right after the start marker: orientation 6, turn clockwise.
convert -size 4x2 xc:'#ff0000' -fill '#0000ff' -draw 'point 0,0' -quality 95 /tmp/plain_$$.jpg
{
  head -c 2 /tmp/plain_$$.jpg
  printf '\xff\xe1\x00\x22Exif\0\0II\x2a\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0'
  tail -c +3 /tmp/plain_$$.jpg
} > photo_rotated.jpg
rm /tmp/plain_$$.jpg

# Run-length bitmaps: a header, a palette of black, red, green and blue, the runs.
python3 - <<'PY'
import struct
def rle_bmp(path, w, h, bits, palette, runs):
    pal = b''.join(bytes([b, g, r, 0]) for r, g, b in palette)
    offset = 54 + len(pal)
    head = b'BM' + struct.pack('<IHHI', offset + len(runs), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bits, 1 if bits == 8 else 2, len(runs), 3780, 3780,
                       len(palette), 0)
    open(path, 'wb').write(head + info + pal + runs)
colours = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)]
# 5 x 3, rows bottom up. Bottom: two red by a run, then green blue green given one by
# one, end of row. Then a move 3 right and 1 up, skipping the middle row and the
# top row's first three pixels, two blue, end of bitmap.
rle_bmp('seed/rle8.bmp', 5, 3, 8, colours,
        b'\x02\x01' b'\x00\x03\x02\x03\x02\x00' b'\x00\x00' b'\x00\x02\x03\x01' b'\x02\x03' b'\x00\x01')
rle_bmp('seed/rle4.bmp', 5, 3, 4, colours,
        b'\x02\x11' b'\x00\x03\x23\x20' b'\x00\x00' b'\x00\x02\x03\x01' b'\x02\x33' b'\x00\x01')
# Only an end-of-bitmap marker: every pixel skipped.
rle_bmp('seed/rle_end_only.bmp', 16, 16, 8, colours[:2], b'\x00\x01')
rle_bmp('blank_16384_rle8.bmp', 16384, 16384, 8, colours[:2], b'\x00\x01')
# 62 bytes claiming 16384 x 16384: two short runs, and then the file ends.
rle_bmp('damaged/claims_16384_rle8.bmp', 16384, 16384, 8, colours[:1], b'\x02\x00\x02\x00')
# A pixel naming colour 5 of a palette of 2.
rle_bmp('damaged/rle8_colour_past_palette.bmp', 2, 1, 8, colours[:2], b'\x01\x05\x00\x01')
# The tiny JPEG with its frame header claiming 16384 x 16384.
jpeg = bytearray(open('seed/tiny.jpg', 'rb').read())
at = jpeg.index(b'\xff\xc0')
jpeg[at + 5:at + 9] = struct.pack('>HH', 16384, 16384)
open('damaged/claims_16384.jpg', 'wb').write(jpeg)
PY

# Cut at several offsets, all before the first picture is complete.
for f in seed/*; do
  name=$(basename "$f")
  size=$(stat -c %s "$f")
  for keep in 1 12 $((size / 2)); do
    head -c "$keep" "$f" > "damaged/cut${keep}_$name"
  done
done
: > damaged/empty.bmp
printf 'Not a picture, only words.\n' > damaged/words.jpg
printf 'WMA\0\0\0\0\0\0\0\0\0' > damaged/sound.wma
printf '%%PDF-1.4\n%%%%EOF\n' > damaged/document.pdf

# Writes a little-endian 32-bit value into a copy of the tiny bitmap at an offset.
patch_bmp() { # out offset value
  cp seed/tiny.bmp "$1"
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8 & 255)) $(($3 >> 16 & 255)) $(($3 >> 24 & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
patch_bmp damaged/zero_width.bmp 18 0
patch_bmp damaged/zero_height.bmp 22 0
patch_bmp damaged/lying_height.bmp 22 100000
patch_bmp damaged/huge_width.bmp 18 2147483647
patch_bmp damaged/negative_width.bmp 18 4294967293
patch_bmp damaged/offset_past_end.bmp 10 1000000
# Pictures that state a size above the 16384 accepted in either dimension.
# ImageMagick refuses such sizes, so these are written directly.
python3 - <<'PY'
import struct, zlib
def png(path, w, h):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\0' + b'\xff' * ((w + 7) // 8) for _ in range(h))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 1, 0, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
png('damaged/too_wide.png', 16385, 1)
png('damaged/too_high.png', 1, 20000)
png('damaged/zero_size.png', 0, 0)

# Icons holding PNG data: a 16 x 16 green and a 32 x 32 yellow image, the larger
# second; and one image whose rows name a filter that does not exist.
def png_rgb(w, h, rgb, filter_type=0):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(bytes([filter_type]) + bytes(rgb) * w for _ in range(h))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
def icon(path, images): # (side, data) each
    offset = 6 + 16 * len(images)
    directory, data = b'', b''
    for side, image in images:
        directory += struct.pack('<BBBBHHII', side % 256, side % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    open(path, 'wb').write(struct.pack('<HHH', 0, 1, len(images)) + directory + data)
icon('seed/png_in_icon.ico', [(16, png_rgb(16, 16, (0, 255, 0))), (32, png_rgb(32, 32, (255, 255, 0)))])
icon('damaged/png_in_icon_bad_filter.ico', [(4, png_rgb(4, 4, (128, 128, 128), filter_type=7))])
PY
# Files other programs write that open: stray bytes between a JPEG's markers;
# bitmaps with an alpha channel left at 0; icons whose bitmaps have long headers,
# and an icon of one size at two depths. And damaged ones: stray bytes inside a
# JPEG's scan, a GIF whose image names an LZW code size above 8.
convert -size 8x8 xc:'#3366cc' -quality 95 -interlace JPEG damaged/stray_in_scan.jpg
python3 - <<'PY'
import struct
jpeg = open('seed/tiny.jpg', 'rb').read()
at = jpeg.index(b'\xff\xdb')
open('seed/stray_before_dqt.jpg', 'wb').write(jpeg[:at] + b'\x12\x34\x56\x78\x9a' + jpeg[at:])
# Inside the first of a progressive JPEG's scans: decoded as part of it, and what
# is left over comes before the next scan's marker.
jpeg = open('damaged/stray_in_scan.jpg', 'rb').read()
sos = jpeg.index(b'\xff\xda')
scan = sos + 2 + struct.unpack('>H', jpeg[sos + 2:sos + 4])[0]
open('damaged/stray_in_scan.jpg', 'wb').write(jpeg[:scan] + b'\x12\x34\x56\x78\x9a' * 8 + jpeg[scan:])

gif = bytearray(open('seed/anim.gif', 'rb').read())
at = 13 + ((3 << ((gif[10] & 7) + 1)) if gif[10] & 0x80 else 0)
while gif[at] == 0x21: # extensions: their label, then blocks up to an empty one
    at += 2
    while gif[at]:
        at += gif[at] + 1
    at += 1
assert gif[at] == 0x2c
at += 10 + ((3 << ((gif[at + 9] & 7) + 1)) if gif[at + 9] & 0x80 else 0)
gif[at] = 12
open('damaged/gif_code_size.gif', 'wb').write(gif)

def info(size, w, h, bits, compression, masks, colours=0):
    head = struct.pack('<IiiHHIIiiII', size, w, h, 1, bits, compression, 0, 3780, 3780, colours, 0)
    if size > 40:
        head += struct.pack('<4I', *masks) + b'sRGB'[::-1] + bytes(size - 60)
    return head
def rows(bits, pixels): # pixels top down, each a value of bits
    out = b''
    for row in reversed(pixels):
        line = b''.join(v.to_bytes(bits // 8, 'little') for v in row)
        out += line + bytes(-len(line) % 4)
    return out
def bmp(path, head, palette, data):
    offset = 14 + len(head) + len(palette)
    open(path, 'wb').write(b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset) + head + palette + data)
def icon(path, images): # (side, bits, data) each
    offset = 6 + 16 * len(images)
    directory, data = b'', b''
    for side, bits, image in images:
        directory += struct.pack('<BBBBHHII', side % 256, side % 256, 0, 0, 1, bits, len(image), offset + len(data))
        data += image
    open(path, 'wb').write(struct.pack('<HHH', 0, 1, len(images)) + directory + data)
def in_icon(size, w, h, bits, compression, masks, data):
    # The same bitmap in an icon: twice the height, and a mask that lets nothing show through.
    return info(size, w, 2 * h, bits, compression, masks) + data + bytes((w + 31) // 32 * 4 * h)

# 24 bits behind a 108-byte header; 32 bits of bit fields with alpha behind a 124-byte one.
v4 = rows(24, [[0xff0000, 0x00ff00, 0x0000ff], [0xffffff, 0x000000, 0x808080]])
bmp('seed/v4.bmp', info(108, 3, 2, 24, 0, (0, 0, 0, 0)), b'', v4)
icon('seed/v4_in_icon.ico', [(3, 24, in_icon(108, 3, 2, 24, 0, (0, 0, 0, 0), v4))])
argb = (0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000)
v5 = rows(32, [[0xffff0000, 0x8000ff00, 0x000000ff], [0xffffffff, 0x40000000, 0xff808080]])
bmp('seed/v5_alpha.bmp', info(124, 3, 2, 32, 3, argb), b'', v5)
icon('seed/v5_in_icon.ico', [(3, 32, in_icon(124, 3, 2, 32, 3, argb, v5))])

# 16 x 16 at 8 bits, red, then at 32 bits, blue: the deeper is shown, though it comes second.
red = info(40, 16, 32, 8, 0, None, 1) + b'\x00\x00\xff\x00' + bytes(16 * 16) + bytes(4 * 16)
blue = info(40, 16, 32, 32, 0, None) + b'\xff\x00\x00\xff' * 256 + bytes(4 * 16)
icon('seed/two_depths.ico', [(16, 8, red), (16, 32, blue)])

# Alpha at 0 everywhere, at 16 bits (4-4-4-4) and at 32: opaque; and at 32 bits with one
# pixel of alpha 0x80: the others show through, white.
bmp('seed/alpha_zero_16.bmp', info(108, 3, 1, 16, 3, (0x0f00, 0x00f0, 0x000f, 0xf000)), b'',
    rows(16, [[0x0f00, 0x00f0, 0x0888]]))
bmp('seed/alpha_zero_32.bmp', info(108, 3, 1, 32, 3, argb), b'', rows(32, [[0xff0000, 0x00ff00, 0x808080]]))
bmp('seed/alpha_one_32.bmp', info(108, 3, 1, 32, 3, argb), b'', rows(32, [[0xff0000, 0x8000ff00, 0x808080]]))
PY
cp seed/tiny.jpg jfif_2.jpg
printf '\x02' | dd of=jfif_2.jpg bs=1 seek=11 conv=notrunc status=none
