#pragma once
// The VAT that falls due when a deferred-VAT fee note (or customer credit note) is
// collected: each collection on the suspense account "02.03.01" takes, for every VAT
// line of the document, taxable and tax in the ratio collection ÷ net to pay (the
// document total when that is zero; the whole line with the first collection when
// both are), rounded to cents; the collection that completes the document takes what
// is left, so the shares of a fully collected document add up to its lines exactly.
// Both the sales register and the settlement read their shares here.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}
namespace shared {
struct QuotaIvaDifferita;
}

namespace accounting::stampe {

inline constexpr const char* ContoRicaviSospesi = "02.03.01";

// FATTURE.TIPODOCUMENTO of the four kinds the VAT registers hold.
inline const QString kParcella = QStringLiteral("Parcella emessa");
inline const QString kNotaCliente = QStringLiteral("Nota di credito a cliente");
inline const QString kPassiva = QStringLiteral("Fattura passiva");
inline const QString kNotaFornitore = QStringLiteral("Nota di credito da fornitore");

struct RigaIva {
  QString codice;
  QString descrizione;
  double imponibile = 0;
  double imposta = 0;
  double detraibile = 0;
};

// A document as the VAT prints read it, with its VAT summary in stored order.
struct DocumentoIva {
  qint64 id = 0;
  int anno = 0;
  QString tipo;
  qint64 numero = 0;
  QDate data;
  qint64 sezionale = 0;
  QString sigla;  // of its series
  bool stampata = false, stampataRegistro = false, differita = false, split = false, reverse = false;
  QString nome;  // of its client or supplier
  QString numeroPassivo;
  QDate dataPassiva;
  double imponibile = 0, iva = 0, detraibile = 0, netto = 0, totale = 0;
  QVector<RigaIva> righe;
  bool notaCredito() const;
  bool emesso() const;  // a fee note or a customer credit note
};

// The documents of FATTURE F (joined to their subject and series) that `dove` selects
// with `valori`, in `ordine`.
bool LeggiDocumentiIva(db::Session& dati, const QString& dove, const QVariantList& valori, const QString& ordine,
                       QVector<DocumentoIva>* documenti, QString* errore);

struct Incasso {
  qint64 movimento = 0;  // the journal row's IDUNICO
  QDate data;
  double importo = 0;
  bool stampatoIva = false;
};

struct QuotaIncasso {
  qint64 movimento = 0;
  QDate data;
  bool stampatoIva = false;
  QString codice;
  QString descrizione;
  double imponibile = 0;  // negative for a customer credit note
  double imposta = 0;
};

// The shares of every collection of a document, in collection order then VAT line order.
QVector<QuotaIncasso> RipartisciIncassi(const QVector<Incasso>& incassi, const QVector<RigaIva>& righe, double netto,
                                         double totale, bool notaCredito);

// The collections of a document on the suspense account (debit for a fee note,
// credit for a credit note), in date and entry order.
bool LeggiIncassiIVADifferita(db::Session& dati, qint64 documento, bool notaCredito, QVector<Incasso>* incassi,
                              QString* errore);

// The shares of the collections dated dal..al of every printed deferred-VAT fee note
// and customer credit note (split payment aside), summed by VAT code in the order the
// codes are first met, each sum to the cent: the settlement's "INC - " rows.
bool IvaDifferitaIncassata(db::Session& dati, const QDate& dal, const QDate& al, QVector<shared::QuotaIvaDifferita>* quote,
                           QString* errore);

}  // namespace accounting::stampe
