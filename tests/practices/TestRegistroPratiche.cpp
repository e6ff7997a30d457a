// The practice register on both engines: as a page (layout, sorting), the deletion's
// routine all or nothing, and as the picker other areas open (the search, the hosted
// editor, the quick practice and the deletion from the page are driven in
// TestPercorsoRegistroPratiche).

#include "ArchivioPratiche.h"

#include "practices/registro/ElencoPratiche.h"
#include "practices/registro/OperazioniRegistro.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <iostream>

using namespace practices;
namespace C = practices::ColonnaPratica;

namespace prova {
namespace {

class RegistroPratiche : public ArchivioPratiche {
 protected:
  void TearDown() override {
    if (registro) registro->FormDestroy();
    registro.reset();
    ArchivioPratiche::TearDown();
  }
  qint64 praticaCon(const QString& codice, const QString& stato, const QString& descrizione, qint64 sottostato = 0,
                    const QDate& apertura = QDate(2021, 1, 1)) {
    return inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                    "SOTTOSTATO, TOTALEDOVUTO) VALUES (0, ?, ?, ?, ?, ?, 100)"),
                     {descrizione, stato, apertura, codice, sottostato});
  }
  TRegistroPraticheForm& pagina(int stato = 1) {
    registro = std::make_unique<TRegistroPraticheForm>();
    registro->resize(1280, 800);
    shared::ParametriPagina p;
    p.tipoDocumento = stato;
    registro->impostaParametri(p);
    registro->show();
    EXPECT_TRUE(registro->carica());
    return *registro;
  }
  QStringList codici(TRegistroPraticheForm& r) {
    QStringList l;
    for (int i = 0; i < r.TablePRATICHE.recordCount(); ++i)
      l << r.TablePRATICHE.valueAt(i, r.TablePRATICHE.fieldIndex(QStringLiteral("ARCHIVIOPRATICA"))).toString();
    return l;
  }
  QString cella(TRegistroPraticheForm& r, int riga, int colonna) {
    auto* m = r.GridREGISTROPRATICHE->model();
    return m->data(m->index(riga, colonna)).toString();
  }
  // The list's row of a practice (the memory table's own keys are not the practices').
  static int rigaDi(TRegistroPraticheForm& r, qint64 pratica) {
    for (int i = 0; i < r.TablePRATICHE.recordCount(); ++i)
      if (r.TablePRATICHE.valueAt(i, r.TablePRATICHE.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong() == pratica) return i;
    return -1;
  }
  void clic(TRegistroPraticheForm& r, int colonna) { Q_EMIT r.GridREGISTROPRATICHE->horizontalHeader()->sectionClicked(colonna); }
  void schermata(QWidget& w, const QString& nome) {
    const QString png = cartellaSchermate() + QLatin1Char('/') + nome + QLatin1Char('-') +
                        QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".png");
    QCoreApplication::processEvents();
    w.window()->grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
  }
  std::unique_ptr<TRegistroPraticheForm> registro;
};

