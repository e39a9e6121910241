#pragma once
#include <QString>

// The reason of a failed system call, in French whatever the system's
// language: it lands in the program's French sentences. Common errno values
// have our own words; a rare one keeps the system's text and its number.
QString Raison_Systeme(int erreur);
