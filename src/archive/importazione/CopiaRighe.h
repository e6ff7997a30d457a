#pragma once
// What the archive importers share: the source tables read whole, the rows written
// into the new archive with explicit values converted to each field's type, the
// counters moved past the keys written, and the progress shown on the way.

#include "archive/importazione/TabellaEsterna.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QWidget;

namespace db {
class Session;
struct TableDef;
}

namespace archive {
class ProgressBarForm;
}

namespace archive::importazione {

// A source table read whole: field names upper-cased, rows in order.
struct Sorgente {
  QString nome;
  QStringList campi;
  QVector<QVariantList> righe;
  int indice(const QString& campo) const { return campi.indexOf(campo.toUpper()); }
  QVariant valore(int riga, const QString& campo) const { return righe.at(riga).value(indice(campo)); }
};
bool LeggiSorgente(TabellaEsterna& t, const QString& tabella, Sorgente* s, QString* errore);

// Target values by upper-cased field name.
using Valori = QHash<QString, QVariant>;

// The progress of an import: the phase text and position, and the row text.
struct Avanzamento {
  std::function<void(const QString&)> fase;
  std::function<void(int)> posizione;
  std::function<void(const QString&)> riga;
  // "[TABELLA] Importazione record n di m".
  void record(const QString& tabella, int n, int totale) const;
};

// One phase of an import: the text shown before it (none when empty), its work, and
// the position the bar takes after it (0: unchanged).
struct FaseImportazione {
  QString testo;
  std::function<bool(QString*)> esegui;
  int posizione = 0;
};
// The phases in order, after "Preparazione importazione in corso ..." at position 1,
// then "Importazione terminata." at 9; all of it in one transaction on `dati`, rolled
// back at the first failure.
bool EseguiImportazione(db::Session& dati, const QString& cosa, const Avanzamento& av, const QVector<FaseImportazione>& fasi,
                        QString* errore);

// The rows an import writes into the new archive.
class Scrittore {
 public:
  explicit Scrittore(db::Session& dati) : dati_(dati) {}
  db::Session& sessione() { return dati_; }
  // The target's fields, upper-cased (empty when the table is missing).
  const QStringList& campi(const QString& tabella);
  bool haCampo(const QString& tabella, const QString& campo) { return campi(tabella).contains(campo.toUpper()); }
  QString chiave(const QString& tabella);  // the automatic key, else the primary index's first field
  // Appends a row; fields the table does not have are left out. A value that the
  // field's type cannot take fails the row, unless `tollerante`, which leaves the
  // field empty. `nuovaChiave` receives the row's key.
  bool inserisci(const QString& tabella, const Valori& valori, QVariant* nuovaChiave, QString* errore, bool tollerante = false);
  bool aggiorna(const QString& tabella, const Valori& valori, const QString& dove, const QVariantList& parametri, QString* errore);
  bool svuota(const QString& tabella, QString* errore);
  // Moves the automatic counter of every table written so far past its highest key.
  bool allineaContatori(QString* errore);
  bool allineaContatore(const QString& tabella, QString* errore);

 private:
  struct Definizione {
    QStringList campi;
    QVector<QChar> tipi;
    QVector<int> lunghezze;
    QString chiave;
  };
  const Definizione& definizione(const QString& tabella);
  db::Session& dati_;
  QHash<QString, Definizione> definizioni_;
  QSet<QString> scritte_;
};

// The value converted to a field of that type code; an invalid QVariant when it cannot.
QVariant ConvertiValore(QChar tipo, int lunghezza, const QVariant& v);

// The set-up wizard's side of an import. The new archive opened: its folder, or its
// database on the server the wizard names (`server` says which).
bool ApriArchivioImportazione(db::Session& dati, const QString& archivio, QWidget* wizard, bool* server, QString* errore);
// The progress window over the wizard while an import runs.
class FinestraImportazione {
 public:
  FinestraImportazione(QWidget* wizard, const QString& titolo);
  ~FinestraImportazione();
  FinestraImportazione(const FinestraImportazione&) = delete;
  FinestraImportazione& operator=(const FinestraImportazione&) = delete;
  Avanzamento avanzamento;

 private:
  ProgressBarForm* finestra_;
  int righe_ = 0;
};
// The end of an import told: the error, or the success with the passwords given
// (shown once) and the source fields no target field took.
void MostraEsitoImportazione(bool ok, const QString& errore, const QVector<QPair<QString, QString>>& password,
                             const QStringList& campiNonImportati);

}  // namespace archive::importazione
