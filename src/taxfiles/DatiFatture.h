#pragma once
// The invoice-data communication's work tables, all in memory: the header
// ANAGSPESOMETRO (one row: the taxpayer, the declarant, the files chosen, the
// cancellation), the document tree DATIFATTURE (counterparts, their documents,
// each document's VAT summaries, linked by PADRE -> IDUNICO) and ERRORI, the
// anomalies the writer meets. The tree is built for a period from the fee notes,
// purchase invoices, their lines and the subjects; nothing goes to the archive.

#include "platform/db/Table.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

namespace db {
class Session;
struct TableDef;
}  // namespace db

namespace taxfiles {

inline const QString kTabellaAnagSpesometro = QStringLiteral("ANAGSPESOMETRO");
inline const QString kTabellaDatiFatture = QStringLiteral("DATIFATTURE");
inline const QString kTabellaErrori = QStringLiteral("ERRORI");

db::TableDef DefinizioneAnagSpesometro();
db::TableDef DefinizioneDatiFatture();
db::TableDef DefinizioneErrori();

// Levels of DATIFATTURE rows (also the picture of their node).
enum LivelloDatiFatture { kControparte = 0, kDocumento = 1, kRiepilogo = 2 };
// DOCUMENTO of the rows: issued or received.
enum ClasseDatiFatture { kEmesse = 0, kRicevute = 1 };

struct ConteggioDatiFatture {
  int emesse = 0, ricevute = 0;
};

// The code the agency wants for a foreign state's name, empty when unknown.
using SiglaStatoFn = std::function<QString(const QString& nazione)>;
// From the municipalities table of the system folder: the ISO code of the state's
// row (province "EE") of that name; empty when the state has none.
QString SiglaStatoDaComuni(db::Session& sistema, const QString& nazione);
// The same on the main window's system session.
QString SiglaStatoDaComuni(const QString& nazione);

class CaricamentoDatiFatture;

class DatiFatture {
 public:
  explicit DatiFatture(db::Session& dati);
  ~DatiFatture();
  DatiFatture(const DatiFatture&) = delete;
  DatiFatture& operator=(const DatiFatture&) = delete;

  // Drops any table of these names left behind (another form uses the name
  // ANAGSPESOMETRO with other fields), makes the three anew and opens them.
  bool crea(QString* errore = nullptr);
  db::Table& intestazione() { return anag_; }
  db::Table& albero() { return albero_; }
  db::Table& errori() { return errori_; }
  db::Session& sessione() { return dati_; }

  // The header row from the studio's data: the year, the progressive from `oggi`,
  // the taxpayer from INTESTAZIONE, issued and received chosen.
  bool impostaIntestazione(int anno, const QDate& oggi, QString* errore = nullptr);
  // The taxpayer's fields from a subject (the residence of a natural person, the
  // registered office otherwise). False when the subject is not there.
  bool impostaContribuenteDaSoggetto(qint64 codice, QString* errore = nullptr);

  // Empties the tree and builds it for the period of the accounting year `anno`;
  // `primaNota`: the cash book, whose purchases have no lines.
  bool carica(int anno, const QDate& inizio, const QDate& fine, bool primaNota, ConteggioDatiFatture* conteggio,
              QString* errore = nullptr);

  void impostaSiglaStato(SiglaStatoFn f) { siglaStato_ = std::move(f); }
  // The foreign nation whose code the last build did not find, for a counterpart; empty when none.
  QString nazioneNonTrovata(int classe, qint64 soggetto) const { return nazioniMancanti_.value({classe, soggetto}); }

  // A row of ERRORI; `livello` 1 counterpart, 2 document, 3 summary row.
  bool aggiungiAnomalia(int classe, qint64 soggetto, qint64 fattura, const QString& messaggio, const QString& codiceIva,
                        const QString& intestazioneFattura, const QString& nominativo, int livello, int posizione);

 private:
  friend class CaricamentoDatiFatture;
  bool leggiTabellaIva(QString* errore);

  db::Session& dati_;
  db::Table anag_, albero_, errori_;
  SiglaStatoFn siglaStato_;
  struct CodiceIva {
    double aliquota = 0;
    QString natura;
  };
  QHash<QString, CodiceIva> iva_;
  QHash<QPair<int, qint64>, QString> nazioniMancanti_;
};

// PERCENTUALE and NATURA of a VAT code of TABELLAIVA; 0 and empty when there is none.
double AliquotaCodiceIVA(db::Session& dati, const QString& codice);
QString NaturaCodiceIVA(db::Session& dati, const QString& codice);

}  // namespace taxfiles
