// The register's list-print statement and its sector-study codes, on archives of the
// factory dictionary (the conversions, the prints, the print models and the journal
// view are tried from the sign-in, in the register's walks).
#include "ArchivioParcelle.h"

#include "feenotes/ElencoFatture.h"
#include "feenotes/Parcella.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/gestione/ComandiRegistro.h"
#include "feenotes/gestione/StudiSettore.h"
#include "shared/griglie/Griglie.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziStampe.h"

#include <QAction>
#include <QFileInfo>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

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
  }
  void TearDown() override {
    fn::ingressi() = salvato_;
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
};

}  // namespace

// The list prints' statement, below the register: series 3 sorted by "Importo"
// descending holds those rows in that order; the documents to collect add SALDO > 0,
// the collected ones leave out reverse charge; another series is never in it. (The
// prints themselves are tried from the sign-in, in the register's walk.)
TEST_P(ComandiRegistro, CondizioniDelleStampeDegliElenchi) {
  auto nuovo = [&](double totale, double saldo, bool reverse, int sezionale) {
    const qint64 d = documento();
    imposta(d, {{"TOTALEDOCUMENTO", totale}, {"SALDO", saldo}, {"REVERSECHARGE", reverse}, {"SEZIONALE", sezionale}});
    return d;
  };
  const qint64 piccola = nuovo(100, 100, false, 3);
  const qint64 pagata = nuovo(300, 0, false, 3);
  const qint64 inversa = nuovo(200, 0, true, 3);
  nuovo(900, 900, false, 1);  // another series
  db::Session& s = dati();
  auto insieme = [&](fn::RichiestaElenco::Saldo saldo) {
    fn::RichiestaElenco r;
    r.anno = 2020;
    r.sezionale = 3;
    r.ordine = fn::OrdineDopoClic(0, 5);  // "Importo", descending
    r.saldo = saldo;
    QString e;
    EXPECT_TRUE(fn::CaricaElencoFatture(s, r, QStringLiteral("TMPFATTURE_3"), &e)) << e.toStdString();
    QList<qint64> righe;
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM ") + s.memoryTableSql(QStringLiteral("TMPFATTURE_3")));
    for (q.open(); !q.eof(); q.next()) righe.append(q.value(0).toLongLong());
    s.dropMemoryTable(QStringLiteral("TMPFATTURE_3"));
    return righe;
  };
  EXPECT_EQ(insieme(fn::RichiestaElenco::Tutti), (QList<qint64>{pagata, inversa, piccola}));
  EXPECT_EQ(insieme(fn::RichiestaElenco::DaIncassare), (QList<qint64>{piccola}));
  EXPECT_EQ(insieme(fn::RichiestaElenco::Incassati), (QList<qint64>{pagata}));
}

// The sector-study view: the client category first, then the line codes through the
// code tables' picker (a stand-in here), the surveyors' type refusing specialist
// areas, the clear entries and the other year, typed as text or as a number.
TEST_P(ComandiRegistro, CodiciStudiDiSettore) {
  const qint64 d = documento();
  imposta(d, {{"SS_CLIENTELA", QStringLiteral("-")}});
  const qint64 r1 = riga(d, 100, "22");
  riga(d, 50, "22");
  QList<int> pagine;
  QString risposta;
  fn::ingressi().tabellaStudiSettore = [&](int pagina) {
    pagine.append(pagina);
    return risposta;
  };
  fn::ingressi().clientelaGeometri = [](const QString& tipo) { return tipo == QLatin1String("GEO"); };
  auto f = pagina(fn::TipoRegistro::StudiSettore);
  fn::PannelloStudiSettore* p = f->PanelSTUDIDISETTORE;
  ASSERT_TRUE(p->isVisible());
  ASSERT_EQ(p->documento(), d);
  ASSERT_EQ(p->GridDETTAGLI->rowCount(), 2);
  p->GridDETTAGLI->setCurrentCell(0, 3);
  auto codice = [&](const char* campo) {
    return valore(QStringLiteral("SELECT ") + QString::fromLatin1(campo) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"),
                  {r1})
        .toString();
  };

  p->scegliCodice(QStringLiteral("SS_ATTIVITA"));  // no category yet
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(
      QStringLiteral("E' necessario prima compilare il campo \"Tipologia cliente\"")));
  EXPECT_TRUE(pagine.isEmpty());

  risposta = QStringLiteral("CLI001");
  p->ActionSCEGLICLIENTELA->trigger();
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {d}).toString(), QStringLiteral("CLI001"));
  EXPECT_EQ(p->ButtonEditSS_CLIENTELA->text(), QStringLiteral("CLI001"));
  p->GridDETTAGLI->setCurrentCell(0, 3);
  risposta = QStringLiteral("ATT0001");
  p->scegliCodice(QStringLiteral("SS_ATTIVITA"));
  EXPECT_EQ(codice("SS_ATTIVITA"), QStringLiteral("ATT0001"));
  risposta.clear();  // the picker closed without a choice
  p->scegliCodice(QStringLiteral("SS_ATTIVITA"));
  EXPECT_EQ(codice("SS_ATTIVITA"), QStringLiteral("ATT0001"));
  EXPECT_EQ(pagine, (QList<int>{2, 0, 0}));
  f->grab().save(QStringLiteral("registro_studi_settore.png"));

  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  p->findChild<QAction*>(QStringLiteral("Azzeravaloretipologiaattivit1"))->trigger();
  EXPECT_TRUE(codice("SS_ATTIVITA").isEmpty());

  esegui(QStringLiteral("UPDATE FATTURE SET SS_CLIENTELA = 'GEO001' WHERE IDUNICO = ?"), {d});
  RisponditoreMessaggi::azzera();
  p->scegliCodice(QStringLiteral("SS_AREE"));
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(QStringLiteral("I dati inerenti le \"AREE SPECIALISTICHE\"")));
  EXPECT_EQ(pagine.size(), 3);

  shared::RisponditoreInput::accoda({QStringLiteral("2019")});
  p->LabelANNOSS->click();
  EXPECT_EQ(valore(QStringLiteral("SELECT ANNOSS FROM FATTURE WHERE IDUNICO = ?"), {d}).toInt(), 2019);
  EXPECT_EQ(f->PanelSTUDIDISETTORE->DBLabelANNOSS->text(), QStringLiteral("2019"));
  shared::RisponditoreInput::accoda({QStringLiteral("duemila")});
  p->LabelANNOSS->click();
  EXPECT_TRUE(valore(QStringLiteral("SELECT ANNOSS FROM FATTURE WHERE IDUNICO = ?"), {d}).isNull());

  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  p->ActionELIMINACLIENTELA->trigger();
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {d}).toString(), QStringLiteral("-"));
}

QUORLEN_SU_OGNI_MOTORE(ComandiRegistro);
