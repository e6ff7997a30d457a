#pragma once
// The subjects' Paradox table of the import tests: two rows, every field filled (the
// memo long enough to live in the ".MB"), every field empty.
#include "ScrittoreParadox.h"

namespace {
const QVector<prova::CampoParadox> CampiParadox{{"COGNOME", pxfAlpha, 20}, {"NATO", pxfDate, 4},   {"IMPORTO", pxfNumber, 8},
                                                 {"ATTIVO", pxfLogical, 1}, {"NOTE", pxfMemoBLOb, 20}, {"FOTO", pxfBLOb, 10}};
const QByteArray Immagine("\x89PNG\0\xff\x01", 7);

[[maybe_unused]] QString TestoLungo(const QString& accento) { return QStringLiteral("nota ").repeated(60) + accento; }

[[maybe_unused]] bool ScriviSoggetti(const QString& cartella, int codepage, const QByteArray& accento, const char* password = nullptr) {
  const QByteArray memo = QByteArray("nota ").repeated(60) + accento;
  const QByteArray cognome = QByteArray("Jos") + accento;
  const QVector<QVariantList> righe{{cognome, QDate(1980, 2, 29), 12.5, true, memo, Immagine}, {}};
  return prova::ScriviParadox(cartella + QStringLiteral("/soggetti.db"), CampiParadox, righe, codepage,
                              cartella + QStringLiteral("/SOGGETTI.MB"), password);
}
}  // namespace
