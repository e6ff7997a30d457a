// The register's commands and menu entries reaching the conversions, the list
// prints, the print models, the sector-study codes and the journal view, on archives
// of the factory dictionary (the wizard and the collection are tried from the
// sign-in, in the register's walk).
#include "ArchivioParcelle.h"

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

// The list prints take the list's own statement again into TMPFATTURE_3: series
// 3 sorted by "Importo" descending prints those rows in that order; the print of
// documents to collect adds SALDO > 0, that of collected ones leaves out reverse
// charge; the set is gone after each print. The summary print gets the list itself.
TEST_P(ComandiRegistro, StampeDegliElenchi) {
  esegui(QStringLiteral("UPDATE SEZIONALI SET SIGLA = 'B', DESCRIZIONE = 'Sezionale B' WHERE IDUNICO = 3"));
  auto nuovo = [&](double totale, double saldo, bool reverse, int sezionale) {
    const qint64 d = documento();
    imposta(d, {{"TOTALEDOCUMENTO", totale}, {"SALDO", saldo}, {"REVERSECHARGE", reverse}, {"SEZIONALE", sezionale}});
    return d;
  };
  const qint64 piccola = nuovo(100, 100, false, 3);
  const qint64 pagata = nuovo(300, 0, false, 3);
  const qint64 inversa = nuovo(200, 0, true, 3);
  nuovo(900, 900, false, 1);  // another series: never printed here
  struct Stampa {
    int tipo;
    QList<qint64> righe;
    bool soloIncassati, riepilogo;
  };
  QList<Stampa> stampe;
  db::Session& s = dati();
  fn::ingressi().stampaElenco = [&](const fn::StampaElencoRegistro& r) {
    Stampa x{int(r.tipo), {}, r.soloIncassati, r.riepilogo};
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM ") + s.memoryTableSql(r.memoria));
    for (q.open(); !q.eof(); q.next()) x.righe.append(q.value(0).toLongLong());
    stampe.append(x);
  };
  auto f = pagina(fn::TipoRegistro::Parcelle);
  f->ImageComboBoxSEZIONALE->setCurrentIndex(f->ImageComboBoxSEZIONALE->findData(3));
  f->CaricaElenco(5);  // "Importo", descending
  EXPECT_TRUE(f->statoComando(fn::AzioneRegistro::Stampa, 0).abilitato);
  f->Trafficator(fn::AzioneRegistro::Stampa, 0);
  f->Trafficator(20, 0);
  f->Trafficator(21, 0);
  f->Trafficator(18, 0);
  ASSERT_EQ(stampe.size(), 4);
  EXPECT_EQ(stampe[0].tipo, int(fn::StampaElencoRegistro::ElencoFatture));
  EXPECT_EQ(stampe[0].righe, (QList<qint64>{pagata, inversa, piccola}));
  EXPECT_EQ(stampe[1].tipo, int(fn::StampaElencoRegistro::ScadenzarioContabile));
  EXPECT_EQ(stampe[1].righe, (QList<qint64>{piccola}));
  EXPECT_TRUE(stampe[2].soloIncassati);
  EXPECT_EQ(stampe[2].righe, (QList<qint64>{pagata}));
  EXPECT_TRUE(stampe[3].riepilogo);
  EXPECT_EQ(stampe[3].righe.size(), 3);
  EXPECT_FALSE(s.memoryTableExists(QStringLiteral("TMPFATTURE_3")));

  // The export names its file after the register's title and writes the rows shown.
  QString aperto;
  shared::RegistraApriFileEsportazione([&](const QString& percorso) {
    aperto = percorso;
    return true;
  });
  shared::RisponditoreSalvataggio::attiva();
  const QString xlsx = file.filePath(QStringLiteral("registro.xlsx"));
  shared::RisponditoreSalvataggio::accodaNome(xlsx);
  f->Trafficator(15, 0);
  EXPECT_TRUE(shared::RisponditoreSalvataggio::ultimaProposta().endsWith(QStringLiteral("/Registro parcelle emesse")))
      << shared::RisponditoreSalvataggio::ultimaProposta().toStdString();
  shared::RisponditoreSalvataggio::disattiva();
  shared::RegistraApriFileEsportazione({});
  EXPECT_EQ(aperto, xlsx);
  EXPECT_TRUE(QFileInfo::exists(xlsx));

  // An empty list prints nothing and offers neither the print nor the export.
  f->ImageComboBoxSEZIONALE->setCurrentIndex(f->ImageComboBoxSEZIONALE->findData(2));
  f->CaricaElenco();
  EXPECT_FALSE(f->statoComando(fn::AzioneRegistro::Stampa, 0).abilitato);
  EXPECT_FALSE(f->statoComando(15, 0).abilitato);
  f->stampaElenchi(fn::AzioneRegistro::Stampa);
  EXPECT_EQ(stampe.size(), 4);
}

// "Gestione modelli di stampa ..." opens the print dialog in its models mode on the
// current document and series 1.
TEST_P(ComandiRegistro, ModelliDiStampa) {
  const qint64 d = documento();
  auto salvato = shared::ServiziAree::stampe().stampaParcella;
  qint64 aperto = 0;
  bool modelli = false;
  int serie = 0;
  shared::ServiziAree::stampe().stampaParcella = [&](qint64 doc, bool modifica, const QString&, const QString&, bool,
                                                     int sezionale) {
    aperto = doc;
    modelli = modifica;
    serie = sezionale;
    return true;
  };
  auto f = pagina(fn::TipoRegistro::Parcelle);
  QAction* a = voce(*f, "Modificamodellidistampa1");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isVisible());
  a->trigger();
  EXPECT_EQ(aperto, d);
  EXPECT_TRUE(modelli);
  EXPECT_EQ(serie, 1);
  shared::ServiziAree::stampe().stampaParcella = salvato;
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

// "Visualizza movimenti contabili ..." shows the journal of the current fee note,
// and only while double-entry accounting is in use.
TEST_P(ComandiRegistro, MovimentiContabili) {
  const qint64 d = documento();
  auto& pc = shared::ServiziAree::pagineContabili();
  auto& st = shared::ServiziAree::stampe();
  const auto salvati = std::make_pair(pc.riepilogoMovimenti, st.partitaDoppia);
  qint64 mostrato = 0;
  bool doppia = true;
  pc.riepilogoMovimenti = [&](qint64 id) { mostrato = id; };
  st.partitaDoppia = [&] { return doppia; };
  auto f = pagina(fn::TipoRegistro::Parcelle);
  Q_EMIT f->PopupMenuREGISTRO->aboutToShow();
  EXPECT_TRUE(f->azione(17)->isVisible());
  f->azione(17)->trigger();
  EXPECT_EQ(mostrato, d);
  doppia = false;
  mostrato = 0;
  Q_EMIT f->PopupMenuREGISTRO->aboutToShow();
  EXPECT_FALSE(f->azione(17)->isVisible());
  f->azione(17)->trigger();
  EXPECT_EQ(mostrato, 0);
  pc.riepilogoMovimenti = salvati.first;
  st.partitaDoppia = salvati.second;
}

QUORLEN_SU_OGNI_MOTORE(ComandiRegistro);
