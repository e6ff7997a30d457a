/*
 * Carries subjects from one window to another: the selected rows become drag data, and a drop
 * turns them into new records of the receiving archive. The drag holds text, RTF and SYLK forms
 * for other programs, plus a JSON form with the sending window's identity and the field values,
 * the only one the import reads. inJson and daJson are the two halves of that format and must
 * agree on each field type letter. The import adds its rows under a single transaction and commits
 * once, after the last.
 */
#include "subjects/TrascinaSoggetti.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/CategorieSoggetto.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "subjects/DescrizioniSoggetto.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace subjects {

namespace {

// Keys of the JSON object, used by both the writing and the reading side.
const QString kFinestra = QStringLiteral("finestra");
const QString kRighe = QStringLiteral("righe");

// A value as the drag carries it: dates and times as ISO texts, blobs in base64.
QJsonValue inJson(QChar tipo, const QVariant& v) {
  // Null travels as JSON null, distinct from 0, false or an empty text, and daJson turns it back
  // into a null value.
  if (v.isNull() || !v.isValid()) return QJsonValue::Null;
  switch (tipo.unicode()) {
    case 'L': return v.toBool();
    case 'S': case 'I': case '+': return v.toLongLong();
    case '$': case '#': case 'N': return v.toDouble();
    case 'D': return v.toDate().toString(Qt::ISODate);
    case 'T': return v.toTime().toString(Qt::ISODate);
    case '@': return v.toDateTime().toString(Qt::ISODate);
    case 'B': case 'G': return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
  }
}

// The value for a field of the receiving table, read by that field's own type: the
// drag is outside input, so a value that does not fit its field becomes null.
QVariant daJson(QChar tipo, const QJsonValue& j) {
  if (j.isNull() || j.isUndefined()) return {};
  switch (tipo.unicode()) {
    case 'L': return j.isBool() ? QVariant(j.toBool()) : QVariant();
    // JSON numbers are read as doubles, so a whole number passes the isDouble() test too. A
    // fraction is cut, 3.7 becoming 3, and the text "12" gives null.
    case 'S': case 'I': case '+': return j.isDouble() ? QVariant(qint64(j.toDouble())) : QVariant();
    case '$': case '#': case 'N': return j.isDouble() ? QVariant(j.toDouble()) : QVariant();
    case 'D': {
      // toString() gives an empty text for a JSON value that is not a string; no date can be read
      // from it, so the field becomes null. Times behave the same way.
      const QDate d = QDate::fromString(j.toString(), Qt::ISODate);
      return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'T': {
      const QTime t = QTime::fromString(j.toString(), Qt::ISODate);
      return t.isValid() ? QVariant(t) : QVariant();
    }
    case '@': {
      const QDateTime t = QDateTime::fromString(j.toString(), Qt::ISODate);
      return t.isValid() ? QVariant(t) : QVariant();
    }
    case 'B': case 'G': return QByteArray::fromBase64(j.toString().toLatin1());
    default: return j.isString() ? QVariant(j.toString()) : QVariant();
  }
}

// Null data, a missing format, broken JSON or a top level that is not an object all end as an
// empty object, so callers need a single test.
QJsonObject leggi(const QMimeData* dati) {
  if (!dati || !dati->hasFormat(QLatin1String(MimeSoggetti))) return {};
  return QJsonDocument::fromJson(dati->data(QLatin1String(MimeSoggetti))).object();
}

// Ties the wait cursor to a scope, so that it is restored on whichever return leaves the function.
class CursoreAttesa {
 public:
  CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QString TestoPerIlDesktop(const QString& testo) {
#ifdef Q_OS_WIN
  return testo;
#else
  return QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
}

// Each axis is measured alone and must exceed the threshold: a move of exactly SogliaTrascinamento
// on both axes is not yet a drag, one pixel more on either is.
bool SuperaSogliaTrascinamento(const QPoint& pressione, const QPoint& posizione) {
  const QPoint d = posizione - pressione;
  return qAbs(d.x()) > SogliaTrascinamento || qAbs(d.y()) > SogliaTrascinamento;
}

// The caller receives ownership of the new QMimeData. The rows are written in the order of
// posizioni.
QMimeData* CreaDatiTrascinamento(const db::Table& soggetti, const QList<int>& posizioni, const QString& finestra) {
  const TestiSoggetti testi = ComponiTestiSoggetti(soggetti, posizioni);
  auto* dati = new QMimeData;
  dati->setText(TestoPerIlDesktop(testi.testo));
  dati->setData(QLatin1String(MimeRtf), testi.rtf.toLatin1());  // pure ASCII: every other character is escaped
  dati->setData(QLatin1String(MimeRichText), testi.rtf.toLatin1());
  dati->setData(QLatin1String(MimeSylk), testi.sylk.toUtf8());
  QJsonArray righe;
  const db::TableDef& def = soggetti.definition();
  for (int p : posizioni) {
    QJsonObject riga;
    for (int f = 0; f < def.fields.size(); ++f) {
      const db::FieldDef& campo = def.fields.at(f);
      // Fields of type '+' are left out here and skipped by the import as well, so a new record
      // never takes over their value from the sending archive.
      if (campo.type == QLatin1Char('+')) continue;
      // The row the table stands on is read with value(), the others with valueAt(), so the
      // table's position does not move.
      const QVariant v = p == soggetti.recNo() ? soggetti.value(f) : soggetti.valueAt(p, f);
      riga.insert(campo.name, inJson(campo.type, v));
    }
    righe.append(riga);
  }
  QJsonObject radice;
  radice.insert(kFinestra, finestra);
  radice.insert(kRighe, righe);
  dati->setData(QLatin1String(MimeSoggetti), QJsonDocument(radice).toJson(QJsonDocument::Compact));
  return dati;
}

bool SoggettiDaAltraFinestra(const QMimeData* dati, const QString& finestra) {
  const QJsonObject o = leggi(dati);
  return !o.isEmpty() && o.value(kFinestra).toString() != finestra && o.value(kRighe).isArray();
}

// Returns the number of rows added, 0 when there is nothing to import, or -1 after a failure. The
// first step that fails sets fatto to false, which stops the loop and skips the commit.
int ImportaSoggettiTrascinati(const QMimeData* dati, const QString& finestra, db::Table& soggetti, int gruppo) {
  if (!SoggettiDaAltraFinestra(dati, finestra) || !soggetti.isActive() || !soggetti.session()) return 0;
  const QJsonArray righe = leggi(dati).value(kRighe).toArray();
  if (righe.isEmpty()) return 0;
  CursoreAttesa attesa;
  // A record still being edited is saved first, or dropped if it cannot be saved, so that append()
  // starts from the browsing state.
  if (soggetti.state() != db::DataSetState::Browse && !soggetti.post()) soggetti.cancel();
  const db::TableDef& def = soggetti.definition();
  QString errore;
  qint64 ultimo = 0;
  bool fatto = false;
  {
    db::Transaction tr(*soggetti.session(), QStringLiteral("Importazione dei soggetti trascinati"));
    fatto = tr.ok();
    for (const QJsonValue& r : righe) {
      if (!fatto) break;
      const QJsonObject riga = r.toObject();
      fatto = soggetti.append();
      for (const db::FieldDef& campo : def.fields) {
        if (!fatto) break;
        // CODICEUTENTE is not copied because the receiving archive assigns its own number below.
        if (campo.type == QLatin1Char('+') || campo.name == QLatin1String("CODICEUTENTE")) continue;
        // The loop follows the receiving table's fields: names known only to the sender are
        // ignored, and fields absent from the drag are not set.
        const auto it = riga.constFind(campo.name);
        if (it != riga.constEnd()) soggetti.setValue(campo.name, daJson(campo.type, *it));
      }
      if (!fatto) break;
      // Set after the copy, so the type for the receiving list's group replaces the one that came
      // with the drag.
      soggetti.setValue(QStringLiteral("TIPOLOGIA"), shared::TipologiaNuovoSoggetto(gruppo));
      fatto = shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"), &soggetti, QStringLiteral("CODICEUTENTE")) > 0;
      if (!fatto) {
        // The numbering call hands back no error text, so one is supplied here for the final
        // message.
        errore = QStringLiteral("Impossibile assegnare il codice al nuovo soggetto.");
        break;
      }
      shared::ImpostaCategorieSoggetto(soggetti);
      fatto = soggetti.post(&errore);
      ultimo = soggetti.lastInsertedKey();
    }
    if (fatto) fatto = tr.commit(&errore);
    // Abandons the record that was being filled when a step failed.
    if (!fatto) soggetti.cancel();
  }
  // Refreshed only after the transaction's scope has closed, and on failure too, so the list shows
  // what the archive really holds.
  soggetti.refresh();
  if (!fatto) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere i soggetti trascinati."), errore);
    return -1;
  }
  // ultimo was overwritten at each turn, so the table ends on the last subject added.
  if (ultimo > 0) soggetti.moveToKey(ultimo);
  return int(righe.size());
}

}  // namespace subjects
