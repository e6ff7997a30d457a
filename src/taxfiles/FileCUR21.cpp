/*
 * Builds the fixed-length records of a tax certificate supply and writes them as a Windows-1252
 * file. ComponiComunicazione turns the selected recipients into one B record followed by their D
 * and H records. ScriviFileCU puts an A record before them and a Z record with the totals after
 * them, while AggiungiAFileCU adds a further communication to an existing file and renews its Z
 * record. Both compose in memory before scriviTutto touches the disk, so refused data changes no
 * file. The pieces handed to record() must add up to 1897 characters.
 */
#include "taxfiles/FileCUR21.h"

#include "shared/dati/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace taxfiles {

namespace {

// Characters per record, with the closing letter and without the line end.
constexpr int kLunghezza = 1898;
// Room for 75 fields of 24 characters.
constexpr int kAreaNonPosizionale = 1800;
const QString kErroreScrittura = QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare.");

// Control characters (a line break in an address, a tab) would break the record.
QString pulito(const QString& t) {
  // Swaps character for character, so the length stays the same. The range 0x80 to 0x9F holds
  // Unicode's C1 controls, not the printable signs that Windows-1252 keeps at those bytes.
  QString r = t;
  for (QChar& c : r)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) c = QLatin1Char(' ');
  return r;
}

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }
QString zeri(int n) { return QString(n, QLatin1Char('0')); }

// Blanks and a leading plus stay: 06/123-45 becomes 0612345.
QString telefono(const QString& t) {
  QString r = t;
  r.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
  return r;
}

// One record from its positional pieces, 1897 characters and the closing "A".
QString record(const QStringList& pezzi) {
  QString r = pezzi.join(QString());
  // A wrong sum of pieces stops a build with assertions; without them the resize pads or cuts, so
  // the closing letter still lands on position 1898.
  Q_ASSERT(r.size() == kLunghezza - 1);
  r.resize(kLunghezza - 1, QLatin1Char(' '));
  return r + QLatin1Char('A');
}

// The non-positional area: 24-character fields, a long text over several with "+".
class CampiNonPosizionali {
 public:
  // A text longer than 16 characters repeats the code, with 16 characters first and then 15 after
  // each plus: 40 characters make three fields of 16, 15 and 9. With dividi false the text is cut
  // at 16 instead.
  void testo(const char* codice, const QString& valore, bool dividi = true) {
    const QString v = pulito(valore);
    if (v.isEmpty()) return;
    if (!dividi || v.size() <= 16) return campo(codice, TestoCampo(v, 16));
    campo(codice, v.left(16));
    for (int i = 16; i < v.size(); i += 15) campo(codice, TestoCampo(QLatin1Char('+') + v.mid(i, 15), 16));
  }
  // An absent value writes nothing, while a zero that is present is written.
  void numero(const char* codice, const std::optional<int>& v) {
    if (v) campo(codice, TestoCampo(QString::number(*v), 16, true));
  }
  void numero(const char* codice, const QString& v) {
    if (!v.trimmed().isEmpty()) campo(codice, TestoCampo(v.trimmed(), 16, true));
  }
  // Skips an invalid date, so the eight zeros of TestoData do not get into this area.
  void data(const char* codice, const QDate& d) {
    if (d.isValid()) campo(codice, TestoCampo(TestoData(d), 16, true));
  }
  void segno(const char* codice, bool v) {
    if (v) campo(codice, TestoCampo(QStringLiteral("1"), 16, true));
  }
  // The threshold drops amounts that would print as zero, such as 0.004. It drops negative ones
  // too, which ComponiComunicazione refuses beforehand.
  void importo(const char* codice, double v) {
    if (v > 0.0049) campo(codice, TestoCampo(TestoImporto(v), 16, true));
  }
  QString area() const { return TestoCampo(testo_, kAreaNonPosizionale); }

 private:
  // The code has to be 8 characters and the value 16: the size test counts on 24 without checking
  // them.
  void campo(const char* codice, const QString& valore) {
    // Whatever does not fit stays out rather than lengthen the record.
    if (testo_.size() + 24 <= kAreaNonPosizionale) testo_ += QLatin1String(codice) + valore;
  }
  QString testo_;
};

// Replacement wins when both flags are set.
QString tipoComunicazione(const DatiCU& d) {
  return d.sostituzione ? QStringLiteral("S") : d.annullamento ? QStringLiteral("A") : QStringLiteral(" ");
}

