/*
 * Reads a dBase table record by record, turning each fixed-width field into a QVariant chosen by
 * its type letter. Opening checks the header against the file size, builds parallel lists of
 * fields and byte offsets, attaches the memo file if a memo field needs it and leaves the file at
 * the first record. Row reading then moves forward from there, slicing records by those offsets
 * and following memo references into the second file. A refused opening closes both files and
 * clears the lists, so later row requests return false.
 */
#include "archive/importazione/LettoreDbf.h"

#include "shared/dati/FileEsterni.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QtEndian>
#include <cmath>

namespace archive::importazione {

LettoreDbf::LettoreDbf(QString file) : file_(PercorsoSenzaMaiuscole(file)) {}

// A table file holds one table, named after the file without its last extension, so apri ignores
// the table name it is given.
QStringList LettoreDbf::nomiTabelle() const { return {QFileInfo(file_).completeBaseName()}; }

QByteArray LettoreDbf::CodificaDriver(quint8 d) {
  switch (d) {
    case 0x01: return "IBM437";
    case 0x02: case 0x64: return "IBM850";
    case 0x26: case 0x65: return "IBM866";
    case 0x57: case 0x03: return "windows-1252";
    case 0x7D: return "windows-1255";
    case 0x7E: return "windows-1256";
    case 0xC8: return "windows-1250";
    case 0xC9: return "windows-1251";
    case 0xCB: return "windows-1253";
    // Unlisted bytes, zero included, end here, so codifica_ gets a name whatever the header holds.
    // If Qt has no decoder for that name, prossimaRiga reads the text as Latin-1.
    default: return "windows-1252";
  }
}

bool LettoreDbf::apri(const QString&, QString* errore) {
  const auto fallisci = [&](const QString& t) {
    errore_ = t;
    if (errore) *errore = t;
    dbf_.close();
    dbt_.close();
    campi_.clear();
    posizioni_.clear();
    return false;
  };
  const auto danneggiato = [&](const QString& motivo) { return fallisci(shared::FileNonValido(file_, motivo)); };
  // Reopening starts from nothing: the field lists are only appended to below, so leftovers would
  // double the fields, and letta_ must count from the first record again.
  dbf_.close();
  dbt_.close();
  campi_.clear();
  posizioni_.clear();
  letta_ = 0;
  bloccoMemo_ = 512;
  dbf_.setFileName(file_);
  if (!dbf_.open(QIODevice::ReadOnly)) return fallisci(QStringLiteral("Impossibile aprire il file ") + file_ + QStringLiteral(": ") + dbf_.errorString());
  const qint64 dimensione = dbf_.size();
  const QByteArray h = dbf_.read(32);
  if (h.size() < 32) return danneggiato(QStringLiteral("non è una tabella dBase"));
  const quint8 versione = quint8(h.at(0));
  // 0x8B is named apart because its low three bits are 3, as in dBase III, while its memos are
  // read in the dBase IV layout.
  dbase4_ = (versione & 0x07) == 0x04 || versione == 0x8B;
  righe_ = qFromLittleEndian<quint32>(h.constData() + 4);
  lunghezzaIntestazione_ = qFromLittleEndian<quint16>(h.constData() + 8);
  lunghezzaRiga_ = qFromLittleEndian<quint16>(h.constData() + 10);
  codifica_ = CodificaDriver(quint8(h.at(29)));
  if ((versione & 0x07) != 0x03 && (versione & 0x07) != 0x04) return danneggiato(QStringLiteral("non è una tabella dBase III o IV"));
  // The header, the field descriptors and every record the header counts must lie in
  // the file: the counts are checked before anything is read or kept by them.
  if (lunghezzaIntestazione_ < 65 || lunghezzaIntestazione_ > dimensione) return danneggiato(QStringLiteral("intestazione non valida"));
  if (lunghezzaRiga_ < 2) return danneggiato(QStringLiteral("lunghezza dei record non valida"));
  // Widened to 64 bits first, since a 32-bit count times a 16-bit length can overflow 32 bits.
  if (qint64(righe_) * lunghezzaRiga_ > dimensione - lunghezzaIntestazione_) return danneggiato(QStringLiteral("la tabella è troncata"));
  int posizione = 1;  // after the deleted flag
  bool terminata = false;
  // The last read may be short: a 65-byte header has one descriptor at 32 and only the terminator
  // at 64, so that byte is tested before the size.
  for (qint64 inizio = 32; inizio + 1 <= lunghezzaIntestazione_; inizio += 32) {
    const QByteArray d = dbf_.read(qMin<qint64>(32, lunghezzaIntestazione_ - inizio));
    if (!d.isEmpty() && d.at(0) == '\r') {
      terminata = true;
      break;
    }
    if (d.size() < 32) break;
    const QString nome = QString::fromLatin1(d.left(11).constData(), qstrnlen(d.constData(), 11)).trimmed();
    const char t = d.at(11);
    const int lunghezza = quint8(d.at(16));
    const int decimali = quint8(d.at(17));
    // The slices in prossimaRiga rely on this bound. In an 11-byte record a field of 10 starts at
    // 1 and just fits; any further field is refused.
    if (lunghezza == 0 || posizione + lunghezza > lunghezzaRiga_) return danneggiato(QStringLiteral("campo ") + nome + QStringLiteral(" fuori dal record"));
    QChar tipo = QLatin1Char('A');
    switch (t) {
      case 'C': tipo = QLatin1Char('A'); break;
      case 'N': case 'F': tipo = decimali > 0 ? QLatin1Char('N') : QLatin1Char('I'); break;
      case 'D': tipo = QLatin1Char('D'); break;
      case 'L': tipo = QLatin1Char('L'); break;
      case 'M': tipo = QLatin1Char('M'); break;
      default: tipo = QLatin1Char('B');
    }
    campi_.append({nome, tipo, lunghezza});
    posizioni_.append(posizione);
    posizione += lunghezza;
  }
  if (!terminata || campi_.isEmpty()) return danneggiato(QStringLiteral("intestazione della tabella incompleta"));
  // One memo file serves all the memo fields, so it is opened at the first of them.
  for (const CampoEsterno& c : std::as_const(campi_))
    if (c.tipo == QLatin1Char('M') && !dbt_.isOpen()) {
      const QFileInfo fi(file_);
      const QString memo = FileSenzaMaiuscole(fi.absolutePath(), fi.completeBaseName() + QStringLiteral(".DBT"));
      dbt_.setFileName(memo);
      if (memo.isEmpty() || !dbt_.open(QIODevice::ReadOnly))
        return fallisci(QStringLiteral("Il file dei memo della tabella ") + file_ + QStringLiteral(" manca"));
      if (dbase4_) {
        // dBase IV gives its block size at byte 20; dBase III keeps the 512 set above. A zero
        // would place every memo at offset 0, so it is replaced.
        dbt_.seek(20);
        const QByteArray b = dbt_.read(2);
        if (b.size() == 2) bloccoMemo_ = qFromLittleEndian<quint16>(b.constData());
        if (bloccoMemo_ == 0) bloccoMemo_ = 512;
      }
    }
  // The descriptor loop may stop before or after the end of the header, so the first record needs
  // an explicit seek.
  return dbf_.seek(lunghezzaIntestazione_) || danneggiato(QString());
}

// The reference is a block number in padded decimal text: 3 with 512-byte blocks starts at byte
// 1536. Blank, non-numeric and zero references give an empty string, not a null value.
QVariant LettoreDbf::memo(const QByteArray& riferimento) {
  bool numero = false;
  const quint32 blocco = riferimento.trimmed().toUInt(&numero);
  if (!numero || blocco == 0 || !dbt_.isOpen()) return QString();
  // A reference past the end of the memo file, or a length longer than what follows,
  // is a damaged memo: it reads as empty rather than as what lies beyond.
  const qint64 inizio = qint64(blocco) * bloccoMemo_;
  const qint64 dimensione = dbt_.size();
  if (inizio >= dimensione || !dbt_.seek(inizio)) return QString();
  QByteArray testo;
  if (dbase4_) {
    const QByteArray testa = dbt_.read(8);
    // Two 0xFF bytes mark a memo header whose length counts its own eight bytes: 108 means 100
    // bytes of text.
    if (testa.size() == 8 && quint8(testa.at(0)) == 0xFF && quint8(testa.at(1)) == 0xFF) {
      const quint32 n = qFromLittleEndian<quint32>(testa.constData() + 4);
      testo = dbt_.read(qBound<qint64>(0, qint64(n) - 8, dimensione - inizio - 8));
    } else {
      // Without the marker those eight bytes were already text, so reading restarts at the block
      // and ends as in dBase III.
      dbt_.seek(inizio);
    }
  }
  if (testo.isEmpty()) {
    // dBase III: the text ends at the first 0x1A.
    for (;;) {
      const QByteArray b = dbt_.read(512);
      if (b.isEmpty()) break;
      const qsizetype fine = b.indexOf('\x1A');
      testo += fine >= 0 ? b.left(fine) : b;
      if (fine >= 0) break;
    }
  }
  // Byte for byte: each byte the character of its code.
  return QString::fromLatin1(testo);
}

// False means either the end of the table or a failed read; only a short read sets errore_ here.
bool LettoreDbf::prossimaRiga(QVariantList* riga) {
  if (!dbf_.isOpen() || campi_.isEmpty()) return false;  // not opened, or refused
  QStringDecoder decodifica(codifica_.constData());
  while (letta_ < righe_) {
    const QByteArray r = dbf_.read(lunghezzaRiga_);
    if (r.size() < lunghezzaRiga_) {
      errore_ = shared::FileNonValido(file_, QStringLiteral("la tabella è troncata"));
      return false;
    }
    // Deleted records count too, because righe_ includes them.
    ++letta_;
    if (r.at(0) == '*') continue;  // a deleted record
    riga->clear();
    for (qsizetype i = 0; i < campi_.size(); ++i) {
      const CampoEsterno& c = campi_.at(i);
      const QByteArray v = r.mid(posizioni_.at(i), c.lunghezza);
      const QByteArray t = v.trimmed();
      switch (c.tipo.unicode()) {
        case 'A': {
          QString s = decodifica.isValid() ? decodifica.decode(v) : QString::fromLatin1(v);
          while (s.endsWith(QLatin1Char(' '))) s.chop(1);
          riga->append(s);
          break;
        }
        case 'I': case 'N': {
          bool ok = false;
          const double n = QLocale::c().toDouble(QString::fromLatin1(t), &ok);
          // A whole number too large for 64 bits stays a double rather than wrapping.
          const bool intero = c.tipo == QLatin1Char('I') && std::abs(n) < 9.0e18;
          // Blank or unreadable numbers become null, not zero.
          riga->append(t.isEmpty() || !ok ? QVariant() : (intero ? QVariant(qint64(n)) : QVariant(n)));
          break;
        }
        case 'D': {
          const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
          riga->append(d.isValid() ? QVariant(d) : QVariant());
          break;
        }
        case 'L':
          // Blank and ? are unknown and give null; T, Y and J in either case are true, anything
          // else false.
          riga->append(t.isEmpty() || t == "?" ? QVariant() : QVariant(QByteArray("TtYyJj").contains(t.at(0))));
          break;
        case 'M':
          riga->append(memo(v));
          break;
        default:
          riga->append(v);
      }
    }
    return true;
  }
  return false;
}

}  // namespace archive::importazione
