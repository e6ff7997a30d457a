// Opening the fee-note designer on a model of 400 elements (40 panels holding 9
// labels each): the working copy made, every view built in tree order and the
// mover armed, against the floor: a bare QGraphicsScene filled with the same 40
// rectangles and 360 texts, the texts parented to their rectangles. Wall time of
// both, and the ratio (aim: at most 3). A second figure leaves the archive out:
// the same rows, read beforehand, made into views and handed to an armed mover.

#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/Mover.h"
#include "printing/designer/VisteElementi.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QHash>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Together with the next constant this gives 40 * (1 + 9) = 400 elements. The fills, the scene and
// the summary's label all take their size from these two, so a change here keeps both sides of the
// ratio equal.
constexpr int kPannelli = 40;
constexpr int kEtichettePerPannello = 9;
// The table name is written out again in the two INSERT statements, so both places must change
// together.
const QString kModello = QStringLiteral("_BENCH");

// The folder is declared before the session's owner: members are destroyed in reverse order, so
// the database closes before its folder is removed. The flag turns true after a successful commit
// and not before.
struct Archivio {
  QTemporaryDir cartella;
  std::unique_ptr<shared::DatiMainForm> main = std::make_unique<shared::DatiMainForm>();
  bool ok = false;
};
// A plain global rather than a function static, so that main can free it while the QApplication
// still lives.
std::unique_ptr<Archivio> gArchivio;

QString testoEtichetta(int p, int e) { return QStringLiteral("$FATTURE.CAMPO%1$ etichetta %2").arg(p).arg(e); }
// Two columns of twenty panels, all inside the 641 x 907 page: panel 39 lies at x 10 + 315 = 325
// and y 10 + 19 * 44 = 846, ending at 625 and 888.
QRect posizionePannello(int p) { return QRect(10 + (p % 2) * 315, 10 + (p / 2) * 44, 300, 42); }

Archivio& archivio() {
  // A failed creation is kept too: later calls get the same object with its flag still false, and
  // do not try again.
  if (gArchivio) return *gArchivio;
  gArchivio = std::make_unique<Archivio>();
  Archivio& a = *gArchivio;
  db::Session& s = a.main->SessionDATA;
  if (!s.openLocal(a.cartella.path()) || !s.createTable(printing::DefinizioneModello(kModello))) return a;
  // The designer form is given no session by its caller, so the data object is registered here.
  // Ownership stays with the archive, and main has to withdraw the pointer before freeing it.
  shared::ImpostaMainForm(a.main.get());
  db::Transaction tr(s, QStringLiteral("riempimento"));
  QSqlQuery q(s.connection());
  // Identifiers are counted here so that a label can name its panel without asking the database:
  // panel 0 gets 1 and its labels 2 to 10, panel 1 gets 11.
  qint64 id = 0;
  const QString sinistra = db::nomeSql(QStringLiteral("LEFT")), alto = db::nomeSql(QStringLiteral("TOP"));
  for (int p = 0; p < kPannelli; ++p) {
    const QRect r = posizionePannello(p);
    // Prepared again for each panel because the same query object holds the label statement in
    // between. The parent -1 marks an element lying directly on the page.
    q.prepare(QStringLiteral("INSERT INTO _BENCH (IDUNICO, PADRE, TIPO, %1, %2, WIDTH, HEIGHT, FONTCOLOR) VALUES (?, -1, 1, ?, ?, ?, ?, 16777215)").arg(sinistra, alto));
    const qint64 pannello = ++id;
    for (const QVariant& v : QVariantList{pannello, r.x(), r.y(), r.width(), r.height()}) q.addBindValue(v);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    for (int e = 0; e < kEtichettePerPannello; ++e) {
      q.prepare(QStringLiteral("INSERT INTO _BENCH (IDUNICO, PADRE, TIPO, %1, %2, WIDTH, HEIGHT, CAPTION, FONTNAME, FONTSIZE, ALLINEAMENTO) "
                               "VALUES (?, ?, 2, ?, ?, 95, 13, ?, 'Arial', 7, 'Sinistra')").arg(sinistra, alto));
      // The values follow the order of the placeholders. Labels sit three to a row, relative to
      // their panel: label 7 goes to 5 + 1 * 97 = 102, 2 + 2 * 13 = 28, and its bottom at 41 still
      // fits the height of 42.
      for (const QVariant& v : QVariantList{++id, pannello, 5 + (e % 3) * 97, 2 + (e / 3) * 13, testoEtichetta(p, e)}) q.addBindValue(v);
      if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    }
  }
  q.finish();
  a.ok = tr.commit();
  return a;
}

// The archive is made before the loop, so filling it is not timed. The form is built and destroyed
// inside, so both count.
void BM_AperturaDesigner(benchmark::State& state) {
  if (!archivio().ok) {
    state.SkipWithError("archivio di prova non creato");
    return;
  }
  for (auto _ : state) {
    printing::DesignParcellaForm f(0, kModello);
    if (!f.Apri()) {
      state.SkipWithError("modello non aperto");
      return;
    }
    // 1 is the identifier of the first panel, as the counter in the fill starts there.
    benchmark::DoNotOptimize(f.vista(1));
  }
}

