#pragma once
// Birthplaces in the system table COMUNI: Italian municipalities and foreign
// states (province "EE"), one row per period of validity, so that a person gets
// the code of the place as it was on the birth date: a municipality since merged
// or renamed, a state that no longer exists. Namesakes are told apart by the
// province and the date.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace subjects {

struct LuogoNascita {
  QString comune;
  QString provincia;
  QString codice;  // cadastral code, or the Z code of a foreign state
  QDate inizio;    // null: valid from always
  QDate fine;      // null: still valid
  qint64 chiave = 0;  // IDUNICO of the row

  bool validoIl(const QDate& data) const {
    return (inizio.isNull() || inizio <= data) && (fine.isNull() || data <= fine);
  }
};

enum class EsitoLuogo { Trovato, NonTrovato, Ambiguo };

struct SceltaLuogo {
  EsitoLuogo esito = EsitoLuogo::NonTrovato;
  int indice = -1;  // into the candidates, when found
};

// Among rows of one name (or one code): those of `provincia` when any has it;
// then those valid on `data` (today when no date), else the nearest in time.
// Several rows with one code are one place; different codes left are ambiguous.
SceltaLuogo ScegliLuogoNascita(const QVector<LuogoNascita>& candidati, const QString& provincia,
                               const QDate& data, const QDate& oggi);

// "San Teodoro (ME)" -> "SAN TEODORO" and "ME"; any other text is upper-cased whole.
void SeparaProvincia(const QString& luogo, QString& nome, QString& provincia);

// Rows of a table shaped like COMUNI whose COMUNE is the name, ignoring case,
// accents and the apostrophe written for a final accent: "Peru", "PERU'" and
// "Perù" find the same state, "Forli" finds "FORLÌ".
QVector<LuogoNascita> LuoghiPerNome(db::Session& sessione, const QString& tabella, const QString& nome,
                                    QString* errore = nullptr);
QVector<LuogoNascita> LuoghiPerCodice(db::Session& sessione, const QString& tabella, const QString& codice,
                                      QString* errore = nullptr);

}  // namespace subjects
