/*
 * Turns a finished calculation into the stored result and turns the form's grids and registrations
 * tree into text and back. ScriviRisultatoOrientamento builds a new record from the totals, the
 * inputs in the scratch record and the ticks of the check lists, then hands it to ScriviRisultati
 * if a session is set. Grids and the tree are first saved as text into the scratch memo fields,
 * and the record copies them from there, so that order matters. The save and load functions share
 * the same separators and must change together.
 */
#include "tariffs/RisultatoVQT.h"

#include "shared/dati/Numeri.h"
#include "tariffs/ScaglioniVQT.h"

#include <QAbstractItemModel>
#include <QPalette>
#include <QStandardItemModel>

#include <cmath>

namespace tariffs::vqt {

namespace {

// These two characters are the whole syntax of a stored grid: TAB ends a cell, the middle dot ends
// a row. Texts already stored become unreadable if either changes.
const QChar kTab = QLatin1Char('\t');
const QChar kPunto = QChar(0x00B7);

QString testoRimborso(const QString& titolo, double base, double perc, double importo) {
  return titolo + kAcapo + QStringLiteral("Conglobamento esposti ai sensi dell'articolo 4 del ") +
         QStringLiteral("Decreto Ministeriale del 25/03/1966") + kAcapo + QStringLiteral("TOTALE € ") + M(base) +
         QStringLiteral(" x ") + M(perc) + QStringLiteral("% = € ") + M(importo) + kAcapo;
}

QString migliaia(double x) { return shared::FormattaNumero(2, false, x); }

// Copies the numbered fields from primo to ultimo, both included. The key is inserted even when
// the source has no such field, so the result has the same set of fields whatever was filled in.
void gruppo(const Record& da, Record* a, const char* nome, int primo, int ultimo) {
  for (int i = primo; i <= ultimo; ++i) {
    const QString c = QString::fromLatin1(nome) + QString::number(i);
    a->insert(c, da.value(c));
  }
}

// Entry k of a check list sets the field of `numero(k)`; a list longer than its
// fields keeps its first entries.
void spunte(const ContestoVQT& ctx, const char* lista, int quante, Record* r,
            const std::function<QString(int)>& campo) {
  // An unknown list name gives an empty vector, and then none of its fields is set.
  const QVector<bool> v = ctx.spunte.value(QString::fromLatin1(lista));
  for (int k = 0; k < v.size() && k < quante; ++k) r->insert(campo(k), v.at(k));
}

QString logic(int n) { return QStringLiteral("LOGIC") + QString::number(n); }
QString templ(int n) { return QStringLiteral("TEMPL") + QString::number(n); }

// The grid named `nome` saved into the scratch record's `campo`, when it has columns.
void salvaGriglia(ContestoVQT& ctx, const char* nome, const char* campo) {
  const QAbstractItemModel* g = ctx.griglie.value(QString::fromLatin1(nome));
  // When the grid is absent or has no columns the scratch field is not touched, so a text already
  // there remains and is what the result copies.
  if (g && g->columnCount() > 0) ctx.temporaneo.insert(QString::fromLatin1(campo), TestoGriglia(*g));
}

QString testoCella(const QVariant& v) {
  // A number in the Italian form without thousands separators, whatever the process's locale.
  const QLocale& it = shared::LocaleItaliano();
  bool numero = false;
  double x = 0;
  // Numeric variants are taken as they are; other values are tried as Italian text, so a cell
  // typed as "5,00" is also normalised, to "5".
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
    x = v.toDouble();
    numero = true;
  } else {
    const QString t = v.toString().trimmed();
    if (!t.isEmpty()) x = it.toDouble(t, &numero);
  }
  QString t;
  // Infinite and not-a-number values keep their plain text.
  if (numero && std::isfinite(x)) {
    t = it.toString(x, 'f', 6);
    t.remove(it.groupSeparator());
    // Zeros are cut only behind the decimal comma: 1234.5 goes from "1.234,500000" to "1234,5",
    // and 100 ends as "100" because the loop stops at the comma, which is then dropped.
    if (t.contains(it.decimalPoint())) {
      while (t.endsWith(QLatin1Char('0'))) t.chop(1);
      if (t.endsWith(it.decimalPoint())) t.chop(1);
    }
  } else {
    t = v.toString();
  }
  // A separator left inside a cell would shift every later cell when CaricaGrigliaDaTesto counts
  // positions.
  t.replace(kTab, QLatin1Char(' '));
  t.replace(kPunto, QLatin1Char(' '));
  return t;
}

}  // namespace

