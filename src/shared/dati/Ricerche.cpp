/*
 * Reads names, captions and links from the archive through small SQL helpers, and writes who did a
 * step or register entry and when it is due. The helpers fetch the session on each call and turn a
 * missing session into an empty map, 0 or false, so the public functions need no check of their
 * own. Subject look-ups go through conSoggetto, which works on the caller's table or on a
 * temporary one. Captions are built from one another: a link's from its register entry or step,
 * and a step's from its practice.
 */
#include "shared/dati/Ricerche.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"

#include <QAbstractButton>
#include <QWidget>

namespace shared {

namespace {

const QString kCodice = QStringLiteral("CODICE");

// The first row of a SELECT as field values (empty when there is none).
QVariantMap riga(const QString& sql, const QVariantList& valori) {
  QVariantMap r;
  db::Session* s = SessioneDati();
  if (!s) return r;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open() || q.eof()) return r;
  for (const QString& f : q.fieldNames()) r.insert(f.toUpper(), q.value(f));
  return r;
}

qint64 intero(const QString& sql, const QVariantList& valori) {
  db::Session* s = SessioneDati();
  return s ? db::scalar(*s, sql, valori).toLongLong() : 0;
}

bool esegui(const QString& sql, const QVariantList& valori) {
  db::Session* s = SessioneDati();
  return s && s->execute(sql, valori);
}

// Gives 0 when the table is closed or empty, so a missing user is stored as code 0.
qint64 codiceDi(const db::Table& t) {
  return t.isActive() && !t.isEmpty() ? t.value(kCodice).toLongLong() : 0;
}

// The subject's row: in the caller's table (located there, as the caller's grid
// expects) or in a table of our own on its code index.
template <typename Fn>
auto conSoggetto(db::Table* soggetti, qint64 codice, Fn fn) -> decltype(fn(*soggetti)) {
  using R = decltype(fn(*soggetti));
  if (soggetti) {
    // This moves the caller's cursor and leaves it on the subject. A subject not found there is
    // not searched for again in a table of our own.
    if (soggetti->isActive() && soggetti->locate(kCodice, {codice})) return fn(*soggetti);
    return R{};
  }
  db::Session* s = SessioneDati();
  if (!s) return R{};
  db::Table t;
  t.setSession(s);
  t.setTableName(QStringLiteral("SOGGETTI"));
  t.setReadOnly(true);
  // The order matters: findKey searches on the current index, so CodIndex must be selected on the
  // open table first.
  if (!t.open() || !t.setIndexName(QStringLiteral("CodIndex")) || !t.findKey({codice})) return R{};
  return fn(t);
}

}  // namespace

QString NomeSoggetto(db::Table* soggetti, qint64 codice, bool spazioIniziale, bool login, bool codiceFiscale,
                     bool maiuscolo) {
  return conSoggetto(soggetti, codice, [&](db::Table& t) -> QString {
    // Trimming drops the joining blank when a company has no NOME or a row has no surname.
    QString nome = login ? t.text(QStringLiteral("LOGIN"))
                         : QString(t.text(QStringLiteral("COGNOME-RAGSOC")) + QLatin1Char(' ') + t.text(QStringLiteral("NOME")))
                               .trimmed();
    // Done before the tax code is added, so that the code appears as stored.
    if (maiuscolo) nome = ConvertiInMaiuscolo(nome);
    const QString cf = t.text(QStringLiteral("CODFIS"));
    if (codiceFiscale && !cf.isEmpty()) nome += QStringLiteral(" (") + cf + QLatin1Char(')');
    return spazioIniziale ? QLatin1Char(' ') + nome : nome;
  });
}

QString NomeSoggettoConTitolo(db::Table* soggetti, qint64 codice) {
  return conSoggetto(soggetti, codice, [](db::Table& t) -> QString {
    return QString(t.text(QStringLiteral("TITOLOPROFESSIONALE")) + QLatin1Char(' ') +
                   t.text(QStringLiteral("COGNOME-RAGSOC")) + QLatin1Char(' ') + t.text(QStringLiteral("NOME")))
        .trimmed();
  });
}

bool SoggettoHaPartitaIVA(db::Table* soggetti, qint64 codice) {
  return conSoggetto(soggetti, codice, [](db::Table& t) { return !t.text(QStringLiteral("PIVA")).isEmpty(); });
}

