#pragma once
#include "fenetre_confirmations.h"
#include "platform/contexte.h"

// The passwords asked in a box (echo off) and kept in memory for the
// session, in an object of `proprietaire`: never written anywhere.
Secrets Secrets_De_Session(QObject* proprietaire);

// The window of the online confirmations; without secrets given, those of the session.
void Ouvre_Confirmations(Contexte& ctx, Secrets secrets = {});
