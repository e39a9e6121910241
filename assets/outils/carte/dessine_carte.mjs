// Draws assets/carte_italie.png (580 x 685) from the region shapes of @svg-maps/italy
// and the countries of world-atlas (Natural Earth), placed so that every label of
// etiquettes.json falls on its own region.
//
//   npm ci && node dessine_carte.mjs [--controle FICHIER.png] [--toutes]
//
// --controle also writes a copy with the 130 label boxes drawn on top; --toutes lists the
// margin of every label, not only the tightest.
// The run ends in failure when a label centre does not land on its own region.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import italie from '@svg-maps/italy';
import * as topojson from 'topojson-client';
import { Resvg } from '@resvg/resvg-js';
import { PNG } from 'pngjs';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const SORTIE = path.resolve(ICI, '../../carte_italie.png');
const LARGEUR = 580;
const HAUTEUR = 685;

// Colours. Each region gets its own pale yellow, a few steps of green and blue apart (too
// little to see), so that the region under any pixel can be read back from the picture.
const MER = '#bebebe';
const TERRE_VOISINE = '#ffffff';
const FRONTIERE = '#505050';
const JAUNE = [255, 248, 188];
const teinte_rgb = (k) => [JAUNE[0], JAUNE[1] + Math.floor((k - 1) / 5), JAUNE[2] + ((k - 1) % 5)];
const teinte = (k) => `rgb(${teinte_rgb(k).join(',')})`;
const region_de_teinte = ([r, g, b]) => {
  const dg = g - JAUNE[1], db = b - JAUNE[2];
  return r === JAUNE[0] && dg >= 0 && dg < 4 && db >= 0 && db < 5 ? dg * 5 + db + 1 : 0;
};

// Region numbers of the label table, by region id of @svg-maps/italy.
const NUMERO_REGION = {
  abruzzo: 1, basilicata: 2, calabria: 3, campania: 4, 'emilia-romagna': 5,
  'friuli-venezia-giulia': 6, lazio: 7, liguria: 8, lombardy: 9, marche: 10,
  molise: 11, umbria: 12, piedmont: 13, apulia: 14, sardinia: 15, sicily: 16,
  tuscany: 17, 'trentino-south-tyrol': 18, veneto: 19, 'aosta-valley': 20,
};
const SARDAIGNE = 15;

const etiquettes = JSON.parse(fs.readFileSync(path.join(ICI, 'etiquettes.json'), 'utf8'));
const [LARGEUR_PROV, HAUTEUR_PROV] = etiquettes.taille_etiquette_province;
// Every label as { nom, region, x, y, l, h }.
const ETIQUETTES = [
  ...etiquettes.provinces.map(([code, region, x, y]) => ({
    nom: code, region, x, y, l: LARGEUR_PROV, h: HAUTEUR_PROV,
  })),
  ...etiquettes.regions.map(([numero, x, y, l, h]) => ({
    nom: `region ${numero}`, region: numero, x, y, l, h,
  })),
];

// ---------------------------------------------------------------- geometry

// The paths of @svg-maps/italy only use relative moveto/lineto and closepath.
function lis_chemin(d) {
  const jetons = d.trim().split(/[\s,]+/);
  const anneaux = [];
  let courant = null;
  let x = 0, y = 0, x0 = 0, y0 = 0;
  for (let i = 0; i < jetons.length;) {
    const j = jetons[i];
    if (j === 'z' || j === 'Z') {
      if (courant) anneaux.push(courant);
      courant = null;
      x = x0; y = y0;
      i += 1;
    } else if (j === 'm') {
      x += Number(jetons[i + 1]); y += Number(jetons[i + 2]);
      x0 = x; y0 = y;
      courant = [[x, y]];
      i += 3;
    } else if (/^[a-zA-Y]$/.test(j)) {
      throw new Error(`commande de chemin inattendue : ${j}`);
    } else {
      x += Number(j); y += Number(jetons[i + 1]);
      courant.push([x, y]);
      i += 2;
    }
  }
  if (courant) anneaux.push(courant);
  return anneaux;
}

const applique = (A, [x, y]) => [A[0] * x + A[1] * y + A[2], A[3] * x + A[4] * y + A[5]];

function inverse(A) {
  const det = A[0] * A[4] - A[1] * A[3];
  const a = A[4] / det, b = -A[1] / det, d = -A[3] / det, e = A[0] / det;
  return [a, b, -(a * A[2] + b * A[5]), d, e, -(d * A[2] + e * A[5])];
}

