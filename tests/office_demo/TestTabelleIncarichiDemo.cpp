// On the demonstration archive, after MARCO signs in through the user driver: each
// reference-table entry of the File and Strumenti menus opens its dialog, and an
// engagement protocolled from its composer is reopened from the register page's
// editor ("Modifica Incarico"), changed and composed again into its protocol folder.

#include "ProvaDemo.h"

#include "FileAperti.h"

#include "agenda/editor/InserisciEvento.h"
#include "feenotes/Parcella.h"
#include "feenotes/RegistroFatture.h"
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

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTreeWidget>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace primogiorno;

namespace {

class TabelleIncarichiDemo : public ProvaDemoUtente {
 protected:
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  // "Gestione delle risorse" in the navigation bar: its page once shown, nullptr when it does not show.
  office::GestioneRisorseForm* paginaRisorse() {
    shell::MainForm& m = programma->main();
    if (!u.clicca(QStringLiteral("Gestione delle risorse"), m.NavBarMAIN)) return nullptr;
    return paginaOspitata<office::GestioneRisorseForm>();
  }
  // A toolbar button of the main window, by its caption.
  bool barra(const char* didascalia) { return u.clicca(QLatin1String(didascalia), programma->main().ToolBarMAIN); }
  // The resource tree's root of that row clicked.
  bool radice(office::GestioneRisorseForm* p, int riga) {
    return u.cliccaCella(p->TreeListRISORSE, p->TreeListRISORSE->model()->index(riga, 0));
  }
  // A field of the resource card (its captions repeat from page to page), typed as a person types.
  bool scrivi(office::GestioneRisorseForm* p, const char* nome, const QString& testo) {
    auto* w = p->findChild<QWidget*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w && u.compila(w, testo);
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
    u.chiudi(finestra);
    return f;
  }
  // A small template of our own for the kind: the installation ships none.
  static bool modelloIncarico(int tipo, const QString& testo) {
    const QString modello = office::ModelloDocumentoIncarico(tipo);
    if (!QDir().mkpath(QFileInfo(modello).path())) return false;
    shared::SuperficieTesto s;
    s.cursore.insertText(testo);
    shared::RecordPagina r;
    return shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, s);
  }
  FileAperti consegnati;
  QStringList& aperti = consegnati.elenco;
};

TEST_P(TabelleIncarichiDemo, OgniVoceApreIlSuoDialogo) {
  struct Voce {
    QStringList menu;
    const char* titolo;
  };
  const QString file = QStringLiteral("File"), tabelle = QStringLiteral("Tabelle"), pratiche = QStringLiteral("Pratiche"),
                parcelle = QStringLiteral("Parcelle");
  const Voce voci[] = {{{file, tabelle, QStringLiteral("Progressivi ...")}, "Tabella progressivi (ultimo numero attribuito)"},
                       {{file, tabelle, QStringLiteral("Comuni e C.A.P. ...")}, "Tabella comuni e C.A.P."},
                       {{file, tabelle, QStringLiteral("Valori predefiniti (combo box) ...")}, "Tabella categorie"},
                       {{file, tabelle, pratiche, QStringLiteral("Moltiplicatori catastali ...")}, "Tabella moltiplicatori immobili"},
                       {{file, tabelle, pratiche, QStringLiteral("Coefficienti usufrutto ...")}, "Tabella Coefficienti Usufrutto"},
                       {{file, tabelle, pratiche, QStringLiteral("Tassi legali ...")}, "Tabella dei Tassi Legali"},
                       {{file, tabelle, parcelle, QStringLiteral("Indici ISTAT ...")}, "Tabella degli Indici ISTAT (FOI)"},
                       {{file, tabelle, parcelle, QStringLiteral("Coefficienti di raccordo ISTAT ...")}, "Coefficienti di Raccordi ISTAT"},
                       {{QStringLiteral("Strumenti"), QStringLiteral("Calcolo incremento ISTAT ...")}, "Calcolo incremento ISTAT"}};
  for (const Voce& v : voci) {
    const std::string voce = v.menu.join(QStringLiteral(" > ")).toStdString();
    QString titolo;
    u.quandoAppare([&] {
      QWidget* d = u.finestra();
      titolo = d->windowTitle();
      // What the tables show: the rows the factory ships.
      if (auto* g = d->findChild<QTableView*>(QStringLiteral("GridTABELLA")); g && g->isVisible()) {
        EXPECT_GT(g->model()->rowCount(), 0) << voce;
      }
      u.fotografa(QStringLiteral("tabelle-") + v.menu.last().section(QLatin1Char(' '), 0, 1) + QLatin1Char('-') + motore());
      EXPECT_TRUE(u.chiudi(d)) << voce;
    });
    ASSERT_TRUE(u.menu(v.menu)) << voce;
    ASSERT_TRUE(u.attendiRisposte()) << voce;
    EXPECT_EQ(titolo.toStdString(), v.titolo);
  }
}

