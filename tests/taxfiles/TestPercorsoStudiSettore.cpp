// The sector studies as a studio meets them, on the demonstration archive and on
// both engines: sign in, File > Tabelle > Parcelle opens the ISA code tables; the
// register's view "Studi di settore (ISA)" gives two fee notes a client type and
// codes through the tables' picker and "Assegnamento multiplo"; its "Stampa" prints
// the engineers' figures, whose code rows are the sums of the stored line fees. The
// demonstration's own notes carry no codes: the figures only say so. The code rows
// are the test's own, written into the installation's system tables.
#include "PercorsoDemo.h"

#include "feenotes/RegistroFatture.h"
#include "feenotes/gestione/StudiSettore.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "taxfiles/StudiSettoreIncarichi.h"
#include "taxfiles/StudiSettoreMulti.h"
#include "taxfiles/StudiSettoreStampa.h"
#include "taxfiles/StudiSettoreTabelle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class PercorsoStudiSettore : public prova::PercorsoDemo {
 protected:
  void schermata(QWidget* w, const char* nome) {
    Schermata(w, QStringLiteral("isa-") + QLatin1String(nome) + QLatin1Char('-') + motore());
  }
  // The synthetic code rows, in the installation's system tables.
  static void codici(shell::MainForm& f) {
    const char* const righe[][4] = {{"SS_CLIENTELA", "ING", "C01", "Privati"},
                                    {"SS_ATTIVITA", "ING", "A01", "Progettazione"},
                                    {"SS_AREE", "ING", "D41", "Edilizia"}};
    for (const auto& r : righe)
      ASSERT_TRUE(f.dati().SessionSYSTEM.execute(QStringLiteral("INSERT INTO ") + QLatin1String(r[0]) +
                                              QStringLiteral(" (TIPO, CODICE, DESCRIZIONE) VALUES (?, ?, ?)"),
                                          {QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])}));
  }
  // The command of that name, when a menu of the main window offers it; the menu's title in `menu`.
  static QAction* voce(shell::MainForm& f, const QString& nome, QString* menu) {
    QAction* a = f.comando(nome);
    for (QMenu* m : f.findChildren<QMenu*>())
      if (a && m->actions().contains(a)) {
        *menu = m->title();
        return a;
      }
    return nullptr;
  }
  // The picker's row of that code confirmed with OK.
  static void scegliNelPicker(QDialog* d, const QString& codice) {
    auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(d);
    ASSERT_NE(t, nullptr);
    QTableWidget* g = t->Griglie[t->PageControl->currentIndex()];
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 0)->text() == codice) g->setCurrentCell(r, 1);
    Clicca(t->ButtonOK);
  }
  static void scegli(QComboBox* c, int indice) {
    Clicca(c);
    c->hidePopup();
    if (c->currentIndex() < 0) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() < indice) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > indice) QTest::keyClick(c, Qt::Key_Up);
  }

};

