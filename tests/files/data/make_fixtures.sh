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
cp seed/tiny.jpg jfif_2.jpg
printf '\x02' | dd of=jfif_2.jpg bs=1 seek=11 conv=notrunc status=none
