#include "EstrattiVisura.h"

#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"

namespace prova {

namespace {

constexpr double kMmPerPunto = 25.4 / 72.0;
constexpr int kRighePagina = 50;

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

bool ScriviEstratto(const QString& file, const QVector<RigaEstratto>& righe) {
  report::Documento d;
  d.titolo = QStringLiteral("Visura");
  report::Carattere c;
  c.punti = 7;
  for (int i = 0; i < righe.size(); ++i) {
    if (i % kRighePagina == 0) d.pagine.append(report::Pagina{QSizeF(297, 210), {}});  // landscape, as the agency prints them
    const double y = 15 + (i % kRighePagina) * 3.6;
    for (const Cella& cella : righe[i]) {
      report::Testo t;
      t.punto = QPointF(cella.x * kMmPerPunto, y);
      t.testo = cella.testo;
      t.carattere = c;
      d.pagine.last().elementi.append(t);
    }
  }
  return report::salvaPdf(d, file);
}

// An owner's extract in the buildings cadastre: a unit with a linked row below it,
// a unit whose row number stands two lines above its sheet with two parcels on
// its row, a unit with two subs whose address stops at a variation note, and a
// heading without "(" that leaves the municipality empty.
QVector<RigaEstratto> EstrattoFabbricatiSoggetto() {
  return {
      {{300, s("Visura per soggetto")}},
      {{38.5, s("Immobili siti nel Comune di ROMA (Codice H501) - Catasto dei Fabbricati")}},
      {{38, s("N.")}, {116, s("Foglio")}, {165, s("Particella")}},
      {{38, s("1")}, {116, s("12")}, {165, s("345")}, {206, s("6")}, {238, s("1")}, {306, s("A/2")},
       {350, s("3")}, {382, s("5,5 vani")}, {505, s("Euro 1.234,56")}, {562, s("VIA ROMA, 5 piano: 1;")}},
      {{116, s("12")}, {165, s("346")}},
      {{38, s("2")}},
      {{70, s("A")}, {116, s("13")}, {165, s("10")}, {206, s("1")}, {306, s("C/6")}, {350, s("U")}, {382, s("18 m²")},
       {505, s("Euro 40,00")}},
      {{165, s("11")}, {206, s("4")}, {562, s("VIA CAVOUR n. 2;")}},
      {{38.5, s("Unità immobiliari collegate col Catasto Terreni")}},
      {{38, s("3")}, {116, s("14")}, {165, s("20")}, {206, s("1")}, {306, s("C/2")}, {382, s("250 m³")},
       {505, s("Euro 0,00")}, {562, s("VIA VERDI n. 3;")}},
      {{206, s("2")}, {562, s("VARIAZIONE del 09/11/2015 Pratica n. 123;")}},
      {{562, s("VIA ALTRA n. 9;")}},
      {{38.5, s("Immobili siti nel Comune di SENZA CODICE - Catasto dei Fabbricati")}},
      {{38, s("1")}, {116, s("15")}, {165, s("30")}, {306, s("F/1")}},
  };
}

// An owner's extract in the land cadastre of a municipality's section: a parcel
// of 1 ha 23 a 45 ca with both incomes, one of no surface and no income.
QVector<RigaEstratto> EstrattoTerreniSoggetto() {
  return {
      {{300, s("Visura per soggetto")}},
      {{38.5, s("Immobili siti nel Comune di CELANO Sezione di PAGANICA (Codice C426) - Catasto dei Terreni")}},
      {{62, s("Foglio")}, {100, s("Particella")}},
      {{62, s("5")}, {100, s("123")}, {143, s("2")}, {271, s("1")}, {292, s("23")}, {316, s("45")},
       {386, s("Euro 12,34")}, {458, s("Euro 5,60")}},
      {{62, s("5")}, {100, s("124")}, {271, s("0")}, {292, s("0")}, {316, s("0")}},
  };
}

// A per-property extract of two units: the address that follows its label, and
// the address of the last unit, which goes to the first row only.
QVector<RigaEstratto> EstrattoFabbricatiImmobile() {
  return {
      {{200, s("Visura per immobile")}},
      {{120, s("Comune di AVEZZANO (Codice A515)")}},
      {{120, s("Catasto Fabbricati")}},
      {{38, s("1")}, {116, s("7")}, {165, s("50")}, {206, s("3")}, {306, s("C/6")}, {350, s("U")}, {382, s("18 m²")},
       {505, s("Euro 40,00")}},
      {{32, s("Indirizzo")}},
      {{120, s("VIA MAZZINI n. 1 piano: T")}},
      {{38, s("2")}, {116, s("7")}, {165, s("50")}, {206, s("4")}, {306, s("A/3")}, {350, s("2")}, {382, s("4 vani")},
       {505, s("Euro 309,87")}, {562, s("VIA MAZZINI n. 1 piano: 1;")}},
  };
}

// A short per-property extract of the land cadastre.
QVector<RigaEstratto> EstrattoTerreniImmobile() {
  return {
      {{200, s("Visura sintetica per immobile")}},
      {{120, s("Comune di AVEZZANO (Codice A515)")}},
      {{120, s("Catasto Terreni")}},
      {{74, s("7")}, {120, s("51")}, {162, s("1")}, {312, s("0")}, {332, s("10")}, {352, s("5")},
       {437, s("Euro 1,50")}, {517, s("Euro 0,80")}},
  };
}

}  // namespace prova
