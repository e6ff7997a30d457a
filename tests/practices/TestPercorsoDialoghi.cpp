// The practice's small dialogs opened where a studio meets them, signed in on the
// demonstration archive: the ASL picker from the button beside the practice's
// A.S.L. box (an office typed first in its table, File > Tabelle > Pratiche), the
// bulk deletion of bookings from the analysis page's pop-up, the task picker from
// the iter pop-up; real questions.
#include "DallaPratica.h"

#include <QComboBox>
#include <QPointer>
#include <QTreeView>
#include <QTreeWidget>

namespace {

class PercorsoDialoghi : public prova::DallaPratica {
 protected:
  int conta(const char* tipo) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = 2 AND TIPODSP = ?"), {QString::fromLatin1(tipo)}).toInt();
  }
};

// Practice 0002/2018 books, all by MARCO: services (kind 3) 25,00 + 125,00 + 25,00,
// expenses (kind 2) 2,58 + 1,29 + 50,00 + 75,00, one advance (kind 4) 36,15.
TEST_P(PercorsoDialoghi, ApertiDallaPratica) {
  // The offices' table from the menu: a new row, its name typed over the default.
  bool tabella = false;
  u.quandoAppare(
      [&] {
        tabella = true;
        u.clicca(QStringLiteral("Aggiungi"));
        QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
        if (!g) return;
        u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Nuovo ufficio ASL")), QStringLiteral("ASL 1 Pesaro"));
        u.fotografa(QStringLiteral("uffici-asl-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella uffici ASL"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Pratiche"), QStringLiteral("Archivio uffici ASL ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(tabella);
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ARCHIVIOASL WHERE DESCRIZIONE = 'ASL 1 Pesaro'")).toInt(), 1);

  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Dati generali")));
  u.quandoAppare(
      [&] {
        QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
        if (!g) return;
        u.fotografa(QStringLiteral("uffici-asl-dalla-pratica-") + motore());
        u.cliccaCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("ASL 1 Pesaro")));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Tabella uffici ASL"));
  ASSERT_TRUE(u.clicca(QStringLiteral("A.S.L. ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT ASL FROM PRATICHE WHERE IDUNICO = 2")), QStringLiteral("ASL 1 Pesaro"));
  EXPECT_EQ(f->TablePRATICHE.value(QStringLiteral("ASL")).toString(), QStringLiteral("ASL 1 Pesaro"));

  // "Elimina spese e prestazioni multiple ..." in the analysis page's pop-up: the services go.
  ASSERT_EQ(conta("3"), 3);
  ASSERT_EQ(conta("2"), 4);
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  u.quandoAppare(
      [&] {
        u.clicca(QStringLiteral("Prestazioni"));
        u.fotografa(QStringLiteral("elimina-spese-dalla-pratica-") + motore());
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare le spese e prestazioni selezionate?"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Elimina spese e prestazioni"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Elimina spese e prestazioni multiple ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(conta("3"), 0);
  EXPECT_EQ(conta("2"), 4);
  EXPECT_EQ(conta("4"), 1);

  // "Incombenze" > "Appendi da archivio ..." on a step of the iter: the task picker,
  // the chosen task under that step.
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  const QModelIndexList passi = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole,
                                                       QStringLiteral("DOMANDA DI VOLTURA"), 1, Qt::MatchExactly);
  ASSERT_EQ(passi.size(), 1);
  // A task of the factory's SCIA template.
  const QString scelta = QStringLiteral("Sopralluogo e rilievo dello stato di fatto");
  u.quandoAppare(
      [&] {
        auto* a = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("DBTreeListADEMPIMENTI"));
        QTreeWidgetItem* incombenza = nullptr;
        for (int i = 0; a && i < a->topLevelItemCount() && !incombenza; ++i)
          if (QTreeWidgetItem* t = a->topLevelItem(i); t->text(0) == QLatin1String("PRATICA PER SCIA"))
            for (int c = 0; c < t->childCount() && !incombenza; ++c)
              if (t->child(c)->text(0) == scelta) incombenza = t->child(c);
        ASSERT_NE(incombenza, nullptr);
        u.doppioClicCella(a, a->indexFromItem(incombenza));
        u.fotografa(QStringLiteral("selezione-incombenze-dalla-pratica-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione incombenze"));
  ASSERT_TRUE(u.menuContestuale(albero, passi.first(), {QStringLiteral("Incombenze"), QStringLiteral("Appendi da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = 2 AND PADRE = 33 AND DESCRIZIONE = ?"), {scelta}).toInt(), 1);
}

// The offices' table from the menu: two offices typed, one added with "Aggiungi", no
// OK; then the practice's picker writes the practice's ASL, asking before it overwrites.
TEST_P(PercorsoDialoghi, UfficiASL) {
  auto nuovo = [&](const char* nome) {
    u.clicca(QStringLiteral("Aggiungi"));
    QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
    if (g) u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Nuovo ufficio ASL")), QString::fromUtf8(nome));
  };
  int righe = 0;
  bool senzaOK = false;
  u.quandoAppare(
      [&] {
        senzaOK = u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonOK"))->isHidden();
        nuovo("ASL 1 Pesaro");
        nuovo("ASL 2 Ancona");
        u.clicca(QStringLiteral("Aggiungi"));
        if (QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"))) righe = g->model()->rowCount();
        u.fotografa(QStringLiteral("uffici-asl-tabella-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella uffici ASL"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Pratiche"), QStringLiteral("Archivio uffici ASL ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(senzaOK);
  EXPECT_EQ(righe, 3);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ARCHIVIOASL WHERE DESCRIZIONE = 'Nuovo ufficio ASL'")).toInt(), 1);

  // The picker: no "Aggiungi"; an empty ASL is written without asking, another one after "Sì" only.
  ASSERT_NE(apriPratica(QStringLiteral("0002/2018")), nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Dati generali")));
  auto scegli = [&](const char* descrizione, const char* risposta) {
    u.quandoAppare(
        [&] {
          EXPECT_TRUE(u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonAGGIUNGI"))->isHidden());
          QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
          if (!g) return;
          u.cliccaCella(g, u.cella(g, QStringLiteral("Descrizione"), QString::fromUtf8(descrizione)));
          if (risposta)
            u.rispondi(QString::fromUtf8(risposta), QStringLiteral("Sovrascrivere il contenuto del campo relativo all'ASL"));
          QPointer<QWidget> d = u.finestra();
          u.clicca(QStringLiteral("OK"));
          u.attendiRisposte();
          if (d && d->isVisible()) u.clicca(QStringLiteral("Annulla"));  // the refused overwrite leaves the picker open
        },
        QStringLiteral("Tabella uffici ASL"));
    EXPECT_TRUE(u.clicca(QStringLiteral("A.S.L. ...")));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    return leggi(QStringLiteral("SELECT ASL FROM PRATICHE WHERE IDUNICO = 2"));
  };
  EXPECT_EQ(scegli("ASL 2 Ancona", nullptr), QStringLiteral("ASL 2 Ancona"));
  EXPECT_EQ(scegli("ASL 1 Pesaro", "No"), QStringLiteral("ASL 2 Ancona"));
  EXPECT_TRUE(u.messaggi().last().contains(QStringLiteral("Sovrascrivere il contenuto"))) << messaggi();
  EXPECT_EQ(scegli("ASL 1 Pesaro", "Sì"), QStringLiteral("ASL 1 Pesaro"));
}

// The bulk deletion from the analysis page's pop-up, on the demonstration's one user:
// no kind ticked is refused with its message after the question, "No" to the question keeps the dialog
// open, "Sì" deletes the expenses and advances of all users; the services stay.
TEST_P(PercorsoDialoghi, EliminaSpeseEPrestazioni) {
  ASSERT_NE(apriPratica(QStringLiteral("0002/2018")), nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  QStringList utenti;
  bool apertoDopoIlRifiuto = false, apertoDopoIlNo = false;
  u.quandoAppare(
      [&] {
        QPointer<QWidget> d = u.finestra();
        if (auto* c = d->findChild<QComboBox*>(QStringLiteral("ImageComboBoxUTENTI")))
          for (int i = 0; i < c->count(); ++i) utenti << c->itemText(i);
        // The question comes first, then the refusal.
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare le spese e prestazioni selezionate?"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Deve essere selezionato almeno un elemento tra \"Prestazioni\", \"Spese\" e "
                                                        "\"Anticipazioni\"."));
        u.clicca(QStringLiteral("OK"));
        u.attendiRisposte();
        apertoDopoIlRifiuto = d && d->isVisible();
        u.clicca(QStringLiteral("Spese"));
        u.clicca(QStringLiteral("Anticipazioni"));
        u.rispondi(QStringLiteral("No"), QStringLiteral("Eliminare le spese e prestazioni selezionate?"));
        u.clicca(QStringLiteral("OK"));
        u.attendiRisposte();
        apertoDopoIlNo = d && d->isVisible();
        u.fotografa(QStringLiteral("elimina-spese-prestazioni-") + motore());
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare le spese e prestazioni selezionate?"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Elimina spese e prestazioni"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Elimina spese e prestazioni multiple ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(utenti, (QStringList{QStringLiteral("TUTTI GLI UTENTI"), QStringLiteral("MARCO")}));
  EXPECT_TRUE(apertoDopoIlRifiuto);
  EXPECT_TRUE(apertoDopoIlNo);
  EXPECT_EQ(conta("2"), 0);
  EXPECT_EQ(conta("4"), 0);
  EXPECT_EQ(conta("3"), 3);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDialoghi);

}  // namespace
