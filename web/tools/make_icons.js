// Draws the page's icons for its web app manifest, at the sizes given, into the folder given:
// node web/tools/make_icons.js FOLDER 192 512. A white T over the 64 dots of a whole search, on
// the page's accent blue; the whole square is painted, so the icon may be masked to any shape.
// PNG written by hand (zlib for the pixels): the build needs no image tool.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// RGB pixels, a row at a time, each row after its filter byte (0: none).
function png(size, colourAt) {
  const raw = Buffer.alloc(size * (1 + 3 * size));
  for (let y = 0; y < size; y++) {
    const row = y * (1 + 3 * size);
    for (let x = 0; x < size; x++) raw.set(colourAt(x / size, y / size), row + 1 + 3 * x);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const blue = [31, 95, 191];
const white = [255, 255, 255];
const pale = [168, 196, 240];

// In unit coordinates: the T inside the middle 60% (the safe zone of a masked icon), the dots
// below it in two rows of 32.
function colourAt(x, y) {
  const bar = y >= 0.24 && y < 0.36 && x >= 0.24 && x < 0.76;
  const stem = y >= 0.36 && y < 0.66 && x >= 0.44 && x < 0.56;
  if (bar || stem) return white;
  for (const rowY of [0.71, 0.755]) {
    if (Math.abs(y - rowY) < 0.012) {
      const step = (x - 0.24) / 0.52 * 32;
      if (step >= 0 && step < 32 && step - Math.floor(step) < 0.45) return pale;
    }
  }
  return blue;
}

const [folder, ...sizes] = process.argv.slice(2);
for (const size of sizes.map(Number)) {
  fs.writeFileSync(path.join(folder, `icon-${size}.png`), png(size, colourAt));
}
