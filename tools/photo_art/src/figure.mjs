// The character in a photo: her shoulders and outfit (our own drawing), her head (the style's)
// and what she wears in front, placed by the photo's framing.
import { headSvg } from './characters.mjs';
import { n } from './random.mjs';

// Framings: head scale and where the neck's base sits on the 720 x 1280 picture.
const FRAMINGS = {
  close: { scale: 0.8, y: 990 },
  medium: { scale: 0.72, y: 990 },
  wide: { scale: 0.54, y: 1000 },
};

const NECK_X = 480;
const NECK_Y = 880;

// Shoulders from the neck outwards, in head units; the neckline closes the shape.
const SHOULDERS = 'M 380 900 C 300 930 170 945 112 1012 C 62 1072 40 1200 30 1900 L 930 1900 ' +
  'C 920 1200 898 1072 848 1012 C 790 945 660 930 580 900';
const NECKLINES = {
  crew: 'Q 480 1000 380 900 Z',
  vee: 'L 480 1110 Z',
  scoop: 'Q 480 1150 380 900 Z',
};

function shade(hex, amount) {
  const v = parseInt(hex, 16);
  const ch = (s) => Math.max(0, Math.min(255, Math.round(((v >> s) & 255) * (1 + amount))));
  return ((ch(16) << 16) | (ch(8) << 8) | ch(0)).toString(16).padStart(6, '0');
}

// Behind the head: the skin of neck and chest, then the outfit's body.
function outfitBack(kind, c1, c2, skin) {
  const dark = shade(c1, -0.25);
  const parts = [`<path d="M 392 800 L 568 800 L 640 1060 L 320 1060 Z" fill="#${skin}"/>`];
  const body = (neck, fill = c1) => parts.push(`<path d="${SHOULDERS} ${NECKLINES[neck]}" fill="#${fill}"/>`);
  switch (kind) {
    case 'tee': body('crew'); break;
    case 'sweater':
      body('crew');
      for (let x = 150; x < 860; x += 60) parts.push(`<path d="M ${x} 1080 L ${x} 1900" stroke="#${dark}" stroke-width="10" opacity="0.35"/>`);
      parts.push(`<path d="M 380 900 Q 480 1000 580 900" stroke="#${dark}" stroke-width="26" fill="none"/>`);
      break;
    case 'blouse':
      body('vee');
      parts.push(`<path d="M 380 900 L 470 1040 L 330 1010 Z M 580 900 L 490 1040 L 630 1010 Z" fill="#${c2}"/>`);
      break;
    case 'apron':
      body('crew', c2);
      parts.push(`<path d="M 300 1060 L 660 1060 L 700 1900 L 260 1900 Z" fill="#${c1}"/>`,
        `<path d="M 330 1060 L 300 930 M 630 1060 L 660 930" stroke="#${c1}" stroke-width="22"/>`,
        `<rect x="420" y="1150" width="120" height="80" rx="14" fill="#${shade(c1, 0.25)}"/>`);
      break;
    case 'jacket':
      body('vee', c2);
      parts.push(`<path d="M 112 1012 C 200 940 300 930 380 900 L 470 1200 L 430 1900 L 30 1900 C 40 1200 62 1072 112 1012 Z" fill="#${c1}"/>`,
        `<path d="M 848 1012 C 760 940 660 930 580 900 L 490 1200 L 530 1900 L 930 1900 C 920 1200 898 1072 848 1012 Z" fill="#${c1}"/>`,
        `<path d="M 380 900 L 440 1120 L 360 1060 Z M 580 900 L 520 1120 L 600 1060 Z" fill="#${dark}"/>`);
      break;
    case 'dress':
      parts.push(`<path d="${SHOULDERS} Q 480 1150 380 900 Z" fill="#${skin}"/>`,
        `<path d="M 150 1080 Q 480 1180 810 1080 L 930 1900 L 30 1900 Z" fill="#${c1}"/>`,
        `<path d="M 250 1100 L 300 950 M 710 1100 L 660 950" stroke="#${c1}" stroke-width="20"/>`);
      break;
    case 'gown':
      parts.push(`<path d="${SHOULDERS} Q 480 1150 380 900 Z" fill="#${skin}"/>`,
        `<path d="M 90 1150 Q 300 1110 480 1190 Q 660 1110 870 1150 L 930 1900 L 30 1900 Z" fill="#${c1}"/>`,
        `<path d="M 90 1150 Q 300 1110 480 1190 Q 660 1110 870 1150" stroke="#${shade(c1, 0.35)}" stroke-width="14" fill="none"/>`);
      break;
    case 'yukata':
      body('vee');
      for (let i = 0; i < 14; i++) {
        const x = 90 + (i * 137) % 760, y = 1120 + (i * 211) % 700;
        parts.push(`<circle cx="${x}" cy="${y}" r="26" fill="#${c2}" opacity="0.8"/>`);
      }
      parts.push(`<path d="M 380 900 L 560 1260 L 610 1230 L 440 900 Z" fill="#${shade(c2, -0.1)}"/>`,
        `<path d="M 580 900 L 420 1220 L 470 1250 L 620 930 Z" fill="#${shade(c1, -0.3)}"/>`);
      break;
    case 'coat':
      body('crew', c1);
      parts.push(`<path d="M 480 1000 L 480 1900" stroke="#${dark}" stroke-width="12"/>`,
        `<circle cx="520" cy="1300" r="16" fill="#${dark}"/><circle cx="520" cy="1500" r="16" fill="#${dark}"/>`);
      break;
    case 'hoodie':
      parts.push(`<path d="M 250 960 Q 480 760 710 960 L 760 1040 L 200 1040 Z" fill="#${dark}"/>`);
      body('crew');
      parts.push(`<path d="M 430 1000 L 420 1150 M 530 1000 L 540 1150" stroke="#${c2}" stroke-width="10"/>`);
      break;
    case 'tank':
      parts.push(`<path d="${SHOULDERS} Q 480 1150 380 900 Z" fill="#${skin}"/>`,
        `<path d="M 230 1100 Q 480 1170 730 1100 L 800 1900 L 160 1900 Z" fill="#${c1}"/>`,
        `<path d="M 270 1110 L 320 960 M 690 1110 L 640 960" stroke="#${c1}" stroke-width="26"/>`);
      break;
    default: body('crew');
  }
  return parts.join('');
}

