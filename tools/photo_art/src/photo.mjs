// One photo as an SVG: the place, the character, the time of day's light, and what the grade
// and the collection method add (sparkle for rarer photos, a reward look for mission and
// full-collection photos, and a frame on the thumbnail). The full picture carries no frame:
// the game shows it cover-fit at every window shape, which would cut a frame drawn along its
// edges into stray lines, and draws the grade's frame round the part it shows instead.
import { characterOf } from './characters.mjs';
import { faceBox, figureSvg } from './figure.mjs';
import { H, PLACES, W, resetIds, sparkle, umbrella } from './places.mjs';
import { hashText, n, seeded } from './random.mjs';
import { LIGHTS, sceneOf } from './themes.mjs';

// How much each grade adds.
const GRADES = {
  Common: { frame: 0, sparkles: 0 },
  Uncommon: { frame: 1, sparkles: 14 },
  Rare: { frame: 2, sparkles: 28 },
  Epic: { frame: 3, sparkles: 50 },
  Legendary: { frame: 3, sparkles: 60 },
  Unique: { frame: 3, sparkles: 60 },
};

function lightSvg(defs, light) {
  const [gx, gy, gc, ga] = light.glow;
  defs.push(`<radialGradient id="glow" cx="${n(gx / W)}" cy="${n(gy / H)}" r="0.7"><stop offset="0" stop-color="#${gc}" stop-opacity="${ga}"/>` +
    `<stop offset="1" stop-color="#${gc}" stop-opacity="0"/></radialGradient>`,
    '<radialGradient id="vignette" cx="0.5" cy="0.45" r="0.75"><stop offset="0.6" stop-color="#000000" stop-opacity="0"/>' +
    '<stop offset="1" stop-color="#000000" stop-opacity="0.35"/></radialGradient>');
  return (light.amount ? `<rect width="${W}" height="${H}" fill="#${light.tint}" opacity="${light.amount}"/>` : '') +
    `<rect width="${W}" height="${H}" fill="url(#glow)"/><rect width="${W}" height="${H}" fill="url(#vignette)"/>`;
}

// Light rays from the top for rare and better photos.
function raysSvg(rnd, count) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const x = rnd() * W, w = 40 + rnd() * 80, a = -20 + rnd() * 40;
    out.push(`<path d="M ${n(x)} -40 L ${n(x + w)} -40 L ${n(x + w * 2.5 + a * 10)} ${H} L ${n(x + w * 1.2 + a * 10)} ${H} Z" fill="#ffffff" opacity="0.07"/>`);
  }
  return out.join('');
}

function sparklesSvg(rnd, count, colour) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const x = 30 + rnd() * (W - 60), y = 30 + rnd() * (H - 60), r = 8 + rnd() * 20;
    // Sparkle frames the face; it never sits on it.
    if (Math.abs(x - 360) < 230 && y > 300 && y < 980) continue;
    out.push(`<circle cx="${n(x)}" cy="${n(y)}" r="${n(r * 1.2)}" fill="#${colour}" opacity="0.18"/>`, sparkle(x, y, r, colour, 0.9));
  }
  return out.join('');
}

const GOLD = '<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff2b8"/><stop offset="0.35" stop-color="#e8b84a"/>' +
  '<stop offset="0.6" stop-color="#fff0a8"/><stop offset="1" stop-color="#c8902a"/></linearGradient>';

// The frame of a grade: a white edge, a gold one, or a double gold frame with gems.
function frameSvg(defs, level, gem) {
  if (level === 0) return '';
  if (level === 1) return `<rect x="14" y="14" width="${W - 28}" height="${H - 28}" rx="28" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.85"/>`;
  defs.push(GOLD);
  let out = `<rect x="12" y="12" width="${W - 24}" height="${H - 24}" rx="30" fill="none" stroke="url(#gold)" stroke-width="16"/>`;
  if (level >= 3) {
    out += `<rect x="36" y="36" width="${W - 72}" height="${H - 72}" rx="20" fill="none" stroke="url(#gold)" stroke-width="5"/>`;
    for (const [x, y] of [[36, 36], [W - 36, 36], [36, H - 36], [W - 36, H - 36]]) {
      out += `<path d="M ${x} ${y - 26} L ${x + 18} ${y} L ${x} ${y + 26} L ${x - 18} ${y} Z" fill="#${gem}" stroke="#fff2b8" stroke-width="4"/>`;
    }
  } else {
    for (const [x, y] of [[40, 40], [W - 40, 40], [40, H - 40], [W - 40, H - 40]]) out += `<circle cx="${x}" cy="${y}" r="14" fill="url(#gold)"/>`;
  }
  return out;
}

