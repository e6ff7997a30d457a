/*
 * Works out the registration tax of a lease and writes it into two consecutive rows of the
 * numbered F23 fields in the AFFITTI record. CalcolaImposteLocazione posts the record, copies it
 * into a plain structure through datiDa, lets CalcolaImposte return either rows or a message, and
 * stores the rows with their descriptions. CalcolaImposte touches neither form nor database, so
 * its result depends only on its arguments. The other routines keep the rate, the copy fee fields
 * and the revenue office in step with the user's choices, and run by name once
 * registraRoutineLocazione has been called.
 */
#include "practices/economia/ImposteLocazione.h"

#include "practices/ServiziPratiche.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QCheckBox>
#include <QLineEdit>

namespace practices {

namespace {

constexpr double kMinimo = 67;  // the registration tax's minimum, where the act has one
// The codes that CalcolaImposte can put in its first row. RigaTributoAffitto uses them to find the
// row of an earlier calculation, so a new code there must be added here too; otherwise a second
// run would take another row.
const char* const kCodiciLocazione[] = {"107T", "108T", "115T", "112T", "110T", "113T", "114T"};

double tondo(double v) { return shared::Arrotonda(0, v); }

// The record numbers its F23 fields from 1: "CODICETRIBUTO" and 2 give CODICETRIBUTO2.
QString campoRiga(const char* nome, int riga) { return QLatin1String(nome) + QString::number(riga); }

// The description of an F23 code from TRIBUTI: the form's table when it has it
// open, else the system folder's; empty for an unknown or empty code.
QString descrizioneTributo(TPraticaForm& f, const QString& codice) {
  if (codice.isEmpty()) return {};
  db::Table& t = f.TableTRIBUTI;
  // The search moves the current row of the form's own table.
  if (t.isActive()) return t.locate(QStringLiteral("CODICE"), {codice}) ? t.value(QStringLiteral("DESCRIZIONE")).toString() : QString();
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionSYSTEM.isOpen()) return {};
  return db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT DESCRIZIONE FROM TRIBUTI WHERE CODICE = ?"), {codice}).toString();
}

DatiLocazione datiDa(const db::Table& t) {
  DatiLocazione d;
  d.tipoContratto = t.value(QStringLiteral("TIPOCONTRATTO")).toString();
  d.tipologia = t.value(QStringLiteral("TIPOLOGIACONTRATTO")).toString();
  d.durata = t.value(QStringLiteral("DURATAANNI")).toDouble();
  d.canone = t.value(QStringLiteral("CANONEANNUALE")).toDouble();
  d.aliquota = t.value(QStringLiteral("ALIQUOTAREGISTRO")).toDouble();
  d.agevolazione = t.value(QStringLiteral("AGEVOLAZIONEIMPOSTA")).toDouble();
  d.soggettoIva = t.value(QStringLiteral("SOGGETTOIVA")).toBool();
  d.applicaDiritti = t.value(QStringLiteral("APPLICAIMPTS")).toBool();
  d.dirittoCopia = t.value(QStringLiteral("IMPTS")).toDouble();
  d.numeroCopie = t.value(QStringLiteral("NUMCOPIE")).toDouble();
  // Field i becomes list index i - 1, the offset RigaTributoAffitto relies on.
  for (int i = 1; i <= 6; ++i) d.codici << t.value(campoRiga("CODICETRIBUTO", i)).toString();
  return d;
}

// A page that has no widget of this name is simply left alone.
void abilita(TPraticaForm& f, const char* nome, bool on) {
  if (auto* w = f.findChild<QWidget*>(QLatin1String(nome))) w->setEnabled(on);
}

void CambiaTipoContratto(TPraticaForm& f, const QString&) {
  db::Table& t = f.TableAFFITTI;
  if (t.isEmpty() || t.isReadOnly()) return;
  const QString tipo = t.value(QStringLiteral("TIPOCONTRATTO")).toString();
  // A type outside the list leaves the rate as it is; going on would overwrite it with the 0 of
  // AliquotaRegistroPerTipo.
  if (!TipiImmobileLocazione().contains(tipo)) return;
  // Only a table in browse state needs edit(); a row already being edited or inserted is
  // continued, and the post below saves its other changes as well.
  if (t.state() == db::DataSetState::Browse && !t.edit()) return;
  t.setValue(QStringLiteral("ALIQUOTAREGISTRO"), AliquotaRegistroPerTipo(tipo));
  t.post();
}

void CambiaApplicaDiritti(TPraticaForm& f, const QString&) {
  const bool on = !f.TableAFFITTI.isEmpty() && f.TableAFFITTI.value(QStringLiteral("APPLICAIMPTS")).toBool();
  abilita(f, "EditIMPTS", on);
  abilita(f, "EditNUMCOPIE", on);
}

// Copy fees belong to the stipulation only: the tick follows the act.
void CambiaTipologiaContratto(TPraticaForm& f, const QString&) {
  db::Table& t = f.TableAFFITTI;
  if (t.isEmpty()) return;
  const QString tipologia = t.value(QStringLiteral("TIPOLOGIACONTRATTO")).toString();
  const bool stipula = tipologia == QLatin1String("1") || tipologia == QLatin1String("2");
  abilita(f, "CheckBoxAPPLICAIMPTS", stipula);
  abilita(f, "EditIMPTS", stipula);
  abilita(f, "EditNUMCOPIE", stipula);
  // The record is written only when the tick really changes, so a mere refresh causes no edit and
  // no post.
  if (!t.isReadOnly() && t.value(QStringLiteral("APPLICAIMPTS")).toBool() != stipula &&
      (t.state() != db::DataSetState::Browse || t.edit())) {
    t.setValue(QStringLiteral("APPLICAIMPTS"), stipula);
    t.post();
  }
}

}  // namespace

