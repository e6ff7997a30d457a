// The studio's own rates in the calculators, from the real main window on the
// demonstration archive, through the user driver only: a user with the fee notes'
// right at view only sees the hourly rates and cannot change them; the rate MARCO
// types survives an upgrade's refresh of the factory tariff tables, which takes
// everything else from the new factory copy.
#include "UtenteTariffario.h"

#include "archive/AggiornaArchiviSistema.h"
#include "shared/dati/Permessi.h"
#include "support/TabelleSistema.h"

#include <QFile>
#include <QTemporaryDir>

using namespace primogiorno;

namespace {

class TariffeDelloStudio : public UtenteTariffario {
 protected:
  TariffeDelloStudio() {
    finestra_ = "Tariffario dei Geometri";
    menu_ = "Tariffario Geometri (L. 144/1949 e succ. agg.ti)";
    prefisso_ = "tariffe-";
  }
  QVariant sistema(const QString& sql) {
    db::Session s(QStringLiteral("TariffeDelloStudioSistema"));
    QString e;
    EXPECT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    return db::scalar(s, sql);
  }
  // In the surveyors' calculator, item 1's "Frazionamenti" entry chosen: its hourly rate field.
  QLineEdit* tariffaFrazionamenti() {
    if (!voce(QStringLiteral("ONORARI A VACAZIONE")) || !u->clicca(QStringLiteral("Frazionamenti"))) return nullptr;
    auto* e = qobject_cast<QLineEdit*>(u->campo(QStringLiteral(" Tariffa oraria:")));
    EXPECT_TRUE(e && e->objectName() == QLatin1String("cxDBTextEditTARIFFAORARIA"));
    return e;
  }
  static constexpr const char* kStudio = "SELECT %1 FROM GEOVOCI WHERE VOCE = 1 AND DESCRIZIONE = 'Frazionamenti'";
};

// A second user with the fee notes at view only (right 9 at level 1): the surveyors'
// hourly rate is read-only, a click on it gives no cursor to type with and nothing
// reaches the tables; the industrial experts' rate field is read-only too.
TEST_P(TariffeDelloStudio, SoloLetturaSenzaIlDiritto) {
  ASSERT_TRUE(accediConDiritti(QStringLiteral("ANNA"), shared::FunzioneGestioneParcelle, true, false, false)) << messaggi();
  bool solaLettura = false, scritto = true;
  QString dopo;
  ASSERT_TRUE(dalMenu([&] {
    QLineEdit* tariffa = tariffaFrazionamenti();
    ASSERT_NE(tariffa, nullptr);
    solaLettura = tariffa->isReadOnly();
    // A click on it gives no cursor to type with.
    u->falliscoSuRifiuto(false);
    scritto = u->compila(tariffa, QStringLiteral("35"));
    u->falliscoSuRifiuto(true);
    dopo = tariffa->text();
    foto("sola-lettura");
  })) << messaggi();
  EXPECT_TRUE(solaLettura);
  EXPECT_FALSE(scritto);
  EXPECT_EQ(dopo, QString());
  const QString studio = QString::fromLatin1(kStudio);
  EXPECT_EQ(sistema(studio.arg(QStringLiteral("COALESCE(IMPORTO1, 0)"))).toDouble(), 0);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI WHERE PERSONALIZZATO <> 0")).toInt(), 0);

  finestra_ = "Tariffario dei Periti Industriali";
  menu_ = "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)";
  bool periti = false;
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A VACAZIONE")));
    auto* e = qobject_cast<QLineEdit*>(u->campo(QStringLiteral(" Tariffa oraria (€):")));
    periti = e && e->isReadOnly();
  })) << messaggi();
  EXPECT_TRUE(periti);
}

