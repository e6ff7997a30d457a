// The fee-note register as a page and as a picker, with its layout, sort order,
// series and year selectors and the editor hosted in place of the list.
#include "ArchivioParcelle.h"

#include "feenotes/ElencoFatture.h"
#include "feenotes/Parcella.h"
#include "feenotes/RegistroFatture.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>

using feenotes::RegistroFattureForm;
using prova::cent;

namespace {

class Registro : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::AnnoContabile = 2020;
    utente_ = valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'PROVA'")).toLongLong();
  }
  // A fee note (or credit note) with its series, number and total.
  qint64 nota(const QVariant& sezionale, qint64 numero, double totale, const char* tipo = "Parcella emessa",
              qint64 cliente = 1) {
    const qint64 d = documento(QDate(2020, 5, 14), tipo);
    imposta(d, {{"SEZIONALE", sezionale}, {"NUMDOCUMENTO", numero}, {"TOTALEDOCUMENTO", totale}, {"CODICECLIENTE", cliente}});
    return d;
  }
  std::unique_ptr<RegistroFattureForm> pagina(int tipo = feenotes::TipoRegistro::Parcelle) {
    auto f = std::make_unique<RegistroFattureForm>();
    shared::ParametriPagina p;
    p.tipoDocumento = tipo;
    f->impostaParametri(p);
    EXPECT_TRUE(f->carica());
    f->resize(1000, 500);
    f->show();
    return f;
  }
  static QStringList colonna(RegistroFattureForm& f, int c) {
    QStringList l;
    auto* m = f.GridREGISTROFATTURE->model();
    for (int r = 0; r < m->rowCount(); ++r) l.append(m->data(m->index(r, c)).toString());
    return l;
  }
  static void scegliSezionale(RegistroFattureForm& f, int valore) {
    const int i = f.ImageComboBoxSEZIONALE->findData(valore);
    f.ImageComboBoxSEZIONALE->setCurrentIndex(i);
    Q_EMIT f.ImageComboBoxSEZIONALE->activated(i);
  }
  qint64 utente_ = 0;
};

}  // namespace

TEST(ElencoFatture, OrdineDopoClicERipristino) {
  // "Importo" (column 5): descending first, then ascending; another column starts descending.
  EXPECT_EQ(feenotes::OrdineDopoClic(2, 5), -6);
  EXPECT_EQ(feenotes::OrdineDopoClic(-6, 5), 6);
  EXPECT_EQ(feenotes::OrdineDopoClic(6, 5), -6);
  EXPECT_EQ(feenotes::OrdineDopoClic(6, 14), -15);
  auto nessuna = [](int) { return false; };
  EXPECT_EQ(feenotes::OrdineValido(0, nessuna), 2);    // "Data" ascending
  EXPECT_EQ(feenotes::OrdineValido(-15, nessuna), -15);
  EXPECT_EQ(feenotes::OrdineValido(8, nessuna), 2);    // the pictures' column sorts nothing
  EXPECT_EQ(feenotes::OrdineValido(-6, [](int c) { return c == 5; }), 2);
}

