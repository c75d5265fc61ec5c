// The places behind the character, drawn on a 720 x 1280 picture. Each place takes a random
// source (seeded by the photo) for its scattered details, so two photos of one place differ.
import { n } from './random.mjs';

export const W = 720;
export const H = 1280;

let gradientCount = 0;
// Ids start again for every picture, so a picture does not depend on the ones drawn before it.
export function resetIds() { gradientCount = 0; }
// A vertical gradient as a fill; the definition goes into defs.
function vgrad(defs, stops) {
  const id = `g${gradientCount++}`;
  const s = stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="#${c}" stop-opacity="${a}"/>`).join('');
  defs.push(`<linearGradient id="${id}" x1="0" y1="0" x2="0" y2="1">${s}</linearGradient>`);
  return `url(#${id})`;
}
function rgrad(defs, stops) {
  const id = `g${gradientCount++}`;
  const s = stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="#${c}" stop-opacity="${a}"/>`).join('');
  defs.push(`<radialGradient id="${id}">${s}</radialGradient>`);
  return `url(#${id})`;
}

const rect = (x, y, w, h, fill, extra = '') => `<rect x="${n(x)}" y="${n(y)}" width="${n(w)}" height="${n(h)}" fill="${fill}" ${extra}/>`;
const circle = (x, y, r, fill, extra = '') => `<circle cx="${n(x)}" cy="${n(y)}" r="${n(r)}" fill="${fill}" ${extra}/>`;

function sky(defs, top, bottom, h = H) {
  return rect(0, 0, W, h, vgrad(defs, [[0, top], [1, bottom]]));
}

function trees(rnd, count, y0, y1, colours, trunk = '6b4a34') {
  const out = [];
  for (let i = 0; i < count; i++) {
    const x = rnd() * W, y = y0 + rnd() * (y1 - y0), r = 60 + rnd() * 70;
    out.push(rect(x - 8, y, 16, r * 1.3, `#${trunk}`));
    for (let k = 0; k < 4; k++) out.push(circle(x + (rnd() - 0.5) * r, y - rnd() * r * 0.6, r * (0.55 + rnd() * 0.3), `#${colours[k % colours.length]}`));
  }
  return out.join('');
}

function buildings(rnd, y, colours, windowColour, lit = 0.3, minH = 200, maxH = 520) {
  const out = [];
  for (let x = -20; x < W + 20;) {
    const w = 90 + rnd() * 110, h = minH + rnd() * (maxH - minH), c = colours[Math.floor(rnd() * colours.length)];
    out.push(rect(x, y - h, w, h + 400, `#${c}`));
    for (let wy = y - h + 30; wy < y - 20; wy += 56) {
      for (let wx = x + 16; wx < x + w - 30; wx += 40) {
        out.push(rect(wx, wy, 22, 32, `#${windowColour}`, `opacity="${rnd() < lit ? 0.95 : 0.35}"`));
      }
    }
    x += w + 6;
  }
  return out.join('');
}

function bokeh(rnd, count, colours, y0 = 0, y1 = H, rMin = 14, rMax = 46, opacity = 0.45) {
  const out = [];
  for (let i = 0; i < count; i++) {
    out.push(circle(rnd() * W, y0 + rnd() * (y1 - y0), rMin + rnd() * (rMax - rMin), `#${colours[i % colours.length]}`, `opacity="${n(opacity * (0.5 + rnd() * 0.5))}"`));
  }
  return out.join('');
}

function stringLights(rnd, rows, colours, y0) {
  const out = [];
  for (let r = 0; r < rows; r++) {
    const y = y0 + r * 130, sag = 60 + rnd() * 40;
    out.push(`<path d="M -20 ${n(y)} Q 360 ${n(y + sag * 2)} 740 ${n(y)}" stroke="#2a2030" stroke-width="3" fill="none"/>`);
    for (let i = 0; i <= 12; i++) {
      const t = i / 12, x = -20 + 760 * t, yy = y + sag * 2 * 2 * t * (1 - t);
      const c = colours[(i + r) % colours.length];
      out.push(circle(x, yy + 14, 26, `#${c}`, 'opacity="0.25"'), circle(x, yy + 14, 11, `#${c}`));
    }
  }
  return out.join('');
}

function lanterns(rnd, count, y0) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const x = 40 + (i + 0.5) * (640 / count) + (rnd() - 0.5) * 30, y = y0 + (i % 2) * 60 + rnd() * 30;
    out.push(`<path d="M ${n(x)} 0 L ${n(x)} ${n(y - 40)}" stroke="#3a2a2a" stroke-width="3"/>`,
      circle(x, y + 10, 80, '#ffb347', 'opacity="0.18"'),
      `<ellipse cx="${n(x)}" cy="${n(y + 10)}" rx="38" ry="50" fill="#e8443a"/>`,
      `<ellipse cx="${n(x)}" cy="${n(y + 10)}" rx="24" ry="50" fill="#ff7a4d" opacity="0.7"/>`,
      rect(x - 18, y - 44, 36, 10, '#2a1a1a'), rect(x - 18, y + 56, 36, 10, '#2a1a1a'));
  }
  return out.join('');
}

function stars(rnd, count, y1, big = 0) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const r = rnd() < 0.1 ? 3 : 1.4 + rnd();
    out.push(circle(rnd() * W, rnd() * y1, r, '#ffffff', `opacity="${n(0.5 + rnd() * 0.5)}"`));
  }
  for (let i = 0; i < big; i++) out.push(sparkle(rnd() * W, rnd() * y1 * 0.8, 10 + rnd() * 12, 'fffbe6', 0.95));
  return out.join('');
}