void CalcolaRimborsoSpese(RimborsoSpese* r1, double base1, double perc1, double base2, double perc2, RimborsoSpese* r2,
                          double base3, double perc3, RimborsoSpese* r3, bool fasi) {
  struct Slot {
    RimborsoSpese* r;
    double base, perc;
    const char* titoloFase;
  };
  const Slot slots[] = {{r1, base1, perc1, "RIMBORSO SPESE - PROGETTAZIONE"},
                        {r2, base2, perc2, "RIMBORSO SPESE - DIREZIONE LAVORI"},
                        {r3, base3, perc3, "RIMBORSO SPESE - CONTABILITA' LAVORI"}};
  for (const Slot& s : slots) {
    // A null pointer or a percentage of 0 or less leaves the slot as the caller prepared it, so
    // old contents are not cleared here. A base of 1000 at 5 gives 50.
    if (!s.r || s.perc <= 0) continue;
    s.r->importo = s.base * (s.perc / 100);
    s.r->testo = testoRimborso(fasi ? QString::fromLatin1(s.titoloFase) : QStringLiteral("RIMBORSO SPESE"), s.base, s.perc,
                               s.base * s.perc / 100);
  }
}

QString DidascaliaDiCui(double vacazioni, double rimborsi) {
  if (vacazioni > 0 && rimborsi > 0)
    return QStringLiteral("di cui [onorari a vacazione = ") + migliaia(vacazioni) + QStringLiteral(" | ") +
           QStringLiteral("rimborso spese = ") + migliaia(rimborsi) + QLatin1Char(']');
  if (vacazioni > 0) return QStringLiteral("di cui [onorari a vacazione = ") + migliaia(vacazioni) + QStringLiteral("] ");
  if (rimborsi > 0) return QStringLiteral("di cui [rimborso spese = ") + migliaia(rimborsi) + QLatin1Char(']');
  // With neither part above 0 the caption is an empty string.
  return {};
}

