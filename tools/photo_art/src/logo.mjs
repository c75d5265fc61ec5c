// The title's logo: the game's name in a real typeface, white-edged on a soft shadow (the Korean
// logo writes the name in Hangul; every other language shows the Latin one), the emblem above it
// (a heart over two fanned photos) and the exclamation mark beside it, in the same colours.
import { execFileSync } from 'node:child_process';

// The fonts the logos need and the file each must resolve to, so a machine that lacks one
// fails loudly instead of drawing with a fallback face.
export const LOGO_FONTS = [
  { pattern: 'Lobster Two:bold:italic', file: 'lobster.otf', package: 'fonts-lobster' },
  { pattern: 'Noto Sans CJK KR:bold', file: 'NotoSansCJK-Bold.ttc', package: 'fonts-noto-cjk' },
];

export function checkFonts() {
  for (const font of LOGO_FONTS) {
    const found = execFileSync('fc-match', ['--format=%{file}', font.pattern], { encoding: 'utf8' });
    if (!found.endsWith(`/${font.file}`)) {
      throw new Error(`font "${font.pattern}" resolves to ${found}; install the Debian package ${font.package}`);
    }
  }
}

// Logo images are drawn at twice the size the title and loading scenes lay them out at
// (760 x 200).
export const LOGO_WIDTH = 1520;
export const LOGO_HEIGHT = 400;

export const LOGOS = [
  { path: 'UI/AppInfo/2_Text_Eng', text: 'Lumaro', family: 'Lobster Two', weight: 'bold', style: 'italic', size: 305, y: 278 },
  { path: 'UI/AppInfo/2_Text', text: '루마로', family: 'Noto Sans CJK KR', weight: 'bold', style: 'normal', size: 290, y: 305 },
];

const FILL_GRADIENT = '<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff9ac6"/>' +
  '<stop offset="0.55" stop-color="#ff4f95"/><stop offset="1" stop-color="#c2307a"/></linearGradient>';
const SHADOW = '<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%"><feGaussianBlur stdDeviation="8"/></filter>';

export function logoSvg(logo) {
  const text = (extra) => `<text x="${LOGO_WIDTH / 2}" y="${logo.y}" text-anchor="middle" font-family="${logo.family}" ` +
    `font-weight="${logo.weight}" font-style="${logo.style}" font-size="${logo.size}" ${extra}>${logo.text}</text>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${LOGO_WIDTH}" height="${LOGO_HEIGHT}" viewBox="0 0 ${LOGO_WIDTH} ${LOGO_HEIGHT}">` +
    `<defs>${FILL_GRADIENT}${SHADOW}</defs>` +
    `<g transform="translate(0 14)" filter="url(#shadow)">${text('fill="#5a1e48" opacity="0.45" stroke="#5a1e48" stroke-width="28" stroke-linejoin="round"')}</g>` +
    text('fill="none" stroke="#ffffff" stroke-width="30" stroke-linejoin="round"') +
    text('fill="url(#fill)"') +
    '</svg>';
}

// A shape drawn as the text is: soft shadow, white edge, the pink gradient inside.
function edged(shape, edge) {
  return `<g transform="translate(0 12)" filter="url(#shadow)" opacity="0.45">${shape(`fill="#5a1e48" stroke="#5a1e48" stroke-width="${edge}" stroke-linejoin="round"`)}</g>` +
    shape(`fill="#ffffff" stroke="#ffffff" stroke-width="${edge}" stroke-linejoin="round"`) +
    shape('fill="url(#fill)"');
}

// A four-pointed sparkle centred at (x, y).
function sparkle(x, y, r, colour) {
  const k = r * 0.28;
  return `<path d="M${x} ${y - r} Q${x + k} ${y - k} ${x + r} ${y} Q${x + k} ${y + k} ${x} ${y + r} ` +
    `Q${x - k} ${y + k} ${x - r} ${y} Q${x - k} ${y - k} ${x} ${y - r}Z" fill="${colour}"/>`;
}

// An instant photo: white frame, a wider lower edge, a small sky-and-hill picture.
function instantPhoto(cx, cy, angle, sky) {
  const w = 300, h = 350, border = 22, bottom = 74;
  const x = cx - w / 2, y = cy - h / 2;
  const px = x + border, py = y + border, pw = w - 2 * border, ph = h - border - bottom;
  return `<g transform="rotate(${angle} ${cx} ${cy})">` +
    `<rect x="${x + 6}" y="${y + 14}" width="${w}" height="${h}" rx="14" fill="#5a1e48" opacity="0.25" filter="url(#shadow)"/>` +
    `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="14" fill="#ffffff"/>` +
    `<rect x="${px}" y="${py}" width="${pw}" height="${ph}" rx="6" fill="${sky}"/>` +
    `<circle cx="${px + pw * 0.72}" cy="${py + ph * 0.3}" r="${pw * 0.1}" fill="#fff6d0"/>` +
    `<path d="M${px} ${py + ph * 0.78} Q${px + pw * 0.35} ${py + ph * 0.52} ${px + pw * 0.62} ${py + ph * 0.74} ` +
    `T${px + pw} ${py + ph * 0.66} V${py + ph} H${px}Z" fill="#9fd8b4"/>` +
    '</g>';
}

