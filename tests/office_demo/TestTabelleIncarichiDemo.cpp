// On the demonstration archive, after MARCO signs in to the real main window: each
// reference-table entry of the File and Strumenti menus opens its dialog, and an
// engagement protocolled from its composer is reopened from the register page's
// editor ("Modifica Incarico"), changed and composed again into its protocol folder.

#include "ProvaDemo.h"

#include "agenda/editor/InserisciEvento.h"
#include "office/ChiediProtocollo.h"
#include "office/ComponiDocumentiVQT.h"
#include "office/DettaglioRegistro.h"
#include "office/FinestraDocumento.h"
#include "office/GestioneRisorse.h"
#include "office/StampaRisorse.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "office/RegistroProtocolli.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shared/servizi/VociAgenda.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QComboBox>
#include <QTreeWidget>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class TabelleIncarichiDemo : public ProvaDemo {
 protected:
  void SetUp() override {
    ProvaDemo::SetUp();
    if (HasFatalFailure()) return;
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ProvaDemo::TearDown();
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  // The resources link followed: its page once shown, nullptr when it does not show.
  office::GestioneRisorseForm* paginaRisorse() {
    shell::MainForm& m = programma->main();
    m.NavBarMAINLinkClick(m.NavBarMAIN, m.NavBarMAIN->link(QStringLiteral("NavBarMAINItemGESTIONERISORSE")));
    office::GestioneRisorseForm* p = nullptr;
    testsupport::attendiFinche([&] {
      p = m.foglioOspitato() ? m.foglioOspitato()->findChild<office::GestioneRisorseForm*>() : nullptr;
      return p && p->isVisible();
    });
    return p && p->isVisible() ? p : nullptr;
  }
  QVariant leggi(const QString& sql) {
    QString e;
    return LeggiSuArchivio(GetParam(), archivio, sql, {}, &e);
  }
  // The composed document: a ROVIV opens in our own window (closed here), any
  // other through the desktop. Its path, empty when nothing opened.
  QString documentoAperto() {
    office::FinestraDocumento* finestra = nullptr;
    testsupport::attendiFinche([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<office::FinestraDocumento*>(w); x && x->isVisible()) finestra = x;
      return finestra || !aperti.isEmpty();
    }, 10000);
    if (!finestra) return aperti.isEmpty() ? QString() : aperti.takeFirst();
    const QString f = finestra->file();
    finestra->close();
    return f;
  }
  QStringList aperti;
};

TEST_P(TabelleIncarichiDemo, OgniVoceApreIlSuoDialogo) {
  struct Voce {
    const char* azione;
    const char* titolo;
  };
  const Voce voci[] = {{"btnTabellaProgressivi", "Tabella progressivi (ultimo numero attribuito)"},
                       {"btnTabellaComuni", "Tabella comuni e C.A.P."},
                       {"btnTabellaCategorie", "Tabella categorie"},
                       {"btnTabellaMoltiplicatori", "Tabella moltiplicatori immobili"},
                       {"btnTabellaUsufrutto", "Tabella Coefficienti Usufrutto"},
                       {"btnTabellaTassiLegali", "Tabella dei Tassi Legali"},
                       {"btnTabellaIndiciIstat", "Tabella degli Indici ISTAT (FOI)"},
                       {"btnTabellaRaccordoISTAT", "Coefficienti di Raccordi ISTAT"},
                       {"btnCalcolaISTAT", "Calcolo incremento ISTAT"}};
  for (const Voce& v : voci) {
    auto* a = programma->main().findChild<QAction*>(QLatin1String(v.azione));
    ASSERT_NE(a, nullptr) << v.azione;
    EXPECT_TRUE(a->isVisible() && a->isEnabled()) << v.azione;
    QString titolo;
    testsupport::quandoAperto([&](QDialog* d) {
      titolo = d->windowTitle();
      // What the tables show: the rows the factory ships.
      if (auto* g = d->findChild<QTableView*>(QStringLiteral("GridTABELLA")); g && g->isVisible()) {
        EXPECT_GT(g->model()->rowCount(), 0) << v.azione;
      }
      Schermata(d, QStringLiteral("tabelle-") + QLatin1String(v.azione) + QLatin1Char('-') + motore());
      d->reject();
    });
    a->trigger();
    EXPECT_EQ(titolo.toStdString(), v.titolo);
  }
}

