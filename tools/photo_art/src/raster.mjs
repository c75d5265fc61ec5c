// SVG to pixels with rsvg-convert, and pixels to JPEG with jpeg-js: both give the same bytes for
// the same input, so the committed pictures can be made again exactly.
import { execFile } from 'node:child_process';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';

// The PNG bytes of an SVG at a width and height.
export function rasterise(svg, width, height) {
  return new Promise((resolve, reject) => {
    const child = execFile('rsvg-convert', ['--width', String(width), '--height', String(height), '--format', 'png'],
      { encoding: 'buffer', maxBuffer: 256 * 1024 * 1024 }, (error, stdout, stderr) => {
        if (error) reject(new Error(`rsvg-convert failed: ${error.message} ${stderr}`));
        else resolve(stdout);
      });
    child.stdin.end(svg);
  });
}

// A PNG (with any transparency flattened onto white) as JPEG bytes.
export function pngToJpeg(pngBytes, quality) {
  const png = PNG.sync.read(pngBytes);
  const data = Buffer.alloc(png.width * png.height * 4);
  for (let i = 0; i < data.length; i += 4) {
    const a = png.data[i + 3] / 255;
    for (let k = 0; k < 3; k++) data[i + k] = Math.round(png.data[i + k] * a + 255 * (1 - a));
    data[i + 3] = 255;
  }
  return jpeg.encode({ data, width: png.width, height: png.height }, quality).data;
}

// Runs the jobs with at most `limit` at a time, keeping their order in the results.
export async function inParallel(jobs, limit) {
  const results = new Array(jobs.length);
  let next = 0;
  async function worker() {
    while (next < jobs.length) {
      const index = next++;
      results[index] = await jobs[index]();
    }
  }
  await Promise.all(Array.from({ length: Math.min(limit, jobs.length) }, worker));
  return results;
}
