// What each photo shows. A theme (keyed by the photo's English title) gives the place, the
// light or lights it may have, the outfits that suit it and its mood; the album's own random
// source (seeded by album and number) then picks the light, outfit, framing, pose and
// expression, so every album is its own sequence of scenes though some titles recur.
// Titles without an entry get a theme from the photo's number, so new content still draws.
import { faceBox } from './figure.mjs';
import { hashText, seeded } from './random.mjs';

// light: colour and strength of the time of day over the whole picture, and where the warm
// glow comes from.
export const LIGHTS = {
  morning: { tint: 'fff2c8', amount: 0.08, glow: [560, 200, 'fff2b8', 0.35] },
  day: { tint: 'ffffff', amount: 0, glow: [600, 120, 'ffffff', 0.25] },
  afternoon: { tint: 'ffe0b0', amount: 0.08, glow: [140, 260, 'ffe6b0', 0.3] },
  rainy: { tint: '8090a8', amount: 0.16, glow: [360, 300, 'dfe8f5', 0.15] },
  dusk: { tint: 'ff9a6a', amount: 0.14, glow: [360, 760, 'ffb36a', 0.4] },
  evening: { tint: '6a4a9a', amount: 0.16, glow: [600, 700, 'ffd27a', 0.3] },
  night: { tint: '2a2a6a', amount: 0.28, glow: [500, 300, 'fff6d8', 0.3] },
  warm: { tint: 'ffb347', amount: 0.12, glow: [360, 240, 'ffd27a', 0.4] },
  underwater: { tint: '0a4a8a', amount: 0.3, glow: [360, 0, 'b8f0ff', 0.3] },
  red: { tint: 'c0303a', amount: 0.22, glow: [360, 200, 'ff8a7a', 0.35] },
};

// Expressions by mood: eyes and mouths of the style. Only these mouths are drawn: the style's
// others (a grin with a grid of teeth, a dripping, wavy or nicked mouth, a stuck-out tongue)
// read as wounds or oddities on a portrait.
export const MOUTHS = ['happy01', 'happy02', 'happy03', 'happy05', 'happy06', 'happy08', 'happy13', 'happy14'];
const MOODS = {
  bright: { eyes: ['variant02', 'variant04', 'variant10', 'variant16', 'variant20', 'variant21', 'variant24'], mouths: ['happy01', 'happy05', 'happy06', 'happy08'] },
  gentle: { eyes: ['variant06', 'variant11', 'variant12', 'variant14', 'variant23', 'variant24'], mouths: ['happy02', 'happy03', 'happy13', 'happy01'] },
  playful: { eyes: ['variant01', 'variant18', 'variant19', 'variant22', 'variant20'], mouths: ['happy05', 'happy08', 'happy01', 'happy06'] },
  dreamy: { eyes: ['variant09', 'variant19', 'variant11', 'variant07', 'variant12'], mouths: ['happy02', 'happy13', 'happy14', 'happy03'] },
  calm: { eyes: ['variant13', 'variant08', 'variant17', 'variant06', 'variant14'], mouths: ['happy14', 'happy03', 'happy02', 'happy13'] },
};

const t = (place, light, outfit, mood, extra = {}) => ({ place, light, outfit, mood, ...extra });