// In front of the head: scarves, collars, necklaces and the camera strap.
function outfitFront(kind, c1, c2, accessory) {
  const parts = [];
  if (kind === 'scarf') {
    parts.push(`<path d="M 330 860 Q 480 960 630 860 L 650 950 Q 480 1060 310 950 Z" fill="#${c2}"/>`,
      `<path d="M 560 960 L 620 1260 L 520 1270 L 500 980 Z" fill="#${shade(c2, -0.12)}"/>`);
    for (let x = 540; x <= 610; x += 24) parts.push(`<path d="M ${x} 1262 L ${x - 4} 1300" stroke="#${c2}" stroke-width="8"/>`);
  }
  if (kind === 'turtleneck') parts.push(`<rect x="370" y="820" width="220" height="130" rx="40" fill="#${shade(c1, -0.1)}"/>`);
  if (kind === 'gown') {
    parts.push('<path d="M 380 930 Q 480 1030 580 930" stroke="#f4e3a1" stroke-width="8" fill="none"/>');
    for (let i = 0; i < 7; i++) {
      const t = i / 6, x = 380 + 200 * t, y = 930 + 100 * 4 * t * (1 - t) * 0.9;
      parts.push(`<circle cx="${n(x)}" cy="${n(y)}" r="${i === 3 ? 22 : 12}" fill="#${i === 3 ? c2 : 'fff6d8'}" stroke="#e8c25a" stroke-width="4"/>`);
    }
  }
  if (accessory === 'camera' && kind !== 'gown' && kind !== 'yukata') {
    parts.push('<path d="M 340 930 L 600 1130" stroke="#2a2a30" stroke-width="18" fill="none"/>',
      '<path d="M 620 930 L 600 1130" stroke="#2a2a30" stroke-width="18" fill="none"/>',
      '<rect x="470" y="1090" width="260" height="170" rx="26" fill="#2a2a30"/>',
      '<rect x="490" y="1070" width="80" height="40" rx="10" fill="#3c3c44"/>',
      '<circle cx="600" cy="1175" r="62" fill="#50505a"/><circle cx="600" cy="1175" r="40" fill="#1a2b4a"/>',
      '<circle cx="586" cy="1160" r="12" fill="#ffffff" opacity="0.7"/>');
  }
  return parts.join('');
}