// Button 1 clears the office after a confirmation; other values open the office list. The result
// is true only when the record has been posted.
bool ScegliUfficioEntrate(db::Table& t, int pulsante) {
  if (!t.isActive() || t.isEmpty() || t.isReadOnly()) return false;
  if (pulsante == 1) {
    if (!shared::ChiediConferma(QStringLiteral("Azzerare l'ufficio ed il relativo codice?"))) return false;
    if (t.state() == db::DataSetState::Browse && !t.edit()) return false;
    t.setValue(QStringLiteral("CODICEUFFICIO"), QString());
    t.setValue(QStringLiteral("UFFICIO"), QString());
    return t.post();
  }
  const QString scelta = EseguiTabellaUffici(true, t.value(QStringLiteral("CODICEUFFICIO")).toString(), 0);
  // The choice comes back as code, tab, office. An empty code leaves the record unchanged, and the
  // office is everything after the first tab.
  const QString codice = scelta.section(QLatin1Char('\t'), 0, 0);
  if (codice.isEmpty()) return false;
  if (t.state() == db::DataSetState::Browse && !t.edit()) return false;
  t.setValue(QStringLiteral("CODICEUFFICIO"), codice);
  t.setValue(QStringLiteral("UFFICIO"), scelta.section(QLatin1Char('\t'), 1));
  return t.post();
}

// The order is part of the contract: AliquotaRegistroPerTipo uses the position as its index, and
// CalcolaImposte takes the first entry as the residential type.
const QStringList& TipiImmobileLocazione() {
  static const QStringList t = {QStringLiteral("ABITATIVO"), QStringLiteral("STRUMENTALI PASSIVI I.V.A."),
                                QStringLiteral("STRUMENTALI NON PASSIVI I.V.A."), QStringLiteral("FONDI RUSTICI"),
                                QStringLiteral("ALTRI IMMOBILI")};
  return t;
}

// The rates are percentages in the order of TipiImmobileLocazione: "FONDI RUSTICI" is at index 3
// and gives 0.5. An unknown type gives 0.
double AliquotaRegistroPerTipo(const QString& tipoContratto) {
  static const double aliquote[] = {2, 1, 2, 0.5, 2};
  const qsizetype i = TipiImmobileLocazione().indexOf(tipoContratto);
  return i < 0 ? 0 : aliquote[i];
}

// Takes the first row that is empty or already holds a lease code, so repeating the calculation
// overwrites its own row. With an unrelated code in row 1 and 107T in row 2 the result is 2. It
// returns 0 when unrelated codes fill all six.
int RigaTributoAffitto(const QStringList& codici) {
  for (int i = 1; i <= 6; ++i) {
    const QString c = codici.value(i - 1);
    if (c.isEmpty()) return i;
    for (const char* l : kCodiciLocazione)
      if (c == QLatin1String(l)) return i;
  }
  return 0;
}