TEST_P(TabelleIncarichiDemo, IncaricoRiapertoDalRegistro) {
  // A small template of our own: the installation ships none.
  const QString modello = office::ModelloDocumentoIncarico(4);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(modello).path()));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("#TESTOCAT#Incarico a (|SOGGETTI.COGNOME-RAGSOC|) per (^VQT-OGGETTO-INCARICO^), "
                                        "opera (^VQT-IMPORTO-OPERA^), massimale (^VQT-PERC-MASSIMALE^)"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, s));
  }
  const qint64 cliente = leggi(QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE CLIENTI = 'SI'")).toLongLong();
  const QString cognome = leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ") + QString::number(cliente)).toString();
  ASSERT_GT(cliente, 0);
  const auto& componi = shared::ServiziAree::ufficio().componiDocumentiVQT;
  ASSERT_TRUE(componi);
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<office::ComponiDocumentiVQTForm*>(d);
    ASSERT_NE(f, nullptr);
    auto* oggetto = f->findChild<QPlainTextEdit*>(QStringLiteral("cxDBOGGETTO_4"));
    ASSERT_NE(oggetto, nullptr);
    oggetto->setFocus();
    QTest::keyClicks(oggetto, QStringLiteral("Ampliamento del fabbricato"));
    auto* opera = f->findChild<QLineEdit*>(QStringLiteral("cxDBIMPORTOPRESUNTOOPERA_4"));
    opera->setFocus();
    QTest::keyClicks(opera, QStringLiteral("5000000"));
    QTest::keyClick(opera, Qt::Key_Tab);
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    Schermata(d, QStringLiteral("incarico-privati-") + motore());
    Clicca(f->findChild<QPushButton*>(QStringLiteral("ButtonCOMPONI")));
  });
  EXPECT_TRUE(componi(4, true, cliente, {}, 0)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  const QString protocollo = leggi(QStringLiteral("SELECT PROTOCOLLO FROM REGISTRO WHERE TIPOINCARICO = 4")).toString();
  EXPECT_EQ(protocollo, QStringLiteral("OUT-2018-000001"));
  const QString primo = documentoAperto();
  ASSERT_FALSE(primo.isEmpty());
  EXPECT_TRUE(primo.startsWith(shared::CartellaProtocollo(protocollo) + QStringLiteral("/Incarico professionale architetti-ingegneri "
                                                                                        "(lavori privati) di ")))
      << primo.toStdString();
  const auto testo = [](const QString& file) {
    shared::SuperficieTesto s;
    shared::RecordPagina r;
    EXPECT_TRUE(shared::ApriDocumentoTX(file, text::Format::Native, false, r, false, s, nullptr));
    return s.documento.body().toPlainText().toStdString();
  };
  EXPECT_EQ(testo(primo), QString(QStringLiteral("Incarico a ") + cognome + QStringLiteral(" per Ampliamento del fabbricato, opera 5.000.000,00, massimale 10,00")).toStdString());

  // The register page, its OUT protocols, the entry's editor and "Modifica Incarico".
  shell::MainForm& m = programma->main();
  m.NavBarMAINLinkClick(m.NavBarMAIN, m.NavBarMAIN->link(QStringLiteral("NavBarMAINItemPROTOCOLLI")));
  office::RegistroProtocolliForm* pagina = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    pagina = m.foglioOspitato() ? m.foglioOspitato()->findChild<office::RegistroProtocolliForm*>() : nullptr;
    return pagina && pagina->isVisible();
  }));
  Clicca(pagina->ButtonOUT);
  ASSERT_EQ(pagina->GridREGISTRO->model()->rowCount(), 1);
  testsupport::quandoAperto([&](QDialog* d) {
    auto* editor = qobject_cast<office::DettaglioRegistroForm*>(d);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->ButtonMODIFICAINCARICO->isVisible());
    Schermata(editor, QStringLiteral("incarico-registro-editor-") + motore());
    testsupport::quandoAperto([&](QDialog* d2) {
      auto* f = qobject_cast<office::ComponiDocumentiVQTForm*>(d2);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->windowTitle(), QStringLiteral("Incarico professionale architetti-ingegneri (lavori privati)"));
      auto* opera = f->findChild<QLineEdit*>(QStringLiteral("cxDBIMPORTOPRESUNTOOPERA_4"));
      opera->setFocus();
      opera->selectAll();
      QTest::keyClicks(opera, QStringLiteral("5000000,01"));
      QTest::keyClick(opera, Qt::Key_Tab);
      RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
      Clicca(f->findChild<QPushButton*>(QStringLiteral("ButtonCOMPONI")));
    });
    Clicca(editor->ButtonMODIFICAINCARICO);
    Clicca(editor->ButtonCHIUDI);
  });
  pagina->VisualizzaEditor();
  const QString secondo = documentoAperto();
  EXPECT_EQ(secondo, primo);
  EXPECT_EQ(testo(secondo), QString(QStringLiteral("Incarico a ") + cognome + QStringLiteral(" per Ampliamento del fabbricato, opera 5.000.000,01, massimale 20,00")).toStdString());
  EXPECT_TRUE(leggi(QStringLiteral("SELECT DATIINCARICO FROM REGISTRO WHERE TIPOINCARICO = 4")).toString().contains(
      QStringLiteral("#c#IMPORTOPRESUNTOOPERA#t#5000000.01#c#")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE TIPOINCARICO = 4")).toInt(), 1);
}

// The resources link opens its page; a resource appended under the equipment root,
// typed into (a new producer learnt as a value of its list, a deadline's button
// beside a filled date only), duplicated and deleted.
TEST_P(TabelleIncarichiDemo, RisorseDallaBarra) {
  shell::MainForm& m = programma->main();
  auto* link = m.NavBarMAIN->link(QStringLiteral("NavBarMAINItemGESTIONERISORSE"));
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->isVisibleTo(&m));
  m.NavBarMAINLinkClick(m.NavBarMAIN, link);
  office::GestioneRisorseForm* p = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    p = m.foglioOspitato() ? m.foglioOspitato()->findChild<office::GestioneRisorseForm*>() : nullptr;
    return p && p->isVisible();
  }));
  ASSERT_EQ(p->TreeListRISORSE->topLevelItemCount(), 3);
  EXPECT_EQ(p->TreeListRISORSE->topLevelItem(2)->text(0), QStringLiteral("BIBLIOTECA"));
  p->TreeListRISORSE->setCurrentItem(p->TreeListRISORSE->topLevelItem(0));
  EXPECT_EQ(p->paginaMostrata(), 0);
  ASSERT_TRUE(p->Trafficator(5, 0));  // "Appendi" on a root: a child of it, written once filled in
  EXPECT_EQ(p->paginaMostrata(), 1);
  const int figli = p->TreeListRISORSE->topLevelItem(0)->childCount();
  ASSERT_TRUE(p->Trafficator(5, 0));  // on the new one, left as it came: it is dropped, a sibling takes its place
  EXPECT_EQ(p->TreeListRISORSE->topLevelItem(0)->childCount(), figli);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM RISORSE WHERE NOME = 'NUOVA RISORSA'")).toInt(), 0);
  Scrivi(p, "cxDBNOME_1", QStringLiteral("Stazione totale"));
  auto* produttore = p->findChild<QComboBox*>(QStringLiteral("cxDBAUTORE_1"));
  ASSERT_NE(produttore, nullptr);
  produttore->setFocus();
  QTest::keyClicks(produttore->lineEdit(), QStringLiteral("Topografica SpA"));
  QToolButton* garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  EXPECT_FALSE(garanzia->isVisibleTo(p));
  Scrivi(p, "cxDBDATASCADENZAGARANZIA_1", QStringLiteral("31/12/2020"));
  EXPECT_TRUE(garanzia->isVisibleTo(p));
  Schermata(&m, QStringLiteral("risorse-pagina-") + motore());
  ASSERT_TRUE(p->Trafficator(4, 0));  // "Duplica": written first, then copied
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE TIPO = 2 AND DESCRIZIONE = 'Topografica SpA'")).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT AUTORE FROM RISORSE WHERE NOME = 'Stazione totale'")).toString(), QStringLiteral("Topografica SpA"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM RISORSE WHERE NOME = 'Stazione totale'")).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICE FROM RISORSE WHERE NOME = 'Stazione totale'")).toString(), QStringLiteral("1"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICE FROM RISORSE WHERE NOME = 'COPIA DI Stazione totale'")).toString(), QStringLiteral("2"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT DATASCADENZAGARANZIA FROM RISORSE WHERE NOME = 'COPIA DI Stazione totale'")).toDate(),
            QDate(2020, 12, 31));
  // "Inserisci nuovo": an outgoing protocol for the copy, its entry opened.
  bool editor = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* chiedi = qobject_cast<office::ChiediProtocolloForm*>(d);
    ASSERT_NE(chiedi, nullptr);
    testsupport::quandoAperto([&](QDialog* e) {
      editor = qobject_cast<office::DettaglioRegistroForm*>(e) != nullptr;
      e->reject();
    });
    Clicca(chiedi->ButtonOUT);
  });
  Clicca(p->findChild<QPushButton*>(QStringLiteral("ButtonNUOVOPROTOCOLLO_1")));
  EXPECT_TRUE(editor);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLO FROM RISORSE WHERE NOME = 'COPIA DI Stazione totale'")).toString(),
            QStringLiteral("OUT-2018-000001"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ICONA FROM REGISTRO WHERE PROTOCOLLO = 'OUT-2018-000001'")).toInt(), 2);
  // The copy's card, with a picture, a PDF and a text of its protocol folder: two pages
  // appended to the card, the text left out; the file passes qpdf's check.
  const QString cartella = shared::CartellaProtocollo(QStringLiteral("OUT-2018-000001"));
  ASSERT_FALSE(cartella.isEmpty());
  QImage foto(200, 100, QImage::Format_RGB32);
  foto.fill(Qt::darkGreen);
  ASSERT_TRUE(foto.save(cartella + QStringLiteral("/foto.png")));
  {
    QPdfWriter w(cartella + QStringLiteral("/fattura.pdf"));
    QPainter pt(&w);
    pt.drawText(100, 100, QStringLiteral("Fattura di acquisto"));
  }
  QFile nota(cartella + QStringLiteral("/nota.txt"));
  ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
  nota.write("non allegata");
  nota.close();
  aperti.clear();
  ASSERT_TRUE(p->Trafficator(17, 0));
  ASSERT_EQ(aperti.size(), 1);
  pdf::TestoPdf scheda;
  ASSERT_TRUE(scheda.apri(aperti.value(0)));
  EXPECT_EQ(scheda.numeroPagine(), 3);
  const QString testoScheda = scheda.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"SCHEDA RISORSA", "COPIA DI Stazione totale", "Attrezzatura", "Topografica SpA", "31/12/2020",
                             "SCADENZE", "ALLEGATI", "1 - fattura.pdf", "2 - foto.png", "Pagina 1 di 1"})
    EXPECT_TRUE(testoScheda.contains(QLatin1String(atteso))) << atteso << "\n" << testoScheda.toStdString();
  EXPECT_FALSE(testoScheda.contains(QStringLiteral("nota.txt")));
  // Read again through the qpdf library: three pages, nothing refused.
  {
    pdf::DocumentoPdf controllo;
    QString e;
    ASSERT_TRUE(controllo.carica(aperti.value(0), &e)) << e.toStdString();
    EXPECT_EQ(controllo.numeroPagine(), 3);
  }
  // The equipment inventory grouped by producer, ordered by name.
  aperti.clear();
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<office::StampaRisorseForm*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ComboORDINAMENTO->isEnabled());
    f->ComboRAGGRUPPAMENTO->setCurrentText(QStringLiteral("PRODUTTORE"));
    EXPECT_EQ(f->ComboORDINAMENTO->count(), 6);
    EXPECT_FALSE(f->ButtonSTAMPA->isEnabled());
    f->ComboORDINAMENTO->setCurrentText(QStringLiteral("NOME"));
    Schermata(d, QStringLiteral("risorse-stampa-") + motore());
    Clicca(f->ButtonSTAMPA);
  });
  ASSERT_TRUE(p->Trafficator(14, 0));
  ASSERT_EQ(aperti.size(), 1);
  pdf::TestoPdf inventario;
  ASSERT_TRUE(inventario.apri(aperti.value(0)));
  const QString testoInventario = inventario.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"HARDWARE", "Topografica SpA", "COD.", "NUMERO DI SERIE", "Stazione totale", "Elenco stampato in data"})
    EXPECT_TRUE(testoInventario.contains(QLatin1String(atteso))) << atteso << "\n" << testoInventario.toStdString();
  EXPECT_LT(testoInventario.indexOf(QStringLiteral("COPIA DI Stazione totale")), testoInventario.lastIndexOf(QStringLiteral("Stazione totale")));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  ASSERT_TRUE(p->Trafficator(7, 0));
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), shared::TestoMessaggio(QStringLiteral("Eliminare il record selezionato?")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM RISORSE WHERE PADRE = 1")).toInt(), 1);
}

