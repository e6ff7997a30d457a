/*
 * Keeps the register of telematic filings: it numbers the rows, ties each one to a numbered folder
 * and stores its cadastral data as text with a summary beside it. TipoDi supplies what differs
 * between the five filing types, such as the code prefix, the folder word and the counter. The
 * parties of a row are found in PARTI under the negative of its key. Where a number changes or a
 * row is deleted, the database is updated first and the folders follow, because a rollback cannot
 * bring a folder back.
 */
#include "cadastre/Repertorio.h"

#include "platform/db/Contatori.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/OperazioniRecord.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace cadastre {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QStringList kQualitaProprietari{QStringLiteral("comproprietaria"), QStringLiteral("comproprietario"),
                                      QStringLiteral("proprietaria"), QStringLiteral("proprietario")};

// 42 becomes "00042". Five is a minimum width: a longer number keeps all its digits.
QString cinqueCifre(qint64 n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Empty when no protocol folder is set, which RinumeraRepertorio and CambiaNumeroRepertorio take
// as having no folders to move.
QString cartellaTipo(int tipo) {
  const QString base = shared::CartellaProtocolli();
  return base.isEmpty() ? QString() : base + QLatin1Char('/') + TipoDi(tipo).parola;
}

void aggiungiDistinto(QStringList& l, const QString& v) {
  if (!v.isEmpty() && !l.contains(v)) l << v;
}

}  // namespace

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. A number outside 1 to 5 gets the entry of type 5 instead of an error.
const TipoRepertorio& TipoDi(int tipo) {
  static const TipoRepertorio kTipi[] = {
      {1, QStringLiteral("DOCFA"), QStringLiteral("DOCFA-"), QStringLiteral("DOCFA"), QStringLiteral("DOCFA"),
       {QString(), QStringLiteral("NUOVA COSTRUZIONE"), QStringLiteral("VARIAZIONE")}, false, kQualitaProprietari,
       {QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("V")}},
      {2, QStringLiteral("PREGEO"), QStringLiteral("PREGEO-"), QStringLiteral("PREGEO"), QStringLiteral("PREGEO"),
       {QString(), QStringLiteral("TIPO FRAZIONAMENTO"), QStringLiteral("TIPO MAPPALE"),
        QStringLiteral("TIPO FRAZIONAMENTO E MAPPALE"), QStringLiteral("TIPO PARTICELLARE")},
       false, kQualitaProprietari,
       {QStringLiteral("O"), QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("C"), QStringLiteral("D")}},
      {3, QStringLiteral("PLANIMETRIE"), QStringLiteral("PLAN-"), QStringLiteral("PLAN"), QStringLiteral("PLANIMETRIE"),
       {QStringLiteral("RICHIESTA DI PLANIMETRIA")}, false,
       {QStringLiteral("Erede"), QStringLiteral("Autorità giudiziaria"), QStringLiteral("Rappresentante legale"),
        QStringLiteral("Promissario acquirente"), QStringLiteral("Intestatario")},
       {}},
      {4, QStringLiteral("VOLTURE"), QStringLiteral("VOLTURE-"), QStringLiteral("VOLTURE"), QStringLiteral("VOLTURE"),
       {QString(), QStringLiteral("COMPRAVENDITA"), QStringLiteral("SUCCESSIONE")}, true, kQualitaProprietari, {}},
      {5, QStringLiteral("SUCCESSIONI"), QStringLiteral("SUCCESSIONI-"), QStringLiteral("SUCCESSIONI"),
       QStringLiteral("SUCCESSIONI"),
       {QString(), QStringLiteral("PRIMA DICHIARAZIONE"), QStringLiteral("DICHIARAZIONE MODIFICATIVA"),
        QStringLiteral("DICHIARAZIONE INTEGRATIVA"), QStringLiteral("DICHIARAZIONE SOSTITUTIVA"),
        QStringLiteral("DICHIARAZIONE AGGIUNTIVA")},
       true, {QStringLiteral("Erede"), QStringLiteral("Autorità giudiziaria"), QStringLiteral("Rappresentante legale")}, {}}};
  return kTipi[(tipo >= 1 && tipo <= 5 ? tipo : 5) - 1];
}

