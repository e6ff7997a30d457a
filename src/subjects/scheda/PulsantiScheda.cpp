/*
 * Carries out what the subject card's small buttons do, on tables the caller hands over. The
 * deadline button either deletes the agenda and to-do rows linked to the subject or passes a new
 * entry to the function the agenda area has registered, and its ImageIndex property decides which.
 * The document button narrows the identity documents to the subject, lets one be chosen and copies
 * it into the subject's fields. The legal representative is looked up through a table of its own,
 * so the current subject stays where it is.
 */
#include "subjects/scheda/PulsantiScheda.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/DescrizioniSoggetto.h"

#include <QAbstractButton>
#include <QDate>

namespace subjects {

namespace {

const QString kCodice = QStringLiteral("CODICE");

// The table is open, not empty and standing on a row; the actions below check this before they
// read or write the subject.
bool haRiga(const db::Table& t) { return t.isActive() && !t.isEmpty() && t.recNo() >= 0; }

// ImageIndex is the button's state as well as its picture: 1 means linked entries exist, 0 none.
// EseguiPulsanteScadenzaDocumento reads it back to choose between deleting and adding, so it must
// change together with the rows.
void impostaPulsante(QAbstractButton* pulsante, bool collegate) {
  if (!pulsante) return;
  pulsante->setProperty("ImageIndex", collegate ? 1 : 0);
  pulsante->setToolTip(collegate ? QStringLiteral("Elimina scadenza da agenda/to-do-list")
                                 : QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
}

// The main window's agenda and to-do tables read the rows again.
void aggiornaTabelleAgenda() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  for (db::Table* t : {&m->TableSCHEDULER, &m->TableTODOLIST})
    if (t->isActive()) t->refresh();
}

}  // namespace

QString DescrizioneTipoDocIdentita(const QString& chiave) {
  shared::DatiMainForm* m = shared::MainForm();
  bool numero = false;
  // The key arrives as text. One that is not a number gives an empty description, without a query.
  const qint64 k = chiave.trimmed().toLongLong(&numero);
  if (!numero || !m || !m->SessionDATA.isOpen()) return {};
  return db::scalar(m->SessionDATA, QStringLiteral("SELECT DESCRIZIONE FROM TIPIDOCIDENTITA WHERE IDUNICO = ?"), {k})
      .toString();
}

bool CopiaDocIdentitaInSoggetto(db::Table& soggetti, const db::Table& documenti) {
  if (!haRiga(soggetti) || !haRiga(documenti)) return false;
  // The dates change name on the way: DATAVALIDITA goes into DATADOC, while the expiry
  // DATASCADENZA goes into VALIDITADOC, the field the deadline button works from. The type is
  // stored as its description, not as its key.
  const std::pair<const char*, QVariant> valori[] = {
      {"TIPODOC", DescrizioneTipoDocIdentita(documenti.value(QStringLiteral("TIPO")).toString())},
      {"RILASCIATARIODOC", documenti.value(QStringLiteral("RILASCIATODA"))},
      {"DATADOC", documenti.value(QStringLiteral("DATAVALIDITA"))},
      {"NUMDOC", documenti.value(QStringLiteral("NUMERO"))},
      {"VALIDITADOC", documenti.value(QStringLiteral("DATASCADENZA"))}};
  // The first field refused ends the copy before the row is posted.
  for (const auto& [campo, valore] : valori)
    if (!shared::ImpostaValoreCampo(soggetti, QString::fromLatin1(campo), valore)) return false;
  return shared::SalvaDataSet(soggetti);
}

QStringList ElencoDocumentiIdentita(db::Table& documenti) {
  QStringList out;
  if (!documenti.isActive()) return out;
  for (int i = 0; i < documenti.recordCount(); ++i) {
    // Reads by row number, so the list is built without moving the table's current row.
    auto valore = [&](const char* campo) { return documenti.valueAt(i, documenti.fieldIndex(QString::fromLatin1(campo))); };
    // A full line reads "Passaporto n. AB123 - Scadenza 31/12/2030". The trims drop the leading
    // blank when the type is unknown, which leaves "n. AB123".
    QString t = DescrizioneTipoDocIdentita(valore("TIPO").toString());
    const QString numero = valore("NUMERO").toString();
    if (!numero.isEmpty()) t = QString(t + QStringLiteral(" n. ") + numero).trimmed();
    const QDate scadenza = valore("DATASCADENZA").toDate();
    if (scadenza.isValid())
      t = QString(t + QStringLiteral(" - Scadenza ") + scadenza.toString(QStringLiteral("dd/MM/yyyy"))).trimmed();
    out << t;
  }
  return out;
}

void ScegliDocumentoIdentita(db::Table& soggetti, db::Table& documenti) {
  if (!haRiga(soggetti) || !documenti.isActive()) return;
  // The list shown and the row number chosen from it both count within this range, so it must be
  // set before either.
  documenti.setRange(soggetti.value(kCodice).toLongLong());
  if (documenti.isEmpty()) return;
  if (documenti.recordCount() == 1) {
    documenti.first();
    CopiaDocIdentitaInSoggetto(soggetti, documenti);
    return;
  }
  // The choice moves the documents table to the chosen row; the key remembered here brings it back
  // afterwards, also when the choice was cancelled.
  const qint64 ricorda = documenti.currentKey();
  const int scelta = shared::EseguiStringListSelection(ElencoDocumentiIdentita(documenti),
                                                       QStringLiteral("Selezione documento"), QString(), false);
  if (scelta >= 0 && documenti.moveTo(scelta)) CopiaDocIdentitaInSoggetto(soggetti, documenti);
  if (ricorda > 0) documenti.moveToKey(ricorda);
}

// Deletes from both tables or from neither: a failed delete returns before the commit. The inner
// block ends the transaction before the main window's tables are refreshed, so they read the rows
// as committed.
bool EliminaEventiCollegati(db::Session& sessione, int tipoLink, qint64 idLink, QString* errore) {
  {
    db::Transaction tr(sessione, QStringLiteral("Eliminazione delle scadenze collegate"));
    if (!tr.ok()) return false;
    for (const char* tabella : {"SCHEDULER", "TODOLIST"})
      if (!sessione.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) +
                                QStringLiteral(" WHERE TIPOLINK = ? AND IDLINK = ?"),
                            {tipoLink, idLink}, errore))
        return false;
    if (!tr.commit(errore)) return false;
  }
  aggiornaTabelleAgenda();
  return true;
}

