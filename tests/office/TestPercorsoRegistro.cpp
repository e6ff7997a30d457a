// The protocol register and the entry editor as a studio reaches them on the
// demonstration archive, from the main window after the sign-in, every box a real one:
// the register's columns as the user's saved layout has them; a new outgoing protocol
// confirmed, typed in its editor and sent as internal mail; a contact of practice
// 0002/2018 numbered by "Protocolla", a mail file dropped on it and its sheet printed,
// follow-ups appended and the practice's link taken off after the question; the
// register as the resources' protocol picker; a scan into a protocol folder; the
// register list's titles.
#include "practices/DallaPratica.h"

#include "office_demo/FileAperti.h"

#include "digitazione/AccessoConDiritti.h"

#include "office/ChiediProtocollo.h"
#include "office/DettaglioRegistro.h"
#include "office/NuovaMail.h"
#include "office/RegistroProtocolli.h"
#include "shared/dati/FileSistema.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/BarraNavigazione.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/scan/ConfigurazioneSane.h"
#include "shared/scansione/SequenzaScansione.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kContattata = QStringLiteral("Contattata Sig. Fabbri per convocazione");

class PercorsoRegistro : public prova::DallaPratica {
 protected:
  // "Registro dei protocolli" in the navigation: the page once it shows, else null.
  office::RegistroProtocolliForm* protocolli() {
    shell::MainForm& f = programma->main();
    if (!u.clicca(QStringLiteral("Registro dei protocolli"), f.NavBarMAIN)) return nullptr;
    office::RegistroProtocolliForm* p = nullptr;
    testsupport::attendiFinche([&] {
      p = f.foglioOspitato() ? f.foglioOspitato()->findChild<office::RegistroProtocolliForm*>() : nullptr;
      return p && p->isVisible();
    });
    return p && p->isVisible() ? p : nullptr;
  }
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio, sql, valori, &e)) << e.toStdString();
  }
  // Practice 0002/2018 opened from its register, on its "Registro contatti" tab.
  void contattiDellaPratica() {
    ASSERT_NE(apriPratica(QStringLiteral("0002/2018")), nullptr) << messaggi();
    ASSERT_TRUE(pagina(QStringLiteral("Registro contatti")));
  }
  // The contact reading `testo` clicked in the practice's "Registro contatti" and opened
  // by "Visualizza dettaglio ..." of the page's menu button; `azione` acts in its editor.
  void nelContatto(const QString& testo, const std::function<void(office::DettaglioRegistroForm*)>& azione) {
    auto* t = qobject_cast<QAbstractItemView*>(u.senzaTesto(QStringLiteral("TreeListREGISTRO")));
    ASSERT_NE(t, nullptr);
    QModelIndex riga;
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      for (int c = 0; c < t->model()->columnCount() && !riga.isValid(); ++c) {
        const QModelIndexList m =
            t->model()->match(t->model()->index(0, c), Qt::DisplayRole, testo, 1, Qt::MatchContains | Qt::MatchRecursive);
        if (!m.isEmpty()) riga = m.first();
      }
      return riga.isValid();
    })) << testo.toStdString();
    bool visto = false;
    u.quandoAppare(
        [&] {
          auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
          ASSERT_NE(e, nullptr) << u.titolo().toStdString();
          visto = true;
          azione(e);
        },
        QStringLiteral("Dettaglio registro"));
    ASSERT_TRUE(u.cliccaCella(t, riga));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Visualizza dettaglio ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(visto);
  }
  qint64 contatto(const QString& testo) {
    return leggi(QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE DESCRIZIONE = ?"), {testo}).toLongLong();
  }
};