// A four-pointed sparkle.
export function sparkle(x, y, r, colour = 'ffffff', opacity = 1) {
  const k = r * 0.22;
  return `<path d="M ${n(x)} ${n(y - r)} Q ${n(x + k)} ${n(y - k)} ${n(x + r)} ${n(y)} Q ${n(x + k)} ${n(y + k)} ${n(x)} ${n(y + r)} ` +
    `Q ${n(x - k)} ${n(y + k)} ${n(x - r)} ${n(y)} Q ${n(x - k)} ${n(y - k)} ${n(x)} ${n(y - r)} Z" fill="#${colour}" opacity="${n(opacity)}"/>`;
}

function rain(rnd, count, colour = 'dfe8f5', opacity = 0.55) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const x = rnd() * (W + 200) - 100, y = rnd() * H, l = 30 + rnd() * 40;
    out.push(`<path d="M ${n(x)} ${n(y)} l ${n(-l * 0.25)} ${n(l)}" stroke="#${colour}" stroke-width="3" opacity="${n(opacity)}" stroke-linecap="round"/>`);
  }
  return out.join('');
}

function flakes(rnd, count, colour, rMin, rMax, shape = 'circle') {
  const out = [];
  for (let i = 0; i < count; i++) {
    const x = rnd() * W, y = rnd() * H, r = rMin + rnd() * (rMax - rMin);
    if (shape === 'petal') {
      out.push(`<ellipse cx="${n(x)}" cy="${n(y)}" rx="${n(r)}" ry="${n(r * 0.55)}" fill="#${colour}" transform="rotate(${n(rnd() * 180)} ${n(x)} ${n(y)})" opacity="0.9"/>`);
    } else {
      out.push(circle(x, y, r, `#${colour}`, `opacity="${n(0.6 + rnd() * 0.4)}"`));
    }
  }
  return out.join('');
}

function windowFrame(x, y, w, h, frame, inner) {
  return rect(x - 16, y - 16, w + 32, h + 32, `#${frame}`) + inner +
    rect(x + w / 2 - 7, y, 14, h, `#${frame}`) + rect(x, y + h / 2 - 7, w, 14, `#${frame}`);
}

function clipGroup(defs, id, x, y, w, h, content) {
  defs.push(`<clipPath id="${id}"><rect x="${n(x)}" y="${n(y)}" width="${n(w)}" height="${n(h)}"/></clipPath>`);
  return `<g clip-path="url(#${id})">${content}</g>`;
}

