/*
 * Turns the values of an iter node into its icon index, label, style and status text, and writes
 * the done flag to the agenda and to-do rows linked to a task. The text and style functions work
 * only from the NodoIter they are given, so the caller must have resolved logins and child flags
 * beforehand. SegnaEventiIter is the one function here that touches the database.
 */
#include "practices/routines/TestiIter.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/servizi/ServiziAree.h"

namespace practices {

namespace {
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

// Depths 0 and 1 are their own picture index and a negative depth becomes 0. Only deeper nodes
// look at the model, ignoring case, so "modulo.pdf" gives 5.
int IconaNodoIter(const NodoIter& n) {
  if (n.profondita < 2) return qMax(0, n.profondita);
  const QString m = n.modello.toUpper();
  if (m.endsWith(QLatin1String(".PDF"))) return 5;
  if (m == QLatin1String("ESPORTAZIONE KO.P.R. II")) return 6;
  if (m == QLatin1String("ESPORTAZIONE DO.C.FA.")) return 7;
  return 2;
}

QString TestoNodoIter(const NodoIter& n) {
  QString t = n.descrizione;
  const QString fattoDa = n.profondita == 1 && n.fattoDa > 0 ? n.loginFattoDa : QString();
  const QString fattoIl = n.profondita == 1 && n.fattoIl.isValid() ? data(n.fattoIl) : QString();
  // Done text replaces assignee and due date. Doer UFF1 on 3 May 2024 gives " {FATTO DA UFF1 IL
  // 03/05/2024}"; a doer with an empty login leaves only the date.
  if (!fattoDa.isEmpty() || !fattoIl.isEmpty()) {
    if (fattoDa.isEmpty())
      t += QStringLiteral(" {FATTO IL ") + fattoIl;
    else
      t += QStringLiteral(" {FATTO DA ") + fattoDa + (fattoIl.isEmpty() ? QString() : QString(QStringLiteral(" IL ") + fattoIl));
    t += QLatin1Char('}');
  } else {
    if (n.assegnatoA > 0 && !n.loginAssegnato.isEmpty()) t += QStringLiteral(" {") + n.loginAssegnato + QLatin1Char('}');
    if (n.scadenza.isValid()) t += QStringLiteral(" {SCADE IL ") + data(n.scadenza) + QLatin1Char('}');
  }
  if (!n.note.isEmpty()) t += QStringLiteral(" [Note: ") + n.note + QLatin1Char(']');
  return t;
}

StileNodoIter DisegnaCellaIter(const NodoIter& n, bool focalizzato) {
  using C = StileNodoIter::Colore;
  StileNodoIter s;
  if (!n.modello.isEmpty() && !focalizzato) {
    s.colore = C::Evidenziato;
    s.sottolineato = true;
  }
  // Returning here keeps a done task muted even when it has a due date, which would otherwise turn
  // it red below.
  if (n.profondita == 1 && n.fattoDa > 0) {
    s.barrato = true;
    if (!focalizzato) s.colore = C::Spento;
    return s;
  }
  // Red means that a due date exists, not that it has passed; it replaces the highlight colour but
  // keeps the underline.
  if (n.profondita == 1 && n.scadenza.isValid() && !focalizzato) s.colore = C::Rosso;
  if (n.profondita == 0 && n.conFigli && n.figliTuttiFatti) {
    s.barrato = true;
    if (!focalizzato) s.colore = C::Spento;
  }
  return s;
}

QString TestoStatoIncombenza(const NodoIter& n) {
  QString t;
  if (n.assegnatoA > 0 && !n.loginAssegnato.isEmpty()) t = QStringLiteral(" Assegnato a ") + n.loginAssegnato + QLatin1Char('.');
  if (n.fattoDa > 0 && !n.loginFattoDa.isEmpty()) {
    if (!t.isEmpty()) t += QStringLiteral("\r\n");
    t += QStringLiteral(" Fatto da ") + n.loginFattoDa;
    if (n.fattoIl.isValid()) t += QStringLiteral(" il ") + data(n.fattoIl);
    t += QLatin1Char('.');
  }
  return t;
}

bool SegnaEventiIter(db::Session& s, qint64 incombenza, bool fatto, QString* errore) {
  const auto& segna = shared::ServiziAree::pratiche().segnaVoceFatta;
  db::Transaction marca(s, QStringLiteral("Eventi dell'incombenza"));
  db::Query eventi(&s);
  eventi.setSql(QStringLiteral("SELECT ID, RESOURCEID FROM SCHEDULER WHERE TIPOLINK = ? AND IDLINK = ? ORDER BY ID"));
  eventi.addBind(TipoLinkIter);
  eventi.addBind(incombenza);
  QList<shared::VoceAgendaCollegata> voci;
  for (eventi.open(errore); eventi.isActive() && !eventi.eof(); eventi.next()) {
    shared::VoceAgendaCollegata v;
    v.trovata = true;
    v.id = eventi.value(0).toLongLong();
    v.assegnatario = eventi.value(1).toLongLong();
    voci << v;
  }
  // The events are collected first and the query closed, so no cursor is open on SCHEDULER while
  // its rows are being changed.
  eventi.close();
  for (const shared::VoceAgendaCollegata& v : voci) {
    if (segna) {
      if (!segna(v, fatto)) return false;
    } else if (!s.execute(QStringLiteral("UPDATE SCHEDULER SET DONE = ? WHERE ID = ?"), {fatto, v.id}, errore)) {
      return false;
    }
  }
  if (!s.execute(QStringLiteral("UPDATE TODOLIST SET DONE = ? WHERE TIPOLINK = ? AND IDLINK = ?"),
                 {fatto, TipoLinkIter, incombenza}, errore))
    return false;
  return marca.commit(errore);
}

}  // namespace practices
