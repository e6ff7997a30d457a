/*
 * Builds an Italian tax code from personal data and checks an existing one. Calcola normalises the
 * text fields, has cercaCodiceComune find the code of the birthplace, and joins the parts, with
 * blanks standing in for whatever is missing. The first problem met is kept in esito_ for the
 * caller to show. The birthplace is searched by SQL through the dataset's session; the dataset
 * itself is then only moved to the row found, with PosizioniNote remembering row positions between
 * calls.
 */
#include "subjects/fiscalcode/CodiceFiscale.h"

#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "subjects/fiscalcode/LuoghiNascita.h"
#include "shared/dati/RegoleCodiceFiscale.h"

#include <QHash>

namespace subjects {

// The tax-code rules live in the shared library.
using shared::CarattereControllo;
using shared::CodiceFiscaleValido;
using shared::LetteraMese;
using shared::ParteCognome;
using shared::ParteNome;

namespace {
// Stands for a birthplace code that could not be found. It is as wide as a real code, so the tax
// code keeps its sixteen places, and Calcola compares against it to detect the failure.
const QString kQuattroSpazi = QStringLiteral("    ");

// Strips leading blanks only: "  ROSSI " becomes "ROSSI ".
QString senzaSpaziIniziali(const QString& t) {
  int i = 0;
  while (i < t.size() && t[i] == QLatin1Char(' ')) ++i;
  return t.mid(i);
}

// Where the rows already found stand in the dataset's order, kept on the dataset
// itself: leaving it on a known birthplace is then a move, not a search query
// over the whole order. Each position is checked when used (the dataset may have
// been ranged, re-ordered or refreshed since); a wrong one forgets them all.
class PosizioniNote final : public QObject {
 public:
  explicit PosizioniNote(db::Table* t) : QObject(t) {
    for (auto segnale : {&db::Table::afterOpen, &db::Table::afterClose, &db::Table::afterPost})
      connect(t, segnale, this, [this] { posizioni_.clear(); });
  }
  static PosizioniNote& di(db::Table& t) {
    auto* p = t.findChild<PosizioniNote*>(QString(), Qt::FindDirectChildrenOnly);
    return p ? *p : *new PosizioniNote(&t);  // owned by the dataset
  }

  // Moves the dataset to the row with this IDUNICO and returns false when locate does not find it
  // there. A remembered position is trusted only if the row now at that position still has the
  // wanted key.
  bool vaiA(db::Table& t, qint64 chiave) {
    // A different record count means rows came or went since the last locate, so the stored
    // positions may have shifted.
    if (posizioni_.size() && conteggio_ != t.recordCount()) posizioni_.clear();
    const auto it = posizioni_.constFind(chiave);
    if (it != posizioni_.cend()) {
      if (t.moveTo(*it) && t.currentKey() == chiave) return true;
      posizioni_.clear();
    }
    if (!t.locate(QStringLiteral("IDUNICO"), {chiave})) return false;
    conteggio_ = t.recordCount();
    posizioni_.insert(chiave, t.recNo());
    return true;
  }

