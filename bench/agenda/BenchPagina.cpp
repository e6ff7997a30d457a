// The agenda page over a SCHEDULER holding a few thousand events in one month, on
// SQLite, each against its raw floor in the same run: painting the month view
// against bare QPainter drawing of the same boxes and texts on the same day grid,
// and building the list (the memory table with its completion pass) against the bare
// query reading the same rows. The closing line gives the two ratios; the aim is 3
// or less.

#include "agenda/pagina/ElencoAgenda.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

using namespace agenda;

namespace {

constexpr int Eventi = 3000;

// Members are destroyed in reverse order, and the order matters: the view is given a bare pointer
// to the storage, and the storage one to the session, so each must be declared after what it uses,
// with the temporary folders first.
struct Ambiente {
  QTemporaryDir sistemaDir, archivioDir, file;
  db::Session sistema{QStringLiteral("BenchPaginaSistema")};
  db::Session dati{QStringLiteral("BenchPaginaDati")};
  std::unique_ptr<SchedulerDBStorage> storage;
  std::unique_ptr<VistaAgenda> vista;
  QImage tela{1200, 800, QImage::Format_ARGB32_Premultiplied};
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Builds the environment on the first call and returns the same object afterwards. Any failed step
// returns early with ok still false; later calls do not try again, so every benchmark must test ok
// before it uses the storage or the view.
Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  // The system tables are opened from a copy in a temporary folder, and the chain stops at the
  // first step that fails.
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.sistemaDir.path() + QStringLiteral("/sistema.db")) ||
      !a.sistema.openFile(a.sistemaDir.path() + QStringLiteral("/sistema.db")) || !a.dati.openLocal(a.archivioDir.path()))
    return a;
  shared::SystemPath = a.sistemaDir.path();
  for (const char* t : {"SCHEDULER", "SOGGETTI", "TODOLIST"})
    if (archive::CreaTabelleArchivio(a.dati, a.sistema, a.file.path(), QLatin1String(t), false) != archive::EsitoCreazione::Eseguita)
      return a;
  a.dati.execute(QStringLiteral("INSERT INTO SOGGETTI (CODICE, UTENTI, LOGIN) VALUES (1, 'SI', 'MARIO')"));
  // One transaction holds all the inserts; otherwise SQLite would commit each of the 3000 rows
  // separately.
  a.dati.begin();
  QSqlQuery q(a.dati.connection());
  // The eight placeholders are bound by position, so the addBindValue calls below must keep the
  // order of the columns.
  q.prepare(QStringLiteral("INSERT INTO SCHEDULER (TYPE, START, FINISH, CAPTION, OPTIONS, PARENTID, RECURRENCEINDEX, RESOURCEID, "
                           "STATE, LABELCOLOR, PRIVATE, DONE, MESSAGE, LOCATION) VALUES (0, ?, ?, ?, 2, -1, -1, 1, 2, ?, ?, ?, ?, ?)"));
  const QDateTime base(QDate(2025, 6, 1), QTime(7, 0));
  for (int i = 0; i < Eventi; ++i) {
    // Spreads the starts over 4320 ten-minute slots, that is 30 days. 7919 shares no factor with
    // 4320, so the 3000 events get distinct slots: i = 1 gives slot 3599, which is 26 June at
    // 06:50. The qint64 cast makes the product 64-bit.
    const QDateTime inizio = base.addSecs(static_cast<qint64>(i) * 7919 % (30 * 86400 / 600) * 600);
    q.addBindValue(inizio);
    q.addBindValue(inizio.addSecs(3600));
    q.addBindValue(QStringLiteral("Appuntamento %1").arg(i));
    q.addBindValue(i % 3 ? 536870912 : 255);
    q.addBindValue(i % 11 == 0);
    q.addBindValue(i % 13 == 0);
    q.addBindValue(QStringLiteral("Note dell'appuntamento %1").arg(i));
    q.addBindValue(QStringLiteral("Ufficio %1").arg(i % 9));
    if (!q.exec()) return a;
  }
  q.finish();
  a.dati.commit();
  a.storage = std::make_unique<SchedulerDBStorage>(&a.dati);
  if (!a.storage->Apri()) return a;
  a.storage->SetFiltroRisorsa(1);
  a.storage->ImpostaRisorsa(1, QStringLiteral("MARIO"));
  a.storage->FullRefresh();
  a.vista = std::make_unique<VistaAgenda>();
  // The widget takes the size of the image, so that render fills it exactly.
  a.vista->resize(a.tela.size());
  a.vista->impostaStorage(a.storage.get(), 1);
  a.vista->mostra(ModoVista::Mese, QDate(2025, 6, 1));
  a.vista->render(&a.tela);  // the layout is made by the first paint, as on screen
  // Refuses to measure unless every inserted row was loaded and the view shows at least as many
  // events; a partial load would make the ratios look better than they are.
  a.ok = a.storage->EventCount() == Eventi && a.vista->eventiMostrati().size() >= Eventi;
  return a;
}