bool ScriviRisultatoOrientamento(ContestoVQT& ctx, const QString& descrizione, const QString& calcoli, double totale,
                                 double totaleVacazioni, double rimborso1, const QString& descRimborso1, double rimborso2,
                                 const QString& descRimborso2, double rimborso3, const QString& descRimborso3) {
  QString d = descrizione;
  // The calculations join the description only when the option is on and there are any; CALCOLI
  // keeps them separately in either case.
  if (!calcoli.isEmpty() && ctx.descrizioneCalcoli) d = d.isEmpty() ? calcoli : d + kAcapo + calcoli;
  Record r;
  r.insert(QStringLiteral("TIPO"), 8);
  r.insert(QStringLiteral("TARIFFATIPO"), ctx.idVoce);
  r.insert(QStringLiteral("DESCRIZIONE"), d);
  r.insert(QStringLiteral("CALCOLI"), calcoli);
  r.insert(QStringLiteral("ESENTE"), false);
  r.insert(QStringLiteral("TOTALE"), shared::Arrotonda(2, totale));
  r.insert(QStringLiteral("TOTALEVACAZIONI"), shared::Arrotonda(2, totaleVacazioni));
  // The expenses are stored as passed, while the two totals above are rounded to the cent.
  r.insert(QStringLiteral("RIMBORSOSPESE1"), rimborso1);
  r.insert(QStringLiteral("RIMBORSOSPESE2"), rimborso2);
  r.insert(QStringLiteral("RIMBORSOSPESE3"), rimborso3);
  r.insert(QStringLiteral("DESCRIMBORSOSPESE1"), descRimborso1);
  r.insert(QStringLiteral("DESCRIMBORSOSPESE2"), descRimborso2);
  r.insert(QStringLiteral("DESCRIMBORSOSPESE3"), descRimborso3);
  // A reference, not a copy: memo texts that salvaGriglia puts into the scratch record below are
  // visible through it.
  const Record& t = ctx.temporaneo;
  gruppo(t, &r, "DESCRIZIONE", 1, 10);
  gruppo(t, &r, "NUM", 1, 10);
  // The upper limit must reach the last price a section uses, IMPORTO37 in the copies of item 75;
  // likewise TEMPN must reach 30, which holds a count in items 74 and 75.
  gruppo(t, &r, "IMPORTO", 1, 37);
  gruppo(t, &r, "PERC", 1, 3);
  r.insert(QStringLiteral("PERCSPESE"), t.value(QStringLiteral("PERCSPESE")));
  gruppo(t, &r, "LOGICSPESE", 1, 2);
  gruppo(t, &r, "TEMPN", 1, 30);
  gruppo(t, &r, "TEMPA", 1, 2);
  const int id = ctx.idVoce;
  if (id == 73) {
    // The grid and the tree must be saved before MEMO1 to MEMO3 are copied, or the result would
    // carry the previous texts.
    salvaGriglia(ctx, "cxGridDOMVOLTURATableView1", "MEMO2");
    if (ctx.volture) ctx.temporaneo.insert(QStringLiteral("MEMO3"), TestoVolture(*ctx.volture));
    gruppo(ctx.temporaneo, &r, "MEMO", 1, 3);
    gruppo(t, &r, "LOGIC", 1, 20);
    gruppo(t, &r, "TEMPL", 1, 8);
  } else if (id == 74 || id == 75) {
    salvaGriglia(ctx, id == 74 ? "cxGridTableViewRIMBORSOSPESE" : "cxGridTableViewRIMBORSOSPESEBIS", "MEMO2");
    gruppo(ctx.temporaneo, &r, "MEMO", 1, 3);
  } else if (id >= 150 && id <= 158) {
    r.insert(logic(1), t.value(logic(1)));
    // LOGIC1 comes from the scratch record, then the two lists fill LOGIC2 to LOGIC6 and LOGIC7 to
    // LOGIC19.
    spunte(ctx, "cxCheckListBoxSICUREZZA", 5, &r, [](int k) { return logic(k + 2); });
    spunte(ctx, "cxCheckListBoxMAGGIORAZIONISIC", 13, &r, [](int k) { return logic(k + 7); });
  } else if (id >= 159 && id <= 167) {
    spunte(ctx, "cxCheckListBoxCOSTRDMPROGPREL", 9, &r, [](int k) { return logic(k + 1); });
    spunte(ctx, "cxCheckListBoxCOSTRDMPROGDEF", 9, &r, [](int k) { return logic(k + 10); });
    // This list straddles two field families: entries 0 and 1 go to LOGIC19 and LOGIC20, entries 2
    // to 4 to TEMPL1 to TEMPL3. The next list continues at TEMPL4, so the four lists fill 20 LOGIC
    // and 8 TEMPL fields without overlap.
    spunte(ctx, "cxCheckListBoxCOSTRDMPROGESEC", 5, &r, [](int k) { return k < 2 ? logic(k + 19) : templ(k - 1); });
    spunte(ctx, "cxCheckListBoxCOSTRDMPROGDIRLAVORI", 5, &r, [](int k) { return templ(k + 4); });
  } else if (id == 172) {
    salvaGriglia(ctx, "cxGridRIMBORSOSPESENONIMPONIBILITableView", "MEMO1");
    r.insert(QStringLiteral("MEMO1"), ctx.temporaneo.value(QStringLiteral("MEMO1")));
  } else {
    gruppo(t, &r, "LOGIC", 1, 20);
    gruppo(t, &r, "TEMPL", 1, 8);
    gruppo(t, &r, "MEMO", 1, 3);
  }
  // Kept in the context before the write, so the record is available there even if storing it
  // fails.
  ctx.risultato = r;
  // The split says, to the cent, what the fee line and its expense lines receive.
  ctx.didascaliaVacazioni = DidascaliaDiCui(shared::Arrotonda(2, totaleVacazioni), shared::Arrotonda(2, rimborso1) +
                                                                                      shared::Arrotonda(2, rimborso2) +
                                                                                      shared::Arrotonda(2, rimborso3));
  // Without a session nothing is stored and the calculation still counts as written. On failure
  // `scritto` is not set.
  if (ctx.sistema && !ScriviRisultati(*ctx.sistema, r, &ctx.errore)) return false;
  ctx.scritto = true;
  return true;
}

