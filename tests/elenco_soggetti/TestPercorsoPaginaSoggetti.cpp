// The subjects page as a studio uses it: signed in on the demonstration archive (183
// subjects), the filter set in its dialogs from "Ricerche avanzate", the record
// commands from the list's pop-up with real questions, the list hidden and shown again;
// the list's texts, its columns' widths kept at the program's close, a free field's
// caption, rows copied and dragged.
#include "subjects_prints/PercorsoSoggetti.h"

#include "subjects/PaginaSoggetti.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class PercorsoPaginaSoggetti : public prova::PercorsoSoggetti {
 protected:
  subjects::PaginaSoggetti* pagina() { return programma->main().findChild<subjects::PaginaSoggetti*>(); }
  QString titolo() { return pagina()->TitoloPanelRovivSOGGETTI->text().trimmed(); }
  // The surname's cell of the list's current row (the first when none is).
  QModelIndex cognome(QAbstractItemView* g) {
    int c = 0;
    while (c < g->model()->columnCount() && g->model()->headerData(c, Qt::Horizontal).toString() != kCognome) ++c;
    const int r = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    return g->model()->index(r, c);
  }
  // An entry of the list's pop-up, on the current row.
  bool voceElenco(const char* voce) {
    QAbstractItemView* g = u.griglia(kCognome);
    return g && u.menuContestuale(g, cognome(g), {QString::fromUtf8(voce)});
  }
  // The filter dialog of "Imposta filtro" (or "Modifica filtro"): `azione` in it.
  bool filtro(std::function<void()> azione) {
    u.quandoAppare(std::move(azione), QStringLiteral("Imposta filtro"));
    return u.clicca(pagina()->ButtonIMPOSTAFILTRO) && u.attendiRisposte();
  }
  // A filter typed in the advanced editor, through "Avanzate"; `dopo` is said for what
  // comes once it is confirmed.
  bool digitato(const QString& testo, std::function<void()> dopo = {}) {
    return filtro([this, testo, dopo] {
      u.quandoAppare(
          [this, testo] {
            u.compila(QStringLiteral("Espressione del filtro"), testo, false);
            u.clicca(QStringLiteral("OK"));
          },
          QStringLiteral("Imposta filtro"));
      if (dopo) dopo();
      u.clicca(QStringLiteral("Avanzate"));
    });
  }
};