// Least-squares affine map taking the points src onto dst.
function ajuste_affine(src, dst) {
  const M = [[0, 0, 0], [0, 0, 0], [0, 0, 0]];
  const bx = [0, 0, 0], by = [0, 0, 0];
  src.forEach((p, i) => {
    const v = [p[0], p[1], 1];
    for (let a = 0; a < 3; a++) {
      for (let b = 0; b < 3; b++) M[a][b] += v[a] * v[b];
      bx[a] += v[a] * dst[i][0];
      by[a] += v[a] * dst[i][1];
    }
  });
  const resous = (b) => {
    const m = M.map((ligne, i) => [...ligne, b[i]]);
    for (let c = 0; c < 3; c++) {
      let p = c;
      for (let r = c + 1; r < 3; r++) if (Math.abs(m[r][c]) > Math.abs(m[p][c])) p = r;
      [m[c], m[p]] = [m[p], m[c]];
      for (let r = 0; r < 3; r++) {
        if (r === c) continue;
        const f = m[r][c] / m[c][c];
        for (let k = c; k < 4; k++) m[r][k] -= f * m[c][k];
      }
    }
    return m.map((ligne, i) => ligne[3] / ligne[i]);
  };
  return [...resous(bx), ...resous(by)];
}

function distance_segment(p, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const L = dx * dx + dy * dy;
  let t = L ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / L : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

function dedans(p, anneaux) {
  let c = false;
  for (const r of anneaux) {
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
      const [xi, yi] = r[i], [xj, yj] = r[j];
      if ((yi > p[1]) !== (yj > p[1]) && p[0] < ((xj - xi) * (p[1] - yi)) / (yj - yi) + xi) c = !c;
    }
  }
  return c;
}

// Distance from p to the edge of the rings, positive inside.
function distance_signee(p, anneaux) {
  let d = Infinity;
  for (const r of anneaux) {
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) d = Math.min(d, distance_segment(p, r[j], r[i]));
  }
  return dedans(p, anneaux) ? d : -d;
}

const mercator = ([lon, lat]) => [
  (lon * Math.PI) / 180,
  -Math.log(Math.tan(Math.PI / 4 + (lat * Math.PI) / 360)),
];

// ---------------------------------------------------------------- data

const regions = italie.locations.map((l) => {
  const numero = NUMERO_REGION[l.id];
  if (!numero) throw new Error(`region inconnue : ${l.id}`);
  return { numero, anneaux: lis_chemin(l.path) };
}).sort((a, b) => a.numero - b.numero);

const monde = JSON.parse(
  fs.readFileSync(path.join(ICI, 'node_modules/world-atlas/countries-10m.json'), 'utf8'));
const est_italie = (g) => g.properties.name === 'Italy';
const italie_ne = topojson.feature(monde, monde.objects.countries.geometries.find(est_italie));

// The shapes of @svg-maps/italy are a Mercator map of their own: find the map from their
// coordinates to Mercator by fitting their coast onto the Natural Earth outline of Italy
// (iterated closest points, started from the two bounding boxes).
function cale_sur_mercator() {
  // Coast vertices: those far from every other region.
  const cote = [];
  for (const r of regions) {
    for (const anneau of r.anneaux) {
      for (const p of anneau) {
        let d = Infinity;
        for (const o of regions) {
          if (o === r) continue;
          for (const a of o.anneaux) {
            for (let i = 0, j = a.length - 1; i < a.length; j = i++) d = Math.min(d, distance_segment(p, a[j], a[i]));
          }
        }
        if (d > 1.5) cote.push(p);
      }
    }
  }
  const ne = [];
  for (const poly of italie_ne.geometry.coordinates) for (const r of poly) for (const p of r) ne.push(mercator(p));
  const boite = (pts) => pts.reduce(([a, b, c, d], [x, y]) =>
    [Math.min(a, x), Math.min(b, y), Math.max(c, x), Math.max(d, y)], [Infinity, Infinity, -Infinity, -Infinity]);
  const bs = boite(cote), bn = boite(ne);
  const sx = (bn[2] - bn[0]) / (bs[2] - bs[0]), sy = (bn[3] - bn[1]) / (bs[3] - bs[1]);
  let A = [sx, 0, bn[0] - bs[0] * sx, 0, sy, bn[1] - bs[1] * sy];
  let ecart = 0;
  for (let tour = 0; tour < 12; tour++) {
    const cibles = cote.map((p) => {
      const q = applique(A, p);
      let meilleur = Infinity, m = null;
      for (const n of ne) {
        const d = (n[0] - q[0]) ** 2 + (n[1] - q[1]) ** 2;
        if (d < meilleur) { meilleur = d; m = n; }
      }
      return m;
    });
    A = ajuste_affine(cote, cibles);
    ecart = cote.reduce((s, p, i) => s + Math.hypot(...applique(A, p).map((v, k) => v - cibles[i][k])), 0)
      / cote.length / Math.hypot(A[0], A[3]);
  }
  return { A, ecart };
}

