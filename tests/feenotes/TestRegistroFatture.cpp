// The fee-note register as a page and as a picker: its numbers by series, the sort
// order and year saved on closing, the picker for a credit note and its year. The
// sorting, the layouts and the editor hosted in place of the list are walked from the
// sign-in.
#include "ArchivioParcelle.h"

#include "feenotes/ElencoFatture.h"
#include "feenotes/RegistroFatture.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>

using feenotes::RegistroFattureForm;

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
  nota(QVariant(), 3, 100);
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

  // Closing saves the order for the next start, and the year for the next sign-in.
  // (The header's clicks, the editor hosted in place of the list, another register
  // kind asked for from the navigation and the layouts are walked from the sign-in.)
  f->GridREGISTROFATTURE->horizontalHeader()->sectionClicked(5);
  f->GridREGISTROFATTURE->horizontalHeader()->sectionClicked(5);
  ASSERT_EQ(f->nLastOrder, 6);
  shared::AnnoContabile = 2021;
  f->FormDestroy();
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTORDER FROM GRIDLAYOUT WHERE IDGRID = 3 AND IDUTENTE = ?"), {utente_}).toInt(), 6);
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt(), 2021);
  shared::AnnoContabile = 2020;
  auto g = pagina();
  EXPECT_EQ(g->nLastOrder, 6);
  EXPECT_EQ(colonna(*g, 5).first(), QStringLiteral("10,00"));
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
