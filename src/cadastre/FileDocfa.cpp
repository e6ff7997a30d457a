/*
 * Turns a declaration held in memory tables into fixed-width import records, saved as a .DAT file
 * and a ZIP archive. ScriviFileDocfa settles the overwriting, gets the bytes from
 * ContenutoFileDocfa, commits the .DAT and packs the same bytes. A Scrittore used once builds
 * them: it walks the declaration's tree, reads nodes as Nodo objects and appends finished records
 * to one buffer. A record starts with inizio, takes 317 characters of its own and is closed by
 * fine, so the order and widths of the accoda calls are the file format. Where the tree has
 * nothing, an empty Nodo keeps the record's shape.
 */
#include "cadastre/FileDocfa.h"

#include "cadastre/DichiarazioneDocfa.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/RecordFisso.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QVariant>

namespace cadastre {

namespace {

using shared::Allinea;
using shared::RecordFisso;

// 17 characters from inizio, 317 from the record's own method and 16 from fine make 350; the CR LF
// comes on top, so a line takes 352 bytes.
constexpr int kLunghezza = 350;
constexpr char kRiempitivo = '\xFF';

// One node of a tree, every field by its dictionary name.
class Nodo {
 public:
  Nodo() = default;
  // A key with no row, or a query that fails, leaves the map empty: the node then reads like
  // Nodo(), with null values, empty texts and false flags. Names are stored in capitals, so what
  // db::nomeSql returns has to match that form.
  Nodo(db::Session& s, const QString& tabella, qint64 chiave) {
    db::Query q(&s);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE IDUNICO = ?").arg(tabella));
    q.addBind(chiave);
    if (!q.open() || q.eof()) return;
    const QStringList nomi = q.fieldNames();
    for (int i = 0; i < nomi.size(); ++i) v_.insert(nomi[i].toUpper(), q.value(i));
  }
  QVariant valore(const char* campo) const { return v_.value(db::nomeSql(QLatin1String(campo))); }
  QString testo(const char* campo) const { return valore(campo).toString(); }
  bool vero(const char* campo) const { return valore(campo).toBool(); }