// The emblem above the name (laid out at 560 x 280, drawn at twice that).
export const EMBLEM = { path: 'UI/AppInfo/2_Middle', width: 1120, height: 560 };

export function emblemSvg() {
  const { width, height } = EMBLEM;
  const cx = width / 2, cy = 290;
  const heart = (extra) => `<path d="M${cx} ${cy + 190} C${cx - 70} ${cy + 130} ${cx - 250} ${cy + 40} ${cx - 250} ${cy - 80} ` +
    `C${cx - 250} ${cy - 175} ${cx - 175} ${cy - 230} ${cx - 105} ${cy - 230} C${cx - 55} ${cy - 230} ${cx - 18} ${cy - 200} ${cx} ${cy - 160} ` +
    `C${cx + 18} ${cy - 200} ${cx + 55} ${cy - 230} ${cx + 105} ${cy - 230} C${cx + 175} ${cy - 230} ${cx + 250} ${cy - 175} ${cx + 250} ${cy - 80} ` +
    `C${cx + 250} ${cy + 40} ${cx + 70} ${cy + 130} ${cx} ${cy + 190}Z" ${extra}/>`;
  const starPoints = [];
  for (let i = 0; i < 10; i++) {
    const a = -Math.PI / 2 + (i * Math.PI) / 5, r = i % 2 === 0 ? 86 : 36;
    starPoints.push(`${(cx + r * Math.cos(a)).toFixed(1)},${(cy - 20 + r * Math.sin(a)).toFixed(1)}`);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<defs>${FILL_GRADIENT}${SHADOW}` +
    '<linearGradient id="skyA" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#bfe3ff"/><stop offset="1" stop-color="#f3d6ff"/></linearGradient>' +
    '<linearGradient id="skyB" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd2a8"/><stop offset="1" stop-color="#ffb3cf"/></linearGradient>' +
    '<radialGradient id="shine" cx="0.35" cy="0.3" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>' +
    '</defs>' +
    instantPhoto(cx - 250, 300, -16, 'url(#skyA)') +
    instantPhoto(cx + 250, 300, 14, 'url(#skyB)') +
    edged(heart, 34) +
    heart('fill="url(#shine)"') +
    `<polygon points="${starPoints.join(' ')}" fill="#fff3b0" stroke="#ffffff" stroke-width="10" stroke-linejoin="round"/>` +
    sparkle(150, 90, 42, '#ffffff') + sparkle(985, 70, 34, '#fff3b0') + sparkle(1040, 470, 28, '#ffffff') + sparkle(95, 450, 24, '#fff3b0') +
    '</svg>';
}

// The exclamation mark beside the emblem (laid out at 120 x 300, drawn at twice that).
export const EXCLAMATION = { path: 'UI/AppInfo/2_1', width: 240, height: 600 };

export function exclamationSvg() {
  const { width, height } = EXCLAMATION;
  const mark = (extra) => `<g transform="rotate(12 ${width / 2} ${height / 2})">` +
    `<path d="M78 40 Q120 18 162 40 L146 380 Q120 402 94 380 Z" ${extra}/>` +
    `<circle cx="120" cy="492" r="52" ${extra}/></g>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<defs>${FILL_GRADIENT}${SHADOW}</defs>` + edged(mark, 30) + '</svg>';
}

// The age notice's badge (laid out at 300 x 300, drawn at twice that): a red ring and "18" in a
// real typeface, so the 8 is an 8.
export const BADGE = { path: 'UI/Image/Badge_18', width: 600, height: 600, text: '18' };

export function badgeSvg() {
  const { width, height, text } = BADGE;
  const c = width / 2;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<circle cx="${c}" cy="${c}" r="${c - 20}" fill="#e62846"/><circle cx="${c}" cy="${c}" r="${c - 76}" fill="#ffffff"/>` +
    `<text x="${c}" y="${c + 92}" text-anchor="middle" font-family="Noto Sans CJK KR" font-weight="bold" font-size="270" ` +
    `letter-spacing="-8" fill="#e62846">${text}</text></svg>`;
}