// The toolbar's "Taglia", "Copia" and "Incolla" on the card's focused fields: the name
// cut into the serial number, the serial number copied into the producer's list;
// what the fields show is what the resource keeps.
TEST_P(TabelleIncarichiDemo, AppuntiSullaSchedaDellaRisorsa) {
  shell::MainForm& m = programma->main();
  office::GestioneRisorseForm* p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  p->TreeListRISORSE->setCurrentItem(p->TreeListRISORSE->topLevelItem(0));
  ASSERT_TRUE(p->Trafficator(5, 0));
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  auto* nome = p->findChild<QLineEdit*>(QStringLiteral("cxDBNOME_1"));
  auto* serie = p->findChild<QLineEdit*>(QStringLiteral("cxDBVERSIONE_1"));
  auto* produttore = p->findChild<QComboBox*>(QStringLiteral("cxDBAUTORE_1"));
  ASSERT_TRUE(nome && serie && produttore);
  const auto comando = [&](const char* nomeAzione) {
    QAction* a = m.findChild<QAction*>(QLatin1String(nomeAzione));
    ASSERT_NE(a, nullptr);
    // The commands follow the focus on the event loop's next turn.
    ASSERT_TRUE(testsupport::attendiFinche([a] { return a->isEnabled(); }, 2000)) << nomeAzione;
    a->trigger();
  };
  const auto fuoco = [](QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testsupport::attendiFinche([w] { return w->hasFocus(); }, 1000));
  };
  fuoco(nome);
  nome->selectAll();
  QTest::keyClicks(nome, QStringLiteral("SN-4471"));
  nome->selectAll();
  comando("btnTaglia");
  EXPECT_TRUE(nome->text().isEmpty());
  QTest::keyClicks(nome, QStringLiteral("Livello laser"));
  fuoco(serie);
  comando("btnIncolla");
  EXPECT_EQ(serie->text(), QStringLiteral("SN-4471"));
  serie->selectAll();
  comando("btnCopia");
  fuoco(produttore);
  comando("btnIncolla");
  EXPECT_EQ(produttore->currentText(), QStringLiteral("SN-4471"));
  Schermata(&m, QStringLiteral("risorse-appunti-") + motore());
  ASSERT_TRUE(p->scriviInUscita());
  EXPECT_EQ(leggi(QStringLiteral("SELECT VERSIONE || '|' || AUTORE FROM RISORSE WHERE NOME = 'Livello laser'")).toString(),
            QStringLiteral("SN-4471|SN-4471"));
}