 private:
  QHash<QString, QVariant> v_;
};

// A null or invalid date becomes eight zeros, so the field keeps its width; 5 March 2024 gives
// "05032024".
QString data(const QVariant& v) {
  const QDate d = v.toDate();
  return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

// Null gives an empty text and not "0", which leaves the content of the field to its fill
// character.
QString numero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// Writes characters 1-17, so dopoLettera has to be exactly eight long. The second subject of ditta
// 2 starts its B2 record with "0001002B002000002".
RecordFisso inizio(int ditta, char lettera, const QString& dopoLettera, char tipo) {
  RecordFisso r(kLunghezza);
  r.accoda(4, QStringLiteral("0001")).accoda(3, QString::number(ditta), Allinea::Destra, '0');
  r.accoda(1, QString(QLatin1Char(lettera))).accoda(8, dopoLettera).accoda(1, QString(QLatin1Char(tipo)));
  return r;
}

// Characters 335-350, the same in every record.
QByteArray fine(RecordFisso& r, const QString& codiceComune) {
  // Positions count from 1: 335-339, 340-348 and 349-350. They join up with the rest only if the
  // caller appended 317 characters after inizio; completo() is asked only in builds where
  // Q_ASSERT_X is active.
  r.campo(335, 5, codiceComune).campo(340, 9, QString()).campo(349, 2, QStringLiteral("D3"));
  Q_ASSERT_X(r.completo(), "ContenutoFileDocfa", qPrintable(r.errore()));
  return r.byte() + "\r\n";
}

// A cadastral identifier as C3 and C4 write it: section, sheet, parcel, "0000", subordinate.
void identificativo(RecordFisso& r, const Nodo& id) {
  // Takes 3 + 4 + 5 + 4 + 4 = 20 characters, also for an empty Nodo, which is how the unused
  // places of a C4 record keep their width.
  r.accoda(3, id.testo("SEZIONE"), Allinea::Destra).accoda(4, id.testo("FOGLIO"), Allinea::Destra, '0');
  r.accoda(5, id.testo("MAPPALE"), Allinea::Destra, '0').accoda(4, QStringLiteral("0000"));
  r.accoda(4, id.testo("SUB"), Allinea::Destra, '0');
}

// Good for a single scrivi(): out_ is never cleared, so a second call would append the records
// again.
class Scrittore {
 public:
  Scrittore(DichiarazioneDocfa& d, bool variazione, QString codice)
      : d_(d), variazione_(variazione), codice_(std::move(codice)),
        tabella_(d.sessione().memoryTableSql(variazione ? kVariazione : kAccatastamento)),
        generali_(d.sessione(), d.sessione().memoryTableSql(kDatiGenerali), chiaveGenerali()) {}

  // A variation writes one A1, the units, one L and one MA, all under ditta 0. Otherwise each
  // ditta, numbered from 1, gets A1, its B2 records, C3 with C4 for the units, three H8, L9 and
  // MA; with no ditta the result is empty.
  QByteArray scrivi() {
    if (variazione_) {
      const ContiVariazione c = d_.contaDatiVariazione();
      recordA1(0, 0, 0, {c.ordinarie, c.speciali, c.comuni, c.soppresse, c.variate, c.costituite});
      int unita = 0;
      // Groups hang from key 0 with type 1, 2 or 3, their units have type 10, 20 or 30 and the
      // identifiers 100, 200 or 300. The counter runs on across groups: two units in group 1 and
      // one in group 2 become 1, 2 and 3.
      for (int g = 1; g <= 3; ++g)
        for (const qint64 gruppo : d_.figli(true, 0, g))
          for (const qint64 u : d_.figli(true, gruppo, g * 10)) unitaConIdentificativi(0, ++unita, u, g * 100);
      out_ += fine(inizio(0, 'L', QStringLiteral("00100000"), '9').accoda(317, QString()), codice_);
      // Here recordMA reads its fields from the first node of type 1, where the other branch uses
      // the ditta's node. Without such a node the record is still written.
      const QList<qint64> gruppi = d_.figli(true, 0, 1);
      recordMA(0, gruppi.isEmpty() ? Nodo() : Nodo(d_.sessione(), tabella_, gruppi.first()));
      return out_;
    }
    const QList<qint64> ditte = d_.nodiDiTipo(false, NodoDitta);
    int ordinale = 0;
    for (const qint64 ditta : ditte) {
      ++ordinale;
      const ContiDitta c = d_.contaDatiDitta(ditta);
      recordA1(ordinale, int(ditte.size()), c.soggetti, {c.ordinarie, c.speciali, c.comuni, 0, c.altre, c.costituite});
      const QList<qint64> soggetti = d_.figli(false, ditta, NodoSoggetto);
      // A ditta without subjects still gets one B2, and below one without units still gets one C3,
      // both numbered 1 and filled from an empty Nodo.
      if (soggetti.isEmpty()) recordB2(ordinale, 1, Nodo());
      for (int i = 0; i < soggetti.size(); ++i) recordB2(ordinale, i + 1, Nodo(d_.sessione(), tabella_, soggetti[i]));
      const QList<qint64> unita = d_.figli(false, ditta, NodoUnita);
      if (unita.isEmpty()) recordC3(ordinale, 1, Nodo(), Nodo(), 'C');
      for (int i = 0; i < unita.size(); ++i) unitaConIdentificativi(ordinale, i + 1, unita[i], NodoIdentificativo);
      for (int h = 0; h < 3; ++h) recordH8(ordinale, h);
      recordL9(ordinale);
      recordMA(ordinale, Nodo(d_.sessione(), tabella_, ditta));
    }
    return out_;
  }

 private:
  // On an empty table MIN is NULL and the key becomes 0, so generali_ stays empty and its flags
  // read false.
  qint64 chiaveGenerali() const {
    return db::scalar(d_.sessione(), QStringLiteral("SELECT MIN(IDUNICO) FROM %1").arg(d_.sessione().memoryTableSql(kDatiGenerali)))
        .toLongLong();
  }

  void recordA1(int ditta, int ditte, int soggetti, const QList<int>& unita) {
    const QString causale = CodiceCausale(generali_.testo("TIPOCAUSALE"));
    const bool aff = causale == QLatin1String("AFF");
    const int tipoAff = generali_.valore("TIPOUNITAAFF").toInt();
    RecordFisso r = inizio(ditta, 'A', QStringLiteral("00100000"), '1');
    r.accoda(8, variazione_ ? data(generali_.valore("DATAREALVAR")) : QStringLiteral("00000000"));
    r.accoda(3, causale);
    r.accoda(8, numero(generali_.valore("NUMPROTOCOLLO")), Allinea::Destra, '0');
    r.accoda(8, data(generali_.valore("DATAPRESENTAZIONE"))).accoda(12, QString());
    // The order of the names is the position of the flags in the record. Outside a variation all
    // fourteen are "0", whatever the general data hold.
    for (const char* f : {"VARDIVISIONE", "VARFRAZIONAMENTO", "VARFUSIONE", "VARAMPLIAMENTO", "VARDEMOLIZIONETOT",
                          "VARDEMOLIZIONEPAR", "VARSPAZIINTERNI", "VARRISTRUTTURAZIONE", "VARFRAZEFUSIONE",
                          "VARTOPONOMASTICA", "VARULTIMAZIONEFABB", "VARDESTINAZIONE", "VARALTRE", "VARPLANIMETRIA"})
      r.accoda(1, variazione_ && generali_.vero(f) ? QStringLiteral("1") : QStringLiteral("0"));
    auto flag = [&r](bool b) { r.accoda(1, b ? QStringLiteral("1") : QStringLiteral("0")); };
    // The blank belongs to the code: CodiceCausale pads to three characters, so a comparison with
    // "NC" alone would never match.
    flag(causale == QLatin1String("NC "));
    flag(aff && tipoAff == 2);
    flag(aff && tipoAff == 1);
    flag(variazione_ && generali_.vero("VARMODIFICAID"));
    flag(aff && tipoAff == 3);
    flag(false);
    for (const int n : unita) r.accoda(3, QString::number(n), Allinea::Destra, '0');
    // Outside a variation these are the ditta's ordinal, the number of ditte and its subjects: the
    // second of 3, with 4 subjects, gives "002003004". A variation gives "001001001".
    r.accoda(3, QString::number(variazione_ ? 1 : ditta), Allinea::Destra, '0');
    r.accoda(3, QString::number(variazione_ ? 1 : ditte), Allinea::Destra, '0');
    r.accoda(3, QString::number(variazione_ ? 1 : soggetti), Allinea::Destra, '0');
    r.accoda(20, QStringLiteral("00010001000100010001")).accoda(4, QStringLiteral("0000"));
    // Three places of 35 characters are written in every case; the reason only decides which are
    // filled. In a variation VDE fills the first two and VAR the third; AFF fills the third; other
    // reasons leave them empty.
    QString testi[3];
    if (variazione_ && causale == QLatin1String("VDE")) {
      testi[0] = generali_.testo("ALTREVARIAZIONI");
      testi[1] = generali_.testo("ADESTINAZIONE");
    } else if (variazione_ && causale == QLatin1String("VAR")) {
      testi[2] = generali_.testo("ALTREVARIAZIONI");
    } else if (aff) {
      testi[2] = generali_.testo("AFFALTROTIPO");
    }
    for (const QString& t : testi) r.accoda(35, TestoDocfa(t));
    // Both branches must take 40 characters (3 + 4 + 9 + 24 in the first), or the fields behind
    // them would shift.
    if (aff) {
      r.accoda(3, generali_.testo("AFFSEZIONE")).accoda(4, generali_.testo("AFFFOGLIO"));
      r.accoda(9, generali_.testo("AFFMAPPALE")).accoda(24, QString());
    } else {
      r.accoda(40, QString());
    }
    r.accoda(2, QString()).ripeti(9, kRiempitivo).accoda(2, QString());
    r.accoda(19, QStringLiteral("0000000000000000000")).accoda(1, QString());
    r.accoda(22, QStringLiteral("0000000000000000000000")).accoda(7, QString());
    out_ += fine(r, codice_);
  }

  void recordB2(int ditta, int ordinale, const Nodo& s) {
    // Any other text, an empty one included, takes the second choice in the fields below:
    // LSEDELEG, PSEDELEG and PIVA, with a zero date and no sex letter.
    const bool fisica = s.testo("NATURA") == QLatin1String("PERSONA FISICA");
    RecordFisso r = inizio(ditta, 'B', QStringLiteral("%1").arg(ordinale, 3, 10, QLatin1Char('0')) + QStringLiteral("00000"), '2');
    r.accoda(7, QStringLiteral("0000000"));
    r.accoda(50, TestoDocfa(s.testo("COGNOME-RAGSOC"))).accoda(50, TestoDocfa(s.testo("NOME")));
    r.accoda(25, TestoDocfa(s.testo(fisica ? "LDINAS" : "LSEDELEG")));
    r.accoda(2, TestoDocfa(s.testo(fisica ? "PDINAS" : "PSEDELEG")));
    r.accoda(8, fisica ? data(s.valore("DDINAS")) : QStringLiteral("00000000"));
    r.accoda(1, fisica ? (s.testo("SESSO") == QLatin1String("MASCHILE") ? QStringLiteral("M") : QStringLiteral("F")) : QString());
    r.accoda(16, fisica ? TestoDocfa(s.testo("CODFIS")) : s.testo("PIVA"));
    r.accoda(2, QString()).accoda(1, s.testo("REGIME").left(1)).accoda(3, QStringLiteral("000"));
    r.accoda(50, TestoDocfa(s.testo("DIRITTO")));
    r.accoda(9, numero(s.valore("QUOTADIVIDENDO")), Allinea::Destra, '0');
    r.accoda(6, numero(s.valore("QUOTADIVORE")), Allinea::Destra, '0');
    r.accoda(2, QStringLiteral("DN"));
    // A text under three characters gets one blank behind it before zeros fill the front: "1"
    // becomes "01 " and "10" becomes "10 ". Three characters stay as they are.
    QString titolo = s.testo("TITOLO");
    if (titolo.size() < 3) titolo += QLatin1Char(' ');
    r.accoda(3, titolo, Allinea::Destra, '0').accoda(1, QStringLiteral("0")).ripeti(81, kRiempitivo);
    out_ += fine(r, codice_);
  }

  // The first identifier goes into the unit's C3 record, the later ones into C4 records under the
  // same ordinal. Without identifiers the C3 is written with an empty one and no C4 follows.
  void unitaConIdentificativi(int ditta, int ordinale, qint64 unita, int tipoIdentificativo) {
    const Nodo u(d_.sessione(), tabella_, unita);
    const QList<qint64> ids = d_.figli(variazione_, unita, tipoIdentificativo);
    const int tipo = u.valore("TIPO").toInt();
    // Outside a variation the letter is always C and TIPO isn't looked at; in one, the types 10,
    // 20 and 30 that scrivi() collects give V, C and S.
    const char stato = !variazione_ ? 'C' : tipo == 10 ? 'V' : tipo == 20 ? 'C' : 'S';
    recordC3(ditta, ordinale, u, ids.isEmpty() ? Nodo() : Nodo(d_.sessione(), tabella_, ids.first()), stato);
    if (ids.isEmpty()) return;
    // The identifiers after the first, ten to a record; one record even when none follows.
    const int ulteriori = int(ids.size()) - 1;
    // Adding 9 rounds the division up: 12 identifiers leave 11, and (11 + 9) / 10 = 2 records. A
    // single identifier leaves 0, which qMax raises to 1.
    const int records = qMax(1, (ulteriori + 9) / 10);
    for (int k = 0; k < records; ++k) {
      RecordFisso r = inizio(ditta, 'C', QStringLiteral("%1").arg(ordinale, 3, 10, QLatin1Char('0')) + QStringLiteral("00") +
                                             QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')),
                             '4');
      for (int slot = 0; slot < 10; ++slot) {
        // Index 0 is already in the C3, hence the 1. The second record covers indices 11 to 20;
        // with 12 identifiers only 11 exists and the other nine places stay empty.
        const int i = 1 + k * 10 + slot;
        identificativo(r, i < ids.size() ? Nodo(d_.sessione(), tabella_, ids[i]) : Nodo());
      }
      r.ripeti(117, kRiempitivo);
      out_ += fine(r, codice_);
    }
  }

  void recordC3(int ditta, int ordinale, const Nodo& u, const Nodo& id, char stato) {
    RecordFisso r = inizio(ditta, 'C', QStringLiteral("%1").arg(ordinale, 3, 10, QLatin1Char('0')) + QStringLiteral("00000"), '3');
    r.accoda(7, QString()).accoda(1, QString(QLatin1Char(stato)));
    identificativo(r, id);
    r.accoda(50, TestoDocfa(id.testo("UBICAZIONE"))).accoda(6, id.testo("NCIVICO"), Allinea::Destra, '0');
    r.accoda(12, QString()).accoda(4, u.testo("PIANO"), Allinea::Destra).accoda(8, QString());
    r.accoda(2, u.testo("SCALA"), Allinea::Destra).accoda(3, u.testo("INTERNO"), Allinea::Destra);
    r.accoda(2, u.testo("LOTTO"), Allinea::Destra).accoda(2, u.testo("EDIFICIO"), Allinea::Destra);
    r.accoda(13, QString()).accoda(4, QStringLiteral("0000")).accoda(4, QString()).accoda(4, QStringLiteral("1000"));
    r.accoda(3, u.testo("ZONA"), Allinea::Sinistra, '0');
    r.accoda(3, CategoriaDocfa(u.testo("CATEGORIA")), Allinea::Destra);
    r.accoda(2, u.testo("CLASSE"), Allinea::Sinistra, '0').accoda(7, QString());
    r.accoda(15, QStringLiteral("000000000000000")).accoda(31, QString()).accoda(7, QStringLiteral("0000000"));
    r.accoda(1, !variazione_ && u.testo("OPERAZIONE") == QLatin1String("Recuperata") ? QStringLiteral("1") : QStringLiteral("0"));
    r.ripeti(44, kRiempitivo).accoda(62, QString());
    out_ += fine(r, codice_);
  }

  // Takes nothing from the declaration: only ditta and indice vary. Seven blocks of 32 characters
  // and 93 fillers make the 317.
  void recordH8(int ditta, int indice) {
    RecordFisso r =
        inizio(ditta, 'H', QStringLiteral("001") + QStringLiteral("%1").arg(indice, 5, 10, QLatin1Char('0')), '8');
    for (int i = 0; i < 7; ++i) r.accoda(12, QString()).accoda(4, QStringLiteral("0000")).accoda(16, QString());
    r.ripeti(93, kRiempitivo);
    out_ += fine(r, codice_);
  }

  // 68 + 3 x 59 + 72 = 317 characters with no data in them. A variation doesn't come here:
  // scrivi() writes its L record as one empty field.
  void recordL9(int ditta) {
    RecordFisso r = inizio(ditta, 'L', QStringLiteral("00100000"), '9');
    r.accoda(68, QString());
    for (int i = 0; i < 3; ++i) {
      r.accoda(6, QStringLiteral("000000")).accoda(26, QString()).accoda(6, QStringLiteral("000000"));
      r.accoda(3, QString()).accoda(6, QStringLiteral("000000")).accoda(6, QString()).accoda(6, QStringLiteral("000000"));
    }
    r.accoda(72, QString());
    out_ += fine(r, codice_);
  }

  void recordMA(int ditta, const Nodo& n) {
    RecordFisso r = inizio(ditta, 'M', QStringLiteral("00100000"), 'A');
    r.accoda(24, TestoDocfa(n.testo("COGNOME-RAGSOC"))).accoda(20, TestoDocfa(n.testo("NOME")));
    r.accoda(25, TestoDocfa(n.testo("LSEDELEG"))).accoda(2, TestoDocfa(n.testo("PSEDELEG")));
    r.accoda(35, TestoDocfa(n.testo("ISEDELEG"))).accoda(5, n.testo("NCIVICOSEDELEG")).accoda(5, n.testo("CAPSEDELEG"));
    r.accoda(24, TestoDocfa(n.testo("COGNOMETECNICO"))).accoda(20, TestoDocfa(n.testo("NOMETECNICO")));
    r.accoda(16, TestoDocfa(n.testo("CODFISTECNICO")));
    static const QStringList titoli = {"Architetto", "Ingegnere", "Geometra", "Perito Edile", "Dottore Agronomo", "Perito Agrario"};
    // The position in titoli is the code, so the list's order must stay: Geometra has index 2 and
    // gives "03". A text outside the list gives "01", the same as Architetto.
    const int t = int(titoli.indexOf(n.testo("TITOLOPROFESSIONALE")));
    r.accoda(2, QStringLiteral("%1").arg(t < 0 ? 1 : t + 1, 2, 10, QLatin1Char('0')));
    r.accoda(5, n.testo("NUMEROALBO"), Allinea::Destra, '0');
    r.accoda(2, TestoDocfa(n.testo("PROVINCIAALBO")), Allinea::Destra);
    r.ripeti(126, kRiempitivo).accoda(6, QString());
    out_ += fine(r, codice_);
  }

  // The order of these members matters: chiaveGenerali() runs while generali_ is being initialised
  // and reads d_, so d_ has to be declared before it.
  DichiarazioneDocfa& d_;
  bool variazione_;
  QString codice_;
  QString tabella_;
  Nodo generali_;
  QByteArray out_;
};

}  // namespace

// One letter becomes two characters, so this has to run before accoda fits the text to its width.
QString SostituisciAccentate(const QString& testo) {
  QString r;
  r.reserve(testo.size() + 4);
  for (const QChar c : testo) {
    switch (c.unicode()) {
      case 0x00E0: r += QStringLiteral("A'"); break;
      case 0x00E8: r += QStringLiteral("E'"); break;
      case 0x00EC: r += QStringLiteral("I'"); break;
      case 0x00F2: r += QStringLiteral("O'"); break;
      case 0x00F9: r += QStringLiteral("U'"); break;
      default: r += c;
    }
  }
  return r;
}

QString TestoDocfa(const QString& testo) {
  QString r = SostituisciAccentate(testo);
  // Only the ASCII range is shifted, because toUpper() would also change é to É and ß to SS.
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return r;
}

QString CategoriaDocfa(const QString& categoria) {
  QString c = categoria.trimmed();
  // The length tells one digit from two: "A/2" needs a zero in place of the slash, while "A/10"
  // only loses it and is three characters long again.
  if (c.size() == 3) return c.replace(QLatin1Char('/'), QLatin1Char('0'));
  return c.remove(QLatin1Char('/'));
}

QString CodiceCausale(const QString& testoCausale) {
  // The last brackets win, so earlier ones in the text do no harm: "Altro [x] [VAR]" gives "VAR".
  // Without a pair in this order the code is empty and matches no reason in recordA1; a code over
  // three characters is cut.
  const qsizetype a = testoCausale.lastIndexOf(QLatin1Char('['));
  const qsizetype b = testoCausale.lastIndexOf(QLatin1Char(']'));
  if (a < 0 || b <= a) return {};
  return testoCausale.mid(a + 1, b - a - 1).leftJustified(3, QLatin1Char(' '), true);
}

QByteArray ContenutoFileDocfa(DichiarazioneDocfa& dichiarazione, bool variazione, const QString& codiceComune) {
  return Scrittore(dichiarazione, variazione, codiceComune).scrivi();
}

// Counts on an extension of three characters: "pratica.DC3" becomes "pratica.DAT". ScriviFileDocfa
// turns away names under four characters before it opens anything.
QString NomeFileDat(const QString& nomeArchivio) { return nomeArchivio.left(nomeArchivio.size() - 3) + QStringLiteral("DAT"); }

bool ScriviFileDocfa(DichiarazioneDocfa& dichiarazione, bool variazione, const QString& codiceComune,
                     const QString& nomeArchivio, const std::function<bool(const QString& archivio)>& sovrascrivi) {
  // An empty sovrascrivi counts as a refusal when the archive exists.
  if (QFileInfo::exists(nomeArchivio) && !(sovrascrivi && sovrascrivi(nomeArchivio))) return false;
  const QString nomeDat = NomeFileDat(nomeArchivio);
  const QByteArray contenuto = ContenutoFileDocfa(dichiarazione, variazione, codiceComune);
  const QString errore = QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare.");
  QSaveFile dat(nomeDat);
  // The length test comes first, so a name that is too short never reaches open(). QSaveFile
  // replaces an existing .DAT only at commit(), so a failed write leaves the old one as it was.
  if (nomeArchivio.size() < 4 || !dat.open(QIODevice::WriteOnly) || dat.write(contenuto) != contenuto.size() || !dat.commit()) {
    shared::MessaggioErrore(errore, dat.errorString());
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString motivo;
  // The entry is packed from the bytes in memory, not read back from disk. If this fails, the .DAT
  // committed above remains.
  const bool ok = compressione::CreaZipDaDati(nomeArchivio, {{QFileInfo(nomeDat).fileName(), contenuto}}, &motivo);
  QApplication::restoreOverrideCursor();
  if (!ok) shared::MessaggioErrore(errore, motivo);
  return ok;
}

}  // namespace cadastre