// Declares the environment under the given name and leaves the calling function if it is not
// usable. It relies on a benchmark::State called st and on a function returning void.
#define RICHIEDI_AMBIENTE(a)                                  \
  Ambiente& a = ambiente();                                   \
  if (!a.ok) {                                                \
    st.SkipWithError("archivio di prova non disponibile");    \
    return;                                                   \
  }

void BM_DisegnoMese(benchmark::State& st) {
  RICHIEDI_AMBIENTE(a)
  for (auto _ : st) {
    // ambiente() has already painted once, so the loop times repeated paints of an unchanged view.
    a.vista->render(&a.tela);
    benchmark::DoNotOptimize(a.tela.bits());
  }
  st.counters["scatole"] = double(a.vista->scatoleDisegnate().size());
}

// Takes the boxes and texts from the view's own last paint, before timing starts, so both sides
// draw the same number of them.
void BM_DisegnoNudo(benchmark::State& st) {
  RICHIEDI_AMBIENTE(a)
  const QList<QPair<QRect, QString>> scatole = a.vista->scatoleDisegnate();
  // Whole-number division gives cells of 171 by 129 pixels under a strip of 22 for the header;
  // cell 8, second column of the second row, starts at (171, 151).
  const int w = a.tela.width() / 7, h = (a.tela.height() - 22) / 6;
  for (auto _ : st) {
    QPainter p(&a.tela);
    p.fillRect(a.tela.rect(), Qt::white);
    for (int c = 0; c < 42; ++c) {
      const QRect cella((c % 7) * w, 22 + (c / 7) * h, w, h);
      // drawRect draws its outline one pixel beyond the width and height, hence the -1 that keeps
      // it inside the cell.
      p.drawRect(cella.adjusted(0, 0, -1, -1));
      p.drawText(cella.adjusted(4, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, QString::number(c % 30 + 1));
    }
    for (const auto& [r, t] : scatole) {
      p.setBrush(QColor(200, 220, 250));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.drawText(r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("09:00 ") + t);
    }
    p.end();
    benchmark::DoNotOptimize(a.tela.bits());
  }
}

void BM_CostruzioneElenco(benchmark::State& st) {
  RICHIEDI_AMBIENTE(a)
  FiltroElenco f;
  // 231 of the rows have DONE set and the bare query does not filter on it, so the list must take
  // them in too for the two to read the same rows.
  f.terminati = true;
  for (auto _ : st) benchmark::DoNotOptimize(CostruisciElenco(a.dati, f, OrdineElenco{}, 1));
}

void BM_QueryNuda(benchmark::State& st) {
  RICHIEDI_AMBIENTE(a)
  for (auto _ : st) {
    QSqlQuery q(a.dati.connection());
    // Must be set before the query runs; it spares Qt from caching rows already passed.
    q.setForwardOnly(true);
    // Every row has RESOURCEID 1, so the condition lets all 3000 through, private ones included.
    q.prepare(QStringLiteral("SELECT * FROM SCHEDULER WHERE (RESOURCEID = ? OR PRIVATE IS NULL OR PRIVATE = 0) ORDER BY START DESC, ID"));
    q.addBindValue(1);
    q.exec();
    const int colonne = q.record().count();
    int n = 0;
    QVariant v;
    while (q.next()) {
      // Reading each value makes the floor pay for the conversion to QVariant, not just for
      // stepping through the rows.
      for (int c = 0; c < colonne; ++c) v = q.value(c);
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}

BENCHMARK(BM_DisegnoMese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisegnoNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostruzioneElenco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryNuda)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // QApplication chooses its platform plugin when constructed, so this must come first; a value
  // already set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  shared::AgendaAggiornabile = true;
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // The last two names must match the benchmark functions registered above.
  r.confronta("vista mensile di " + std::to_string(Eventi) + " eventi/disegno nudo", "BM_DisegnoMese", "BM_DisegnoNudo", 3);
  r.confronta("elenco di " + std::to_string(Eventi) + " eventi/query nuda", "BM_CostruzioneElenco", "BM_QueryNuda", 3);
  // The global holds a widget and database sessions, which must go while the QApplication still
  // exists; left alone, it would be destroyed after main returns.
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_agenda_pagina");
}
