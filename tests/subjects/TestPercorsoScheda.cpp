// The subject card under the subjects' list as a studio meets it, signed in on the
// demonstration archive: which tabs a user, a supplier company and a client get, and
// a client under a user without the accounting and fee-note rights; a client's
// practices by state and sub-state, made in the practice register; roles typed in
// their grid and the fee notes by year; the document's deadline button; the
// birthplace's completion; the insurance texts; the free field's caption; the e-mail
// fields locked on another user's row; the e-invoicing kind; the card of a user who
// may only look.
#include "subjects_prints/PercorsoSoggetti.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/CaselleCombo.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QToolBar>

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class PercorsoScheda : public prova::PercorsoSoggetti {
 protected:
  subjects::SchedaSoggetto* scheda() { return programma->main().findChild<subjects::SchedaSoggetto*>(); }
  // "Anagrafica clienti", the surname typed into the quick search, the row of that
  // surname and name clicked; true once the card shows that subject.
  bool soggetto(const QString& cognome, const QString& nome = {}) {
    if (!u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return false;
    if (!u.compila(u.senzaTesto(QStringLiteral("TextEditRICERCAVELOCE")), cognome, false)) return false;
    QAbstractItemView* g = u.griglia(kCognome);
    QModelIndex riga;
    const bool trovata = g && testsupport::attendiFinche([&] {
      QAbstractItemModel* m = g->model();
      int cc = -1, cn = -1;
      for (int c = 0; m && c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() == kCognome) cc = c;
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Nome")) cn = c;
      }
      for (int r = 0; cc >= 0 && cn >= 0 && r < m->rowCount(); ++r)
        if (m->index(r, cc).data().toString() == cognome && (nome.isEmpty() || m->index(r, cn).data().toString() == nome)) {
          riga = m->index(r, cc);
          return true;
        }
      return false;
    });
    if (!trovata || !u.cliccaCella(g, riga)) return false;
    auto* campo = scheda() ? scheda()->findChild<QLineEdit*>(QStringLiteral("TextEditCOGNOMERAGSOC")) : nullptr;
    return campo && testsupport::attendiFinche([&] { return campo->text() == cognome; });
  }
  // The card's tabs a person sees, in order, their captions trimmed.
  QStringList schede() {
    QStringList r;
    QTabWidget* p = scheda()->PageControlANAGRAFICA;
    for (int i = 0; i < p->count(); ++i)
      if (p->isTabVisible(i)) r << p->tabText(i).trimmed();
    return r;
  }
  bool scheda(const char* titolo) { return u.clicca(QString::fromUtf8(titolo), scheda()->PageControlANAGRAFICA); }
  // The texts of a column of a card's grid, top down.
  static QStringList colonna(QAbstractItemView* g, const QString& titolo) {
    QStringList t;
    QAbstractItemModel* m = g->model();
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == titolo)
        for (int r = 0; r < m->rowCount(); ++r) t << m->index(r, c).data().toString();
    return t;
  }
  QString campo(const char* nome, const QString& cognome) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(nome) + QStringLiteral(" FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {cognome});
  }
  // "Appendi" on the toolbar, its question answered OK when one is asked.
  bool appendi(const QString& domanda = {}) {
    if (!domanda.isEmpty()) u.rispondi(QStringLiteral("OK"), domanda);
    return u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN) && u.attendiRisposte();
  }
  // A generic practice from the register's menu button, named so, opened in the
  // register's editor; on its general page the opening date typed, the state and the
  // sub-state chosen, and Abate Monica appended among its parties. Its archive number.
  QString praticaDiAbate(const QString& descrizione, const QString& apertura, const QString& stato, const QString& sottostato) {
    // From a practice left open, back by its link; else from the navigation bar.
    shell::MainForm& f = programma->main();
    auto* torna = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("LabelTORNA")) : nullptr;
    if (!(torna && torna->isVisible() ? u.clicca(QStringLiteral("Torna al registro pratiche"))
                                      : u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN")))))
      return {};
    QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
    if (!g || !testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 0; })) return {};
    u.quandoAppare(
        [&] {
          u.premi(Qt::Key_A, Qt::ControlModifier);
          u.scrivi(descrizione);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Appendi pratica generica"));
    auto* menu = programma->main().foglioOspitato()->findChild<QToolButton*>(QStringLiteral("JvXPToolButton1"));
    if (!u.menuPulsante(menu, {QStringLiteral("Appendi pratica generica ...")}) || !u.attendiRisposte()) return {};
    const QString numero =
        leggi(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = (SELECT MAX(IDUNICO) FROM PRATICHE)"));
    if (!testsupport::attendiFinche([&] {
          auto* e = programma->main().foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
          return e && e->isVisible();
        }))
      return {};
    if (!u.clicca(QStringLiteral("Dati generali")) || !u.compila(QStringLiteral("Data apertura"), apertura) ||
        !u.scegli(QStringLiteral("Stato"), stato))
      return {};
    if (!sottostato.isEmpty() && !u.scegli(QStringLiteral("Sottostato"), sottostato)) return {};
    QAbstractItemView* parti = u.griglia(QStringLiteral("Grado di parentela"));
    if (!parti || !u.clicca(parti->viewport())) return {};
    u.quandoAppare(
        [&] {
          u.compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), QStringLiteral("Abate"), false);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Selezione soggett"));
    if (!appendi()) return {};
    return numero;
  }
};

// The user sees his professional tab, the supplier company its accounting data on the
// company's personal page, the client also its practices; without the rights on the
// subjects' accounting data and on the fee notes the client loses those two tabs.
TEST_P(PercorsoScheda, SchedePerSoggettoEPerDiritti) {
  const QStringList comuni{QStringLiteral("Anagrafica"), QStringLiteral("Recapiti"), QStringLiteral("Altri dati"),
                           QStringLiteral("Ruoli")};
  struct Caso {
    const char* cognome;
    QStringList schede;
    int paginaPersona;
  };
  const Caso casi[] = {
      {"Bertoni", comuni + QStringList{"Fatture e preventivi", "Documenti di identità", "Dati professionista"}, 0},
      {"ENERGIA TIRRENA S.P.A.", comuni + QStringList{"Dati contabili", "Fatture e preventivi", "Documenti di identità"}, 1},
      {"Abate", comuni + QStringList{"Dati contabili", "Fatture e preventivi", "Pratiche", "Documenti di identità"}, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cognome);
    ASSERT_TRUE(soggetto(QString::fromUtf8(c.cognome))) << messaggi();
    EXPECT_EQ(schede(), c.schede);
    EXPECT_EQ(scheda()->PageControlPERSONA->currentIndex(), c.paginaPersona);
  }
  u.fotografa(QStringLiteral("scheda-cliente"));

  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("LUCIA"),
                                      {{shared::FunzioneDatiContabiliSoggetti, false, false, false},
                                       {shared::FunzioneGestioneParcelle, false, false, false}}))
      << messaggi();
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  EXPECT_EQ(schede(), (comuni + QStringList{"Pratiche", "Documenti di identità"}));
}