// Every place: (defs, rnd) -> { back, front }. 'front' is drawn over the character
// (weather, petals, foreground props).
export const PLACES = {
  plaza(defs, rnd) {
    return { back: sky(defs, '8fd3ff', 'e6f6ff') + buildings(rnd, 760, ['f2d7c4', 'e8c4b0', 'f6e6d6', 'd9b8a8'], 'a7c8e8', 0.1, 180, 380) +
      rect(0, 740, W, 540, vgrad(defs, [[0, 'd8cbbd'], [1, 'b7a898']])) +
      `<ellipse cx="150" cy="860" rx="140" ry="36" fill="#9fc9e6"/>` + rect(140, 720, 20, 140, '#8a8f9a') + circle(150, 720, 26, '#b8d8f0', 'opacity="0.8"') +
      trees(rnd, 3, 640, 700, ['6fb26b', '89c77a', '5c9d5d']) + bokeh(rnd, 10, ['ffffff', 'fff4c2'], 0, 700, 10, 30, 0.5) };
  },
  cafe(defs, rnd) {
    const win = windowFrame(60, 180, 600, 560, '6b4a34', rect(60, 180, 600, 560, vgrad(defs, [[0, 'fff1c9'], [1, 'ffd9a0']])) + buildings(rnd, 740, ['f3c9a5', 'e8b48f'], 'fff4d6', 0.2, 100, 260));
    const lamps = [150, 360, 570].map((x) => `<path d="M ${x} 0 L ${x} 130" stroke="#3a2a20" stroke-width="4"/>` +
      circle(x, 170, 110, '#ffd27a', 'opacity="0.22"') + `<path d="M ${x - 50} 170 Q ${x} 90 ${x + 50} 170 Z" fill="#2f4d43"/>`).join('');
    return { back: rect(0, 0, W, H, '#f1dfc8') + win + lamps + rect(0, 860, W, 420, vgrad(defs, [[0, '8a5a3c'], [1, '5a3a28']])) +
      rect(0, 850, W, 24, '#a8744f'),
    front: cup(600, 1160, 'f7efe2', '3f8f6b') };
  },
  window(defs, rnd) {
    const inner = rect(80, 150, 560, 640, vgrad(defs, [[0, '8d9bb0'], [1, 'c4ccd8']])) +
      buildings(rnd, 790, ['6e7a8c', '7d889a', '5f6a7a'], 'e8d7a0', 0.35, 150, 360);
    const drops = clipGroup(defs, `cw${gradientCount++}`, 80, 150, 560, 640, rain(rnd, 70, 'eef3fa', 0.6));
    return { back: rect(0, 0, W, H, '#d8cfc6') + windowFrame(80, 150, 560, 640, 'f4efe8', inner) + drops +
      rect(40, 800, 640, 40, '#efe6dc') + `<path d="M 540 800 q 20 -120 60 -150 q -10 80 -40 150 Z M 560 800 q 40 -100 90 -110 q -30 60 -70 110 Z" fill="#5c9d5d"/>` +
      rect(520, 760, 100, 50, '#c8734f') + rect(0, 840, W, 440, '#c4b5a6') };
  },
  street(defs, rnd) {
    const awnings = [];
    for (let i = 0; i < 5; i++) {
      const x = i * 150 - 20, c = ['e05a5a', '3f8f6b', 'f2b84b', '4a78c2', 'e58aa8'][i];
      for (let s = 0; s < 6; s++) awnings.push(rect(x + s * 22, 700, 22, 60, s % 2 ? '#ffffff' : `#${c}`));
      awnings.push(`<path d="M ${x} 760 q 11 18 22 0 q 11 18 22 0 q 11 18 22 0 q 11 18 22 0 q 11 18 22 0 q 11 18 22 0" fill="#${c}"/>`);
    }
    return { back: sky(defs, '9fd8ff', 'eaf7ff') + buildings(rnd, 900, ['f0c9a8', 'd99c7a', 'f5e0c8', 'c9b8e0', 'a8d0c8'], 'ffffff', 0.1, 360, 640) +
      awnings.join('') + rect(0, 880, W, 400, vgrad(defs, [[0, 'cfc4b8'], [1, 'a89a8c']])) + bokeh(rnd, 8, ['ffffff'], 0, 600, 10, 24, 0.4) };
  },
  office(defs, rnd) {
    const inner = rect(40, 120, 640, 700, vgrad(defs, [[0, '7fc4f5'], [1, 'd6eefc']])) + buildings(rnd, 820, ['9fb4c8', 'b8c8d8', '8aa0b8'], 'e6f2ff', 0.2, 300, 620);
    const grid = [];
    for (let x = 40; x <= 680; x += 160) grid.push(rect(x - 6, 120, 12, 700, '#e6e9ee'));
    return { back: rect(0, 0, W, H, '#eef0f3') + inner + grid.join('') + rect(30, 110, 660, 14, '#e6e9ee') + rect(30, 816, 660, 14, '#e6e9ee') +
      rect(0, 1000, W, 280, '#cdb79e') + rect(0, 990, W, 16, '#b89f84'),
    front: bento(110, 1150) };
  },
  bookstore(defs, rnd) {
    const out = [rect(0, 0, W, H, '#6b4a34')];
    const colours = ['c8414b', '3f8f6b', '2e4a7d', 'd9a53a', 'e9d8b8', '6d4a7a', 'e58aa8', '1f9aa0', 'f08a6a'];
    for (let shelf = 0; shelf < 6; shelf++) {
      const y = 60 + shelf * 200;
      out.push(rect(0, y + 170, W, 20, '#4a3224'));
      for (let x = 10; x < W - 10;) {
        const w = 22 + rnd() * 26, h = 110 + rnd() * 55, c = colours[Math.floor(rnd() * colours.length)];
        out.push(rect(x, y + 170 - h, w, h, `#${c}`), rect(x + 4, y + 190 - h, w - 8, 6, '#ffffff', 'opacity="0.5"'));
        x += w + 3;
      }
    }
    out.push(rect(0, 0, W, H, rgrad(defs, [[0, 'ffd27a', 0.35], [1, '2a1a10', 0.35]])));
    return { back: out.join(''), front: book(80, 1130, '2e4a7d') };
  },
  train(defs, rnd) {
    const out = [rect(0, 0, W, H, '#c9c3b8')];
    for (const x of [40, 380]) {
      const inner = rect(x, 220, 300, 420, vgrad(defs, [[0, '2a2a5a'], [0.6, 'c8607a'], [1, 'f2a65a']])) +
        clipGroup(defs, `tw${gradientCount++}`, x, 220, 300, 420, bokeh(rnd, 26, ['ffd27a', 'ffffff', 'ff9a7a'], 420, 640, 6, 20, 0.8) +
          buildings(rnd, 660, ['1e1e3a', '2a2a48'], 'ffd27a', 0.5, 60, 200));
      out.push(rect(x - 18, 202, 336, 456, '#e8e4dc', 'rx="30"'), inner);
    }
    out.push(rect(0, 120, W, 16, '#9a9a9a'));
    for (const x of [120, 300, 480, 640]) out.push(`<path d="M ${x} 136 L ${x} 230" stroke="#9a9a9a" stroke-width="5"/>`, `<circle cx="${x}" cy="250" r="22" fill="none" stroke="#e8e8e8" stroke-width="8"/>`);
    out.push(rect(0, 700, W, 580, '#5a6a8a'), rect(0, 0, W, H, '#ff9a5a', 'opacity="0.08"'));
    return { back: out.join('') };
  },
  kitchen(defs, rnd) {
    const out = [rect(0, 0, W, H, '#f6f1e8')];
    for (let y = 520; y < 900; y += 60) for (let x = (y / 60) % 2 ? -30 : 0; x < W; x += 60) out.push(rect(x + 2, y + 2, 56, 56, '#e3eef0'));
    out.push(windowFrame(420, 120, 240, 300, 'ffffff', rect(420, 120, 240, 300, vgrad(defs, [[0, 'bfe6ff'], [1, 'fff6d8']]))));
    out.push(rect(40, 200, 300, 16, '#b88a5c'));
    for (let i = 0; i < 5; i++) out.push(rect(56 + i * 56, 130 + (i % 2) * 10, 40, 70 - (i % 2) * 10, `#${['f2b84b', 'e05a5a', '9fd3a8', 'f7efe2', 'e58aa8'][i]}`, 'rx="8"'));
    out.push(rect(0, 900, W, 380, '#d9c2a3'), rect(0, 890, W, 20, '#b89a78'));
    out.push(circle(540, 260, 240, '#fff2b8', 'opacity="0.25"'));
    return { back: out.join(''), front: pot(590, 1150) };
  },
  park(defs, rnd) {
    const birds = [];
    for (let i = 0; i < 3; i++) birds.push(sparrow(120 + i * 230 + rnd() * 40, 1180 + rnd() * 40));
    return { back: sky(defs, '7cc8ff', 'dff3ff') + `<path d="M 0 700 Q 200 600 420 690 T 720 660 L 720 1280 L 0 1280 Z" fill="#9fd08a"/>` +
      trees(rnd, 5, 560, 720, ['5c9d5d', '6fb26b', '89c77a']) + rect(0, 820, W, 460, vgrad(defs, [[0, '8cc87a'], [1, '6aa85c']])) +
      rect(60, 930, 600, 24, '#9a6a44') + rect(60, 990, 600, 24, '#9a6a44') + rect(90, 950, 18, 120, '#5a4030') + rect(612, 950, 18, 120, '#5a4030') +
      circle(600, 150, 70, '#fff6c8'),
    front: birds.join('') };
  },
  festival(defs, rnd) {
    const bursts = [];
    for (let b = 0; b < 3; b++) {
      const cx = 120 + rnd() * 480, cy = 120 + rnd() * 260, c = ['ffd27a', 'ff7ab0', '9ad8ff'][b];
      for (let i = 0; i < 16; i++) {
        const a = (i / 16) * Math.PI * 2, r = 70 + rnd() * 30;
        bursts.push(`<path d="M ${n(cx + Math.cos(a) * 16)} ${n(cy + Math.sin(a) * 16)} L ${n(cx + Math.cos(a) * r)} ${n(cy + Math.sin(a) * r)}" stroke="#${c}" stroke-width="4" stroke-linecap="round"/>`);
      }
    }
    return { back: sky(defs, '1e1640', '8a4a7a') + bursts.join('') + buildings(rnd, 980, ['2a1e3a', '34264a'], 'ffb347', 0.4, 120, 300) +
      lanterns(rnd, 5, 420) + rect(0, 960, W, 320, '#2a1e30') + bokeh(rnd, 14, ['ffb347', 'ff7a4d'], 800, 1280, 10, 30, 0.5) };
  },
  rooftop(defs, rnd) {
    return { back: sky(defs, '5a4a9a', 'ffb36a') + circle(360, 760, 150, '#ffdf8a', 'opacity="0.9"') + circle(360, 760, 260, '#ffdf8a', 'opacity="0.2"') +
      buildings(rnd, 900, ['4a3a5a', '5a4468', '3a2e4a'], 'ffd27a', 0.3, 160, 420) + rect(0, 900, W, 380, '#6a5a6a') +
      rect(0, 940, W, 12, '#2a2030') + Array.from({ length: 13 }, (_, i) => rect(i * 60, 940, 8, 160, '#2a2030')).join('') + rect(0, 1090, W, 12, '#2a2030') };
  },
  rainstreet(defs, rnd) {
    return { back: sky(defs, '5a6a80', 'a8b4c4') + buildings(rnd, 920, ['4a5668', '56627a', '404c5e'], 'ffe6a0', 0.35, 300, 640) +
      rect(0, 900, W, 380, vgrad(defs, [[0, '5a6474'], [1, '3a4250']])) + bokeh(rnd, 12, ['ffe6a0', 'ff9a7a'], 920, 1280, 20, 50, 0.35),
    front: rain(rnd, 110), umbrella: true };
  },
  aquarium(defs, rnd) {
    const jelly = [];
    for (let i = 0; i < 6; i++) {
      const x = rnd() * W, y = 120 + rnd() * 760, r = 30 + rnd() * 40;
      jelly.push(circle(x, y, r * 1.6, '#b8f0ff', 'opacity="0.15"'),
        `<path d="M ${n(x - r)} ${n(y)} Q ${n(x)} ${n(y - r * 1.4)} ${n(x + r)} ${n(y)} Z" fill="#f2c4ff" opacity="0.8"/>`);
      for (let k = -2; k <= 2; k++) jelly.push(`<path d="M ${n(x + k * r * 0.35)} ${n(y)} q 10 ${n(r * 0.6)} 0 ${n(r * 1.2)} t 0 ${n(r * 1.2)}" stroke="#f2c4ff" stroke-width="4" fill="none" opacity="0.7"/>`);
    }
    const rays = [0, 1, 2, 3].map((i) => `<path d="M ${120 + i * 160} 0 L ${60 + i * 160} 0 L ${i * 180 - 60} 1100 L ${i * 180 + 40} 1100 Z" fill="#ffffff" opacity="0.07"/>`).join('');
    return { back: sky(defs, '0a4a7a', '021a36') + rays + jelly.join('') + flakes(rnd, 30, 'cfefff', 3, 9) + rect(0, 1000, W, 280, '#021226', 'opacity="0.7"') };
  },
  beach(defs, rnd) {
    const waves = [];
    for (let i = 0; i < 6; i++) waves.push(`<path d="M 0 ${700 + i * 40} q 60 -14 120 0 t 120 0 t 120 0 t 120 0 t 120 0 t 120 0" stroke="#ffffff" stroke-width="5" fill="none" opacity="${n(0.7 - i * 0.1)}"/>`);
    return { back: sky(defs, '4ab8f0', 'cdeefe') + circle(560, 220, 80, '#fff6c8') + circle(560, 220, 150, '#fff6c8', 'opacity="0.25"') +
      rect(0, 640, W, 320, vgrad(defs, [[0, '2aa0d0'], [1, '7ad4e8']])) + waves.join('') +
      `<path d="M 0 940 Q 360 880 720 950 L 720 1280 L 0 1280 Z" fill="#f6dfb2"/>` + flakes(rnd, 20, 'e8c89a', 3, 7) };
  },
  nightmarket(defs, rnd) {
    const stalls = [];
    for (let i = 0; i < 4; i++) {
      const x = i * 190 - 30, c = ['e05a5a', 'f2b84b', '3f8f6b', 'e58aa8'][i];
      stalls.push(rect(x, 720, 180, 260, '#2a2030'), rect(x, 700, 180, 40, `#${c}`), rect(x + 10, 760, 160, 110, '#ffd27a', 'opacity="0.4"'));
    }
    return { back: sky(defs, '0e1030', '3a2450') + stars(rnd, 40, 400) + stalls.join('') + stringLights(rnd, 3, ['ffd27a', 'ff7ab0', '9ad8ff', 'ffffff'], 140) +
      rect(0, 960, W, 320, '#1e1828') + bokeh(rnd, 16, ['ffd27a', 'ff7ab0'], 900, 1280, 10, 34, 0.5) };
  },
  snow(defs, rnd) {
    const pines = [];
    for (let i = 0; i < 6; i++) {
      const x = rnd() * W, y = 560 + rnd() * 200, h = 160 + rnd() * 120;
      pines.push(`<path d="M ${n(x)} ${n(y - h)} L ${n(x + h * 0.4)} ${n(y)} L ${n(x - h * 0.4)} ${n(y)} Z" fill="#4a7a6a"/>`,
        `<path d="M ${n(x)} ${n(y - h)} L ${n(x + h * 0.2)} ${n(y - h * 0.5)} L ${n(x - h * 0.2)} ${n(y - h * 0.5)} Z" fill="#ffffff"/>`);
    }
    return { back: sky(defs, 'c4d4e8', 'f2f6fb') + pines.join('') + `<path d="M 0 760 Q 360 700 720 770 L 720 1280 L 0 1280 Z" fill="#ffffff"/>` +
      rect(0, 0, W, H, '#dfe9f6', 'opacity="0.2"'),
    front: flakes(rnd, 90, 'ffffff', 3, 10) };
  },
  blossom(defs, rnd) {
    return { back: sky(defs, 'bfe4ff', 'fff0f5') + `<path d="M 0 760 Q 360 720 720 780 L 720 900 L 0 900 Z" fill="#8ac7e0"/>` +
      trees(rnd, 6, 520, 720, ['ffc4d6', 'ffb0c8', 'ffd6e2', 'f7a4bf'], '7a5a4a') + rect(0, 880, W, 400, vgrad(defs, [[0, 'a8d88a'], [1, '88c06a']])) +
      rect(0, 900, W, 60, '#e8dccb'),
    front: flakes(rnd, 60, 'ffc4d6', 7, 13, 'petal') };
  },
  gala(defs, rnd) {
    const folds = [];
    for (let x = 0; x < W; x += 60) folds.push(rect(x, 0, 30, H, '#5a0e22', 'opacity="0.5"'));
    const chand = [];
    for (let i = 0; i < 9; i++) chand.push(circle(240 + i * 30, 230 + Math.sin(i / 8 * Math.PI) * 50, 9, '#fff2b8'));
    return { back: rect(0, 0, W, H, '#7a1630') + folds.join('') + rect(0, 0, W, H, rgrad(defs, [[0, 'ffd27a', 0.5], [1, '1a0008', 0.6]])) +
      `<path d="M 360 0 L 360 160" stroke="#e8c25a" stroke-width="4"/>` + circle(360, 240, 150, '#ffd27a', 'opacity="0.22"') + chand.join('') +
      `<path d="M 240 230 Q 360 360 480 230" stroke="#e8c25a" stroke-width="6" fill="none"/>` + bokeh(rnd, 24, ['ffd27a', 'fff2b8', 'ff9a7a'], 0, 1000, 12, 40, 0.45) };
  },
  onsen(defs, rnd) {
    const slats = [];
    for (let x = 0; x < W; x += 44) slats.push(rect(x, 560, 40, 720, '#8a5a3c'));
    const steam = [];
    for (let i = 0; i < 7; i++) {
      const x = rnd() * W, y = 700 + rnd() * 500;
      steam.push(`<path d="M ${n(x)} ${n(y)} q 40 -60 0 -120 t 0 -120" stroke="#ffffff" stroke-width="26" fill="none" opacity="0.18" stroke-linecap="round"/>`);
    }
    return { back: sky(defs, '3a3a6a', 'e89a7a', 600) + `<path d="M 0 520 L 160 360 L 300 480 L 460 300 L 720 520 L 720 600 L 0 600 Z" fill="#4a4a6a"/>` +
      rect(0, 540, W, 40, '#4a2a1e') + slats.join('') +
      `<ellipse cx="600" cy="700" rx="50" ry="70" fill="#fff2d8"/>` + circle(600, 700, 120, '#ffd27a', 'opacity="0.25"') + rect(570, 622, 60, 12, '#3a2a20') +
      steam.join(''),
    front: Array.from({ length: 4 }, (_, i) => `<path d="M ${120 + i * 160} 1280 q 40 -80 0 -160 t 0 -160" stroke="#ffffff" stroke-width="40" fill="none" opacity="0.12" stroke-linecap="round"/>`).join('') };
  },
  starlit(defs, rnd) {
    return { back: sky(defs, '060a2a', '3a2a6a') + `<path d="M -100 900 Q 300 300 820 100" stroke="#b8a8ff" stroke-width="220" opacity="0.12" fill="none"/>` +
      stars(rnd, 220, 1000, 10) + `<path d="M 0 980 Q 200 900 400 960 T 720 930 L 720 1280 L 0 1280 Z" fill="#120e2a"/>` };
  },
  balcony(defs, rnd) {
    const posts = Array.from({ length: 10 }, (_, i) => `<rect x="${20 + i * 74}" y="960" width="30" height="200" rx="14" fill="#e8e0f0"/>`).join('');
    return { back: sky(defs, '0a0e30', '2a2a5a') + stars(rnd, 80, 700, 4) + circle(500, 300, 260, '#fff6d8', 'opacity="0.12"') + circle(500, 300, 150, '#fff6d8') +
      circle(460, 260, 26, '#efe2c0') + circle(550, 340, 18, '#efe2c0') + buildings(rnd, 1000, ['141838', '1a1e44'], 'ffd27a', 0.4, 80, 260) +
      rect(0, 930, W, 40, '#f2eaf8') + posts + rect(0, 1150, W, 130, '#d8cfe4') };
  },
  racetrack(defs, rnd) {
    const rails = [];
    for (let x = 0; x < W; x += 90) rails.push(rect(x, 800, 12, 110, '#ffffff'));
    const confetti = [];
    for (let i = 0; i < 60; i++) {
      const x = rnd() * W, y = rnd() * H, c = ['ffd27a', 'ff7ab0', '9ad8ff', 'a8e6a0', 'ffffff'][i % 5];
      confetti.push(`<rect x="${n(x)}" y="${n(y)}" width="14" height="8" fill="#${c}" transform="rotate(${n(rnd() * 180)} ${n(x)} ${n(y)})"/>`);
    }
    return { back: sky(defs, '6ac0ff', 'e8f6ff') + `<path d="M 0 560 L 720 520 L 720 760 L 0 760 Z" fill="#c8b8a8"/>` +
      Array.from({ length: 8 }, (_, i) => rect(i * 96, 540 - i * 4, 80, 40, `#${['e05a5a', 'f2b84b', '4a78c2'][i % 3]}`, 'opacity="0.7"')).join('') +
      rect(0, 740, W, 540, vgrad(defs, [[0, '7ac85a'], [1, '4a9a3c']])) + `<path d="M 0 980 Q 360 900 720 990 L 720 1060 Q 360 970 0 1050 Z" fill="#c8a070"/>` +
      rails.join('') + rect(0, 800, W, 12, '#ffffff') + rect(0, 850, W, 12, '#ffffff'),
    front: confetti.join('') };
  },
  album(defs, rnd) {
    const polaroids = [];
    const colours = [['8fd3ff', 'f6dfb2'], ['ffb36a', '5a4a9a'], ['c4d4e8', 'ffffff'], ['1e1640', 'ffb347'], ['bfe4ff', 'ffc4d6'], ['0a4a7a', 'b8f0ff']];
    for (let i = 0; i < 10; i++) {
      const x = 40 + (i % 3) * 230 + rnd() * 40, y = 60 + Math.floor(i / 3) * 260 + rnd() * 40, a = (rnd() - 0.5) * 30;
      const [top, bottom] = colours[i % colours.length];
      polaroids.push(`<g transform="rotate(${n(a)} ${n(x + 90)} ${n(y + 110)})">` + rect(x, y, 180, 220, '#ffffff', 'rx="6"') +
        rect(x + 12, y + 12, 156, 160, vgrad(defs, [[0, top], [1, bottom]])) + circle(x + 90, y + 120, 34, '#ffffff', 'opacity="0.45"') + '</g>');
    }
    return { back: rect(0, 0, W, H, vgrad(defs, [[0, 'ffe3ef'], [1, 'f7c4d8']])) + polaroids.join('') + rect(0, 0, W, H, '#fff6fb', 'opacity="0.25"') };
  },
  // The café's counter: the espresso machine, a chalk menu, cups on the shelf.
  counter(defs, rnd) {
    const cups = Array.from({ length: 6 }, (_, i) => rect(70 + i * 100, 300, 60, 50, `#${['f7efe2', '3f8f6b', 'e9d8b8'][i % 3]}`, 'rx="10"')).join('');
    const menu = rect(420, 110, 250, 170, '#2f3a34', 'rx="10"') + Array.from({ length: 4 }, (_, i) =>
      `<path d="M 445 ${150 + i * 32} L ${560 + (i % 2) * 60} ${150 + i * 32}" stroke="#f2ece0" stroke-width="6" opacity="0.8" stroke-linecap="round"/>`).join('');
    return { back: rect(0, 0, W, H, vgrad(defs, [[0, 'e8d2b4'], [1, 'c9a47e']])) + rect(40, 350, 640, 14, '#7a5034') + cups + menu +
      rect(60, 520, 240, 260, '#b8bcc4', 'rx="18"') + rect(80, 540, 200, 90, '#8a8f98', 'rx="10"') + circle(130, 690, 26, '#3a3a40') + circle(230, 690, 26, '#3a3a40') +
      bokeh(rnd, 8, ['fff2c8', 'ffffff'], 0, 500, 12, 30, 0.4) +
      rect(0, 860, W, 420, vgrad(defs, [[0, '6b4a34'], [1, '4a3224']])) + rect(0, 850, W, 26, '#3f8f6b'),
    front: cup(560, 1150, 'ffffff', 'c8a070') };
  },
  // A photographer's darkroom: prints hanging on lines under the safelight.
  darkroom(defs, rnd) {
    const prints = [];
    for (let row = 0; row < 2; row++) {
      prints.push(`<path d="M 0 ${160 + row * 260} L ${W} ${150 + row * 260}" stroke="#2a1a1a" stroke-width="4"/>`);
      for (let i = 0; i < 4; i++) {
        const x = 40 + i * 170 + rnd() * 20, y = 170 + row * 260;
        prints.push(rect(x, y, 130, 170, '#f2e6e0'), rect(x + 10, y + 10, 110, 120, vgrad(defs, [[0, '5a3a3a'], [1, 'b08080']])),
          rect(x + 55, y - 14, 20, 24, '#3a2a2a'));
      }
    }
    return { back: rect(0, 0, W, H, '#3a1418') + circle(600, 90, 200, '#ff5a4a', 'opacity="0.25"') + circle(600, 90, 50, '#ff7a6a') + prints.join('') +
      rect(0, 900, W, 380, '#241014') + rect(60, 880, 260, 40, '#5a2a2a', 'rx="8"') + rect(400, 880, 260, 40, '#5a2a2a', 'rx="8"') };
  },
  // The ballet studio: a mirror wall, the barre, a wooden floor.
  studio(defs, rnd) {
    const panes = Array.from({ length: 4 }, (_, i) => rect(20 + i * 172, 140, 164, 640, vgrad(defs, [[0, 'e6eef6'], [1, 'c8d6e4']])) +
      `<path d="M ${60 + i * 172} 180 L ${120 + i * 172} 420" stroke="#ffffff" stroke-width="14" opacity="0.5"/>`).join('');
    const boards = Array.from({ length: 9 }, (_, i) => `<path d="M 0 ${880 + i * 48} L ${W} ${880 + i * 48}" stroke="#b08058" stroke-width="3" opacity="0.6"/>`).join('');
    return { back: rect(0, 0, W, H, '#f4e8ec') + panes + rect(0, 600, W, 18, '#c8a070', 'rx="9"') +
      Array.from({ length: 4 }, (_, i) => rect(80 + i * 190, 600, 12, 80, '#a88050')).join('') +
      rect(0, 820, W, 460, vgrad(defs, [[0, 'e2b888'], [1, 'c89868']])) + boards + bokeh(rnd, 6, ['ffffff'], 100, 700, 20, 40, 0.3) };
  },
  // The library's reading room: tall arched windows, long shelves, green lamps.
  library(defs, rnd) {
    const out = [rect(0, 0, W, H, '#5a3a2a')];
    for (const x of [70, 410]) {
      out.push(`<path d="M ${x} 640 L ${x} 230 Q ${x + 120} 90 ${x + 240} 230 L ${x + 240} 640 Z" fill="#cfe0ee"/>`,
        `<path d="M ${x + 120} 140 L ${x + 120} 640 M ${x} 430 L ${x + 240} 430" stroke="#5a3a2a" stroke-width="10"/>`);
    }
    const colours = ['7a2a2a', '2a4a6a', '3a5a3a', '8a6a2a', '5a3a5a'];
    for (let x = 0; x < W;) {
      const w = 18 + rnd() * 16;
      out.push(rect(x, 690 - 90 - rnd() * 30, w, 200, `#${colours[Math.floor(rnd() * colours.length)]}`));
      x += w + 2;
    }
    out.push(rect(0, 780, W, 20, '#3a2418'));
    for (const x of [150, 560]) out.push(`<path d="M ${x - 60} 960 L ${x + 60} 960 L ${x + 30} 900 L ${x - 30} 900 Z" fill="#2f7a4a"/>`, circle(x, 980, 90, '#fff2b8', 'opacity="0.22"'));
    out.push(rect(0, 1000, W, 280, '#6b4a30'), rect(0, 990, W, 20, '#8a6040'));
    return { back: out.join('') };
  },
  // The marine lab: tanks with fish and bubbles, cold blue light.
  lab(defs, rnd) {
    const out = [rect(0, 0, W, H, '#1a3a4a')];
    for (const [x, y, w, h] of [[30, 160, 300, 300], [390, 160, 300, 300], [30, 520, 660, 260]]) {
      out.push(rect(x, y, w, h, vgrad(defs, [[0, '3ab0c8'], [1, '0a5a7a']]), 'rx="10"'), rect(x, y, w, 16, '#cfe8f0'));
      for (let i = 0; i < 4; i++) {
        const fx = x + 30 + rnd() * (w - 60), fy = y + 40 + rnd() * (h - 80), c = ['f0a050', 'f06a6a', 'f8e070', 'ffffff'][i];
        out.push(`<ellipse cx="${n(fx)}" cy="${n(fy)}" rx="22" ry="12" fill="#${c}"/>`, `<path d="M ${n(fx + 20)} ${n(fy)} l 16 -10 l 0 20 Z" fill="#${c}"/>`);
      }
      for (let i = 0; i < 6; i++) out.push(circle(x + 20 + rnd() * (w - 40), y + 30 + rnd() * (h - 40), 4 + rnd() * 5, '#e8fbff', 'opacity="0.6"'));
    }
    out.push(rect(0, 820, W, 460, '#cfd8dc'), rect(0, 810, W, 20, '#9aa8ae'), rect(480, 860, 60, 120, '#e8f0f2', 'rx="12"'), rect(560, 890, 40, 90, '#e8f0f2', 'rx="10"'));
    return { back: out.join('') };
  },
  // On deck: the sea to the horizon, the railing, a lifebuoy.
  deck(defs, rnd) {
    const waves = Array.from({ length: 5 }, (_, i) => `<path d="M 0 ${660 + i * 50} q 60 -12 120 0 t 120 0 t 120 0 t 120 0 t 120 0 t 120 0" stroke="#ffffff" stroke-width="4" fill="none" opacity="${n(0.6 - i * 0.1)}"/>`).join('');
    const gulls = Array.from({ length: 3 }, () => {
      const x = 80 + rnd() * 560, y = 120 + rnd() * 220;
      return `<path d="M ${n(x - 24)} ${n(y)} q 12 -14 24 0 q 12 -14 24 0" stroke="#ffffff" stroke-width="5" fill="none"/>`;
    }).join('');
    return { back: sky(defs, '6ac4f0', 'dff4ff') + gulls + rect(0, 620, W, 420, vgrad(defs, [[0, '1a7ab0'], [1, '3ab0d8']])) + waves +
      rect(0, 900, W, 14, '#f2f2f2') + Array.from({ length: 8 }, (_, i) => rect(20 + i * 96, 900, 10, 160, '#f2f2f2')).join('') + rect(0, 1040, W, 14, '#f2f2f2') +
      rect(0, 1050, W, 230, vgrad(defs, [[0, 'c8a878'], [1, 'a8885a']])) +
      circle(620, 980, 58, '#ff6a4a') + circle(620, 980, 30, '#1a7ab0') +
      `<path d="M 620 922 L 620 952 M 620 1008 L 620 1038 M 562 980 L 592 980 M 648 980 L 678 980" stroke="#ffffff" stroke-width="14"/>` };
  },
  // A park in autumn: orange trees, a path, leaves falling.
  autumn(defs, rnd) {
    return { back: sky(defs, 'a8d0ec', 'f6e8d8') + trees(rnd, 6, 540, 740, ['e8843a', 'd8602a', 'f0b040', 'c8502a'], '6a4a34') +
      rect(0, 800, W, 480, vgrad(defs, [[0, 'd8a060'], [1, 'b07a40']])) + `<path d="M 250 1280 Q 340 950 360 800 L 400 800 Q 440 950 520 1280 Z" fill="#e8d4b0"/>` +
      flakes(rnd, 30, 'e8843a', 6, 10, 'petal'),
    front: flakes(rnd, 30, 'd8602a', 8, 13, 'petal') };
  },
  // A gallery: white walls, framed pictures under spotlights, a bench.
  gallery(defs, rnd) {
    const out = [rect(0, 0, W, H, '#f4f2ee')];
    const frames = [[40, 200, 260, 200], [360, 160, 320, 250], [60, 480, 180, 240], [470, 470, 210, 260]];
    for (const [x, y, w, h] of frames) {
      const [a, b] = [['8fd3ff', 'f6dfb2'], ['ffb36a', '5a4a9a'], ['a8d88a', 'f0f0e0'], ['1e1640', 'ffb347']][Math.floor(rnd() * 4)];
      out.push(circle(x + w / 2, y - 40, w * 0.7, '#fff6d8', 'opacity="0.35"'), rect(x - 12, y - 12, w + 24, h + 24, '#3a3a3a'), rect(x, y, w, h, vgrad(defs, [[0, a], [1, b]])));
    }
    out.push(rect(0, 860, W, 420, '#d8d0c4'), rect(0, 850, W, 14, '#b8b0a4'), rect(200, 900, 320, 40, '#6b4a34', 'rx="8"'));
    return { back: out.join('') };
  },
};

