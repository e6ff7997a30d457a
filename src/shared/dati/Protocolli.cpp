/*
 * Assigns protocol numbers and files dropped documents in a folder. A number comes from a counter
 * for its direction, is checked against REGISTRO and is returned only once its transaction has
 * committed. A drop goes through LeggiRilascio, which separates plain files from messages held in
 * memory, and then ArchiviaDocumentiRilasciati, which copies the former and names the latter
 * through NomeMessaggio and DecodificaIntestazione. Existing files are kept in both cases.
 */
#include "shared/dati/Protocolli.h"

#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QUrl>

namespace shared {

namespace {

const QString kMessaggioRfc822 = QStringLiteral("message/rfc822");
constexpr int kTentativiNome = 10000;
constexpr int kLunghezzaNome = 180;  // a subject longer than this is cut: file names end at 255 bytes

bool direzioneValida(const QString& d) { return d == QLatin1String("IN") || d == QLatin1String("OUT"); }

// Keeps the first message: text already in *errore is not replaced, so the caller should pass an
// empty string.
void imposta(QString* errore, const QString& testo) {
  if (errore && errore->isEmpty()) *errore = testo;
}

bool messaggioEml(const QString& file) { return file.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive); }

// One encoded word's bytes: "Q" turns "_" into a blank and "=XX" into a byte.
QByteArray decodificaParola(const QByteArray& codifica, const QByteArray& testo) {
  if (codifica.toUpper() == "B") return QByteArray::fromBase64(testo);
  QByteArray r;
  for (int i = 0; i < testo.size(); ++i) {
    const char c = testo.at(i);
    if (c == '_') {
      r += ' ';
    } else if (c == '=' && i + 2 < testo.size()) {
      bool ok = false;
      // "=C3" becomes the single byte 0xC3. An "=" without two hex digits after it is kept as it
      // stands, so malformed text loses nothing.
      const int b = testo.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        r += char(b);
        i += 2;
      } else {
        r += c;
      }
    } else {
      r += c;
    }
  }
  return r;
}

QString inCaratteri(const QByteArray& charset, const QByteArray& byte) {
  // "UTF-8*it": the language after the asterisk is not part of the charset.
  QStringDecoder d(charset.split('*').value(0).constData());
  // Latin-1 gives one character for each byte, so it serves as the fallback for an unknown charset
  // and for bytes the named charset cannot decode.
  if (!d.isValid()) return QString::fromLatin1(byte);
  QString r = d.decode(byte);
  return d.hasError() ? QString::fromLatin1(byte) : r;
}

}  // namespace

QString CodiceProtocollo(const QString& direzione, int anno, qint64 numero) {
  return direzione + QLatin1Char('-') + QString::number(anno) + QLatin1Char('-') +
         QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

QString PrendiNumeroProtocollo(db::Session& s, const QString& direzione, const QDate& data, QString* errore) {
  // The direction becomes part of the counter's name and of the code, so it is checked before
  // either is built.
  if (!direzioneValida(direzione) || !data.isValid()) {
    imposta(errore, QStringLiteral("Tipo di protocollo non valido: ") + direzione);
    return {};
  }
  // The counter's name carries the direction but not the year; the year enters only the finished
  // code.
  const QString campo = QStringLiteral("PROTOCOLLI") + direzione;
  db::Transaction t(s, QStringLiteral("numero di protocollo ") + direzione);
  if (!t.ok()) {
    imposta(errore, QStringLiteral("Impossibile avviare la transazione del numero di protocollo"));
    return {};
  }
  QString e;
  // Each pass advances the counter. If REGISTRO already holds IN-2021-000125, that number is
  // dropped and the next one is tried; the loop ends with a free number or an error.
  for (;;) {
    const qint64 n = db::ProssimoNumero(s, campo, 0, &e);
    if (n <= 0) break;
    const QString codice = CodiceProtocollo(direzione, data.year(), n);
    const qint64 presenti =
        db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO = ?"), {codice}, &e).toLongLong();
    // The error is tested before the count because a failed query can convert to 0, which would
    // look like a free number.
    if (!e.isEmpty()) break;
    if (presenti > 0) continue;
    if (!t.commit(&e)) break;
    return codice;
  }
  imposta(errore, QStringLiteral("Impossibile assegnare il numero di protocollo: ") + e);
  return {};
}

bool IndiceProtocolliUnici(db::Session& s, QString* errore) {
  // The condition leaves out null and empty values, so many rows may go without a number. Creation
  // fails if two rows already share one.
  return s.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS REGISTRO_PROTOCOLLOUNICO ON REGISTRO (PROTOCOLLO) "
                                  "WHERE PROTOCOLLO IS NOT NULL AND PROTOCOLLO <> ''"),
                   {}, errore);
}

bool RilascioAccettabile(const QMimeData& dati) {
  // Looks only at what is offered and opens no file, so a ".eml" that cannot be read is accepted
  // here but adds nothing in LeggiRilascio.
  if (dati.hasFormat(kMessaggioRfc822)) return true;
  for (const QUrl& u : dati.urls())
    if (u.isLocalFile()) return true;
  return false;
}