TEST_P(TabelleIncarichiDemo, IncaricoRiapertoDalRegistro) {
  ASSERT_TRUE(modelloIncarico(4, QStringLiteral("#TESTOCAT#Incarico a (|SOGGETTI.COGNOME-RAGSOC|) per (^VQT-OGGETTO-INCARICO^), "
                                                "opera (^VQT-IMPORTO-OPERA^), massimale (^VQT-PERC-MASSIMALE^)")));
  const qint64 cliente = leggi(QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE CLIENTI = 'SI'")).toLongLong();
  const QString cognome = leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ") + QString::number(cliente)).toString();
  ASSERT_GT(cliente, 0);
  // The client's row clicked in the subjects list, then the print menu's composer.
  const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* soggetti = u.griglia(colonna);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, colonna, cognome)));
  const qsizetype primi = u.messaggi().size();  // the sign-in's question
  u.quandoAppare([&] {
    auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    ASSERT_TRUE(u.compila(QStringLiteral("Oggetto dell'incarico"), QStringLiteral("Ampliamento del fabbricato"), false));
    ASSERT_TRUE(u.compila(QStringLiteral("Importo presunto dell'opera:"), QStringLiteral("5000000")));
    u.fotografa(QStringLiteral("incarico-privati-") + motore());
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Si vuole protocollare l'incarico professionale?"));
    ASSERT_TRUE(u.clicca(f->findChild<QPushButton*>(QStringLiteral("ButtonCOMPONI"))));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"),
                      QStringLiteral("Composizione incarico professionale Architetti/Ingegneri ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), primi + 1) << messaggi();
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
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli"), m.NavBarMAIN));
  office::RegistroProtocolliForm* pagina = paginaOspitata<office::RegistroProtocolliForm>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(u.clicca(pagina->ButtonOUT));
  ASSERT_EQ(pagina->GridREGISTRO->model()->rowCount(), 1);
  u.quandoAppare([&] {
    auto* editor = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
    ASSERT_NE(editor, nullptr) << u.titolo().toStdString();
    ASSERT_TRUE(editor->ButtonMODIFICAINCARICO->isVisible());
    u.fotografa(QStringLiteral("incarico-registro-editor-") + motore());
    u.quandoAppare([&] {
      auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
      ASSERT_NE(f, nullptr) << u.titolo().toStdString();
      EXPECT_EQ(f->windowTitle(), QStringLiteral("Incarico professionale architetti-ingegneri (lavori privati)"));
      // The client of a protocolled engagement cannot change.
      auto* scelta = f->findChild<QToolButton*>(QStringLiteral("ButtonCLIENTE"));
      ASSERT_NE(scelta, nullptr);
      EXPECT_FALSE(scelta->isEnabled());
      EXPECT_TRUE(f->findChild<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME"))->text().startsWith(cognome.toUpper()));
      ASSERT_TRUE(u.compila(QStringLiteral("Importo presunto dell'opera:"), QStringLiteral("5000000,01")));
      // "No" to the overwrite keeps the dialog and composes nothing; "Sì" composes.
      const QString sovrascrive = QStringLiteral("Il documento protocollato verrà sovrascritto. Si desidera continuare?");
      u.rispondi(QStringLiteral("No"), sovrascrive);
      ASSERT_TRUE(u.clicca(f->findChild<QPushButton*>(QStringLiteral("ButtonCOMPONI"))));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
      EXPECT_EQ(u.finestra(), f);
      EXPECT_TRUE(aperti.isEmpty());
      for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<office::FinestraDocumento*>(w) && w->isVisible());
      u.rispondi(QStringLiteral("Sì"), sovrascrive);
      ASSERT_TRUE(u.clicca(f->findChild<QPushButton*>(QStringLiteral("ButtonCOMPONI"))));
    });
    ASSERT_TRUE(u.clicca(editor->ButtonMODIFICAINCARICO));
    ASSERT_TRUE(u.clicca(editor->ButtonCHIUDI));
  });
  ASSERT_TRUE(u.menuContestuale(pagina->GridREGISTRO, pagina->GridREGISTRO->model()->index(0, 2),
                                {QStringLiteral("Visualizza dettaglio")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
  office::GestioneRisorseForm* p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->TreeListRISORSE->topLevelItemCount(), 3);
  EXPECT_EQ(p->TreeListRISORSE->topLevelItem(2)->text(0), QStringLiteral("BIBLIOTECA"));
  ASSERT_TRUE(radice(p, 0));
  EXPECT_EQ(p->paginaMostrata(), 0);
  ASSERT_TRUE(barra("Appendi"));  // on a root: a child of it, written once filled in
  EXPECT_EQ(p->paginaMostrata(), 1);
  const int figli = p->TreeListRISORSE->topLevelItem(0)->childCount();
  ASSERT_TRUE(barra("Appendi"));  // on the new one, left as it came: it is dropped, a sibling takes its place
  EXPECT_EQ(p->TreeListRISORSE->topLevelItem(0)->childCount(), figli);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM RISORSE WHERE NOME = 'NUOVA RISORSA'")).toInt(), 0);
  ASSERT_TRUE(scrivi(p, "cxDBNOME_1", QStringLiteral("Stazione totale")));
  ASSERT_TRUE(scrivi(p, "cxDBAUTORE_1", QStringLiteral("Topografica SpA")));
  QToolButton* garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  EXPECT_FALSE(garanzia->isVisibleTo(p));
  ASSERT_TRUE(scrivi(p, "cxDBDATASCADENZAGARANZIA_1", QStringLiteral("31/12/2020")));
  EXPECT_TRUE(garanzia->isVisibleTo(p));
  u.fotografa(QStringLiteral("risorse-pagina-") + motore());
  ASSERT_TRUE(barra("Duplica"));  // written first, then copied
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE TIPO = 2 AND DESCRIZIONE = 'Topografica SpA'")).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT AUTORE FROM RISORSE WHERE NOME = 'Stazione totale'")).toString(), QStringLiteral("Topografica SpA"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM RISORSE WHERE NOME = 'Stazione totale'")).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICE FROM RISORSE WHERE NOME = 'Stazione totale'")).toString(), QStringLiteral("1"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICE FROM RISORSE WHERE NOME = 'COPIA DI Stazione totale'")).toString(), QStringLiteral("2"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT DATASCADENZAGARANZIA FROM RISORSE WHERE NOME = 'COPIA DI Stazione totale'")).toDate(),
            QDate(2020, 12, 31));
  // "Inserisci nuovo": an outgoing protocol for the copy, its entry opened.
  bool editor = false;
  u.quandoAppare([&] {
    auto* chiedi = dynamic_cast<office::ChiediProtocolloForm*>(u.finestra());
    ASSERT_NE(chiedi, nullptr) << u.titolo().toStdString();
    u.quandoAppare([&] {
      auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
      editor = e != nullptr;
      if (e) {
        EXPECT_TRUE(u.clicca(e->ButtonCHIUDI));
      }
    });
    ASSERT_TRUE(u.clicca(chiedi->ButtonOUT));
  });
  ASSERT_TRUE(u.clicca(p->findChild<QPushButton*>(QStringLiteral("ButtonNUOVOPROTOCOLLO_1"))));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa scheda risorsa ...")}));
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
  u.quandoAppare([&] {
    auto* f = dynamic_cast<office::StampaRisorseForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    EXPECT_FALSE(f->ComboORDINAMENTO->isEnabled());
    ASSERT_TRUE(u.scegli(f->ComboRAGGRUPPAMENTO, QStringLiteral("PRODUTTORE")));
    EXPECT_EQ(f->ComboORDINAMENTO->count(), 6);
    EXPECT_FALSE(f->ButtonSTAMPA->isEnabled());
    ASSERT_TRUE(u.scegli(f->ComboORDINAMENTO, QStringLiteral("NOME")));
    u.fotografa(QStringLiteral("risorse-stampa-") + motore());
    ASSERT_TRUE(u.clicca(f->ButtonSTAMPA));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa inventario attrezzature ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  pdf::TestoPdf inventario;
  ASSERT_TRUE(inventario.apri(aperti.value(0)));
  const QString testoInventario = inventario.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"HARDWARE", "Topografica SpA", "COD.", "NUMERO DI SERIE", "Stazione totale", "Elenco stampato in data"})
    EXPECT_TRUE(testoInventario.contains(QLatin1String(atteso))) << atteso << "\n" << testoInventario.toStdString();
  EXPECT_LT(testoInventario.indexOf(QStringLiteral("COPIA DI Stazione totale")), testoInventario.lastIndexOf(QStringLiteral("Stazione totale")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
  ASSERT_TRUE(barra("Elimina"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM RISORSE WHERE PADRE = 1")).toInt(), 1);
}

// The toolbar's "Taglia", "Copia" and "Incolla" on the card's focused fields: the name
// cut into the serial number, the serial number copied into the producer's list;
// what the fields show is what the resource keeps.
TEST_P(TabelleIncarichiDemo, AppuntiSullaSchedaDellaRisorsa) {
  office::GestioneRisorseForm* p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(radice(p, 0));
  ASSERT_TRUE(barra("Appendi"));
  auto* nome = p->findChild<QLineEdit*>(QStringLiteral("cxDBNOME_1"));
  auto* serie = p->findChild<QLineEdit*>(QStringLiteral("cxDBVERSIONE_1"));
  auto* produttore = p->findChild<QComboBox*>(QStringLiteral("cxDBAUTORE_1"));
  ASSERT_TRUE(nome && serie && produttore);
  // The toolbar's button, once the commands followed the focus (on the event loop's next turn).
  const auto comando = [&](const char* didascalia) {
    QAbstractButton* b = u.pulsante(QLatin1String(didascalia), programma->main().ToolBarMAIN);
    ASSERT_NE(b, nullptr) << didascalia;
    ASSERT_TRUE(testsupport::attendiFinche([b] { return b->isEnabled(); }, 2000)) << didascalia;
    ASSERT_TRUE(u.clicca(b)) << didascalia;
  };
  // Clicked, the whole text selected with Ctrl+A.
  const auto seleziona = [&](QWidget* w) {
    ASSERT_TRUE(u.clicca(w));
    ASSERT_TRUE(testsupport::attendiFinche([w] { return w->hasFocus(); }, 1000));
    ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  };
  ASSERT_TRUE(u.compila(nome, QStringLiteral("SN-4471"), false));
  seleziona(nome);
  comando("Taglia");
  EXPECT_TRUE(nome->text().isEmpty());
  ASSERT_TRUE(u.scrivi(QStringLiteral("Livello laser")));
  ASSERT_TRUE(u.clicca(serie));
  comando("Incolla");
  EXPECT_EQ(serie->text(), QStringLiteral("SN-4471"));
  seleziona(serie);
  comando("Copia");
  ASSERT_TRUE(u.clicca(produttore->lineEdit()));
  comando("Incolla");
  EXPECT_EQ(produttore->currentText(), QStringLiteral("SN-4471"));
  u.fotografa(QStringLiteral("risorse-appunti-") + motore());
  ASSERT_TRUE(p->scriviInUscita());
  EXPECT_EQ(leggi(QStringLiteral("SELECT VERSIONE || '|' || AUTORE FROM RISORSE WHERE NOME = 'Livello laser'")).toString(),
            QStringLiteral("SN-4471|SN-4471"));
}

// A resource's warranty deadline: its button beside the typed date opens the agenda's
// entry dialog, and the event, linked to the resource, is in the agenda page's list;
// pressed again and confirmed, it takes the event out.
TEST_P(TabelleIncarichiDemo, ScadenzaDiUnaRisorsaInAgenda) {
  office::GestioneRisorseForm* p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(radice(p, 0));
  ASSERT_TRUE(barra("Appendi"));
  ASSERT_TRUE(scrivi(p, "cxDBNOME_1", QStringLiteral("Plotter")));
  ASSERT_TRUE(scrivi(p, "cxDBDATASCADENZAGARANZIA_1", QStringLiteral("31/12/2018")));
  QToolButton* garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  ASSERT_TRUE(garanzia->isVisibleTo(p));
  QString oggetto, inizio;
  u.quandoAppare([&] {
    auto* evento = dynamic_cast<agenda::InserisciEventoForm*>(u.finestra());
    ASSERT_NE(evento, nullptr) << u.titolo().toStdString();
    oggetto = evento->EditOGGETTO->text();
    inizio = evento->DateEditINIZIO->text();
    u.fotografa(QStringLiteral("risorse-scadenza-") + motore());
    ASSERT_TRUE(u.clicca(evento->ButtonOK));
  });
  ASSERT_TRUE(u.clicca(garanzia));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
  u.fotografa(QStringLiteral("risorse-agenda-") + motore());
  // Back on the resource: the button takes the event out after the question.
  p = paginaRisorse();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->risorsaCorrente(), risorsa);
  garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  EXPECT_EQ(garanzia->toolTip(), QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare gli eventi correlati alla risorsa selezionata?"));
  ASSERT_TRUE(u.clicca(garanzia));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(collegati).toInt(), 0);
}

// Kind 2 from the print menu, with a client chosen in the subjects list, typed into:
// the options open their tabs and give the way of fixing the fees, the deadline opens
// with its list, a letter in an amount is refused and the amount kept; then
// protocolled and composed into the protocol's folder.
TEST_P(TabelleIncarichiDemo, NuovoIncaricoProtocollatoEComposto) {
  ASSERT_TRUE(modelloIncarico(2, QStringLiteral("#TESTOCAT#Incarico a (|SOGGETTI.COGNOME-RAGSOC|): (^VQT-OGGETTO-INCARICO^) prot. "
                                                "(^VQT-PROTOCOLLO^) firma (|UTENTI.LOGIN|) [(^VQT-MODALITA-COMPENSI^)]")));
  // Abate Monica, the first client of the demonstration, tax code BTAMNC62S47F839W.
  const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* soggetti = u.griglia(colonna);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, colonna, QStringLiteral("Abate"))));
  u.quandoAppare([this] {
    auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Incarico professionale"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME"))->text(), QStringLiteral("ABATE MONICA"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("cxDBCODFISPIVA_2"))->text(), QStringLiteral("BTAMNC62S47F839W"));
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("CURATADA")), QStringLiteral("1"));
    auto* tabs = f->findChild<QTabWidget*>(QStringLiteral("PageControlOPZIONI"));
    ASSERT_NE(tabs, nullptr);
    const QString a = QStringLiteral("Opzione A - Determinati prima dell'esecuzione della prestazione");
    const QString b = QStringLiteral("Opzione B - Non determinati prima dell'esecuzione della prestazione");
    EXPECT_FALSE(tabs->widget(0)->isEnabled());
    ASSERT_TRUE(u.clicca(a));
    ASSERT_TRUE(u.clicca(b));
    EXPECT_TRUE(tabs->widget(0)->isEnabled() && tabs->widget(1)->isEnabled());
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")), QStringLiteral("OPZIONEAB"));
    ASSERT_TRUE(u.clicca(a));
    EXPECT_FALSE(tabs->widget(0)->isEnabled());
    EXPECT_TRUE(tabs->widget(1)->isEnabled());
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")), QStringLiteral("OPZIONEB"));
    QWidget* scadenza = u.campo(QStringLiteral("Data scadenza prestazioni:"));
    ASSERT_NE(scadenza, nullptr);
    EXPECT_FALSE(scadenza->isEnabled());
    const QString tempi = QStringLiteral("Tempi espletamento prestazioni:");
    ASSERT_TRUE(u.scegli(tempi, QStringLiteral("Saranno espletate entro la seguente scadenza")));
    EXPECT_TRUE(scadenza->isEnabled());
    ASSERT_TRUE(u.scegli(tempi, QStringLiteral("Non sono richieste con carattere d'urgenza")));
    EXPECT_FALSE(scadenza->isEnabled());
    // An amount typed, then edited again with a letter: told, the amount kept.
    ASSERT_TRUE(u.clicca(a));
    ASSERT_TRUE(u.clicca(QStringLiteral("Determinati prima dell'esecuzione"), tabs));
    const QString vacazioni = QStringLiteral("Importo orario onorari a vacazione:");
    ASSERT_TRUE(u.compila(vacazioni, QStringLiteral("45,50")));
    EXPECT_DOUBLE_EQ(f->TableDOCUMENTO.value(QStringLiteral("IMPORTOORARIOVACAZIONI")).toDouble(), 45.5);
    u.rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u.compila(vacazioni, QStringLiteral("45,5x")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_DOUBLE_EQ(f->TableDOCUMENTO.value(QStringLiteral("IMPORTOORARIOVACAZIONI")).toDouble(), 45.5);
    ASSERT_TRUE(u.compila(vacazioni, QStringLiteral("50")));
    ASSERT_TRUE(u.compila(QStringLiteral("Oggetto dell'incarico"), QStringLiteral("Rilievo del lotto"), false));
    u.fotografa(QStringLiteral("incarico-professionale-") + motore());
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Si vuole protocollare l'incarico professionale?"));
    ASSERT_TRUE(u.clicca(f->findChild<QPushButton*>(QStringLiteral("ButtonCOMPONI"))));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"),
                      QStringLiteral("Composizione incarico professionale ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  // The demonstration's outgoing counter stood at 0: the first outgoing protocol of 2018.
  const QString protocollo = leggi(QStringLiteral("SELECT PROTOCOLLO FROM REGISTRO WHERE TIPOINCARICO = 2")).toString();
  EXPECT_EQ(protocollo, QStringLiteral("OUT-2018-000001"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLIOUT FROM PROGRESSIVI")).toLongLong(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM REGISTRO WHERE TIPOINCARICO = 2")).toString(),
            QStringLiteral("Incarico professionale - ABATE MONICA"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT MEDIA FROM REGISTRO WHERE TIPOINCARICO = 2")).toString(), QStringLiteral("LETTERA"));
  const QString composto = documentoAperto();
  EXPECT_EQ(composto, shared::CartellaProtocollo(protocollo) + QStringLiteral("/Incarico professionale di ABATE MONICA del 30-11-2018.ROVIV"));
  shared::SuperficieTesto s;
  shared::RecordPagina r;
  ASSERT_TRUE(shared::ApriDocumentoTX(composto, text::Format::Native, false, r, false, s, nullptr)) << composto.toStdString();
  EXPECT_EQ(s.documento.body().toPlainText().toStdString(), "Incarico a Abate: Rilievo del lotto prot. OUT-2018-000001 firma MARCO [OPZIONEAB]");
}

// The surveyors' engagement of Abate Monica (the first client of the demonstration)
// taken from her quote. Before any quote, "Preleva da preventivo" offers an empty
// list and OK brings nothing. Her card then loses its tax code (the automatic one
// unticked first) and takes a VAT number; a quote is made for her from "Preventivi"
// (its object typed, its first line "Rilievo" of 1500,00 and an expense). The
// composer opened again shows the VAT number in place of the tax code, and each
// "Preleva da preventivo" lists her quote alone, with no kind to choose: the object,
// the lines that are not expenses, the quote's total as the fee (the total itself is
// the fee notes' arithmetic: read back from the quote).
TEST_P(TabelleIncarichiDemo, IncaricoGeometriDaPreventivo) {
  const QString menuGeometri = QStringLiteral("Composizione incarico professionale Geometri ...");
  const QStringList voce{QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"), menuGeometri};
  const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* soggetti = u.griglia(colonna);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, colonna, QStringLiteral("Abate"))));
  // A pick from the composer's link: `scelta` acts in the picker.
  auto preleva = [this](office::ComponiDocumentiVQTForm* f, const char* link, std::function<void(QTableWidget*)> scelta) {
    u.quandoAppare(
        [this, scelta] {
          auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridSELECTFATTURA"));
          ASSERT_NE(g, nullptr);
          EXPECT_FALSE(u.finestra()->findChild<QComboBox*>(QStringLiteral("ComboBoxTIPOLOGIADOC"))->isVisible());
          scelta(g);
        },
        QStringLiteral("Selezione fattura"));
    auto* b = f->findChild<QPushButton*>(QLatin1String(link));
    ASSERT_NE(b, nullptr) << link;
    ASSERT_TRUE(u.clicca(b));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  };
  u.quandoAppare([&] {
    auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    preleva(f, "cxLabelPRELEVAOGGETTO_3", [this](QTableWidget* g) {
      EXPECT_EQ(g->rowCount(), 0);
      u.clicca(QStringLiteral("OK"));
    });
    EXPECT_TRUE(f->TableDOCUMENTO.text(QStringLiteral("OGGETTO")).isEmpty());
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.menu(voce));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  // Her card: no tax code, a VAT number.
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, colonna, QStringLiteral("Abate"))));
  auto* automatico = qobject_cast<QAbstractButton*>(u.pulsante(QStringLiteral("Calcolo codice fiscale in automatico")));
  ASSERT_NE(automatico, nullptr);
  if (automatico->isChecked()) {
    ASSERT_TRUE(u.clicca(automatico));
  }
  ASSERT_TRUE(u.compila(QStringLiteral(" Codice fiscale:"), QString()));
  ASSERT_TRUE(u.compila(QStringLiteral(" Partita IVA:"), QStringLiteral("02712340591")));
  ASSERT_TRUE(testsupport::attendiFinche([this] {
    return leggi(QStringLiteral("SELECT PIVA FROM SOGGETTI WHERE CODICE = 2")).toString() == QLatin1String("02712340591") &&
           leggi(QStringLiteral("SELECT COALESCE(CODFIS, '') FROM SOGGETTI WHERE CODICE = 2")).toString().isEmpty();
  })) << leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = 2")).toString().toStdString();

  // Her quote.
  ASSERT_TRUE(u.clicca(QStringLiteral("Preventivi")));
  ASSERT_NE(paginaOspitata<feenotes::RegistroFattureForm>(), nullptr);
  u.quandoAppare(
      [this] {
        u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("VUOTA"));
        u.quandoAppare(
            [this] {
              QAbstractItemView* g = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
              if (g) u.doppioClicCella(g, u.cella(g, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Abate")));
            },
            QStringLiteral("Selezione soggetto"));
        u.clicca(QStringLiteral("Seleziona cliente da archivio soggetti"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Creazione guidata preventivo"));
  ASSERT_TRUE(barra("Appendi"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  QAbstractItemView* righe = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (righe = grigliaConRighe(QStringLiteral("Importo lordo"))) != nullptr; }));
  auto* nota = programma->main().findChild<feenotes::ParcellaForm*>();
  ASSERT_NE(nota, nullptr);
  const qint64 preventivo = nota->nIDParcella;
  ASSERT_TRUE(u.clicca(nota->DBMemoOGGETTO->viewport()));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Frazionamento del lotto")));
  ASSERT_TRUE(u.scriviCella(righe, righe->model()->index(0, u.cella(righe, QStringLiteral("Descrizione specifica"), QString()).column()),
                            QStringLiteral("Rilievo"), testsupport::Utente::Avvio::F2));
  ASSERT_TRUE(u.scriviCella(righe, righe->model()->index(0, u.cella(righe, QStringLiteral("Importo lordo"), QString()).column()),
                            QStringLiteral("1500"), testsupport::Utente::Avvio::F2));
  u.quandoAppare(
      [this] {
        u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Spesa"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuova specifica"));
  ASSERT_TRUE(u.menuContestuale(righe, righe->model()->index(0, 0), {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro preventivi")));
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = %1").arg(preventivo)).toInt(), 2);
  const QString rilievo =
      leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = %1 AND COALESCE(TEMPN1, 0) = 0").arg(preventivo)).toString();
  ASSERT_TRUE(rilievo.startsWith(QStringLiteral("Rilievo"))) << rilievo.toStdString();
  const double totale = leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = %1").arg(preventivo)).toDouble();
  ASSERT_GT(totale, 1500.0);

  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  soggetti = u.griglia(colonna);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, colonna, QStringLiteral("Abate"))));
  u.quandoAppare([&] {
    auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME"))->text(), QStringLiteral("ABATE MONICA"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("cxDBCODFISPIVA_3"))->text(), QStringLiteral("02712340591"));
    const auto una = [this](QTableWidget* g) {
      ASSERT_EQ(g->rowCount(), 1);
      EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("Abate Monica"));
      u.clicca(QStringLiteral("OK"));
    };
    preleva(f, "cxLabelPRELEVAOGGETTO_3", una);
    preleva(f, "cxLabelPRELEVASPECIFICHE_3", una);
    preleva(f, "cxLabelPRELEVAIMPORTO_3", una);
    u.fotografa(QStringLiteral("incarico-geometri-da-preventivo-") + motore());
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("OGGETTO")), QStringLiteral("Frazionamento del lotto"));
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("DESCRIZIONEINCARICO")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QString(rilievo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_DOUBLE_EQ(f->TableDOCUMENTO.value(QStringLiteral("IMPORTOONORARIO")).toDouble(), totale);
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.menu(voce));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
}

// With a fee note open (Fabbri Elisabetta's no. 1), where the print menu offers it: the
// accompanying sheet's defaults and its written-engagement list; then the public
// works' engagement and the rules of the complete design and of the two cases.
TEST_P(TabelleIncarichiDemo, SchedaELavoriPubblici) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  feenotes::RegistroFattureForm* registro = paginaOspitata<feenotes::RegistroFattureForm>();
  ASSERT_NE(registro, nullptr);
  QAbstractItemView* g = registro->GridREGISTROFATTURE;
  ASSERT_TRUE(testsupport::attendiFinche([g] { return g->isVisible() && g->model()->rowCount() > 0; }));
  QModelIndex fabbri;
  for (int r = 0; r < g->model()->rowCount() && !fabbri.isValid(); ++r)
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->index(r, c).data().toString().startsWith(QStringLiteral("Fabbri"))) fabbri = g->model()->index(r, c);
  ASSERT_TRUE(fabbri.isValid());
  ASSERT_TRUE(u.doppioClicCella(g, fabbri));
  ASSERT_TRUE(testsupport::attendiFinche([this] { return u.griglia(QStringLiteral("Importo lordo")) != nullptr; }));
  u.quandoAppare([this] {
    auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Scheda accompagnatoria a parcelle in liquidazione"));
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("TARIFFALIQUIDAZIONE")), QStringLiteral("Tariffa legge 02/03/1949 n. 144"));
    EXPECT_EQ(f->TableDOCUMENTO.value(QStringLiteral("DATASTAMPASCHEDA")).toDate(), QDate(2018, 11, 30));
    // This kind keeps no client in the record; the box shows the subject current in the
    // main window's subjects list: Abate Monica, its first row.
    EXPECT_EQ(f->TableDOCUMENTO.value(QStringLiteral("IDSOGGETTO")).toLongLong(), 0);
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME"))->text(), QStringLiteral("ABATE MONICA"));
    const QString modalita = QStringLiteral("Modalità ricevimento incarico:");
    QWidget* scritto = f->findChild<QWidget*>(QStringLiteral("cxDBMODALITAINCARICOSCRITTO_1"));
    ASSERT_NE(scritto, nullptr);
    EXPECT_FALSE(scritto->isEnabled());
    ASSERT_TRUE(u.scegli(modalita, QStringLiteral("Scritto")));
    EXPECT_TRUE(scritto->isEnabled());
    ASSERT_TRUE(u.scegli(qobject_cast<QComboBox*>(scritto), QStringLiteral("concordato ai sensi dell'art. 2233 c.c.")));
    ASSERT_TRUE(u.scegli(modalita, QStringLiteral("Verbale")));
    EXPECT_FALSE(scritto->isEnabled());
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("MODALITAINCARICOSCRITTO")), QStringLiteral("concordato ai sensi dell'art. 2233 c.c."));
    u.fotografa(QStringLiteral("scheda-accompagnatoria-") + motore());
    ASSERT_TRUE(u.premi(Qt::Key_Escape));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione scheda accompagnatoria ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([this] { return programma->main().isActiveWindow(); }));
  u.quandoAppare([this] {
    auto* f = dynamic_cast<office::ComponiDocumentiVQTForm*>(u.finestra());
    ASSERT_NE(f, nullptr) << u.titolo().toStdString();
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("CASO1")), QStringLiteral("NO"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Caso 1: Progettazione, PSC in fase di progettazione e attività di supporto al RUP")));
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("CASO1")), QStringLiteral("SI"));
    EXPECT_EQ(f->TableDOCUMENTO.text(QStringLiteral("CASO2")), QStringLiteral("NO"));
    QWidget* livello = u.campo(QStringLiteral("Livello progettuale precedente a quello dell'incarico:"));
    ASSERT_NE(livello, nullptr);
    EXPECT_TRUE(livello->isEnabled());
    ASSERT_TRUE(u.clicca(QStringLiteral("Incarico comprendente tutti i livelli della progettazione")));
    EXPECT_FALSE(livello->isEnabled());
    // The penalty between 0,5 and 1,0.
    auto* penale = qobject_cast<QDoubleSpinBox*>(u.campo(QStringLiteral("Penale presentazione tardiva elaborati:")));
    ASSERT_NE(penale, nullptr);
    EXPECT_DOUBLE_EQ(penale->minimum(), 0.5);
    EXPECT_DOUBLE_EQ(penale->maximum(), 1.0);
    ASSERT_TRUE(u.premi(Qt::Key_Escape));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"),
                      QStringLiteral("Composizione incarico professionale Architetti/Ingegneri (Lavori Pubblici) ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(TabelleIncarichiDemo);
