// Reads an .adi file with two ADIF readers of the npm registry and prints
// what each one found, as JSON: { lecteur: { records: [...], erreur } }.
// Usage: node lit_adif.mjs FILE.adi  (with NODE_PATH pointing at a folder
// where adif-parser-ts and tcadif are installed).
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(path.join(path.resolve(process.env.NODE_PATH ?? '.'), 'x.js'));
const texte = fs.readFileSync(process.argv[2], 'latin1');
const resultat = {};

function lit(nom, fn) {
  try {
    resultat[nom] = fn();
  } catch (e) {
    resultat[nom] = { records: [], erreur: String(e && e.message ? e.message : e) };
  }
}

lit('adif-parser-ts', () => {
  const { AdifParser } = require('adif-parser-ts');
  const r = AdifParser.parseAdi(texte);
  return { header: r.header ?? {}, records: r.records ?? [] };
});

lit('tcadif', () => {
  const { ADIF } = require('tcadif');
  const o = ADIF.parse(texte).toObject();
  return { header: o.header ?? {}, records: o.qsos };
});

process.stdout.write(JSON.stringify(resultat));
