/*
 * Builds the inheritance declaration as lines of fixed-width text and writes them to a
 * Windows-1252 file. RecordSuccessione emits a header, the declaration (01), the deceased (02),
 * the attachments (03), heirs and legatees (04) and the properties (05), in that order. The
 * recordNN functions read the tables' current rows and chain fields on a Record, which checks
 * positions and remembers the first amount that doesn't fit. ScriviFileSuccessione touches the
 * disk only when no record reported such an error.
 */
#include "practices/economia/Successione.h"

#include "platform/db/Table.h"
#include "platform/settings/Registro.h"
#include "practices/economia/AnagraficaPratica.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Password.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

namespace practices {

namespace {

// A character outside the basic plane takes two UTF-16 units but becomes one byte
// ("?") in Windows-1252: counted as one here, so the widths hold.
QString unaColonnaPerCarattere(const QString& testo) {
  // Text without surrogates, the usual case, is returned unchanged without building a copy.
  bool coppie = false;
  for (const QChar c : testo) coppie = coppie || c.isSurrogate();
  if (!coppie) return testo;
  QString r;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    // Skipping the high half leaves the low one to produce the single "?", so a pair gives one
    // character: "A", a pair and "B" are four units and become "A?B". A lone half also turns into
    // "?".
    if (testo.at(i).isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) ++i;
    r += testo.at(i).isSurrogate() ? QChar(u'?') : testo.at(i);
  }
  return r;
}

// One record built field by field at the positions the format fixes.
class Record {
 public:
  // Text left-aligned, cut to the width and padded with blanks.
  Record& t(int posizione, int larghezza, const QString& testo) {
    // Positions count from 1 and must follow on without gaps: after t(1, 6, …) the next field
    // starts at 7. The check exists in debug builds only, so a wrong width goes unnoticed in
    // release and shifts the fields after it. Surrogates are reduced before the cut, which
    // therefore cannot split a pair.
    Q_ASSERT(r_.size() + 1 == posizione);
    Q_UNUSED(posizione)
    r_ += unaColonnaPerCarattere(testo).left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
    return *this;
  }
  Record& vuoto(int posizione, int larghezza) { return t(posizione, larghezza, {}); }
  // A whole number padded on the left with "0".
  Record& z(int posizione, int larghezza, qint64 numero) {
    // For example, 7 in a width of 4 is written as "0007".
    return t(posizione, larghezza, QString::number(numero).rightJustified(larghezza, QLatin1Char('0')));
  }
  // ddmmyyyy; the date type's day zero for no date.
  Record& d(int posizione, const QDate& data) {
    return t(posizione, 8, data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("30121899"));
  }
  // An amount that can't be expressed in eleven characters is replaced with zeros to keep the
  // following positions right, and the message is kept. Only the first one is stored, so the
  // record stays well formed but must not be written out; callers learn of it through errore().
  Record& importo(int posizione, double valore) {
    QString campo;
    if (!shared::ImportoCampoFisso(valore, &campo)) {
      if (errore_.isEmpty())
        errore_ = QStringLiteral("L'importo %1 non può essere scritto nel file").arg(QLocale(QLocale::Italian).toString(valore, 'f', 2));
      campo = QString(11, QLatin1Char('0'));
    }
    return t(posizione, 11, campo);
  }
  const QString& testo() const { return r_; }
  const QString& errore() const { return errore_; }