// Surrounding blanks are allowed; text that is empty or not a number counts as 0, without an
// error.
int numeroCampo(const QString& t) {
  bool ok = false;
  const int n = t.trimmed().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

// Cleans and cuts before padding, so the result has exactly larghezza characters whatever the
// input, as record() needs.
QString TestoCampo(const QString& testo, int larghezza, bool destra) {
  const QString t = pulito(testo).left(larghezza);
  return destra ? t.rightJustified(larghezza, QLatin1Char(' ')) : t.leftJustified(larghezza, QLatin1Char(' '));
}

// A negative value is written as zero: on two digits, 7 gives 07 and -7 gives 00.
QString TestoNumero(int larghezza, qint64 valore) {
  return QString::number(std::max<qint64>(valore, 0)).rightJustified(larghezza, QLatin1Char('0'), true);
}

QString TestoData(const QDate& data) { return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : zeri(8); }

QString TestoImporto(double valore) {
  QString t = QString::number(valore, 'f', 2);
  // The two zeros are tested first because the decimal point must go with them: 100.00 becomes
  // 100, 100.50 becomes 100,5 and 100.05 becomes 100,05.
  if (t.endsWith(QLatin1String("00"))) t.chop(3);
  else if (t.endsWith(QLatin1Char('0'))) t.chop(1);
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ComponiRecordA(const DatiCU& d, ModoInvio modo) {
  // An intermediary's code wins over the mode, which matters only when there is none.
  const QString mittente = d.intermediario                   ? d.intermediarioCodFis
                           : modo == ModoInvio::Contribuente ? d.sostitutoCodFis
                                                             : d.fornitoreCodFis;
  return record({QStringLiteral("A"), spazi(14), QLatin1String(kFornituraCU), d.intermediario ? QStringLiteral("10") : QStringLiteral("01"),
                 TestoCampo(mittente, 16), spazi(483 + 4 + 4 + 100 + 1068 + 200)});
}

QString ComponiRecordB(const DatiCU& d, ModoInvio modo, int certificazioni, const QString& produttore, const QDate& oggi) {
  // Here the mode is tested before the intermediary, the reverse of record A. Each branch must
  // give 26 characters: 16 for the code, 1, 8 for the date and 1.
  QString impegno;
  if (modo == ModoInvio::Entratel)
    impegno = TestoCampo(d.fornitoreCodFis, 16) + QStringLiteral("1") + TestoData(oggi) + QStringLiteral("1");
  else if (d.intermediario)
    impegno = TestoCampo(d.intermediarioCodFis, 16) + TestoCampo(d.tipoImpegno, 1) + TestoData(d.dataImpegno) + QStringLiteral("1");
  else
    impegno = spazi(16) + QStringLiteral("0") + zeri(8) + QStringLiteral("0");
  return record({QStringLiteral("B"), TestoCampo(d.sostitutoCodFis, 16), QStringLiteral("00000001"), spazi(1 + 8 + 25 + 14),
                 TestoCampo(produttore, 16), spazi(1), d.annullamento ? QStringLiteral("1") : QStringLiteral("0"),
                 d.sostituzione ? QStringLiteral("1") : QStringLiteral("0"), spazi(24 + 20),
                 TestoCampo(d.sostitutoCognome.toUpper(), 60), TestoCampo(d.sostitutoEmail, 100),
                 TestoCampo(telefono(d.sostitutoTelefono), 12), TestoNumero(2, numeroCampo(d.eventi)),
                 TestoCampo(d.fornitoreCodFis, 16), TestoNumero(2, numeroCampo(d.fornitoreCarica)),
                 TestoCampo(d.fornitoreCognome.toUpper(), 24), TestoCampo(d.fornitoreNome.toUpper(), 20),
                 d.fornitoreCodFisEnte.trimmed().isEmpty() ? zeri(11) : TestoCampo(d.fornitoreCodFisEnte.trimmed(), 11), spazi(18),
                 TestoNumero(8, certificazioni), QStringLiteral("01"), impegno, spazi(1406 + 20 + 34)});
}

// numero ties this record to its H records, which carry the same number. The order of the calls on
// c is the order of the fields in the area.
QString ComponiRecordD(const DatiCU& d, const RigaAutonomo& p, int numero) {
  // An ordinary communication refers to no earlier certificate, so the two reference fields hold
  // zeros; a replacement or cancellation takes them from the recipient's row.
  const bool ordinaria = !d.sostituzione && !d.annullamento;
  CampiNonPosizionali c;
  c.testo("DA001001", d.sostitutoCodFis, false);
  c.testo("DA001002", d.sostitutoCognome.trimmed());
  c.testo("DA001003", d.sostitutoNome.trimmed());
  c.testo("DA001004", d.sostitutoComune);
  c.testo("DA001005", d.sostitutoProvincia, false);
  c.testo("DA001006", d.sostitutoCap, false);
  c.testo("DA001007", d.sostitutoIndirizzo);
  c.testo("DA001008", telefono(d.sostitutoTelefono), false);
  c.testo("DA001009", d.sostitutoEmail);
  c.testo("DA001010", d.sostitutoAttivita, false);
  c.testo("DA001011", d.sostitutoCodSede, false);
  c.testo("DA002001", p.codFis, false);
  c.testo("DA002002", p.cognome.trimmed());
  c.testo("DA002003", p.nome.trimmed());
  c.testo("DA002004", p.sesso, false);
  c.data("DA002005", p.dataNascita);
  c.testo("DA002006", p.luogoNascita);
  c.testo("DA002007", p.provinciaNascita, false);
  c.testo("DA002008", p.categorie, false);
  c.numero("DA002009", p.eventi);
  c.numero("DA002010", p.esclusione);
  c.testo("DA002011", p.codStatoEsteroRes, false);
  const struct {
    const char* codice;
    const QString& valore;
    bool dividi;
  } domicilio[] = {{"DA002020", p.comune, true},          {"DA002021", p.provincia, false},   {"DA002022", p.codiceComune, false},
                   {"DA002023", p.fusioneComune, false},  {"DA002024", p.comune15, true},     {"DA002025", p.provincia15, false},
                   {"DA002026", p.codiceComune15, false}, {"DA002027", p.fusioneComune15, false}, {"DA002040", p.codFisEstero, true},
                   {"DA002041", p.localitaEstero, true},  {"DA002042", p.indirizzoEstero, true}};
  for (const auto& x : domicilio) c.testo(x.codice, x.valore, x.dividi);
  c.segno("DA002043", p.nonResidenteSchumaker);
  c.numero("DA002044", p.statoEstero);
  c.data("DA003001", d.dataDocumento);
  c.segno("DA003002", true);
  return record({QStringLiteral("D"), TestoCampo(d.sostitutoCodFis, 16), QStringLiteral("00000001"), TestoCampo(p.codFis, 16),
                 TestoNumero(5, numero), ordinaria ? zeri(17) : TestoCampo(p.identificativoSt, 17, true),
                 ordinaria ? zeri(6) : TestoCampo(p.progCuSt, 6, true), spazi(14), tipoComunicazione(d), spazi(4),
                 QStringLiteral("0"), c.area(), spazi(8)});
}

QString ComponiRecordH(const DatiCU& d, const RigaAutonomo& m, int numero) {
  CampiNonPosizionali c;
  c.testo("AU001001", m.causale, false);
  c.numero("AU001002", m.anno);
  c.segno("AU001003", m.anticipazione);
  // The first two amounts stand apart from the loop because AU001006, between them and the rest,
  // holds m.codice.
  c.importo("AU001004", m.importi[0]);
  c.importo("AU001005", m.importi[1]);
  c.numero("AU001006", m.codice);
  // Index and code differ by 1005: i = 2 gives AU001007 and i = 17 gives AU001022. The buffer
  // behind constData() lives until the end of the statement, and campo has copied it by then.
  for (int i = 2; i < 18; ++i) c.importo(QStringLiteral("AU%1").arg(1005 + i, 6, 10, QLatin1Char('0')).toLatin1().constData(), m.importi[size_t(i)]);
  return record({QStringLiteral("H"), TestoCampo(d.sostitutoCodFis, 16), TestoNumero(8, m.prog), TestoCampo(m.codFis, 16),
                 TestoNumero(5, numero), zeri(17), zeri(6), spazi(14 + 1 + 4 + 1), c.area(), spazi(8)});
}

// AggiungiAFileCU reads these counts back at offsets 15, 33 and 51, so a change of layout here
// must be made there too.
QString ComponiRecordZ(int b, int dd, int h) {
  return record({QStringLiteral("Z"), spazi(14), TestoNumero(9, b), zeri(9), TestoNumero(9, dd), zeri(9), TestoNumero(9, h), zeri(9),
                 spazi(9 + 9 + 1810)});
}

bool ComponiComunicazione(const DatiCU& d, const QVector<RigaAutonomo>& righe, ModoInvio modo, int primo, const QString& produttore,
                          const QDate& oggi, Comunicazione* c, QString* errore) {
  *c = Comunicazione{};
  // TestoCampo would cut a longer code silently, so it is refused here; a shorter one passes and
  // is padded in record B.
  if (d.fornitoreCodFisEnte.trimmed().size() > 11) {
    *errore = QStringLiteral("Il codice fiscale della società o ente dichiarante deve avere 11 caratteri");
    return false;
  }
  QVector<RigaAutonomo> ordinate = righe;
  // Sorting by id makes the numbering follow the ids, and rows with equal ids keep their given
  // order. The list must not change afterwards, since moduli stores pointers into it.
  std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaAutonomo& a, const RigaAutonomo& b) { return a.id < b.id; });
  QStringList corpo;
  // The counter is raised before use, so primo is the first number given: 1 for a new file, 13
  // after 12 existing D records.
  int numero = primo - 1;
  for (const RigaAutonomo& p : std::as_const(ordinate)) {
    // Only a top-level row of type 0 with its selection flag set opens a D record. Its type 1
    // children follow through the parent id, whatever their own flag says.
    if (p.padre != 0 || p.tipo != 0 || !p.selezionato) continue;
    QVector<const RigaAutonomo*> moduli;
    // The tolerance lets a rounding residue such as -0.001 through, and importo then leaves it
    // out. The recipient's own amounts are tested too, though only those of the modules are
    // written.
    bool negativi = std::any_of(p.importi.cbegin(), p.importi.cend(), [](double v) { return v < -0.0049; });
    for (const RigaAutonomo& m : std::as_const(ordinate))
      if (m.padre == p.id && m.tipo == 1) {
        moduli.append(&m);
        negativi = negativi || std::any_of(m.importi.cbegin(), m.importi.cend(), [](double v) { return v < -0.0049; });
      }
    if (negativi) {
      *errore = QStringLiteral("Il percipiente ") + QString(p.cognome.trimmed() + QLatin1Char(' ') + p.nome.trimmed()).trimmed() +
                QStringLiteral(" ha importi negativi: correggere i dati prima di creare il file.");
      return false;
    }
    corpo << ComponiRecordD(d, p, ++numero);
    ++c->recordD;
    if (d.annullamento) continue;  // a cancellation carries no modules
    for (const RigaAutonomo* m : std::as_const(moduli)) {
      corpo << ComponiRecordH(d, *m, numero);
      ++c->recordH;
    }
  }
  // Record B needs the final count of D records, so it is built after the body it precedes. The
  // lines are set only here: after a refusal c has none, even if its counters moved.
  c->righe = QStringList{ComponiRecordB(d, modo, c->recordD, produttore, oggi)} + corpo;
  return true;
}