TEST_P(RegistroPratiche, OrdinamentoDaIntestazioneESottostato) {
  const qint64 sotto = inserisci(QStringLiteral("INSERT INTO SOTTOSTATI (ORDINE, DESCRIZIONE) VALUES (9, 'IN ATTESA DI NULLA OSTA')"), {});
  praticaCon(QStringLiteral("0003/2016"), QStringLiteral("3"), QStringLiteral("Collaudo"), sotto);
  praticaCon(QStringLiteral("0001/2016"), QStringLiteral("1"), QStringLiteral("Accatastamento"), sotto);
  praticaCon(QStringLiteral("0002/2016"), QStringLiteral("3"), QStringLiteral("Bonifica"));
  TRegistroPraticheForm& r = pagina();
  // No layout of the user's: the six default columns, Codice archivio descending.
  for (int c = 0; c < NumeroColonnePratiche; ++c) EXPECT_EQ(!r.GridREGISTROPRATICHE->isColumnHidden(c), c <= 5) << c;
  EXPECT_EQ(codici(r).join(QLatin1Char(' ')), QStringLiteral("0003/2016 0002/2016 0001/2016"));
  EXPECT_EQ(r.TitoloPanelRovivPRATICHE->text(), QStringLiteral("     Registro pratiche (3)"));
  EXPECT_EQ(r.LabelRICERCA->text(), QStringLiteral(" Ricerca [CODICE ARCHIVIO]:"));
  // A closed practice with a sub-state shows the sub-state; one in progress its state.
  EXPECT_EQ(cella(r, 0, C::Stato), QStringLiteral("IN ATTESA DI NULLA OSTA"));
  EXPECT_EQ(cella(r, 1, C::Stato), QStringLiteral("CHIUSA"));
  EXPECT_EQ(cella(r, 2, C::Stato), QStringLiteral("IN CORSO"));
  schermata(r, QStringLiteral("registro-pratiche"));

  clic(r, C::CodiceArchivio);
  EXPECT_EQ(codici(r).join(QLatin1Char(' ')), QStringLiteral("0001/2016 0002/2016 0003/2016"));
  EXPECT_EQ(r.cOrdinamentoStampa, QStringLiteral("ARCHIVIOPRATICA ASC"));
  clic(r, C::CodiceArchivio);
  EXPECT_EQ(codici(r).join(QLatin1Char(' ')), QStringLiteral("0003/2016 0002/2016 0001/2016"));
  clic(r, C::Descrizione);
  EXPECT_EQ(codici(r).join(QLatin1Char(' ')), QStringLiteral("0003/2016 0002/2016 0001/2016"));
  EXPECT_EQ(r.LabelRICERCA->text(), QStringLiteral(" Ricerca [DESCRIZIONE]:"));
  // State descending, then sub-state descending, then the id.
  clic(r, C::Stato);
  EXPECT_EQ(codici(r).join(QLatin1Char(' ')), QStringLiteral("0003/2016 0002/2016 0001/2016"));
  clic(r, C::Stato);
  EXPECT_EQ(codici(r).join(QLatin1Char(' ')), QStringLiteral("0001/2016 0002/2016 0003/2016"));
  // The filter box lists again without reversing the sort.
  EXPECT_EQ(r.nLastOrder, C::Stato + 1);
}

