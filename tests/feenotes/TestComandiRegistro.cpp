// The register's commands and menu entries reaching the creation wizard, the
// collection dialog, the conversions and the series move, driven as a user would.
#include "ArchivioParcelle.h"

#include "feenotes/Parcella.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/gestione/ComandiRegistro.h"
#include "feenotes/gestione/IncassoParcella.h"
#include "feenotes/gestione/WizardParcella.h"
#include "shared/Messaggi.h"
#include "shared/ServiziAree.h"
#include "shared/ServiziContabilita.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>

using feenotes::RegistroFattureForm;
using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;
namespace fn = feenotes;

namespace {

class ComandiRegistro : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::AnnoContabile = 2020;
    salvato_ = fn::ingressi();
    fn::RegistraGestioneParcelle();
    prenotato_ = shared::ServiziAree::contabilita().registraIncassoParcella;
  }
  void TearDown() override {
    fn::ingressi() = salvato_;
    shared::ServiziAree::contabilita().registraIncassoParcella = prenotato_;
    ArchivioParcelle::TearDown();
  }
  std::unique_ptr<RegistroFattureForm> pagina(int tipo) {
    auto f = std::make_unique<RegistroFattureForm>();
    shared::ParametriPagina p;
    p.tipoDocumento = tipo;
    f->impostaParametri(p);
    EXPECT_TRUE(f->carica());
    f->resize(1000, 500);
    f->show();
    return f;
  }
  QAction* voce(RegistroFattureForm& f, const char* nome) {
    Q_EMIT f.PopupMenuREGISTRO->aboutToShow();
    return f.findChild<QAction*>(QString::fromLatin1(nome));
  }
  fn::Ingressi salvato_;
  decltype(shared::ServiziContabilita::registraIncassoParcella) prenotato_;
};

}  // namespace

TEST_P(ComandiRegistro, AppendiApreIlWizardPoiLEditor) {
  auto f = pagina(fn::TipoRegistro::Parcelle);
  testsupport::quandoAperto([](QDialog* d) {
    auto* w = qobject_cast<fn::WizardParcellaForm*>(d);
    ASSERT_NE(w, nullptr);
    w->ComboBoxTIPO->setCurrentIndex(fn::ContenutoWizard::Vuota);
    w->grab().save(QStringLiteral("wizard_da_registro.png"));
    RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);  // no client: go on
    w->ButtonOK->click();
  });
  f->azione(fn::AzioneRegistro::Appendi)->trigger();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa'")).toInt(), 1);
  ASSERT_FALSE(f->elencoVisibile());  // the new document is open in the register
  EXPECT_GT(f->editor->nIDParcella, 0);
  f->grab().save(QStringLiteral("registro_dopo_appendi.png"));
}

TEST_P(ComandiRegistro, IncassoDalMenu) {
  const qint64 d = documento();
  imposta(d, {{"NUMDOCUMENTO", 1}, {"STAMPATA", true}, {"SALDO", 1000.0}, {"NETTOAPAGARE", 1000.0}});
  bool prenotato = false;
  shared::ServiziAree::contabilita().registraIncassoParcella = [&](db::Session&, const shared::IncassoDocumento& i,
                                                                   QString*) {
    prenotato = cent(i.importo) == 995 && cent(i.abbuono) == 5;
    return true;
  };
  auto f = pagina(fn::TipoRegistro::Parcelle);
  QAction* a = voce(*f, "MenuItemINCASSOPARCELLA");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isVisible());
  EXPECT_EQ(a->text(), QStringLiteral("Incasso parcella ..."));
  testsupport::quandoAperto([](QDialog* dlg) {
    auto* i = qobject_cast<fn::IncassoParcellaForm*>(dlg);
    ASSERT_NE(i, nullptr);
    i->SpinEditIMPORTO->setValue(995);
    RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
    i->ButtonOK->click();
  });
  a->trigger();
  EXPECT_TRUE(prenotato);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {d}).toDouble()), 0.0);
  EXPECT_FALSE(voce(*f, "MenuItemINCASSOPARCELLA")->isVisible());
}

TEST_P(ComandiRegistro, PreventivoTrasformatoEDuplicato) {
  const qint64 p = documento(QDate(2020, 5, 14), "Preventivo");
  auto f = pagina(fn::TipoRegistro::Preventivi);
  EXPECT_FALSE(voce(*f, "MenuItemAVVISOINPARCELLA")->isVisible());
  QAction* a = voce(*f, "MenuItemPREVENTIVOINPARCELLA");
  ASSERT_TRUE(a->isVisible());
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  a->trigger();
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {p}).toString(),
            QStringLiteral("Parcella emessa"));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().last().testo.startsWith(
      QStringLiteral("Il preventivo selezionato è stato trasformato in parcella.")));
  // Listed, unnumbered, in series 1 of the issued register of the same year.
  auto g = pagina(fn::TipoRegistro::Parcelle);
  ASSERT_EQ(g->documentoCorrente(), p);
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  g->azione(fn::AzioneRegistro::Duplica)->trigger();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa'")).toInt(), 2);
  // Delete after the VAT-register print is refused with the message.
  esegui(QStringLiteral("UPDATE FATTURE SET STAMPATAREGISTRO = ? WHERE IDUNICO = ?"), {true, p});
  g->CaricaElenco();
  ASSERT_TRUE(g->TableFATTURE.locate(QStringLiteral("IDUNICO"), {p}));
  g->azione(fn::AzioneRegistro::Elimina)->trigger();
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().last().testo.contains(QStringLiteral("stampata nei registri IVA")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = ?"), {p}).toInt(), 1);
}

QUORLEN_SU_OGNI_MOTORE(ComandiRegistro);
