/*
 * Composes the fixed-width records of an annual VAT communication and saves them as one file named
 * after the tax code. CreaFileART21 settles the overwrite question, then asks FileART21 for the
 * bytes, which come from one head record and the detail records of the given operations. The field
 * helpers turn texts, dates and amounts into strings, and RecordFisso places them by position. An
 * empty byte array is the failure signal passed up from RecordTestaCodaART21, with the reason in
 * errore.
 */
#include "taxfiles/FileART21.h"

#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/RecordFisso.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace taxfiles {

namespace {

using shared::Allinea;
using shared::RecordFisso;

constexpr int kLunghezza = 1798;

// Only the letters a to z change; accented letters stay as stored.
QString MaiuscoleAZ(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r;
}

// The width goes both to the formatter and to the field, so a stored text longer than its slot is
// cut before it is placed.
RecordFisso& alfa(RecordFisso& r, int posizione, int larghezza, const QString& valore) {
  return r.campo(posizione, larghezza, CampoAlfanumericoART21(valore, larghezza));
}

// Call it last: it puts the closing letter at position 1798 and hands over the bytes, so a field
// set afterwards would not be in them.
QByteArray chiudi(RecordFisso& r) {
  r.campo(kLunghezza, 1, QStringLiteral("A"));
  return r.byte();
}

// A text that must be a whole number: its value, or false.
bool intero(const QString& testo, qint64* n) {
  bool ok = false;
  *n = testo.trimmed().toLongLong(&ok);
  // Empty text fails the conversion, and a negative number is refused although toLongLong accepts
  // it.
  return ok && *n >= 0;
}

}  // namespace

QString CampoAlfanumericoART21(const QString& valore, int larghezza) {
  // The replacement is repeated because one pass only halves a run: four blanks become two, and
  // then one.
  QString v = valore;
  while (v.contains(QLatin1String("  "))) v.replace(QLatin1String("  "), QLatin1String(" "));
  return v.left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
}

// The width is a minimum: 123 on 5 gives 00123, but 123456 keeps its six digits, so callers have
// to keep the number in range.
QString CampoNumericoART21(int larghezza, qint64 numero) {
  return QString::number(numero).rightJustified(larghezza, QLatin1Char('0'));
}

QString CampoDataART21(const QDate& data) {
  // 30 December 1899 is day zero of OLE Automation dates, so a stored zero counts as no date.
  if (!data.isValid() || data == QDate(1899, 12, 30)) return QStringLiteral("00000000");
  return CampoNumericoART21(2, data.day()) + CampoNumericoART21(2, data.month()) + CampoNumericoART21(4, data.year());
}

QString ImportoART21(double valore) {
  // The sign goes after rounding: -1234.6 rounds to -1235 and becomes 000001235.
  return CampoNumericoART21(9, std::llabs(std::llround(shared::Arrotonda(0, valore))));
}

QByteArray RecordTestaCodaART21(const ContribuenteART21& c, bool testa, QString* errore) {
  RecordFisso r(kLunghezza);
  // testa decides this character and nothing else in the record, which is what lets FileART21 turn
  // the header into the trailer by changing one byte.
  r.campo(1, 1, testa ? QStringLiteral("0") : QStringLiteral("9"));
  r.campo(2, 5, QStringLiteral("ART21")).campo(7, 2, QStringLiteral("47")).campo(9, 1, QStringLiteral("0"));
  alfa(r, 33, 16, c.codfis);
  alfa(r, 49, 11, c.piva);
  // Any type other than G, an empty one included, takes the natural person's fields. The two
  // blocks have positions of their own, 60 to 161 and 162 to 256, and only one is filled.
  const bool societa = c.tipo == QLatin1String("G");
  if (societa) {
    alfa(r, 60, 60, MaiuscoleAZ(c.ragsoc));
    alfa(r, 120, 40, MaiuscoleAZ(c.lsedeleg));
    alfa(r, 160, 2, MaiuscoleAZ(c.psedeleg));
  } else {
    alfa(r, 162, 24, MaiuscoleAZ(c.cognome));
    alfa(r, 186, 20, MaiuscoleAZ(c.nome));
    alfa(r, 206, 1, MaiuscoleAZ(c.sesso.left(1)));
    r.campo(207, 8, CampoDataART21(c.ddinas));
    alfa(r, 215, 40, MaiuscoleAZ(c.ldinas));
    alfa(r, 255, 2, MaiuscoleAZ(c.pdinas));
  }
  r.campo(257, 4, QStringLiteral("2012")).campo(261, 1, QStringLiteral("0"));
  r.campo(262, 4, QStringLiteral("0001")).campo(266, 4, QStringLiteral("0001"));
  if (c.intermediario) {
    alfa(r, 270, 16, c.codfisIntermediario);
    qint64 albo = 0, impegno = 0;
    // Blank text leaves the register number unset; text that is present must be a number from 0 to
    // 99999, since CampoNumericoART21 would not cut a sixth digit.
    if (!c.alboIntermediario.trimmed().isEmpty()) {
      if (!intero(c.alboIntermediario, &albo) || albo > 99999) {
        if (errore) *errore = QStringLiteral("Il numero di iscrizione all'albo C.A.F. non è un numero intero di 5 cifre");
        return {};
      }
      r.campo(286, 5, CampoNumericoART21(5, albo));
    }
    // The code must fit the single character at 291, so an empty text, a negative number or 10
    // stops the whole record.
    if (!intero(c.codiceImpegno, &impegno) || impegno > 9) {
      if (errore) *errore = QStringLiteral("Manca l'impegno a trasmettere in via telematica la comunicazione");
      return {};
    }
    r.campo(291, 1, QString::number(impegno));
    r.campo(292, 8, CampoDataART21(c.dataImpegno));
  }
  return chiudi(r);
}