// A yearly rent of 6000 for 4 years at 2% gives a base of 24000 and a tax t of 480. With a legal
// rate of 2.5 the discount is 2.5 * 0.5 * 4 * 480 / 100 = 24, so act 1 pays 456 at once and act 2
// pays 480 / 4 = 120 for the first year. A refused input sets the message and leaves eseguito as
// it was.
EsitoImposte CalcolaImposte(const DatiLocazione& d, double tassoLegale) {
  EsitoImposte e;
  if (!shared::VerificaNumero(d.tipologia, false)) {
    e.messaggio = QStringLiteral("Specificare la tipologia del contratto");
    return e;
  }
  const int atto = d.tipologia.toInt();
  if (atto < 1 || atto > 8) {
    e.eseguito = true;  // an act the table does not know: nothing to write
    return e;
  }
  const int n = RigaTributoAffitto(d.codici);
  // The copy fees go in the row after the tax, so row 6 is refused as well: there is no row 7.
  if (n == 0 || n == 6) {
    e.messaggio = QStringLiteral("Nessuna riga libera nel modello F23 per le imposte del contratto: liberare due righe "
                                 "consecutive e ripetere il calcolo.");
    return e;
  }
  // These acts divide the tax by the years, so a duration of zero must be stopped before the
  // division.
  const bool annuale = atto == 2 || atto == 3 || atto == 8;
  if (annuale && d.durata <= 0) {
    e.messaggio = QStringLiteral("Specificare la durata del contratto in anni.");
    return e;
  }
  const double y = d.durata;
  double base = d.canone * y;
  // The relief is a percentage taken off the base: 30 turns 24000 into 16800.
  if (d.agevolazione > 0) base -= d.agevolazione * base / 100;
  const double t = d.aliquota * base / 100;
  // Paying the whole term at once earns half the legal rate for each year.
  const double sconto = tassoLegale * 0.5 * y * t / 100;
  // Residential property let by a party subject to VAT pays only the minimum on the extensions,
  // acts 7 and 8.
  const bool abitativoIva = d.tipoContratto == TipiImmobileLocazione().first() && d.soggettoIva;
  RigaTributo r{n, 0, {}, {}};
  bool diritti = false;
  switch (atto) {
    case 1:
      r.importo = tondo(t - sconto);
      r.codice = d.tipoContratto == QLatin1String("FONDI RUSTICI") ? QStringLiteral("108T") : QStringLiteral("107T");
      diritti = true;
      break;
    case 2:
      // A yearly share of 60 is raised to 67, while 120 stays 120.
      r.importo = t / y > kMinimo ? tondo(t / y) : kMinimo;
      r.codice = QStringLiteral("115T");
      diritti = true;
      break;
    case 3:
      // The following years carry no minimum: a share of 60 stays 60.
      r.importo = tondo(t / y);
      r.codice = QStringLiteral("112T");
      break;
    case 4:
      r.importo = kMinimo;
      r.codice = QStringLiteral("110T");
      break;
    case 5:
      r.importo = tondo(t);
      r.codice = QStringLiteral("110T");
      break;
    case 6:
      r.importo = kMinimo;
      r.codice = QStringLiteral("113T");
      break;
    case 7:
      r.importo = abitativoIva ? kMinimo : tondo(t - sconto);
      // The discount can push the tax below the minimum, so the floor is applied after it.
      if (r.importo < kMinimo) r.importo = kMinimo;
      r.codice = QStringLiteral("114T");
      r.suffisso = QStringLiteral(" - INTERA DURATA DEL CONTRATTO");
      break;
    case 8: {
      const double x = abitativoIva ? kMinimo : t / y;
      r.importo = x > kMinimo ? tondo(x) : kMinimo;
      r.codice = QStringLiteral("114T");
      r.suffisso = QStringLiteral(" - PRIMA ANNUALITA' DEL CONTRATTO");
      break;
    }
  }
  e.righe << r;
  // This row is returned even when no copy fee is due. Its zero amount and empty code then clear
  // the fee an earlier calculation left there.
  RigaTributo copie{n + 1, 0, {}, {}};
  if (diritti && d.applicaDiritti) {
    // 3 copies at 1.5 each give 4.5; this amount is not rounded.
    copie.importo = d.numeroCopie * d.dirittoCopia;
    copie.codice = QStringLiteral("964T");
  }
  e.righe << copie;
  e.eseguito = true;
  return e;
}