bool PulsanteScadenzaDisponibile(const QAbstractButton* pulsante) {
  return pulsante && (pulsante->property("ImageIndex").toInt() == 1 ||
                      bool(shared::ServiziAree::azioniRecord().inserisciEvento));
}

bool EseguiPulsanteScadenzaDocumento(QAbstractButton* pulsante, db::Table& soggetti) {
  if (!pulsante || !haRiga(soggetti) || !soggetti.session()) return false;
  // Tag and the subject's CODICE together form the link written into a new entry, and the same
  // pair finds the entries to delete.
  const int tipoLink = pulsante->property("Tag").toInt();
  const qint64 codice = soggetti.value(kCodice).toLongLong();
  if (pulsante->property("ImageIndex").toInt() == 1) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare gli eventi correlati alla risorsa selezionata?"))) return false;
    QString errore;
    if (!EliminaEventiCollegati(*soggetti.session(), tipoLink, codice, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile eliminare le scadenze collegate."), errore);
      return false;
    }
    impostaPulsante(pulsante, false);
    return true;
  }
  const auto& inserisci = shared::ServiziAree::azioniRecord().inserisciEvento;
  // Without a function registered by the agenda there is nothing to add with, and the button keeps
  // its state.
  if (!inserisci) return false;
  shared::NuovaVoceAgenda v;
  v.tipoLink = tipoLink;
  v.idLink = codice;
  v.titolo = QStringLiteral("Scadenza documento di riconoscimento");
  v.descrizione = QStringLiteral("Scadenza ") + soggetti.value(QStringLiteral("TIPODOC")).toString().toLower() +
                  QStringLiteral(" di ") + soggetti.value(QStringLiteral("COGNOME-RAGSOC")).toString() +
                  QLatin1Char(' ') + soggetti.value(QStringLiteral("NOME")).toString();
  v.promemoria = true;
  v.tuttoIlGiorno = true;
  const QDate scadenza = soggetti.value(QStringLiteral("VALIDITADOC")).toDate();
  // Start and end are the same midnight of the expiry day; tuttoIlGiorno makes it an all-day
  // entry.
  v.inizio = QDateTime(scadenza, QTime(0, 0));
  v.fine = v.inizio;
  // Only a positive result counts as an entry written; otherwise the button goes on offering to
  // add one.
  if (inserisci(v) <= 0) return false;
  impostaPulsante(pulsante, true);
  return true;
}

bool ScegliLegaleRappresentante(db::Table& soggetti) {
  if (!haRiga(soggetti) || soggetti.isReadOnly()) return false;
  const QString scelto =
      shared::EseguiSelectSoggetti(false, 0, std::nullopt, -1, soggetti.session(), soggetti.databaseName(), 0, false);
  if (scelto.isEmpty()) return false;
  // A second, read-only table finds the chosen subject by code, because searching in soggetti
  // would move the card to another record. If the row is not found the description stays empty and
  // the code is still written.
  db::Table legale;
  QString descrizione;
  if (shared::ApriTabella(legale, soggetti.session(), soggetti.databaseName(), QStringLiteral("SOGGETTI"),
                          QStringLiteral("CodIndex"), {.solaLettura = true}) &&
      legale.findKey({scelto.toLongLong()}))
    descrizione = ComponiDescrizioneSoggetto(false, legale);
  if (!shared::ImpostaValoreCampo(soggetti, QStringLiteral("IDLEGALE"), scelto.toLongLong()) ||
      !shared::ImpostaValoreCampo(soggetti, QStringLiteral("LEGALI"), descrizione))
    return false;
  return shared::SalvaDataSet(soggetti);
}

}  // namespace subjects
