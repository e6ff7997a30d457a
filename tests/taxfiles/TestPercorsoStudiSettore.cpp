// The sector studies as a studio meets them, on the demonstration archive and on
// both engines, through the user driver with real message boxes: sign in, File > Tabelle > Parcelle opens the ISA code tables; the
// register's view "Studi di settore (ISA)" gives two fee notes a client type and
// codes through the tables' picker and "Assegnamento multiplo"; its "Stampa" prints
// the engineers' figures, whose code rows are the sums of the stored line fees. The
// demonstration's own notes carry no codes: the figures only say so. The code rows
// are the test's own, written into the installation's system tables.
#include "PercorsoDemo.h"
#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include "feenotes/RegistroFatture.h"
#include "feenotes/gestione/StudiSettore.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "taxfiles/StudiSettoreIncarichi.h"
#include "taxfiles/StudiSettoreMulti.h"
#include "taxfiles/StudiSettoreStampa.h"
#include "taxfiles/StudiSettoreTabelle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <array>
#include <functional>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using testsupport::Utente;

namespace {

class PercorsoStudiSettore : public prova::PercorsoDemo {
 protected:
  // The desktop's viewer is the test's: it notes the files the prints open.
  PercorsoStudiSettore() : PercorsoDemo(Installazione::Messaggi::Veri) {
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      aperti << url.toLocalFile();
      return true;
    });
  }
  ~PercorsoStudiSettore() override { shared::ImpostaApritoreUrl(nullptr); }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void foto(const char* nome) { u.fotografa(QStringLiteral("isa-") + QLatin1String(nome) + QLatin1Char('-') + motore()); }
  shell::MainForm& entra() {
    programma = primogiorno::Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  // The synthetic code rows, in the installation's system tables: table, kind, code, text.
  static void codici(shell::MainForm& f, std::initializer_list<std::array<const char*, 4>> righe = {
                                             {"SS_CLIENTELA", "ING", "C01", "Privati"},
                                             {"SS_ATTIVITA", "ING", "A01", "Progettazione"},
                                             {"SS_AREE", "ING", "D41", "Edilizia"}}) {
    for (const auto& r : righe)
      ASSERT_TRUE(f.dati().SessionSYSTEM.execute(QStringLiteral("INSERT INTO ") + QLatin1String(r[0]) +
                                              QStringLiteral(" (TIPO, CODICE, DESCRIZIONE) VALUES (?, ?, ?)"),
                                          {QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])}));
  }
  // "Studi di settore (ISA)" in the navigation: its panel and the register's notes, once shown.
  void registroIsa(shell::MainForm& f, feenotes::PannelloStudiSettore** pannello, QAbstractItemView** elenco) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Studi di settore (ISA)")));
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      *pannello = f.findChild<feenotes::PannelloStudiSettore*>();
      return *pannello && (*pannello)->isVisible();
    }, 30000));
    auto* registro = f.findChild<feenotes::RegistroFattureForm*>();
    ASSERT_NE(registro, nullptr);
    *elenco = registro->GridREGISTROFATTURE;
    ASSERT_TRUE(testsupport::attendiFinche([&] { return (*elenco)->model() && (*elenco)->model()->rowCount() > 0; }));
  }
  // File > Tabelle > Parcelle > the ISA tables: `guida` in the browser, "Chiudi" after it.
  void tabelle(const std::function<void(taxfiles::TabellaStudiSettoreForm*)>& guida) {
    bool aperta = false;
    u.quandoAppare([&] {
      auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(u.finestra());
      aperta = t != nullptr;
      ASSERT_NE(t, nullptr);
      guida(t);
      ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
    });
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                        QStringLiteral("Tabelle indici sintetici di affidabilità (Studi di settore) ...")}));
    ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
    ASSERT_TRUE(aperta);
  }
  // The picker's row of that code clicked, then "OK".
  void scegliNelPicker(const QString& codice) {
    auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(u.finestra());
    ASSERT_NE(t, nullptr);
    QTableWidget* g = t->Griglie[t->PageControl->currentIndex()];
    const QModelIndex i = u.cella(g, QStringLiteral("Cod."), codice);
    ASSERT_TRUE(i.isValid()) << codice.toStdString();
    ASSERT_TRUE(u.cliccaCella(g, i));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
  }
  // The combo's entry at that place, picked with the mouse.
  void scegli(QComboBox* c, int indice) { ASSERT_TRUE(u.scegli(c, c->itemText(indice))); }

  Utente u;
  QStringList aperti;
};

