// The subjects page as a studio uses it: signed in on the demonstration archive (183
// subjects), the filter set in its dialogs from "Ricerche avanzate", the record
// commands from the list's pop-up with real questions, the list hidden and shown again.
#include "subjects_prints/PercorsoSoggetti.h"

#include "subjects/PaginaSoggetti.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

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

QUORLEN_SU_OGNI_MOTORE(PercorsoPaginaSoggetti);

}  // namespace
