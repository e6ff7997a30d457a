/*
 * Builds the rows that say which text goes into which form field, and maps family codes to title
 * columns and back. The routines that append rows all end in Campi::aggiungi, which numbers each
 * row and stores it in call order. Text that finds no field goes to a separate list of cuts
 * instead of the rows. A group number ties the lines of one spread text to its cuts, so whoever
 * writes the form can put the lost words back together.
 */
#include "permits/Campi.h"

#include <QRegularExpression>

#include <QLocale>

namespace permits {

// The order must match the enum Famiglia: rows are titled with t[LAZ] or t[CAM], while names and
// columns are looked up by position here. A new family needs the enum, NumeroFamiglie and this
// list changed together.
const std::array<QString, NumeroFamiglie>& CodiciFamiglia() {
  static const std::array<QString, NumeroFamiglie> c = {
      QStringLiteral("ITA"), QStringLiteral("MAR"), QStringLiteral("LAZ"), QStringLiteral("TOS"), QStringLiteral("EMR"),
      QStringLiteral("FVG"), QStringLiteral("CAM"), QStringLiteral("VEN"), QStringLiteral("LOM"), QStringLiteral("ABR"),
      QStringLiteral("UMB"), QStringLiteral("CAL"), QStringLiteral("SIC"), QStringLiteral("PUG")};
  return c;
}

int IndiceFamiglia(const QString& codice) {
  for (int i = 0; i < NumeroFamiglie; ++i)
    if (CodiciFamiglia()[std::size_t(i)] == codice) return i;
  return -1;
}

int IndiceColonna(const QString& colonna) {
  // The prefix is 7 characters long, so "TITOLO_TOS" leaves "TOS" and gives 3. An unknown code
  // after a good prefix also ends as -1.
  if (!colonna.startsWith(QLatin1String("TITOLO_"))) return -1;
  return IndiceFamiglia(colonna.mid(7));
}

QString ColonnaFamiglia(int famiglia) {
  if (famiglia < 0 || famiglia >= NumeroFamiglie) return {};
  return QStringLiteral("TITOLO_") + CodiciFamiglia()[std::size_t(famiglia)];
}

// Row and group numbering both start again, so a group number taken before this call no longer
// names the same text.
void Campi::svuota() {
  righe_.clear();
  troncati_.clear();
  datiGruppi_.clear();
  prossimo_ = 1;
}

// The number is spent even on a row without titles. The locale is fixed so that upper-casing does
// not change with the machine's settings.
void Campi::aggiungi(const QString& campo, const Titoli& titoli, const QString& valore, bool maiuscolo, int gruppo) {
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  righe_.push_back({prossimo_++, campo, titoli, maiuscolo ? italiano.toUpper(valore) : valore, gruppo});
}

// The new size is the group's number, so numbers start at 1 and 0 stays free for rows that belong
// to no spread.
int Campi::nuovoGruppo(const QString& dato) {
  datiGruppi_ << dato;
  return int(datiGruppi_.size());
}

// Group 0 or an unknown number gives an empty text, since value() tolerates an index outside the
// list.
QString Campi::datoGruppo(int gruppo) const { return datiGruppi_.value(gruppo - 1); }

void Campi::segnaTestoTroncato(const Troncamento& n) {
  for (const Troncamento& t : troncati_)
    if (t.gruppo == n.gruppo && t.campo == n.campo && t.famiglia == n.famiglia) return;
  troncati_.push_back(n);
}

QString DatoCampo(const QString& chiave) {
  static const std::pair<const char*, const char*> kDati[] = {
      {"CODFIS", "Codice fiscale"},  {"_CF", "Codice fiscale"}, {"NUMORDINE", "Numero di iscrizione all'albo"}, {"PIVA", "Partita IVA"},
      {"NASCITA", "Data di nascita"}, {"CAP", "C.A.P."}, {"PROV", "Provincia"}, {"DATA", "Data"}};
  // The first part found in the key decides, so the order of the pairs counts: a key holding both
  // NASCITA and DATA must give "Data di nascita", not "Data".
  for (const auto& [parte, dato] : kDati)
    if (chiave.contains(QLatin1String(parte))) return QString::fromUtf8(dato);
  return chiave;
}

// `da` is a position in the rows, not an idunico: a caller that noted numeroRighe() before
// appending can pass it to count what was added since. `famiglia` is not checked and must be a
// valid index.
int Campi::righeScritte(int da, int famiglia) const {
  int n = 0;
  for (std::size_t i = std::size_t(std::max(da, 0)); i < righe_.size(); ++i)
    if (TitoloNoto(righe_[i].titoli[std::size_t(famiglia)])) ++n;
  return n;
}

void AggiungiCampo(Campi& tabella, const QString& campo, const Titoli& titoli, const QString& valore, bool maiuscolo) {
  tabella.aggiungi(campo, titoli, valore, maiuscolo);
}

void AggiungiCampiCarattere(Campi& tabella, const QString& prefissoCampo, const QString& testo, int massimo,
                            const QString& prefissoLazio, int inizio, const QString& prefissoCampania,
                            const QString& suffissoLazio, const QString& dato) {
  const int n = std::min(int(testo.size()), massimo);
  // Only a family that has these boxes loses what does not fit them.
  if (testo.size() > massimo && (!prefissoLazio.isEmpty() || !prefissoCampania.isEmpty()))
    tabella.segnaTestoTroncato({0, prefissoCampo, prefissoLazio.isEmpty() ? int(CAM) : int(LAZ),
                                dato.isEmpty() ? DatoCampo(prefissoCampo) : dato, testo.mid(massimo)});
  // A text shorter than `massimo` gets no rows for the remaining boxes, which are therefore not
  // written.
  for (int i = 1; i <= n; ++i) {
    // Key and title share this number. With `inizio` 5, the text "AB" fills boxes 5 and 6.
    const QString numero = QString::number(inizio - 1 + i);
    Titoli t;
    if (!prefissoLazio.isEmpty()) t[LAZ] = prefissoLazio + numero + suffissoLazio;
    if (!prefissoCampania.isEmpty()) t[CAM] = prefissoCampania + numero;
    tabella.aggiungi(prefissoCampo + numero, t, testo.mid(i - 1, 1), true);
  }
}

// `k` counts fields and `riga` counts lines of the source text. A wrapped line takes several
// fields whose rows share one key, because the key is built from `riga`.
void DistribuisciTestoSuCampi(Campi& tabella, int numeroCampi, int lunghezza, const QString& prefissoCampo,
                              const std::array<QStringList, NumeroFamiglie>& titoli, const QString& testo,
                              const QString& dato) {
  const int gruppo = tabella.nuovoGruppo(dato);
  int k = 1;
  int riga = 0;
  auto scrivi = [&](const QString& pezzo) {
    const QString campo = prefissoCampo + QString::number(riga);
    // Once the fields are used up `k` stops growing, so what follows goes to the cuts. Empty
    // pieces are not recorded, as nothing is lost with them.
    if (k > numeroCampi) {
      if (!pezzo.isEmpty()) tabella.segnaTestoTroncato({gruppo, campo, -1, dato, pezzo});
      return;
    }
    Titoli t;
    // A family with fewer titles than `numeroCampi` gets an empty title here. The row is still
    // kept, and CompilaModelloMUE later reports its text as lost for that family.
    for (int f = 0; f < NumeroFamiglie; ++f)
      if (f != EMR) t[std::size_t(f)] = titoli[std::size_t(f)].value(k - 1);
    tabella.aggiungi(campo, t, pezzo, false, gruppo);
    ++k;
  };
  // A line ends at CR LF, at LF (what a text box types) or at a lone CR.
  static const QRegularExpression fineRiga(QStringLiteral("\r\n|\n|\r"));
  // The pattern tries CR LF first, otherwise the pair would count as two line ends. An empty line
  // still takes a field, which keeps the blank lines of the text.
  for (const QString& linea : testo.split(fineRiga)) {
    if (linea.size() <= lunghezza) {
      scrivi(linea);
    } else {
      QString pezzo;
      // Words are joined while they fit. With `lunghezza` 10, "Via Roma angolo Corso" gives "Via
      // Roma", "angolo" and "Corso": adding "angolo" to the first would make 15 characters.
      for (const QString& parola : linea.split(QLatin1Char(' '))) {
        if (pezzo.isEmpty() && parola.isEmpty()) continue;  // nothing to join a blank to yet
        if (!pezzo.isEmpty() && pezzo.size() + 1 + parola.size() <= lunghezza) {
          pezzo += QLatin1Char(' ') + parola;
        } else if (pezzo.isEmpty()) {
          pezzo = parola;  // a word starting a chunk is taken whole
        } else {
          scrivi(pezzo);
          pezzo = parola;
        }
      }
      if (!pezzo.isEmpty()) scrivi(pezzo);
    }
    ++riga;
  }
}

void DividiIndirizzo(QString& via, QString& numero, QString& tipo) {
  if (via.isEmpty()) return;
  const QStringList parole = via.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Two words are too few to tell a street from its number, so "Roma 12" stays whole.
  if (parole.size() < 3) return;
  auto maiuscole = [](const QString& s) {
    // Only a to z are raised, enough for the word lists below; other characters are compared as
    // typed.
    QString r = s;
    for (QChar& c : r)
      if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(c.unicode() - 32);
    return r;
  };
  const QString ultima = parole.last();
  // "12/A" passes because only the first character must be a digit.
  if (!ultima.front().isDigit() && maiuscole(ultima) != QLatin1String("SNC")) return;
  // "Via Roma N. 12" starts with `fine` at 3; "N." moves it to 2, and with `inizio` 1 the street
  // is the single word "Roma".
  int fine = int(parole.size()) - 1;  // first word after the street name
  static const QStringList paroleNumero{QStringLiteral("N"),      QStringLiteral("N."),     QStringLiteral("NUM"),
                                        QStringLiteral("NUM."),   QStringLiteral("NUMERO"), QStringLiteral("N°"),
                                        QStringLiteral("N.RO")};
  if (paroleNumero.contains(maiuscole(parole[fine - 1]))) --fine;
  static const QStringList tipi{QStringLiteral("VIA"),    QStringLiteral("V."),     QStringLiteral("VIALE"),
                                QStringLiteral("V.LE"),   QStringLiteral("PIAZZA"), QStringLiteral("P.ZZA")};
  int inizio = 0;
  QString t;
  if (tipi.contains(maiuscole(parole.first()))) {
    t = parole.first();
    inizio = 1;
  }
  numero = ultima;
  tipo = t;
  // When only type and number words are present, as in "Via N. 12", nothing lies between the two
  // bounds and the street becomes empty.
  via = inizio < fine ? parole.mid(inizio, fine - inizio).join(QLatin1Char(' ')) : QString();
}

}  // namespace permits
