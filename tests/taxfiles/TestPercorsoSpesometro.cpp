// The 2012 communication of VAT-relevant operations as a studio prepares it, on the
// demonstration archive and on both engines, through the user driver with real
// message boxes and folder dialog: sign in, Strumenti -> "Comunicazione
// operazioni I.V.A. (Spesometro) 2012 ...", nothing listed (the documents are of
// 2018), the incomplete taxpayer refused, the data typed in (bad input refused
// first), then the two fee notes and two purchases moved into 2012 and marked
// "INCLUDI": listed with and without the threshold, a payment mode changed in its
// cell, and the ART21 file written and read back against the stored totals.
#include "PercorsoComunicazioni.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorImporto.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "taxfiles/SpesometroForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTabBar>
#include <QUrl>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace primogiorno;

namespace {

const QString kVoce = QStringLiteral("Comunicazione operazioni I.V.A. (Spesometro) 2012 ...");

class PercorsoSpesometro : public PercorsoUtente {
 protected:
  // The desktop's viewer is the test's: it notes the files the prints open.
  PercorsoSpesometro() : PercorsoUtente("spesometro-") {
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      aperti << url.toLocalFile();
      return true;
    });
  }
  ~PercorsoSpesometro() override { shared::ImpostaApritoreUrl(nullptr); }
  void conIlForm(const std::function<void(taxfiles::SpesometroForm*)>& guida) {
    PercorsoUtente::conIlForm<taxfiles::SpesometroForm>(kVoce, QStringLiteral("Chiudi"), guida);
  }
  // A button clicked, answered by a box that says exactly `atteso`.
  void rifiutaPulsante(QAbstractButton* b, const QString& atteso) {
    u.rispondi(QStringLiteral("OK"), atteso);
    ASSERT_TRUE(u.clicca(b));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(ultimoMessaggio(), atteso);
  }
  // A detail page's tab clicked.
  void pagina(taxfiles::SpesometroForm* w, int i) {
    QTabBar* bar = w->PageControlSPESOMETRO->tabBar();
    ASSERT_TRUE(u.clicca(bar, bar->tabRect(i).center()));
    ASSERT_EQ(w->PageControlSPESOMETRO->currentIndex(), i);
  }
  static QString totali(taxfiles::SpesometroForm* w) {
    QStringList l;
    for (QLabel* t : w->LabelTOTALI) l << t->text();
    return l.join(QLatin1Char('|'));
  }
  // The texts a grid shows, row by row.
  static QStringList righe(shared::VistaGriglia* g) {
    QStringList l;
    QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList celle;
      for (int c = 0; c < m->columnCount(); ++c) celle << m->index(r, c).data().toString();
      l << celle.join(QLatin1Char(';'));
    }
    return l;
  }

  QStringList aperti;
};

