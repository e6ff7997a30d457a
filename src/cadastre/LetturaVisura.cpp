/*
 * Turns the positioned text of a cadastral extract into property rows by reading where each run
 * starts on the page. AnalizzaTestoVisura splits the text into lines, gives numeric positions two
 * decimals and hands them to Analizzatore for a single pass. Headings update the shared Stato, and
 * a number in the sheet column opens a row, whose cells are gathered by looking ahead to the next
 * run in that column. Order matters, because a row copies the municipality, section and cadastre
 * last read above it. finisci then folds the linked rows into their main units.
 */
#include "cadastre/LetturaVisura.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Numeri.h"

#include <QStringList>

namespace cadastre {

namespace {

// Serves both as text in `graffati` and as the mark of a linked row, which finisci recognises by
// exact comparison.
const QString kGraffato = QStringLiteral("Graffato al precedente progressivo");
const QString kCrLf = QStringLiteral("\r\n");

// A number the Italian way ("," decimals, no thousands), as the agency writes it.
bool numero(const QString& testo, double* valore = nullptr) {
  QLocale l = shared::LocaleItaliano();
  // Without this option "1.234" could be read as 1234 with a thousands dot; importoEuro removes
  // such dots before it calls here.
  l.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = l.toDouble(testo.trimmed(), &ok);
  if (ok && valore) *valore = v;
  return ok;
}

// The run's text: the last comma-separated piece of the line, without quotes
// (a comma inside the text thus keeps only what follows it, as the cells need).
QString testoRiga(const QString& riga) {
  const QStringList pezzi = riga.split(QLatin1Char(','), Qt::SkipEmptyParts);
  QString t = pezzi.isEmpty() ? QString() : pezzi.last();
  t.remove(QLatin1String("\\\""));
  t.remove(QLatin1Char('"'));
  return t;
}

// The position with exactly two decimals, so that the fixed-length prefix tests
// below read the same digits on every line ("38.5," becomes "38.50,").
QString normalizza(const QString& riga) {
  const qsizetype v = riga.indexOf(QLatin1Char(','));
  const QString x = v < 0 ? riga : riga.left(v);
  bool ok = false;
  const double n = x.toDouble(&ok);  // QString reads "." whatever the locale
  // A line that does not start with a number goes on unchanged rather than being dropped, since it
  // may still hold a heading.
  if (!ok) return riga;
  QString r = riga;
  r.replace(r.indexOf(x), x.size(), QString::number(n, 'f', 2));
  return r;
}

// The first n characters of the line within [lo, hi]. The cut is deliberate: a
// 6-character test of a position below 100 holds the comma and fails, a
// 3-character one reads the integer part of a three-digit position.
bool prefisso(const QString& riga, int n, double lo, double hi) { return ValoreInIntervallo(riga.left(n), lo, hi); }

// A parcel may carry dots or slashes: "123/2" is tried again as 1232 and accepted. The length
// limit counts the separators too, so "1234/5678", nine characters, is refused.
bool numeroParticella(const QString& t) {
  if (numero(t)) return true;
  QString s = t;
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char('/'));
  return numero(s) && t.size() < 9;
}

// The amount after "Euro" in Italian notation (dots for thousands, a comma for decimals).
double importoEuro(const QString& riga) {
  // The 5 skips "Euro" and the character after it: "Euro 1.234,56" becomes 1234,56 and returns
  // 1234.56. Callers look for "Euro" first, because a failed search would start the text at offset
  // 4.
  QString v = riga.mid(riga.indexOf(QLatin1String("Euro")) + 5, 99);
  v.remove(QLatin1Char('"'));
  v.remove(QLatin1Char('.'));
  double d = 0;
  return numero(v, &d) ? d : 0.0;
}

// The name of a heading from `inizio`, cut before its first "(": empty without one.
QString nomeIntestazione(const QString& riga, qsizetype inizio) {
  const QString t = riga.mid(inizio, 99);
  const qsizetype p = t.indexOf(QLatin1Char('('));
  return p < 0 ? QString() : t.left(p).trimmed();
}

// What the headings last said, kept from line to line because the rows do not repeat it, and the
// address being built for the current row. While `catasto` is empty no row can open.
struct Stato {
  QString catasto;
  QString comune;
  QString sezione;  // the section's name in the heading
  QString lettera;  // the buildings-cadastre section code letter
  bool perImmobile = false;
  QString indirizzo;
  bool fermaIndirizzo = false;
};

class Analizzatore {
 public:
  // Both arguments are held by reference, so they must outlive the object.
  Analizzatore(const QStringList& righe, const SiglaSezione& sigla) : r_(righe), sigla_(sigla) {}