// ---------------------------------------------------------------- placement

// The picture is T(svg coordinates), T written as scale, rotation, anisotropy, shear and
// translation. The labels of Sardinia sit a little off the rest of the map, so Sardinia and
// Corsica get T plus a shift and a scale of their own, about the middle of Sardinia.
const MILIEU_SARDE = [95, 470];
function vers_pixel(q) {
  const [s, rot, aniso, cis, tx, ty, sdx, sdy, ls] = q;
  const c = Math.cos(rot), si = Math.sin(rot);
  const ax = s * (1 + aniso), ay = s * (1 - aniso);
  const T = [c * ax, c * cis * s - si * ay, tx, si * ax, si * cis * s + c * ay, ty];
  const f = Math.exp(ls);
  return (p, sarde) => {
    const [x, y] = applique(T, p);
    if (!sarde) return [x, y];
    return [MILIEU_SARDE[0] + (x - MILIEU_SARDE[0]) * f + sdx, MILIEU_SARDE[1] + (y - MILIEU_SARDE[1]) * f + sdy];
  };
}

function transforme_regions(q) {
  const P = vers_pixel(q);
  return regions.map((r) => ({
    numero: r.numero,
    anneaux: r.anneaux.map((a) => a.map((p) => P(p, r.numero === SARDAIGNE))),
  }));
}

const centre = (e) => [e.x + e.l / 2, e.y + e.h / 2];

// For each label, how far its centre lies inside its own region (pixels, negative outside).
function marges(q, etiquettes = ETIQUETTES) {
  const rs = transforme_regions(q);
  return etiquettes.map((e) => distance_signee(centre(e), rs[e.region - 1].anneaux));
}

// Smooth minimum of the centre margins, with a small pull towards a plain similarity.
function cout(q, etiquettes, k) {
  const m = marges(q, etiquettes);
  const mini = Math.min(...m);
  const douce = mini - Math.log(m.reduce((s, v) => s + Math.exp(-(v - mini) * k), 0)) / k;
  return -douce + 20 * (q[2] ** 2 + q[3] ** 2 + q[8] ** 2);
}

function nelder_mead(f, x0, pas, iterations) {
  const n = x0.length;
  let simplexe = [x0, ...x0.map((_, i) => x0.map((v, j) => (i === j ? v + pas[i] : v)))]
    .map((x) => ({ x, v: f(x) }));
  const combine = (a, b, t) => a.map((v, i) => v + t * (b[i] - v));
  for (let it = 0; it < iterations; it++) {
    simplexe.sort((a, b) => a.v - b.v);
    const centroide = simplexe.slice(0, n).reduce((s, p) => s.map((v, i) => v + p.x[i] / n), new Array(n).fill(0));
    const pire = simplexe[n];
    const r = combine(centroide, pire.x, -1), vr = f(r);
    if (vr < simplexe[0].v) {
      const e = combine(centroide, pire.x, -2), ve = f(e);
      simplexe[n] = ve < vr ? { x: e, v: ve } : { x: r, v: vr };
    } else if (vr < simplexe[n - 1].v) {
      simplexe[n] = { x: r, v: vr };
    } else {
      const c = combine(centroide, pire.x, 0.5), vc = f(c);
      if (vc < pire.v) simplexe[n] = { x: c, v: vc };
      else {
        const b = simplexe[0].x;
        simplexe = simplexe.map((p, i) => (i === 0 ? p : { x: combine(b, p.x, 0.5), v: f(combine(b, p.x, 0.5)) }));
      }
    }
  }
  simplexe.sort((a, b) => a.v - b.v);
  return simplexe[0].x;
}