// MARCO types 45 as the hourly rate of "Frazionamenti": the row is marked as the
// studio's. The upgrade's factory copy (the shipped system file, changed here): a rate
// on the studio's entry and on another, a group retitled, an entry added, and a row of
// the installed folder gone from it. At the next start the studio's rate stays, the
// rest comes from the new copy, the delivered file is consumed, and the calculator
// shows 45 again.
TEST_P(TariffeDelloStudio, AggiornamentoTieneLeTariffeDelloStudio) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(dalMenu([&] {
    QLineEdit* tariffa = tariffaFrazionamenti();
    ASSERT_NE(tariffa, nullptr);
    ASSERT_FALSE(tariffa->isReadOnly());
    ASSERT_TRUE(u->compila(tariffa, QStringLiteral("45")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
  })) << messaggi();
  const QString studio = QString::fromLatin1(kStudio);
  ASSERT_EQ(sistema(studio.arg(QStringLiteral("IMPORTO1"))).toDouble(), 45);
  EXPECT_TRUE(sistema(studio.arg(QStringLiteral("PERSONALIZZATO"))).toBool());
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI WHERE PERSONALIZZATO <> 0")).toInt(), 1);
  programma.reset();

  // A row of the installed folder that the new factory copy no longer has.
  scriviSistema({"INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE) VALUES (8, 9, 'Voce soppressa')"});
  QTemporaryDir nuova;
  QString e;
  ASSERT_TRUE(testsupport::copiaSistemaFabbrica(nuova.path(), &e)) << e.toStdString();
  {
    db::Session f(QStringLiteral("FabbricaNuova"));
    ASSERT_TRUE(f.openFile(nuova.filePath(QStringLiteral("sistema.db")), &e)) << e.toStdString();
    for (const char* sql : {"UPDATE GEOVOCI SET IMPORTO1 = 30 WHERE VOCE = 1 AND DESCRIZIONE = 'Frazionamenti'",
                            "UPDATE GEOVOCI SET IMPORTO1 = 12.5 WHERE VOCE = 8 AND ORDINE = 1",
                            "UPDATE GEOTARIFFE SET TITOLO = 'RILIEVI E TRACCIAMENTI' WHERE IDUNICO = 2",
                            "INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE, IMPORTO1) VALUES (1, 2, 'Sopralluoghi', 40)"})
      ASSERT_TRUE(f.execute(QString::fromLatin1(sql), {}, &e)) << e.toStdString();
  }
  const QString consegnato = inst.percorso(QStringLiteral("sistema/") + QLatin1String(archive::FileTariffariAggiornati));
  ASSERT_TRUE(QFile::rename(nuova.filePath(QStringLiteral("sistema.db")), consegnato));
  // One row goes, one comes.
  const int righe = sistema(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI")).toInt();

  // The next start, with a driver of its own for the new program's windows. The
  // address question was answered at the first sign-in.
  mani();
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible() && f.isActiveWindow(); }));
  ASSERT_TRUE(u->compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  ASSERT_TRUE(u->clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000))
      << messaggi();
  EXPECT_FALSE(QFile::exists(consegnato));
  EXPECT_EQ(sistema(studio.arg(QStringLiteral("IMPORTO1"))).toDouble(), 45);
  EXPECT_TRUE(sistema(studio.arg(QStringLiteral("PERSONALIZZATO"))).toBool());
  EXPECT_EQ(sistema(QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE VOCE = 8 AND ORDINE = 1")).toDouble(), 12.5);
  EXPECT_EQ(sistema(QStringLiteral("SELECT TITOLO FROM GEOTARIFFE WHERE IDUNICO = 2")).toString(),
            QStringLiteral("RILIEVI E TRACCIAMENTI"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE DESCRIZIONE = 'Sopralluoghi'")).toDouble(), 40);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI WHERE DESCRIZIONE = 'Voce soppressa'")).toInt(), 0);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI")).toInt(), righe);
  QString dopo;
  bool retitolato = false;
  ASSERT_TRUE(dalMenu([&] {
    QLineEdit* tariffa = tariffaFrazionamenti();
    ASSERT_NE(tariffa, nullptr);
    dopo = tariffa->text();
    u->falliscoSuRifiuto(false);
    retitolato = voce(QStringLiteral("RILIEVI E TRACCIAMENTI"));
    u->falliscoSuRifiuto(true);
    foto("dopo-aggiornamento");
  })) << messaggi();
  EXPECT_EQ(dopo, QStringLiteral("45"));
  EXPECT_TRUE(retitolato);
}

QUORLEN_SU_OGNI_MOTORE(TariffeDelloStudio);

}  // namespace
