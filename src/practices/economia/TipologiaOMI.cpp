/*
 * Chooses the OMI type, state and price range of the current row of IMMOBILI from the quotations
 * held in OMIVALORI. ImpostaTipologiaOMI gathers the candidate types and looks for one that is
 * quoted, if need be through an estimate supplied by a service; ImpostaValoriOMIImmobile then
 * writes the result. Both use the form's own tables, so they depend on its current property and
 * also move the cursor of OMIVALORI. The total is computed apart, by a query on the practice's
 * properties.
 */
#include "practices/economia/TipologiaOMI.h"

#include "platform/db/Query.h"
#include "practices/economia/SceltePerizia.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

namespace practices {

namespace {

QString zonaPratica(const TPraticaForm& f) { return f.TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(); }

// The code of a type's description, exactly as listed ("" for any other text).
QString codiceTipologia(const QString& descrizione) {
  const int i = int(TipologieOMI().indexOf(descrizione));
  // The code is the position in the list counted from 1, in two digits: index 0 gives "01", index
  // 12 gives "13". Reordering the list would change the codes.
  return i < 0 ? QString() : QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// On success it leaves OMIVALORI on the row found, from which ImpostaValoriOMIImmobile reads the
// range.
bool quotata(TPraticaForm& f, const QString& tipo, const QString& stato) {
  db::Table& v = f.TableOMIVALORI;
  return v.isActive() && !tipo.isEmpty() && v.locate(QStringLiteral("IDTIPOLOGIA;STATO"), {tipo, stato});
}

}  // namespace

bool ScriviPeriziaConsentito(const TPraticaForm& f) { return f.diritti().modifica || f.nIDPratica() < 1; }

QString StatoPredefinitoOMI(TPraticaForm& f, const QString& tipo) {
  const QStringList stati = StatiOMI(f.TableOMIVALORI, zonaPratica(f), tipo);
  if (stati.isEmpty()) return {};
  const QString primo = stati.first();
  // The second character decides: "NORMALE" has an O there and is taken, "Normale" has an o and
  // gives way to the next state. A lone state is returned whatever its case.
  const bool maiuscolo = primo.size() > 1 && primo.at(1) >= QLatin1Char('A') && primo.at(1) <= QLatin1Char('Z');
  return maiuscolo || stati.size() < 2 ? primo : stati.at(1);
}

void ImpostaValoriOMIImmobile(TPraticaForm& f, const QString& campo, double coefficiente, const QString& stato,
                              const QString& tipo) {
  db::Table& t = f.TableIMMOBILI;
  if (!ScriviPeriziaConsentito(f) || !t.isActive() || t.isEmpty() || t.isReadOnly() || !quotata(f, tipo, stato)) return;
  const QVariant minimo = f.TableOMIVALORI.value(QStringLiteral("MIN"));
  const QVariant massimo = f.TableOMIVALORI.value(QStringLiteral("MAX"));
  // A row already being edited is not reopened, so its pending changes are posted together with
  // these values, or dropped with them if the post fails.
  if (t.state() == db::DataSetState::Browse && !t.edit()) return;
  const bool categoria = campo == QLatin1String("CATEGORIA");
  if (categoria) {
    // The inverse of codiceTipologia: "13" reads index 12. A code out of range gives an empty
    // text.
    t.setValue(QStringLiteral("OMITIPOLOGIA"), TipologieOMI().value(tipo.toInt() - 1));
    t.setValue(QStringLiteral("OMICOEFFCORRETTIVO"), coefficiente);
  }
  // When the state itself was the choice, the row already holds it and only the range changes.
  if (categoria || campo == QLatin1String("OMITIPOLOGIA")) t.setValue(QStringLiteral("OMISTATO"), stato);
  t.setValue(QStringLiteral("OMIVALMIN"), minimo);
  t.setValue(QStringLiteral("OMIVALMAX"), massimo);
  // The post runs the value's handler on the new figures.
  if (!t.post()) t.cancel();
}

void ImpostaTipologiaOMI(TPraticaForm& f, const QString& categoria, const QString& campo) {
  db::Table& t = f.TableIMMOBILI;
  if (!t.isActive() || t.isEmpty() || !f.TableOMIVALORI.isActive()) return;
  const bool daCategoria = campo == QLatin1String("CATEGORIA");
  TipologieCategoria scelta;
  if (daCategoria)
    scelta = TipologieOMIPerCategoria(categoria);
  else if (const QString c = codiceTipologia(t.value(QStringLiteral("OMITIPOLOGIA")).toString()); !c.isEmpty())
    scelta.codici = QStringList{c};
  double coefficiente = scelta.fattore;
  const QString statoCorrente = t.value(QStringLiteral("OMISTATO")).toString();
  // Falls once a candidate has been passed on for writing; the later ones can no longer change the
  // row.
  bool primo = true;
  for (QString candidato : scelta.codici) {
    // Each candidate is tried in its own default state, unless the state is the choice.
    QString stato = campo == QLatin1String("OMISTATO") ? statoCorrente : StatoPredefinitoOMI(f, candidato);
    if (quotata(f, candidato, stato)) {
      if (primo) ImpostaValoriOMIImmobile(f, campo, coefficiente, stato, candidato);
      primo = false;
      continue;
    }
    const auto& stima = shared::ServiziAree::pratiche().stimaTipologiaOMIMancante;
    if (scelta.gruppo == 0 || !stima) continue;
    QList<double> minimi;
    const QList<QPair<QString, double>> quotazioni = QuotazioniZona(f.TableOMIVALORI, zonaPratica(f));
    // The estimate receives the minimums by position, so this order must stay. A type the zone
    // does not quote counts as 0.
    for (const char* tipo : {"13", "05", "01", "19", "06"}) {
      double m = 0;
      for (const auto& [codice, minimo] : quotazioni)
        if (codice == QLatin1String(tipo)) {
          m = minimo;
          break;
        }
      minimi << m;
    }
    // The reply has the factor on its first line, in Italian notation, and the replacement type on
    // the second. "1,2" and "01" turn a coefficient of 0.8 into 0.96 and make "01" the candidate.
    // Without a second line nothing is written for this candidate.
    const QStringList parti = stima(scelta.gruppo, minimi).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (parti.isEmpty()) continue;
    bool numero = false;
    const double fattore = shared::LocaleItaliano().toDouble(parti.first(), &numero);
    if (numero) coefficiente *= fattore;
    if (parti.size() < 2) continue;
    candidato = parti.at(1);
    // The state already tried is kept if the replacement type is quoted in it.
    if (stato.isEmpty() || !quotata(f, candidato, stato)) stato = StatoPredefinitoOMI(f, candidato);
    if (primo) ImpostaValoriOMIImmobile(f, campo, coefficiente, stato, candidato);
    primo = false;
  }
}

QString CalcolaTotaleOMI(TPraticaForm& f) {
  db::Table& t = f.TableIMMOBILI;
  if (f.paginaCorrente() != PaginaPratica::Perizia || !t.isActive() || t.isEmpty() || !t.session()) return {};
  db::Query q(t.session());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDPRATICA, SUM(OMIVALORE) AS OMITOTALE FROM IMMOBILI WHERE IDPRATICA = ? GROUP BY IDPRATICA"));
  q.addBind(t.value(QStringLiteral("IDPRATICA")));
  if (!q.open() || q.eof()) return {};
  const double totale = q.value(1).toDouble();
  // The form keeps the bare number and the caller gets the formatted text. The earlier returns
  // leave the property with its previous value.
  f.setProperty("nTotalePerizia", totale);
  return shared::FormattaNumero(2, false, totale);
}

}  // namespace practices
