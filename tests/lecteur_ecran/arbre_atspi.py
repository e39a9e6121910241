#!/usr/bin/python3
"""What a screen reader finds in the running main window, read over the
AT-SPI bus as a reader reads it, and what it hears while a contact is typed
from the keyboard (xdotool, on the program's X server).

    arbre_atspi.py PID INDICATIF...

PID is the program's process; the INDICATIFs are the callsigns of the main
list's rows, in order. Each fault found is printed; the exit status is 0
when there is none, 1 otherwise, 2 when the program never showed up.
"""
import datetime
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# This libatspi marks the action names deprecated, with nothing in their place.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Entry fields a reader must name by their visible caption.
LEGENDES = ["Indicatif", "Prenom (optionel)", "Ref Mairie", "Date", "Heure UTC",
            "RST R", "RST E", "Nom de la Mairie"]
QUESTION = "Voulez vous Supprimer ce QSO ?"

fautes = []


def faute(texte):
    fautes.append(texte)
    print("FAUTE : " + texte, flush=True)


def attend(condition, secondes=20.0):
    """The first true value of condition() within the delay, else None. The
    tree changes under the reader: an object gone meanwhile is tried again."""
    fin = time.monotonic() + secondes
    contexte = GLib.MainContext.default()
    while True:
        # The bus's news (an application come, a window opened) first.
        while contexte.pending():
            contexte.iteration(False)
        try:
            valeur = condition()
        except GLib.Error:
            valeur = None
        if valeur or time.monotonic() > fin:
            return valeur
        time.sleep(0.2)


def enfants(a):
    return [a.get_child_at_index(i) for i in range(a.get_child_count())]


def tous(a, profondeur=0):
    yield a
    if profondeur < 30:
        for e in enfants(a):
            yield from tous(e, profondeur + 1)


def cherche(racine, role, nom=None):
    return [a for a in tous(racine)
            if a.get_role_name() == role and (nom is None or a.get_name() == nom)]


def etats(a):
    return {s.value_nick for s in a.get_state_set().get_states()}


def etiquettes(a):
    """The names of the labels that label `a`."""
    noms = set()
    for r in a.get_relation_set():
        if r.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for k in range(r.get_n_targets()):
                cible = r.get_target(k)
                if cible.get_role_name() == "label":
                    noms.add(cible.get_name())
    return noms


def texte(a):
    return Atspi.Text.get_text(a, 0, Atspi.Text.get_character_count(a))


def presse(a, action="Press"):
    noms = [Atspi.Action.get_action_name(a, i) for i in range(Atspi.Action.get_n_actions(a))]
    if action not in noms:
        faute("« %s » n'a pas d'action %s (%s)" % (a.get_name(), action, noms))
        return
    Atspi.Action.do_action(a, noms.index(action))


def application(pid, lignes):
    """The program's application once its main list holds its rows."""
    bureau = Atspi.get_desktop(0)
    for app in enfants(bureau):
        if app.get_process_id() != pid:
            continue
        for liste in cherche(app, "list", "Liste des QSO"):
            if liste.get_child_count() == lignes:
                return app
    return None


def sans_nom(app):
    # A control the keyboard reaches says what it is.
    for a in tous(app):
        if {"focusable", "showing"} <= etats(a) and not a.get_name().strip():
            faute("un contrôle %s sans nom, dans « %s »"
                  % (a.get_role_name(), a.get_parent().get_name()))


def champs_par_legende(app):
    for legende in LEGENDES:
        trouves = cherche(app, "text", legende)
        if len(trouves) != 1:
            faute("%d champ(s) lu(s) « %s »" % (len(trouves), legende))
        elif legende not in etiquettes(trouves[0]):
            faute("le champ « %s » n'est pas étiqueté par sa légende (%s)"
                  % (legende, etiquettes(trouves[0])))