QString NumeroRepertorio(qint64 progressivo, const QDate& data) {
  // Number 42 dated in 2024 reads "00042/2024"; without a valid date, or with number 0, the plain
  // number is returned without padding.
  if (!data.isValid() || progressivo == 0) return QString::number(progressivo);
  return cinqueCifre(progressivo) + QLatin1Char('/') + QString::number(data.year());
}

QString CodiceProtocolloRepertorio(int tipo, qint64 progressivo) { return TipoDi(tipo).prefisso + cinqueCifre(progressivo); }

QString CartellaRepertorio(int tipo, qint64 progressivo) {
  // The folder word of the row's own type: the planimetry requests keep "PLAN".
  return shared::CartellaProtocollo(CodiceProtocolloRepertorio(tipo, progressivo));
}

// Splits the stored text into rows of operation, sheet, parcel and subunit, the reverse of
// ScriviDatiCatastali. Type 5 keeps no such data and gives an empty list.
QVector<RigaCatastale> LeggiDatiCatastali(int tipo, const QString& testo) {
  QVector<RigaCatastale> r;
  if (tipo == 5) return r;
  for (const QString& riga : testo.split(kCrLf, Qt::SkipEmptyParts)) {
    QStringList c = riga.split(QLatin1Char('\t'));
    // Requests and transfer receipts carry no operation: four fields lose the first.
    if ((tipo == 3 || tipo == 4) && c.size() < 4) c.prepend(QString());
    while (c.size() < 4) c << QString();
    // For type 3 the text "12 TAB 345" has gained an empty first field and an empty last one,
    // giving sheet 12 and parcel 345. With four fields already present, the first is discarded for
    // types 3 and 4.
    r.append({(tipo == 3 || tipo == 4) ? QString() : c[0], c[1], c[2], c[3]});
  }
  return r;
}

QString ScriviDatiCatastali(const QVector<RigaCatastale>& righe) {
  QStringList t;
  // All four fields are written even when empty, so LeggiDatiCatastali finds each value in its
  // place and a blank row still survives as three tabs.
  for (const RigaCatastale& r : righe)
    t << QStringList{r.op, r.foglio, r.mappale, r.sub}.join(QLatin1Char('\t'));
  return t.join(kCrLf);
}

// Condenses the rows into three lists of distinct values, in order of first appearance: V 12/345/1
// and V 12/345/2 give sheet "12", parcel "345" and subunits "1, 2". Types 4 and 5 have no summary.
SommarioCatastale Sommario(int tipo, const QVector<RigaCatastale>& righe) {
  SommarioCatastale s;
  if (tipo == 4 || tipo == 5) return s;
  // A filing that only suppresses (and lists originals) is summarised by what it suppresses.
  const bool soloSoppressioni = std::all_of(righe.cbegin(), righe.cend(), [](const RigaCatastale& r) {
    return r.op == QLatin1String("S") || r.op == QLatin1String("O");
  });
  QStringList f, p, u;
  for (const RigaCatastale& r : righe) {
    // Type 3 rows carry no operation, so they all count. Elsewhere C and V count, while S counts
    // only if no row holds anything but S or O: with C and S together, only the C row is
    // summarised.
    const bool conta = tipo == 3 || r.op == QLatin1String("C") || r.op == QLatin1String("V") ||
                       (r.op == QLatin1String("S") && soloSoppressioni);
    if (!conta) continue;
    aggiungiDistinto(f, r.foglio.trimmed());
    aggiungiDistinto(p, r.mappale.trimmed());
    aggiungiDistinto(u, r.sub.trimmed());
  }
  s.foglio = f.join(QStringLiteral(", "));
  s.particella = p.join(QStringLiteral(", "));
  s.sub = u.join(QStringLiteral(", "));
  return s;
}

QString DittaDaNomi(const QStringList& nomi) {
  QString d = nomi.join(QStringLiteral("; "));
  // The cut text has 249 characters, 245 plus the four of " ...", and so stays within the limit of
  // 250.
  if (d.size() > 250) d = d.left(245) + QStringLiteral(" ...");
  return d;
}

