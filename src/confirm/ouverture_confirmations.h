#pragma once
#include "fenetre_confirmations.h"
#include "platform/contexte.h"

class Coffre;

// The confirmations' passwords from the store the callbook uses: the
// keyring, or the session's memory where none answers; a password a
// service refused is erased.
Secrets Secrets_Du_Coffre(Coffre& coffre);

// The window of the online confirmations, its passwords from `coffre`.
void Ouvre_Confirmations(Contexte& ctx, Coffre& coffre);