def boites(app):
    # A box reads as its value; its text part by the caption.
    for legende in ("Mode", "QRG"):
        boite = [b for b in cherche(app, "combo box") if legende in etiquettes(b)]
        if len(boite) != 1:
            faute("%d boîte(s) étiquetée(s) « %s »" % (len(boite), legende))
            continue
        boite = boite[0]
        zone = [e for e in enfants(boite) if e.get_role_name() == "text"]
        if len(zone) != 1 or zone[0].get_name() != legende:
            faute("la zone de texte de la boîte « %s » : %s"
                  % (legende, [z.get_name() for z in zone]))
            continue
        valeur = texte(zone[0])
        choix = [i.get_name() for i in cherche(boite, "list item")]
        if boite.get_name() != valeur or valeur not in choix:
            faute("la boîte « %s » lue « %s », son texte « %s », sa liste %s"
                  % (legende, boite.get_name(), valeur, choix))


def liste_des_qso(app, indicatifs):
    liste = cherche(app, "list", "Liste des QSO")[0]
    if "Indicatif" not in liste.get_description():
        faute("la liste des QSO ne décrit pas ses colonnes : « %s »" % liste.get_description())
    for n, (ligne, indicatif) in enumerate(zip(enfants(liste), indicatifs), 1):
        lu = ligne.get_name()
        if ligne.get_role_name() != "list item" or not re.match(
                r"\s*%d\s+%s\s+\S" % (n, re.escape(indicatif)), lu):
            faute("la ligne %d est lue « %s » (%s)" % (n, lu, ligne.get_role_name()))


def libelles_changeants(app):
    # The clock as it stands, within the minute the reader asked.
    maintenant = datetime.datetime.now(datetime.timezone.utc)
    heures = {(maintenant + datetime.timedelta(minutes=d)).strftime("%H:%M Utc")
              for d in (-1, 0, 1)}
    dates = {(maintenant + datetime.timedelta(minutes=d)).strftime("%d/%m/%y")
             for d in (-1, 0, 1)}
    noms = [l.get_name() for l in cherche(app, "label")]
    if not heures & set(noms):
        faute("aucune horloge lue à l'heure UTC %s : %s" % (sorted(heures), noms))
    if not dates & set(noms):
        faute("aucune date lue au %s" % sorted(dates))
    # The transceiver's label reads what it shows, and why.
    radio = attend(lambda: [n for n in (l.get_name() for l in cherche(app, "label"))
                            if n.startswith("Transceiver absent")])
    if not radio or "rien n'écoute sur ce port" not in radio[0]:
        faute("le transceiver est lu %s" % radio)


def articles_mairies_contactees(app):
    articles = cherche(app, "menu item", "les Mairies contactées")
    menus = sorted(a.get_parent().get_parent().get_name() for a in articles)
    if menus != ["Afficher", "Enregistrer", "Imprimer"]:
        faute("les articles « les Mairies contactées » sont sous %s" % menus)


def question_annoncee(app, indicatif):
    """A line chosen from the list, "Supprimer un QSO" pressed: the question
    comes up as an alert a reader announces with its text; No keeps the
    contact."""
    liste = cherche(app, "list", "Liste des QSO")[0]
    Atspi.Table.add_row_selection(liste, 0)
    bouton = attend(lambda: [b for b in cherche(app, "push button", "Supprimer un QSO")
                             if "enabled" in etats(b)])
    champ = cherche(app, "text", "Indicatif")[0]
    if not bouton or texte(champ) != indicatif:
        faute("la ligne choisie n'est pas affichée (Indicatif « %s »)" % texte(champ))
        return
    presse(bouton[0])
    alerte = attend(lambda: [a for a in enfants(app) if a.get_role_name() == "alert"])
    if not alerte:
        faute("aucune alerte après « Supprimer un QSO »")
        return
    alerte = alerte[0]
    lu = [l.get_name() for l in cherche(alerte, "label") if l.get_name()]
    if lu != [QUESTION] or alerte.get_name() != "QEL_VKR":
        faute("l'alerte « %s » lit %s" % (alerte.get_name(), lu))
    non = cherche(alerte, "push button", "Non")
    if len(non) != 1 or not cherche(alerte, "push button", "Oui"):
        faute("l'alerte n'offre pas Oui et Non")
        return
    presse(non[0])
    if not attend(lambda: not [a for a in enfants(app) if a.get_role_name() == "alert"]):
        faute("l'alerte reste après Non")


