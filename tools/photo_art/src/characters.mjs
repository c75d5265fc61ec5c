// The album characters: one fixed look per album (face, hair, colours, signature accessory),
// drawn with the Lorelei style of DiceBear. Only the expression changes from photo to photo,
// so a character stays recognisable across her album.
import { createAvatar } from '@dicebear/core';
import * as lorelei from '@dicebear/lorelei';
import { hashText, seeded } from './random.mjs';

// Per album: the style's fixed options and the colours of her clothes.
// palette: [signature, second, light, dark] colours of her outfits.
const CHARACTERS = {
  1001: { // café barista: warm brown waves, green and cream
    hair: 'variant35', hairColor: '7a4427', skinColor: 'f6d2b8', head: 'variant01', nose: 'variant04',
    eyebrows: 'variant05', eyesColor: '3b2416', earrings: 'variant01', mouthColor: 'c7555c',
    palette: ['3f8f6b', 'e9d8b8', 'f7efe2', '2f4d43'], accessory: 'none',
  },
  1002: { // photographer: black bob, red and charcoal, a camera on a strap
    hair: 'variant40', hairColor: '1c1a26', skinColor: 'f3d6bd', head: 'variant02', nose: 'variant02',
    eyebrows: 'variant03', eyesColor: '1c1a26', earrings: 'none', mouthColor: 'b8424f',
    palette: ['c8414b', '3a3d4a', 'f2ece6', '22242c'], accessory: 'camera',
  },
  1003: { // ballet instructor: dark hair in a high bun, rose and lilac
    hair: 'variant45', hairColor: '2d1d1a', skinColor: 'f8dcc8', head: 'variant03', nose: 'variant01',
    eyebrows: 'variant08', eyesColor: '2d1d1a', earrings: 'variant03', mouthColor: 'd35f7a',
    palette: ['e58aa8', 'b9a3d9', 'fbe8ef', '6d4a7a'], accessory: 'none',
  },
  1004: { // librarian: long blonde hair, round glasses, navy and mustard
    hair: 'variant21', hairColor: 'e2bd6e', skinColor: 'fbe4d5', head: 'variant04', nose: 'variant05',
    eyebrows: 'variant10', eyesColor: '3a5a8c', earrings: 'none', glasses: 'variant01', mouthColor: 'c45b62',
    palette: ['2e4a7d', 'd9a53a', 'f3eddf', '1e2c48'], accessory: 'glasses',
  },
  1005: { // marine biologist: short auburn curls, freckles, teal and coral
    hair: 'variant24', hairColor: 'a0452a', skinColor: 'e9b994', head: 'variant02', nose: 'variant03',
    eyebrows: 'variant12', eyesColor: '2f5b4f', earrings: 'variant02', freckles: true, mouthColor: 'b9505a',
    palette: ['1f9aa0', 'f08a6a', 'e8f6f2', '175a63'], accessory: 'none',
  },
};

const HAIRS = ['variant35', 'variant40', 'variant45', 'variant21', 'variant24', 'variant16', 'variant31'];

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
    palette: [hex(), hex(), 'f5f0ea', '2a2a33'], accessory: 'none',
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
    eyesColor: [character.eyesColor], eyebrowsColor: [character.hairColor === 'e2bd6e' ? '8a6a3a' : '1c1a26'],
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
