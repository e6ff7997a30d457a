#pragma once
// Journal lines of MOVIMENTI as values, the look-ups of an account by its code and
// the entry numbers of a year. Every posting builds its entries as Movimento values
// and writes them through Registrazione, which numbers them inside the caller's
// transaction, after taking the write lock of the year's PROGRESSIVIANNUALI row, so
// two workstations never take the same number; an entry whose sides differ in
// cents, or that names an account the chart lacks, is refused, never stored, and a
// line of 0,00 books nothing and is left out.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QPair>
#include <QVector>

namespace db {
class Session;
}

namespace accounting {

inline const QString Dare = QStringLiteral("DARE");
inline const QString Avere = QStringLiteral("AVERE");
inline QString LatoOpposto(const QString& segno) { return segno == Dare ? Avere : Dare; }

// One MOVIMENTI line. idConto -1 asks for the key of contoAlfa; a subject line has
// idClienteFornitore set and an empty contoAlfa.
struct RigaMovimento {
  int anno = 0;
  qint64 numero = 0;
  int ordine = 0;
  qint64 idClienteFornitore = 0;
  qint64 idConto = -1;
  qint64 idFattura = 0;
  QDate data;
  QString descrizione;
  QString segno;
  QString contoAlfa;
  double importo = 0;
  QString progressivo = QStringLiteral("=");
  bool stampato = false;
  bool movimentoChiusura = false;
  bool movimentoApertura = false;
  bool chiusuraPatrimoniale = false;
  bool stampatoIva = false;
};

struct ComandoSql {
  QString sql;
  QVariantList valori;
};

// The insert of one line with its values bound; the amount rounded to cents.
ComandoSql ComponiInsertMovimento(db::Session& dati, RigaMovimento riga);

// IDUNICO of the chart row with that code; 0 for a group or mastro code (shorter
// than 7 characters and not a "05." counterpart) and for a code the chart lacks.
qint64 IdContoDaCodice(db::Session& dati, const QString& codice);

// Normalises a typed code ("040101" → "04.01.01") and gives its description;
// "Conto non trovato" (the code left as typed) when the chart lacks it; a group or
// mastro code changes neither output. False only on an engine error.
bool DescrizioneConto(db::Session& dati, QString* codice, QString* descrizione);

// Makes sure the year has its PROGRESSIVIANNUALI row and takes its write lock for the
// rest of the caller's transaction; every posting of the year does, which serialises them.
bool BloccaAnnoContabile(db::Session& dati, int anno, QString* errore = nullptr);

// Highest NUMERO of the year of the date (0 without entries), after locking the
// year as above; -1 on an engine error.
qint64 UltimoNumeroMovimento(db::Session& dati, const QDate& data, QString* errore = nullptr);

// One journal entry being built: its lines in ORDINE, numbered from 1 (or from the
// number set with iniziaDa); riserva() keeps a number for a line written later.
class Movimento {
 public:
  Movimento(int anno, const QDate& data, const QString& descrizione, qint64 fattura);
  void iniziaDa(int ordine) { prossimo_ = ordine; }
  int riserva() { return prossimo_++; }
  void conto(const QString& codice, const QString& segno, double importo, int ordine = 0);
  void soggetto(qint64 codice, const QString& segno, double importo, int ordine = 0);
  void chiusura(bool patrimoniale);
  void apertura();
  bool vuoto() const { return righe_.isEmpty(); }
  const QVector<RigaMovimento>& righe() const { return righe_; }
  int anno() const { return anno_; }

 private:
  RigaMovimento nuova(const QString& segno, double importo, int ordine);
  int anno_;
  QDate data_;
  QString descrizione_;
  qint64 fattura_;
  int prossimo_ = 1;
  bool chiusura_ = false, apertura_ = false, patrimoniale_ = false;
  QVector<RigaMovimento> righe_;
};

// The two running sums of a pro-rata posting, in cents, and the line that evens
// them: the first side's excess on "04.03.01" (second side, next number), the
// second side's on "03.06.05" (first side, at the number kept for it).
class SommeProRata {
 public:
  SommeProRata(QString primoLato) : primo_(std::move(primoLato)) {}
  // Adds the line to the entry and to the sum of its side; the amount is rounded.
  void conto(Movimento& m, const QString& codice, const QString& segno, double importo, int ordine = 0);
  void arrotonda(Movimento& m, int ordineRiservato);

 private:
  QString primo_;
  qint64 centPrimo_ = 0, centSecondo_ = 0;
};

// The entries of one posting, numbered when written: the first of each year takes
// the year's highest NUMERO + 1, each further one the next. Runs inside the caller's
// transaction (it opens a nested one).
class Registrazione {
 public:
  // An entry without lines is left out, unless it must take its number anyway
  // (the subjects' closing of a year).
  void aggiungi(const Movimento& m, bool numeroAncheVuoto = false) {
    if (!m.vuoto() || numeroAncheVuoto) movimenti_.append(m);
  }
  bool scrivi(db::Session& dati, QString* errore = nullptr);
  // Entries booked again keep their numbers: the entries take these (year, number)
  // in order while the year matches, the others the next numbers of their year.
  void riusaNumeri(const QVector<QPair<int, qint64>>& numeri) { riusati_ = numeri; }
  // Numbers given by the last scrivi, in the order the entries were added.
  const QVector<qint64>& numeri() const { return numeri_; }

 private:
  QVector<Movimento> movimenti_;
  QVector<qint64> numeri_;
  QVector<QPair<int, qint64>> riusati_;
};

qint64 Centesimi(double importo);
// The refusals every writer of journal entries gives, in the user's words.
QString TestoMovimentoSbilanciato(const QString& descrizione, qint64 dareCent, qint64 avereCent);
QString TestoContoMancante(const QString& descrizione, const QString& codice);

// The ORDER BY terms of the chronological order of PROGRESSIVO: every printed number
// first, "=" (not printed yet) after them, whatever the engine's collation.
QString OrdineProgressivo();

}  // namespace accounting