  QVector<ImmobileVisura> esegui() {
    for (int i = 0; i < r_.size(); ++i) {
      const QString& riga = r_[i];
      const QString su = riga.toUpper();
      if (i < 20 && (su.contains(QLatin1String("VISURA PER IMMOBILE")) || su.contains(QLatin1String("VISURA SINTETICA PER IMMOBILE"))))
        s_.perImmobile = true;
      // The municipality comes before the cadastre: intestazioneCatasto reads the section letter
      // only when a section name is already known.
      intestazioneComune(riga, su);
      intestazioneCatasto(riga, su);
      // The row readers look ahead without moving `i`, so the lines they cover come back through
      // this loop and any heading among them is still noticed.
      if (s_.catasto == QLatin1String("CF")) rigaFabbricati(i);
      else if (s_.catasto == QLatin1String("CT")) rigaTerreni(i);
    }
    return finisci();
  }

 private:
  const QStringList& r_;
  const SiglaSezione& sigla_;
  Stato s_;
  QVector<ImmobileVisura> out_;

  bool numeroRiga(int i) const { return i >= 0 && prefisso(r_[i], 5, 34, 42); }

  void intestazioneComune(const QString& riga, const QString& su) {
    qsizetype p = su.indexOf(QLatin1String("SITI NEL COMUNE DI"));
    if (p < 0) p = su.indexOf(QLatin1String("SITE NEL COMUNE DI"));
    QString nome;
    if (p >= 0) {
      // The phrase has 18 characters and a blank follows, hence 19. The offset is found in the
      // upper-case copy but applied to the original line, so the name keeps its case.
      nome = nomeIntestazione(riga, p + 19);
    } else if (const qsizetype q = su.indexOf(QLatin1String("COMUNE DI"));
               q >= 0 && !su.contains(QLatin1String("PROVENIENTE")) && !su.contains(QLatin1String("TRASFERITO")) &&
               prefisso(riga, 6, 0, 500)) {
      nome = nomeIntestazione(riga, q + 10);
    } else {
      return;
    }
    QString sezione;
    if (const qsizetype z = nome.toUpper().indexOf(QLatin1String("SEZIONE DI")); z >= 0) {
      // "ROMA SEZIONE DI OSTIA" gives the municipality ROMA and the section OSTIA; the section is
      // taken before `nome` is shortened.
      if (nome.toUpper().mid(z, 11) == QLatin1String("SEZIONE DI ")) sezione = nome.mid(z + 11, 99).trimmed();
      nome = nome.left(z).trimmed();
    }
    nome.replace(QLatin1Char('`'), QLatin1Char('\''));
    sezione.replace(QLatin1Char('`'), QLatin1Char('\''));
    // Both change together, so a municipality without a section does not inherit the one named
    // before it.
    s_.comune = nome;
    s_.sezione = sezione;
  }

