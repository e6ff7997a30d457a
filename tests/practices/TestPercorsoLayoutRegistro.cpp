// The practice register's layout as each user makes it, signed in on the
// demonstration archive: the amounts' columns ticked in "Personalizza layout ..."
// show for the administrator and stay hidden for a user without right 12; the sort
// a click on a column's title gives is kept when the user leaves the page and read
// again when he comes back or signs in again; the picker other areas open reads the
// layout and never writes it.
#include "digitazione/AccessoConDiritti.h"
#include "DallaPratica.h"

#include "practices/registro/ElencoPratiche.h"
#include "practices/registro/RegistroPratiche.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableView>

namespace {

namespace C = practices::ColonnaPratica;

class PercorsoLayoutRegistro : public prova::DallaPratica {
 protected:
  practices::TRegistroPraticheForm* pagina() {
    QWidget* ospitato = programma->main().foglioOspitato();
    return ospitato ? ospitato->findChild<practices::TRegistroPraticheForm*>() : nullptr;
  }
  // "Personalizza layout ..." from the list's pop-up, "Totale dovuto" and "Saldo" ticked, OK.
  void mostraImporti(QAbstractItemView* elenco) {
    u.quandoAppare(
        [&] {
          auto* colonne = u.finestra()->findChild<QListWidget*>(QStringLiteral("CheckListBoxCOLONNE"));
          if (!colonne) return;
          for (const QString& t : {QStringLiteral("Totale dovuto"), QStringLiteral("Saldo")}) {
            const QList<QListWidgetItem*> v = colonne->findItems(t, Qt::MatchExactly);
            ASSERT_EQ(v.size(), 1) << t.toStdString();
            if (v[0]->checkState() != Qt::Checked) u.spuntaCella(colonne, colonne->indexFromItem(v[0]));
          }
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Personalizzazione layout"));
    ASSERT_TRUE(u.menuContestuale(elenco, u.cella(elenco, QStringLiteral("Codice archivio"), QStringLiteral("0003/2018")),
                                  {QStringLiteral("Personalizza layout ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // A click on the title of that column.
  bool titolo(QAbstractItemView* elenco, int colonna) {
    QHeaderView* h = qobject_cast<QTableView*>(elenco)->horizontalHeader();
    return u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2, h->height() / 2));
  }
  // The archive numbers in the list's order.
  static QString codici(QAbstractItemView* elenco) {
    QStringList l;
    for (int r = 0; r < elenco->model()->rowCount(); ++r) l << elenco->model()->index(r, C::CodiceArchivio).data().toString();
    return l.join(QLatin1Char(' '));
  }
  QString utente() const { return shared::MainForm()->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toString(); }
  QString layout(const QString& campo, const QString& chi) {
    return leggi(QStringLiteral("SELECT %1 FROM GRIDLAYOUT WHERE IDGRID = 2 AND IDUTENTE = ?").arg(campo), {chi});
  }
};

TEST_P(PercorsoLayoutRegistro, ImportiNascostiSenzaDiritto12) {
  QAbstractItemView* elenco = registro();
  ASSERT_NE(elenco, nullptr);
  auto* g = qobject_cast<QTableView*>(elenco);
  // By default the amounts are not among the shown columns, for anyone.
  EXPECT_TRUE(g->isColumnHidden(C::TotaleDovuto));
  mostraImporti(elenco);
  EXPECT_FALSE(g->isColumnHidden(C::TotaleDovuto));
  EXPECT_FALSE(g->isColumnHidden(C::Saldo));
  u.fotografa(QStringLiteral("registro-importi-") + motore());

  // A user whose rights on the amounts (12) are all cleared ticks them too: still hidden.
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("ANNA"), 12, false, false, false)) << messaggi();
  elenco = registro();
  ASSERT_NE(elenco, nullptr);
  g = qobject_cast<QTableView*>(elenco);
  mostraImporti(elenco);
  // The choice is stored, as the user made it: the rights alone hide the columns. The
  // dialog lists the columns with a title, one digit each: the seven from "Data di
  // apertura" to "Data di chiusura", then "Priorità", so "Totale dovuto" and "Saldo"
  // are the ninth and tenth.
  EXPECT_EQ(layout(QStringLiteral("SETTAGGI"), utente()).mid(8, 2), QStringLiteral("11"))
      << layout(QStringLiteral("SETTAGGI"), utente()).toStdString();
  EXPECT_TRUE(g->isColumnHidden(C::TotaleDovuto));
  EXPECT_TRUE(g->isColumnHidden(C::Saldo));
  EXPECT_FALSE(g->isColumnHidden(C::Descrizione));
  u.fotografa(QStringLiteral("registro-senza-importi-") + motore());
}

// The picker, opened from a new agenda event and sorted there, writes nothing; the
// page's sort, two clicks on "Descrizione" (the first descending, the second
// ascending: order 4), is stored when the user goes to the fee notes' register and
// read again on the way back: ascending descriptions give 0001/2018 "Accatastamento ...", 0002/2018
// "Denuncia ...", 0003/2018 "Sanatoria ...".
TEST_P(PercorsoLayoutRegistro, OrdineSalvatoDallaPaginaMaiDalSelettore) {
  const QString io = utente();
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo"));
        u.quandoAppare(
            [&] {
              QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
              if (!g) return;
              titolo(g, C::Descrizione);
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("Registro pratiche"));
        u.clicca(u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonPRATICA")));
        u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 2")), QStringLiteral("0"));

  QAbstractItemView* elenco = registro();
  ASSERT_NE(elenco, nullptr);
  EXPECT_EQ(codici(elenco), QStringLiteral("0003/2018 0002/2018 0001/2018"));  // the default: archive number descending
  ASSERT_TRUE(titolo(elenco, C::Descrizione));
  ASSERT_TRUE(titolo(elenco, C::Descrizione));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return codici(elenco) == QStringLiteral("0001/2018 0002/2018 0003/2018"); }))
      << codici(elenco).toStdString();
  // Nothing is stored while the page lives.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 2")), QStringLiteral("0"));
  // The fee notes' register takes the register's place: the page goes, its layout is kept.
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina() == nullptr; }));
  EXPECT_EQ(layout(QStringLiteral("SETTAGGI"), io), QStringLiteral("1111110000"));
  EXPECT_EQ(layout(QStringLiteral("LASTORDER"), io), QStringLiteral("4"));

  elenco = registro();
  ASSERT_NE(elenco, nullptr);
  ASSERT_NE(pagina(), nullptr);
  EXPECT_EQ(pagina()->nLastOrder, 4);
  EXPECT_EQ(codici(elenco), QStringLiteral("0001/2018 0002/2018 0003/2018"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 2")), QStringLiteral("1"));

  // A click on "Data di apertura", a column not sorted on: descending, order -(0 + 1) = -1;
  // kept when the user signs out with the page on show.
  ASSERT_TRUE(titolo(elenco, C::DataApertura));
  ASSERT_TRUE(prova::Disconnetti(u, programma->main()));
  EXPECT_EQ(layout(QStringLiteral("LASTORDER"), io), QStringLiteral("-1"));
  EXPECT_EQ(layout(QStringLiteral("SETTAGGI"), io), QStringLiteral("1111110000"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoLayoutRegistro);

}  // namespace