TEST_P(RegistroPratiche, ImportiNascostiSenzaDiritto12EDisposizioneSalvataSoloComePagina) {
  praticaCon(QStringLiteral("0001/2016"), QStringLiteral("1"), QStringLiteral("Rilievo"));
  esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM, LASTORDER) VALUES (2, 1, '11111110110', '', 4)"));
  for (char cifra : {'0', '1'}) {
    SCOPED_TRACE(cifra);
    permessi(conCifra(12, cifra));
    TRegistroPraticheForm& r = pagina();
    EXPECT_EQ(r.GridREGISTROPRATICHE->isColumnHidden(C::TotaleDovuto), cifra == '0');
    EXPECT_EQ(r.GridREGISTROPRATICHE->isColumnHidden(C::Saldo), cifra == '0');
    EXPECT_EQ(r.nLastOrder, 4);  // the stored sort: Descrizione ascending
    r.FormDestroy();
    registro.reset();
  }
  // The picker reads the layout and never writes it; the page writes the sort.
  esegui(QStringLiteral("DELETE FROM GRIDLAYOUT"));
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))->click(); });
  EXPECT_EQ(EseguiRegistroPratiche(0, 0, false, false), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT")).toInt(), 0);
  TRegistroPraticheForm& r = pagina();
  clic(r, C::DataApertura);
  r.FormDestroy();
  EXPECT_EQ(valore(QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT WHERE IDGRID = 2 AND IDUTENTE = 1")).toString(),
            QStringLiteral("1111110000"));
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTORDER FROM GRIDLAYOUT WHERE IDGRID = 2 AND IDUTENTE = 1")).toInt(), -1);
}

TEST_P(RegistroPratiche, SelettoreDoppioClicAnnullaEPraticheInCorso) {
  const qint64 aperta = praticaCon(QStringLiteral("0001/2016"), QStringLiteral("1"), QStringLiteral("Aperta"));
  const qint64 chiusa = praticaCon(QStringLiteral("0002/2016"), QStringLiteral("3"), QStringLiteral("Chiusa"));
  // Registered for the other areas at start-up.
  registraRegistroPratiche();
  const auto& picker = shared::ServiziAree::registroPratiche().registroPratiche;
  ASSERT_TRUE(bool(picker));
  bool visto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = d->findChild<TRegistroPraticheForm*>();
    visto = f->PanelBOTTOM->isVisible() && !f->TitoloPanelRovivPRATICHE->isVisible();
    schermata(*d, QStringLiteral("registro-pratiche-selettore"));
    const int riga = rigaDi(*f, chiusa);
    auto* g = f->GridREGISTROPRATICHE;
    const QRect rect = g->visualRect(g->model()->index(riga, C::Descrizione));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, rect.center());
  });
  EXPECT_EQ(picker(aperta, 0, false, false), chiusa);
  EXPECT_TRUE(visto);
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))->click(); });
  EXPECT_EQ(picker(chiusa, 0, false, false), 0);
  // For the multi-practice booking only the practices in progress.
  int righe = -1;
  testsupport::quandoAperto([&](QDialog* d) {
    righe = d->findChild<TRegistroPraticheForm*>()->TablePRATICHE.recordCount();
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  EXPECT_EQ(picker(0, 0, true, false), aperta);
  EXPECT_EQ(righe, 1);
  shared::ServiziAree::registroPratiche().registroPratiche = {};
}

TEST_P(RegistroPratiche, EliminazioneCompletaOppureNulla) {
  auto popola = [&](qint64 p) {
    parte(p, soggetto(10 + p, QStringLiteral("ROSSI")), 1);
    iter(p, -p, 1, QStringLiteral("Rilievo"));
    const qint64 e = inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE) VALUES (?, 1, 'SCIA')"), {p});
    inserisci(QStringLiteral("INSERT INTO OPERE (IDPRATICAEDILIZIA) VALUES (?)"), {e});
    inserisci(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE) VALUES (?, 'Tinteggiatura')"), {e});
    for (const char* t : {"AFFITTI", "DOCUMENTI", "IMMOBILI", "SUCCESSIONI", "PREGRESSO"})
      inserisci(QStringLiteral("INSERT INTO %1 (IDPRATICA) VALUES (?)").arg(QLatin1String(t)), {p});
    inserisci(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, PROTOCOLLO) VALUES (?, 'IN 12/2021')"), {p});
    inserisci(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, PROTOCOLLO) VALUES (?, '')"), {p});
    inserisci(QStringLiteral("INSERT INTO FATTURE (PRATICA, ANNO) VALUES (?, 2021)"), {p});
  };
  auto conta = [&](qint64 p) {
    int n = 0;
    for (const char* t : {"PARTI", "ITER", "AFFITTI", "REGISTRO", "DOCUMENTI", "IMMOBILI", "SUCCESSIONI", "PREGRESSO",
                          "PRATICHEEDILIZIE"})
      n += valore(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDPRATICA = ?").arg(QLatin1String(t)), {p}).toInt();
    n += valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE WHERE IDUNICO = ?"), {p}).toInt();
    n += valore(QStringLiteral("SELECT COUNT(*) FROM OPERE")).toInt() + valore(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA")).toInt();
    return n;
  };
  const qint64 prima = praticaCon(QStringLiteral("0001/2016"), QStringLiteral("1"), QStringLiteral("Prima"));
  const qint64 id = praticaCon(QStringLiteral("0002/2016"), QStringLiteral("1"), QStringLiteral("Da eliminare"));
  popola(id);
  const int tutte = conta(id);
  // A failure on the last statement: nothing goes.
  if (pg()) {
    esegui(QStringLiteral("CREATE FUNCTION NEGA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'negato'; END $$ LANGUAGE plpgsql"));
    esegui(QStringLiteral("CREATE TRIGGER NEGAPRATICHE BEFORE DELETE ON PRATICHE FOR EACH ROW EXECUTE FUNCTION NEGA()"));
  } else {
    esegui(QStringLiteral("CREATE TRIGGER NEGAPRATICHE BEFORE DELETE ON PRATICHE BEGIN SELECT RAISE(ABORT, 'negato'); END"));
  }
  QString e;
  EXPECT_FALSE(EliminaPratica(dati(), id, &e));
  EXPECT_EQ(conta(id), tutte);
  esegui(QStringLiteral("DROP TRIGGER NEGAPRATICHE") + (pg() ? QStringLiteral(" ON PRATICHE") : QString()));

  // Without the failure: everything but the protocolled entry and the fee note (the
  // deletion from the register's page: TestPercorsoRegistroPratiche.cpp).
  ASSERT_TRUE(EliminaPratica(dati(), id, &e)) << e.toStdString();
  EXPECT_EQ(conta(id), 1);  // the protocolled entry
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLO FROM REGISTRO WHERE IDPRATICA = ?"), {id}).toString(), QStringLiteral("IN 12/2021"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE PRATICA = ?"), {id}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE WHERE IDUNICO = ?"), {prima}).toInt(), 1);
}

QUORLEN_SU_OGNI_MOTORE(RegistroPratiche);

}  // namespace
}  // namespace prova
