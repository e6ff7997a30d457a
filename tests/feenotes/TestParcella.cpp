// The fee-note editor driven by its named actions, grid and header, with stand-ins for
// the dialogs other parts of the program provide (the lines' commands, the subject from
// the archive, the number, the year and the read-only note are tried from the sign-in,
// in the editor's walk).
#include "ArchivioParcelle.h"

#include "feenotes/GrigliaRighe.h"
#include "feenotes/Ingressi.h"
#include "feenotes/IntestazioneCliente.h"
#include "feenotes/Numerazione.h"
#include "feenotes/Parametri.h"
#include "feenotes/Parcella.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using feenotes::ParcellaForm;
using prova::cent;
using shared::RisponditoreInput;
using shared::RisponditoreMessaggi;
namespace A = feenotes::AzioneParcella;

namespace {

class Parcella : public prova::ArchivioParcelle {
 protected:
  void TearDown() override {
    feenotes::ingressi() = {};
    ArchivioParcelle::TearDown();
  }
  std::unique_ptr<ParcellaForm> apri(qint64 doc) {
    auto f = std::make_unique<ParcellaForm>();
    f->nIDParcella = doc;
    EXPECT_TRUE(f->FormShow());
    f->resize(900, 700);
    f->show();
    return f;
  }
  qint64 cliente(const char* natura, const char* nome) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NATURA, LSEDELEG, PSEDELEG, ISEDELEG, NCIVICOSEDELEG, "
                          "PIVA, LDIRES, PDIRES, IDIRES, CODFIS, ALIQUOTAIVA) VALUES (?, ?, 'Bolzano', 'BZ', 'Via Roma', "
                          "'3', '01234567890', 'Merano', '', 'Corso Libertà', 'RSSMRA80A01A952X', '10')"),
           {QString::fromUtf8(nome), QString::fromUtf8(natura)});
    return valore(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();
  }
  // Types into a cell of the lines grid and confirms with Enter.
  static void digitaCella(ParcellaForm& f, int riga, int colonna, const QString& testo) {
    const QModelIndex i = f.GridDETTAGLI->model()->index(riga, colonna);
    f.GridDETTAGLI->setCurrentIndex(i);
    f.GridDETTAGLI->edit(i);
    QWidget* e = nullptr;
    for (QWidget* w : f.GridDETTAGLI->viewport()->findChildren<QWidget*>())
      if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))) e = w;
    ASSERT_TRUE(e);
    e->setFocus();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
    // The totals run once the cell's editor is closed.
    testsupport::attendiFinche([&f, i] { return !f.GridDETTAGLI->indexWidget(i); }, 2000);
    for (int n = 0; n < 5; ++n) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  int righe(qint64 doc) {
    return valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {doc}).toInt();
  }
};

}  // namespace

TEST_P(Parcella, IntestazioneDelCliente) {
  const qint64 societa = cliente("PERSONA GIURIDICA", "Edil Srl");
  const qint64 persona = cliente("PERSONA FISICA", "Rossi");
  auto societaT = feenotes::AggiornaIntestazioneCliente(dati(), nullptr, societa);
  EXPECT_TRUE(societaT.testo.endsWith(
      QStringLiteral(", con sede in Bolzano (BZ), Via Roma n. 3, partita IVA 01234567890")))
      << societaT.testo.toStdString();
  EXPECT_EQ(societaT.codiceIva, QStringLiteral("10"));
  auto personaT = feenotes::AggiornaIntestazioneCliente(dati(), nullptr, persona);
  EXPECT_TRUE(personaT.testo.endsWith(QStringLiteral(", res. in Merano, Corso Libertà, codice fiscale RSSMRA80A01A952X")))
      << personaT.testo.toStdString();
  EXPECT_FALSE(feenotes::AggiornaIntestazioneCliente(dati(), nullptr, 99999).trovato);
}

// A new user's first fee note: the second case of the totals table, built from the editor.
TEST_P(Parcella, PrimaParcellaDaNuovoUtente) {
  const qint64 d = documento();
  feenotes::ingressi().stampaParcella = [this](qint64 doc, int sezionale, bool soloRegistrazione) {
    EXPECT_TRUE(soloRegistrazione);
    feenotes::RichiestaNumero r;
    r.documento = doc;
    r.sezionale = sezionale;
    QString e;
    EXPECT_EQ(feenotes::RegistraEmissioneParcella(dati(), r, &e), 1) << e.toStdString();
  };
  auto f = apri(d);
  RisponditoreInput::accoda({QStringLiteral("1"), QStringLiteral("0")});  // "Onorario libero"
  ASSERT_TRUE(f->Trafficator(A::Appendi));
  ASSERT_EQ(righe(d), 1);
  digitaCella(*f, 0, feenotes::ModelloRighe::Lordo, QStringLiteral("1000"));
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 1220.0);

  // "Parametri ...": fund 4 % and withholding 20 % on this document.
  testsupport::quandoAperto([](QDialog* p) {
    auto* cassa = p->findChild<QCheckBox*>(QStringLiteral("DBCALCOLACASSA"));
    auto* ra = p->findChild<QCheckBox*>(QStringLiteral("DBCALCOLARA"));
    ASSERT_TRUE(cassa && ra);
    cassa->setChecked(true);
    ra->setChecked(true);
    auto* aliquota = p->findChild<QLineEdit*>(QStringLiteral("DBALIQUOTACASSA"));
    aliquota->setText(QStringLiteral("4"));
    auto* ritenuta = p->findChild<QLineEdit*>(QStringLiteral("DBALIQUOTARA"));
    ritenuta->setText(QStringLiteral("20"));
    auto* tipo = p->findChild<QComboBox*>(QStringLiteral("DBTIPOCASSA"));
    tipo->setCurrentIndex(0);
    Q_EMIT tipo->activated(0);
    p->grab().save(QStringLiteral("parametri_documento.png"));
    p->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))->click();
  });
  ASSERT_TRUE(f->Trafficator(A::Parametri));
  EXPECT_EQ(cent(campo(d, "TOTALECASSA")), 40.0);
  EXPECT_EQ(cent(campo(d, "NETTOAPAGARE")), 1068.80);

  // "Appendi" → "Marca da bollo" of 2,00.
  RisponditoreInput::accoda({QStringLiteral("10"), QStringLiteral("0")});
  RisponditoreInput::accoda({QStringLiteral("2,00"), QString(), QString()});
  ASSERT_TRUE(f->Trafficator(A::Appendi));
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 998"), {d}).toString(),
            QStringLiteral("E15"));
  ASSERT_TRUE(f->azione(A::Registra)->isEnabled());
  ASSERT_TRUE(f->Trafficator(A::Registra));
  f->grab().save(QStringLiteral("parcella_registrata.png"));
  EXPECT_EQ(campo(d, "NUMDOCUMENTO"), 1.0);
  EXPECT_EQ(f->DBTextEditNUMDOCUMENTO->text(), QStringLiteral("1"));
  EXPECT_EQ(cent(campo(d, "TOTALEESCLUSO")), 2.0);
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 1270.80);
  EXPECT_EQ(cent(campo(d, "NETTOAPAGARE")), 1070.80);
  EXPECT_EQ(riepilogo(d), (QStringList{QStringLiteral("22 1040.00/228.80"), QStringLiteral("E15 2.00/0.00")}));
  // The totals panel reads the same row.
  EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DBTextEditNETTOAPAGARE"))->text(), QStringLiteral("1.070,80"));
}

QUORLEN_SU_OGNI_MOTORE(Parcella);