// Saved layouts as earlier versions stored them too (no window of ours writes the older
// forms): six 1s and two 0s hide CATEGORIA and SOGGETTO; 0s only show every column; a
// text shorter than the eight columns hides the rest. The register reads MARCO's row
// (grid 7) when it first opens its list, so each layout is met by a fresh start.
TEST_P(PercorsoRegistro, ColonneDaiLayoutSalvati) {
  struct Layout {
    const char* settaggi;
    QList<bool> visibili;
  };
  const QList<Layout> layout{{"11111100", {true, true, true, true, true, true, false, false}},
                             {"00000000", {true, true, true, true, true, true, true, true}},
                             {"1111", {true, true, true, true, false, false, false, false}}};
  bool primo = true;
  for (const Layout& l : layout) {
    esegui(QStringLiteral("DELETE FROM GRIDLAYOUT WHERE IDGRID = 7"));
    esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM) VALUES (7, 1, ?, '')"), {QLatin1String(l.settaggi)});
    if (!primo) {
      // The program closed and started again, MARCO signed in once more.
      programma.reset();
      programma = primogiorno::Avvia();
      shell::MainForm& f = programma->main();
      ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
      ASSERT_TRUE(prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false)) << messaggi();
    }
    primo = false;
    office::RegistroProtocolliForm* p = protocolli();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(u.clicca(QStringLiteral("Visualizza protocolli IN")));
    ASSERT_EQ(p->cTipoProtocollo, QStringLiteral("IN"));
    QList<bool> visibili;
    for (int c = 0; c < 8; ++c) visibili << !p->GridREGISTRO->isColumnHidden(c);
    EXPECT_EQ(visibili, l.visibili) << l.settaggi;
    u.fotografa(QStringLiteral("registro-layout-") + QLatin1String(l.settaggi) + QLatin1Char('-') + motore());
  }
}

