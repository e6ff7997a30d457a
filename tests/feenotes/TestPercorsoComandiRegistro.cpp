// The register's commands as a studio reaches them on the demonstration archive: the
// estimate made, turned into a fee note, duplicated and refused deletion once in the
// VAT registers; the list prints and the export from the menu bar and the pop-up; the
// print models and the journal view from the pop-up; the sector-study codes.
#include "PercorsoParcelle.h"
#include "digitazione/RegistroIVADefinitivo.h"

#include "feenotes/ElencoFatture.h"
#include "feenotes/Ingressi.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/gestione/StudiSettore.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziStampe.h"
#include "taxfiles/StudiSettoreTabelle.h"
#include "shared/griglie/Griglie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

namespace fn = feenotes;

namespace {

// The day of the new documents, as the list shows it.
const QString kOggi = QStringLiteral("30/11/2018");

class PercorsoComandiRegistro : public prova::PercorsoParcelle {
 protected:
  // A register of the navigation's "Registro documenti", its list on show.
  QAbstractItemView* registro(const QString& voce) {
    if (!u.clicca(voce)) return nullptr;
    fn::RegistroFattureForm* r = pagina();
    if (!r || !testsupport::attendiFinche([&] { return r->GridREGISTROFATTURE->isVisible(); })) return nullptr;
    return r->GridREGISTROFATTURE;
  }
  fn::RegistroFattureForm* pagina() {
    fn::RegistroFattureForm* r = nullptr;
    testsupport::attendiFinche([&] {
      r = programma->main().findChild<fn::RegistroFattureForm*>();
      return r != nullptr;
    });
    return r;
  }
  // A new document (see `appendi`), then back to the list by the register's link.
  qint64 nuovoDocumento(const QString& titoloWizard, const QString& ritorno) {
    const qint64 prima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    if (!appendi(titoloWizard) || !u.clicca(ritorno)) return 0;
    const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    return id > prima ? id : 0;
  }
  // A new issued note (see `nuovoDocumento`), unnumbered, moved from its row's pop-up
  // to the series shown as `serie`; its key, 0 when a step failed.
  qint64 nuovaNellaSerie(QAbstractItemView* g, const QString& serie) {
    const qint64 nuova = nuovoDocumento(QStringLiteral("Creazione guidata parcella"),
                                        QStringLiteral("Torna al registro parcelle emesse"));
    if (nuova <= 0 || !testsupport::attendiFinche([&] { return riga(g, kOggi).isValid(); })) return 0;
    u.quandoAppare(
        [&] {
          u.clicca(serie);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Selezione sezionale"));
    return u.menuContestuale(g, riga(g, kOggi), {QStringLiteral("Sposta in altro sezionale ...")}) && u.attendiRisposte()
               ? nuova
               : 0;
  }
  // The list's row of that text, by the column "Data" (or another one).
  QModelIndex riga(QAbstractItemView* g, const QString& testo, const QString& colonna = QStringLiteral("Data")) {
    return u.cella(g, colonna, testo);
  }
  // Whether the row's pop-up offers that entry (the pop-up closed again).
  bool offre(QAbstractItemView* g, const QModelIndex& i, const QString& voce) {
    u.falliscoSuRifiuto(false);
    const bool c = i.isValid() ? u.menuContestuale(g, i, {voce}) : u.menuContestuale(g->viewport(), QPoint(60, 60), {voce});
    u.falliscoSuRifiuto(true);
    // Refused for the entry itself (missing or disabled), not for the pop-up.
    EXPECT_TRUE(c || u.ultimoRifiuto().contains(voce)) << u.ultimoRifiuto().toStdString();
    while (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
    return c;
  }
  // The menu bar's entry, where a refusal (a disabled entry) is only the answer.
  bool puoScegliere(const QStringList& percorso) {
    u.falliscoSuRifiuto(false);
    const bool c = u.menu(percorso);
    u.falliscoSuRifiuto(true);
    EXPECT_TRUE(c || u.ultimoRifiuto().contains(percorso.last())) << u.ultimoRifiuto().toStdString();
    while (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
    return c;
  }
  int documenti(const char* tipo) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = ?"), {QString::fromUtf8(tipo)}).toInt();
  }
};

}  // namespace

TEST_P(PercorsoComandiRegistro, PreventivoTrasformatoEDuplicato) {
  QAbstractItemView* g = registro(QStringLiteral("Preventivi"));
  ASSERT_NE(g, nullptr);
  const qint64 p = nuovoDocumento(QStringLiteral("Creazione guidata preventivo"), QStringLiteral("Torna al registro preventivi"));
  ASSERT_GT(p, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {p}), QStringLiteral("Preventivo"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return riga(g, kOggi).isValid(); }));
  EXPECT_FALSE(offre(g, riga(g, kOggi), QStringLiteral("Trasforma avviso di parcella in parcella")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("preventivo"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il preventivo selezionato è stato trasformato in parcella."));
  ASSERT_TRUE(u.menuContestuale(g, riga(g, kOggi), {QStringLiteral("Trasforma preventivo in parcella")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {p}), QStringLiteral("Parcella emessa"));

  // Listed, unnumbered, in series 1 of the issued register of the same year, beside the
  // demonstration's notes 1 and 2: duplicated, the register holds four.
  g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return riga(g, kOggi).isValid(); }));
  EXPECT_EQ(g->model()->rowCount(), 3);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Duplicare la parcella selezionata?"));
  ASSERT_TRUE(u.menuContestuale(g, riga(g, kOggi), {QStringLiteral("Duplica")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(documenti("Parcella emessa"), 4);

  // Delete after the VAT-register print is refused with the message. The issued notes'
  // register printed as final marks the demonstration's numbered notes 1 and 2 of
  // series 1 (the new ones are not numbered, so not listed there); note 1 (424,32) is
  // refused.
  ASSERT_TRUE(prova::StampaRegistroIVADefinitiva(u, QStringLiteral("Stampa registro I.V.A. parcelle emesse ...")))
      << messaggi();
  ASSERT_NE(registro(QStringLiteral("Preventivi")), nullptr);
  g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return riga(g, QStringLiteral("424,32"), QStringLiteral("Importo")).isValid(); }));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("stampata nei registri IVA"));
  ASSERT_TRUE(u.menuContestuale(g, riga(g, QStringLiteral("424,32"), QStringLiteral("Importo")), {QStringLiteral("Elimina")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(documenti("Parcella emessa"), 4);
}

// The list prints take the list's own statement again into TMPFATTURE_3. On the
// demonstration: notes 1 (424,32) and 2 (704,55) in series 1, both to collect; note 1
// collected in full from the pop-up; a new note moved to series 2 is never printed
// with series 1. Sorted by "Importo" descending the full list prints 2 then 1; the
// documents to collect are note 2 alone (SALDO > 0), the collected ones note 1 alone;
// the summary print gets the list itself. The set is gone after each print.
TEST_P(PercorsoComandiRegistro, StampeDegliElenchi) {
  struct Stampa {
    int tipo;
    QList<qint64> righe;
    bool soloIncassati, riepilogo;
  };
  QList<Stampa> stampe;
  db::Session& s = shared::MainForm()->SessionDATA;
  // The print itself is the printing area's: here it notes what it was given.
  const auto salvata = fn::ingressi().stampaElenco;
  fn::ingressi().stampaElenco = [&](const fn::StampaElencoRegistro& r) {
    Stampa x{int(r.tipo), {}, r.soloIncassati, r.riepilogo};
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM ") + s.memoryTableSql(r.memoria));
    for (q.open(); !q.eof(); q.next()) x.righe.append(q.value(0).toLongLong());
    stampe.append(x);
  };
  struct Ripristina {
    std::function<void(const fn::StampaElencoRegistro&)> f;
    ~Ripristina() { fn::ingressi().stampaElenco = f; }
  } ripristina{salvata};
  QAbstractItemView* g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  fn::RegistroFattureForm* r = pagina();
  const QString serie1 = r->ImageComboBoxSEZIONALE->itemText(r->ImageComboBoxSEZIONALE->findData(1));
  const QString serie2 = r->ImageComboBoxSEZIONALE->itemText(r->ImageComboBoxSEZIONALE->findData(2));
  ASSERT_FALSE(serie2.isEmpty());

  // An empty list (series 2 has nothing yet) offers neither the print nor the export.
  ASSERT_TRUE(u.scegli(QStringLiteral("Selezione sezionale:"), serie2));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 0; }));
  EXPECT_FALSE(puoScegliere({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco parcelle (completo)")}));
  EXPECT_FALSE(offre(g, QModelIndex(), QStringLiteral("Esporta elenco fatture in formato Excel ...")));
  EXPECT_TRUE(stampe.isEmpty());
  ASSERT_TRUE(u.scegli(QStringLiteral("Selezione sezionale:"), serie1));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));

  // A new note, unnumbered, moved to series 2.
  const qint64 nuova = nuovaNellaSerie(g, serie2);
  ASSERT_GT(nuova, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT SEZIONALE FROM FATTURE WHERE IDUNICO = ?"), {nuova}).toInt(), 2);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));

  // Note 1 collected in full.
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Importo incassato:"), QStringLiteral("424,32"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(g, riga(g, QStringLiteral("424,32"), QStringLiteral("Importo")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = 1")).toDouble()), 0.0);

  // "Importo" clicked once: descending.
  QHeaderView* h = r->GridREGISTROFATTURE->horizontalHeader();
  const int c = u.cella(g, QStringLiteral("Importo"), QStringLiteral("704,55")).column();
  ASSERT_GE(c, 0);
  ASSERT_TRUE(u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2)));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->index(0, c).data().toString() == QStringLiteral("704,55"); }));
  u.fotografa(QStringLiteral("registro-per-importo-") + motore());

  for (const char* voce : {"Stampa elenco parcelle (completo)", "Stampa scadenzario parcelle ...",
                           "Stampa elenco parcelle pagate ...", "Stampa elenco parcelle e note di credito ..."})
    EXPECT_TRUE(u.menu({QStringLiteral("Stampe"), QString::fromUtf8(voce)})) << voce;
  ASSERT_EQ(stampe.size(), 4);
  EXPECT_EQ(stampe[0].tipo, int(fn::StampaElencoRegistro::ElencoFatture));
  EXPECT_EQ(stampe[0].righe, (QList<qint64>{2, 1}));
  EXPECT_EQ(stampe[1].tipo, int(fn::StampaElencoRegistro::ScadenzarioContabile));
  EXPECT_EQ(stampe[1].righe, (QList<qint64>{2}));
  EXPECT_TRUE(stampe[2].soloIncassati);
  EXPECT_EQ(stampe[2].righe, (QList<qint64>{1}));
  EXPECT_TRUE(stampe[3].riepilogo);
  EXPECT_EQ(stampe[3].righe.size(), 2);
  EXPECT_FALSE(s.memoryTableExists(QStringLiteral("TMPFATTURE_3")));

  // The export names its file after the register's title and writes the rows shown.
  // The file name is the save box's answer, the opening of the file the desktop's.
  QTemporaryDir cartella;
  QString aperto;
  shared::RegistraApriFileEsportazione([&](const QString& percorso) {
    aperto = percorso;
    return true;
  });
  shared::RisponditoreSalvataggio::attiva();
  const QString xlsx = cartella.filePath(QStringLiteral("registro.xlsx"));
  shared::RisponditoreSalvataggio::accodaNome(xlsx);
  EXPECT_TRUE(u.menuContestuale(g, riga(g, QStringLiteral("704,55"), QStringLiteral("Importo")),
                                {QStringLiteral("Esporta elenco fatture in formato Excel ...")}));
  EXPECT_TRUE(shared::RisponditoreSalvataggio::ultimaProposta().endsWith(QStringLiteral("/Registro parcelle emesse")))
      << shared::RisponditoreSalvataggio::ultimaProposta().toStdString();
  shared::RisponditoreSalvataggio::disattiva();
  shared::RegistraApriFileEsportazione({});
  EXPECT_EQ(aperto, xlsx);
  EXPECT_TRUE(QFileInfo::exists(xlsx));
}