export const THEMES = {
  // Where each album's first photo is taken: at her work.
  'First Meeting': t({ 1001: 'counter', 1002: 'gallery', 1003: 'studio', 1004: 'library', 1005: 'deck', other: 'plaza' },
    ['day', 'morning'], ['blouse', 'tee'], 'bright'),
  'Morning Coffee': t('cafe', ['morning', 'day'], ['apron', 'sweater', 'blouse'], 'gentle'),
  'Window Seat': t('window', ['rainy'], ['sweater', 'turtleneck'], 'dreamy'),
  'City Stroll': t('street', ['day', 'afternoon'], ['jacket', 'coat', 'tee'], 'bright'),
  'Lunch Break': t('office', ['day'], ['blouse', 'sweater'], 'playful'),
  'Bookstore': t('bookstore', ['warm'], ['sweater', 'coat'], 'calm'),
  'Evening Train': t('train', ['dusk'], ['coat', 'jacket'], 'dreamy'),
  'Sunday Kitchen': t('kitchen', ['morning', 'day'], ['apron', 'tee'], 'playful'),
  'Park Bench': t('park', ['day', 'afternoon'], ['hoodie', 'tee', 'sweater'], 'bright'),
  'Summer Festival': t('festival', ['evening'], ['dress', 'yukata'], 'playful', { flowers: true }),
  'Rooftop Sunset': t('rooftop', ['dusk'], ['tee', 'jacket', 'dress'], 'dreamy'),
  'Rainy Day': t('rainstreet', ['rainy'], ['coat'], 'gentle'),
  'Aquarium Date': t('aquarium', ['underwater'], ['turtleneck', 'blouse'], 'dreamy'),
  'Beach Walk': t('beach', ['day', 'afternoon'], ['tank', 'dress'], 'bright'),
  'Night Market': t('nightmarket', ['evening'], ['jacket', 'hoodie', 'dress'], 'playful'),
  'Snowy Morning': t('snow', ['morning'], ['scarf'], 'gentle'),
  'Cherry Blossoms': t('blossom', ['day'], ['blouse', 'dress'], 'bright', { flowers: true }),
  'Evening Gown': t('gala', ['warm'], ['gown'], 'dreamy'),
  'Hot Spring Inn': t('onsen', ['dusk'], ['yukata'], 'calm'),
  'Starlit Night': t('starlit', ['night'], ['dress', 'gown'], 'dreamy', { flowers: true }),
  'Moonlight Balcony': t('balcony', ['night'], ['gown', 'dress'], 'gentle'),
  'After the Race': t('racetrack', ['day', 'afternoon'], ['jacket', 'hoodie', 'tee'], 'bright'),
  'Our Album': t('album', ['warm'], ['gown', 'dress'], 'gentle', { flowers: true }),
  // The characters' own.
  'Behind the Counter': t('counter', ['morning'], ['apron'], 'bright'),
  'Latte Art': t('counter', ['warm'], ['apron'], 'playful'),
  'Autumn Leaves': t('autumn', ['afternoon'], ['coat', 'scarf'], 'bright'),
  'Closing Time': t('counter', ['evening'], ['sweater', 'apron'], 'dreamy'),
  'Darkroom': t('darkroom', ['red'], ['tee', 'jacket'], 'calm'),
  'Gallery Opening': t('gallery', ['day'], ['blouse', 'dress'], 'gentle'),
  'Golden Hour': t('autumn', ['dusk'], ['jacket', 'tee'], 'calm'),
  'Test Shot': t('gallery', ['warm'], ['turtleneck', 'jacket'], 'playful'),
  'At the Barre': t('studio', ['morning'], ['tank'], 'calm'),
  'Mirror Practice': t('studio', ['day'], ['tank', 'tee'], 'bright'),
  'Autumn Stretch': t('autumn', ['afternoon'], ['hoodie', 'sweater'], 'playful'),
  'Curtain Call': t('gala', ['warm'], ['dress'], 'dreamy', { flowers: true }),
  'Reading Room': t('library', ['warm'], ['sweater', 'blouse'], 'gentle'),
  'Gallery Visit': t('gallery', ['day'], ['coat', 'turtleneck'], 'calm'),
  'Rare Books': t('library', ['evening'], ['blouse', 'sweater'], 'playful'),
  'Late Shift': t('library', ['night'], ['turtleneck', 'coat'], 'dreamy'),
  'Research Vessel': t('deck', ['day'], ['hoodie', 'jacket'], 'bright'),
  'The Lab': t('lab', ['underwater'], ['tee', 'turtleneck'], 'calm'),
  'Sea Breeze': t('deck', ['dusk'], ['hoodie', 'tank'], 'dreamy'),
  'Night Log': t('lab', ['night'], ['sweater', 'hoodie'], 'gentle'),
};

const FALLBACK = Object.values(THEMES);

const FRAMINGS = ['close', 'medium', 'medium', 'wide'];
// The part of a 9:16 picture the main screen leaves open: below the album line, left of the
// side menu, above the gacha sheet (with a little room to spare).
const OPEN = { x0: 12, x1: 536, y0: 222, y1: 924 };
const TONES = ['main', 'second', 'light', 'dark'];

// The scene of a photo record { AlbumID, No } with its English title: place, light, outfit,
// framing, pose (dx, tilt, flip), tone and expression { eyes, mouth, flowers }. The character
// leans the expression towards her own eyes where the mood allows.
export function sceneOf(photo, title, character) {
  const clean = (title || '').replace(/[\u201c\u201d"]/g, '');
  const theme = THEMES[clean] || FALLBACK[(Math.max(1, photo.No) - 1) % FALLBACK.length];
  const rnd = seeded(hashText(`scene-${photo.AlbumID}-${photo.No}`));
  const pick = (list) => list[Math.floor(rnd() * list.length)];
  const place = typeof theme.place === 'string' ? theme.place : theme.place[photo.AlbumID] || theme.place.other;
  const mood = MOODS[character.mood && rnd() < 0.35 ? character.mood : theme.mood];
  const ownEyes = mood.eyes.filter((e) => character.eyes.includes(e));
  const eyes = pick(ownEyes.length && rnd() < 0.7 ? ownEyes : mood.eyes);
  const mouth = pick(mood.mouths);
  if (!MOUTHS.includes(mouth)) throw new Error(`mouth ${mouth} is not one of the allowed mouths`);
  const framing = pick(FRAMINGS);
  const flip = rnd() < 0.5;
  const tilt = Math.round((rnd() * 2 - 1) * 8);
  // On a 9:16 screen the main view shows the whole picture: the face keeps to the part its
  // album line, side menu and gacha sheet leave open (OPEN, in picture pixels), however large
  // the framing draws the head, which way it turns and how it tilts.
  const at = faceBox({ framing, dx: 0, tilt, flip }, 720, 1280);
  const right = OPEN.x1 - (at.x + at.w);
  const left = Math.min(at.x - OPEN.x0, Math.max(framing === 'wide' ? 110 : 70, -right));
  const dy = Math.min(0, OPEN.y1 - (at.y + at.h));
  return {
    place,
    light: pick(theme.light),
    outfit: pick(theme.outfit),
    framing,
    dx: Math.round(Math.min(right, -left + rnd() * Math.max(0, left + right))),
    dy: Math.round(dy),
    tilt,
    flip,
    tone: pick(TONES),
    expression: { eyes, mouth, flowers: !!theme.flowers && rnd() < 0.8 },
  };
}