qint64 TrovaSoggettoDaCodFisPIva(const QString& codiceFiscale, const QString& partitaIva) {
  DatiMainForm* m = MainForm();
  // The user may be editing the subject: its row must be in the archive first.
  if (m && m->TableSOGGETTI.isActive() && m->TableSOGGETTI.state() != db::DataSetState::Browse) m->TableSOGGETTI.post();
  // The column name cannot be a bound value and is one of two constants; the searched text is
  // bound. ORDER BY makes the lowest CODICE win when several subjects share a code.
  const QString sql = QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE %1 = ? ORDER BY CODICE");
  qint64 c = codiceFiscale.isEmpty() ? 0 : intero(sql.arg(QStringLiteral("CODFIS")), {codiceFiscale});
  if (c == 0 && !partitaIva.isEmpty()) c = intero(sql.arg(QStringLiteral("PIVA")), {partitaIva});
  return c;
}

QString ContoSoggetto(db::Table* soggetti, qint64 codice) {
  // The client test comes first, so subject 123 marked both client and supplier gets "01.05.123".
  // One marked neither gets the bare "123".
  auto conto = [codice](db::Table& t) -> QString {
    const QString n = QString::number(codice);
    if (t.text(QStringLiteral("CLIENTI")) == QLatin1String("SI")) return QStringLiteral("01.05.") + n;
    if (t.text(QStringLiteral("FORNITORI")) == QLatin1String("SI")) return QStringLiteral("02.04.") + n;
    return n;
  };
  if (!soggetti) return conSoggetto(nullptr, codice, conto);
  if (!soggetti->isActive()) return {};
  // findKey needs the code index, so the caller's index is remembered and put back whether or not
  // the subject is found. A return added in between would leave the caller's table in another
  // order.
  const QString indice = soggetti->indexName();
  soggetti->setIndexName(QStringLiteral("CodIndex"));
  const QString r = soggetti->findKey({codice}) ? conto(*soggetti) : QString();
  soggetti->setIndexName(indice);
  return r;
}

