/*
 * Supplies the data side of the multi-practice booking: it proposes rows from open agenda items
 * and writes the filled rows to ITER. RigheDaAgenda builds one filter for events and a second for
 * to-do items, and tags each row with its source table and key. ScriviInputMultiplo later uses
 * that tag to mark the source done, in the same transaction as the new rows. The table of kinds
 * joins the two ends, since a row's code decides both its TIPODSP and whether it hangs from a step
 * or from the practice.
 */
#include "practices/registro/InputMultiplo.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/Scrittura.h"

#include <QDateTime>
#include <QHash>

namespace practices {

const QList<TipoInputMultiplo>& TipiInputMultiplo() {
  static const QList<TipoInputMultiplo> k = {
      {"SG", "SG - Spesa generale", "2", 0},           {"PG", "PG - Prestazione generale", "3", 0},
      {"AG", "AG - Anticipazione generale", "4", 0},   {"SA", "SA - Spesa adempimento", "2", 1},
      {"PA", "PA - Prestazione adempimento", "3", 1},  {"AA", "AA - Anticipazione adempimento", "4", 1},
      {"SI", "SI - Spesa incombenza", "2", 2},         {"PI", "PI - Prestazione incombenza", "3", 2},
      {"AI", "AI - Anticipazione incombenza", "4", 2},
  };
  return k;
}

const TipoInputMultiplo* TipoInput(const QString& codice) {
  // The match is exact and case-sensitive. The pointer returned stays valid for the whole run, as
  // it points into a static list.
  for (const TipoInputMultiplo& t : TipiInputMultiplo())
    if (codice == QLatin1String(t.codice)) return &t;
  return nullptr;
}

namespace {

QString descrizionePratica(db::Session& dati, qint64 pratica) {
  const QList<QVariantList> r =
      LeggiRighe(dati, QStringLiteral("SELECT ARCHIVIOPRATICA, DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {pratica}, 2);
  // The trim removes the joining space when either part is empty.
  return r.isEmpty() ? QString() : QString(r.first().at(0).toString() + QLatin1Char(' ') + r.first().at(1).toString()).trimmed();
}

// The practice and, for a row linked to a step of it, the sub-step as a "PI" row.
void collega(db::Session& dati, RigaInputMultiplo& r, qint64 pratica, qint64 iter) {
  r.pratica = pratica;
  r.descPratica = descrizionePratica(dati, pratica);
  // The step stays 0 here, so the row will be written directly under the practice.
  if (iter < 1) {
    r.tipo = QStringLiteral("PG");
    return;
  }
  r.tipo = QStringLiteral("PI");
  r.iter = iter;
  r.descIter = db::scalar(dati, QStringLiteral("SELECT DESCRIZIONE FROM ITER WHERE IDUNICO = ?"), {iter}).toString();
}

}  // namespace

QList<RigaInputMultiplo> RigheDaAgenda(db::Session& dati, const FiltroAgenda& f) {
  QList<RigaInputMultiplo> righe;
  // Conditions and values grow side by side, and each question mark must get its value in the same
  // order. The false below answers the one in the first condition.
  QStringList dove{QStringLiteral("(DONE IS NULL OR DONE = ?)"), QStringLiteral("TIPOLINK = 6"), QStringLiteral("IDLINK2 > 0")};
  QVariantList valori{false};
  // Works on dove and valori by reference, so the same lambda serves again after both are refilled
  // for the to-do items.
  auto categoria = [&] {
    if (f.categoria.isEmpty()) return;
    dove << QStringLiteral("UPPER(CATEGORIA) = UPPER(?)");
    valori << f.categoria;
  };
  if (f.dal.isValid()) {
    dove << QStringLiteral("START >= ?");
    valori << QDateTime(f.dal, QTime(0, 0, 0));
  }
  if (f.al.isValid()) {
    // An event must end within the last day: one running from 22:00 to 01:00 of the next day is
    // left out when "al" is its first day.
    dove << QStringLiteral("FINISH <= ?");
    valori << QDateTime(f.al, QTime(23, 59, 59));
  }
  if (!f.luogo.isEmpty()) {
    dove << QStringLiteral("UPPER(LOCATION) = UPPER(?)");
    valori << f.luogo;
  }
  categoria();
  // Another user's private events stay his.
  if (f.utente == 0) {
    // With every user asked for, the current user's private events still come through by the first
    // test.
    dove << QStringLiteral("(RESOURCEID = ? OR PRIVATE IS NULL OR PRIVATE = ?)");
    valori << f.utenteCorrente << false;
  } else {
    dove << QStringLiteral("RESOURCEID = ?");
    valori << f.utente;
    if (f.utente != f.utenteCorrente) {
      dove << QStringLiteral("(PRIVATE IS NULL OR PRIVATE = ?)");
      valori << false;
    }
  }
  for (const QVariantList& e : LeggiRighe(dati,
                                          QStringLiteral("SELECT ID, START, RESOURCEID, IDLINK, IDLINK2 FROM SCHEDULER WHERE ") +
                                              dove.join(QStringLiteral(" AND ")) +
                                              QStringLiteral(" ORDER BY START DESC, RESOURCEID DESC"),
                                          valori, 5)) {
    RigaInputMultiplo r;
    r.tipoScadenzario = 1;
    r.idScadenzario = e.at(0).toLongLong();
    r.fattoIl = e.at(1).toDateTime().date();
    r.fattoDa = e.at(2).toLongLong();
    // IDLINK2 holds the practice and IDLINK the step, hence the reversed indexes.
    collega(dati, r, e.at(4).toLongLong(), e.at(3).toLongLong());
    righe << r;
  }
  if (!f.todo) return righe;
  // The to-do query starts afresh: dates, place and the private flag do not filter it, and its
  // rows have no date.
  dove = {QStringLiteral("(DONE IS NULL OR DONE = ?)"), QStringLiteral("TIPOLINK = 6"), QStringLiteral("IDLINK2 > 0")};
  valori = {false};
  categoria();
  if (f.utente != 0) {
    dove << QStringLiteral("IDUTENTE = ?");
    valori << f.utente;
  }
  // The items' own key: marking them done finds them again by it.
  for (const QVariantList& t : LeggiRighe(dati,
                                          QStringLiteral("SELECT IDUNICO, IDUTENTE, IDLINK, IDLINK2 FROM TODOLIST WHERE ") +
                                              dove.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY IDUNICO"),
                                          valori, 4)) {
    RigaInputMultiplo r;
    r.tipoScadenzario = 2;
    r.idScadenzario = t.at(0).toLongLong();
    r.fattoDa = t.at(1).toLongLong();
    collega(dati, r, t.at(3).toLongLong(), t.at(2).toLongLong());
    righe << r;
  }
  return righe;
}

EsitoInputMultiplo ScriviInputMultiplo(db::Session& dati, const QList<RigaInputMultiplo>& righe) {
  EsitoInputMultiplo esito;
  db::Transaction scrivi(dati, QStringLiteral("Imputazione multi-pratica"));
  if (!scrivi.ok()) {
    esito.errore = QStringLiteral("Non è stato possibile aprire la transazione.");
    return esito;
  }
  for (const RigaInputMultiplo& r : righe) {
    // A skipped row is left out whole: its agenda item is not marked done even if "Fatto" is
    // ticked. The negated test also skips a NaN quantity.
    if (r.pratica <= 0 || !(r.quantita > 0)) continue;
    const TipoInputMultiplo* t = TipoInput(r.tipo);
    // A row without a kind is a service on the practice; a step kind without a step falls back to the practice.
    const qint64 padre = t && t->livello > 0 && r.iter > 0 ? r.iter : -r.pratica;
    const QString tipoDsp = t ? QString::fromLatin1(t->tipoDsp) : QStringLiteral("3");
    if (InserisciRiga(dati,
                      QStringLiteral("INSERT INTO ITER (PADRE, TIPODSP, IDPRATICA, FATTOIL, FATTODA, DESCRIZIONE, UNITA, QUANTITA, "
                                     "UNITARIO, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {padre, tipoDsp, r.pratica, r.fattoIl.isValid() ? QVariant(r.fattoIl) : QVariant(QMetaType(QMetaType::QDate)),
                       r.fattoDa, r.descrizione, r.unita, r.quantita, r.unitario, r.totale},
                      &esito.errore) <= 0)
      return esito;
    // A typed row has no source, so its tick changes nothing. The early returns here and above
    // leave ok false and never reach the commit.
    if (r.fatto && r.tipoScadenzario > 0 &&
        !dati.execute(r.tipoScadenzario == 1 ? QStringLiteral("UPDATE SCHEDULER SET DONE = ? WHERE ID = ?")
                                             : QStringLiteral("UPDATE TODOLIST SET DONE = ? WHERE IDUNICO = ?"),
                      {true, r.idScadenzario}, &esito.errore))
      return esito;
    ++esito.scritte;
  }
  esito.ok = scrivi.commit(&esito.errore);
  // scritte counts attempts until the commit succeeds, so callers must look at ok first.
  if (!esito.ok) esito.scritte = 0;
  return esito;
}

QString MessaggioInputMultiplo(int scritte) {
  // Every number but 1 takes the plural, 0 included.
  return scritte == 1 ? QStringLiteral("Operazione completata. E' stato inserito un record")
                      : QStringLiteral("Operazione completata. Sono stati inseriti ") + QString::number(scritte) +
                            QStringLiteral(" record");
}

}  // namespace practices
