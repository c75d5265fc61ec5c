// The album characters: one fixed look per album (face, hair, colours, signature accessory),
// drawn with the Lorelei style of DiceBear. Only the expression changes from photo to photo,
// so a character stays recognisable across her album.
import { createAvatar } from '@dicebear/core';
import * as lorelei from '@dicebear/lorelei';
import { hashText, seeded } from './random.mjs';

// Per album: the style's fixed options, the colours of her clothes, and what tells her apart at
// a glance, before any accessory: the shape of her hair (the style's hair and, for long hair,
// our own hair falling behind her shoulders) and its colour, each far from the others'.
// palette: [signature, second, light, dark] colours of her outfits. mood and eyes: the
// expressions she leans to.
const CHARACTERS = {
  1001: { // café barista: long chestnut waves to her chest, green and cream
    hair: 'variant35', hairColor: '6b3a1f', backHair: 'waves', skinColor: 'f6d2b8', head: 'variant01', nose: 'variant04',
    eyebrows: 'variant05', eyesColor: '3b2416', earrings: 'variant01', mouthColor: 'c7555c',
    palette: ['3f8f6b', 'e9d8b8', 'f7efe2', '2f4d43'], accessory: 'none',
    mood: 'bright', eyes: ['variant02', 'variant10', 'variant21', 'variant12', 'variant19'],
  },
  1002: { // photographer: a short, sleek jet-black bob, red and charcoal, a camera on a strap
    hair: 'variant40', hairColor: '15141c', skinColor: 'f3d6bd', head: 'variant02', nose: 'variant02',
    eyebrows: 'variant03', eyesColor: '1c1a26', earrings: 'none', mouthColor: 'b8424f',
    palette: ['c8414b', '3a3d4a', 'f2ece6', '22242c'], accessory: 'camera',
    mood: 'calm', eyes: ['variant08', 'variant17', 'variant06', 'variant18', 'variant23'],
  },
  1003: { // ballet instructor: plum-red hair in a high round bun, the neck bare, rose and lilac
    hair: 'variant14', hairColor: '8a2f5a', skinColor: 'f8dcc8', head: 'variant03', nose: 'variant01',
    eyebrows: 'variant08', eyesColor: '4a2030', earrings: 'variant03', mouthColor: 'd35f7a',
    palette: ['e58aa8', 'b9a3d9', 'fbe8ef', '6d4a7a'], accessory: 'none',
    mood: 'gentle', eyes: ['variant11', 'variant12', 'variant23', 'variant09', 'variant19'],
  },
  1004: { // librarian: long straight platinum hair down her back, round glasses, navy and mustard
    hair: 'variant21', hairColor: 'efd9a0', backHair: 'straight', skinColor: 'fbe4d5', head: 'variant04', nose: 'variant05',
    eyebrows: 'variant10', eyesColor: '3a5a8c', earrings: 'none', glasses: 'variant01', mouthColor: 'c45b62',
    palette: ['2e4a7d', 'd9a53a', 'f3eddf', '1e2c48'], accessory: 'glasses',
    mood: 'gentle', eyes: ['variant14', 'variant06', 'variant24', 'variant13'],
  },
  1005: { // marine biologist: a bright copper side ponytail, freckles, teal and coral
    hair: 'variant31', hairColor: 'd2622a', skinColor: 'e9b994', head: 'variant02', nose: 'variant03',
    eyebrows: 'variant12', eyesColor: '2f5b4f', earrings: 'variant02', freckles: true, mouthColor: 'b9505a',
    palette: ['1f9aa0', 'f08a6a', 'e8f6f2', '175a63'], accessory: 'none',
    mood: 'playful', eyes: ['variant04', 'variant16', 'variant20', 'variant01', 'variant22'],
  },
};

const HAIRS = ['variant35', 'variant40', 'variant14', 'variant21', 'variant31', 'variant16', 'variant24'];

// The look of an album; albums without their own entry get one from their id.
export function characterOf(albumId) {
  if (CHARACTERS[albumId]) return CHARACTERS[albumId];
  const rnd = seeded(hashText(`album-${albumId}`));
  const pick = (list) => list[Math.floor(rnd() * list.length)];
  const hex = () => Math.floor(rnd() * 0xffffff).toString(16).padStart(6, '0');
  return {
    hair: pick(HAIRS), hairColor: pick(['3b2416', '1c1a26', 'e2bd6e', 'a0452a', '6d4a7a']),
    skinColor: pick(['f6d2b8', 'f3d6bd', 'e9b994', 'c98e6b']), head: 'variant01', nose: 'variant01',
    eyebrows: 'variant05', eyesColor: '2a2a2a', earrings: 'none', mouthColor: 'c45b62',
    palette: [hex(), hex(), 'f5f0ea', '2a2a33'], accessory: 'none', mood: 'bright', eyes: [],
  };
}

// The character's head and neck as an SVG fragment (980 x 980 units, neck base near (480, 880)),
// with one expression: eyes and mouth are variants of the style.
export function headSvg(character, expression, seed) {
  const options = {
    seed: String(seed),
    hair: [character.hair], hairColor: [character.hairColor], skinColor: [character.skinColor],
    head: [character.head], nose: [character.nose], eyebrows: [character.eyebrows],
    eyes: [expression.eyes], mouth: [expression.mouth],
    eyesColor: [character.eyesColor], eyebrowsColor: [character.eyebrowsColor || (parseInt(character.hairColor.slice(0, 2), 16) > 0xc0 ? '8a6a3a' : '1c1a26')],
    mouthColor: [character.mouthColor], noseColor: ['2a1c18'],
    glassesProbability: character.glasses ? 100 : 0, glasses: character.glasses ? [character.glasses] : undefined,
    glassesColor: ['2a2a33'],
    earringsProbability: character.earrings !== 'none' ? 100 : 0,
    earrings: character.earrings !== 'none' ? [character.earrings] : undefined, earringsColor: ['e8c25a'],
    frecklesProbability: character.freckles ? 100 : 0, frecklesColor: ['b0643f'],
    beardProbability: 0,
    hairAccessoriesProbability: expression.flowers ? 100 : 0, hairAccessoriesColor: [character.palette[0]],
  };
  for (const key of Object.keys(options)) if (options[key] === undefined) delete options[key];
  const svg = createAvatar(lorelei, options).toString();
  // Keep the drawing, drop the outer element and its metadata: the scene places it.
  const body = svg.replace(/^<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '').replace(/<metadata[\s\S]*?<\/metadata>/, '');
  return body;
}