  void intestazioneCatasto(const QString& riga, const QString& su) {
    if (su.contains(QLatin1String("CATASTO DEI FABBRICATI")) || su.contains(QLatin1String("CATASTO FABBRICATI"))) {
      s_.catasto = QStringLiteral("CF");
      s_.lettera.clear();
      if (const qsizetype c = su.indexOf(QLatin1String("(CODICE")); !s_.sezione.isEmpty() && c >= 0)
        s_.lettera = riga.mid(c + 12, 1);
    }
    // "Col catasto terreni" is a mention inside other text, and must not switch a buildings
    // extract to the land reader.
    if ((su.contains(QLatin1String("CATASTO DEI TERRENI")) || su.contains(QLatin1String("CATASTO TERRENI"))) &&
        !su.contains(QLatin1String("COL CATASTO TERRENI")))
      s_.catasto = QStringLiteral("CT");
  }

  ImmobileVisura nuova() const {
    ImmobileVisura v;
    v.catasto = s_.catasto;
    v.comune = s_.comune;
    return v;
  }

  void rigaFabbricati(int i) {
    const QString foglio = testoRiga(r_[i]);
    if (!prefisso(r_[i], 6, 114, 122) || !numero(foglio)) return;
    // The row number stands one line above the sheet, or two when a section lies between. A sheet
    // with neither is a linked row of the unit above.
    const bool graffata = !numeroRiga(i - 1) && !numeroRiga(i - 2);
    QString sezione;
    if (i >= 1 && prefisso(r_[i - 1], 2, 68, 76)) {
      sezione = testoRiga(r_[i - 1]);
      if (sezione.toUpper() == QLatin1String("ANNOTAZIONE")) sezione.clear();
    }
    if (sezione.isEmpty()) sezione = s_.lettera;
    ImmobileVisura v = nuova();
    v.sezione = sezione;
    v.foglio = foglio;
    if (graffata) {
      v.graffato = 1;
      v.graffati = kGraffato;
    }
    // The address starts afresh for each row; what remains after the last one is what finisci uses
    // in an extract per property.
    s_.indirizzo.clear();
    s_.fermaIndirizzo = false;
    // Whatever stands in the sheet column closes the row, number or not.
    for (int j = i + 1; j < r_.size() && !prefisso(r_[j], 6, 114, 122); ++j) {
      const QString& l = r_[j];
      const QString t = testoRiga(l);
      // Three characters compare the integer part alone: 172.90 is read as 172 and still falls in
      // this window.
      if (prefisso(l, 3, 162, 172)) {
        if (!numeroParticella(t)) continue;
        if (v.mappale.isEmpty()) {
          v.mappale = t;
        } else if (numero(t)) {
          // A further parcel of the same unit: it becomes a linked row.
          v.ubicazione = s_.indirizzo;
          out_ << v;
          s_.indirizzo.clear();
          const QString sez = v.sezione, fgl = v.foglio;
          v = nuova();
          v.sezione = sez;
          v.foglio = fgl;
          v.mappale = t;
          v.graffato = 1;
          v.graffati = kGraffato;
        }
      } else if (prefisso(l, 3, 204, 211)) {
        if (!numero(t)) continue;
        // In an ordinary row, subunits 3 and 4 give `sub` "3" and `graffati` " sub. 4".
        if (v.sub.isEmpty()) v.sub = t;
        else v.graffati += QStringLiteral(" sub. ") + t;
      } else if (prefisso(l, 3, 235, 244)) {
        if (numero(t)) v.zona = t;
      } else if (prefisso(l, 3, 304, 312)) {
        v.categoria = t;
      } else if (prefisso(l, 3, 349, 351)) {
        if (numero(t) || t == QLatin1String("U")) v.classe = t;
      } else if (prefisso(l, 3, 379, 390)) {
        if (v.consistenza.isEmpty()) v.consistenza = consistenza(l);
      } else if (prefisso(l, 3, 500, 517)) {
        if (l.contains(QLatin1String("Euro"))) v.rendita = importoEuro(l);
      } else if (l.left(3) == QLatin1String("562")) {
        indirizzo(l, t);
      } else if (l.left(5) == QLatin1String("32.00") && t.toUpper() == QLatin1String("INDIRIZZO") && j + 1 < r_.size()) {
        s_.indirizzo = testoRiga(r_[j + 1]);
      }
    }
    v.ubicazione = QString(s_.indirizzo).remove(QLatin1Char(';')).trimmed();
    out_ << v;
  }

