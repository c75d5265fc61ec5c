// What each photo shows, keyed by its English title: the place, the time of day's light, the
// framing and pose, the outfit and the expression. Titles without an entry get one from the
// photo's number, so new content still draws.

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
};

const e = (eyes, mouth, extra = {}) => ({ eyes, mouth, ...extra });

export const THEMES = {
  'First Meeting': { place: 'plaza', light: 'day', framing: 'medium', dx: 0, tilt: -3, outfit: 'blouse', tone: 'main', expression: e('variant02', 'happy01') },
  'Morning Coffee': { place: 'cafe', light: 'morning', framing: 'medium', dx: -40, tilt: 4, outfit: 'apron', tone: 'main', expression: e('variant19', 'happy03') },
  'Window Seat': { place: 'window', light: 'rainy', framing: 'close', dx: 30, tilt: -6, outfit: 'sweater', tone: 'light', flip: true, expression: e('variant12', 'happy13') },
  'City Stroll': { place: 'street', light: 'day', framing: 'wide', dx: 80, tilt: 5, outfit: 'jacket', tone: 'second', expression: e('variant06', 'happy05') },
  'Lunch Break': { place: 'office', light: 'day', framing: 'medium', dx: 60, tilt: -2, outfit: 'blouse', tone: 'light', flip: true, expression: e('variant23', 'happy09') },
  'Bookstore': { place: 'bookstore', light: 'warm', framing: 'medium', dx: 70, tilt: 8, outfit: 'sweater', tone: 'second', expression: e('variant10', 'happy08') },
  'Evening Train': { place: 'train', light: 'dusk', framing: 'close', dx: -30, tilt: -4, outfit: 'coat', tone: 'dark', flip: true, expression: e('variant24', 'happy02') },
  'Sunday Kitchen': { place: 'kitchen', light: 'morning', framing: 'medium', dx: -60, tilt: 6, outfit: 'apron', tone: 'second', expression: e('variant05', 'happy16') },
  'Park Bench': { place: 'park', light: 'day', framing: 'wide', dx: -40, tilt: -5, outfit: 'hoodie', tone: 'main', flip: true, expression: e('variant14', 'happy04') },
  'Summer Festival': { place: 'festival', light: 'evening', framing: 'medium', dx: 20, tilt: 4, outfit: 'dress', tone: 'main', expression: e('variant21', 'happy06', { flowers: true }) },
  'Rooftop Sunset': { place: 'rooftop', light: 'dusk', framing: 'medium', dx: -50, tilt: -7, outfit: 'tee', tone: 'light', flip: true, expression: e('variant04', 'happy15') },
  'Rainy Day': { place: 'rainstreet', light: 'rainy', framing: 'wide', dx: 0, tilt: 3, outfit: 'coat', tone: 'second', expression: e('variant18', 'happy01') },
  'Aquarium Date': { place: 'aquarium', light: 'underwater', framing: 'close', dx: 50, tilt: 6, outfit: 'turtleneck', tone: 'light', flip: true, expression: e('variant07', 'happy08') },
  'Beach Walk': { place: 'beach', light: 'day', framing: 'wide', dx: -70, tilt: -4, outfit: 'tank', tone: 'main', expression: e('variant01', 'happy07') },
  'Night Market': { place: 'nightmarket', light: 'evening', framing: 'medium', dx: 40, tilt: 5, outfit: 'jacket', tone: 'main', flip: true, expression: e('variant20', 'happy05') },
  'Snowy Morning': { place: 'snow', light: 'morning', framing: 'close', dx: 0, tilt: -5, outfit: 'scarf', tone: 'dark', expression: e('variant16', 'happy17') },
  'Cherry Blossoms': { place: 'blossom', light: 'day', framing: 'medium', dx: -30, tilt: 7, outfit: 'blouse', tone: 'second', flip: true, expression: e('variant22', 'happy06', { flowers: true }) },
  'Evening Gown': { place: 'gala', light: 'warm', framing: 'medium', dx: 0, tilt: -3, outfit: 'gown', tone: 'main', expression: e('variant11', 'happy18') },
  'Hot Spring Inn': { place: 'onsen', light: 'dusk', framing: 'medium', dx: -60, tilt: 6, outfit: 'yukata', tone: 'light', flip: true, expression: e('variant19', 'happy14') },
  'Starlit Night': { place: 'starlit', light: 'night', framing: 'medium', dx: 30, tilt: -8, outfit: 'dress', tone: 'dark', expression: e('variant09', 'happy02', { flowers: true }) },
  'Moonlight Balcony': { place: 'balcony', light: 'night', framing: 'close', dx: -50, tilt: 5, outfit: 'gown', tone: 'second', flip: true, expression: e('variant15', 'happy17') },
  'After the Race': { place: 'racetrack', light: 'day', framing: 'medium', dx: 50, tilt: -6, outfit: 'jacket', tone: 'dark', expression: e('variant01', 'happy07') },
  'Our Album': { place: 'album', light: 'warm', framing: 'medium', dx: 0, tilt: 0, outfit: 'gown', tone: 'main', expression: e('variant09', 'happy05', { flowers: true }) },
};

const FALLBACK = Object.values(THEMES);

// The theme of a photo: its English title's entry, else one picked by its number.
export function themeOf(title, number) {
  const clean = (title || '').replace(/[\u201c\u201d"]/g, '');
  return THEMES[clean] || FALLBACK[(Math.max(1, number) - 1) % FALLBACK.length];
}
