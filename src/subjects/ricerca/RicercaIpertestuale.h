#pragma once
// The hypertext search: the words typed, less the stop words, looked up through the
// full-text indexes of subjects, register entries, practices and their properties,
// agenda events, the user's to-do items and roles; the matches held by the search
// itself and written into a report grouped by kind, every title linked to its record.
// Knows nothing of widgets.

#include "platform/db/Definizioni.h"
#include "subjects/ricerca/Resoconto.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <string>

namespace db {
class Session;
}

namespace subjects::ricerca {

// One row of a result: its values by field (SQL name, upper case). The rows of one
// search share their field names, so a thousand rows keep one table of names.
class Riga {
 public:
  using Nomi = QHash<QString, int>;
  Riga() = default;
  Riga(QSharedPointer<const Nomi> nomi, QVector<QVariant> valori) : nomi_(std::move(nomi)), valori_(std::move(valori)) {}
  // Invalid when the row has no such field.
  QVariant value(const QString& campo) const {
    const int i = nomi_ ? nomi_->value(campo, -1) : -1;
    return i >= 0 && i < valori_.size() ? valori_.at(i) : QVariant();
  }
  // A field named by a literal (u"CODICE"), looked up without copying the name.
  QVariant value(const char16_t* campo) const {
    return value(QString::fromRawData(reinterpret_cast<const QChar*>(campo), qsizetype(std::char_traits<char16_t>::length(campo))));
  }

 private:
  QSharedPointer<const Nomi> nomi_;
  QVector<QVariant> valori_;
};

QString Testo(const Riga& riga, const char16_t* campo);  // the field's text, "" for NULL

// The contact description of a found subject (its details after the name); the
// subjects area registers what makes the composer of one report's descriptions
// (what every description shares, as the free fields' captions, read once). Without
// one the subjects' details stay empty.
using ContattiSoggettoFn = std::function<QString(const Riga& soggetto)>;
using ComposizioneContattiFn = std::function<ContattiSoggettoFn()>;
// A row's field by its dictionary name (most are their SQL name already).
inline std::function<QVariant(const QString&)> LettoreRiga(const Riga& r) {
  return [&r](const QString& campo) {
    QVariant v = r.value(campo);
    if (!v.isValid()) v = r.value(db::nomeSql(campo));
    return v;
  };
}
void ImpostaContattiSoggetto(ComposizioneContattiFn fn);

// What the signed-in user may see.
struct Ambito {
  qint64 utente = 0;         // the user's CODICE
  bool pratiche = false;     // right 8: practices and their properties
  bool agendaAltri = false;  // right 14: other users' events that are not private
};

struct EsitoRicerca {
  enum class Tipo { Vuota, ParoleComuni, NessunRisultato, Risultati, Errore };
  Tipo tipo = Tipo::Vuota;
  QString messaggio;  // what the page shows in place of a report
  QString errore;     // the engine's text, for Tipo::Errore
  QStringList parole;  // the words searched
  Resoconto resoconto;
};

// The stop words of the archive's full-text indexes (the archive's dictionary gives
// them; the program sets them at start-up). Compared ignoring letter case.
void ImpostaParoleVuote(const QStringList& parole);

// The text of the messages: the whole text in single quotes, quotes inside doubled.
QString TestoCitato(const QString& testo);
// The words split at single blanks that are searched: not empty, not a stop word
// (letter case ignored), with at least one letter or digit.
QStringList ParoleDaCercare(const QString& testo);

EsitoRicerca EseguiRicerca(db::Session& dati, const QString& testo, const Ambito& ambito);

// Fills the memory table TXTSEARCH anew: one row per title, its first character
// (POSIZIONE), its length, the kind of link and the record's key.
bool ScriviCollegamenti(db::Session& dati, const QVector<Collegamento>& collegamenti, QString* errore = nullptr);
// The link of a character of the report (1-based), from TXTSEARCH; none outside
// the titles or when no search has written the table.
std::optional<Collegamento> CollegamentoIn(db::Session& dati, qint64 carattere);

}  // namespace subjects::ricerca