// A rosette: what a mission photo wins.
function rosetteSvg(x, y, colour) {
  let petals = '';
  for (let i = 0; i < 16; i++) {
    const a = (i / 16) * Math.PI * 2;
    petals += `<circle cx="${n(x + Math.cos(a) * 62)}" cy="${n(y + Math.sin(a) * 62)}" r="26" fill="#${i % 2 ? colour : 'fff2b8'}"/>`;
  }
  return `<path d="M ${x - 50} ${y + 30} L ${x - 80} ${y + 190} L ${x - 40} ${y + 160} L ${x - 20} ${y + 200} L ${x} ${y + 40} Z" fill="#${colour}"/>` +
    `<path d="M ${x + 50} ${y + 30} L ${x + 80} ${y + 190} L ${x + 40} ${y + 160} L ${x + 20} ${y + 200} L ${x} ${y + 40} Z" fill="#${colour}"/>` +
    petals + `<circle cx="${x}" cy="${y}" r="62" fill="url(#gold)" stroke="#ffffff" stroke-width="6"/>` +
    `<path d="M ${x} ${y - 34} L ${x + 10} ${y - 10} L ${x + 34} ${y - 8} L ${x + 16} ${y + 8} L ${x + 22} ${y + 32} L ${x} ${y + 18} ` +
    `L ${x - 22} ${y + 32} L ${x - 16} ${y + 8} L ${x - 34} ${y - 8} L ${x - 10} ${y - 10} Z" fill="#ffffff"/>`;
}

// A crown over the album: what collecting every photo wins.
function crownSvg(x, y, gem) {
  return `<path d="M ${x - 110} ${y + 60} L ${x - 130} ${y - 40} L ${x - 60} ${y + 10} L ${x} ${y - 70} L ${x + 60} ${y + 10} L ${x + 130} ${y - 40} ` +
    `L ${x + 110} ${y + 60} Z" fill="url(#gold)" stroke="#ffffff" stroke-width="6"/>` +
    `<rect x="${x - 112}" y="${y + 52}" width="224" height="30" rx="10" fill="url(#gold)" stroke="#ffffff" stroke-width="5"/>` +
    `<circle cx="${x}" cy="${y + 67}" r="13" fill="#${gem}"/><circle cx="${x - 130}" cy="${y - 44}" r="12" fill="#${gem}"/>` +
    `<circle cx="${x + 130}" cy="${y - 44}" r="12" fill="#${gem}"/><circle cx="${x}" cy="${y - 74}" r="14" fill="#${gem}"/>`;
}

// The SVG of a photo record: { ID, AlbumID, No, Grade, CollectionMethod } and its English title,
// with the grade's frame or without, and where the face is: { svg, face: { x, y, w, h } } in
// picture pixels.
export function photoSvg(photo, title, { framed = false } = {}) {
  resetIds();
  const defs = [];
  const rnd = seeded(hashText(`photo-${photo.ID}`));
  const character = characterOf(photo.AlbumID);
  const theme = sceneOf(photo, title, character);
  const grade = GRADES[photo.Grade] || GRADES.Common;
  const method = photo.CollectionMethod;
  const reward = method === 'Mission' || method === 'FullCollection';
  const frame = reward ? 3 : grade.frame;
  const place = PLACES[theme.place](defs, rnd);
  const light = LIGHTS[theme.light];

  const parts = [place.back];
  if (grade.frame >= 2 || reward) parts.push(raysSvg(rnd, grade.frame + 2));
  // The umbrella is held over the shoulder, behind her head.
  if (place.umbrella) parts.push(umbrella(360 + (theme.dx || 0), 380, character.palette[1]));
  parts.push(figureSvg(character, theme, theme.expression, photo.ID, photo.ID));
  if (place.front) parts.push(place.front);
  parts.push(lightSvg(defs, light));
  parts.push(sparklesSvg(rnd, grade.sparkles + (reward ? 12 : 0), frame >= 2 ? 'fff2b8' : 'ffffff'));
  if (framed) parts.push(frameSvg(defs, frame, character.palette[0]));
  else if (frame >= 2) defs.push(GOLD);
  if (method === 'Mission') parts.push(rosetteSvg(W - 130, 150, character.palette[0]));
  if (method === 'FullCollection') parts.push(crownSvg(W / 2, 130, character.palette[0]));

  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">` +
    `<defs>${defs.join('')}</defs><rect width="${W}" height="${H}" fill="#ffffff"/>${parts.join('')}</svg>`;
  return { svg, face: faceBox(theme, W, H) };
}
