/*
 * Fills a TAnagrafica record from the practice form's datasets. The two searches walk PARTI,
 * follow a row's IDSOGGETTO into SOGGETTI, copy the first match and stop; lEmpty tells the caller
 * whether there was one. PARTI ends on its starting row, while SOGGETTI stays where the last
 * lookup left it.
 */
#include "practices/economia/AnagraficaPratica.h"

#include "platform/db/Table.h"

#include <functional>

namespace practices {

namespace {

QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString(); }

}  // namespace

void PercorriTabella(db::Table& t, const std::function<bool()>& prosegui) {
  if (!t.isActive() || t.isEmpty()) return;
  // Moving drops a pending edit: the user's typing is kept instead.
  if (t.state() != db::DataSetState::Browse) t.post();
  const qint64 corrente = t.currentKey();
  // A destructor does the restoring, so it happens after the last row, after an early stop and on
  // an exception alike. A key of 0 is not looked for.
  struct Ripristina {
    db::Table& t;
    qint64 k;
    ~Ripristina() {
      if (k) t.moveToKey(k);
    }
  } ripristina{t, corrente};
  for (bool ok = t.first(); ok && !t.eof(); ok = t.next())
    if (!prosegui()) return;
}

void LeggiAnagraficaSoggetto(const db::Table& s, TAnagrafica& a) {
  a.lPersonaFisica = testo(s, "NATURA") == QLatin1String("PERSONA FISICA");
  a.cCognomeRagSoc = testo(s, "COGNOME-RAGSOC");
  a.cNome = testo(s, "NOME");
  a.dDDiNas = s.value(QStringLiteral("DDINAS")).toDate();
  a.cLDiNas = testo(s, "LDINAS");
  a.cPDiNas = testo(s, "PDINAS");
  a.cCodFis = testo(s, "CODFIS");
  a.cPIVA = testo(s, "PIVA");
  a.cSesso = testo(s, "SESSO");
  a.cLDiRes = testo(s, "LDIRES");
  a.cPDiRes = testo(s, "PDIRES");
  a.cIDiRes = testo(s, "IDIRES");
  a.cCapDiRes = testo(s, "CAPDIRES");
  a.cNCivicoDiRes = testo(s, "NCIVICODIRES");
  a.cLSedeLeg = testo(s, "LSEDELEG");
  a.cPSedeLeg = testo(s, "PSEDELEG");
  a.cISedeLeg = testo(s, "ISEDELEG");
  a.cCapSedeLeg = testo(s, "CAPSEDELEG");
  a.cNCivicoSedeLeg = testo(s, "NCIVICOSEDELEG");
  a.cTelUff = testo(s, "TELUFF1");
  a.cTelAbi = testo(s, "TELABI1");
  a.cStatoCivile = testo(s, "SCIVILE");
  a.nIDUnico = s.value(QStringLiteral("CODICE")).toLongLong();
  a.lCalcCod = s.value(QStringLiteral("CALCCODICE")).toBool();
}

bool TrovaSoggettoParte(const db::Table& parti, db::Table& soggetti) {
  const QVariant id = parti.value(QStringLiteral("IDSOGGETTO"));
  // A null would convert to 0 and be searched for as a real code.
  if (id.isNull() || !soggetti.isActive()) return false;
  return soggetti.locate(QStringLiteral("CODICE"), {id.toLongLong()});
}

void LeggiAnagraficaPerQualita(db::Table& parti, db::Table& soggetti, TAnagrafica& a, const QString& qualita) {
  // Only the flag is reset: without a match the other fields keep what the record held before.
  a.lEmpty = true;
  PercorriTabella(parti, [&] {
    if (parti.value(QStringLiteral("QUALITA")).toString() != qualita || !TrovaSoggettoParte(parti, soggetti)) return true;
    LeggiAnagraficaSoggetto(soggetti, a);
    a.lEmpty = false;
    return false;
  });
}

void LeggiAnagraficaFirmatario(db::Table& parti, db::Table& soggetti, TAnagrafica& a) {
  a.lEmpty = true;
  // Builds the row test for either pass. The flag is captured by value because the parameter is
  // gone by the time the returned lambda runs.
  auto prendi = [&](bool soloFirmatari) {
    return [&, soloFirmatari] {
      if (soloFirmatari && !parti.value(QStringLiteral("FIRMATARIO")).toBool()) return true;
      if (!TrovaSoggettoParte(parti, soggetti)) return true;
      LeggiAnagraficaSoggetto(soggetti, a);
      a.cQualita = parti.value(QStringLiteral("QUALITA")).toString();
      a.lEmpty = false;
      return false;
    };
  };
  PercorriTabella(parti, prendi(true));
  // With party A no signatory and signatory B lacking a subject, the first pass finds nobody and
  // this one takes A, if A's subject exists.
  if (a.lEmpty) PercorriTabella(parti, prendi(false));
}

}  // namespace practices