qint64 AppendiRecordRepertorio(db::Session& dati, int tipo, const QString& archivio, qint64 utente, const QDate& oggi,
                               QString* errore) {
  const TipoRepertorio& t = TipoDi(tipo);
  // The number is drawn and the row written within one transaction. Each failure returns 0, which
  // callers must read as no row created.
  db::Transaction tr(dati, QStringLiteral("Nuovo record del repertorio telematico"));
  if (!tr.ok()) return 0;
  // The rows of the type, read only: the counter skips the numbers they hold.
  db::Table usati;
  usati.setSession(&dati);
  usati.setTableName(QStringLiteral("REPERTORIO"));
  usati.setReadOnly(true);
  if (!usati.open(errore)) return 0;
  // The range limits the table to rows of this type, as each type is numbered on its own.
  usati.setRange(QVariant(tipo));
  const qint64 numero = shared::ProssimoProgressivo(t.contatore, &usati, QStringLiteral("PROGRESSIVO"), true);
  if (numero <= 0) {
    if (errore) *errore = QStringLiteral("Impossibile assegnare il numero di repertorio");
    return 0;
  }
  db::Table r;
  r.setSession(&dati);
  r.setTableName(QStringLiteral("REPERTORIO"));
  if (!r.open(errore)) return 0;
  r.append();
  r.setValue(QStringLiteral("TIPO"), tipo);
  r.setValue(QStringLiteral("PROGRESSIVO"), numero);
  r.setValue(QStringLiteral("CURATADA"), utente);
  r.setValue(QStringLiteral("DATATRASMISSIONE"), oggi);
  r.setValue(QStringLiteral("ARCHIVIOPRATICHE"), archivio);
  // Planimetry requests have a single kind of act, so it is filled in at once; the other types
  // start their list with a blank choice.
  if (tipo == 3) r.setValue(QStringLiteral("TIPOATTO"), t.atti.first());
  if (!r.post(errore)) return 0;
  const qint64 id = r.lastInsertedKey();
  if (!tr.commit(errore)) return 0;
  return id;
}

bool EliminaRecordRepertorio(db::Session& dati, qint64 id, QString* cartellaRimasta, QString* errore) {
  // Type and number are read before the deletion, because they make up the folder's path and are
  // gone with the row.
  const QVariant tipo = db::scalar(dati, QStringLiteral("SELECT TIPO FROM REPERTORIO WHERE IDUNICO = ?"), {id});
  const QVariant numero = db::scalar(dati, QStringLiteral("SELECT PROGRESSIVO FROM REPERTORIO WHERE IDUNICO = ?"), {id});
  if (!tipo.isValid() || tipo.isNull()) {
    if (errore) *errore = QStringLiteral("Record non trovato");
    return false;
  }
  {
    db::Transaction tr(dati, QStringLiteral("Eliminazione del record del repertorio telematico"));
    if (!tr.ok()) return false;
    // The parties go before the row they belong to. The chain stops at the first failure, so the
    // commit is reached only when both deletions succeed.
    if (!dati.execute(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {-id}, errore) ||
        !dati.execute(QStringLiteral("DELETE FROM REPERTORIO WHERE IDUNICO = ?"), {id}, errore) || !tr.commit(errore))
      return false;
  }
  // The files go once the row is gone: a failed delete keeps them with their row.
  const QString cartella = cartellaTipo(tipo.toInt()) + QLatin1Char('/') + cinqueCifre(numero.toLongLong());
  // A folder that cannot be removed does not turn the result into a failure, since the row is
  // already deleted; its path is passed back so the caller can report it.
  if (QFileInfo::exists(cartella) && !shared::EliminaCartella(cartella) && cartellaRimasta) *cartellaRimasta = cartella;
  return true;
}

