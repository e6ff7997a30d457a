#pragma once
// The kinds of the industrial experts' tariff from the fire-prevention items on
// (items 29 to 32, 34, 37, 42 onwards), and the small helpers every kind shares.

#include "tariffs/CalcoloPeriti.h"

namespace tariffs::periti {

extern const QString kCrLf;
extern const QString kOnorario;  // "Onorario applicabile: "
extern const QString kUrgenza;

double urgenza(const InputPeriti& in);
// Row n of the item (the last when n is beyond), or nullptr with PERVOCI noted missing.
const RigaVocePeriti* riga(const InputPeriti& in, int n, EsitoPeriti* e);
// The shared rows of a negative key, or nullptr with PERVOCI noted missing.
const QVector<RigaVocePeriti>* condivise(const InputPeriti& in, int chiave, EsitoPeriti* e);
bool spuntata(const InputPeriti& in, const char* lista, int i);
// A priced result with its text and descriptions.
EsitoPeriti esito(double totale, const QString& testo, const QString& d2 = {}, const QString& d3 = {});

// Every item the first file does not price.
EsitoPeriti CalcolaVocePeriti(const InputPeriti& in, const TabelleScaglioni& t);

}  // namespace tariffs::periti
