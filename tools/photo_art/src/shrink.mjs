// Shrinks PNG pictures by a whole factor (the mean of each square of pixels), for the README's
// screenshots:  node src/shrink.mjs FACTOR IN.png OUT.png [IN.png OUT.png ...]
import fs from 'node:fs';
import { PNG } from 'pngjs';

const [factorText, ...files] = process.argv.slice(2);
const f = Number(factorText);
if (!(f >= 1) || files.length === 0 || files.length % 2) {
  console.error('usage: node src/shrink.mjs FACTOR IN.png OUT.png [IN.png OUT.png ...]');
  process.exit(2);
}
for (let i = 0; i < files.length; i += 2) {
  const source = PNG.sync.read(fs.readFileSync(files[i]));
  const width = Math.floor(source.width / f), height = Math.floor(source.height / f);
  const out = new PNG({ width, height });
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 4; k++) {
        let sum = 0;
        for (let dy = 0; dy < f; dy++) for (let dx = 0; dx < f; dx++) sum += source.data[((y * f + dy) * source.width + x * f + dx) * 4 + k];
        out.data[(y * width + x) * 4 + k] = Math.round(sum / (f * f));
      }
    }
  }
  fs.writeFileSync(files[i + 1], PNG.sync.write(out, { colorType: 2 }));
}
