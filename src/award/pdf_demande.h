#pragma once
#include "demande_diplome.h"

#include <QByteArray>

// The application as a PDF document, A4 landscape: the header with the
// applicant, the level and the totals, the table, repeated at the top of each
// page, then the statement and the place of the signature.
QByteArray PDF_Demande(const Entete_Demande& e, const Demande& d);
