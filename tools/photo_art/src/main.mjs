// Writes every photo of the content records (picture, thumbnail and focus file), one contact
// sheet per album under docs/, the title's logos and the age notice's badge. Reads the records; no clock, no random state:
// the same records give the same bytes.
//
//   cd tools/photo_art && npm ci && npm run generate
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { BADGE, EMBLEM, EXCLAMATION, LOGOS, LOGO_HEIGHT, LOGO_WIDTH, badgeSvg, checkFonts, emblemSvg, exclamationSvg, logoSvg } from './logo.mjs';
import { photoSvg } from './photo.mjs';
import { inParallel, pngToJpeg, rasterise } from './raster.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const ASSETS = path.join(ROOT, 'assets');
const DOCS = path.join(ROOT, 'docs');

// Sizes the game relies on (tests/game/data check them): pictures fill a 9:16 phone screen,
// thumbnails fill the album's and the result cards' slots.
export const PICTURE = { width: 720, height: 1280, quality: 90 };
export const THUMBNAIL = { width: 270, height: 480, quality: 85, suffix: '_thumb' };
// Beside each picture: where its face is, as fractions of the picture, for the game's cover fit.
export const FOCUS = { suffix: '.focus.json' };

function focusJson(face) {
  const f = (v) => Math.round(v * 10000) / 10000;
  return `${JSON.stringify({ x: f(face.x / PICTURE.width), y: f(face.y / PICTURE.height), w: f(face.w / PICTURE.width), h: f(face.h / PICTURE.height) })}\n`;
}

function readRecords(label) {
  const folder = path.join(ASSETS, 'Data', label);
  return fs.readdirSync(folder).filter((f) => f.endsWith('.json')).sort()
    .map((f) => JSON.parse(fs.readFileSync(path.join(folder, f), 'utf8')));
}

function write(file, bytes) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
}

function escapeXml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// One album's photos side by side at the size the album page shows them, with number and grade.
function contactSheetSvg(albumName, photos, thumbnails) {
  const cols = 6, cellW = 180, cellH = 320, gap = 16, caption = 48, head = 90;
  const rows = Math.ceil(photos.length / cols);
  const width = gap + cols * (cellW + gap), height = head + rows * (cellH + caption + gap);
  const cells = photos.map((photo, i) => {
    const x = gap + (i % cols) * (cellW + gap), y = head + Math.floor(i / cols) * (cellH + caption + gap);
    const label = `No. ${String(photo.No).padStart(3, '0')} · ${photo.Grade}`;
    const method = photo.CollectionMethod === 'Gacha' ? '' : photo.CollectionMethod;
    return `<image x="${x}" y="${y}" width="${cellW}" height="${cellH}" preserveAspectRatio="none" ` +
      `xlink:href="data:image/jpeg;base64,${thumbnails[i].toString('base64')}"/>` +
      `<text x="${x + cellW / 2}" y="${y + cellH + 27}" text-anchor="middle" font-family="DejaVu Sans" font-size="15" fill="#5a2d5c">${escapeXml(label)}</text>` +
      `<text x="${x + cellW / 2}" y="${y + cellH + 45}" text-anchor="middle" font-family="DejaVu Sans" font-size="14" fill="#b0447a">${escapeXml(method)}</text>`;
  });
  return { width, height, svg: `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}">` +
    `<rect width="${width}" height="${height}" fill="#fff6fb"/>` +
    `<text x="${gap}" y="60" font-family="DejaVu Sans" font-weight="bold" font-size="40" fill="#6b3a63">${escapeXml(albumName)}</text>` +
    `${cells.join('')}</svg>` };
}

async function main() {
  checkFonts();
  const texts = JSON.parse(fs.readFileSync(path.join(ASSETS, 'Localization', 'CSVLocalizationTable.json'), 'utf8')).entries;
  const english = (id) => (texts[String(id)] || {}).en || '';
  const albums = readRecords('Album');
  const photos = readRecords('Photo');

  // Two photos at a time, each two rasterisers: four processes at most.
  const thumbnails = await inParallel(photos.map((photo) => async () => {
    const picture = photoSvg(photo, english(photo.Title));
    const framed = photoSvg(photo, english(photo.Title), { framed: true });
    const [full, small] = await Promise.all([rasterise(picture.svg, PICTURE.width, PICTURE.height), rasterise(framed.svg, THUMBNAIL.width, THUMBNAIL.height)]);
    const thumbnail = pngToJpeg(small, THUMBNAIL.quality);
    write(path.join(ASSETS, `${photo.ImagePath}.jpg`), pngToJpeg(full, PICTURE.quality));
    write(path.join(ASSETS, `${photo.ImagePath}${THUMBNAIL.suffix}.jpg`), thumbnail);
    write(path.join(ASSETS, `${photo.ImagePath}${FOCUS.suffix}`), focusJson(picture.face));
    return thumbnail;
  }), 2);
  console.log(`photos: ${photos.length} pictures and thumbnails`);

  for (const album of albums) {
    const indices = photos.map((p, i) => (p.AlbumID === album.ID ? i : -1)).filter((i) => i >= 0);
    const sheet = contactSheetSvg(english(album.Name) || `Album ${album.ID}`, indices.map((i) => photos[i]), indices.map((i) => thumbnails[i]));
    write(path.join(DOCS, `contact-sheet-${album.ID}.png`), await rasterise(sheet.svg, sheet.width, sheet.height));
  }
  console.log(`contact sheets: ${albums.length}`);

  for (const logo of LOGOS) write(path.join(ASSETS, `${logo.path}.png`), await rasterise(logoSvg(logo), LOGO_WIDTH, LOGO_HEIGHT));
  write(path.join(ASSETS, `${EMBLEM.path}.png`), await rasterise(emblemSvg(), EMBLEM.width, EMBLEM.height));
  write(path.join(ASSETS, `${EXCLAMATION.path}.png`), await rasterise(exclamationSvg(), EXCLAMATION.width, EXCLAMATION.height));
  write(path.join(ASSETS, `${BADGE.path}.png`), await rasterise(badgeSvg(), BADGE.width, BADGE.height));
  console.log(`logos: ${LOGOS.length}, emblem, exclamation mark and age badge`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