function aire_centroide(anneaux) {
  // The largest ring stands for the region.
  let meilleur = null;
  for (const r of anneaux) {
    let A = 0, cx = 0, cy = 0;
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
      const f = r[j][0] * r[i][1] - r[i][0] * r[j][1];
      A += f; cx += (r[j][0] + r[i][0]) * f; cy += (r[j][1] + r[i][1]) * f;
    }
    if (!meilleur || Math.abs(A) > Math.abs(meilleur.A)) meilleur = { A, c: [cx / (3 * A), cy / (3 * A)] };
  }
  return meilleur.c;
}

function place() {
  // Start: region centroids onto the mean centre of each region's labels.
  const src = [], dst = [];
  for (const r of regions) {
    if (r.numero === SARDAIGNE) continue;
    const cs = ETIQUETTES.filter((e) => e.region === r.numero).map(centre);
    src.push(aire_centroide(r.anneaux));
    dst.push([cs.reduce((s, c) => s + c[0], 0) / cs.length, cs.reduce((s, c) => s + c[1], 0) / cs.length]);
  }
  const A = ajuste_affine(src, dst);
  const s = Math.sqrt(Math.abs(A[0] * A[4] - A[1] * A[3]));
  let q = [s, Math.atan2(A[3], A[0]), 0, 0, A[2], A[5], 0, 0, 0];
  const pas = [0.01, 0.005, 0.005, 0.005, 2, 2, 2, 2, 0.01];
  // Sharpen the smooth minimum step by step: a sharp one from the start gets stuck.
  for (const k of [1.5, 1.5, 3, 3, 6, 6, 12, 12]) q = nelder_mead((x) => cout(x, ETIQUETTES, k), q, pas, 1500);
  return q;
}

// ---------------------------------------------------------------- drawing

const chemin_svg = (anneaux) =>
  anneaux.map((a) => `M${a.map(([x, y]) => `${x.toFixed(2)},${y.toFixed(2)}`).join('L')}Z`).join('');

function dessine_svg(q, A_merc) {
  const P = vers_pixel(q);
  const vers_svg = inverse(A_merc);
  const pixel = (lonlat, sarde) => P(applique(vers_svg, mercator(lonlat)), sarde);
  const est_corse = (poly) => {
    const [lon, lat] = poly[0][0];
    return lon > 8.4 && lon < 9.7 && lat > 41.3 && lat < 43.1;
  };
  const voisins = [];
  for (const g of monde.objects.countries.geometries) {
    if (est_italie(g)) continue;
    const f = topojson.feature(monde, g);
    const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
    for (const poly of polys) {
      const anneaux = poly.map((r) => r.map((p) => pixel(p, est_corse(poly))));
      const pres = anneaux[0].some(([x, y]) => x > -200 && x < LARGEUR + 200 && y > -200 && y < HAUTEUR + 200);
      if (pres) voisins.push(anneaux);
    }
  }
  // The Natural Earth land borders of Italy, widened, close the small gaps left between
  // the neighbours and the region shapes along the Alps.
  const frontieres = topojson.mesh(monde, monde.objects.countries,
    (a, b) => a !== b && (est_italie(a) || est_italie(b)));
  const lignes = frontieres.coordinates.map((l) => l.map((p) => pixel(p, false)));
  const rs = transforme_regions(q);
  const morceaux = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${LARGEUR}" height="${HAUTEUR}" viewBox="0 0 ${LARGEUR} ${HAUTEUR}">`,
    `<rect width="${LARGEUR}" height="${HAUTEUR}" fill="${MER}"/>`,
    `<g fill="${TERRE_VOISINE}" stroke="${TERRE_VOISINE}" stroke-width="1" stroke-linejoin="round">`,
    ...voisins.map((a) => `<path fill-rule="evenodd" d="${chemin_svg(a)}"/>`),
    '</g>',
    `<g fill="none" stroke="${TERRE_VOISINE}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">`,
    ...lignes.map((l) => `<path d="M${l.map(([x, y]) => `${x.toFixed(2)},${y.toFixed(2)}`).join('L')}"/>`),
    '</g>',
    // Region fills are drawn without anti-aliasing so that their tints stay exact.
    '<g shape-rendering="crispEdges" stroke="none">',
    ...rs.map((r) => `<path fill-rule="evenodd" fill="${teinte(r.numero)}" d="${chemin_svg(r.anneaux)}"/>`),
    '</g>',
    `<g fill="none" stroke="${FRONTIERE}" stroke-width="0.8" stroke-linejoin="round">`,
    ...rs.map((r) => `<path d="${chemin_svg(r.anneaux)}"/>`),
    '</g>',
    '</svg>',
  ];
  return morceaux.join('\n');
}

