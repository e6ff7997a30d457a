/*
 * Holds the subject card's decisions as functions without widgets. Tab visibility takes two steps,
 * LeggiDatiVisibilita reading the row's flags and the user's rights and CalcolaVisibilitaSchede
 * deciding from them alone, so the rules can be tried without a table. The practices query is only
 * composed here, and its caller runs it. The two renames do write: they put the row into edit,
 * post it, and cancel when the write fails.
 */
#include "subjects/scheda/RegoleScheda.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Permessi.h"

namespace subjects {

namespace {
// The flags are stored as text: only an exact "SI" counts, so NULL, an empty value or "si" mean
// no.
bool si(const db::Table& t, const char* campo) {
  return t.value(QString::fromLatin1(campo)).toString() == QLatin1String("SI");
}
}  // namespace

DatiVisibilita LeggiDatiVisibilita(const db::Table& s) {
  DatiVisibilita d;
  d.utente = si(s, "UTENTI");
  d.professionista = si(s, "PROFESSIONISTI");
  d.impresa = si(s, "IMPRESE");
  d.cliente = si(s, "CLIENTI");
  d.fornitore = si(s, "FORNITORI");
  d.dirittoContabili = shared::UtenteAbilitato(shared::FunzioneDatiContabiliSoggetti, shared::LivelloVisualizza);
  d.dirittoPratiche = shared::UtenteAbilitato(shared::FunzioneGestionePratiche, shared::LivelloVisualizza);
  d.dirittoParcelle = shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, shared::LivelloVisualizza);
  return d;
}

VisibilitaSchede CalcolaVisibilitaSchede(const DatiVisibilita& d) {
  VisibilitaSchede v;
  // A user of the program gets the professional tab even without the professional flag.
  v.professionista = d.utente || d.professionista;
  v.impresa = d.impresa;
  // Both sides are needed: the right alone shows nothing for a subject who is neither client nor
  // supplier.
  v.contabili = d.dirittoContabili && (d.cliente || d.fornitore);
  v.fatture = d.dirittoParcelle;
  v.registro = false;
  v.pratiche = d.dirittoPratiche && d.cliente;
  return v;
}

// The position in the list is the STATO code, and the card passes the combo's index straight to
// ComponiQueryPratiche, so the order must not change.
const QStringList& StatiPratica() {
  static const QStringList s{QStringLiteral("TUTTE"), QStringLiteral("IN CORSO"), QStringLiteral("SOSPESE"),
                             QStringLiteral("CHIUSE"), QStringLiteral("ANNULLATE")};
  return s;
}

QString TestoStatoPratica(const QString& stato) {
  static const QStringList parole{QStringLiteral("IN CORSO"), QStringLiteral("SOSPESA"), QStringLiteral("CHIUSA"),
                                  QStringLiteral("ANNULLATA")};
  bool ok = false;
  const int i = stato.toInt(&ok);
  // The words start at code 1, hence i - 1: "2" gives "SOSPESA". A code outside 1 to 4, or a text
  // that is no number, is returned unchanged.
  return ok && i >= 1 && i <= parole.size() ? parole.at(i - 1) : stato;
}

QueryPratiche ComponiQueryPratiche(const QStringList& pratiche, int stato, qint64 sottostato) {
  QueryPratiche q;
  // No ids give an empty statement, since an empty IN list is not valid SQL; the caller must not
  // run it.
  if (pratiche.isEmpty()) return q;
  QStringList segnaposto;
  for (const QString& id : pratiche) {
    // Three ids give "?, ?, ?". The values are bound by position, so they are appended in the
    // order their markers appear in the text.
    segnaposto << QStringLiteral("?");
    q.valori << id.toLongLong();
  }
  q.sql = QStringLiteral(
              "SELECT DATAAPERTURA, ARCHIVIOPRATICA, STATO, DESCRIZIONEBREVE, ARCHIVIOSTORICO, SOTTOSTATO, IDUNICO "
              "FROM PRATICHE WHERE IDUNICO IN (%1)")
              .arg(segnaposto.join(QStringLiteral(", ")));
  if (stato > 0) {
    q.sql += QStringLiteral(" AND STATO = ?");
    q.valori << QString::number(stato);
  }
  if (sottostato > 0) {
    q.sql += QStringLiteral(" AND SOTTOSTATO = ?");
    q.valori << sottostato;
  }
  q.sql += QStringLiteral(" ORDER BY DATAAPERTURA DESC");
  return q;
}

QString NormalizzaContoDefault(const QString& conto) {
  // "2201001" becomes "22.01.001", and so does "22.01001", whose single dot is dropped first.
  // "22.01" is short enough to stay, and "22.01.001" already has its two dots.
  if (conto.size() <= 5 || conto.count(QLatin1Char('.')) == 2) return conto;
  QString cifre = conto;
  cifre.remove(QLatin1Char('.'));
  return cifre.left(2) + QLatin1Char('.') + cifre.mid(2, 2) + QLatin1Char('.') + cifre.mid(4);
}

EsitoRinomina RinominaCodiceSoggetto(db::Table& soggetti, const QString& nuovo, QString* errore) {
  const QString codice = nuovo.toUpper();
  if (!soggetti.isActive() || soggetti.isEmpty()) return EsitoRinomina::Invariato;
  // The row's own code is ruled out here, so the count below can only find the code on other
  // subjects.
  if (codice.isEmpty() || codice == soggetti.value(QStringLiteral("CODICEUTENTE")).toString())
    return EsitoRinomina::Invariato;
  db::Session* s = soggetti.session();
  const QVariant altri = s ? db::scalar(*s, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODICEUTENTE = ?"),
                                        {codice}, errore)
                           : QVariant();
  // An invalid count means there is no session or the query failed; it must not be taken for zero,
  // or a duplicate could be written.
  if (!altri.isValid()) return EsitoRinomina::Errore;
  if (altri.toLongLong() > 0) return EsitoRinomina::GiaAssegnato;
  // A row already being edited is carried on as it is, and its pending changes are posted together
  // with the code.
  if (soggetti.state() == db::DataSetState::Browse && !soggetti.edit()) return EsitoRinomina::Errore;
  if (!soggetti.setValue(QStringLiteral("CODICEUTENTE"), codice) || !soggetti.post(errore)) {
    soggetti.cancel();
    return EsitoRinomina::Errore;
  }
  return EsitoRinomina::Rinominato;
}

bool RinominaEtichettaCampoLibero(db::Table& label, const QString& campo, const QString& nuovo) {
  if (!label.isActive() || label.isEmpty() || nuovo.isEmpty() || nuovo == label.value(campo).toString()) return false;
  // As with the code, editing starts only from browsing; a failed write is cancelled below so that
  // the label table does not stay in edit.
  if (label.state() == db::DataSetState::Browse && !label.edit()) return false;
  if (label.setValue(campo, nuovo) && label.post()) return true;
  label.cancel();
  return false;
}

CodiciDestinatario AbilitazioneCodiciDestinatario(const QString& tipo) {
  return {tipo == QLatin1String("PA"), tipo == QLatin1String("PR")};
}

bool EmailBloccate(const QString& loginSoggetto, const QString& loginCorrente) {
  // A subject without a login belongs to no user, so its addresses stay open to everyone.
  return !loginSoggetto.isEmpty() && loginSoggetto != loginCorrente;
}

}  // namespace subjects