// The issued notes' register, by date 424,32 (09/10) before 704,55 (23/10): "Importo"
// clicked sorts descending, again ascending (6: the sixth column), again descending
// (-6). Note 2 opened by a double click takes the list's place, the year locked; the
// link "Torna al registro parcelle emesse" brings the list back on note 2. Opened again,
// "Avvisi di parcella" in the navigation shows that register's own list and not the
// note, the issued notes' order kept for the user (-6); back on them it holds.
TEST_P(PercorsoComandiRegistro, OrdineEEditorOspitato) {
  QAbstractItemView* g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  fn::RegistroFattureForm* r = pagina();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));
  QHeaderView* h = r->GridREGISTROFATTURE->horizontalHeader();
  const int c = u.cella(g, QStringLiteral("Importo"), QStringLiteral("704,55")).column();
  ASSERT_EQ(c, 5);
  auto importo = [&] {
    return u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
  };
  auto primo = [&](const char* testo) {
    return testsupport::attendiFinche([&] { return g->model()->index(0, c).data().toString() == QLatin1String(testo); });
  };
  ASSERT_TRUE(importo() && primo("704,55"));
  EXPECT_EQ(r->nLastOrder, -6);
  ASSERT_TRUE(importo() && primo("424,32"));
  EXPECT_EQ(r->nLastOrder, 6);
  ASSERT_TRUE(importo() && primo("704,55"));

  ASSERT_TRUE(u.doppioClicCella(g, riga(g, QStringLiteral("704,55"), QStringLiteral("Importo"))));
  ASSERT_NE(righeDellaParcella(), nullptr);
  ASSERT_TRUE(r->editor);
  EXPECT_EQ(r->editor->nIDParcella, 2);
  EXPECT_FALSE(g->isVisible());
  EXPECT_FALSE(r->LookupComboBoxANNO->isEnabled());
  u.fotografa(QStringLiteral("registro-con-parcella-") + motore());
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->isVisible(); }));
  EXPECT_EQ(r->documentoCorrente(), 2);
  EXPECT_TRUE(r->LookupComboBoxANNO->isEnabled());

  ASSERT_TRUE(u.doppioClicCella(g, riga(g, QStringLiteral("704,55"), QStringLiteral("Importo"))));
  ASSERT_NE(righeDellaParcella(), nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Avvisi di parcella")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (r = pagina()) && r->GridREGISTROFATTURE->isVisible(); }));
  EXPECT_FALSE(r->editor);
  EXPECT_FALSE(r->LabelTORNA->isVisible());
  EXPECT_EQ(r->TitoloPanelRovivFATTURE->text().trimmed(), QStringLiteral("Registro avvisi di parcella"));
  const QString utente = shared::MainForm()->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT LASTORDER FROM GRIDLAYOUT WHERE IDGRID = 3 AND IDUTENTE = ?"), {utente}),
            QStringLiteral("-6"));
  g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(primo("704,55"));
}

