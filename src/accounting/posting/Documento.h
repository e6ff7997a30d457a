#pragma once
// What the postings read of a document (FATTURE) and of the accounting settings
// (PARAMETRI), and the words and sides a document's kind gives its entries.

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {
class Session;
}

namespace accounting {

inline const QString ParcellaEmessa = QStringLiteral("Parcella emessa");
inline const QString NotaCreditoCliente = QStringLiteral("Nota di credito a cliente");
inline const QString FatturaPassiva = QStringLiteral("Fattura passiva");
inline const QString NotaCreditoFornitore = QStringLiteral("Nota di credito da fornitore");

struct DocumentoContabile {
  qint64 id = 0;
  QString tipo;
  int anno = 0;
  QDate data;
  qint64 numero = 0;
  qint64 soggetto = 0;  // CODICECLIENTE: the client, or the supplier of a purchase document
  qint64 pratica = 0;
  double netto = 0, saldo = 0, totaleDocumento = 0, imponibile = 0;
  double primoIncasso = 0;
  QString contoPrimoIncasso;
  double ritenuta = 0, iva = 0, ivaDetraibile = 0, cassa = 0, inps = 0;
  bool splitPayment = false, reverseCharge = false, ritenutaBancaria = false;
  QString numeroPassiva;
  QDate dataPassiva;
  QString nome;  // the subject's name as descriptions show it

  bool passivo() const { return tipo == FatturaPassiva || tipo == NotaCreditoFornitore; }
  // "parcella", "nota di credito" or "fattura".
  QString parola() const;
  // "Incasso" for a fee note, "Pagamento" for a customer credit note.
  QString verbo() const;
  // The client or cost side: "DARE" for a fee note and a purchase invoice.
  QString primoLato() const;
  QString secondoLato() const;
};

bool LeggiDocumento(db::Session& dati, qint64 id, DocumentoContabile* d, QString* errore = nullptr);

// "COGNOME-RAGSOC NOME" trimmed, in capitals.
QString NomeContabile(db::Session& dati, qint64 soggetto);
// A date in descriptions: "15/03/2018".
QString DataTesto(const QDate& data);

struct ParametriContabili {
  bool primaNota = false;
  bool singoloMovimento = false;
  QString contoUtile = QStringLiteral("02.99.01");
  QString contoPerdita = QStringLiteral("02.99.02");
  qint64 clienteAutofattura = 0;
  int sezionaleAutofattura = 1;
};
// Read when a posting runs, so it follows the mode chosen last.
ParametriContabili LeggiParametri(db::Session& dati);

// The bank withholding (art. 25 L. 122/2010) of that date: the VAT divisor that takes
// the collected amount back to its net, and the rate: 1,20 and 10 % before 6 July
// 2011, 1,20 and 4 % to 16 September 2011, 1,21 and 4 % to 30 September 2013, 1,22
// and 4 % to 2014, 8 % from 2015, 11 % from March 2024.
struct RitenutaBancariaData {
  double divisore = 1.22;
  double aliquota = 0;
};
RitenutaBancariaData RitenutaBancariaDel(const QDate& data);
double AliquotaRitenutaBancaria(const QDate& data);
// What the bank withholds on `incassato` collected on a document of that date, not rounded.
inline double RitenutaBancaria(double incassato, const QDate& data) {
  const RitenutaBancariaData r = RitenutaBancariaDel(data);
  return incassato / r.divisore * r.aliquota;
}

// Rights 9 (fee notes) and 10 (accounting) at level 3, which the purchase postings need.
bool AbilitatoContabilita();

// A document's lines summed by account (CODICEALFACP), in account order: `importo`
// is the expression summed, `dove` the condition on DETTAGLI. Groups of 0 (or, with
// soloPositivi, below 0) are left out.
using Gruppi = QVector<QPair<QString, double>>;
bool LeggiGruppi(db::Session& dati, const QString& importo, const QString& dove, const QVariantList& valori,
                 bool soloPositivi, Gruppi* gruppi, QString* errore);

// The practice balance of a customer document's practice, through the practice area.
bool AggiornaSaldoPratica(db::Session& dati, qint64 pratica, QString* errore);

}  // namespace accounting