TEST_P(PercorsoStudiSettore, TabelleRegistroEFigureDalMenu) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  codici(f);
  ASSERT_FALSE(HasFatalFailure());

  // File > Tabelle > Parcelle: the tables as a browser.
  QString menu;
  QAction* tabelle = voce(f, QStringLiteral("btnTabellaStudiSettore"), &menu);
  ASSERT_NE(tabelle, nullptr);
  EXPECT_EQ(menu.remove(QLatin1Char('&')), QStringLiteral("Parcelle"));
  EXPECT_TRUE(tabelle->isVisible());
  bool aperta = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(d);
    aperta = t != nullptr;
    if (t) {
      scegli(t->ComboBoxPROFESSIONISTI, 3);
      EXPECT_EQ(t->Griglie[0]->rowCount(), 1);
      EXPECT_TRUE(t->ButtonOK->isHidden());
      schermata(t, "tabelle");
    }
    d->reject();
  });
  tabelle->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return aperta && !QApplication::activeModalWidget(); }, 30000)) << messaggi();

  // The subject card under the subjects' list: its client category through the picker.
  auto* scheda = f.findChild<subjects::SchedaSoggetto*>();
  ASSERT_NE(scheda, nullptr);
  Clicca(scheda->PageControlANAGRAFICA->tabBar());  // the card to the front, then its accounting tab
  scheda->PageControlANAGRAFICA->setCurrentWidget(scheda->TabSheetDATICONTABILI);
  ASSERT_TRUE(scheda->ButtonEditSS_CLIENTELA->isVisible());
  bool sceltaSoggetto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    sceltaSoggetto = true;
    scegliNelPicker(d, QStringLiteral("C01"));
  });
  scheda->findChild<QAction*>(QStringLiteral("ButtonEditSS_CLIENTELAScegli"))->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return sceltaSoggetto && !QApplication::activeModalWidget(); }, 30000));
  EXPECT_EQ(scheda->ButtonEditSS_CLIENTELA->text(), QStringLiteral("INGC01")) << messaggi();
  schermata(scheda, "scheda");

  // The register's view of the sector studies, from the navigation.
  QTreeWidgetItem* nodo = f.TreeListPARCELLAZIONE->topLevelItem(3);
  ASSERT_FALSE(nodo->isHidden());
  QTest::mouseClick(f.TreeListPARCELLAZIONE->viewport(), Qt::LeftButton, {},
                    f.TreeListPARCELLAZIONE->visualItemRect(nodo).center());
  feenotes::PannelloStudiSettore* pannello = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    pannello = f.findChild<feenotes::PannelloStudiSettore*>();
    return pannello && pannello->isVisible();
  }, 30000));
  auto* registro = f.findChild<feenotes::RegistroFattureForm*>();
  ASSERT_NE(registro, nullptr);
  schermata(&f, "registro");

  // The demonstration's notes have no codes: the figures say so and write nothing.
  bool stampa = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* s = dynamic_cast<taxfiles::StampaStudiSettoreForm*>(d);
    stampa = s != nullptr;
    if (s) {
      scegli(s->ComboBoxPROFESSIONISTI, 3);
      Clicca(s->ButtonOK);
      EXPECT_TRUE(s->lEmpty);
      EXPECT_TRUE(s->fileScritto.isEmpty());
    }
    if (d->isVisible()) d->reject();
  });
  registro->azione(feenotes::AzioneRegistro::Stampa)->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return stampa && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  EXPECT_TRUE(RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Attenzione! Nessuna delle parcelle esaminate")))
      << messaggi();

  // Two notes: a client type through the picker, codes through the multiple assignment.
  QList<qint64> note;
  for (int n = 0; n < 2 && n < registro->GridREGISTROFATTURE->model()->rowCount(); ++n) {
    registro->GridREGISTROFATTURE->setCurrentIndex(registro->GridREGISTROFATTURE->model()->index(n, 0));
    QCoreApplication::processEvents();
    const qint64 documento = pannello->documento();
    ASSERT_GT(documento, 0);
    note << documento;
    bool picker = false;
    testsupport::quandoAperto([&](QDialog* d) {
      picker = true;
      scegliNelPicker(d, QStringLiteral("C01"));
    });
    pannello->ActionSCEGLICLIENTELA->trigger();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return picker && !QApplication::activeModalWidget(); }, 30000));
    EXPECT_EQ(pannello->ButtonEditSS_CLIENTELA->text(), QStringLiteral("INGC01"));
    bool multi = false;
    testsupport::quandoAperto([&](QDialog* d) {
      auto* m = dynamic_cast<taxfiles::StudiSettoreMultiForm*>(d);
      multi = m != nullptr;
      if (!m) return d->reject();
      m->selezionaTutto(true);
      scegli(m->ComboBoxPROFESSIONISTI, 3);
      Clicca(m->CheckBox[0]);
      Clicca(m->CheckBox[1]);
      scegli(m->LookupComboBox[0], 0);
      scegli(m->LookupComboBox[1], 0);
      schermata(m, "assegnamento");
      Clicca(m->ButtonSALVA);
    });
    pannello->findChild<QAction*>(QStringLiteral("MenuItemASSEGNAMULTIPLO"))->trigger();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return multi && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  }
  ASSERT_EQ(note.size(), 2);

  // The figures: each code row is the sum of the stored line fees.
  const auto somma = [&](const char* campo, const char* codice) {
    double s = 0;
    db::Query q(&f.dati().SessionDATA);
    q.setSql(QStringLiteral("SELECT D.COMPENSONETTO, F.TIPODOCUMENTO FROM DETTAGLI D JOIN FATTURE F ON F.IDUNICO = D.PARCELLA "
                            "WHERE D.") + QLatin1String(campo) + QStringLiteral(" = ? AND F.ANNO = ? AND (D.TEMPN1 IS NULL OR D.TEMPN1 <> 2)"));
    q.addBind(QLatin1String(codice));
    q.addBind(shared::AnnoContabile);
    for (q.open(); !q.eof(); q.next())
      s += (q.value(1).toString() == QLatin1String("Nota di credito a cliente") ? -1 : 1) * q.value(0).toDouble();
    return shared::Arrotonda(2, s);
  };
  taxfiles::FigureIsa figure;
  QString file;
  stampa = false;
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  testsupport::quandoAperto([&](QDialog* d) {
    auto* s = dynamic_cast<taxfiles::StampaStudiSettoreForm*>(d);
    stampa = s != nullptr;
    if (s) {
      scegli(s->ComboBoxPROFESSIONISTI, 3);
      // A count typed, then a wrong one over it: refused, the first stays.
      Scrivi(s, "cxTextEditNUMERO2", QStringLiteral("7"));
      const qsizetype visti = RisponditoreMessaggi::testi().size();
      Scrivi(s, "cxTextEditNUMERO2", QStringLiteral("12x"));
      EXPECT_EQ(RisponditoreMessaggi::testi().size(), visti + 1);
      EXPECT_EQ(RisponditoreMessaggi::testi().value(visti),
                QStringLiteral("Il numero di incarichi deve essere un numero intero non negativo."));
      EXPECT_EQ(s->EditNUMERO[1]->text(), QStringLiteral("7"));
      schermata(s, "figure");
      Clicca(s->ButtonOK);
      figure = s->figure;
      file = s->fileScritto;
    }
    if (d->isVisible()) d->reject();
  });
  registro->azione(feenotes::AzioneRegistro::Stampa)->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return stampa && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  EXPECT_FALSE(file.isEmpty()) << messaggi();
  bool attivita = false, aree = false;
  for (const taxfiles::RigaIsa& r : figure.righe) {
    if (r.tipoCodice == QLatin1String("INGA01")) {
      attivita = true;
      EXPECT_DOUBLE_EQ(r.importo, somma("SS_ATTIVITA", "INGA01"));
    }
    if (r.tipoCodice == QLatin1String("INGD41")) {
      aree = true;
      EXPECT_DOUBLE_EQ(r.importo, somma("SS_AREE", "INGD41"));
    }
  }
  EXPECT_TRUE(attivita && aree) << messaggi();
  bool conteggio = false;
  for (const taxfiles::RigaIsa& r : figure.righe)
    if (r.tipoCodice == QLatin1String("INGD53")) conteggio = r.numero == 7;
  EXPECT_TRUE(conteggio);
  EXPECT_GT(somma("SS_ATTIVITA", "INGA01"), 0);

  // The engagements' detail prints at once; the ISA summary asks for its format first.
  QAction* dettaglio = registro->azione(25);
  ASSERT_NE(dettaglio, nullptr);
  dettaglio->trigger();
  EXPECT_TRUE(QFile::exists(shared::TempPath + QStringLiteral("/STAMPA DETTAGLIO INCARICHI.PDF"))) << messaggi();
  bool riepilogo = false;
  QStringList scritti;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* s = dynamic_cast<taxfiles::StampaDettaglioIncarichiForm*>(d);
    riepilogo = s != nullptr;
    if (s) {
      scegli(s->ComboBoxFORMATO, 1);
      Clicca(s->ButtonOK);
      scritti = s->fileScritti;
    }
    if (d->isVisible()) d->reject();
  });
  registro->azione(31)->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return riepilogo && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  ASSERT_EQ(scritti.size(), 1) << messaggi();
  EXPECT_TRUE(scritti[0].endsWith(QStringLiteral("RIEPILOGO ISA ING.xlsx"))) << scritti[0].toStdString();
  EXPECT_TRUE(QFile::exists(scritti[0]));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStudiSettore);

}  // namespace