TEST_P(Registro, SezionaliNumeriEOrdine) {
  const qint64 a = nota(QVariant(), 3, 100);
  nota(1, 4, 300);
  nota(2, 12, 200);
  nota(QVariant(), 5, 50, "Nota di credito a cliente");
  nota(QVariant(), 0, 10, "Nota di credito a cliente");
  nota(QVariant(), 1234, 10);
  auto f = pagina();
  // A new page lists series 1 only (stored empty or as 1).
  EXPECT_EQ(f->GridREGISTROFATTURE->model()->rowCount(), 5);
  EXPECT_EQ(colonna(*f, 0), (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("NC 5"),
                                         QStringLiteral("NC "), QStringLiteral("1234")}));  // a number is never grouped
  scegliSezionale(*f, 0);
  EXPECT_EQ(f->GridREGISTROFATTURE->model()->rowCount(), 6);
  EXPECT_TRUE(colonna(*f, 0).contains(QStringLiteral("12/PA")));
  scegliSezionale(*f, 2);
  EXPECT_EQ(colonna(*f, 0), QStringList{QStringLiteral("12")});
  scegliSezionale(*f, 1);

  // "Importo" sorts descending, then ascending, and a reload keeps it.
  f->GridREGISTROFATTURE->horizontalHeader()->sectionClicked(5);
  EXPECT_EQ(f->nLastOrder, -6);
  EXPECT_EQ(colonna(*f, 5).first(), QStringLiteral("300,00"));
  f->GridREGISTROFATTURE->horizontalHeader()->sectionClicked(5);
  EXPECT_EQ(colonna(*f, 5).first(), QStringLiteral("10,00"));
  f->Inizializza();
  EXPECT_EQ(f->nLastOrder, 6);
  EXPECT_EQ(colonna(*f, 5).first(), QStringLiteral("10,00"));
  f->grab().save(QStringLiteral("registro_fatture.png"));

  // The hosted editor replaces the list until "Torna al ...".
  ASSERT_TRUE(f->GridREGISTROFATTURE->model()->rowCount() > 0);
  f->TableFATTURE.locate(QStringLiteral("IDUNICO"), {a});
  ASSERT_TRUE(f->Trafficator(feenotes::AzioneRegistro::VisualizzaEditor, 0));
  ASSERT_TRUE(f->editor);
  EXPECT_FALSE(f->fatti().elencoVisibile);
  EXPECT_TRUE(f->fatti().editorParcella);
  EXPECT_EQ(f->editor->nIDParcella, a);
  EXPECT_TRUE(f->LabelTORNA->isVisible());
  EXPECT_EQ(f->LabelTORNA->text(), QStringLiteral("Torna al registro parcelle emesse"));
  EXPECT_FALSE(f->LookupComboBoxANNO->isEnabled());
  f->grab().save(QStringLiteral("registro_con_parcella.png"));
  f->LabelTORNAClick();
  EXPECT_TRUE(f->fatti().elencoVisibile);
  EXPECT_EQ(f->documentoCorrente(), a);

  // Closing saves the order for the next start, and the year for the next sign-in.
  shared::AnnoContabile = 2021;
  f->FormDestroy();
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTORDER FROM GRIDLAYOUT WHERE IDGRID = 3 AND IDUTENTE = ?"), {utente_}).toInt(), 6);
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt(), 2021);
  shared::AnnoContabile = 2020;
  auto g = pagina();
  EXPECT_EQ(g->nLastOrder, 6);
  // Ascending again; the document opened above has no lines, so its total is now 0.
  EXPECT_EQ(colonna(*g, 5).mid(0, 2), (QStringList{QString(), QStringLiteral("10,00")}));

  // Asked for again from the navigation, as another register kind, it shows that
  // register's list: the document open in it does not stay on show.
  g->TableFATTURE.locate(QStringLiteral("IDUNICO"), {a});
  ASSERT_TRUE(g->Trafficator(feenotes::AzioneRegistro::VisualizzaEditor, 0));
  shared::ParametriPagina avvisi;
  avvisi.tipoDocumento = feenotes::TipoRegistro::Avvisi;
  g->riusa(avvisi);
  EXPECT_FALSE(g->editor);
  EXPECT_TRUE(g->fatti().elencoVisibile);
  EXPECT_EQ(g->fatti().tipoDocumento, feenotes::TipoRegistro::Avvisi);
  EXPECT_FALSE(g->LabelTORNA->isVisible());
  EXPECT_EQ(g->TitoloPanelRovivFATTURE->text().trimmed(), QStringLiteral("Registro avvisi di parcella"));
}

TEST_P(Registro, LayoutBreveNascondeIlResto) {
  nota(QVariant(), 1, 100);
  esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM) VALUES (3, ?, '11', '')"), {utente_});
  auto f = pagina();
  EXPECT_FALSE(f->GridREGISTROFATTURE->isColumnHidden(0));
  EXPECT_FALSE(f->GridREGISTROFATTURE->isColumnHidden(1));
  for (int c = 2; c < feenotes::NumeroColonneElenco; ++c) EXPECT_TRUE(f->GridREGISTROFATTURE->isColumnHidden(c)) << c;
  // Without a saved row, the defaults of an advice-notes register: no number, no balance.
  auto avvisi = pagina(feenotes::TipoRegistro::Avvisi);
  EXPECT_TRUE(avvisi->GridREGISTROFATTURE->isColumnHidden(0));
  EXPECT_FALSE(avvisi->GridREGISTROFATTURE->isColumnHidden(1));
  EXPECT_TRUE(avvisi->GridREGISTROFATTURE->isColumnHidden(6));
  EXPECT_FALSE(avvisi->PanelSEZIONALE->isVisible());
}

TEST_P(Registro, SceltaPerNotaDiCreditoEAnno) {
  esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC) VALUES ('Comune di Merano')"));
  const qint64 cliente = valore(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();
  const qint64 giusta = nota(QVariant(), 1, 100, "Parcella emessa", cliente);
  nota(QVariant(), 2, 100, "Nota di credito a cliente", cliente);
  nota(QVariant(), 3, 100, "Parcella emessa", 1);
  nota(2, 4, 100, "Parcella emessa", cliente);  // series 2: listed only once chosen
  RegistroFattureForm s(true);
  s.nTipoDocumento = feenotes::TipoRegistro::Parcelle;
  s.nIDSoggetto = cliente;
  s.lCallFromNCPA = true;
  ASSERT_TRUE(s.carica());
  EXPECT_EQ(s.GridREGISTROFATTURE->model()->rowCount(), 1);
  EXPECT_EQ(s.documentoCorrente(), giusta);
  EXPECT_FALSE(s.TitoloPanelRovivFATTURE->isVisible());
  // A picker's year changes nothing program-wide; a page's does.
  s.LookupComboBoxANNO->addItem(QStringLiteral("2019"), 2019);
  s.LookupComboBoxANNO->setCurrentIndex(s.LookupComboBoxANNO->findData(2019));
  s.cambioAnno();
  EXPECT_EQ(shared::AnnoContabile, 2020);
  EXPECT_EQ(s.GridREGISTROFATTURE->model()->rowCount(), 0);
  s.FormDestroy();
  auto f = pagina();
  f->LookupComboBoxANNO->addItem(QStringLiteral("2019"), 2019);
  f->LookupComboBoxANNO->setCurrentIndex(f->LookupComboBoxANNO->findData(2019));
  f->cambioAnno();
  EXPECT_EQ(shared::AnnoContabile, 2019);
}

QUORLEN_SU_OGNI_MOTORE(Registro);