  // The size keeps a comma inside its value ("5,5 vani"): the whole quoted text.
  static QString consistenza(const QString& riga) {
    QString t = riga.mid(riga.indexOf(QLatin1String(",\"")) + 1);
    const qsizetype q = t.indexOf(QLatin1String("\","));
    // An earlier quoted field is skipped: from `"abc","5,5 vani"` what follows the first closing
    // quote and comma is kept, giving 5,5 vani.
    if (q >= 0) t = t.mid(q + 2);
    t.remove(QLatin1String("\\\""));
    t.remove(QLatin1Char('"'));
    return t;
  }

  void indirizzo(const QString& l, QString t) {
    if (!l.contains(QLatin1Char(';')) && !s_.indirizzo.isEmpty()) return;
    const QStringList pezzi = l.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // testoRiga keeps only what follows the last comma, which would reduce "VIA ROMA, 12" to "12".
    // With seven pieces or more, the sixth and seventh are joined again instead.
    if (pezzi.size() >= 7)
      t = QString(pezzi[5].trimmed() + QStringLiteral(", ") + pezzi[6].trimmed()).remove(QLatin1Char('"'));
    if (s_.fermaIndirizzo) return;
    if (t.startsWith(QLatin1String("VARIAZIONE"))) {
      s_.fermaIndirizzo = true;
      return;
    }
    // Pieces ending in a semicolon are chained with a blank. The first one gets a leading blank,
    // trimmed when rigaFabbricati stores the final address.
    if (const qsizetype p = t.indexOf(QLatin1Char(';')); p >= 0)
      s_.indirizzo = s_.indirizzo.trimmed() + QLatin1Char(' ') + t.left(p);
    else
      s_.indirizzo = t;
  }

  // The column windows of the land cadastre: an owner's extract and a property's.
  struct FinestreTerreni {
    // Each pair is a lowest and a highest position, both included. A row opens between inizioDa
    // and inizioA and closes at the next run between fineDa and inizioA.
    double inizioDa, inizioA, fineDa;
    double particella[2], sub[2], ettari[2], are[2], centiare[2], dominicale[2], agrario[2];
    bool particellaSoloNumero;
  };