function rasterise(svg) {
  const png = new Resvg(svg, { fitTo: { mode: 'original' }, font: { loadSystemFonts: false } }).render();
  if (png.width !== LARGEUR || png.height !== HAUTEUR) throw new Error('taille inattendue');
  return png.asPng();
}

// ---------------------------------------------------------------- check

// Reads back, from the picture alone, the region under each label.
function verifie(png_octets) {
  const png = PNG.sync.read(png_octets);
  const region_du_pixel = (x, y) => {
    const i = (y * png.width + x) * 4;
    return region_de_teinte([png.data[i], png.data[i + 1], png.data[i + 2]]);
  };
  return ETIQUETTES.map((e) => {
    const [cx, cy] = centre(e).map(Math.floor);
    const compte = new Array(21).fill(0);
    for (let y = e.y; y < e.y + e.h; y++) {
      for (let x = e.x; x < e.x + e.l; x++) compte[region_du_pixel(x, y)]++;
    }
    const propre = compte[e.region];
    const autre = Math.max(...compte.slice(1).filter((_, k) => k + 1 !== e.region));
    return { ...e, au_centre: region_du_pixel(cx, cy), part: propre / (e.l * e.h), propre, autre };
  });
}

function controle(svg, fichier) {
  const cadres = ETIQUETTES.map((e) =>
    `<rect x="${e.x + 0.5}" y="${e.y + 0.5}" width="${e.l - 1}" height="${e.h - 1}" fill="none" stroke="${e.l === LARGEUR_PROV && e.h === HAUTEUR_PROV ? '#d00000' : '#0000d0'}" stroke-width="1"/>` +
    `<text x="${e.x + e.l / 2}" y="${e.y + e.h / 2 + 4}" font-size="10" font-family="DejaVu Sans" text-anchor="middle" fill="#000">${e.l === LARGEUR_PROV && e.h === HAUTEUR_PROV ? e.nom : ''}</text>` +
    `<circle cx="${e.x + e.l / 2}" cy="${e.y + e.h / 2}" r="1.2" fill="#00a000"/>`).join('\n');
  const avec = svg.replace('</svg>', `${cadres}\n</svg>`);
  const png = new Resvg(avec, { font: { loadSystemFonts: true } }).render().asPng();
  fs.writeFileSync(fichier, png);
}

// ---------------------------------------------------------------- main

const args = process.argv.slice(2);
const { A: A_merc, ecart } = cale_sur_mercator();
console.log(`calage sur Natural Earth : ecart moyen ${ecart.toFixed(2)} unites de la carte`);
const q = place();
const m = marges(q);
console.log(`placement : echelle ${q[0].toFixed(4)}, rotation ${(q[1] * 180 / Math.PI).toFixed(2)} deg, ` +
  `anisotropie ${q[2].toFixed(4)}, cisaillement ${q[3].toFixed(4)}, ` +
  `decalage Sardaigne et Corse (${q[6].toFixed(1)}, ${q[7].toFixed(1)}) px, echelle ${Math.exp(q[8]).toFixed(3)}`);
const svg = dessine_svg(q, A_merc);
const png = rasterise(svg);
fs.writeFileSync(SORTIE, png);
const i = args.indexOf('--controle');
if (i >= 0) controle(svg, args[i + 1]);

const resultats = verifie(png).map((r, j) => ({ ...r, marge: m[j] }));
const tries = [...resultats].sort((a, b) => a.marge - b.marge);
console.log('etiquettes les plus serrees (marge du centre au bord de sa region, px ; part de la boite ' +
  'sur sa region ; pixels de la boite sur sa region / sur la region voisine la plus presente) :');
for (const r of tries.slice(0, args.includes('--toutes') ? tries.length : 12)) {
  console.log(`  ${r.nom.padEnd(10)} ${r.marge.toFixed(2).padStart(6)}  ${(100 * r.part).toFixed(0).padStart(3)} %` +
    `  ${r.propre} / ${r.autre}`);
}
const fautes = resultats.filter((r) => r.au_centre !== r.region || r.propre <= r.autre);
for (const r of fautes) {
  console.log(`FAUTE : ${r.nom}, centre sur la region ${r.au_centre} (attendue ${r.region}), ` +
    `boite ${r.propre} / ${r.autre}`);
}
console.log(`${SORTIE} : ${resultats.length - fautes.length} etiquettes sur leur region, ${fautes.length} hors`);
process.exit(fautes.length ? 1 : 0);