// The name follows the mode alone; an intermediary does not change it, unlike the sender in record
// A.
QString NomeFileCU(const DatiCU& d, ModoInvio modo) {
  return (modo == ModoInvio::Contribuente ? d.sostitutoCodFis : d.fornitoreCodFis).trimmed() + QLatin1Char('_') +
         QLatin1String(kFornituraCU) + QStringLiteral(".cur");
}

namespace {
// Puts CR LF after each line, the last included. Only a successful commit replaces the target, so
// a failure midway keeps the old content.
bool scriviTutto(const QString& file, const QStringList& righe, QString* errore) {
  QSaveFile f(file);
  QByteArray dati;
  for (const QString& r : righe) dati += shared::CodificaWindows1252(r) + "\r\n";
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit()) {
    *errore = kErroreScrittura;
    return false;
  }
  return true;
}
}  // namespace

bool ScriviFileCU(const QString& cartella, const DatiCU& d, const QVector<RigaAutonomo>& righe, ModoInvio modo,
                  const QString& produttore, const QDate& oggi, QString* file, QString* errore) {
  Comunicazione c;
  // On a refusal the path in file is not set. An existing file of that name is replaced without a
  // question.
  if (!ComponiComunicazione(d, righe, modo, 1, produttore, oggi, &c, errore)) return false;
  *file = QDir(cartella).filePath(NomeFileCU(d, modo));
  return scriviTutto(*file, QStringList{ComponiRecordA(d, modo)} + c.righe + QStringList{ComponiRecordZ(1, c.recordD, c.recordH)},
                     errore);
}