void BM_ScenaGrezza(benchmark::State& state) {
  const QFont carattere(QStringLiteral("Arial"), 7);
  for (auto _ : state) {
    QGraphicsScene scena(0, 0, 641, 907);
    for (int p = 0; p < kPannelli; ++p) {
      const QRect r = posizionePannello(p);
      // Drawn at the origin and then moved, so that the texts' positions count from the panel's
      // corner, as they do in the model's rows.
      QGraphicsRectItem* pannello = scena.addRect(0, 0, r.width(), r.height(), QPen(Qt::black), QBrush(Qt::white));
      pannello->setPos(r.topLeft());
      for (int e = 0; e < kEtichettePerPannello; ++e) {
        // The parent given here both puts the text in the scene and owns it; the scene frees the
        // panels, and they their texts, at the end of each iteration.
        auto* t = new QGraphicsSimpleTextItem(testoEtichetta(p, e), pannello);
        t->setFont(carattere);
        t->setPos(5 + (e % 3) * 97, 2 + (e / 3) * 13);
      }
    }
    benchmark::DoNotOptimize(scena.items().size());
  }
}

// The mover's designer, doing nothing: no mouse reaches the views here.
struct DesignerFermo : printing::DesignerDelMover {
  void ScrollBoxMAINSetFocus() override {}
  void PanelClick(QWidget*, const QPoint&) override {}
  void WritePosFocusedControl() override {}
  void WriteDimFocusedControl() override {}
};

// The same elements as the archive's, with the same numbering, but built in memory before the
// loop: neither SQL nor the making of the rows enters the figure.
void BM_VisteEMover(benchmark::State& state) {
  // The rows as the designer reads them, panels before their labels.
  QVector<QVariantMap> righe;
  qint64 id = 0;
  for (int p = 0; p < kPannelli; ++p) {
    const QRect r = posizionePannello(p);
    const qint64 pannello = ++id;
    righe.append({{QStringLiteral("IDUNICO"), pannello}, {QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), 1}, {QStringLiteral("LEFT"), r.x()},
                  {QStringLiteral("TOP"), r.y()}, {QStringLiteral("WIDTH"), r.width()}, {QStringLiteral("HEIGHT"), r.height()},
                  {QStringLiteral("FONTCOLOR"), 16777215}});
    for (int e = 0; e < kEtichettePerPannello; ++e)
      righe.append({{QStringLiteral("IDUNICO"), ++id}, {QStringLiteral("PADRE"), pannello}, {QStringLiteral("TIPO"), 2},
                    {QStringLiteral("LEFT"), 5 + (e % 3) * 97}, {QStringLiteral("TOP"), 2 + (e / 3) * 13}, {QStringLiteral("WIDTH"), 95},
                    {QStringLiteral("HEIGHT"), 13}, {QStringLiteral("CAPTION"), testoEtichetta(p, e)}, {QStringLiteral("FONTNAME"), QStringLiteral("Arial")},
                    {QStringLiteral("FONTSIZE"), 7}, {QStringLiteral("ALLINEAMENTO"), QStringLiteral("Sinistra")}});
  }
  for (auto _ : state) {
    // The order of these locals matters: they go in reverse, so the mover is destroyed before the
    // page that owns the views, and the designer it refers to outlives both.
    DesignerFermo designer;
    QWidget pagina;
    pagina.resize(641, 907);
    printing::Mover mover(designer);
    QHash<qint64, QWidget*> viste;
    for (const QVariantMap& r : righe) {
      const qint64 padre = r.value(QStringLiteral("PADRE")).toLongLong();
      // A parent must already be in the hash: for an unknown identifier value() gives null, and
      // the view would be created without a parent.
      QWidget* v = printing::CreaVistaElemento(r, padre == -1 ? &pagina : viste.value(padre));
      viste.insert(r.value(QStringLiteral("IDUNICO")).toLongLong(), v);
      mover.Add(v);
    }
    mover.SwitchEnabled(true);
    benchmark::DoNotOptimize(viste.size());
  }
}

BENCHMARK(BM_AperturaDesigner)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_VisteEMover)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ScenaGrezza)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Set before the QApplication, which picks its platform plugin when constructed. It replaces
  // whatever the environment holds.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  const std::string elementi = std::to_string(kPannelli * (1 + kEtichettePerPannello)) + " elementi";
  r.confronta("apertura del designer su " + elementi + "/scena nuda", "BM_AperturaDesigner", "BM_ScenaGrezza", 3);
  r.confronta("viste e mover su " + elementi + "/scena nuda", "BM_VisteEMover", "BM_ScenaGrezza", 3);
  // The registered pointer is cleared first, so nothing can reach the data object through it once
  // the archive is gone.
  shared::ImpostaMainForm(nullptr);
  gArchivio.reset();
  return r.esito("bench_designer");
}