// Long hair of our own, falling from behind the head over the shoulders: the silhouette that
// tells a long-haired character from a short-haired one at thumbnail size.
function backHairSvg(kind, colour) {
  const dark = shade(colour, -0.18);
  if (kind === 'waves') {
    const lock = (x0, dir) => `<path d="M ${x0} 430 C ${x0 - dir * 90} 620 ${x0 - dir * 20} 760 ${x0 - dir * 110} 900 ` +
      `C ${x0 - dir * 170} 1000 ${x0 - dir * 60} 1120 ${x0 - dir * 140} 1260 C ${x0 - dir * 40} 1250 ${x0 + dir * 40} 1180 ${x0 + dir * 30} 1060 ` +
      `C ${x0 + dir * 20} 940 ${x0 + dir * 110} 860 ${x0 + dir * 90} 700 Z" fill="#${colour}"/>` +
      `<path d="M ${x0 - dir * 30} 640 C ${x0 - dir * 70} 800 ${x0 - dir * 10} 900 ${x0 - dir * 70} 1080" stroke="#${dark}" stroke-width="12" fill="none" opacity="0.6"/>`;
    return lock(300, 1) + lock(660, -1);
  }
  if (kind === 'straight') {
    const panel = (x0, x1, dir) => `<path d="M ${x0} 420 L ${x1} 420 L ${x1 + dir * 20} 1380 Q ${(x0 + x1) / 2} 1410 ${x0 - dir * 20} 1370 Z" fill="#${colour}"/>` +
      `<path d="M ${(x0 + x1) / 2} 520 L ${(x0 + x1) / 2 + dir * 10} 1340" stroke="#${dark}" stroke-width="10" opacity="0.5"/>`;
    return panel(250, 370, -1) + panel(610, 730, 1);
  }
  return '';
}

// Where the face (forehead to chin, ear to ear) lies in the head's own units.
const FACE = { x0: 300, y0: 240, x1: 730, y1: 760 };

// The figure's placement on the picture: a point of the head's units to picture pixels.
function placement(pose) {
  const framing = FRAMINGS[pose.framing] || FRAMINGS.medium;
  const f = { ...framing, y: framing.y + (pose.dy || 0) };
  const x = 360 + (pose.dx || 0);
  const flip = pose.flip ? -1 : 1;
  const a = ((pose.tilt || 0) * Math.PI) / 180;
  const map = ([px, py]) => {
    const lx = (px - NECK_X) * f.scale * flip, ly = (py - NECK_Y) * f.scale;
    return [x + lx * Math.cos(a) - ly * Math.sin(a), f.y + lx * Math.sin(a) + ly * Math.cos(a)];
  };
  return { f, x, flip, map };
}

// The face's box on the 720 x 1280 picture: { x, y, w, h } in pixels, cut to the picture.
export function faceBox(pose, width, height) {
  const { map } = placement(pose);
  const corners = [[FACE.x0, FACE.y0], [FACE.x1, FACE.y0], [FACE.x0, FACE.y1], [FACE.x1, FACE.y1]].map(map);
  const xs = corners.map((c) => c[0]), ys = corners.map((c) => c[1]);
  const x0 = Math.max(0, Math.min(...xs)), y0 = Math.max(0, Math.min(...ys));
  const x1 = Math.min(width, Math.max(...xs)), y1 = Math.min(height, Math.max(...ys));
  return { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
}

// The whole figure as an SVG group on the 720 x 1280 picture.
// pose: { framing, dx, tilt, flip, outfit, tone } and expression: { eyes, mouth, flowers }.
export function figureSvg(character, pose, expression, seed, id) {
  const { f, x, flip } = placement(pose);
  const [p0, p1, p2, p3] = character.palette;
  const tones = { main: [p0, p2], second: [p1, p3], light: [p2, p0], dark: [p3, p1] };
  const [c1, c2] = tones[pose.tone || 'main'];
  const head = headSvg(character, expression, seed).replaceAll('viewboxMask', `headMask${id}`);
  const transform = `translate(${n(x)} ${n(f.y)}) rotate(${n(pose.tilt || 0)}) scale(${n(f.scale * flip)} ${n(f.scale)}) ` +
    `translate(${-NECK_X} ${-NECK_Y})`;
  return `<g transform="${transform}">${outfitBack(pose.outfit, c1, c2, character.skinColor)}` +
    backHairSvg(character.backHair, character.hairColor) +
    `<g>${head}</g>${outfitFront(pose.outfit, c1, c2, character.accessory)}</g>`;
}