TEST_P(PercorsoSpesometro, DalMenuAlFileART21) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  QAction* voce = f.comando(QStringLiteral("btnTrasmissioneTelematica"));
  ASSERT_NE(voce, nullptr);
  EXPECT_TRUE(voce->isVisible() && voce->isEnabled());
  EXPECT_EQ(voce->text(), QStringLiteral("Comunicazione operazioni I.V.A. (Spesometro) 2012 ..."));
  EXPECT_TRUE(f.siSTRUMENTI->actions().contains(voce));
  EXPECT_FALSE(f.siSTAMPE->actions().contains(voce));

  // The demonstration's documents are of 2018: nothing is listed.
  conIlForm([&](taxfiles::SpesometroForm* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comunicazione operazioni I.V.A. (Spesometro) ANNO 2012"));
    EXPECT_EQ(totali(w), QStringLiteral("n. 0|n. 0|n. 0|n. 0|n. 0"));
    EXPECT_EQ(w->ComboNATURA->currentText(), QStringLiteral("PERSONA FISICA"));
    EXPECT_TRUE(w->CheckBoxCALCCODICE->isChecked());
    foto("vuoto");
    // Refused before any folder is asked for.
    ASSERT_NO_FATAL_FAILURE(rifiutaPulsante(w->ButtonCREAFILE, QStringLiteral("I dati del contribuente non risultano completi.")));
    ASSERT_TRUE(w->isVisible());
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCOGNOME", QStringLiteral("Bertoni")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditNOME", QStringLiteral("Marco")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditLDINAS", QStringLiteral("Lecco")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditPDINAS", QStringLiteral("LC")));
    ASSERT_NO_FATAL_FAILURE(rifiutato(w, "EditDDINAS", QStringLiteral("31/02/1968"),
                                      QStringLiteral("«31/02/1968» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa).")));
    EXPECT_EQ(ultimoMessaggio(), QStringLiteral("«31/02/1968» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa)."));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDDINAS", QStringLiteral("14/05/1968")));
    ASSERT_TRUE(u.scegli(w->ComboSESSO, QStringLiteral("MASCHILE")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCODFIS", QStringLiteral("BRTMRC68E14")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditPIVA", QStringLiteral("04812030965")));
    // A threshold that is no number is refused; the list stays as it was.
    ASSERT_NO_FATAL_FAILURE(rifiutato(w, "EditMINIMO", QStringLiteral("tremila")));
    const qsizetype visti = u.messaggi().size();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditMINIMO", QStringLiteral("3000")));
    EXPECT_EQ(u.messaggi().size(), visti) << messaggi();
    ASSERT_NO_FATAL_FAILURE(
        rifiutaPulsante(w->ButtonCREAFILE, QStringLiteral("Il codice fiscale deve essere di 16 caratteri (11 per una società).")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCODFIS", QStringLiteral("BRTMRC68E14E463R")));
    foto("contribuente");
  });
  ASSERT_FALSE(HasFatalFailure());

  // The two fee notes and the two purchases, moved into 2012 and included by hand.
  esegui(QStringLiteral("UPDATE FATTURE SET DATA = ?, SPESOMETRO = ? WHERE IDUNICO IN (1, 2)"),
         {QDate(2012, 3, 15), QStringLiteral("2")});
  esegui(QStringLiteral("UPDATE FATTURE SET DATAFATTURAPASSIVA = ?, SPESOMETRO = ? WHERE IDUNICO IN (11, 12)"),
         {QDate(2012, 11, 30), QStringLiteral("2")});
  QTemporaryDir cartella;
  conIlForm([&](taxfiles::SpesometroForm* w) {
    const qsizetype visti = u.messaggi().size();
    // What was typed was kept in the archive.
    EXPECT_EQ(w->campi.value(QStringLiteral("CODFIS"))->text(), QStringLiteral("BRTMRC68E14E463R"));
    EXPECT_EQ(w->ComboSESSO->currentText(), QStringLiteral("MASCHILE"));
    EXPECT_EQ(totali(w), QStringLiteral("n. 2|n. 2|n. 0|n. 0|n. 0"));
    EXPECT_EQ(righe(w->Griglie[0]), (QStringList{QStringLiteral("FBBLBT66R45G273L;15/03/2012;Importo non frazionato;315,00"),
                                                QStringLiteral("SRTBBR40A47F839K;15/03/2012;Importo non frazionato;577,50")}));
    EXPECT_EQ(righe(w->Griglie[1]),
              (QStringList{QStringLiteral("07359140212;30/11/2012;1;Importo non frazionato;86,00;Acquisto e/o prestazione ricevuta"),
                           QStringLiteral("09026815374;30/11/2012;2;Importo non frazionato;96,13;Acquisto e/o prestazione ricevuta")}));
    // Marked "INCLUDI", they stay without the threshold too.
    ASSERT_TRUE(u.clicca(w->CheckBoxMINIMO));
    EXPECT_FALSE(w->CheckBoxMINIMO->isChecked());
    EXPECT_FALSE(w->EditMINIMO->isEnabled());
    EXPECT_EQ(totali(w), QStringLiteral("n. 2|n. 2|n. 0|n. 0|n. 0"));
    // The payment mode of the second operation of kind 1, chosen in its cell's list.
    shared::VistaGriglia* g = w->Griglie[0];
    const QModelIndex cella = g->model()->index(1, 2);
    ASSERT_TRUE(u.cliccaCella(g, cella));
    ASSERT_TRUE(u.premi(Qt::Key_F2));
    auto* editor = g->findChild<QComboBox*>(QStringLiteral("EditorScelta"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(u.scegli(editor, QStringLiteral("Importo frazionato")));
    ASSERT_TRUE(u.premi(Qt::Key_Tab));
    EXPECT_EQ(g->model()->index(1, 2).data().toString(), QStringLiteral("Importo frazionato"));
    for (int i = 0; i < 3; ++i) {
      ASSERT_NO_FATAL_FAILURE(pagina(w, i));
      foto(QStringLiteral("dettaglio%1").arg(i + 1));
    }
    EXPECT_EQ(u.messaggi().size(), visti) << messaggi();
    // The list printed: a page per kind, the same operations with their stored amounts.
    ASSERT_TRUE(u.clicca(w->ButtonSTAMPA));
    const QString stampa = QDir(shared::TempPath).filePath(QStringLiteral("Spesometro.PDF"));
    EXPECT_EQ(aperti, QStringList{stampa});
    pdf::TestoPdf lista;
    ASSERT_TRUE(lista.apri(stampa)) << messaggi();
    ASSERT_EQ(lista.numeroPagine(), 3);
    auto testo = [&](int n) { return lista.testoPagina(n, pdf::FormaTesto::Semplice).remove(QRegularExpression(QStringLiteral("\\s"))); };
    EXPECT_TRUE(testo(1).contains(QStringLiteral("FBBLBT66R45G273L15/03/2012Importononfrazionato315,00"))) << testo(1).toStdString();
    EXPECT_TRUE(testo(1).contains(QStringLiteral("SRTBBR40A47F839K15/03/2012Importofrazionato577,50")));
    EXPECT_TRUE(testo(2).contains(QStringLiteral("0735914021230/11/20121Importononfrazionato86,00Acquistoe/oprestazionericevuta")))
        << testo(2).toStdString();
    EXPECT_TRUE(testo(2).contains(QStringLiteral("0902681537430/11/20122Importononfrazionato96,13")));
    EXPECT_TRUE(testo(3).contains(QStringLiteral("Ragionesociale")));
    QString inizio;
    scegliCartella(cartella.path(), &inizio);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il documento BRTMRC68E14E463R.art21 è stato creato in"));
    ASSERT_TRUE(u.clicca(w->ButtonCREAFILE));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(inizio, QDir(shared::CartellaDocumenti).absolutePath());
    EXPECT_FALSE(w->isVisible()) << messaggi();
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("Il documento BRTMRC68E14E463R.art21 è stato creato in"))) << messaggi();
  QFile file(cartella.filePath(QStringLiteral("BRTMRC68E14E463R.art21")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray b = file.readAll();
  ASSERT_EQ(b.size(), 6 * 1800);
  auto record = [&](int n) { return b.mid(n * 1800, 1798); };
  EXPECT_EQ(record(0).mid(161, 24).trimmed(), QByteArray("BERTONI"));
  EXPECT_EQ(record(0).mid(205, 10), QByteArray("M14051968L"));
  // Kind 1: tax code, date, payment mode, the stored taxable amount in whole euros.
  EXPECT_EQ(record(1).left(35), QByteArray("1FBBLBT66R45G273L150320122000000315"));
  EXPECT_EQ(record(2).left(35), QByteArray("1SRTBBR40A47F839K150320121000000578"));
  // Kind 2: the purchases, by the supplier's date and number.
  EXPECT_EQ(record(3).left(54), QByteArray("20735914021230112012") + QByteArray("1").leftJustified(15, ' ') +
                                    QByteArray("2000000086000000019"));
  EXPECT_EQ(record(3).mid(54, 1), QByteArray("2"));
  EXPECT_EQ(record(4).left(54), QByteArray("20902681537430112012") + QByteArray("2").leftJustified(15, ' ') +
                                    QByteArray("2000000096000000021"));
  EXPECT_EQ(record(5).at(0), '9');
}

// A non-resident supplier: its data shown read-only under the third grid, its two
// states chosen by name from the foreign states, and the chosen code in the file.
TEST_P(PercorsoSpesometro, NonResidenteStatiSceltiDallElenco) {
  entra();
  ASSERT_FALSE(HasFatalFailure());
  // Synthetic rows: the factory table ships empty, and these are not the agency's codes.
  for (const auto& [codice, nome] : {std::pair{"901", "FRANCIA"}, {"902", "GERMANIA"}}) {
    db::Query q(&shared::MainForm()->SessionSYSTEM);
    q.setSql(QStringLiteral("INSERT INTO NAZIONI (CODICE, NAZIONE) VALUES (?, ?)"));
    q.addBind(QLatin1String(codice));
    q.addBind(QLatin1String(nome));
    QString e;
    ASSERT_TRUE(q.exec(&e)) << e.toStdString();
  }
  // The second purchase's supplier moved to Paris, the purchase into 2012.
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = ?, PSEDELEG = ?, LSEDELEG = ?, ISEDELEG = ? WHERE CODICE = "
                        "(SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = 12)"),
         {QStringLiteral("PERSONA GIURIDICA"), QStringLiteral("EE"), QStringLiteral("Francia"), QStringLiteral("Rue de Rivoli 1")});
  esegui(QStringLiteral("UPDATE FATTURE SET DATAFATTURAPASSIVA = ?, SPESOMETRO = ? WHERE IDUNICO = 12"),
         {QDate(2012, 11, 30), QStringLiteral("2")});
  QTemporaryDir cartella;
  conIlForm([&](taxfiles::SpesometroForm* w) {
    const qsizetype visti = u.messaggi().size();
    EXPECT_EQ(totali(w), QStringLiteral("n. 0|n. 0|n. 1|n. 0|n. 0"));
    ASSERT_NO_FATAL_FAILURE(pagina(w, 2));
    auto campo = [&](const char* c) { return w->campiEstero.value(QLatin1String(c)); };
    ASSERT_NE(campo("RAGIONESOCIALE"), nullptr);
    EXPECT_EQ(campo("LSEDELEG")->text(), QStringLiteral("Francia"));
    EXPECT_EQ(campo("ISEDELEG")->text(), QStringLiteral("Rue de Rivoli 1"));
    EXPECT_EQ(campo("NATURA")->text(), QStringLiteral("PERSONA GIURIDICA"));
    // The seat's state found by its locality; the residence's locality is no state.
    EXPECT_EQ(w->ComboSTATOSEDELEG->currentText(), QStringLiteral("FRANCIA"));
    EXPECT_EQ(w->ComboSTATODINAS->currentText(), QString());
    EXPECT_EQ(w->ComboSTATOSEDELEG->count(), 3);
    // The rest cannot be changed: typing into it leaves it as it was.
    const QString ragione = campo("RAGIONESOCIALE")->text();
    EXPECT_FALSE(ragione.isEmpty());
    ASSERT_TRUE(u.clicca(campo("RAGIONESOCIALE")));
    ASSERT_TRUE(u.scrivi(QStringLiteral("xyz")));
    EXPECT_EQ(campo("RAGIONESOCIALE")->text(), ragione);
    ASSERT_TRUE(u.scegli(w->ComboSTATOSEDELEG, QStringLiteral("GERMANIA")));
    ASSERT_TRUE(u.scegli(w->ComboSTATODINAS, QStringLiteral("FRANCIA")));
    foto("nonresidente");
    const QVector<taxfiles::OperazioneART21> ops = w->operazioni();
    ASSERT_EQ(ops.size(), 1);
    EXPECT_EQ(ops.at(0).statoSede, QStringLiteral("902"));
    EXPECT_EQ(ops.at(0).statoNascita, QStringLiteral("901"));
    // Another row shown and back: the choice stays.
    ASSERT_TRUE(u.cliccaCella(w->Griglie[2], w->Griglie[2]->model()->index(0, 0)));
    ASSERT_TRUE(u.premi(Qt::Key_Home));
    EXPECT_EQ(w->ComboSTATOSEDELEG->currentText(), QStringLiteral("GERMANIA"));
    EXPECT_EQ(u.messaggi().size(), visti) << messaggi();
    // The taxpayer, typed in as the file needs it.
    const std::pair<const char*, const char*> contribuente[] = {
        {"EditCOGNOME", "Bertoni"}, {"EditNOME", "Marco"}, {"EditLDINAS", "Lecco"}, {"EditPDINAS", "LC"},
        {"EditDDINAS", "14/05/1968"}, {"EditCODFIS", "BRTMRC68E14E463R"}, {"EditPIVA", "04812030965"}};
    for (const auto& [nome, testo] : contribuente) ASSERT_NO_FATAL_FAILURE(scrivi(w, nome, QLatin1String(testo)));
    ASSERT_TRUE(u.scegli(w->ComboSESSO, QStringLiteral("MASCHILE")));
    scegliCartella(cartella.path());
    u.rispondi(QStringLiteral("OK"), QStringLiteral("è stato creato in"));
    ASSERT_TRUE(u.clicca(w->ButtonCREAFILE));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_FALSE(w->isVisible()) << messaggi();
  });
  ASSERT_FALSE(HasFatalFailure());
  QFile file(cartella.filePath(QStringLiteral("BRTMRC68E14E463R.art21")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << messaggi();
  const QByteArray b = file.readAll();
  ASSERT_EQ(b.size(), 3 * 1800);
  const QByteArray r = b.mid(1800, 1798);
  EXPECT_EQ(r.at(0), '3');
  EXPECT_EQ(r.mid(158, 40).trimmed(), QByteArray("FRANCIA"));
  EXPECT_EQ(r.mid(198, 3), QByteArray("902"));
  EXPECT_EQ(r.mid(201, 40).trimmed(), QByteArray("RUE DE RIVOLI 1"));
}

// A user the administrator makes without the fee-note right: the entry only says so.
TEST_P(PercorsoSpesometro, SenzaDirittoSoloIlMessaggio) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("SENZAPARCELLE"), shared::FunzioneGestioneParcelle, false, false, false))
      << messaggi();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Non si dispongono i diritti di accesso"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), kVoce}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(ultimoMessaggio(),
            QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata."));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoSpesometro, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