TEST_P(PercorsoStudiSettore, TabelleRegistroEFigureDalMenu) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  codici(f);
  ASSERT_FALSE(HasFatalFailure());

  // File > Tabelle > Parcelle: the tables as a browser.
  bool aperta = false;
  u.quandoAppare([&] {
    auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(u.finestra());
    aperta = t != nullptr;
    ASSERT_NE(t, nullptr);
    scegli(t->ComboBoxPROFESSIONISTI, 3);
    EXPECT_EQ(t->Griglie[0]->rowCount(), 1);
    EXPECT_TRUE(t->ButtonOK->isHidden());
    foto("tabelle");
    ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Tabelle indici sintetici di affidabilità (Studi di settore) ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(aperta);

  // The subject card under the subjects' list: its client category through the picker.
  auto* scheda = f.findChild<subjects::SchedaSoggetto*>();
  ASSERT_NE(scheda, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
  ASSERT_TRUE(scheda->ButtonEditSS_CLIENTELA->isVisible());
  bool sceltaSoggetto = false;
  u.quandoAppare([&] {
    sceltaSoggetto = true;
    scegliNelPicker(QStringLiteral("C01"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli la tipologia di cliente")));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(sceltaSoggetto);
  EXPECT_EQ(scheda->ButtonEditSS_CLIENTELA->text(), QStringLiteral("INGC01")) << messaggi();
  foto("scheda");

  // The register's view of the sector studies, from the navigation.
  feenotes::PannelloStudiSettore* pannello = nullptr;
  QAbstractItemView* elenco = nullptr;
  ASSERT_NO_FATAL_FAILURE(registroIsa(f, &pannello, &elenco));
  foto("registro");
  const auto stampaDalRegistro = [&] {
    return u.menuContestuale(elenco, elenco->currentIndex().isValid() ? elenco->currentIndex() : elenco->model()->index(0, 0),
                             {QStringLiteral("Stampa")});
  };

  // The demonstration's notes have no codes: the figures say so and write nothing.
  bool stampa = false;
  u.quandoAppare([&] {
    auto* s = dynamic_cast<taxfiles::StampaStudiSettoreForm*>(u.finestra());
    stampa = s != nullptr;
    ASSERT_NE(s, nullptr);
    scegli(s->ComboBoxPROFESSIONISTI, 3);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Attenzione! Nessuna delle parcelle esaminate"));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(s->lEmpty);
    EXPECT_TRUE(s->fileScritto.isEmpty());
    if (s->isVisible()) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    }
  });
  ASSERT_TRUE(stampaDalRegistro());
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(stampa);

  // Two notes: a client type through the picker, codes through the multiple assignment.
  QList<qint64> note;
  for (int n = 0; n < 2 && n < elenco->model()->rowCount(); ++n) {
    ASSERT_TRUE(u.cliccaCella(elenco, elenco->model()->index(n, 2)));
    const qint64 documento = pannello->documento();
    ASSERT_GT(documento, 0);
    note << documento;
    bool picker = false;
    u.quandoAppare([&] {
      picker = true;
      scegliNelPicker(QStringLiteral("C01"));
    });
    ASSERT_TRUE(u.clicca(QStringLiteral("Scegli la tipologia di cliente"), pannello));
    ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
    ASSERT_TRUE(picker);
    EXPECT_EQ(pannello->ButtonEditSS_CLIENTELA->text(), QStringLiteral("INGC01"));
    bool multi = false;
    u.quandoAppare([&] {
      auto* m = dynamic_cast<taxfiles::StudiSettoreMultiForm*>(u.finestra());
      multi = m != nullptr;
      ASSERT_NE(m, nullptr);
      ASSERT_TRUE(u.menuContestuale(m->GridDETTAGLI->viewport(), QPoint(-1, -1), {QStringLiteral("Seleziona tutto")}));
      scegli(m->ComboBoxPROFESSIONISTI, 3);
      ASSERT_TRUE(u.clicca(m->CheckBox[0]));
      ASSERT_TRUE(u.clicca(m->CheckBox[1]));
      scegli(m->LookupComboBox[0], 0);
      scegli(m->LookupComboBox[1], 0);
      foto("assegnamento");
      ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
    });
    ASSERT_TRUE(u.menuContestuale(pannello->GridDETTAGLI, pannello->GridDETTAGLI->model()->index(0, 0),
                                  {QStringLiteral("Assegnamento multiplo")}));
    ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
    ASSERT_TRUE(multi);
  }
  ASSERT_EQ(note.size(), 2);

  // The figures: each code row is the sum of the stored line fees.
  const auto somma = [&](const char* campo, const char* codice) {
    double s = 0;
    db::Query q(&f.dati().SessionDATA);
    q.setSql(QStringLiteral("SELECT D.COMPENSONETTO, F.TIPODOCUMENTO FROM DETTAGLI D JOIN FATTURE F ON F.IDUNICO = D.PARCELLA "
                            "WHERE D.") + QLatin1String(campo) + QStringLiteral(" = ? AND F.ANNO = ? AND (D.TEMPN1 IS NULL OR D.TEMPN1 <> 2)"));
    q.addBind(QLatin1String(codice));
    q.addBind(shared::AnnoContabile);
    for (q.open(); !q.eof(); q.next())
      s += (q.value(1).toString() == QLatin1String("Nota di credito a cliente") ? -1 : 1) * q.value(0).toDouble();
    return shared::Arrotonda(2, s);
  };
  taxfiles::FigureIsa figure;
  QString file;
  stampa = false;
  u.quandoAppare([&] {
    auto* s = dynamic_cast<taxfiles::StampaStudiSettoreForm*>(u.finestra());
    stampa = s != nullptr;
    ASSERT_NE(s, nullptr);
    scegli(s->ComboBoxPROFESSIONISTI, 3);
    // A count typed, then a wrong one over it: refused, the first stays.
    auto* numero = s->findChild<QLineEdit*>(QStringLiteral("cxTextEditNUMERO2"));
    ASSERT_NE(numero, nullptr);
    ASSERT_TRUE(u.compila(numero, QStringLiteral("7")));
    const qsizetype visti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il numero di incarichi deve essere un numero intero non negativo."));
    ASSERT_TRUE(u.compila(numero, QStringLiteral("12x")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.messaggi().size(), visti + 1);
    EXPECT_EQ(s->EditNUMERO[1]->text(), QStringLiteral("7"));
    foto("figure");
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    figure = s->figure;
    file = s->fileScritto;
    if (s->isVisible()) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    }
  });
  ASSERT_TRUE(stampaDalRegistro());
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(stampa);
  EXPECT_FALSE(file.isEmpty()) << messaggi();
  EXPECT_TRUE(aperti.contains(file)) << aperti.join(QLatin1Char('|')).toStdString();
  bool attivita = false, aree = false;
  for (const taxfiles::RigaIsa& r : figure.righe) {
    if (r.tipoCodice == QLatin1String("INGA01")) {
      attivita = true;
      EXPECT_DOUBLE_EQ(r.importo, somma("SS_ATTIVITA", "INGA01"));
    }
    if (r.tipoCodice == QLatin1String("INGD41")) {
      aree = true;
      EXPECT_DOUBLE_EQ(r.importo, somma("SS_AREE", "INGD41"));
    }
  }
  EXPECT_TRUE(attivita && aree) << messaggi();
  bool conteggio = false;
  for (const taxfiles::RigaIsa& r : figure.righe)
    if (r.tipoCodice == QLatin1String("INGD53")) conteggio = r.numero == 7;
  EXPECT_TRUE(conteggio);
  EXPECT_GT(somma("SS_ATTIVITA", "INGA01"), 0);

  // The engagements' detail prints at once; the ISA summary asks for its format first.
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa dettaglio incarichi ...")}));
  EXPECT_TRUE(QFile::exists(shared::TempPath + QStringLiteral("/STAMPA DETTAGLIO INCARICHI.PDF"))) << messaggi();
  bool riepilogo = false;
  QStringList scritti;
  u.quandoAppare([&] {
    auto* s = dynamic_cast<taxfiles::StampaDettaglioIncarichiForm*>(u.finestra());
    riepilogo = s != nullptr;
    ASSERT_NE(s, nullptr);
    scegli(s->ComboBoxFORMATO, 1);
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    scritti = s->fileScritti;
    if (s->isVisible()) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    }
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa riepilogo ISA ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(riepilogo);
  ASSERT_EQ(scritti.size(), 1) << messaggi();
  EXPECT_TRUE(scritti[0].endsWith(QStringLiteral("RIEPILOGO ISA ING.xlsx"))) << scritti[0].toStdString();
  EXPECT_TRUE(QFile::exists(scritti[0]));
}

// The tables open on the professional kind chosen last; the browser has no "OK",
// shows the note on the clients' page only, and loads the complementary data too; the
// client-type picker of the subject card has both, "OK" gives the current row's code,
// and on a kind with no clients gives none.
TEST_P(PercorsoStudiSettore, TabelleSfogliateEScelte) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  codici(f, {{"SS_ATTIVITA", "PER", "A01", "Impianti elettrici"},
             {"SS_ATTIVITA", "GEO", "A01", "Rilievi"},
             {"SS_CLIENTELA", "GEO", "C01", "Privati"},
             {"SS_COMPLEMENTARI", "GEO", "X01", "Dato complementare"}});
  ASSERT_FALSE(HasFatalFailure());
  // The industrial experts, chosen once.
  ASSERT_NO_FATAL_FAILURE(tabelle([&](taxfiles::TabellaStudiSettoreForm* t) { scegli(t->ComboBoxPROFESSIONISTI, 1); }));
  ASSERT_NO_FATAL_FAILURE(tabelle([&](taxfiles::TabellaStudiSettoreForm* t) {
    EXPECT_EQ(t->ComboBoxPROFESSIONISTI->currentIndex(), 1);
    ASSERT_EQ(t->Griglie[0]->rowCount(), 1);
    EXPECT_EQ(t->Griglie[0]->item(0, 1)->text(), QStringLiteral("Impianti elettrici"));
    EXPECT_TRUE(t->ButtonOK->isHidden());
    EXPECT_TRUE(t->LabelNOTA->isHidden());
    ASSERT_TRUE(u.clicca(QStringLiteral("Tipologia della clientela")));
    EXPECT_FALSE(t->LabelNOTA->isHidden());
    ASSERT_TRUE(u.clicca(QStringLiteral("Aree specialistiche")));
    EXPECT_TRUE(t->LabelNOTA->isHidden());
    scegli(t->ComboBoxPROFESSIONISTI, 0);
    // The surveyors' complementary data are loaded with the rest, on their page that
    // only the line editors would show.
    EXPECT_FALSE(t->PageControl->isTabVisible(3));
    ASSERT_EQ(t->Griglie[3]->rowCount(), 1);
    EXPECT_EQ(t->Griglie[3]->item(0, 1)->text(), QStringLiteral("Dato complementare"));
  }));
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT LASTSTUDIOSETTORE FROM PARAMETRI")).toInt(), 0);

  // The subject card's client type: the picker opens on the surveyors' clients.
  auto* scheda = f.findChild<subjects::SchedaSoggetto*>();
  ASSERT_NE(scheda, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
  bool picker = false;
  u.quandoAppare([&] {
    auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(u.finestra());
    picker = t != nullptr;
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->ButtonOK->isHidden());
    EXPECT_FALSE(t->LabelNOTA->isHidden());
    foto("scelta-clientela");
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli la tipologia di cliente")));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(picker);
  EXPECT_EQ(scheda->ButtonEditSS_CLIENTELA->text(), QStringLiteral("GEOC01"));
  // "OK" on the engineers' clients, of whom there are none: no code, the picker stays
  // until "Chiudi", the card keeps its type.
  picker = false;
  u.quandoAppare([&] {
    auto* t = dynamic_cast<taxfiles::TabellaStudiSettoreForm*>(u.finestra());
    ASSERT_NE(t, nullptr);
    scegli(t->ComboBoxPROFESSIONISTI, 3);
    EXPECT_EQ(t->Griglie[t->PageControl->currentIndex()]->rowCount(), 0);
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    picker = t->isVisible();
    EXPECT_EQ(t->cResult, QString());
    ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli la tipologia di cliente")));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  EXPECT_TRUE(picker);
  EXPECT_EQ(scheda->ButtonEditSS_CLIENTELA->text(), QStringLiteral("GEOC01"));
}

// The multiple assignment writes the ticked lines only, in one go, and asks for the
// right to edit fee notes. On the demonstration's first note (eight lines without
// codes): its second line given an area and an activity first, through the panel's
// pickers, so that it comes unticked.
TEST_P(PercorsoStudiSettore, AssegnamentoMultiploSulleRigheSpuntate) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  codici(f, {{"SS_CLIENTELA", "ING", "C01", "Privati"},
             {"SS_ATTIVITA", "ING", "A01", "Progettazione"},
             {"SS_ATTIVITA", "ING", "A02", "Direzione lavori"},
             {"SS_AREE", "ING", "D41", "Edilizia"}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(tabelle([&](taxfiles::TabellaStudiSettoreForm* t) { scegli(t->ComboBoxPROFESSIONISTI, 3); }));
  feenotes::PannelloStudiSettore* pannello = nullptr;
  QAbstractItemView* elenco = nullptr;
  ASSERT_NO_FATAL_FAILURE(registroIsa(f, &pannello, &elenco));
  ASSERT_TRUE(u.cliccaCella(elenco, elenco->model()->index(0, 2)));
  const qint64 documento = pannello->documento();
  ASSERT_GT(documento, 0);
  // The note's client type, then the second line's codes by a double click on their cells.
  const auto conPicker = [&](const std::function<bool()>& apri, const QString& codice) {
    bool visto = false;
    u.quandoAppare([&] {
      visto = true;
      scegliNelPicker(codice);
    });
    ASSERT_TRUE(apri());
    ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
    ASSERT_TRUE(visto);
  };
  ASSERT_NO_FATAL_FAILURE(conPicker([&] { return u.clicca(QStringLiteral("Scegli la tipologia di cliente"), pannello); },
                                    QStringLiteral("C01")));
  QTableWidget* righe = pannello->GridDETTAGLI;
  ASSERT_GE(righe->rowCount(), 3);
  for (const auto& [colonna, codice] : {std::pair{2, "D41"}, {3, "A02"}})
    ASSERT_NO_FATAL_FAILURE(
        conPicker([&] { return u.doppioClicCella(righe, righe->model()->index(1, colonna)); }, QLatin1String(codice)));
  std::vector<qint64> linee;
  {
    db::Query q(&f.dati().SessionDATA);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE"));
    q.addBind(documento);
    for (q.open(); !q.eof(); q.next()) linee.push_back(q.value(0).toLongLong());
  }
  ASSERT_EQ(int(linee.size()), righe->rowCount());
  auto codici = [&](qint64 r) {
    return db::scalar(f.dati().SessionDATA,
                      QStringLiteral("SELECT COALESCE(SS_AREE, '.') || '/' || COALESCE(SS_ATTIVITA, '.') FROM DETTAGLI "
                                     "WHERE IDUNICO = ?"),
                      {r})
        .toString();
  };
  ASSERT_EQ(codici(linee[1]), QStringLiteral("INGD41/INGA02"));
  bool multi = false;
  bool salvato = false;
  u.quandoAppare([&] {
    auto* m = dynamic_cast<taxfiles::StudiSettoreMultiForm*>(u.finestra());
    multi = m != nullptr;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GridDETTAGLI->rowCount(), righe->rowCount());
    // A line that has codes comes unticked.
    EXPECT_EQ(m->GridDETTAGLI->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(m->GridDETTAGLI->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m->ButtonSALVA->isEnabled());
    // The surveyors have no areas: the box does not stay ticked.
    scegli(m->ComboBoxPROFESSIONISTI, 0);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("I dati inerenti le \"AREE SPECIALISTICHE\" non sono più richiesti sul modello "
                                                    "YK03U (Attività svolte da geometri)."));
    ASSERT_TRUE(u.clicca(m->CheckBox[0]));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_FALSE(m->CheckBox[0]->isChecked());
    EXPECT_FALSE(m->ButtonSALVA->isEnabled());
    // Engineers: the activity ticked and left empty clears it, the area set.
    ASSERT_TRUE(u.clicca(m->CheckBox[1]));
    scegli(m->ComboBoxPROFESSIONISTI, 3);
    ASSERT_TRUE(u.clicca(m->CheckBox[0]));
    EXPECT_TRUE(m->LookupComboBox[1]->isEnabled());
    EXPECT_EQ(m->LookupComboBox[1]->count(), 2);
    EXPECT_EQ(m->LookupComboBox[1]->currentIndex(), -1);
    ASSERT_TRUE(u.scegli(m->LookupComboBox[0], QStringLiteral("Edilizia")));
    ASSERT_TRUE(u.cliccaCella(m->GridDETTAGLI, m->GridDETTAGLI->model()->index(2, 0)));
    EXPECT_EQ(m->GridDETTAGLI->item(2, 0)->checkState(), Qt::Unchecked);
    ASSERT_TRUE(m->ButtonSALVA->isEnabled());
    // Meanwhile the first line got an activity elsewhere.
    QString e;
    ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE DETTAGLI SET SS_ATTIVITA = ? WHERE IDUNICO = ?"),
                                 {QStringLiteral("INGA01"), linee[0]}, &e))
        << e.toStdString();
    foto("assegnamento-spuntate");
    ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
    salvato = m->lResult;
    if (m->isVisible()) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    }
  });
  ASSERT_TRUE(u.menuContestuale(righe, righe->model()->index(0, 0), {QStringLiteral("Assegnamento multiplo")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  ASSERT_TRUE(multi);
  EXPECT_TRUE(salvato);
  EXPECT_EQ(codici(linee[0]), QStringLiteral("INGD41/."));
  EXPECT_EQ(codici(linee[1]), QStringLiteral("INGD41/INGA02"));  // unticked: as it was
  EXPECT_EQ(codici(linee[2]), QStringLiteral("./."));
  for (std::size_t r = 3; r < linee.size(); ++r) EXPECT_EQ(codici(linee[r]), QStringLiteral("INGD41/.")) << r;

  // A user made in "Gestione utenti" who may only look at fee notes (function 9): the
  // same window on the same note, a line ticked with another area, and "Salva" is
  // refused; nothing is written, and the window stays.
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("LUCA"), shared::FunzioneGestioneParcelle, true, false, false))
      << messaggi();
  ASSERT_NO_FATAL_FAILURE(registroIsa(f, &pannello, &elenco));
  ASSERT_TRUE(u.cliccaCella(elenco, elenco->model()->index(0, 2)));
  ASSERT_EQ(pannello->documento(), documento);
  righe = pannello->GridDETTAGLI;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return righe->rowCount() == int(linee.size()); }));
  bool rifiutato = false;
  u.quandoAppare([&] {
    auto* m = dynamic_cast<taxfiles::StudiSettoreMultiForm*>(u.finestra());
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(u.cliccaCella(m->GridDETTAGLI, m->GridDETTAGLI->model()->index(2, 0)));
    scegli(m->ComboBoxPROFESSIONISTI, 3);
    ASSERT_TRUE(u.clicca(m->CheckBox[0]));
    ASSERT_TRUE(u.scegli(m->LookupComboBox[0], QStringLiteral("Edilizia")));
    ASSERT_TRUE(m->ButtonSALVA->isEnabled());
    u.rispondi(QStringLiteral("OK"), QStringLiteral("L'utente corrente non è abilitato alla modifica delle parcelle."));
    ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_FALSE(m->lResult);
    rifiutato = m->isVisible();
    ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
  });
  ASSERT_TRUE(u.menuContestuale(righe, righe->model()->index(0, 0), {QStringLiteral("Assegnamento multiplo")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  EXPECT_TRUE(rifiutato);
  EXPECT_EQ(codici(linee[2]), QStringLiteral("./."));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStudiSettore);

}  // namespace