  void rigaTerreni(int i) {
    static const FinestreTerreni kSoggetto{59.5, 71.5, 60.5, {96.3, 111}, {142, 149}, {270, 273}, {291, 294},
                                          {315, 318}, {384, 394}, {456, 464}, false};
    static const FinestreTerreni kImmobile{72, 78, 72, {117, 126}, {160, 167}, {310, 320}, {330, 340},
                                          {350, 360}, {435, 444}, {515, 524}, true};
    const FinestreTerreni& w = s_.perImmobile ? kImmobile : kSoggetto;
    const QString foglio = testoRiga(r_[i]);
    if (!prefisso(r_[i], 5, w.inizioDa, w.inizioA) || !numero(foglio)) return;
    ImmobileVisura v = nuova();
    // Calling an empty std::function would throw, so without a lookup the section stays blank.
    if (!s_.sezione.isEmpty() && sigla_)
      v.sezione = sigla_(s_.comune.toUpper().trimmed() + QLatin1Char(' ') + s_.sezione.trimmed());
    v.foglio = foglio;
    // Areas and incomes may be spread over several runs of one row, so they are summed.
    qint64 ettari = 0, are = 0, centiare = 0;
    double dominicale = 0, agrario = 0;
    const auto intero = [](const QString& t) { return t.trimmed().toLongLong(); };
    for (int j = i + 1; j < r_.size() && !prefisso(r_[j], 5, w.fineDa, w.inizioA); ++j) {
      const QString& l = r_[j];
      const QString t = testoRiga(l);
      const auto in = [&](int n, const double (&f)[2]) { return prefisso(l, n, f[0], f[1]); };
      if (in(5, w.particella)) {
        if (w.particellaSoloNumero ? numero(t) : numeroParticella(t)) v.mappale = t;
      } else if (in(6, w.sub)) {
        if (numero(t)) v.sub = t;
      } else if (in(6, w.ettari)) {
        ettari += intero(t);
      } else if (in(6, w.are)) {
        are += intero(t);
      } else if (in(6, w.centiare)) {
        centiare += intero(t);
      } else if (in(6, w.dominicale)) {
        if (l.contains(QLatin1String("Euro"))) dominicale += importoEuro(l);
      } else if (in(6, w.agrario)) {
        if (l.contains(QLatin1String("Euro"))) agrario += importoEuro(l);
      }
    }
    // In square metres: 1 hectare, 23 ares and 45 centiares make 12345, padded to 0012345 and cut
    // into "001.23.45". A zero total leaves the size empty.
    const qint64 superficie = ettari * 10000 + are * 100 + centiare;
    if (superficie >= 1) {
      const QString c = QStringLiteral("%1").arg(superficie, 7, 10, QLatin1Char('0'));
      // A surface of 1,000 hectares or more keeps every digit in its hectares.
      v.consistenza = c.left(c.size() - 4) + QLatin1Char('.') + c.mid(c.size() - 4, 2) + QLatin1Char('.') + c.right(2);
    }
    v.rendita = dominicale;
    v.ral = agrario;
    out_ << v;
  }

  QVector<ImmobileVisura> finisci() {
    if (s_.perImmobile && !out_.isEmpty()) {
      for (ImmobileVisura& v : out_) v.ubicazione.clear();
      out_.first().ubicazione = QString(s_.indirizzo).remove(QLatin1Char(';')).trimmed();
    }
    // Linked parcels fold into the main unit above them, listed from the last one up.
    QString accumulo;
    // Going upwards meets the linked rows before their main unit. With a main row A followed by
    // linked B and C, the text gathers C, then B, and is stored in A.
    for (qsizetype k = out_.size() - 1; k >= 0; --k) {
      ImmobileVisura& v = out_[k];
      if (v.graffati == kGraffato) {
        if (!accumulo.isEmpty()) accumulo += kCrLf;
        accumulo += v.foglio + QLatin1Char('\t') + v.mappale + QLatin1Char('\t') + v.sub;
      } else if (!accumulo.isEmpty()) {
        v.graffati = accumulo;
        accumulo.clear();
      }
    }
    // The linked rows can go only now that their parcels have been copied.
    out_.erase(std::remove_if(out_.begin(), out_.end(), [](const ImmobileVisura& v) { return v.graffati == kGraffato; }),
               out_.end());
    return out_;
  }
};

}  // namespace

bool ValoreInIntervallo(const QString& testo, double lo, double hi) {
  double v = 0;
  // Positions are written with a dot while numero expects a comma. Text that is not wholly a
  // number, such as "38.50,", lies in no interval.
  return numero(QString(testo).replace(QLatin1Char('.'), QLatin1Char(',')), &v) && lo <= v && v <= hi;
}

QVector<ImmobileVisura> AnalizzaTestoVisura(const QString& testoPosizioni, const SiglaSezione& sezione) {
  QStringList righe;
  // Dropping the empty lines keeps a row's runs adjacent, as rigaFabbricati needs when it checks
  // the one or two lines above a sheet.
  for (const QString& r : testoPosizioni.split(kCrLf, Qt::SkipEmptyParts)) righe << normalizza(r);
  return Analizzatore(righe, sezione).esegui();
}

QString TestoVisuraPdf(const QString& file) { return pdf::testoFile(file, pdf::FormaTesto::Posizioni); }

}  // namespace cadastre
