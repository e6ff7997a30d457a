#pragma once
// The single certification's PDF forms, page by page: the values of the work data
// placed where the model folder's positions (POSIZIONI) put them, as editable
// fields or as drawn text, spread over one-character boxes where a position asks.

#include "taxfiles/FileCUR21.h"

#include <QVariantMap>

namespace taxfiles {

// One row of POSIZIONI, in the order of its index; `stringa` is filled while a page is made.
struct PosizioneCU {
  QString tabella;  // "DATI" or "AUTONOMO"
  int pagina = 0;
  QString nomeCampo;
  double colonna = 0, riga = 0, dim = 0;
  int font = 4;
  double fontSize = 8;
  QString giustifica;  // "SINISTRA", "DESTRA", "CENTRO"
  int quanti = 0;
  QString stringa;
};

// The work rows as the forms read them, field name to typed value (text, date,
// amount as double, flag as bool, number as int).
QVariantMap CampiDatiCU(const DatiCU& d);
QVariantMap CampiAutonomo(const RigaAutonomo& r);

// Fills `stringa` of the positions of `tabella` and `pagina` from the row's fields:
// texts as they are (a "SEX" field its first letter), dates dd/mm/yyyy, amounts
// 1.234,50 (nothing for 0), flags "X"; a value over QUANTI boxes one character each.
void CompilaPosizioni(QVector<PosizioneCU>& posizioni, const QString& tabella, int pagina, const QVariantMap& campi);

struct OpzioniModuloCU {
  bool modificabile = true;  // editable fields rather than drawn text
  bool grassetto = true;     // drawn text in the bold face
};
// One page: the model page file filled with the positions of `pagina` and saved as
// `uscita`; `numeroCampo` numbers the fields "CAMPO1", "CAMPO2" ... across a print.
bool CompilaPaginaCU(const QString& modello, const QVector<PosizioneCU>& posizioni, int pagina, const OpzioniModuloCU& opzioni,
                     int* numeroCampo, const QString& produttore, const QString& uscita, QString* errore);

}  // namespace taxfiles
