#pragma once
// What the two purchase-document editors share: their totals, the protocol number
// of the purchase VAT register, the save and the rewrite of a document with its cost
// lines, a later payment and the cash-book VAT summary. No widgets: the editors
// collect the values and call these.

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace accounting {

struct CodiceIvaAcquisti {
  double percentuale = 0;
  QString descrizione;
};
using TabellaCodiciIva = QHash<QString, CodiceIvaAcquisti>;

// TABELLAIVA by code.
TabellaCodiciIva LeggiTabellaIva(db::Session& dati);

// One row of the double-entry editor's grid; iva, ivaDetraibile and descrizioneIva
// are filled by the totals (iva kept as typed with manual VAT input).
struct RigaCosto {
  bool vuota = false;  // amount cell empty: the row takes no part
  double importo = 0;
  QString codiceIva;
  QString descrizioneIva;
  QString conto;
  double percDetraibile = 100;
  double iva = 0;
  double ivaDetraibile = 0;
};

struct TotaliFatturaPassiva {
  double imponibile = 0, iva = 0, ivaDetraibile = 0, ivaIndetraibile = 0;
  double nonImponibile = 0, esente = 0, escluso = 0;
  double totaleDocumento = 0, nettoAPagare = 0, ritenuta = 0;
};

// Double-entry editor: each row classified by its code (a rate above 0 is taxable;
// at rate 0 "E15…" is excluded, "E08…" non-taxable, anything else exempt), its VAT
// and deductible VAT rounded half away from zero.
TotaliFatturaPassiva CalcolaTotaliPartitaDoppia(QVector<RigaCosto>& righe, const TabellaCodiciIva& codici, double ritenuta,
                                                bool reverseCharge, bool ivaManuale);

// Cash-book editor: the typed totals rounded to cents (iva indetraibile is typed,
// the deductible VAT follows).
TotaliFatturaPassiva CalcolaTotaliPrimaNota(TotaliFatturaPassiva digitati, bool reverseCharge);

// The protocol number an editor shows for a new document: FATTUREPASSIVE + 1.
qint64 ProtocolloProposto(db::Session& dati, int anno);

struct FatturaPassivaDaSalvare {
  qint64 id = 0;         // 0: a new document, which takes the next protocol number
  qint64 protocollo = 0; // a saved document keeps its own (or the one typed by hand)
  int anno = 0;          // the accounting year
  QString tipo;          // "Fattura passiva" or "Nota di credito da fornitore"
  QDate data;
  qint64 fornitore = 0;
  TotaliFatturaPassiva totali;
  QDate dataFatturaPassiva;
  QString numeroFatturaPassiva;
  bool stampataRegistro = false, contestata = false;
  double importoPagato = 0;
  QString contoPagamento;
  QDate scadenza;
  QDate dataVersamentoRA;
  QString spesometro;  // "", "1" exclude, "2" include
  bool reverseCharge = false, regimeMinimi = false;
  double imponibileRA = 0;
  QVector<RigaCosto> righe;  // double-entry editor only; a row of amount 0 is not written
};

// Writes the document and its lines in one transaction; a new one draws its
// protocol number there. A saved document is rewritten in place (same IDUNICO) and
// its journal and cash-book movements are removed, for the postings to rebuild.
// The document's IDUNICO, 0 on failure.
qint64 SalvaFatturaPassiva(db::Session& dati, FatturaPassivaDaSalvare f, qint64* protocollo = nullptr,
                           QString* errore = nullptr);

// A later payment: lowers SALDO, sets the due date and books the payment in one
// transaction. Refused (false, the reason in *errore) without rights 9 and 10 at level 3.
bool RegistraPagamentoSuccessivo(db::Session& dati, qint64 documento, const QString& conto, double importo,
                                 const QDate& dataPagamento, const QDate& scadenza, QString* errore = nullptr);

// The cash-book editor's VAT summary from its typed totals.
bool ScriviRiepilogoIVA(db::Session& dati, qint64 documento, const TotaliFatturaPassiva& t, QString* errore = nullptr);

}  // namespace accounting