// A grid with captions A and B and one row holding x and 3.5 becomes 2 TAB A TAB B TAB · x TAB 3,5
// TAB ·, without the blanks shown here.
QString TestoGriglia(const QAbstractItemModel& g) {
  const int n = g.columnCount();
  if (n == 0) return {};
  QString s = QString::number(n) + kTab;
  for (int c = 0; c < n; ++c) s += testoCella(g.headerData(c, Qt::Horizontal).toString()) + kTab;
  s += kPunto;
  for (int r = 0; r < g.rowCount(); ++r) {
    for (int c = 0; c < n; ++c) {
      const QVariant v = g.data(g.index(r, c), Qt::EditRole);
      // An empty cell still leaves its TAB, which keeps the later cells in position.
      s += (v.isNull() || v.toString().isEmpty() ? QString() : testoCella(v)) + kTab;
    }
    s += kPunto;
  }
  return s;
}

void CaricaGrigliaDaTesto(QStandardItemModel* g, const QString& testo) {
  g->removeRows(0, g->rowCount());
  if (testo.isEmpty()) return;
  const QStringList segmenti = testo.split(kPunto, Qt::SkipEmptyParts);
  // The first segment is the count with the captions, so it is not a row. Rows of empty cells
  // still hold TABs and are therefore not skipped by the split.
  const int righe = int(segmenti.size()) - 1;
  QStringList voci = testo.split(kTab);
  // Each row's first cell arrives with the dot that closed the row before it, and that dot has to
  // be removed.
  for (QString& v : voci) v.remove(kPunto);
  bool ok = false;
  const int n = voci.value(0).toInt(&ok);
  if (!ok || n <= 0 || righe <= 0) return;
  g->setRowCount(righe);
  for (int r = 0; r < righe; ++r)
    for (int k = 0; k < n && k < g->columnCount(); ++k) {
      // Skips the count and the n captions. With 2 columns, row 0 starts at entry 3 and row 1 at
      // entry 5. The step is the stored n, even when the grid now has fewer columns and the extra
      // cells are ignored.
      const int i = n + 1 + r * n + k;
      g->setItem(r, k, new QStandardItem(voci.value(i)));
    }
}

QString TestoVolture(const QAbstractItemModel& a) {
  QString s;
  for (int r = 0; r < a.rowCount(); ++r) {
    const QModelIndex richiesta = a.index(r, 0);
    s += QStringLiteral("0") + kTab + testoCella(a.data(richiesta, Qt::EditRole)) + kAcapo;
    // Notes are children of the request's first column, which is also where CaricaVoltureDaMemo
    // attaches them.
    for (int f = 0; f < a.rowCount(richiesta); ++f)
      s += QStringLiteral("1") + kTab + testoCella(a.data(a.index(f, 0, richiesta), Qt::EditRole)) + kTab +
           testoCella(a.data(a.index(f, 1, richiesta), Qt::EditRole)) + kAcapo;
  }
  return s;
}

// The two items belong to nobody yet; the caller must append them to a model, which then owns
// them.
QList<QStandardItem*> RichiestaVoltura(const QString& testo) {
  auto* particelle = new QStandardItem();
  particelle->setFlags(particelle->flags() & ~Qt::ItemIsEditable);
  particelle->setBackground(QPalette().color(QPalette::ToolTipBase));
  return {new QStandardItem(testo), particelle};
}

void CaricaVoltureDaMemo(QStandardItemModel* a, const QString& testo) {
  a->removeRows(0, a->rowCount());
  QStandardItem* richiesta = nullptr;
  for (const QString& riga : testo.split(kAcapo, Qt::SkipEmptyParts)) {
    const QStringList v = riga.split(kTab);
    if (riga.startsWith(QLatin1Char('0'))) {
      const QList<QStandardItem*> nuova = RichiestaVoltura(v.value(1));
      richiesta = nuova.first();
      a->appendRow(nuova);
    } else if (riga.startsWith(QLatin1Char('1')) && richiesta) {
      // A note goes under the latest request read; notes before the first request are dropped.
      auto* nota = new QStandardItem(v.value(1));
      auto* particelle = new QStandardItem();
      bool ok = false;
      const double n = shared::LocaleItaliano().toDouble(v.value(2), &ok);
      // Stored as a number, not text. If the parcels are missing or do not parse, the cell stays
      // empty.
      if (v.size() > 2 && ok) particelle->setData(n, Qt::EditRole);
      richiesta->appendRow({nota, particelle});
    }
  }
}

}  // namespace tariffs::vqt