bool RinumeraRepertorio(db::Session& dati, int tipo, QString* errore) {
  // The old number is kept beside the new one because the folders are renamed after the database
  // no longer holds it.
  struct Riga {
    qint64 id, vecchio, nuovo;
  };
  QVector<Riga> righe;
  {
    db::Query q(&dati);
    q.setReadOnly(true);
    // Latest transmission first; on one date the higher number first, then the lower key.
    // A row without a date counts as the earliest on both engines.
    q.setSql(QStringLiteral("SELECT IDUNICO, PROGRESSIVO FROM REPERTORIO WHERE TIPO = ? ORDER BY "
                            "CASE WHEN DATATRASMISSIONE IS NULL THEN 1 ELSE 0 END, DATATRASMISSIONE DESC, "
                            "PROGRESSIVO DESC, IDUNICO"));
    q.addBind(tipo);
    if (!q.open()) {
      if (errore) *errore = q.lastError();
      return false;
    }
    for (; !q.eof(); q.next()) righe.append({q.value(0).toLongLong(), q.value(1).toLongLong(), 0});
  }
  const qint64 n = righe.size();
  // The list runs from latest to earliest, so numbers are given out backwards: with three rows the
  // latest gets 3 and the earliest 1.
  for (qint64 k = 0; k < n; ++k) righe[k].nuovo = n - k;
  {
    db::Transaction tr(dati, QStringLiteral("Rinumerazione del repertorio telematico"));
    if (!tr.ok()) return false;
    // Negative first, so no new number meets an old one while they are written.
    if (!dati.execute(QStringLiteral("UPDATE REPERTORIO SET PROGRESSIVO = -PROGRESSIVO WHERE TIPO = ?"), {tipo}, errore))
      return false;
    for (const Riga& r : std::as_const(righe))
      if (!dati.execute(QStringLiteral("UPDATE REPERTORIO SET PROGRESSIVO = ? WHERE IDUNICO = ?"), {r.nuovo, r.id}, errore))
        return false;
    const QString contatore = db::nomeSql(TipoDi(tipo).contatore);
    // The counter is set to the highest number now in use, in the same transaction, so it cannot
    // disagree with the renumbered rows.
    if (!db::AggiornaContatore(dati, contatore, 0, db::ModoContatore::Imposta, n, nullptr, errore) || !tr.commit(errore))
      return false;
  }
  // The folders follow the committed numbers, through "_OLD" names so that a new
  // number never lands on a folder still waiting to move.
  const QString base = cartellaTipo(tipo);
  if (base.isEmpty()) return true;
  QDir d(base);
  // All the folders are set aside before any takes its new name. If 00001 and 00002 swap numbers,
  // renaming directly would find the target occupied; this way both wait as "_OLD" first.
  for (const Riga& r : std::as_const(righe))
    if (r.vecchio != r.nuovo && d.exists(cinqueCifre(r.vecchio)))
      d.rename(cinqueCifre(r.vecchio), cinqueCifre(r.vecchio) + QStringLiteral("_OLD"));
  for (const Riga& r : std::as_const(righe)) {
    const QString vecchia = cinqueCifre(r.vecchio) + QStringLiteral("_OLD");
    // If a folder with the new number is already there, it is not overwritten and the old one
    // stays under its "_OLD" name.
    if (r.vecchio != r.nuovo && d.exists(vecchia) && !d.exists(cinqueCifre(r.nuovo))) d.rename(vecchia, cinqueCifre(r.nuovo));
    CartellaRepertorio(tipo, r.nuovo);  // a row without a folder gets an empty one
  }
  return true;
}

// Lists the parties' names in their stored order. The outer trim removes the blank left when a
// party has no first name; a query that fails to open gives an empty list.
QStringList NomiPartiRepertorio(db::Session& dati, qint64 id) {
  QStringList nomi;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT S.COGNOME_RAGSOC, S.NOME FROM PARTI P JOIN SOGGETTI S ON S.CODICE = P.IDSOGGETTO "
                          "WHERE P.IDPRATICA = ? ORDER BY P.ORDINE, P.IDUNICO"));
  q.addBind(-id);
  if (q.open())
    for (; !q.eof(); q.next())
      nomi << QString(q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed()).trimmed();
  return nomi;
}

