// The title's text logo: the game's name in a real typeface, white-edged on a soft shadow.
// The Korean logo writes the name in Hangul; every other language shows the Latin one.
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

// Logo images are drawn at twice the size the title lays them out at (760 x 160).
export const LOGO_WIDTH = 1520;
export const LOGO_HEIGHT = 320;

export const LOGOS = [
  { path: 'UI/AppInfo/2_Text_Eng', text: 'Lumaro', family: 'Lobster Two', weight: 'bold', style: 'italic', size: 250, y: 238 },
  { path: 'UI/AppInfo/2_Text', text: '루마로', family: 'Noto Sans CJK KR', weight: 'bold', style: 'normal', size: 210, y: 236 },
];

export function logoSvg(logo) {
  const text = (extra) => `<text x="${LOGO_WIDTH / 2}" y="${logo.y}" text-anchor="middle" font-family="${logo.family}" ` +
    `font-weight="${logo.weight}" font-style="${logo.style}" font-size="${logo.size}" ${extra}>${logo.text}</text>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${LOGO_WIDTH}" height="${LOGO_HEIGHT}" viewBox="0 0 ${LOGO_WIDTH} ${LOGO_HEIGHT}">` +
    '<defs><linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff9ac6"/>' +
    '<stop offset="0.55" stop-color="#ff4f95"/><stop offset="1" stop-color="#c2307a"/></linearGradient>' +
    '<filter id="shadow" x="-10%" y="-10%" width="120%" height="140%"><feGaussianBlur stdDeviation="8"/></filter></defs>' +
    `<g transform="translate(0 14)" filter="url(#shadow)">${text('fill="#5a1e48" opacity="0.45" stroke="#5a1e48" stroke-width="28" stroke-linejoin="round"')}</g>` +
    text('fill="none" stroke="#ffffff" stroke-width="30" stroke-linejoin="round"') +
    text('fill="url(#fill)"') +
    '</svg>';
}