QString DescrizionePratica(qint64 pratica, bool spazioIniziale, bool numeroArchivio, bool descrizione) {
  const QVariantMap r =
      riga(QStringLiteral("SELECT DESCRIZIONEBREVE, ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {pratica});
  if (r.isEmpty()) return {};
  QString t = descrizione ? r.value(QStringLiteral("DESCRIZIONEBREVE")).toString() : QString();
  if (numeroArchivio) {
    const QString archivio = r.value(QStringLiteral("ARCHIVIOPRATICA")).toString();
    // Archive number 12/A with the description "Successione" gives "[12/A] Successione"; without a
    // description the number stands alone, with no brackets.
    t = t.isEmpty() ? archivio : QLatin1Char('[') + archivio + QStringLiteral("] ") + t;
  }
  return spazioIniziale ? QLatin1Char(' ') + t : t;
}

QString DescrizioneIter(qint64 iter) {
  const QVariantMap r = riga(QStringLiteral("SELECT DESCRIZIONE, IDPRATICA FROM ITER WHERE IDUNICO = ?"), {iter});
  if (r.isEmpty()) return {};
  return DescrizionePratica(r.value(QStringLiteral("IDPRATICA")).toLongLong(), false, true, true) +
         QStringLiteral(" - ") + r.value(QStringLiteral("DESCRIZIONE")).toString();
}

QString DescrizioneRegistro(qint64 registro, bool spazioIniziale, qint64* soggetto) {
  const QVariantMap r = riga(QStringLiteral("SELECT DESCRIZIONE, IDSOGGETTO FROM REGISTRO WHERE IDUNICO = ?"), {registro});
  // Set before the empty test, so the caller's variable becomes 0 when the entry does not exist
  // instead of keeping an old value.
  if (soggetto) *soggetto = r.value(QStringLiteral("IDSOGGETTO")).toLongLong();
  if (r.isEmpty()) return {};
  const QString t = r.value(QStringLiteral("DESCRIZIONE")).toString().trimmed().toUpper();
  return spazioIniziale ? QLatin1Char(' ') + t : t;
}

QString DescrizioneCollegamento(int tipoLink, qint64 collegato, qint64 pratica) {
  if (collegato <= 0 && pratica <= 0) return {};
  if (tipoLink == LinkRegistro) {
    qint64 soggetto = 0;
    const QString d = DescrizioneRegistro(collegato, false, &soggetto);
    // The subject takes precedence over the practice as the prefix of a register entry, and the
    // practice is used when the entry names no subject.
    if (soggetto > 0) return QLatin1Char('[') + NomeSoggetto(nullptr, soggetto, false, false, false, true) + QStringLiteral("] ") + d;
    if (pratica > 0) return DescrizionePratica(pratica, false, true, true) + QStringLiteral(" - ") + d;
    return d;
  }
  // A step link without a step refers to the practice itself, so the practice's caption is shown.
  if (tipoLink == LinkIter) return collegato > 0 ? DescrizioneIter(collegato) : DescrizionePratica(pratica, false, true, true);
  return {};
}

qint64 PraticaDaIter(qint64 iter) { return intero(QStringLiteral("SELECT IDPRATICA FROM ITER WHERE IDUNICO = ?"), {iter}); }

qint64 PraticaDaRegistro(qint64 registro) {
  return intero(QStringLiteral("SELECT IDPRATICA FROM REGISTRO WHERE IDUNICO = ?"), {registro});
}

qint64 PraticaDaArchivio(const QString& archivioPratica) {
  // An empty number identifies no practice; without this test it could match one whose number was
  // left blank.
  if (archivioPratica.isEmpty()) return 0;
  return intero(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = ? ORDER BY IDUNICO"), {archivioPratica});
}

void AggiornaPulsanteScadenza(QAbstractButton* pulsante, db::Table& record, QWidget* compagno) {
  if (!pulsante || pulsante->isHidden()) return;
  // Tables without IDUNICO are keyed by CODICE, as SOGGETTI is.
  const qint64 chiave = record.hasField(QStringLiteral("IDUNICO")) ? record.value(QStringLiteral("IDUNICO")).toLongLong()
                                                                   : record.value(kCodice).toLongLong();
  // The order follows the placeholders of both queries below: link kind, then record key.
  const QVariantList valori{pulsante->property("Tag").toInt(), chiave};
  qint64 n = intero(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TIPOLINK = ? AND IDLINK = ?"), valori);
  // The to-do list is read just when the agenda has nothing, so n tells none from some and is not
  // a total.
  if (n == 0) n = intero(QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE TIPOLINK = ? AND IDLINK = ?"), valori);
  pulsante->setProperty("ImageIndex", n == 0 ? 0 : 1);
  pulsante->setToolTip(n == 0 ? QStringLiteral("Inserisci scadenza in agenda/to-do-list")
                              : QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  if (compagno) compagno->setVisible(n != 0);
}

// Undoing writes 0 here, whereas ImpostaFattoDaIter writes nulls; queries on FATTODA must allow
// for the difference.
void ImpostaFattoDaRegistro(qint64 registro, bool fatto) {
  DatiMainForm* m = MainForm();
  const qint64 utente = fatto && m ? codiceDi(m->TableUTENTECORRENTE) : 0;
  esegui(QStringLiteral("UPDATE REGISTRO SET FATTODA = ? WHERE IDUNICO = ?"), {utente, registro});
}

void ImpostaFattoDaIter(qint64 iter, bool fatto, const QDate& data) {
  DatiMainForm* m = MainForm();
  if (fatto)
    esegui(QStringLiteral("UPDATE ITER SET FATTODA = ?, FATTOIL = ? WHERE IDUNICO = ?"),
           {m ? codiceDi(m->TableUTENTECORRENTE) : 0, data.isValid() ? data : Oggi(), iter});
  else
    esegui(QStringLiteral("UPDATE ITER SET FATTODA = ?, FATTOIL = ? WHERE IDUNICO = ?"),
           {QVariant(QMetaType::fromType<qint64>()), QVariant(QMetaType::fromType<QDate>()), iter});
}

// The user comes from TableUTENTEAGENDA, not from TableUTENTECORRENTE as in the functions that
// mark work done.
void AssegnaIter(qint64 iter, const QDate& data) {
  DatiMainForm* m = MainForm();
  esegui(QStringLiteral("UPDATE ITER SET ASSEGNATOA = ?, DATASCADENZA = ? WHERE IDUNICO = ?"),
         {m ? codiceDi(m->TableUTENTEAGENDA) : 0, data, iter});
}

void ImpostaScadenzaIter(qint64 iter, const QDate& data) {
  esegui(QStringLiteral("UPDATE ITER SET DATASCADENZA = ? WHERE IDUNICO = ?"), {data, iter});
}

}  // namespace shared
