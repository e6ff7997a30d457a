#pragma once
// A change of crop quality declaration (DOCTE, Modello 26) while its wizard has it
// open: one memory table, VARIAZIONEDOCTE, whose general row (no kind, no parent)
// holds the declaration's data and whose other rows are the tree: parcels (kind 1,
// under -1) and, under a parcel, at most one annotation (2) and up to ten
// reserves (3), deductions (4) and portions (5). The import file of the agency's
// DOCTE program is written from it: records of 350 Windows-1252 bytes and CR LF.

#include "platform/db/Definizioni.h"
#include "platform/db/Table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace cadastre {

inline const QString kVariazioneDocte = QStringLiteral("VARIAZIONEDOCTE");

enum TipoNodoDocte { NodoParticella = 1, NodoAnnotazione = 2, NodoRiserva = 3, NodoDeduzione = 4, NodoPorzione = 5 };

db::TableDef DefinizioneVariazioneDocte();

class DichiarazioneDocte {
 public:
  explicit DichiarazioneDocte(db::Session& sessione);
  ~DichiarazioneDocte();
  DichiarazioneDocte(const DichiarazioneDocte&) = delete;
  DichiarazioneDocte& operator=(const DichiarazioneDocte&) = delete;

  bool crea(QString* errore = nullptr);
  db::Session& sessione() { return sessione_; }
  db::Table& tabella() { return t_; }
  // The general row's key, made when missing.
  qint64 rigaGenerale();
  void impostaGenerale(const QString& campo, const QVariant& valore);
  QVariant generale(const QString& campo);

  // A node of a kind under a parent (-1 for a parcel); its key, 0 when the
  // parcel already holds the most of that kind (the message shown).
  qint64 aggiungiNodo(int tipo, qint64 padre);
  // Parcels from practice properties (IMMOBILI keys), in the order given.
  QList<qint64> particelleDaPratica(const QList<qint64>& immobili);
  // Deletes a node: a parcel with everything under it. NUMPARTICELLE follows.
  void eliminaNodo(qint64 nodo);
  // Children of one kind under a parent (or every node of the kind with padre 0), in creation order.
  QList<qint64> nodi(int tipo, qint64 padre = 0) const;
  // The parent a child added from the menu goes under: the node itself when a
  // parcel, else its parent; 0 when none.
  qint64 particellaDi(qint64 nodo) const;
  int tipoDi(qint64 nodo) const;

  // The file's content; `chiave` is the document key (the three characters before
  // the file's extension).
  QByteArray contenutoFile(const QString& chiave) const;

 private:
  void aggiornaNumeroParticelle();
  db::Session& sessione_;
  mutable db::Table t_;
};

// The document key of a file name: "NCM001.DAT" -> "001".
QString ChiaveDocumentoDocte(const QString& nomeFile);
// Writes the file, asking `sovrascrivi` first when it exists; false when refused or
// when writing failed (the error shown).
bool ScriviFileDocte(const DichiarazioneDocte& d, const QString& nomeFile,
                     const std::function<bool(const QString& file)>& sovrascrivi);

}  // namespace cadastre
