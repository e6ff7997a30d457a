#pragma once
// The sales and purchase VAT registers of an accounting year ("Stampa registro
// I.V.A."), drawn on A4 portrait pages. The sales register numbers the year's issued
// fee notes and customer credit notes by their order of date and number at every
// print, puts a deferred-VAT document on two rows and its collections of the period
// as "(annotazione)" rows by date; the purchase register shows the non-deductible
// share of each VAT line as its own " ND" triple. A definitive print draws only what
// no earlier definitive print drew, and records that only once its file is written:
// every flag in one transaction, refused when another workstation flagged any of
// those rows in the meantime.

#include "accounting/stampe/StampaDefinitiva.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RichiestaRegistroIVA {
  int tipo = 1;  // 1 sales, 2 purchases
  int anno = 0;
  qint64 sezionale = 0;            // sales: 0 every series, 1 the main one, n its IDUNICO
  QString descrizioneSezionale;    // as the series combo shows it
  bool perNumero = false;
  QDate dal, al;
  std::optional<qint64> dalNumero, alNumero;  // empty: open bound
  bool definitiva = false;
  bool intestazione = true;
  int primaPagina = 1;
};

// What a definitive print drew: the documents and the collections shown.
struct DisegnatoRegistroIVA {
  QVector<qint64> documenti;
  QVector<qint64> incassi;
};

// The title of the file in the temporary folder.
QString TitoloFileRegistroIVA(int tipo);
// The input check of the dialog: the message to show, empty when the request is good.
QString ControllaRichiestaRegistroIVA(const RichiestaRegistroIVA& r);
// Composes the register; false (the reason in `errore`) when the archive cannot be read.
bool ComponiRegistroIVA(db::Session& dati, const RichiestaRegistroIVA& r, report::Documento* documento,
                        DisegnatoRegistroIVA* disegnato, QString* errore);

// Flags what a definitive print drew, in one transaction under the year's lock.
EsitoDefinitiva RegistraStampaRegistroIVA(db::Session& dati, int anno, const DisegnatoRegistroIVA& disegnato,
                                          QString* errore);

// The whole print: compose, write, record (definitive), name and open. The file
// written, empty when nothing was (the message shown).
QString StampaRegistroIVA(db::Session& dati, const RichiestaRegistroIVA& r);

// The dialog; `tipo` 1 sales, 2 purchases.
void EseguiStampaRegistroIVA(int tipo);

}  // namespace accounting::stampe