 private:
  QHash<qint64, int> posizioni_;
  int conteggio_ = 0;
};
}  // namespace

CodiceFiscale::CodiceFiscale() = default;

// Stores a valid date in one fixed format, which Calcola later parses again. Text equal to the
// stored value returns early, as it has already passed this check.
void CodiceFiscale::setDatadiNascita(const QString& v) {
  if (v.isEmpty()) {
    data_.clear();
    return;
  }
  if (v == data_) return;
  const QDate d = shared::LeggiData(v);
  if (!d.isValid()) {
    data_.clear();
    shared::MessaggioErrore(QStringLiteral("Data non valida"));
    return;
  }
  data_ = d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString CodiceFiscale::cercaCodiceComune(const QDate& nascita) {
  QString nome, provincia;
  SeparaProvincia(luogo_, nome, provincia);
  // A province written in the place name wins over the separate property: "San Teodoro (ME)"
  // searches with ME whatever provincia_ holds.
  if (provincia.isEmpty()) provincia = provincia_.trimmed().toUpper();
  if (nome.isEmpty()) {
    esito_ = QStringLiteral("Luogo di nascita mancante");
    return kQuattroSpazi;
  }
  if (!comuni_ || !comuni_->isActive() || !comuni_->session()) {
    esito_ = QStringLiteral("Tabella dei comuni non disponibile");
    return kQuattroSpazi;
  }
  const QVector<LuogoNascita> righe = LuoghiPerNome(*comuni_->session(), comuni_->tableName(), nome);
  const SceltaLuogo scelta = ScegliLuogoNascita(righe, provincia, nascita, shared::Oggi());
  // Without a single match the dataset goes to its first row, so it does not stay on the
  // birthplace of an earlier calculation.
  if (scelta.esito != EsitoLuogo::Trovato) comuni_->first();
  if (scelta.esito == EsitoLuogo::NonTrovato) {
    esito_ = QStringLiteral("Luogo di nascita \"%1\" non trovato nella tabella dei comuni").arg(nome);
    return kQuattroSpazi;
  }
  if (scelta.esito == EsitoLuogo::Ambiguo) {
    esito_ = QStringLiteral("Esistono più comuni di nome \"%1\": indicarne la provincia").arg(nome);
    return kQuattroSpazi;
  }
  const LuogoNascita& l = righe[scelta.indice];
  // The result of the move is ignored on purpose of the lookup: the code comes from the row read
  // by SQL, even if the dataset cannot reach that row.
  PosizioniNote::di(*comuni_).vaiA(*comuni_, l.chiave);
  if (l.codice.trimmed().size() != 4) {
    esito_ = QStringLiteral("Codice catastale di \"%1\" non valido").arg(nome);
    return kQuattroSpazi;
  }
  return l.codice;
}

QString CodiceFiscale::Calcola() {
  esito_.clear();
  cognome_ = senzaSpaziIniziali(cognome_.toUpper());
  nome_ = senzaSpaziIniziali(nome_.toUpper());
  luogo_ = senzaSpaziIniziali(luogo_);
  bool completo = true;
  // Only the first reason is kept. The birthplace is looked up before the other checks, so its
  // message takes precedence over theirs.
  auto incompleto = [&](const QString& perche) {
    completo = false;
    if (esito_.isEmpty()) esito_ = perche;
  };

  const QDate nascita = data_.isEmpty() ? QDate() : shared::LeggiData(data_);
  codiceComune_ = cercaCodiceComune(nascita);
  if (codiceComune_ == kQuattroSpazi) completo = false;

  QString giorno = QStringLiteral("  ");
  const QString sesso = sesso_.toUpper();
  const bool femmina = sesso == QLatin1String("FEMMINILE");
  if (!nascita.isValid()) incompleto(QStringLiteral("Data di nascita mancante"));
  else if (!femmina && sesso != QLatin1String("MASCHILE")) incompleto(QStringLiteral("Sesso non indicato"));
  else giorno = QStringLiteral("%1").arg(nascita.day() + (femmina ? 40 : 0), 2, 10, QLatin1Char('0'));
  const QChar mese = nascita.isValid() ? LetteraMese(nascita.month()) : QLatin1Char(' ');
  const QString anno = nascita.isValid() ? QStringLiteral("%1").arg(nascita.year() % 100, 2, 10, QLatin1Char('0'))
                                         : QStringLiteral("  ");

  const QString pc = ParteCognome(cognome_);
  if (pc.trimmed().isEmpty()) incompleto(QStringLiteral("Cognome troppo corto"));
  const QString pn = ParteNome(nome_);
  if (pn.trimmed().isEmpty()) incompleto(QStringLiteral("Nome troppo corto"));

  // The widths are 3 + 3 + 2 + 1 + 2 + 4 = 15, and the check letter or its blank makes 16.
  QString codice = pc + pn + anno + mese + giorno + codiceComune_;
  codice += completo ? CarattereControllo(codice) : QLatin1Char(' ');
  codice_ = codice;
  return codice_;
}

// Works on codice_ as last left by setCodice or Calcola. Calcola does not update valido_, which
// starts as true, so Valido tells something only after this call.
void CodiceFiscale::Verifica() { valido_ = CodiceFiscaleValido(codice_); }

}  // namespace subjects