// On the outgoing list the toolbar's "Appendi" asks "Inserire un nuovo protocollo OUT?":
// the first outgoing number of 2018, to be examined, by MARCO; its description typed in
// the editor, "Invia" proposes "Registro. Record n. <id>. Protocollo OUT-2018-000001"
// and, with neither subject nor practice, a body that starts with the 56 "=".
TEST_P(PercorsoRegistro, NuovoProtocolloInviatoComePosta) {
  office::RegistroProtocolliForm* p = protocolli();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Visualizza protocolli OUT")));
  ASSERT_EQ(p->cTipoProtocollo, QStringLiteral("OUT"));
  QString codice, oggetto, corpo;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo OUT?"));
  u.quandoAppare(
      [&] {
        auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
        ASSERT_NE(e, nullptr) << u.titolo().toStdString();
        codice = e->LabelCODICE->text().trimmed();
        EXPECT_FALSE(e->ButtonCORRELATO->isVisible());  // no follow-ups from the register
        EXPECT_EQ(e->LabelPROTOCOLLO->text().trimmed(), QStringLiteral("OUT-2018-000001"));
        ASSERT_TRUE(u.clicca(e->MemoDESCRIZIONE->viewport()));
        ASSERT_TRUE(u.scrivi(QStringLiteral("Lettera del Comune")));
        u.quandoAppare(
            [&] {
              auto* m = dynamic_cast<office::NuovaMailForm*>(u.finestra());
              ASSERT_NE(m, nullptr) << u.titolo().toStdString();
              oggetto = m->EditOGGETTO->text();
              corpo = m->MemoTESTO->toPlainText();
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("Nuovo messaggio di posta"));
        ASSERT_TRUE(u.clicca(e->ButtonINVIA));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        u.clicca(e->ButtonCHIUDI);
      },
      QStringLiteral("Dettaglio registro"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_FALSE(codice.isEmpty());
  EXPECT_EQ(oggetto, QStringLiteral("Registro. Record n. ") + codice + QStringLiteral(". Protocollo OUT-2018-000001"));
  EXPECT_EQ(corpo, QString(56, QLatin1Char('=')) + QStringLiteral("\nLettera del Comune"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLO || '|' || ICONA || '|' || INSERITODA || '|' || DESCRIZIONE FROM REGISTRO "
                                 "WHERE IDUNICO = ?"),
                  {codice.toLongLong()}),
            QStringLiteral("OUT-2018-000001|2|1|Lettera del Comune"));
  EXPECT_TRUE(leggi(QStringLiteral("SELECT DAESAMINARE FROM REGISTRO WHERE IDUNICO = ?"), {codice.toLongLong()}) == QStringLiteral("1") ||
              leggi(QStringLiteral("SELECT DAESAMINARE FROM REGISTRO WHERE IDUNICO = ?"), {codice.toLongLong()}) == QStringLiteral("true"));
  // The cancelled form wrote no mail.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO IN (7, 8)")), QStringLiteral("0"));
  // The list shows it, the newest first.
  ASSERT_EQ(p->GridREGISTRO->model()->rowCount(), 1);
  EXPECT_EQ(p->GridREGISTRO->model()->index(0, 2).data().toString(), QStringLiteral("OUT-2018-000001"));
}

// The demonstration's contact "Contattata Sig. Fabbri per convocazione" (by telephone,
// no number): "Protocolla" with "o" in the direction's window gives OUT-2018-000001 and
// icon 2, the button goes and "Protocollo digitale" comes, no folder yet; a mail file
// dropped from the file manager on "Nessun protocollo digitale associato" keeps the
// number and the means, makes the entry digital and lands in its folder; the entry's
// sheet printed from the editor lists it.
TEST_P(PercorsoRegistro, ProtocollaERilascioDiUnContatto) {
  const qint64 voce = contatto(kContattata);
  ASSERT_GT(voce, 0);
  ASSERT_EQ(leggi(QStringLiteral("SELECT MEDIA FROM REGISTRO WHERE IDUNICO = ?"), {voce}), QStringLiteral("TELEFONO"));
  QTemporaryDir cartella;
  const QString posta = cartella.filePath(QStringLiteral("Risposta del Comune.eml"));
  {
    QFile x(posta);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("Subject: Risposta del Comune\r\n\r\ntesto");
  }
  primogiorno::FileAperti aperti;
  const QString stato = QStringLiteral("SELECT PROTOCOLLO || '|' || ICONA || '|' || MEDIA FROM REGISTRO WHERE IDUNICO = ?");
  ASSERT_NO_FATAL_FAILURE(contattiDellaPratica());
  nelContatto(kContattata, [&](office::DettaglioRegistroForm* e) {
    EXPECT_TRUE(e->ButtonSCADENZA->isVisible());  // not opened from the agenda
    ASSERT_TRUE(e->ButtonPROTOCOLLA->isVisible());
    EXPECT_FALSE(e->CheckDIGITALE->isEnabled());
    u.quandoAppare([&] { u.premi(Qt::Key_O); }, QStringLiteral("Inserimento protocollo"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Protocolla")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(leggi(stato, {voce}), QStringLiteral("OUT-2018-000001|2|TELEFONO"));
    EXPECT_FALSE(e->ButtonPROTOCOLLA->isVisible());
    EXPECT_TRUE(e->CheckDIGITALE->isEnabled());
    // The protocols' folder, then direction, year and number.
    const QString dir = shared::CartellaProtocolli() + QStringLiteral("/OUT/2018/000001");
    ASSERT_FALSE(shared::CartellaProtocolli().isEmpty());
    EXPECT_FALSE(QDir(dir).exists());  // only once ticked, or once a document comes
    // The drop on the panel over the (missing) file list, on the editor's only tab.
    ASSERT_TRUE(e->PanelNESSUNPROTOCOLLO->isVisible());
    ASSERT_TRUE(u.lasciaFile(e->PanelNESSUNPROTOCOLLO, {posta}));
    EXPECT_EQ(leggi(stato, {voce}), QStringLiteral("OUT-2018-000001|2|TELEFONO"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/Risposta del Comune.eml")));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return e->ListFILE->count() == 1; }));
    EXPECT_EQ(e->ListFILE->item(0)->text(), QStringLiteral("Risposta del Comune.eml"));
    u.fotografa(QStringLiteral("registro-rilascio-") + motore());
    // The entry's sheet, from the editor's "Stampa": its documents listed.
    ASSERT_TRUE(u.clicca(e->ButtonSTAMPA));
    ASSERT_EQ(aperti.elenco.size(), 1);
    const QString scheda = pdf::testoFile(aperti.elenco.first(), pdf::FormaTesto::Semplice);
    for (const char* atteso : {"DETTAGLIO REGISTRO", "CODICE RECORD", "RECORD INSERITO DA", "MARCO", "TELEFONO", "ALLEGATI",
                               "Risposta del Comune.eml"})
      EXPECT_TRUE(scheda.contains(QLatin1String(atteso))) << atteso << "\n" << scheda.toStdString();
    u.clicca(e->ButtonCHIUDI);
  });
  const QString digitale = leggi(QStringLiteral("SELECT DIGITALE FROM REGISTRO WHERE IDUNICO = ?"), {voce});
  EXPECT_TRUE(digitale == QStringLiteral("1") || digitale == QStringLiteral("true")) << digitale.toStdString();
  // The counter moved by one: the next outgoing number is the second.
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLIOUT FROM PROGRESSIVI")), QStringLiteral("1"));
}

// "Appendi record correlato" from the practice's contact: a child of the contact, of the
// practice (0002/2018 is practice 2), inserted by MARCO (1), the editor moved onto it;
// once more from the child, a grandchild. Back on the contact, "Elimina collegamento
// alla pratica" after its question takes the practice off the contact and its direct
// follow-up, not off the grandchild.
TEST_P(PercorsoRegistro, SeguitiEPraticaTolta) {
  const qint64 voce = contatto(kContattata);
  ASSERT_GT(voce, 0);
  qint64 figlio = 0, nipote = 0;
  ASSERT_NO_FATAL_FAILURE(contattiDellaPratica());
  nelContatto(kContattata, [&](office::DettaglioRegistroForm* e) {
    ASSERT_TRUE(e->ButtonCORRELATO->isVisible());
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi record correlato")));
    figlio = e->nIDUnico;
    EXPECT_EQ(e->LabelCODICE->text().trimmed(), QString::number(figlio));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi record correlato")));
    nipote = e->nIDUnico;
    u.clicca(e->ButtonCHIUDI);
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(figlio, voce);
  ASSERT_NE(nipote, figlio);
  const QString riga = QStringLiteral("SELECT PADRE || '|' || IDSOGGETTO || '|' || COALESCE(IDPRATICA, 0) || '|' || INSERITODA FROM "
                                      "REGISTRO WHERE IDUNICO = ?");
  EXPECT_EQ(leggi(riga, {figlio}), QString::number(voce) + QStringLiteral("|0|2|1"));
  EXPECT_EQ(leggi(riga, {nipote}), QString::number(figlio) + QStringLiteral("|0|2|1"));

  nelContatto(kContattata, [&](office::DettaglioRegistroForm* e) {
    ASSERT_TRUE(e->ButtonPRATICA->isVisible());
    EXPECT_EQ(e->ButtonPRATICA->toolTip(), QStringLiteral("Elimina collegamento alla pratica"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il collegamento alla pratica attualmente impostato?"));
    ASSERT_TRUE(u.clicca(e->ButtonPRATICA));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(e->ButtonPRATICA->toolTip(), QStringLiteral("Associa record ad una pratica"));
    EXPECT_TRUE(e->LabelPRATICA->text().trimmed().isEmpty());
    u.clicca(e->ButtonCHIUDI);
  });
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE COALESCE(IDPRATICA, 0) > 0 AND IDUNICO IN (?, ?)"), {voce, figlio}),
            QStringLiteral("0"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDPRATICA FROM REGISTRO WHERE IDUNICO = ?"), {nipote}), QStringLiteral("2"));
}

// The register as a picker, where the studio's resources ask for an incoming protocol:
// two incoming and one outgoing protocol made from the register's "Appendi" (the
// direction shown, each confirmed and its editor closed), then a resource appended under
// the first root and its "Seleziona esistente". The picker lists the incoming numbers
// only, newest first (the diary's two contacts and the outgoing one never); "OK" on the
// focused first row gives IN-2018-000002, on the row clicked IN-2018-000001; "Annulla"
// leaves the resource's protocol as it was.
TEST_P(PercorsoRegistro, SelettoreDeiProtocolliInArrivo) {
  office::RegistroProtocolliForm* p = protocolli();
  ASSERT_NE(p, nullptr);
  for (const char* d : {"IN", "IN", "OUT"}) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Visualizza protocolli ") + QLatin1String(d)));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo ") + QLatin1String(d) + QLatin1Char('?'));
    u.quandoAppare([&] { u.clicca(QStringLiteral("Chiudi")); }, QStringLiteral("Dettaglio registro"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO <> ''")), QStringLiteral("3"));

  shell::MainForm& m = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Gestione delle risorse"), m.NavBarMAIN));
  QAbstractItemView* risorse = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    risorse = qobject_cast<QAbstractItemView*>(m.foglioOspitato()->findChild<QWidget*>(QStringLiteral("TreeListRISORSE")));
    return risorse && risorse->isVisible() && risorse->model()->rowCount() > 0;
  }));
  ASSERT_TRUE(u.cliccaCella(risorse, risorse->model()->index(0, 0)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), m.ToolBarMAIN));
  auto* nome = m.foglioOspitato()->findChild<QWidget*>(QStringLiteral("cxDBNOME_1"));
  ASSERT_NE(nome, nullptr);
  ASSERT_TRUE(u.compila(nome, QStringLiteral("Stazione totale")));
  auto* seleziona = m.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ButtonSELEZIONAPROTOCOLLO_1"));
  ASSERT_NE(seleziona, nullptr);
  const QString protocollo = QStringLiteral("SELECT COALESCE(PROTOCOLLO, '') FROM RISORSE WHERE NOME = 'Stazione totale'");
  // `riga`: the row clicked before "OK", -1 for none; "Annulla" when `ok` is false.
  const auto scegli = [&](int riga, bool ok) {
    QStringList elenco;
    u.quandoAppare(
        [&] {
          auto* f = u.finestra()->findChild<office::RegistroProtocolliForm*>();
          ASSERT_NE(f, nullptr);
          const QAbstractItemModel* g = f->GridREGISTRO->model();
          for (int r = 0; r < g->rowCount(); ++r) elenco << g->index(r, 2).data().toString();
          if (riga >= 0) u.cliccaCella(f->GridREGISTRO, g->index(riga, 2));
          if (riga < 0) u.fotografa(QStringLiteral("registro-selettore-") + motore());
          u.clicca(ok ? QStringLiteral("OK") : QStringLiteral("Annulla"));
        },
        QStringLiteral("Registro protocolli"));
    EXPECT_TRUE(u.clicca(seleziona));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(elenco, (QStringList{"IN-2018-000002", "IN-2018-000001"}));
  };
  scegli(-1, true);
  EXPECT_EQ(leggi(protocollo), QStringLiteral("IN-2018-000002"));
  scegli(1, true);
  EXPECT_EQ(leggi(protocollo), QStringLiteral("IN-2018-000001"));
  scegli(0, false);
  EXPECT_EQ(leggi(protocollo), QStringLiteral("IN-2018-000001"));
}

// Three pages from SANE's test scanner, taken from the editor of a new incoming protocol
// made digital by its box, become the next "SCANSIONE nnn.PDF" of its folder, beside the
// two already there, with three A4 pages; the file list shows the three.
TEST_P(PercorsoRegistro, ScansioneNelProtocolloDigitale) {
  ASSERT_TRUE(provasane::configura(1, {QStringLiteral("resolution 50.0")}));
  office::RegistroProtocolliForm* p = protocolli();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Visualizza protocolli IN")));
  const QString cartella = shared::CartellaProtocolli() + QStringLiteral("/IN/2018/000001");
  QString ultimo;
  int pagine = 0, elencati = 0;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo IN?"));
  u.quandoAppare(
      [&] {
        auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
        ASSERT_NE(e, nullptr) << u.titolo().toStdString();
        EXPECT_FALSE(e->ButtonSCANNER->isEnabled());
        ASSERT_TRUE(u.clicca(e->CheckDIGITALE));
        ASSERT_TRUE(QDir(cartella).exists());
        for (const char* f : {"/SCANSIONE 001.PDF", "/SCANSIONE 002.PDF"}) {
          QFile x(cartella + QLatin1String(f));
          ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(e->ButtonSCANNER->isEnabled());
        shared::SequenzaScansione* s = e->scansione();
        ASSERT_TRUE(u.clicca(e->ButtonSCANNER));
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("scan"); }, 5000));
        shared::AcquisizioneScannerForm* w = s->finestraPagine();
        ASSERT_NE(w, nullptr);
        for (int pagina = 1; pagina <= 3; ++pagina) {
          ASSERT_TRUE(testsupport::attendiFinche([&] { return w->ButtonACQUISISCIPAGINA->isEnabled(); }, 10000));
          ASSERT_TRUE(u.clicca(w->ButtonACQUISISCIPAGINA));
          ASSERT_TRUE(testsupport::attendiFinche([&] { return s->pagineAcquisite() == pagina && !s->acquisizioneInCorso(); }, 20000));
        }
        u.fotografa(QStringLiteral("registro-scansione-pagine-") + motore());
        ASSERT_TRUE(u.clicca(w->ButtonFINE));
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("idle"); }, 10000));
        ultimo = s->ultimoPdf();
        testsupport::attendiFinche([&] { return e->ListFILE->count() == 3; });
        elencati = e->ListFILE->count();
        u.fotografa(QStringLiteral("registro-scansione-") + motore());
        u.clicca(e->ButtonCHIUDI);
      },
      QStringLiteral("Dettaglio registro"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(ultimo, cartella + QStringLiteral("/SCANSIONE 003.PDF"));
  EXPECT_EQ(elencati, 3);
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(ultimo));
  pagine = t.numeroPagine();
  ASSERT_EQ(pagine, 3);
  // A4: 210 x 297 mm at 72 points to the inch.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NEAR(t.dimensionePagina(n).width(), 210 * 72 / 25.4, 0.5);
    EXPECT_NEAR(t.dimensionePagina(n).height(), 297 * 72 / 25.4, 0.5);
  }
}

// The register list as the studio prints it: from the agenda, "Stampa elenco contatti
// da esaminare ..." of the Stampe menu lists the entries MARCO (the agenda's user) still
// has to examine, under "REGISTRO AZIONI, CONTATTI E PROTOCOLLI DA ESAMINARE": the new
// protocol, not the demonstration's two contacts (examined). From practice 0002/2018's
// contacts the toolbar's "Stampa" titles the list with the practice's number and short
// description. Both carry the studio's header line.
TEST_P(PercorsoRegistro, TitoliDelleStampe) {
  primogiorno::FileAperti aperti;
  office::RegistroProtocolliForm* p = protocolli();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Visualizza protocolli IN")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo IN?"));
  u.quandoAppare([&] { u.clicca(QStringLiteral("Chiudi")); }, QStringLiteral("Dettaglio registro"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  // "Stampa" in the print's dialog; the text of the PDF it opened.
  const auto stampato = [&](const std::function<bool()>& apri) {
    aperti.elenco.clear();
    u.quandoAppare([&] { u.clicca(QStringLiteral("Stampa"), u.finestra()); }, QStringLiteral("Stampa Registro"));
    EXPECT_TRUE(apri());
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(aperti.elenco.size(), 1);
    return aperti.elenco.isEmpty() ? QString() : pdf::testoFile(aperti.elenco.first(), pdf::FormaTesto::Semplice);
  };
  const QString studio = QStringLiteral("Studio Tecnico Geom. Marco Bertoni");

  shell::MainForm& m = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), m.NavBarMAIN));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* agenda = m.findChild<QWidget*>(QStringLiteral("cxPageControlAGENDA"));
    return agenda && agenda->isVisible();
  }));
  QString testo = stampato([&] { return u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco contatti da esaminare ...")}); });
  EXPECT_TRUE(testo.contains(QStringLiteral("REGISTRO AZIONI, CONTATTI E PROTOCOLLI DA ESAMINARE"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("IN-2018-000001"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(kContattata)) << testo.toStdString();
  EXPECT_TRUE(testo.contains(studio)) << testo.toStdString();

  ASSERT_NO_FATAL_FAILURE(contattiDellaPratica());
  testo = stampato([&] { return u.clicca(QStringLiteral("Stampa"), m.ToolBarMAIN); });
  EXPECT_TRUE(testo.contains(QStringLiteral("REGISTRO AZIONI, CONTATTI E PROTOCOLLI [0002/2018 - Denuncia di Successione di Amato Renato]")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(studio)) << testo.toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRegistro);

}  // namespace