// Three practices of Abate Monica made in the register: two in progress with the
// factory sub-states "DA VALUTARE" and "PARZIALMENTE COMPLETATA", one closed. The card
// lists them newest first, a sub-state in place of its state; "IN CORSO" keeps the two
// in progress and shows the sub-state list, a sub-state keeps its one; "TUTTE" hides
// the list again and drops both conditions. A client with no practice lists none.
TEST_P(PercorsoScheda, PraticheDelClientePerStatoESottostato) {
  const QString a = praticaDiAbate(QStringLiteral("Rilievo"), QStringLiteral("01/03/2018"), QStringLiteral("IN CORSO"),
                                   QStringLiteral("DA VALUTARE"));
  ASSERT_FALSE(a.isEmpty()) << messaggi();
  const QString b = praticaDiAbate(QStringLiteral("Frazionamento"), QStringLiteral("10/05/2018"), QStringLiteral("IN CORSO"),
                                   QStringLiteral("PARZIALMENTE COMPLETATA"));
  ASSERT_FALSE(b.isEmpty()) << messaggi();
  const QString c = praticaDiAbate(QStringLiteral("Voltura"), QStringLiteral("15/01/2017"), QStringLiteral("CHIUSA"), {});
  ASSERT_FALSE(c.isEmpty()) << messaggi();

  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  ASSERT_TRUE(scheda("Pratiche"));
  QAbstractItemView* g = scheda()->GridPRATICHE;
  const auto codici = [&] { return colonna(g, QStringLiteral("Codice archivio")); };
  ASSERT_TRUE(testsupport::attendiFinche([&] { return codici().size() == 3; })) << codici().join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(codici(), (QStringList{b, a, c}));
  EXPECT_EQ(colonna(g, QStringLiteral("Stato")),
            (QStringList{QStringLiteral("PARZIALMENTE COMPLETATA"), QStringLiteral("DA VALUTARE"), QStringLiteral("CHIUSA")}));
  QComboBox* sottostato = scheda()->ImageComboBoxSOTTOSTATO;
  EXPECT_FALSE(sottostato->isVisible());
  ASSERT_TRUE(u.scegli(QStringLiteral("Stato pratica:"), QStringLiteral("IN CORSO")));
  EXPECT_TRUE(sottostato->isVisible());
  EXPECT_EQ(codici(), (QStringList{b, a}));
  ASSERT_TRUE(u.scegli(sottostato, QStringLiteral("DA VALUTARE")));
  EXPECT_EQ(codici(), QStringList{a});
  u.fotografa(QStringLiteral("pratiche-del-cliente"));
  ASSERT_TRUE(u.scegli(QStringLiteral("Stato pratica:"), QStringLiteral("TUTTE")));
  EXPECT_FALSE(sottostato->isVisible());
  EXPECT_EQ(codici().size(), 3) << "both conditions dropped";

  ASSERT_TRUE(soggetto(QStringLiteral("Neri"))) << messaggi();
  EXPECT_EQ(g->model()->rowCount(), 0);
}