// The position plus one is the act number CalcolaImposte switches on, so entries may not be
// reordered or inserted in the middle.
QStringList TipologieContratto() {
  return {QStringLiteral("Stipula del contratto (unica soluzione)"),
          QStringLiteral("Stipula del contratto (annuale - prima annualità)"),
          QStringLiteral("Stipula del contratto (annuale - annualità successive)"),
          QStringLiteral("Cessione del contratto senza corrispettivo (unica soluzione)"),
          QStringLiteral("Cessione del contratto con corrispettivo (unica soluzione)"),
          QStringLiteral("Risoluzione del contratto (unica soluzione)"),
          QStringLiteral("Proroga del contratto (unica soluzione)"),
          QStringLiteral("Proroga del contratto (prima annualità)")};
}

// Both ends of a period are included. The loop does not stop at a match, so with overlapping
// periods the one with the highest IDUNICO wins. A date outside them all takes the rate of the
// first period. The result is 0 without periods or without the system archive, and then no
// discount is granted.
double TassoLegaleAllaData(const QDate& data) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionSYSTEM.isOpen()) return 0;
  db::Query q(&m->SessionSYSTEM);
  q.setReadOnly(true);
  // The root row of the periods has no dates.
  q.setSql(QStringLiteral("SELECT VALIDADA, VALIDAA, TASSO FROM TASSOLEGALE WHERE VALIDADA IS NOT NULL ORDER BY IDUNICO"));
  if (!q.open()) return 0;
  double tasso = 0, primo = 0;
  bool trovato = false;
  for (bool inizio = true; !q.eof(); q.next(), inizio = false) {
    if (inizio) primo = q.value(2).toDouble();
    const QDate da = q.value(0).toDate(), a = q.value(1).toDate();
    if (da.isValid() && a.isValid() && da <= data && data <= a) {
      tasso = q.value(2).toDouble();
      trovato = true;
    }
  }
  return trovato ? tasso : primo;
}

bool CalcolaImposteLocazione(TPraticaForm& f) {
  db::Table& t = f.TableAFFITTI;
  if (!t.isActive() || t.isEmpty()) return false;
  // Posting first brings the values still being typed into the calculation, and leaves the table
  // ready for the edit below.
  if (t.state() != db::DataSetState::Browse && !t.post()) return false;
  const EsitoImposte e = CalcolaImposte(datiDa(t), TassoLegaleAllaData(shared::Oggi()));
  if (!e.messaggio.isEmpty()) {
    shared::MostraMessaggio(e.messaggio);
    return false;
  }
  // An act outside 1 to 8 ends here as a success, with the record untouched.
  if (e.righe.isEmpty()) return true;
  if (!t.edit()) return false;
  for (const RigaTributo& r : e.righe) {
    t.setValue(campoRiga("IMPORTOTRIBUTO", r.riga), r.importo);
    t.setValue(campoRiga("CODICETRIBUTO", r.riga), r.codice);
    // Acts 7 and 8 share code 114T, so the suffix is what tells them apart in the description. The
    // empty code of an unused copy row gives an empty description.
    t.setValue(campoRiga("DESCRIZIONETRIBUTO", r.riga), QString(descrizioneTributo(f, r.codice) + r.suffisso));
  }
  return t.post();
}

// The strings are the keys under which the wiring looks the routines up, so renaming one here
// alone would detach it from its control.
void registraRoutineLocazione() {
  using C = CablaggioPratica;
  C::registraRoutine(QStringLiteral("CalcolaImposteLocazione"), [](TPraticaForm& f, const QString&) { CalcolaImposteLocazione(f); });
  C::registraRoutine(QStringLiteral("CambiaTipoContratto"), CambiaTipoContratto);
  C::registraRoutine(QStringLiteral("CambiaTipologiaContratto"), CambiaTipologiaContratto);
  C::registraRoutine(QStringLiteral("CambiaApplicaDiritti"), CambiaApplicaDiritti);
  // The office of the page in view: the lease's, else the succession's.
  C::registraRoutine(QStringLiteral("ScegliUfficioEntrate"), [](TPraticaForm& f, const QString&) {
    ScegliUfficioEntrate(f.tipoPratica() == -1 ? f.TableAFFITTI : f.TableSUCCESSIONI, 0);
  });
  C::registraRoutine(QStringLiteral("AzzeraUfficioEntrate"), [](TPraticaForm& f, const QString&) {
    ScegliUfficioEntrate(f.tipoPratica() == -1 ? f.TableAFFITTI : f.TableSUCCESSIONI, 1);
  });
}

}  // namespace practices