DocumentiRilasciati LeggiRilascio(const QMimeData& dati) {
  DocumentiRilasciati r;
  for (const QUrl& u : dati.urls()) {
    if (!u.isLocalFile()) continue;
    const QString f = u.toLocalFile();
    // A ".eml" file is loaded rather than listed, so that it is stored under its subject and not
    // under its current file name.
    if (!messaggioEml(f)) {
      r.file << f;
      continue;
    }
    QFile m(f);
    if (m.open(QIODevice::ReadOnly)) r.messaggi << m.readAll();
  }
  if (dati.hasFormat(kMessaggioRfc822)) r.messaggi << dati.data(kMessaggioRfc822);
  return r;
}

QString DecodificaIntestazione(const QByteArray& valore) {
  static const QRegularExpression parola(QStringLiteral(R"(=\?([^?\s]+)\?([QqBb])\?([^?\s]*)\?=)"));
  // Latin-1 keeps one character per byte, so match positions found in testo are also valid byte
  // offsets in valore, as the mid() calls below require.
  const QString testo = QString::fromLatin1(valore);
  QString r;
  qsizetype da = 0;
  bool dopoParola = false;
  for (auto it = parola.globalMatch(testo); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The text between the previous word and this one. "=?UTF-8?Q?a?= =?UTF-8?Q?b?=" gives "ab",
    // while a blank before the first word is kept because dopoParola is still false.
    const QString tra = testo.mid(da, m.capturedStart() - da);
    // Blanks between two encoded words belong to neither.
    if (!(dopoParola && tra.trimmed().isEmpty())) r += QString::fromUtf8(valore.mid(da, m.capturedStart() - da));
    r += inCaratteri(m.captured(1).toLatin1(), decodificaParola(m.captured(2).toLatin1(), m.captured(3).toLatin1()));
    da = m.capturedEnd();
    dopoParola = true;
  }
  return r + QString::fromUtf8(valore.mid(da));
}

QString NomeMessaggio(const QByteArray& messaggio) {
  const QByteArrayList righe = messaggio.split('\n');
  for (int i = 0; i < righe.size(); ++i) {
    const QByteArray riga = righe.at(i);
    if (riga.trimmed().isEmpty()) break;  // the headers end at the first blank line
    if (!riga.startsWith("Subject:")) continue;
    QByteArray valore = riga.mid(8);
    // A header folded over several lines goes on with lines that begin with a blank.
    for (int j = i + 1; j < righe.size() && !righe.at(j).isEmpty() && (righe.at(j)[0] == ' ' || righe.at(j)[0] == '\t'); ++j)
      valore = valore.trimmed() + ' ' + righe.at(j).trimmed();
    QString oggetto;
    // Control characters and those reserved in file names become "_", so "Re: a/b" gives "Re_ a_b"
    // and a slash cannot lead into another folder.
    for (QChar c : DecodificaIntestazione(valore.trimmed()).trimmed())
      oggetto += (c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    // Trimmed again because the cut may leave a blank at the end.
    oggetto = oggetto.left(kLunghezzaNome).trimmed();
    if (!oggetto.isEmpty()) return oggetto;
    break;
  }
  return QStringLiteral("E-mail");
}

int ArchiviaDocumentiRilasciati(const QString& cartella, const DocumentiRilasciati& documenti) {
  // With an empty folder the paths below would start at the root of the file system.
  if (cartella.isEmpty()) return 0;
  int scritti = 0;
  for (const QString& f : documenti.file) {
    const QFileInfo fi(f);
    // QFile::copy never replaces a file: one already there stays.
    if (fi.isFile() && QFile::copy(fi.filePath(), cartella + QLatin1Char('/') + fi.fileName())) ++scritti;
  }
  for (const QByteArray& m : documenti.messaggi) {
    if (m.isEmpty()) continue;
    // Written whole under a scratch name first, then renamed to the first free name:
    // no half-written message and no file replaced.
    QTemporaryFile copia(cartella + QStringLiteral("/dmxXXXXXX.eml"));
    // A failure skips this message only; the scratch file is removed when copia goes out of scope.
    if (!copia.open() || copia.write(m) != m.size() || !copia.flush()) continue;
    const QString base = cartella + QLatin1Char('/') + NomeMessaggio(m);
    // Tries "Offerta.eml", then "Offerta (1).eml" and so on. A rename that fails also moves on to
    // the next name, and the limit ends the search when none succeeds.
    for (int n = 0; n < kTentativiNome; ++n) {
      const QString nome = n == 0 ? base + QStringLiteral(".eml") : base + QStringLiteral(" (%1).eml").arg(n);
      if (QFileInfo::exists(nome)) continue;
      if (copia.rename(nome)) {
        // The object now refers to the renamed file and would delete it on destruction without
        // this.
        copia.setAutoRemove(false);
        ++scritti;
        break;
      }
    }
  }
  return scritti;
}

}  // namespace shared
