#pragma once
// The practice's subjects as the building-permit forms see them (SOGGETTIPRATICA):
// one row per subject and role, each carrying the subject's whole registry record.
// Built once per print run from the practice row, its parties and the registry,
// read through the archive's own session; the fillers and the annexes read only this
// list, and change only the printed mark. Rows stay in the order of the primary key
// (role, order within the role, subject code), which is unique.

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Table;
}

namespace permits {

struct SoggettoPratica {
  QHash<QString, QVariant> campi;  // the registry record by SQL field name, CODICE left out
  int tipo = 0;                    // TIPO_SP, the role 1 to 18
  int stampato = 0;                // STAMPATO_SP
  int ordine = 0;                  // ORDINE_SP
  qint64 codice = 0;               // CODICE
  QString qualita;                 // QUALITA_SP
  bool firmatario = false;         // FIRMATARIO_SP
  bool progettistaDirettore = false;  // PROGETTISTADIRETTORE_SP

  // A registry field by its dictionary name ("COGNOME-RAGSOC"); empty when unset.
  QVariant valore(const QString& campo) const;
  QString testo(const QString& campo) const;
  QDate data(const QString& campo) const;
  qint64 intero(const QString& campo) const;
  // Surname or company name, a blank and the first name, trimmed.
  QString nominativo() const;
};

class SoggettiPratica {
 public:
  // Adds a row in key order; false (nothing added) when its key is taken.
  bool aggiungi(SoggettoPratica riga);
  std::vector<SoggettoPratica>& righe() { return righe_; }
  const std::vector<SoggettoPratica>& righe() const { return righe_; }
  // The first row of a role in key order; the first signing party; by subject code.
  SoggettoPratica* primoDelRuolo(int tipo);
  SoggettoPratica* primoFirmatario();
  SoggettoPratica* perCodice(qint64 codice);
  bool contieneCodice(qint64 codice) const;
  // The rows in the order of "StampatoIndex": not yet printed first.
  std::vector<SoggettoPratica*> ordineStampato();
  // The printed state of every row, to put back when a run stops half-way.
  std::vector<int> statoStampa() const;

 private:
  std::vector<SoggettoPratica> righe_;
};

// The wording of a role for QUALITA_SP (roles 3 to 17), empty otherwise.
QString QualitaRuolo(int tipo);
// A subject code held in a role field: its digits and decimal comma, truncated.
qint64 CodiceDaTesto(const QString& testo);

// Builds the list from the practice row current in `pratiche` (its parties and the
// registry through the same session). False, with the engine's text, on a database error.
bool CreaSoggettiPratica(const db::Table& pratiche, SoggettiPratica& lista, QString* errore = nullptr);

}  // namespace permits