// The series and the year of the issued notes' register, once 2019 is a year of the
// yearly counters too. Series 1 on opening, as the
// demonstration has notes 1 (424,32) and 2 (704,55) in it; note 2 renumbered 1234 from
// its editor reads "1234" in the list (a number is never grouped). A new note moved to
// series 2 leaves series 1 with its two notes; all series list three, the new note's
// number the series' initials alone ("/" and the initials after an empty number, the
// rule of the lists); series 2 lists the new one alone. Another year chosen on the page is the program's year at once and is
// written for the next sign-in when the page makes way for another one ("Registro dei
// protocolli"); the year
// chosen in the creation wizard's picker of a source note changes nothing program-wide.
TEST_P(PercorsoComandiRegistro, SezionaliNumeroEAnno) {
  // A second year for the register to offer: 2019 appended among the yearly counters.
  u.quandoAppare(
      [this] {
        QAbstractItemView* g = u.griglia(QStringLiteral("Parcelle emesse"));
        ASSERT_NE(g, nullptr);
        u.quandoAppare(
            [this] {
              u.compila(QStringLiteral("Anno contabile:"), QStringLiteral("2019"), false);
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Inserimento nuovo anno contabile"));
        ASSERT_TRUE(u.menuContestuale(g->viewport(), QPoint(40, 10), {QStringLiteral("Appendi nuovo anno contabile")}));
        ASSERT_TRUE(u.attendiRisposte());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella progressivi annuali"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Anni contabili e progressivi annuali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2019")).toInt(), 1);

  QAbstractItemView* g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  fn::RegistroFattureForm* r = pagina();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));
  QComboBox* serie = r->ImageComboBoxSEZIONALE;
  EXPECT_EQ(serie->currentData().toInt(), 1);
  const QString serie2 = serie->itemText(serie->findData(2));
  const QString tutte = serie->itemText(serie->findData(0));
  ASSERT_FALSE(serie2.isEmpty());
  ASSERT_FALSE(tutte.isEmpty());

  ASSERT_TRUE(u.doppioClicCella(g, riga(g, QStringLiteral("704,55"), QStringLiteral("Importo"))));
  ASSERT_NE(righeDellaParcella(), nullptr);
  ASSERT_TRUE(r->editor);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("E' stata richiesta la modifica del numero di una parcella stampata"));
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Numero parcella:"), QStringLiteral("1234"), false);
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Modifica numero parcella"));
  ASSERT_TRUE(u.doppioClic(r->editor->DBTextEditNUMDOCUMENTO));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->isVisible(); }));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return riga(g, QStringLiteral("1234"), QStringLiteral("Numero")).isValid(); }));
  EXPECT_EQ(u.cella(g, QStringLiteral("Importo"), QStringLiteral("1234")).data().toString(), QStringLiteral("704,55"));

  ASSERT_GT(nuovaNellaSerie(g, serie2), 0) << messaggi();
  EXPECT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));
  ASSERT_TRUE(u.scegli(QStringLiteral("Selezione sezionale:"), tutte));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 3; })) << g->model()->rowCount();
  // With every series listed, a number of series 2 carries its initials (none yet on the new note).
  const QString sigla = leggi(QStringLiteral("SELECT SIGLA FROM SEZIONALI WHERE IDUNICO = 2")).trimmed();
  ASSERT_FALSE(sigla.isEmpty());
  const QModelIndex datata = riga(g, kOggi);
  ASSERT_TRUE(datata.isValid());
  EXPECT_EQ(g->model()->index(datata.row(), u.cella(g, QStringLiteral("Numero"), QString()).column()).data().toString(),
            QLatin1Char('/') + sigla);
  EXPECT_TRUE(riga(g, QStringLiteral("1234"), QStringLiteral("Numero")).isValid());
  ASSERT_TRUE(u.scegli(QStringLiteral("Selezione sezionale:"), serie2));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 1; })) << g->model()->rowCount();
  EXPECT_TRUE(riga(g, kOggi).isValid());
  u.fotografa(QStringLiteral("registro-sezionale-2-") + motore());

  // The picker of the creation wizard's source note: its year is its own.
  const int anno = shared::AnnoContabile;
  QComboBox* anni = r->LookupComboBoxANNO;
  ASSERT_EQ(anni->currentData().toInt(), anno);
  QString altro;
  for (int i = 0; i < anni->count() && altro.isEmpty(); ++i)
    if (anni->itemData(i).toInt() != anno) altro = anni->itemText(i);
  ASSERT_FALSE(altro.isEmpty()) << "un solo anno contabile";
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("DA PARCELLA")));
        u.quandoAppare(
            [&] {
              auto* scelta = u.finestra()->findChild<fn::RegistroFattureForm*>();
              ASSERT_NE(scelta, nullptr);
              ASSERT_TRUE(u.scegli(scelta->LookupComboBoxANNO, altro));
              EXPECT_EQ(shared::AnnoContabile, anno);
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("Registro fatture"));
        u.clicca(QStringLiteral("Seleziona parcella"));
        EXPECT_EQ(shared::AnnoContabile, anno);
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Creazione guidata parcella"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(shared::AnnoContabile, anno);

  // The page's year: the program's at once, the next sign-in's once the page goes (the
  // practices' register clicked in the navigation right after the year's list closed).
  ASSERT_TRUE(u.scegli(anni, altro));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return shared::AnnoContabile == altro.toInt(); }));
  EXPECT_NE(leggi(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")), altro);
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return leggi(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")) == altro; }))
      << leggi(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toStdString();
}

// "Personalizza layout ..." from the issued notes' pop-up, every column but the first
// two unticked: the list shows "Numero" and "Data" alone and the user's row keeps it.
// The advice notes' register, with no row of its own, shows its defaults: no number, no
// balance, no series selector.
TEST_P(PercorsoComandiRegistro, LayoutPersonalizzatoEPredefinitoDegliAvvisi) {
  QAbstractItemView* g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  fn::RegistroFattureForm* r = pagina();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));
  u.quandoAppare(
      [&] {
        auto* colonne = u.finestra()->findChild<QAbstractItemView*>(QStringLiteral("CheckListBoxCOLONNE"));
        ASSERT_NE(colonne, nullptr);
        ASSERT_GT(colonne->model()->rowCount(), 2);
        for (int i = 0; i < colonne->model()->rowCount(); ++i) {
          const QModelIndex v = colonne->model()->index(i, 0);
          if ((v.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked) != (i < 2)) {
            ASSERT_TRUE(u.spuntaCella(colonne, v)) << i;
          }
        }
        u.fotografa(QStringLiteral("personalizza-layout-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Personalizzazione layout"));
  ASSERT_TRUE(u.menuContestuale(g, riga(g, QStringLiteral("704,55"), QStringLiteral("Importo")),
                                {QStringLiteral("Personalizza layout ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  QTableView* t = r->GridREGISTROFATTURE;
  EXPECT_FALSE(t->isColumnHidden(0));
  EXPECT_FALSE(t->isColumnHidden(1));
  for (int c = 2; c < fn::NumeroColonneElenco; ++c) EXPECT_TRUE(t->isColumnHidden(c)) << c;
  const QString utente = shared::MainForm()->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toString();
  EXPECT_TRUE(leggi(QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT WHERE IDGRID = 3 AND IDUTENTE = ?"), {utente})
                  .startsWith(QStringLiteral("110")));
  u.fotografa(QStringLiteral("registro-breve-") + motore());

  ASSERT_NE(registro(QStringLiteral("Avvisi di parcella")), nullptr);
  t = pagina()->GridREGISTROFATTURE;
  EXPECT_TRUE(t->isColumnHidden(0));
  EXPECT_FALSE(t->isColumnHidden(1));
  EXPECT_TRUE(t->isColumnHidden(6));
  EXPECT_FALSE(pagina()->PanelSEZIONALE->isVisible());
}

// "Gestione modelli di stampa ..." opens the print dialog in its models mode on the
// current document and series 1.
TEST_P(PercorsoComandiRegistro, ModelliDiStampa) {
  auto& stampe = shared::ServiziAree::stampe();
  const auto salvato = stampe.stampaParcella;
  qint64 aperto = 0;
  bool modelli = false;
  int serie = 0;
  // The real dialog, its arguments noted on the way.
  stampe.stampaParcella = [&](qint64 doc, bool modifica, const QString& a, const QString& b, bool c, int sezionale) {
    aperto = doc;
    modelli = modifica;
    serie = sezionale;
    return salvato(doc, modifica, a, b, c, sezionale);
  };
  QAbstractItemView* g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  bool visto = false;
  u.quandoAppare(
      [&] {
        visto = true;
        u.fotografa(QStringLiteral("modelli-di-stampa-") + motore());
        EXPECT_NE(u.pulsante(QStringLiteral("Modifica")), nullptr);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Gestione modelli di stampa"));
  EXPECT_TRUE(u.menuContestuale(g, riga(g, QStringLiteral("704,55"), QStringLiteral("Importo")),
                                {QStringLiteral("Gestione modelli di stampa ...")}));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  stampe.stampaParcella = salvato;
  EXPECT_TRUE(visto);
  EXPECT_EQ(aperto, 2);
  EXPECT_TRUE(modelli);
  EXPECT_EQ(serie, 1);
}

// "Visualizza movimenti contabili ..." shows the journal of the current fee note, and
// only while double-entry accounting is in use: note 1's issue entry, 1/2018; with the
// cash book chosen on the toolbar the entry leaves the pop-up.
TEST_P(PercorsoComandiRegistro, MovimentiContabili) {
  QAbstractItemView* g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  QStringList movimenti;
  u.quandoAppare(
      [&] {
        for (QTreeWidget* t : u.finestra()->findChildren<QTreeWidget*>())
          for (int i = 0; i < t->topLevelItemCount(); ++i) movimenti << t->topLevelItem(i)->text(0);
        u.fotografa(QStringLiteral("movimenti-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Riepilogo movimenti contabili"));
  ASSERT_TRUE(u.menuContestuale(g, riga(g, QStringLiteral("424,32"), QStringLiteral("Importo")),
                                {QStringLiteral("Visualizza movimenti contabili ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(movimenti, QStringList{QStringLiteral("09/10/2018 - Emissione parcella n. 1 del 09/10/2018 (FABBRI ELISABETTA)")});

  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), programma->main().ToolBarMAIN));
  g = registro(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(offre(g, riga(g, QStringLiteral("424,32"), QStringLiteral("Importo")),
                     QStringLiteral("Visualizza movimenti contabili ...")));
}

// The sector-study view: the client category first, then the line codes through the
// code tables' picker (on the page of the code), the surveyors' type refusing specialist
// areas, the clear entries and the other year, typed as text or as a number. The code
// rows are the test's own, written into the installation's system tables (the factory
// tables ship none).
TEST_P(PercorsoComandiRegistro, CodiciStudiDiSettore) {
  shell::MainForm& f = programma->main();
  const char* const codici[][4] = {{"SS_CLIENTELA", "ING", "C01", "Privati"},
                                   {"SS_CLIENTELA", "GEO", "C01", "Privati"},
                                   {"SS_ATTIVITA", "ING", "A01", "Progettazione"}};
  for (const auto& r : codici)
    ASSERT_TRUE(f.dati().SessionSYSTEM.execute(QStringLiteral("INSERT INTO ") + QLatin1String(r[0]) +
                                                   QStringLiteral(" (TIPO, CODICE, DESCRIZIONE) VALUES (?, ?, ?)"),
                                               {QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])}));
  ASSERT_TRUE(u.clicca(QStringLiteral("Studi di settore (ISA)")));
  fn::PannelloStudiSettore* p = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    p = f.findChild<fn::PannelloStudiSettore*>();
    return p && p->isVisible() && p->documento() > 0;
  }));
  const qint64 d = p->documento();
  QTableWidget* righe = p->GridDETTAGLI;
  ASSERT_GT(righe->rowCount(), 0);
  auto cella = [&](const char* colonna) { return u.cella(righe, QString::fromUtf8(colonna), righe->item(0, 0)->text()); };
  auto codice = [&](const char* campo) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND ") + QLatin1String(campo) +
                     QStringLiteral(" IS NOT NULL AND ") + QLatin1String(campo) + QStringLiteral(" <> ''"),
                 {d})
        .toInt();
  };
  // The picker on its page: the professional's type chosen, the code's row, then "OK"
  // (or "Chiudi" without a choice).
  QList<int> pagine;
  auto picker = [&](int tipo, const QString& cod) {
    u.quandoAppare(
        [&, tipo, cod] {
          auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(u.finestra());
          ASSERT_NE(t, nullptr);
          pagine << t->PageControl->currentIndex();
          ASSERT_TRUE(u.scegli(t->ComboBoxPROFESSIONISTI, t->ComboBoxPROFESSIONISTI->itemText(tipo)));
          if (cod.isEmpty()) {
            u.clicca(QStringLiteral("Chiudi"));
            return;
          }
          QTableWidget* g = t->Griglie[t->PageControl->currentIndex()];
          ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Cod."), cod)));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Tabelle indici sintetici di affidabilità"));
  };

  // No category yet: the line's code is refused with the message, no picker.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("E' necessario prima compilare il campo \"Tipologia cliente\""));
  ASSERT_TRUE(u.doppioClicCella(righe, cella("Tipologia attività")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(pagine.isEmpty());

  picker(3, QStringLiteral("C01"));  // engineers
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli la tipologia di cliente"), p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {d}), QStringLiteral("INGC01"));
  EXPECT_EQ(p->ButtonEditSS_CLIENTELA->text(), QStringLiteral("INGC01"));
  picker(3, QStringLiteral("A01"));
  ASSERT_TRUE(u.doppioClicCella(righe, cella("Tipologia attività")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(codice("SS_ATTIVITA"), 1);
  picker(3, QString());  // closed without a choice
  ASSERT_TRUE(u.doppioClicCella(righe, cella("Tipologia attività")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(codice("SS_ATTIVITA"), 1);
  EXPECT_EQ(pagine, (QList<int>{2, 0, 0}));
  u.fotografa(QStringLiteral("registro-studi-settore-") + motore());

  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la tipologia di attività"));
  ASSERT_TRUE(u.menuContestuale(righe, cella("Tipologia attività"), {QStringLiteral("Azzera valore tipologia attività")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(codice("SS_ATTIVITA"), 0);

  // A surveyors' category: the specialist areas are no longer asked.
  picker(0, QStringLiteral("C01"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli la tipologia di cliente"), p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {d}), QStringLiteral("GEOC01"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("I dati inerenti le \"AREE SPECIALISTICHE\""));
  ASSERT_TRUE(u.doppioClicCella(righe, cella("Area specialistica")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(pagine.size(), 4);

  auto anno = [&](const QString& testo) {
    u.quandoAppare(
        [&, testo] {
          u.compila(QStringLiteral("Anno:"), testo, false);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Indici sintetici di affidabilità"));
    EXPECT_TRUE(u.clicca(QStringLiteral("Considera la parcella in altro anno contabile"), p));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  };
  anno(QStringLiteral("2019"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ANNOSS FROM FATTURE WHERE IDUNICO = ?"), {d}).toInt(), 2019);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    p = f.findChild<fn::PannelloStudiSettore*>();
    return p && p->DBLabelANNOSS->text() == QStringLiteral("2019");
  }));
  anno(QStringLiteral("duemila"));
  QString e;
  EXPECT_TRUE(primogiorno::LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT ANNOSS FROM FATTURE WHERE IDUNICO = ?"),
                                           {d}, &e)
                  .isNull())
      << e.toStdString();

  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la tipologia di cliente"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina la tipologia di cliente"), p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {d}), QStringLiteral("-"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoComandiRegistro);
