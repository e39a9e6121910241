// Writes the same contacts with the ADIF writers of two npm packages, so
// that the tests read files made by other software. The files are committed;
// the tests never run this script.
//   cd tests/adif/outils && npm ci && npm run fixtures
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { AdifFormatter } = require('adif-parser-ts');
const { ADIF } = require('tcadif');

const ici = path.dirname(fileURLToPath(import.meta.url));
const sortie = path.join(ici, '..', 'fixtures');

// Keep in step with the expectations of tests/adif and tests/import.
const qsos = [
  { CALL: 'IK2ABC', NAME: 'Mario', QSO_DATE: '20070512', TIME_ON: '1248', BAND: '20m',
    MODE: 'SSB', RST_RCVD: '59', RST_SENT: '57', SIG: 'VKR', SIG_INFO: '4783', QSL_RCVD: 'Y' },
  { CALL: 'I1XYZ', QSO_DATE: '19991231', TIME_ON: '235930', FREQ: '7.074', MODE: 'MFSK',
    SUBMODE: 'FT4', RST_RCVD: '-12', RST_SENT: '+03', QTH: '0012', QSL_RCVD: 'N' },
  { CALL: 'IZ4AAA', NAME: 'Luca', QSO_DATE: '20000101', TIME_ON: '0000', BAND: '40m',
    MODE: 'SSB', SUBMODE: 'LSB', RST_RCVD: '59', RST_SENT: '59', QTH: 'Forli',
    COMMENT: 'tnx qso', QSL_RCVD: 'V' },
  { CALL: 'IW3BBB', QSO_DATE: '20100720', TIME_ON: '1010', BAND: '30m', MODE: 'RTTY',
    RST_RCVD: '599', RST_SENT: '599', COMMENT: 'Citta di Castello' },
  { CALL: 'IT9FFF', NAME: 'Salvo', QSO_DATE: '20110305', TIME_ON: '0645', BAND: '60m',
    MODE: 'PSK', SUBMODE: 'PSK31', RST_RCVD: '599', RST_SENT: '599', SIG: 'VKR',
    SIG_INFO: '9001', STATE: 'PA', COMMENT: 'Borgo Nuovo' },
  { CALL: 'IK8JJJ', QSO_DATE: '20110315', TIME_ON: '0900', BAND: '70cm', MODE: 'FM',
    RST_RCVD: '59', RST_SENT: '59', QTH: '4783' },
  { CALL: 'IS0GGG', QSO_DATE: '20110316', TIME_ON: '1000', BAND: '10m', MODE: 'OLIVIA',
    SUBMODE: 'OLIVIA 8/250', RST_RCVD: '59', RST_SENT: '59', QTH: '4600' },
];

const minuscules = (o) => Object.fromEntries(Object.entries(o).map(([k, v]) => [k.toLowerCase(), v]));

fs.mkdirSync(sortie, { recursive: true });
fs.writeFileSync(
  path.join(sortie, 'adif_parser_ts.adi'),
  AdifFormatter.formatAdi({
    header: { adif_ver: '3.1.4', programid: 'adif-parser-ts' },
    records: qsos.map(minuscules),
  }),
);
fs.writeFileSync(
  path.join(sortie, 'tcadif.adi'),
  new ADIF({ header: { ADIF_VER: '3.1.4' }, qsos }).stringify({
    fieldDelim: '\r\n',
    recordDelim: '\r\n\r\n',
    programName: 'tcadif',
    programVersion: '2.4.0',
  }),
);
console.log('fixtures ecrites dans', sortie);
