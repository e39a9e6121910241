#!/usr/bin/python3
"""Checks an exported .adi file against the log it comes from, with three
independent ADIF readers: Debian's pyqso (its ADIF class) and the npm
packages adif-parser-ts and tcadif (through lit_adif.mjs); the program's
own reader is checked by tests/import (export then import).

Usage: /usr/bin/python3 verifie_adif.py LOG.log FILE.adi NODE_MODULES_DIR

The expected value of every field is worked out here from the log line's
columns, on its own, so that a fault of the exporter shows as a difference.
Exit status 0 when every reader finds every record with every field intact.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

BANDES = {"1.8 Mhz": "160m", "3.5 Mhz": "80m", "7.0 Mhz": "40m", "10 Mhz": "30m",
          "14 Mhz": "20m", "18 Mhz": "17m", "21 Mhz": "15m", "24 Mhz": "12m",
          "28 Mhz": "10m", "50 Mhz": "6m", "144 Mhz": "2m", "432 Mhz": "70cm"}


def ascii_(texte):
    sortie = ""
    for c in texte:
        if " " <= c <= "~":
            sortie += c
            continue
        base = unicodedata.normalize("NFD", c)[0]
        sortie += base if base.isascii() and base.isalpha() else "?"
    return sortie


ICI = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(ICI, "..", "..", "..", "src", "reference", "provinces.cpp")) as f:
    PROVINCES = set(re.findall(r'\{\d+, "([A-Z]{2})",', f.read()))
STATION = ""


def attendu(ligne):
    col = lambda d, f: ligne[d - 1:f]
    date = col(41, 48).strip()
    aa = date[-2:]
    siecle = "19" if aa.isdigit() and int(aa) >= 50 else "20"
    heure = col(50, 54).strip()
    mode = col(56, 58).strip()
    r = {
        "CALL": col(1, 12).strip(),
        "NAME": ascii_(col(19, 33).strip()),
        "BAND": BANDES.get(col(60, 66).strip(), ""),
        "MODE": "RTTY" if mode == "TTY" else mode,
        "QSO_DATE": siecle + aa + date[3:5] + date[:2],
        "TIME_ON": heure[:2] + heure[-2:],
        "RST_RCVD": col(68, 70).strip(),
        "RST_SENT": col(72, 74).strip(),
        "QTH": col(35, 39).strip(),
        "COMMENT": ascii_(col(76, 135).strip()),
        "QSL_RCVD": "Y" if col(137, 137) == "*" else "N",
        "STATION_CALLSIGN": ascii_(STATION),
        "SIG": "VKR",
        "SIG_INFO": col(35, 39).strip(),
    }
    province = col(14, 17).strip().upper()
    if province in PROVINCES:
        r["STATE"] = province
    return {k: v for k, v in r.items() if v != ""}


# ADIF enumerations are not case-sensitive; readers may change their case.
ENUMERATIONS = ("BAND", "MODE", "QSL_RCVD")


def normalise(r):
    return {k: (v.upper() if k in ENUMERATIONS else v) for k, v in r.items() if v != ""}


def compare(nom, records, lignes, garde=None, renomme=None):
    """`garde`: the only fields the reader keeps; `renomme`: fields it files
    under another name."""
    fautes = []
    if len(records) != len(lignes):
        fautes.append(f"{len(records)} records lus pour {len(lignes)} lignes")
    for i, (rec, ligne) in enumerate(zip(records, lignes), 1):
        lu = normalise({k.upper(): str(v) for k, v in rec.items()})
        voulu = attendu(ligne)
        for de, vers in (renomme or {}).items():
            if de in voulu:
                voulu[vers] = voulu.pop(de)
        if garde is not None:
            voulu = {k: v for k, v in voulu.items() if k in garde}
        voulu = normalise(voulu)
        if lu != voulu:
            fautes.append(f"record {i}: lu {lu}, attendu {voulu}")
    print(f"{nom}: {len(records)} records, {'correct' if not fautes else 'FAUX'}")
    for f in fautes:
        print("   ", f)
    return not fautes


def main():
    global STATION
    log, adi, modules = sys.argv[1:4]
    with open(log, "rb") as f:
        lignes = [l.decode("cp1252") for l in f.read().split(b"\r\n")[:-1]]
    # The export leaves out blank lines (the first-run line).
    lignes = [l for l in lignes if l.strip()]
    with open(adi, "rb") as f:
        octets = f.read()
    # The station as the main window showed it, from the first header line.
    m = re.match(rb"Exportation du log de la station (.*) au format ADIF", octets)
    STATION = m.group(1).decode("ascii") if m else ""
    ok = True
    if any(b > 0x7E or (b < 0x20 and b not in (0x0D, 0x0A)) for b in octets):
        print("le fichier contient des octets hors ASCII imprimable")
        ok = False

    # pyqso keeps only the fields of its own logbook (QTH is not one of them)
    # and files COMMENT under NOTES when asked to in its preferences.
    sys.path.insert(0, "/usr/lib/python3/dist-packages")
    with tempfile.TemporaryDirectory() as maison:
        os.makedirs(os.path.join(maison, ".config", "pyqso"))
        with open(os.path.join(maison, ".config", "pyqso", "preferences.ini"), "w") as f:
            f.write("[import_export]\nmerge_comment = True\n")
        os.environ["HOME"] = maison
        from pyqso import adif as pyqso_adif
        records = pyqso_adif.ADIF().read(adi)
    garde = set(pyqso_adif.AVAILABLE_FIELD_NAMES_ORDERED)
    print(f"pyqso: champs gardes {sorted(garde & set(attendu(lignes[0]) if lignes else []))}"
          " (QTH n'en fait pas partie, COMMENT va dans NOTES)")
    ok &= compare("pyqso", records, lignes, garde=garde, renomme={"COMMENT": "NOTES"})

    sortie = subprocess.run(["node", os.path.join(os.path.dirname(__file__), "lit_adif.mjs"), adi],
                            env=dict(os.environ, NODE_PATH=modules),
                            capture_output=True, text=True, check=True)
    for nom, r in json.loads(sortie.stdout).items():
        if r.get("erreur"):
            print(f"{nom}: ERREUR {r['erreur']}")
            ok = False
            continue
        if r.get("header"):
            print(f"{nom}: en-tete {r['header']}")
        ok &= compare(nom, r["records"], lignes)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