def au_clavier(app, pid):
    """A contact typed from the keyboard while listening as a reader does:
    each field heard by its caption as the focus reaches it, a refused band
    announced with its text, and Escape leaving the band box on a label."""
    entendus = []

    # What a reader says of the control that takes the focus: its name, and
    # the caption that labels it (a box's name is its value).
    def focus(evenement):
        try:
            if evenement.detail1:
                source = evenement.source
                entendus.append({source.get_name()} | etiquettes(source))
        except GLib.Error:
            pass  # gone already: the next focus is what counts

    ecoute = Atspi.EventListener.new(focus)
    ecoute.register("object:state-changed:focused")
    fenetre = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid),
                              "--name", "QEL_VKR"],
                             capture_output=True, text=True).stdout.split()
    if not fenetre:
        faute("aucune fenêtre X du programme")
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", fenetre[0]], check=True)
    indicatif = cherche(app, "text", "Indicatif")[0]
    if not attend(lambda: "focused" in etats(indicatif), 10.0):
        faute("l'Indicatif n'a pas le focus dans la fenêtre active")

    def tape(*touches):
        for t in touches:
            if t.startswith("+"):
                subprocess.run(["xdotool", "key", t[1:]], check=True)
            else:
                subprocess.run(["xdotool", "type", "--delay", "20", t], check=True)

    def entendu(nom):
        if not attend(lambda: entendus and nom in entendus[-1], 10.0):
            faute("« %s » n'est pas entendu au focus (entendus : %s)" % (nom, entendus))

    tape("ik2xyz", "+Return")
    entendu("Prenom (optionel)")
    tape("+Return")
    entendu("Ref Mairie")
    tape("0010", "+Return")
    entendu("Mode")
    tape("+Return")
    entendu("QRG")
    tape("15", "+Return")
    alerte = attend(lambda: [a for a in enfants(app) if a.get_role_name() == "alert"])
    if not alerte:
        faute("aucune alerte pour la QRG « 15 »")
        return
    lu = [l.get_name() for l in cherche(alerte[0], "label") if l.get_name()]
    if len(lu) != 1 or not lu[0].startswith("QRG inconnue") or "14 Mhz" not in lu[0]:
        faute("le refus de « 15 » est lu %s" % lu)
    tape("+Return")
    if not attend(lambda: not [a for a in enfants(app) if a.get_role_name() == "alert"]):
        faute("l'alerte du refus reste")
        return
    entendu("QRG")
    tape("+Escape")
    entendu("Indicatif")
    qrg = [b for b in cherche(app, "combo box") if "QRG" in etiquettes(b)][0]
    choix = [i.get_name() for i in cherche(qrg, "list item")]
    if not attend(lambda: qrg.get_name() in choix, 5.0):
        faute("après Échap, la QRG est lue « %s »" % qrg.get_name())
    ecoute.deregister("object:state-changed:focused")


def main():
    pid = int(sys.argv[1])
    indicatifs = sys.argv[2:]
    app = attend(lambda: application(pid, len(indicatifs)), 30.0)
    if not app:
        print("le programme %d n'apparaît pas sur le bus d'accessibilité" % pid)
        return 2
    for verification in (sans_nom, champs_par_legende, boites, libelles_changeants,
                         articles_mairies_contactees):
        verification(app)
    liste_des_qso(app, indicatifs)
    au_clavier(app, pid)
    question_annoncee(app, indicatifs[0])
    print("%d faute(s)" % len(fautes))
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