// Roles typed into the grid of "Ruoli" after the toolbar's "Appendi": each subject
// lists its own. The fee notes of "Fatture e preventivi" by year: Fabbri Elisabetta's
// note 1 of 2018 (424,32) and Sartori Barbara's note 2 (704,55), the stored
// demonstration documents; the year chosen stays chosen for the next subject.
TEST_P(PercorsoScheda, RuoliEFattureDelSoggetto) {
  const QString domanda = QStringLiteral("Inserire un nuovo ruolo per il soggetto selezionato?");
  const auto ruolo = [&](const char* testo) {
    if (!appendi(domanda)) return false;
    QAbstractItemView* g = scheda()->GridRUOLI;
    return u.scriviCella(g, g->model()->index(g->model()->rowCount() - 1, 0), QString::fromUtf8(testo));
  };
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  ASSERT_TRUE(scheda("Ruoli"));
  ASSERT_TRUE(ruolo("Amministratore")) << messaggi();
  ASSERT_TRUE(ruolo("Geometra")) << messaggi();
  ASSERT_TRUE(soggetto(QStringLiteral("Neri"))) << messaggi();
  ASSERT_TRUE(scheda("Ruoli"));
  ASSERT_TRUE(ruolo("Custode")) << messaggi();
  EXPECT_EQ(colonna(scheda()->GridRUOLI, QStringLiteral("Ruolo, mansione")), QStringList{QStringLiteral("Custode")});
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  EXPECT_EQ(colonna(scheda()->GridRUOLI, QStringLiteral("Ruolo, mansione")),
            (QStringList{QStringLiteral("Amministratore"), QStringLiteral("Geometra")}));
  u.fotografa(QStringLiteral("ruoli-del-soggetto"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM RUOLI WHERE RUOLO IN ('Amministratore', 'Geometra', 'Custode')")),
            QStringLiteral("3"));

  ASSERT_TRUE(soggetto(QStringLiteral("Fabbri"), QStringLiteral("Elisabetta"))) << messaggi();
  ASSERT_TRUE(scheda("Fatture e preventivi"));
  QComboBox* anni = scheda()->ImageComboBoxANNO;
  EXPECT_EQ(anni->count(), 2);  // "Tutte" and 2018, the one year of the demonstration
  EXPECT_EQ(anni->currentText(), QStringLiteral("Tutte"));
  QAbstractItemView* fatture = scheda()->GridFATTURE;
  EXPECT_EQ(colonna(fatture, QStringLiteral("Num. progr.")), QStringList{QStringLiteral("1")});
  EXPECT_EQ(colonna(fatture, QStringLiteral("Totale doc.")), QStringList{QStringLiteral("424,32")});
  ASSERT_TRUE(u.scegli(anni, QStringLiteral("2018")));
  EXPECT_EQ(colonna(fatture, QStringLiteral("Num. progr.")), QStringList{QStringLiteral("1")});
  ASSERT_TRUE(soggetto(QStringLiteral("Sartori"), QStringLiteral("Barbara"))) << messaggi();
  EXPECT_EQ(anni->currentText(), QStringLiteral("2018")) << "the year stays chosen";
  EXPECT_EQ(colonna(fatture, QStringLiteral("Num. progr.")), QStringList{QStringLiteral("2")});
  EXPECT_EQ(colonna(fatture, QStringLiteral("Totale doc.")), QStringList{QStringLiteral("704,55")});
}

// "Valido fino al:" typed shows the document's "Scadenza" button; emptied, it goes.
TEST_P(PercorsoScheda, PulsanteScadenzaDelDocumento) {
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  ASSERT_TRUE(scheda("Altri dati"));
  QToolButton* scadenza = scheda()->ToolButtonAGENDADOC;
  EXPECT_FALSE(scadenza->isVisible());
  ASSERT_TRUE(u.compila(QStringLiteral("Valido fino al:"), QStringLiteral("30/06/2027")));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return scadenza->isVisible(); }));
  EXPECT_EQ(campo("VALIDITADOC", QStringLiteral("Abate")).left(10), QStringLiteral("2027-06-30"));
  ASSERT_TRUE(u.compila(QStringLiteral("Valido fino al:"), QString()));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !scadenza->isVisible(); }));
}

