// The practice register's list as a studio sorts it, signed in on the demonstration
// archive: its default columns and order, the sub-state a closed practice shows in
// place of its state (chosen on the practice's card, then back to the register), and
// the order a click on a column's title gives, the search label following it.
#include "DallaPratica.h"

#include "practices/registro/ElencoPratiche.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/griglie/VistaGriglia.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

namespace C = practices::ColonnaPratica;

class PercorsoOrdineRegistro : public prova::DallaPratica {
 protected:
  practices::TRegistroPraticheForm* pagina() {
    QWidget* ospitato = programma->main().foglioOspitato();
    return ospitato ? ospitato->findChild<practices::TRegistroPraticheForm*>() : nullptr;
  }
  // The archive numbers in the list's order.
  static QString codici(QAbstractItemView* elenco) {
    QStringList l;
    for (int r = 0; r < elenco->model()->rowCount(); ++r) l << elenco->model()->index(r, C::CodiceArchivio).data().toString();
    return l.join(QLatin1Char(' '));
  }
  // A click on the title of that column.
  bool titolo(QAbstractItemView* elenco, int colonna) {
    QHeaderView* h = qobject_cast<QTableView*>(elenco)->horizontalHeader();
    return u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2, h->height() / 2));
  }
  // The practice's card from the register (its row found by the archive number's own
  // column: 0002/2018 holds 0001/2018 as its old number), its sub-state chosen, back to the register.
  void sottostato(const QString& numero, const QString& voce) {
    QAbstractItemView* elenco = registro();
    ASSERT_NE(elenco, nullptr);
    QModelIndex riga;
    for (int r = 0; r < elenco->model()->rowCount(); ++r)
      if (elenco->model()->index(r, C::CodiceArchivio).data().toString() == numero) riga = elenco->model()->index(r, C::CodiceArchivio);
    ASSERT_TRUE(u.doppioClicCella(elenco, riga));
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      return pagina()->editor && pagina()->editor->isVisible() &&
             pagina()->editor->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() == numero;
    })) << messaggi();
    ASSERT_TRUE(u.scegli(QStringLiteral("Sottostato"), voce));
    ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
};

// The demonstration's practices: 0001/2018 in progress ("1", "Accatastamento
// fabbricato rurale"), 0002/2018 closed ("3", "Denuncia di Successione di Amato
// Renato"), 0003/2018 suspended ("2", "Sanatoria opere interne"). A click on a title
// sorts descending by it, a second click on the same title ascending; the list opens
// descending by archive number.
TEST_P(PercorsoOrdineRegistro, OrdinamentoDaIntestazioneESottostato) {
  sottostato(QStringLiteral("0002/2018"), QStringLiteral("DA RIVEDERE"));
  ASSERT_FALSE(HasFatalFailure());
  sottostato(QStringLiteral("0001/2018"), QStringLiteral("DA VALUTARE"));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE WHERE SOTTOSTATO > 0")).toInt(), 2);

  // Another page and the register again: the list as it opens.
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  QAbstractItemView* elenco = registro();
  ASSERT_NE(elenco, nullptr);
  practices::TRegistroPraticheForm& r = *pagina();
  // No layout of the user's: the six default columns, Codice archivio descending.
  for (int c = 0; c < practices::NumeroColonnePratiche; ++c) EXPECT_EQ(!r.GridREGISTROPRATICHE->isColumnHidden(c), c <= 5) << c;
  EXPECT_EQ(codici(elenco), QStringLiteral("0003/2018 0002/2018 0001/2018"));
  EXPECT_EQ(r.TitoloPanelRovivPRATICHE->text(), QStringLiteral("     Registro pratiche (3)"));
  EXPECT_EQ(r.LabelRICERCA->text(), QStringLiteral(" Ricerca [CODICE ARCHIVIO]:"));
  // The closed practice shows its sub-state; the one in progress its state, though it has one.
  const auto stato = [&](int riga) { return elenco->model()->index(riga, C::Stato).data().toString(); };
  EXPECT_EQ(stato(0), QStringLiteral("SOSPESA"));
  EXPECT_EQ(stato(1), QStringLiteral("DA RIVEDERE"));
  EXPECT_EQ(stato(2), QStringLiteral("IN CORSO"));
  u.fotografa(QStringLiteral("registro-pratiche-ordine"));

  ASSERT_TRUE(titolo(elenco, C::CodiceArchivio));
  EXPECT_EQ(codici(elenco), QStringLiteral("0001/2018 0002/2018 0003/2018"));
  EXPECT_EQ(r.cOrdinamentoStampa, QStringLiteral("ARCHIVIOPRATICA ASC"));
  ASSERT_TRUE(titolo(elenco, C::CodiceArchivio));
  EXPECT_EQ(codici(elenco), QStringLiteral("0003/2018 0002/2018 0001/2018"));
  // Descending by description: Sanatoria, Denuncia, Accatastamento.
  ASSERT_TRUE(titolo(elenco, C::Descrizione));
  EXPECT_EQ(codici(elenco), QStringLiteral("0003/2018 0002/2018 0001/2018"));
  EXPECT_EQ(r.LabelRICERCA->text(), QStringLiteral(" Ricerca [DESCRIZIONE]:"));
  // By state: descending 3, 2, 1; then ascending.
  ASSERT_TRUE(titolo(elenco, C::Stato));
  EXPECT_EQ(codici(elenco), QStringLiteral("0002/2018 0003/2018 0001/2018"));
  ASSERT_TRUE(titolo(elenco, C::Stato));
  EXPECT_EQ(codici(elenco), QStringLiteral("0001/2018 0003/2018 0002/2018"));
  EXPECT_EQ(r.nLastOrder, C::Stato + 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoOrdineRegistro);

}  // namespace