// Foreground props.
function cup(x, y, body, band) {
  return `<ellipse cx="${x}" cy="${y + 110}" rx="110" ry="24" fill="#000000" opacity="0.15"/>` +
    `<path d="M ${x - 80} ${y} L ${x + 80} ${y} L ${x + 64} ${y + 110} L ${x - 64} ${y + 110} Z" fill="#${body}"/>` +
    rect(x - 76, y + 30, 152, 30, `#${band}`) + `<path d="M ${x + 78} ${y + 20} q 50 10 30 60 q -10 16 -36 14" stroke="#${body}" stroke-width="16" fill="none"/>` +
    `<path d="M ${x - 20} ${y - 20} q 20 -40 0 -80 M ${x + 20} ${y - 20} q 20 -40 0 -80" stroke="#ffffff" stroke-width="8" fill="none" opacity="0.7" stroke-linecap="round"/>`;
}
function book(x, y, colour) {
  return `<g transform="rotate(-12 ${x + 100} ${y + 60})">` + rect(x, y, 200, 150, `#${colour}`, 'rx="10"') + rect(x + 12, y + 10, 176, 130, '#f3eddf', 'rx="6"') +
    rect(x + 96, y + 10, 8, 130, `#${colour}`) + `<path d="M ${x + 30} ${y + 40} L ${x + 85} ${y + 40} M ${x + 30} ${y + 70} L ${x + 85} ${y + 70} M ${x + 115} ${y + 40} L ${x + 170} ${y + 40}" stroke="#b8a890" stroke-width="6"/></g>`;
}
function bento(x, y) {
  return rect(x - 90, y, 180, 110, '#c8414b', 'rx="18"') + rect(x - 78, y + 12, 156, 86, '#ffffff', 'rx="12"') +
    circle(x - 40, y + 55, 26, '#f2b84b') + circle(x + 10, y + 45, 18, '#e05a5a') + rect(x + 30, y + 30, 36, 50, '#7ac85a', 'rx="10"');
}
function pot(x, y) {
  return rect(x - 100, y, 200, 120, '#e05a5a', 'rx="30"') + rect(x - 120, y - 10, 240, 24, '#c8414b', 'rx="12"') + rect(x - 20, y - 36, 40, 26, '#c8414b', 'rx="10"') +
    `<path d="M ${x - 40} ${y - 50} q 20 -40 0 -80 M ${x + 30} ${y - 50} q 20 -40 0 -80" stroke="#ffffff" stroke-width="10" fill="none" opacity="0.6" stroke-linecap="round"/>`;
}
function sparrow(x, y) {
  return `<ellipse cx="${n(x)}" cy="${n(y)}" rx="36" ry="26" fill="#9a6a44"/>` + circle(x + 28, y - 18, 18, '#9a6a44') +
    `<path d="M ${n(x + 44)} ${n(y - 20)} l 14 4 l -14 4 Z" fill="#f2b84b"/>` + circle(x + 32, y - 22, 4, '#1a1a1a') +
    `<path d="M ${n(x - 30)} ${n(y - 4)} l -30 -10 l 10 20 Z" fill="#7a5034"/>` + `<ellipse cx="${n(x - 4)}" cy="${n(y + 6)}" rx="20" ry="12" fill="#e8d8c0"/>`;
}

// An umbrella over the figure's head (drawn over the scene, behind the rain).
export function umbrella(x, y, colour) {
  return `<path d="M ${x} ${y} L ${x} ${y + 700}" stroke="#3a2a20" stroke-width="10"/>` +
    `<path d="M ${x - 330} ${y + 120} Q ${x} ${y - 200} ${x + 330} ${y + 120} q -55 -40 -110 0 q -55 -40 -110 0 q -55 -40 -110 0 q -55 -40 -110 0 q -55 -40 -110 0 q -55 -40 -110 0 Z" fill="#${colour}"/>` +
    `<path d="M ${x} ${y - 80} L ${x - 110} ${y + 120} M ${x} ${y - 80} L ${x + 110} ${y + 120}" stroke="#000000" stroke-width="4" opacity="0.15"/>`;
}