// The demonstration's first names holding "ros": Rosanna Bernardi, Rosanna Cardinali,
// Rosa Ghidini. Surnames from "Bian": Bianchi Marcello; code 7: Amato Renato.
TEST_P(PercorsoPaginaSoggetti, FiltroDaiCriteriEDigitatoDaiDialoghi) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Ricerche avanzate"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  subjects::PaginaSoggetti* p = pagina();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return p->ButtonIMPOSTAFILTRO->isVisible(); }));
  EXPECT_EQ(titolo(), QStringLiteral("Ricerche avanzate su elenco soggetti (183)"));
  QAbstractItemView* g = u.griglia(kCognome);
  ASSERT_NE(g, nullptr);

  // A criterion added in the dialog, then OK.
  ASSERT_TRUE(filtro([this] {
    u.scegli(QStringLiteral("Campo"), QStringLiteral("NOME"));
    u.scegli(QStringLiteral("Operatore"), QStringLiteral("contiene"));
    u.compila(QStringLiteral("Valore"), QStringLiteral("ros"), false);
    u.clicca(QStringLiteral("Aggiungi"));
    u.fotografa(QStringLiteral("imposta-filtro"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(g->model()->rowCount(), 3);
  EXPECT_EQ(p->ButtonIMPOSTAFILTRO->text(), QStringLiteral("Modifica filtro"));
  EXPECT_EQ(p->ButtonIMPOSTAFILTRO->toolTip(), QStringLiteral("Modifica filtro: UPPER(NOME) LIKE '%ROS%'"));
  EXPECT_EQ(titolo(), QStringLiteral("Ricerche avanzate su elenco soggetti (3)"));

  // Appending is refused while the list is filtered: the real box, read and closed.
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceElenco("Appendi"));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(u.messaggi().last(), QStringLiteral("Informazione: Esiste un filtro attivo (UPPER(NOME) LIKE '%ROS%'). "
                                                "Impossibile completare l'operazione."));

  // A filter typed in the advanced editor.
  ASSERT_TRUE(digitato(QStringLiteral("\"COGNOME-RAGSOC\" = \"Bian*\" OR CODICEUTENTE = '7'"))) << messaggi();
  EXPECT_EQ(g->model()->rowCount(), 2);
  EXPECT_EQ(p->filtroMostrato(), QStringLiteral("\"COGNOME-RAGSOC\" = 'Bian*' OR CODICEUTENTE = '7'"));

  // SQL smuggled into the typed filter: refused in an error box, the list unfiltered, SOGGETTI intact.
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(digitato(QStringLiteral("NOME = 'x' OR 1=1; DELETE FROM SOGGETTI"),
                       [this] { u.rispondi(QStringLiteral("OK"), QStringLiteral("Espressione di filtro non valida")); }))
      << messaggi();
  ASSERT_EQ(u.messaggi().size(), detti + 1);
  EXPECT_EQ(u.messaggi().last(),
            QStringLiteral("Errore: Espressione di filtro non valida al carattere 18 (\"; DELETE FROM SOGGET…\"): il carattere ; "
                           "non è ammesso."));
  EXPECT_EQ(g->model()->rowCount(), 183);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183);
  EXPECT_EQ(p->ButtonIMPOSTAFILTRO->text(), QStringLiteral("Imposta filtro"));
  EXPECT_EQ(titolo(), QStringLiteral("Ricerche avanzate su elenco soggetti (183)"));
}

TEST_P(PercorsoPaginaSoggetti, ComandiDiRecordDalMenuDellElenco) {
  subjects::PaginaSoggetti* p = pagina();
  ASSERT_NE(p, nullptr);
  QAbstractItemView* g = u.griglia(kCognome);
  ASSERT_NE(g, nullptr);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("inserimento di un nuovo record"));
  ASSERT_TRUE(voceElenco("Appendi"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 184);
  EXPECT_EQ(cognome(g).data().toString(), QStringLiteral("Nuovo soggetto"));
  EXPECT_EQ(titolo(), QStringLiteral("Elenco soggetti (184)"));
  EXPECT_EQ(g->selectionModel()->selectedRows().size(), 1);

  u.rispondi(QStringLiteral("Sì"));
  ASSERT_TRUE(voceElenco("Elimina"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Nuovo soggetto")}), 0);
  EXPECT_EQ(titolo(), QStringLiteral("Elenco soggetti (183)"));

  // Hidden from its pop-up, the list comes back at a double-click on its title.
  ASSERT_TRUE(voceElenco("Visualizza/Nascondi elenco soggetti"));
  EXPECT_FALSE(p->PanelTENDINA->isVisible());
  u.fotografa(QStringLiteral("elenco-nascosto"));
  ASSERT_TRUE(u.doppioClic(p->TitoloPanelRovivSOGGETTI));
  EXPECT_TRUE(p->PanelTENDINA->isVisible());

  // With another page on show, the toolbar's "Appendi" is that page's: no subject is asked for.
  ASSERT_TRUE(u.clicca(QStringLiteral("Rubrica uffici"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !p->isVisible(); }));
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183);
}

// The list's columns as the demonstration fills them: Abate Monica (code 1) lives in
// Genova and has only a home number; ENERGIA TIRRENA S.P.A. (code 181) has its legal
// seat in Roma and no number. The columns shown as the factory layout has them; the
// group selector disabled. A free field's caption changed on the
// card names the list's column at the next sign-in; the code's column widened by 30
// pixels on its header's border is kept in the user's layout when the program closes.
TEST_P(PercorsoPaginaSoggetti, TestiLayoutEDidascalie) {
  subjects::PaginaSoggetti* p = pagina();
  ASSERT_NE(p, nullptr);
  QAbstractItemView* g = u.griglia(kCognome);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(titolo(), QStringLiteral("Elenco soggetti (183)"));
  EXPECT_FALSE(p->LookupComboBoxGRUPPI->isEnabled());
  const auto colonna = [&](const QString& titolo) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == titolo) return c;
    return -1;
  };
  const auto testi = [&](const char* chi) {
    QStringList t;
    for (const char* c : {"Codice", "Città", "Telefono"})
      t << u.cella(g, QString::fromUtf8(c), QString::fromUtf8(chi)).data().toString();
    return t;
  };
  EXPECT_EQ(testi("Abate"), (QStringList{QStringLiteral("1"), QStringLiteral("Genova"), QStringLiteral("(ab. 0109338934)")}));
  EXPECT_EQ(testi("ENERGIA TIRRENA S.P.A."), (QStringList{QStringLiteral("181"), QStringLiteral("Roma"), QString()}));
  auto* vista = qobject_cast<QTableView*>(g);
  ASSERT_NE(vista, nullptr);
  // The factory layout "111111000000" over the columns in their order: code, surname,
  // name, city, province and telephone shown; home, mobile and office telephone, tax
  // code, fax and e-mail hidden.
  for (const char* c : {"Codice", "Cognome (o ragione sociale)", "Nome", "Città", "Prov.", "Telefono"})
    EXPECT_FALSE(vista->isColumnHidden(colonna(QString::fromUtf8(c)))) << c;
  for (const char* c : {"Telefono abitazione", "Cellulare", "Telefono ufficio", "Codice fiscale", "Fax", "e-mail"})
    EXPECT_TRUE(vista->isColumnHidden(colonna(QString::fromUtf8(c)))) << c;

  // The second free field's caption, from its label on the card.
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, kCognome, QStringLiteral("Abate"))));
  auto* scheda = programma->main().findChild<subjects::SchedaSoggetto*>();
  ASSERT_TRUE(scheda && u.clicca(QStringLiteral("Altri dati"), scheda->PageControlANAGRAFICA));
  u.quandoAppare(
      [this] {
        u.premi(Qt::Key_A, Qt::ControlModifier);
        u.scrivi(QStringLiteral("Amministratore"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Modifica etichetta campo libero"));
  ASSERT_TRUE(u.doppioClic(scheda->LabelCAMPILIBERI[1]) && u.attendiRisposte()) << messaggi();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(prova::Disconnetti(u, f));
  ASSERT_TRUE(prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false)) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1; }));
  g = u.griglia(kCognome);
  ASSERT_NE(g, nullptr);
  EXPECT_GE(colonna(QStringLiteral("Amministratore")), 0);

  // The code's column 30 pixels wider, dragged on its header's right border.
  vista = qobject_cast<QTableView*>(g);
  QHeaderView* testa = vista->horizontalHeader();
  const int codice = colonna(QStringLiteral("Codice"));
  const int prima = vista->columnWidth(codice);
  const int bordo = testa->sectionViewportPosition(codice) + testa->sectionSize(codice) - 1;
  const int y = testa->height() / 2;
  ASSERT_TRUE(u.trascina(testa->viewport(), QPoint(bordo, y), QPoint(bordo + 30, y)));
  EXPECT_EQ(vista->columnWidth(codice), prima + 30);
  u.fotografa(QStringLiteral("elenco-soggetti"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Uscire dall'applicazione?"));
  ASSERT_TRUE(u.chiudi(&f));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const QString dim = leggi(QStringLiteral("SELECT DIM FROM GRIDLAYOUT WHERE IDGRID = 1 AND IDUTENTE = "
                                           "(SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'MARCO')"));
  EXPECT_EQ(dim.section(QLatin1Char('\t'), 0, 0), QString::number(prima + 30)) << dim.toStdString();
}

// Abate Monica and Agostini Angelo, the list's first two rows, chosen with Shift+Down:
// "Copia negli appunti" of the pop-up puts their descriptions on the clipboard, one a
// line, in the list's form (";" between them, " e" before the last, "." at the end; LF
// on this desktop), each from its stored data: birth place and province, the long
// date, residence with province, street and number, tax code. A drag of the two
// rows carries the same text.
TEST_P(PercorsoPaginaSoggetti, TrascinaECopiaLeRighe) {
  const QString atteso = QStringLiteral(
      "- Abate Monica, nata a Napoli (NA) il giorno 7 novembre 1962, residente in Genova (GE), Via Corta n. 79, "
      "codice fiscale BTAMNC62S47F839W e\n"
      "- Agostini Angelo, nato a Torino (TO) il giorno 6 aprile 1937, residente in Milano (MI), Viale Giovanni XXIII "
      "n. 117, codice fiscale GSTNGL37D06L219E.\n");
  QAbstractItemView* g = u.griglia(kCognome);
  ASSERT_NE(g, nullptr);
  const QModelIndex abate = u.cella(g, kCognome, QStringLiteral("Abate"));
  const QModelIndex agostini = u.cella(g, kCognome, QStringLiteral("Agostini"));
  ASSERT_EQ(abate.row(), 0);
  ASSERT_EQ(agostini.row(), 1);
  ASSERT_TRUE(u.cliccaCella(g, abate));
  ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
  ASSERT_EQ(g->selectionModel()->selectedRows().size(), 2);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("L'elenco dei soggetti è stato copiato nel blocco degli appunti."));
  ASSERT_TRUE(u.menuContestuale(g->viewport(), g->visualRect(abate).center(), {QStringLiteral("Copia negli appunti")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(QApplication::clipboard()->text(), atteso);

  // The drag starts from the second row, Shift held so that the press keeps both; 6
  // pixels each way are not yet a drag, 7 down are. A drag on the header is none.
  std::unique_ptr<QMimeData> trascinati;
  int avviati = 0;
  pagina()->avviaTrascinamento = [&](QMimeData* d) {
    ++avviati;
    trascinati.reset(d);
  };
  const QPoint da = g->visualRect(agostini).center();
  ASSERT_TRUE(u.trascina(g->viewport(), da, da + QPoint(6, 6), Qt::ShiftModifier));
  EXPECT_EQ(avviati, 0);
  QHeaderView* testa = qobject_cast<QTableView*>(g)->horizontalHeader();
  const QPoint titolo(testa->sectionViewportPosition(1) + 20, testa->height() / 2);
  ASSERT_TRUE(u.trascina(testa->viewport(), titolo, titolo + QPoint(0, 40)));
  EXPECT_EQ(avviati, 0);
  ASSERT_TRUE(u.trascina(g->viewport(), da, da + QPoint(0, 7), Qt::ShiftModifier));
  pagina()->avviaTrascinamento = nullptr;
  EXPECT_EQ(avviati, 1);
  ASSERT_NE(trascinati, nullptr);
  EXPECT_EQ(trascinati->text(), atteso);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPaginaSoggetti);

}  // namespace