// Positions differ from kind to kind: the amount starts at 27, 37 or 266. Kind 1 has no field for
// tax or invoice number. Anything other than 1 or 2 gets the third layout, so the caller has to
// filter the kinds.
QByteArray RecordDettaglioART21(const OperazioneART21& o) {
  RecordFisso r(kLunghezza);
  r.campo(1, 1, o.dettaglio.left(1));
  if (o.dettaglio == QLatin1String("1")) {
    alfa(r, 2, 16, o.codfis);
    r.campo(18, 8, CampoDataART21(o.data));
    alfa(r, 26, 1, o.modalitaPagamento);
    r.campo(27, 9, ImportoART21(o.importo));
  } else if (o.dettaglio == QLatin1String("2")) {
    alfa(r, 2, 11, o.piva);
    r.campo(13, 8, CampoDataART21(o.data));
    alfa(r, 21, 15, o.numeroFattura);
    alfa(r, 36, 1, o.modalitaPagamento);
    r.campo(37, 9, ImportoART21(o.importo));
    r.campo(46, 9, ImportoART21(o.imposta));
    alfa(r, 55, 1, o.tipoPagamento);
  } else {
    // The comparison is exact; any other value fills the company's block at 99 to 241 instead of
    // the person's at 2 to 98.
    if (o.natura == QLatin1String("PERSONA FISICA")) {
      alfa(r, 2, 24, MaiuscoleAZ(o.cognome));
      alfa(r, 26, 20, MaiuscoleAZ(o.nome));
      r.campo(46, 8, CampoDataART21(o.dataNascita));
      alfa(r, 54, 40, MaiuscoleAZ(o.ldinas));
      alfa(r, 94, 2, MaiuscoleAZ(o.pdinas));
      alfa(r, 96, 3, MaiuscoleAZ(o.statoNascita));
    } else {
      alfa(r, 99, 60, MaiuscoleAZ(o.ragioneSociale));
      alfa(r, 159, 40, MaiuscoleAZ(o.lsedeleg));
      alfa(r, 199, 3, MaiuscoleAZ(o.statoSede));
      alfa(r, 202, 40, MaiuscoleAZ(o.isedeleg));
    }
    r.campo(242, 8, CampoDataART21(o.data));
    alfa(r, 250, 15, o.numeroFattura);
    alfa(r, 265, 1, o.modalitaPagamento);
    r.campo(266, 9, ImportoART21(o.importo));
    r.campo(275, 9, ImportoART21(o.imposta));
    alfa(r, 284, 1, o.tipoPagamento);
  }
  return chiudi(r);
}

QByteArray FileART21(const ContribuenteART21& c, const QVector<OperazioneART21>& operazioni, QString* errore) {
  const QByteArray fine("\r\n");
  QByteArray testa = RecordTestaCodaART21(c, true, errore);
  if (testa.isEmpty()) return {};
  QByteArray file = testa + fine;
  // One pass per kind groups the operations and keeps the given order inside each group; an
  // operation of another kind is left out.
  for (const char* tipo : {"1", "2", "3"})
    for (const OperazioneART21& o : operazioni)
      if (o.dettaglio == QLatin1String(tipo)) file += RecordDettaglioART21(o) + fine;
  testa[0] = '9';
  return file + testa + fine;
}

QString NomeFileART21(const QString& cartella, const QString& codiceFiscale) {
  return QDir(cartella).filePath(codiceFiscale + QStringLiteral(".art21"));
}

bool CreaFileART21(const QString& cartella, const ContribuenteART21& c, const QVector<OperazioneART21>& operazioni) {
  const QString percorso = NomeFileART21(cartella, c.codfis);
  if (QFileInfo::exists(percorso) &&
      !shared::ChiediConferma(QStringLiteral("Sovrascrivere il file ") + QDir::toNativeSeparators(percorso) + QLatin1Char('?')))
    return false;
  const QString fallito = QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare.");
  QString errore;
  const QByteArray dati = FileART21(c, operazioni, &errore);
  if (dati.isEmpty()) {
    shared::MessaggioErrore(fallito, errore);
    return false;
  }
  QSaveFile f(percorso);
  // The steps stop at the first failure, and without a successful commit QSaveFile leaves the
  // previous file as it was.
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit()) {
    shared::MessaggioErrore(fallito, f.errorString());
    return false;
  }
  shared::MostraMessaggio(QStringLiteral("Il documento ") + c.codfis + QStringLiteral(".art21 è stato creato in \r\n") +
                          QDir::toNativeSeparators(QDir(cartella).absolutePath() + QLatin1Char('/')));
  return true;
}

}  // namespace taxfiles