// A resource's warranty deadline: its button beside the typed date opens the agenda's
// entry dialog, and the event, linked to the resource, is in the agenda page's list;
// pressed again and confirmed, it takes the event out.
TEST_P(TabelleIncarichiDemo, ScadenzaDiUnaRisorsaInAgenda) {
  shell::MainForm& m = programma->main();
  office::GestioneRisorseForm* p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  p->TreeListRISORSE->setCurrentItem(p->TreeListRISORSE->topLevelItem(0));
  ASSERT_TRUE(p->Trafficator(5, 0));
  Scrivi(p, "cxDBNOME_1", QStringLiteral("Plotter"));
  Scrivi(p, "cxDBDATASCADENZAGARANZIA_1", QStringLiteral("31/12/2018"));
  QToolButton* garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  ASSERT_TRUE(garanzia->isVisibleTo(p));
  QString oggetto, inizio;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* evento = qobject_cast<agenda::InserisciEventoForm*>(d);
    ASSERT_NE(evento, nullptr);
    oggetto = evento->EditOGGETTO->text();
    inizio = evento->DateEditINIZIO->text();
    Schermata(d, QStringLiteral("risorse-scadenza-") + motore());
    Clicca(evento->ButtonOK);
  });
  Clicca(garanzia);
  // The new resource is written before its deadline goes into the agenda.
  const qint64 risorsa = p->risorsaCorrente();
  ASSERT_GT(risorsa, 0);
  EXPECT_EQ(oggetto, QStringLiteral("Garanzia attrezzatura"));
  EXPECT_EQ(inizio, QStringLiteral("31/12/2018"));
  EXPECT_EQ(garanzia->toolTip(), QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  const QString collegati = QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TIPOLINK = %1 AND IDLINK = %2")
                                .arg(shared::LinkGaranziaRisorsa)
                                .arg(risorsa);
  EXPECT_EQ(leggi(collegati).toInt(), 1);
  const QStringList righe = elencoAgenda();
  EXPECT_TRUE(righe.contains(QStringLiteral("Garanzia attrezzatura"))) << righe.join(QLatin1Char('|')).toStdString();
  Schermata(&m, QStringLiteral("risorse-agenda-") + motore());
  // Back on the resource: the button takes the event out after the question.
  p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->risorsaCorrente(), risorsa);
  garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  EXPECT_EQ(garanzia->toolTip(), QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  Clicca(garanzia);
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0),
            shared::TestoMessaggio(QStringLiteral("Eliminare gli eventi correlati alla risorsa selezionata?")));
  EXPECT_EQ(leggi(collegati).toInt(), 0);
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(TabelleIncarichiDemo);