bool AggiungiAFileCU(const QString& file, const DatiCU& d, const QVector<RigaAutonomo>& righe, const QString& produttore,
                     const QDate& oggi, QString* errore) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    *errore = kErroreScrittura;
    return false;
  }
  QStringList esistenti = shared::DecodificaWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
  // The final CR LF leaves an empty piece after the split, which is not a record.
  if (!esistenti.isEmpty() && esistenti.last().isEmpty()) esistenti.removeLast();
  QStringList tenute;
  int b = 0, dd = 0, h = 0;
  for (const QString& riga : std::as_const(esistenti)) {
    // An empty line elsewhere is refused rather than copied into the new file.
    if (riga.isEmpty()) {
      *errore = kErroreScrittura;
      return false;
    }
    // Other records are kept as they are. Z gives the totals so far and is dropped, because a new
    // one has to close the file.
    if (!riga.startsWith(QLatin1Char('Z'))) {
      tenute << riga;
      continue;
    }
    b = numeroCampo(riga.mid(15, 9));
    dd = numeroCampo(riga.mid(33, 9));
    h = numeroCampo(riga.mid(51, 9));
  }
  Comunicazione c;
  if (!ComponiComunicazione(d, righe, ModoInvio::Entratel, dd + 1, produttore, oggi, &c, errore)) return false;
  // The whole file is written again, with one more B counted and the new D and H records added to
  // the old totals.
  return scriviTutto(file, tenute + c.righe + QStringList{ComponiRecordZ(b + 1, dd + c.recordD, h + c.recordH)}, errore);
}

}  // namespace taxfiles
