#pragma once
// Reading ADIF 3 files, .adi text and .adx XML. Qt Core only.
#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

struct Champ_ADIF {
    QByteArrayView nom; // as written, any case
    QByteArrayView valeur;
};

struct Record_ADIF {
    int numero = 0;      // 1 for the first record of the file
    QByteArrayView brut; // the record as read, up to its end tag (.adx: in .adi form)
    QList<Champ_ADIF> champs;
    QStringList fautes; // why the record cannot be trusted; empty when sound

    // The first field of that name, compared without case; nullptr when absent.
    const Champ_ADIF* Champ(QByteArrayView nom) const;
    QByteArrayView Valeur(QByteArrayView nom) const;
};

// Every view points into `contenu`: a Lecture_ADIF keeps it alive, and
// copies share it. Never change `contenu` once read.
struct Lecture_ADIF {
    QByteArray contenu;
    bool adx = false;           // values are UTF-8; in .adi they are ASCII
    QList<Champ_ADIF> entete;   // header fields, when there is a header
    QList<Record_ADIF> records; // in file order
    QString faute_fichier;      // the file as a whole is no ADIF file
    bool interrompue = false;   // stopped on request
    int nombre_records = 0;     // kept in `records` or handed out one by one

    int Nombre_Fautes() const;
};

// Told how far reading has gone (bytes); returns false to stop.
using Suivi_Lecture = std::function<bool(qint64 fait, qint64 total)>;

// Given each record as it ends, in place of keeping it in `records`: a large
// file is then never held as fields all at once. Its views point into the
// Lecture's `contenu`.
using Par_Record = std::function<void(Record_ADIF& record)>;

Lecture_ADIF Lit_ADI(QByteArray contenu, const Suivi_Lecture& suivi = {},
                     const Par_Record& par_record = {});
Lecture_ADIF Lit_ADX(const QByteArray& xml, const Suivi_Lecture& suivi = {},
                     const Par_Record& par_record = {});
// .adx when the content is XML ("<?xml" or "<ADX" at the start), else .adi.
Lecture_ADIF Lit_ADIF(QByteArray contenu, const Suivi_Lecture& suivi = {},
                      const Par_Record& par_record = {});
bool Est_ADX(QByteArrayView contenu);

// One record as Record_ADIF::brut holds it, read again; `adx` keeps the
// _INTL fields that an .adi reader drops.
Record_ADIF Relit_Record(QByteArrayView brut, bool adx);
