#pragma once
// A building-cadastre declaration while the export wizard has it open: one row of
// general data (DATIGENERALI) and one tree per declaration kind, all in memory
// tables of the data session. A new-building tree (ACCATASTADOCFA) holds firms
// (kind 0, under -1), their subjects (1) and units (3), and the units' cadastral
// identifiers (2); a variation tree (VARIAZIONEDOCFA) three fixed groups (1 varied,
// 2 constituted, 3 suppressed, under 0), their units (10, 20, 30) and identifiers
// (100, 200, 300). Nothing of it is stored in the archive: the practice package is
// its only lasting form. The operations here fill the trees from the practice's
// parties and properties and keep the node texts and numbering.

#include "platform/db/Definizioni.h"
#include "platform/db/Table.h"

#include <QList>
#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace cadastre {

inline const QString kDatiGenerali = QStringLiteral("DATIGENERALI");
inline const QString kAccatastamento = QStringLiteral("ACCATASTADOCFA");
inline const QString kVariazione = QStringLiteral("VARIAZIONEDOCFA");

// Node kinds of the new-building tree.
enum TipoNodoDocfa { NodoDitta = 0, NodoSoggetto = 1, NodoIdentificativo = 2, NodoUnita = 3 };

db::TableDef DefinizioneDatiGenerali();
db::TableDef DefinizioneAccatastamento();
db::TableDef DefinizioneVariazione();

// The right codes of a subject (TITOLO) with their texts, in the wizard's order.
struct TitoloDiritto {
  const char* codice;
  const char* testo;
};
const QList<TitoloDiritto>& TitoliDiritto();

// What the counters find for one firm of a new building.
struct ContiDitta {
  int soggetti = 0, unita = 0;
  int ordinarie = 0, speciali = 0, comuni = 0;
  int costituite = 0, altre = 0;  // by OPERAZIONE
};
// And for a variation.
struct ContiVariazione {
  int variate = 0, costituite = 0, soppresse = 0;
  int ordinarie = 0, speciali = 0, comuni = 0;  // varied and constituted units only
};

// The practice a declaration is made for: its key and its user in charge.
struct PraticaDocfa {
  qint64 id = 0;
  qint64 curataDa = 0;
};

class DichiarazioneDocfa {
 public:
  explicit DichiarazioneDocfa(db::Session& sessione);
  ~DichiarazioneDocfa();
  DichiarazioneDocfa(const DichiarazioneDocfa&) = delete;
  DichiarazioneDocfa& operator=(const DichiarazioneDocfa&) = delete;

  // Drops and makes the three tables again, with the one general-data row.
  bool crea(QString* errore = nullptr);
  db::Session& sessione() { return sessione_; }
  db::Table& datiGenerali() { return generali_; }
  db::Table& accatastamento() { return accatastamento_; }
  db::Table& variazione() { return variazione_; }
  db::Table& albero(bool variazione) { return variazione ? variazione_ : accatastamento_; }

  void impostaPratica(const PraticaDocfa& p) { pratica_ = p; }
  const PraticaDocfa& pratica() const { return pratica_; }

  ContiDitta contaDatiDitta(qint64 ditta) const;
  ContiVariazione contaDatiVariazione() const;

  // New firm "Ditta NN" with the technician and declarant defaults; its key.
  qint64 aggiungiDitta();
  // Subjects of the practice's parties under the firm of `nodo` (the node itself
  // when a firm, else its parent). `giaPresente` answers whether a subject the
  // firm already holds is added again. The keys added, in the order given.
  QList<qint64> aggiungiSoggetti(qint64 nodo, const QList<qint64>& codici, const std::function<bool()>& giaPresente);
  // New unit "Unità Immobiliare NN" under the firm (new building) or group
  // (variation) of `nodo`; its key, 0 when `nodo` cannot hold one.
  qint64 aggiungiUnita(bool variazione, qint64 nodo);
  // Identifiers from practice properties (IMMOBILI keys) under the unit `unita`;
  // the keys added, in the order given. Properties not found are skipped.
  QList<qint64> aggiungiIdentificativi(bool variazione, qint64 unita, const QList<qint64>& immobili);
  // Deletes the node and everything under it; how many rows went.
  int eliminaNodo(bool variazione, qint64 nodo);
  // The variation's three groups, made when the tree has fewer than three rows.
  void preparaGruppiVariazione();
  // The node texts that follow the data.
  void aggiornaTestoSoggetto(qint64 nodo);
  void aggiornaTestoIdentificativo(bool variazione, qint64 nodo);

  // Keys of the children of `padre` of one kind, in creation order.
  QList<qint64> figli(bool variazione, qint64 padre, int tipo) const;
  // Keys of all nodes of one kind, in creation order.
  QList<qint64> nodiDiTipo(bool variazione, int tipo) const;

  // The municipality's cadastral code of a declaration: the COMUNI code of the
  // first identifier's municipality (the first practice property when there is
  // none); empty when unknown. `altri` receives the codes of further municipalities.
  QString codiceComune(bool variazione, QStringList* altri = nullptr) const;

 private:
  void valoriPredefiniti(db::Table& t);
  QVariant valore(const QString& tabella, qint64 chiave, const QString& campo) const;
  db::Session& sessione_;
  db::Table generali_, accatastamento_, variazione_;
  PraticaDocfa pratica_;
};

// The cadastral code of a municipality by name (COMUNI.CODICE, current row),
// for both cadastres; empty when not found.
QString CodiceComuneCatastale(const QString& comune);

// A number of the archive as the tree keeps it: Italian notation, empty for 0.
QString NumeroComeTesto(const QVariant& v);

}  // namespace cadastre
