// Small pictures written here, for the rows that hand the program its texture in each format
// the decoders read: a checker of red and white tiles, as PNG (libpng, zlib), TIFF uncompressed and
// deflated (libtiff, zlib) and GIF (giflib).
import {deflateSync} from 'node:zlib';

const size = 64;
// The colour of a pixel: 8x8 tiles, red and white.
const isRed = (x, y) => ((x >> 3) + (y >> 3)) % 2 === 0;
const rgbAt = (x, y) => (isRed(x, y) ? [200, 40, 40] : [240, 240, 240]);

function rgbRows(withFilterByte) {
  const row = size * 3 + (withFilterByte ? 1 : 0);
  const bytes = Buffer.alloc(row * size);
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) bytes.set(rgbAt(x, y), y * row + (withFilterByte ? 1 : 0) + 3 * x);
  return bytes;
}

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

export function png() {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rgbRows(true))), chunk('IEND', Buffer.alloc(0))]);
}

export function tiff(deflated) {
  const pixels = deflated ? deflateSync(rgbRows(false)) : rgbRows(false);
  const entries = [[256, 3, 1, size], [257, 3, 1, size], [258, 3, 3, 0], [259, 3, 1, deflated ? 8 : 1],
                   [262, 3, 1, 2], [273, 4, 1, 0], [277, 3, 1, 3], [278, 3, 1, size],
                   [279, 4, 1, pixels.length], [284, 3, 1, 1]];
  const ifdAt = 8, ifdSize = 2 + 12 * entries.length + 4, bitsAt = ifdAt + ifdSize, pixelsAt = bitsAt + 6;
  const out = Buffer.alloc(pixelsAt + pixels.length);
  out.write('II', 0, 'latin1');
  out.writeUInt16LE(42, 2);
  out.writeUInt32LE(ifdAt, 4);
  out.writeUInt16LE(entries.length, ifdAt);
  entries.forEach(([tag, type, count, value], i) => {
    const at = ifdAt + 2 + 12 * i;
    if (tag === 258) value = bitsAt;
    if (tag === 273) value = pixelsAt;
    out.writeUInt16LE(tag, at);
    out.writeUInt16LE(type, at + 2);
    out.writeUInt32LE(count, at + 4);
    if (type === 3 && count === 1) out.writeUInt16LE(value, at + 8); else out.writeUInt32LE(value, at + 8);
  });
  [8, 8, 8].forEach((bits, i) => out.writeUInt16LE(bits, bitsAt + 2 * i));
  pixels.copy(out, pixelsAt);
  return out;
}

// NOTE: LZW codes of 3 bits throughout: a clear code before every two pixels keeps the table
// from growing, so no compressor is needed.
export function gif() {
  const clear = 4, end = 5;
  const codes = [];
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; x += 2) codes.push(clear, isRed(x, y) ? 0 : 1, isRed(x + 1, y) ? 0 : 1);
  codes.push(end);
  const packed = [];
  let accumulator = 0, bits = 0;
  for (const code of codes) {
    accumulator |= code << bits;
    bits += 3;
    while (bits >= 8) {
      packed.push(accumulator & 0xff);
      accumulator >>= 8;
      bits -= 8;
    }
  }
  if (bits) packed.push(accumulator & 0xff);
  const blocks = [];
  for (let i = 0; i < packed.length; i += 255) blocks.push(Math.min(255, packed.length - i), ...packed.slice(i, i + 255));
  const screen = Buffer.alloc(7);
  screen.writeUInt16LE(size, 0);
  screen.writeUInt16LE(size, 2);
  screen.set([0x81, 0, 0], 4);  // a global table of 4 colours
  const image = Buffer.alloc(10);
  image[0] = 0x2c;
  image.writeUInt16LE(size, 5);
  image.writeUInt16LE(size, 7);
  return Buffer.concat([Buffer.from('GIF89a', 'latin1'), screen, Buffer.from([200, 40, 40, 240, 240, 240, 0, 0, 0, 0, 0, 0]),
                        image, Buffer.from([2, ...blocks, 0, 0x3b])]);
}