bool SalvaRecordRepertorio(db::Session& dati, qint64 id, const QVariantMap& campi, const QVector<RigaCatastale>& righe,
                           QString* errore) {
  const int tipo = db::scalar(dati, QStringLiteral("SELECT TIPO FROM REPERTORIO WHERE IDUNICO = ?"), {id}).toInt();
  db::Transaction tr(dati, QStringLiteral("Salvataggio del record del repertorio telematico"));
  if (!tr.ok()) return false;
  // The computed columns are inserted after the caller's and replace any given under the same
  // name, so the summary cannot drift from the rows it describes.
  QVariantMap tutti = campi;
  const SommarioCatastale s = Sommario(tipo, righe);
  tutti.insert(QStringLiteral("DATICATASTALI"), tipo == 5 ? QString() : ScriviDatiCatastali(righe));
  tutti.insert(QStringLiteral("FOGLIO"), s.foglio);
  tutti.insert(QStringLiteral("PARTICELLA"), s.particella);
  tutti.insert(QStringLiteral("SUB"), s.sub);
  // The names come from PARTI as it stands in the database, so changes to the parties must be
  // stored before this call.
  tutti.insert(QStringLiteral("DITTA"), DittaDaNomi(NomiPartiRepertorio(dati, id)));
  QStringList assegna;
  QVariantList valori;
  // Column names and values are collected in the same pass so that they stay paired; the key goes
  // last, for the placeholder in the WHERE clause.
  for (auto i = tutti.constBegin(); i != tutti.constEnd(); ++i) {
    assegna << db::nomeSql(i.key()) + QStringLiteral(" = ?");
    valori << i.value();
  }
  valori << id;
  if (!dati.execute(QStringLiteral("UPDATE REPERTORIO SET %1 WHERE IDUNICO = ?").arg(assegna.join(QStringLiteral(", "))), valori,
                    errore))
    return false;
  return tr.commit(errore);
}

// Gives one row a number chosen by the user and moves its folder along. Both the number and the
// folder must be free before anything is changed.
bool CambiaNumeroRepertorio(db::Session& dati, qint64 id, qint64 nuovo, QString* errore) {
  const int tipo = db::scalar(dati, QStringLiteral("SELECT TIPO FROM REPERTORIO WHERE IDUNICO = ?"), {id}).toInt();
  const qint64 vecchio = db::scalar(dati, QStringLiteral("SELECT PROGRESSIVO FROM REPERTORIO WHERE IDUNICO = ?"), {id}).toLongLong();
  // A number that is not positive or has not changed returns false without setting `errore`, so a
  // caller cannot count on a message here.
  if (nuovo <= 0 || nuovo == vecchio) return false;
  // Numbers need to be unique only within a type, and the row itself is left out of the count.
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM REPERTORIO WHERE TIPO = ? AND PROGRESSIVO = ? AND IDUNICO <> ?"),
                 {tipo, nuovo, id})
          .toInt() > 0) {
    if (errore) *errore = QStringLiteral("Numero di repertorio già esistente in archivio. Impossibile proseguire.");
    return false;
  }
  const QString base = cartellaTipo(tipo);
  const QString destinazione = base + QLatin1Char('/') + cinqueCifre(nuovo);
  // A leftover folder blocks the number even when no row uses it, as its files would otherwise
  // pass to this row.
  if (!base.isEmpty() && QFileInfo::exists(destinazione)) {
    if (errore) *errore = QStringLiteral("Esiste già la cartella ") + destinazione + QStringLiteral(". Impossibile proseguire.");
    return false;
  }
  // The row changes first: if the update fails, the folder keeps the name that matches the old
  // number.
  if (!dati.execute(QStringLiteral("UPDATE REPERTORIO SET PROGRESSIVO = ? WHERE IDUNICO = ?"), {nuovo, id}, errore)) return false;
  if (!base.isEmpty()) {
    QDir d(base);
    if (d.exists(cinqueCifre(vecchio))) d.rename(cinqueCifre(vecchio), cinqueCifre(nuovo));
  }
  return true;
}

}  // namespace cadastre