// The birthplace completes from the municipalities: "prat" offers PRATO; the name does not complete.
TEST_P(PercorsoScheda, LuoghiDaiComuni) {
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  auto* nascita = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Luogo di nascita:")));
  ASSERT_TRUE(nascita && nascita->completer());
  ASSERT_TRUE(u.clicca(nascita));
  ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  ASSERT_TRUE(u.scrivi(QStringLiteral("prat")));
  QCompleter* c = nascita->completer();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return c->popup() && c->popup()->isVisible(); }));
  QStringList proposti;
  for (int i = 0; i < c->completionModel()->rowCount(); ++i) proposti << c->completionModel()->index(i, 0).data().toString();
  EXPECT_TRUE(proposti.contains(QStringLiteral("PRATO"))) << proposti.join(QLatin1Char(',')).toStdString();
  u.fotografa(QStringLiteral("luogo-di-nascita"));
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  auto* nome = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Nome:")));
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->completer(), nullptr);
}

// The professional's two policies typed in their dialogs: each field shows its text.
TEST_P(PercorsoScheda, TestoAssicurazione) {
  ASSERT_TRUE(soggetto(QStringLiteral("Bertoni"))) << messaggi();
  ASSERT_TRUE(scheda("Dati professionista"));
  const auto polizza = [&](const char* etichetta, std::function<void()> dati) {
    u.quandoAppare(
        [&] {
          dati();
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Assicurazione Responsabilità Civile Professionale"));
    QWidget* e = u.campo(QString::fromUtf8(etichetta));
    return e && u.clicca(u.pulsante(QStringLiteral("Modifica dati assicurazione"), e)) && u.attendiRisposte();
  };
  ASSERT_TRUE(polizza("Assicurazione responsabilità civile professionale:", [&] {
    u.compila(QStringLiteral("Compagnia:"), QStringLiteral("Assicura Spa"));
    u.compila(QStringLiteral("Numero polizza:"), QStringLiteral("123/A"));
    u.compila(QStringLiteral("Data:"), QStringLiteral("01/02/2024"));
  })) << messaggi();
  ASSERT_TRUE(polizza("Assicurazione responsabilità civile professionale (Superbonus 110%):", [&] {
    u.compila(QStringLiteral("Compagnia:"), QStringLiteral("Polizze Srl"));
    u.compila(QStringLiteral("Massimale *¹:"), QStringLiteral("1500000,50"));
  })) << messaggi();
  EXPECT_EQ(scheda()->ButtonEditASSICURAZIONE->text(), QStringLiteral("Assicura Spa, Num. 123/A, Data 01/02/2024"));
  EXPECT_EQ(scheda()->ButtonEditASSICURAZIONESP110->text(), QStringLiteral("Polizze Srl, Massimale € 1.500.000,50"));
  u.fotografa(QStringLiteral("assicurazioni"));
}

// A double click on a free field's caption asks for a new one, kept for every subject.
TEST_P(PercorsoScheda, EtichettaCampoLibero) {
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  ASSERT_TRUE(scheda("Altri dati"));
  QLabel* etichetta = scheda()->LabelCAMPILIBERI[1];
  const QString prima = etichetta->text();
  u.quandoAppare(
      [&] {
        u.premi(Qt::Key_A, Qt::ControlModifier);
        u.scrivi(QStringLiteral("Committente"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Modifica etichetta campo libero"));
  ASSERT_TRUE(u.doppioClic(etichetta));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_NE(prima, QStringLiteral("Committente"));
  EXPECT_EQ(etichetta->text(), QStringLiteral("Committente"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CAMPO2 FROM LABEL")), QStringLiteral("Committente"));
}

// Signed in as a second user: the e-mail fields are locked on the administrator's row
// (another user's) and open on one's own and on a client's.
TEST_P(PercorsoScheda, EmailBloccateSullaRigaDiUnAltroUtente) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("LUCIA"), std::vector<prova::Diritti>{})) << messaggi();
  for (const auto& [cognome, aperte] : {std::pair{"Bertoni", false}, std::pair{"LUCIA", true}, std::pair{"Abate", true},
                                        std::pair{"Bertoni", false}}) {
    SCOPED_TRACE(cognome);
    ASSERT_TRUE(soggetto(QString::fromUtf8(cognome))) << messaggi();
    EXPECT_EQ(scheda()->ButtonEditEMAIL1->isEnabled(), aperte);
    EXPECT_EQ(scheda()->ButtonEditEMAIL2->isEnabled(), aperte);
  }
}

// The client's e-invoicing kind: a public body takes the office code, a private one the
// recipient code.
TEST_P(PercorsoScheda, TipoFatturaElettronicaECodiciDestinatario) {
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  ASSERT_TRUE(scheda("Dati contabili"));
  const QString tipo = QStringLiteral("Tipologia di cliente per fatturazione elettronica:");
  ASSERT_TRUE(u.scegli(tipo, QStringLiteral("Amministrazione pubblica")));
  EXPECT_EQ(campo("TIPOFATTURAPA", QStringLiteral("Abate")), QStringLiteral("PA"));
  EXPECT_TRUE(scheda()->TextEditCODICEIPA->isEnabled());
  EXPECT_FALSE(scheda()->TextEditCODICEIPAPRIVATI->isEnabled());
  ASSERT_TRUE(u.scegli(tipo, QStringLiteral("Privato")));
  EXPECT_EQ(campo("TIPOFATTURAPA", QStringLiteral("Abate")), QStringLiteral("PR"));
  EXPECT_FALSE(scheda()->TextEditCODICEIPA->isEnabled());
  EXPECT_TRUE(scheda()->TextEditCODICEIPAPRIVATI->isEnabled());
}

// A user who may only look at the subjects: the card's fields are read-only, the lists
// and the code's caption off (its double click renames the code), and what is typed
// reaches nothing.
TEST_P(PercorsoScheda, SchedaInSolaLetturaSenzaDirittoDiModifica) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("LUCIA"), shared::FunzioneElencoSoggetti, true, false,
                                      false))
      << messaggi();
  const QString codice = campo("CODICEUTENTE", QStringLiteral("Abate"));
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  auto* cognome = scheda()->findChild<QLineEdit*>(QStringLiteral("TextEditCOGNOMERAGSOC"));
  ASSERT_NE(cognome, nullptr);
  EXPECT_EQ(cognome->text(), QStringLiteral("Abate"));
  EXPECT_TRUE(cognome->isReadOnly());
  EXPECT_FALSE(scheda()->ComboBoxNATURA->isEnabled());
  EXPECT_FALSE(scheda()->CheckComboBoxTIPOLOGIA->isEnabled());
  EXPECT_FALSE(scheda()->LabelCODICE->isEnabled());
  u.fotografa(QStringLiteral("scheda-sola-lettura"));
  // What is typed into a field reaches nothing: the office number's field takes no
  // focus, and its dial and call buttons are no picker that a digit would open.
  ASSERT_TRUE(scheda("Recapiti"));
  auto* telefono = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Telefono ufficio (1):")));
  ASSERT_NE(telefono, nullptr);
  EXPECT_TRUE(telefono->isReadOnly());
  EXPECT_EQ(telefono->focusPolicy(), Qt::NoFocus);
  const QString prima = campo("TELUFF1", QStringLiteral("Abate"));
  ASSERT_TRUE(u.clicca(telefono));
  ASSERT_TRUE(u.scrivi(QStringLiteral("0101")));
  ASSERT_TRUE(u.premi(Qt::Key_Tab));
  EXPECT_EQ(campo("TELUFF1", QStringLiteral("Abate")), prima);
  EXPECT_EQ(campo("CODICEUTENTE", QStringLiteral("Abate")), codice);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoScheda);

}  // namespace