 private:
  QString r_;
  QString errore_;
};

QString testo(const db::Table& t, const QString& campo) { return t.value(campo).toString(); }
QString testo(const db::Table& t, const char* campo) { return testo(t, QLatin1String(campo)); }

// A numeric field as text: nothing for NULL, Italian decimals otherwise.
QString numero(const db::Table& t, const char* campo) {
  // NULL stays blank in the record while a stored 0 is written as "0", so the two remain distinct.
  // 12.5 comes out as "12,5", without trailing zeros.
  const QVariant v = t.value(QLatin1String(campo));
  if (v.isNull()) return {};
  return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Only the exact value "MASCHILE" gives "1"; an empty or differently written one gives "2".
QString sesso(const TAnagrafica& a) { return a.cSesso == QLatin1String("MASCHILE") ? QStringLiteral("1") : QStringLiteral("2"); }

QString statoCivile(const QString& stato) {
  static const QHash<QString, QString> codici = {
      {QStringLiteral("CONIUGATO/A COMUNIONE BENI"), QStringLiteral("1")},
      {QStringLiteral("CONIUGATO/A SEPARAZIONE BENI"), QStringLiteral("2")},
      {QStringLiteral("VEDOVO/A"), QStringLiteral("3")},
      {QStringLiteral("DIVORZIATO/A"), QStringLiteral("4")},
      {QStringLiteral("CELIBE/NUBILE"), QStringLiteral("5")},
  };
  // Legally separated, deceased, empty and anything unknown: the receiving program
  // wants one digit there.
  return codici.value(stato.trimmed().toUpper(), QStringLiteral("0"));
}

// The eight registration fields at 169 (characters 1-5) and at 1312 (6-10).
QString estremi(const db::Table& s, int da) {
  // Each source field is split over two places of record 01: with da = 0 it yields characters 1 to
  // 5 and with da = 5 the rest up to 10. A NUMERO of "1234567" puts "12345" at 169 and "67   " at
  // 1312. Eight fields of five make the 40 characters reserved there, and both calls must keep the
  // same field order.
  QString r;
  for (const char* c : {"NUMERO", "VOLUME", "NUMEROREGPREC1", "VOLUMEREGPREC1", "NUMEROREGPREC2", "VOLUMEREGPREC2",
                        "NUMEROREGPREC3", "VOLUMEREGPREC3"})
    r += testo(s, c).mid(da, 5).leftJustified(5, QLatin1Char(' '));
  return r;
}

// The widths must add up to the next position given, from 1 to the last date, which ends at 1375.
// Literal fields and blank stretches are part of the layout and can't be dropped even where no
// table supplies a value.
Record record01(const db::Table& s, const db::Table& p, const ImpostazioniKopr& imp) {
  Record r;
  const QString tipoDich = testo(s, "TIPODICHIARAZIONE");
  r.t(1, 6, QStringLiteral("010001"))
      .t(7, 40, testo(s, "UFFICIO"))
      .t(47, 3, testo(s, "CODICEUFFICIO"))
      .t(50, 4, QStringLiteral("EURO"))
      .t(54, 1, tipoDich.isEmpty() ? QStringLiteral("1") : tipoDich)
      .t(55, 1, p.value(QStringLiteral("TIPO")).toInt() == -2 ? QStringLiteral("1") : QStringLiteral("2"))
      .t(56, 36, testo(s, "TESTAMENTONOT"))
      .d(92, s.value(QStringLiteral("TESTAMENTODAT")).toDate())
      .t(100, 60, testo(s, "TESTAMENTOREG"))
      .t(160, 1, QStringLiteral("1"))
      .d(161, s.value(QStringLiteral("DDIPRES")).toDate())
      .t(169, 40, estremi(s, 0))
      .t(209, 1, QStringLiteral("0"))
      .vuoto(210, 329)
      .t(539, 1, QString::number(imp.alberoAutomatico))
      .t(540, 6, QStringLiteral("001001"))
      .importo(546, imp.tributiSpeciali)
      .t(557, 2, QStringLiteral("11"))
      .vuoto(559, 8)
      .t(567, 3, QStringLiteral("001"))
      .importo(570, 2.5)
      .t(581, 4, QStringLiteral("0000"))
      .vuoto(585, 604)
      .t(1189, 1, QStringLiteral("0"));
  // Eight zero amounts of eleven characters fill 1190 to 1277, the last starting at 1267, so the
  // next field begins at 1278.
  for (int i = 0; i < 8; ++i) r.importo(1190 + 11 * i, 0);
  r.t(1278, 1, QStringLiteral("1"))
      .vuoto(1279, 20)
      .importo(1299, 0)
      .t(1310, 2, QStringLiteral("11"))
      .t(1312, 40, estremi(s, 5))
      .d(1352, s.value(QStringLiteral("DDIPRESPREC1")).toDate())
      .d(1360, s.value(QStringLiteral("DDIPRESPREC2")).toDate())
      .d(1368, s.value(QStringLiteral("DDIPRESPREC3")).toDate());
  return r;
}

// The person's block of records 02 and 04, from surname to house number.
Record& persona(Record& r, int da, const TAnagrafica& a) {
  // The block is 221 characters long and its offsets are relative to da: record 02 starts it at 7
  // and goes on at 228, record 04 starts it at 13 and goes on at 234. Changing a width here moves
  // both records.
  return r.t(da, 28, a.cCognomeRagSoc)
      .t(da + 28, 31, a.cNome)
      .t(da + 59, 40, MaiuscoloSenzaAccenti(a.cLDiNas))
      .t(da + 99, 2, a.cPDiNas)
      .d(da + 101, a.dDDiNas)
      .t(da + 109, 1, sesso(a))
      .t(da + 110, 1, a.lCalcCod ? QStringLiteral("1") : QStringLiteral("0"))
      .t(da + 111, 16, a.cCodFis)
      .t(da + 127, 40, MaiuscoloSenzaAccenti(a.cLDiRes))
      .t(da + 167, 2, a.cPDiRes)
      .t(da + 169, 46, a.cIDiRes)
      .t(da + 215, 6, a.cNCivicoDiRes);
}

// With no deceased found the record is still written at its full 276 characters, with fixed digits
// where a code is expected. The date fields are blank in this branch, unlike those written by d(),
// which puts the day zero for a missing date.
Record record02(const TAnagrafica& a, const db::Table& s) {
  Record r;
  r.t(1, 6, QStringLiteral("020001"));
  if (a.lEmpty) {
    return r.vuoto(7, 28).vuoto(35, 31).vuoto(66, 40).vuoto(106, 2).vuoto(108, 8).t(116, 1, QStringLiteral("1"))
        .t(117, 1, QStringLiteral("1")).vuoto(118, 16).vuoto(134, 40).vuoto(174, 2).vuoto(176, 46).vuoto(222, 6)
        .t(228, 1, QStringLiteral("0")).vuoto(229, 8).vuoto(237, 40);
  }
  return persona(r, 7, a)
      .t(228, 1, statoCivile(a.cStatoCivile))
      .d(229, s.value(QStringLiteral("DDIMOR")).toDate())
      .t(237, 40, MaiuscoloSenzaAccenti(testo(s, "LDIMOR")));
}

// The running number appears twice: the third heir begins "040003100031", twelve characters, and
// the person's block follows at 13. The relationship and the signatory mark come from the row of
// parti, so that table must still be on this person's row.
Record record04(int k, const TAnagrafica& a, const db::Table& parti) {
  Record r;
  r.t(1, 2, QStringLiteral("04"))
      .z(3, 4, k)
      .t(7, 1, QStringLiteral("1"))
      .z(8, 4, k)
      .t(12, 1, QStringLiteral("1"));
  return persona(r, 13, a)
      .t(234, 5, a.cCapDiRes)
      .t(239, 26, testo(parti, "GRADOPARENTELA"))
      .t(265, 4, QStringLiteral("0000"))
      .t(269, 1, parti.value(QStringLiteral("FIRMATARIO")).toBool() ? QStringLiteral("1") : QStringLiteral("0"))
      .t(270, 4, QStringLiteral("0000"))
      .importo(274, 0)
      .t(285, 1, QStringLiteral("0"))
      .vuoto(286, 100)
      .t(386, 8, QStringLiteral("00000000"))
      .t(394, 1, QStringLiteral("1"));
}

// Two digits: "00" without the first-home mark, "01" for a marked property of category C/2 or C/6,
// "10" for a marked one of another category. The category is trimmed and upper-cased first, so
// "c/6 " counts as C/6.
QString primaCasa(const db::Table& i) {
  if (!i.value(QStringLiteral("PRIMACASA")).toBool()) return QStringLiteral("00");
  const QString categoria = testo(i, "CATEGORIA").trimmed().toUpper();
  return categoria == QLatin1String("C/2") || categoria == QLatin1String("C/6") ? QStringLiteral("01") : QStringLiteral("10");
}

// Reads the current row of the property table. Text wider than its column is cut without an error,
// whereas an income or value that doesn't fit is reported through importo.
Record record05(int k, const db::Table& i) {
  Record r;
  return r.t(1, 2, QStringLiteral("05"))
      .z(3, 4, k)
      .t(7, 1, QStringLiteral("1"))
      .z(8, 4, k)
      .t(12, 1, QStringLiteral("1"))
      .t(13, 40, MaiuscoloSenzaAccenti(testo(i, "COMUNE")))
      .t(53, 2, testo(i, "PROVINCIA"))
      .t(55, 2, testo(i, "CATASTO"))
      .t(57, 4, testo(i, "SEZIONE"))
      .t(61, 7, testo(i, "ZONA"))
      .t(68, 9, testo(i, "PARTITA"))
      .t(77, 4, testo(i, "FOGLIO"))
      .t(81, 8, testo(i, "MAPPALE"))
      .t(89, 5, testo(i, "SUB"))
      .t(94, 50, testo(i, "UBICAZIONE"))
      .t(144, 4, testo(i, "CLASSE"))
      .t(148, 5, testo(i, "CATEGORIA"))
      .t(153, 9, numero(i, "ETTARI"))
      .t(162, 5, numero(i, "METRIQ"))
      .t(167, 5, numero(i, "METRIC"))
      .t(172, 4, numero(i, "VANI"))
      .vuoto(176, 17)
      .importo(193, i.value(QStringLiteral("RENDITA")).toDouble())
      .t(204, 11, numero(i, "RAL"))
      .z(215, 8, i.value(QStringLiteral("DIVENDO")).toLongLong())
      .z(223, 8, i.value(QStringLiteral("DIVORE")).toLongLong())
      .t(231, 20, testo(i, "DIRITTO"))
      .z(251, 3, i.value(QStringLiteral("ETA")).toLongLong())
      .t(254, 1, testo(i, "CALVAL") == QLatin1String("SI") ? QStringLiteral("1") : QStringLiteral("0"))
      .importo(255, i.value(QStringLiteral("VALORE")).toDouble())
      .t(266, 2, QStringLiteral("00"))
      .t(268, 2, primaCasa(i))
      .t(270, 16, QStringLiteral("0000000100000001"))
      .vuoto(286, 1)
      .t(287, 4, QStringLiteral("0000"))
      .vuoto(291, 315);
}

}  // namespace

// An accented vowel becomes two characters, so "Forlì" gives "FORLI'"; callers convert before the
// field is cut to its width. Besides the listed vowels, only a to z change: other letters,
// accented capitals included, pass as they are.
QString MaiuscoloSenzaAccenti(const QString& testo) {
  QString r;
  r.reserve(testo.size() + 4);
  for (const QChar c : testo) {
    switch (c.unicode()) {
      case 0xE0: r += QLatin1String("A'"); break;  // à
      case 0xE8:                                   // è
      case 0xE9: r += QLatin1String("E'"); break;  // é
      case 0xEC: r += QLatin1String("I'"); break;  // ì
      case 0xF2: r += QLatin1String("O'"); break;  // ò
      case 0xF9: r += QLatin1String("U'"); break;  // ù
      default: r += c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
    }
  }
  return r;
}

QString ChiaveRegistroKopr() { return QStringLiteral("\\SOFTWARE\\Roviv\\KOPR"); }

ImpostazioniKopr LeggiImpostazioniKopr() { return {}; }

QString IntestazioneFileSuccessione() {
  return QStringLiteral("000001VAZU") + QStringLiteral("2.21b").leftJustified(5, QLatin1Char(' ')) + QStringLiteral("Quorlen ") +
         QLatin1String(shared::VersioneProgramma);
}

// Moves the cursors of parti, soggetti and immobili as it goes, while successioni and pratiche are
// read on the row the caller has made current. The list is emptied first and filled completely
// even when an amount fails, so its content is to be used only after a true result.
bool RecordSuccessione(db::Table& parti, db::Table& soggetti, const db::Table& successioni, const db::Table& pratiche,
                       db::Table& immobili, const ImpostazioniKopr& impostazioni, QStringList* righe, QString* errore) {
  righe->clear();
  QString primoErrore;
  auto aggiungi = [&](const Record& r) {
    // The first failing amount over all the records is the one reported; later ones don't replace
    // it.
    if (primoErrore.isEmpty() && !r.errore().isEmpty()) primoErrore = r.errore();
    righe->append(r.testo());
  };
  righe->append(IntestazioneFileSuccessione());
  aggiungi(record01(successioni, pratiche, impostazioni));
  TAnagrafica defunto;
  LeggiAnagraficaPerQualita(parti, soggetti, defunto, QStringLiteral("de cuius"));
  aggiungi(record02(defunto, successioni));
  for (int n = 1; n <= 10; ++n) {
    // Attachments keep the number of their field: with only ALL1 and ALL3 filled, the records are
    // numbered 0001 and 0003.
    const QString allegato = testo(successioni, QStringLiteral("ALL%1").arg(n));
    if (allegato.isEmpty()) continue;
    Record r;
    aggiungi(r.t(1, 2, QStringLiteral("03")).z(3, 4, n).t(7, 72, allegato));
  }
  int k = 0;
  PercorriTabella(parti, [&] {
    const QString qualita = testo(parti, "QUALITA");
    // The subject is looked up last, and only for heirs and legatees; LeggiAnagraficaSoggetto then
    // reads the table without a key, so it depends on that search. A party whose subject isn't
    // found is left out and takes no number, which keeps the records 04 numbered without gaps.
    if ((qualita == QLatin1String("erede") || qualita == QLatin1String("legatario")) && TrovaSoggettoParte(parti, soggetti)) {
      TAnagrafica a;
      LeggiAnagraficaSoggetto(soggetti, a);
      aggiungi(record04(++k, a, parti));
    }
    return true;
  });
  // Properties are numbered from 1 again, independently of the heirs.
  k = 0;
  PercorriTabella(immobili, [&] {
    aggiungi(record05(++k, immobili));
    return true;
  });
  if (!primoErrore.isEmpty()) {
    if (errore) *errore = primoErrore;
    return false;
  }
  return true;
}

// The records are built completely before the file is opened, so an amount error leaves an
// existing file as it was.
bool ScriviFileSuccessione(db::Table& parti, db::Table& soggetti, const QString& file, const db::Table& successioni,
                           const db::Table& pratiche, db::Table& immobili, QString* errore) {
  QStringList righe;
  if (!RecordSuccessione(parti, soggetti, successioni, pratiche, immobili, LeggiImpostazioniKopr(), &righe, errore)) return false;
  QByteArray contenuto;
  // Conversion to single bytes happens per line, and the last record also ends with CR LF.
  for (const QString& r : std::as_const(righe)) contenuto += shared::TestoInAnsi(r) + "\r\n";
  QSaveFile f(file);
  // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed or short
  // write leaves the old file in place. The length is compared in bytes, after the conversion.
  if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size() || !f.commit()) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(QDir::toNativeSeparators(file), f.errorString());
    return false;
  }
  return true;
}

}  // namespace practices
