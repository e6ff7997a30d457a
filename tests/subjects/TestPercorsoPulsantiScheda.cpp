// The subject card's buttons as a studio meets them: signed in on the demonstration
// archive, a subject chosen in the list, numbers and addresses typed on its contacts
// page and used through the fields' buttons (a fake line records the calls, a
// recording opener the addresses handed to the desktop), the e-invoicing reference's
// information box, the identity-document buttons, the legal representative chosen
// from the archive, the code renamed from its label, the roles' numbers and addresses
// typed in their grid and used from its pop-up, the identity document's deadline put
// in the agenda and taken off again, the identity document taken from those of the
// subject.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shared/dati/Ricerche.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "subjects/Contatti.h"
#include "subjects/LineaFinta.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

using provascheda::LineaFinta;

class PercorsoPulsantiScheda : public prova::PercorsoSoggetti {
 protected:
  void SetUp() override {
    prova::PercorsoSoggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    subjects::ImpostaLineaTelefonica(std::make_unique<LineaFinta>(&linea));
    subjects::ImpostaVerificaSchemaUrl([this](const QString& s) { return s == QLatin1String("skype") && skype; });
  }
  void TearDown() override {
    subjects::ImpostaLineaTelefonica(nullptr);
    subjects::ImpostaVerificaSchemaUrl(nullptr);
    prova::PercorsoSoggetti::TearDown();
  }
  // The subject of that surname chosen in the list; the card that shows it.
  subjects::SchedaSoggetto* schedaDi(const QString& cognome) {
    const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* elenco = u.griglia(kCognome);
    if (!elenco || !u.cliccaCella(elenco, u.cella(elenco, kCognome, cognome))) return nullptr;
    return programma->main().findChild<subjects::SchedaSoggetto*>();
  }
  // The button of that tooltip inside the field of that label, clicked.
  bool pulsanteDi(const char* etichetta, const char* suggerimento) {
    QWidget* campo = u.campo(QString::fromUtf8(etichetta));
    return campo && u.clicca(u.pulsante(QString::fromUtf8(suggerimento), campo));
  }
  // The stored value of a field of Abate Monica.
  QString diAbate(const char* campo) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) +
                     QStringLiteral(" FROM SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"),
                 {QStringLiteral("Abate"), QStringLiteral("Monica")});
  }
  int dispositivo() { return shared::MainForm()->TableSETTAGGI.value(QStringLiteral("DISPOSITIVOTELEFONICO")).toInt(); }
  QStringList linea;
  prova::ApertureRegistrate registro;
  QStringList& aperti = registro.aperti;
  bool skype = true;
};

TEST_P(PercorsoPulsantiScheda, PulsantiDellaScheda) {
  subjects::SchedaSoggetto* scheda = schedaDi(QStringLiteral("Abate"));
  ASSERT_NE(scheda, nullptr);

  // The office number typed, then its dial button: the line is asked once, the number dialled as stored.
  ASSERT_TRUE(u.clicca(QStringLiteral("Recapiti")));
  ASSERT_TRUE(u.compila(QStringLiteral("Telefono ufficio (1):"), QStringLiteral("011 22")));
  QWidget* telefono = u.campo(QStringLiteral("Telefono ufficio (1):"));
  QWidget* fax = u.campo(QStringLiteral("Fax ufficio:"));
  ASSERT_TRUE(telefono && fax);
  EXPECT_NE(u.pulsante(QStringLiteral("Chiama con Skype"), telefono), nullptr);
  u.falliscoSuRifiuto(false);
  EXPECT_EQ(u.pulsante(QStringLiteral("Componi il numero"), fax), nullptr);  // a fax is not dialled
  u.falliscoSuRifiuto(true);
  u.quandoAppare([&] {
    u.fotografa(QStringLiteral("scelta-linea"));
    u.clicca(QStringLiteral("Modem"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.clicca(u.pulsante(QStringLiteral("Componi il numero"), telefono)));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_FALSE(linea.isEmpty());
  EXPECT_EQ(linea.last(), QStringLiteral("componi 0 011 22"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT TELUFF1 FROM SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"),
                  {QStringLiteral("Abate"), QStringLiteral("Monica")}),
            QStringLiteral("011 22"));

  // The e-invoicing reference's button explains the field.
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Fatturazione elettronica.\r\n\r\nIndicare - "));
  ASSERT_TRUE(u.clicca(QStringLiteral("Informazioni sul riferimento amministrazione")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  // The identity document's buttons among the other data.
  ASSERT_TRUE(u.clicca(QStringLiteral("Altri dati")));
  EXPECT_NE(u.pulsante(QStringLiteral("Seleziona documento da pagina \"Documenti d'identità\"")), nullptr);
  EXPECT_EQ(scheda->ToolButtonAGENDADOC->property("Tag").toInt(), shared::LinkDocumentoIdentita);
  EXPECT_EQ(scheda->ButtonLEGALI->toolTip(), QStringLiteral("Selezione da archivio"));
  u.fotografa(QStringLiteral("scheda-altri-dati"));
}

// The code changes through its label's double-click and the question for the new one:
// the same code again, one another subject has (refused in an error box), none, a
// cancelled question, then a new one, in capitals. Abate Monica has code 1, Agostini
// Angelo code 2.
TEST_P(PercorsoPulsantiScheda, RinominaCodice) {
  subjects::SchedaSoggetto* scheda = schedaDi(QStringLiteral("Abate"));
  ASSERT_NE(scheda, nullptr);
  auto codice = [&] {
    return leggi(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"),
                 {QStringLiteral("Abate"), QStringLiteral("Monica")});
  };
  struct Caso {
    const char* risposta;  // null: the question cancelled with Esc
    const char* dopo;
    const char* messaggio;
  };
  const Caso casi[] = {{"1", "1", nullptr},
                       {"2", "1", "Codice già assegnato. Impossibile completare l'operazione."},
                       {"", "1", nullptr},
                       {nullptr, "1", nullptr},
                       {"c99", "C99", nullptr}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.risposta ? k.risposta : "Esc");
    QString titolo, proposto;
    u.quandoAppare([&] {
      titolo = u.titolo();
      auto* e = u.finestra()->findChild<QLineEdit*>();
      ASSERT_NE(e, nullptr);
      proposto = e->text();
      if (!k.risposta) {
        u.premi(Qt::Key_Escape);
        return;
      }
      u.compila(e, QString::fromUtf8(k.risposta), false);
      u.clicca(QStringLiteral("OK"));
    });
    const auto detti = u.messaggi().size();
    if (k.messaggio) u.rispondi(QStringLiteral("OK"), QString::fromUtf8(k.messaggio));
    ASSERT_TRUE(u.doppioClic(scheda->LabelCODICE));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(titolo, QStringLiteral("Modifica codice soggetto"));
    EXPECT_EQ(proposto, QStringLiteral("1"));
    EXPECT_EQ(codice(), QString::fromUtf8(k.dopo));
    EXPECT_EQ(u.messaggi().size(), detti + (k.messaggio ? 1 : 0)) << messaggi();
  }
  EXPECT_EQ(scheda->TextEditCODICEUTENTE->text(), QStringLiteral("C99"));
  // The code changes only through its rename: its editor takes no typing.
  EXPECT_TRUE(scheda->TextEditCODICEUTENTE->isReadOnly());
}

// The line is asked at the first call (cancelled: asked again), then kept; the
// external line's digit set in the general settings, where the chosen line shows,
// goes in front of what is dialled from then on. The number typed and not yet
// confirmed is stored before it is dialled; brackets, slashes, dots and dashes go; an
// empty number dials nothing; an activation error is told.
TEST_P(PercorsoPulsantiScheda, NumeriComposti) {
  ASSERT_NE(schedaDi(QStringLiteral("Abate")), nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Recapiti")));
  EXPECT_EQ(dispositivo(), -1);

  // The line's list cancelled: nothing dialled, nothing kept.
  ASSERT_TRUE(u.compila(QStringLiteral("Telefono ufficio (2):"), QStringLiteral("(0382) 55"), false));
  u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Selezione dispositivo"));
  ASSERT_TRUE(pulsanteDi("Telefono ufficio (2):", "Componi il numero"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(linea.isEmpty()) << linea.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dispositivo(), -1);
  EXPECT_EQ(diAbate("TELUFF2"), QStringLiteral("(0382) 55"));

  // Asked again, the second line chosen: "(0382) 55" without its brackets.
  u.quandoAppare(
      [this] {
        u.clicca(QStringLiteral("Centralino"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione dispositivo"));
  ASSERT_TRUE(pulsanteDi("Telefono ufficio (2):", "Componi il numero"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(linea, (QStringList{QStringLiteral("disattiva 1"), QStringLiteral("attiva 1"), QStringLiteral("componi 1 0382 55")}));
  EXPECT_EQ(dispositivo(), 1);

  // The external line's digit in the settings; the line chosen shows there.
  QString mostrato;
  u.quandoAppare(
      [this, &mostrato] {
        u.clicca(QStringLiteral("Altre preferenze"));
        if (auto* c = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Dispositivo:")))) mostrato = c->currentText();
        u.compila(QStringLiteral("Accesso linea esterna:"), QStringLiteral("0"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(mostrato, QStringLiteral("Centralino"));
  EXPECT_EQ(dispositivo(), 1);
  ASSERT_TRUE(u.clicca(QStringLiteral("Recapiti")));

  // Not asked again: "0" + "02/12.34-56" without its slashes, dots and dashes.
  linea.clear();
  ASSERT_TRUE(u.compila(QStringLiteral("Telefono ufficio (1):"), QStringLiteral("02/12.34-56"), false));
  ASSERT_TRUE(pulsanteDi("Telefono ufficio (1):", "Componi il numero"));
  ASSERT_FALSE(linea.isEmpty());
  EXPECT_EQ(linea.last(), QStringLiteral("componi 1 002123456"));

  // The home telephone is empty: nothing.
  linea.clear();
  ASSERT_TRUE(pulsanteDi("Tel. abitazione (2):", "Componi il numero"));
  EXPECT_TRUE(linea.isEmpty()) << linea.join(QLatin1Char('|')).toStdString();

  // The line refuses to start: its code in a box.
  subjects::ImpostaLineaTelefonica(std::make_unique<LineaFinta>(&linea, 7));
  ASSERT_TRUE(u.compila(QStringLiteral("Cellulare (1):"), QStringLiteral("+39 333,1"), false));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Errore attivazione linea (7)."));
  ASSERT_TRUE(pulsanteDi("Cellulare (1):", "Componi il numero"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(linea.contains(QStringLiteral("componi 1 0+39 333,1")));
}

// Skype asks for the Italian prefix of a number without one; a contact name is
// called as it is; without Skype the contact is refused in a box. The e-mail, PEC
// and web site buttons hand their addresses to the desktop; a site that is a
// program is refused.
TEST_P(PercorsoPulsantiScheda, SkypePostaESito) {
  ASSERT_NE(schedaDi(QStringLiteral("Abate")), nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Recapiti")));
  const std::pair<const char*, const char*> digitati[] = {
      {"Telefono ufficio (1):", "02/123"}, {"Cellulare (1):", "+41 79 1"},   {"Contatto Skype:", "mario.bianchi"},
      {"e-mail (1):", "m.b@studio.it"},    {"PEC:", "mb@pec.it"},            {"Sito WEB:", "www.studio.it"}};
  for (const auto& [etichetta, testo] : digitati)
    ASSERT_TRUE(u.compila(QString::fromUtf8(etichetta), QString::fromUtf8(testo))) << etichetta;

  u.rispondi(QStringLiteral("Sì"), QStringLiteral("prefisso per l'Italia (+39)"));
  ASSERT_TRUE(pulsanteDi("Telefono ufficio (1):", "Chiama con Skype"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.rispondi(QStringLiteral("No"), QStringLiteral("prefisso per l'Italia (+39)"));
  ASSERT_TRUE(pulsanteDi("Telefono ufficio (1):", "Chiama con Skype"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(pulsanteDi("Cellulare (1):", "Chiama con Skype"));  // already international: no question
  ASSERT_TRUE(pulsanteDi("Contatto Skype:", "Chiama con Skype"));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(aperti, (QStringList{QStringLiteral("skype:+3902123?call"), QStringLiteral("skype:+41791?call"),
                                 QStringLiteral("skype:mario.bianchi?call")}));

  skype = false;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Skype non risulta essere correttamente installato. Impossibile comunicare "
                                                  "con il contatto mario.bianchi."));
  ASSERT_TRUE(pulsanteDi("Contatto Skype:", "Chiama con Skype"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  aperti.clear();
  ASSERT_TRUE(pulsanteDi("e-mail (1):", "Scrivi un messaggio"));
  ASSERT_TRUE(pulsanteDi("PEC:", "Scrivi un messaggio"));
  ASSERT_TRUE(pulsanteDi("Sito WEB:", "Apri il sito"));
  EXPECT_EQ(aperti, (QStringList{QStringLiteral("mailto:m.b@studio.it"), QStringLiteral("mailto:mb@pec.it"),
                                 QStringLiteral("http://www.studio.it")}));

  aperti.clear();
  ASSERT_TRUE(u.compila(QStringLiteral("Sito WEB:"), QStringLiteral("/usr/bin/xterm")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile avviare il file"));
  ASSERT_TRUE(pulsanteDi("Sito WEB:", "Apri il sito"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(aperti.isEmpty()) << aperti.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(diAbate("SITOWEB"), QStringLiteral("/usr/bin/xterm"));
}

// The legal representative of a company chosen in the subjects' picker among the
// suppliers: the field describes the chosen one (the demonstration's ENERGIA TIRRENA
// S.P.A.); the picker cancelled changes nothing.
TEST_P(PercorsoPulsantiScheda, LegaleRappresentanteDallArchivio) {
  ASSERT_NE(schedaDi(QStringLiteral("TELEFONIA ALPINA S.R.L.")), nullptr);
  auto legale = [this](const char* campo) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"),
                 {QStringLiteral("TELEFONIA ALPINA S.R.L.")});
  };
  const QString energia = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"),
                                {QStringLiteral("ENERGIA TIRRENA S.P.A.")});
  ASSERT_FALSE(energia.isEmpty());
  u.quandoAppare(
      [this] {
        auto* gruppi = u.finestra()->findChild<QComboBox*>(QStringLiteral("LookupComboBoxGRUPPI"));
        ASSERT_NE(gruppi, nullptr);
        u.scegli(gruppi, QStringLiteral("FORNITORI"));
        const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
        QAbstractItemView* g = u.griglia(kCognome);
        ASSERT_NE(g, nullptr);
        u.cliccaCella(g, u.cella(g, kCognome, QStringLiteral("ENERGIA TIRRENA S.P.A.")));
        u.fotografa(QStringLiteral("scelta-legale"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Selezione da archivio")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(legale("IDLEGALE"), energia);
  // The demonstration's company: seat Roma (RM), Via dei Mille 2, tax code and VAT number 07359140212;
  // name + ", con sede legale in " city " (" province ")" ", " street " n. " number
  // + ", codice fiscale " code + ", partita IVA " number.
  EXPECT_EQ(legale("LEGALI").toStdString(), "ENERGIA TIRRENA S.P.A., con sede legale in Roma (RM), Via dei Mille n. 2, "
                                            "codice fiscale 07359140212, partita IVA 07359140212");

  u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Selezione"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Selezione da archivio")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(legale("IDLEGALE"), energia);
}

// A role appended on "Ruoli" and typed cell by cell; the grid's pop-up on a cell acts
// on that cell's column: the mobile and the office numbers dialled on the line chosen
// at the first call, the e-mail handed to the desktop; on the role's own text, and
// the mail entry on a number, nothing happens.
TEST_P(PercorsoPulsantiScheda, PulsantiDeiRuoli) {
  subjects::SchedaSoggetto* scheda = schedaDi(QStringLiteral("Abate"));
  ASSERT_NE(scheda, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Ruoli"), scheda->PageControlANAGRAFICA));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo ruolo per il soggetto selezionato?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN) && u.attendiRisposte()) << messaggi();
  QAbstractItemView* g = scheda->GridRUOLI;
  ASSERT_EQ(g->model()->rowCount(), 1);
  const auto cella = [&](const char* colonna) { return u.cella(g, QString::fromUtf8(colonna), {}); };
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  for (const auto& [colonna, testo] : {std::pair{"Ruolo, mansione", "Tecnico"}, {"e-mail", "t@ditta.it"},
                                       {"Telefono", "011 1"}, {"Cellulare", "349 2"}})
    ASSERT_TRUE(u.scriviCella(g, cella(colonna), QString::fromUtf8(testo))) << colonna;
  EXPECT_EQ(leggi(QStringLiteral("SELECT RUOLO || '|' || EMAIL || '|' || TELEFONO || '|' || CELLULARE FROM RUOLI "
                                 "WHERE IDSOGGETTO = 2")),
            QStringLiteral("Tecnico|t@ditta.it|011 1|349 2"));

  const auto voce = [&](const char* colonna, const char* testo) {
    return u.menuContestuale(g, cella(colonna), {QString::fromUtf8(testo)});
  };
  u.quandoAppare(
      [this] {
        u.clicca(QStringLiteral("Modem"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione dispositivo"));
  ASSERT_TRUE(voce("Cellulare", "Componi il numero") && u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(voce("Telefono", "Componi il numero"));
  ASSERT_TRUE(voce("e-mail", "Scrivi un messaggio"));
  ASSERT_TRUE(voce("Ruolo, mansione", "Componi il numero"));
  ASSERT_TRUE(voce("Telefono", "Scrivi un messaggio"));
  EXPECT_EQ(linea.filter(QStringLiteral("componi")),
            (QStringList{QStringLiteral("componi 0 349 2"), QStringLiteral("componi 0 011 1")}));
  EXPECT_EQ(aperti, QStringList{QStringLiteral("mailto:t@ditta.it")});
  u.fotografa(QStringLiteral("ruoli-pulsanti"));
}

// Abate Monica's identity card valid until 31/12/2027: the "Scadenza" button beside
// the date proposes in the event dialog, for the agenda, the object "Scadenza
// documento di riconoscimento" and the description "Scadenza " + the kind in lower
// case + " di " + surname and name, all day, with a reminder, not private; OK puts it
// in the agenda on that day, tied to her. Agostini Angelo's deadline is put there too.
// Abate Monica's button then takes hers off after its question (Annulla keeps it),
// and only hers.
TEST_P(PercorsoPulsantiScheda, ScadenzaDelDocumentoInAgendaETolta) {
  subjects::SchedaSoggetto* scheda = nullptr;
  QString oggetto, descrizione;
  QList<bool> caselle;
  const auto scadenza = [&](const QString& cognome, const QString& tipo, const QString& data) {
    scheda = schedaDi(cognome);
    if (!scheda || !u.clicca(QStringLiteral("Altri dati")) || !u.scegli(QStringLiteral("Tipo di documento:"), tipo) ||
        !u.compila(QStringLiteral("Valido fino al:"), data))
      return false;
    QToolButton* b = scheda->ToolButtonAGENDADOC;
    if (!testsupport::attendiFinche([&] { return b->isVisible(); })) return false;
    u.quandoAppare(
        [&] {
          QWidget* f = u.finestra();
          oggetto = f->findChild<QLineEdit*>(QStringLiteral("EditOGGETTO"))->text();
          descrizione = f->findChild<QPlainTextEdit*>(QStringLiteral("MemoDESCRIZIONE"))->toPlainText();
          caselle.clear();
          for (const char* c : {"CheckBoxSENZAORARIO", "CheckBoxAVVISO", "CheckBoxPRIVATO"})
            caselle << f->findChild<QCheckBox*>(QLatin1String(c))->isChecked();
          u.fotografa(QStringLiteral("scadenza-proposta"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Inserimento evento"));
    return u.clicca(b) && u.attendiRisposte();
  };
  ASSERT_TRUE(scadenza(QStringLiteral("Abate"), QStringLiteral("Carta d'identità"), QStringLiteral("31/12/2027"))) << messaggi();
  EXPECT_EQ(oggetto, QStringLiteral("Scadenza documento di riconoscimento"));
  EXPECT_EQ(descrizione, QStringLiteral("Scadenza carta d'identità di Abate Monica"));
  EXPECT_EQ(caselle, (QList<bool>{true, true, false}));
  const auto inAgenda = [&](int codice) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TIPOLINK = 13 AND IDLINK = ?"), {codice}).toInt();
  };
  EXPECT_EQ(inAgenda(2), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT START FROM SCHEDULER WHERE TIPOLINK = 13 AND IDLINK = 2")).left(10),
            QStringLiteral("2027-12-31"));
  EXPECT_EQ(scheda->ToolButtonAGENDADOC->toolTip(), QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  ASSERT_TRUE(scadenza(QStringLiteral("Agostini"), QStringLiteral("Passaporto"), QStringLiteral("30/06/2028"))) << messaggi();
  EXPECT_EQ(descrizione, QStringLiteral("Scadenza passaporto di Agostini Angelo"));
  EXPECT_EQ(inAgenda(3), 1);

  ASSERT_NE(schedaDi(QStringLiteral("Abate")), nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Altri dati")));
  const QString domanda = QStringLiteral("Eliminare gli eventi correlati alla risorsa selezionata?");
  u.rispondi(QStringLiteral("Annulla"), domanda);
  ASSERT_TRUE(u.clicca(scheda->ToolButtonAGENDADOC) && u.attendiRisposte()) << messaggi();
  EXPECT_EQ(inAgenda(2), 1);
  u.rispondi(QStringLiteral("OK"), domanda);
  ASSERT_TRUE(u.clicca(scheda->ToolButtonAGENDADOC) && u.attendiRisposte()) << messaggi();
  EXPECT_EQ(inAgenda(2), 0);
  EXPECT_EQ(inAgenda(3), 1);
  EXPECT_EQ(scheda->ToolButtonAGENDADOC->toolTip(), QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
}

// Identity documents made on "Documenti di identità", then "Documento" beside the
// card's document data: Abate Monica's one passport fills them at once (kind, number,
// issuer, date of issue, validity up to the expiry); of Agostini Angelo's two, listed
// as kind, " n. " number when there is one, " - Scadenza " expiry, the second chosen
// fills them, its missing number too.
TEST_P(PercorsoPulsantiScheda, DocumentoUnoODueConScelta) {
  struct Documento {
    const char* tipo;
    const char* numero;
    const char* rilascio;
    const char* scadenza;
  };
  const auto documenti = [&](const QString& cognome, std::initializer_list<Documento> elenco) {
    if (!schedaDi(cognome) || !u.clicca(QStringLiteral("Documenti di identità"))) return false;
    QAbstractItemView* g = u.griglia(QStringLiteral("Rilasciato da"));
    for (const Documento& d : elenco) {
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"));
      u.quandoAppare(
          [&] {
            u.scegli(QStringLiteral("Tipo documento:"), QString::fromUtf8(d.tipo));
            if (*d.numero) u.compila(QStringLiteral("Numero:"), QString::fromUtf8(d.numero));
            u.compila(QStringLiteral("Data validità:"), QString::fromUtf8(d.rilascio));
            u.compila(QStringLiteral("Data scadenza:"), QString::fromUtf8(d.scadenza));
            u.compila(QStringLiteral("Rilasciato da:"), QStringLiteral("Questura"));
            u.clicca(QStringLiteral("Chiudi"));
          },
          QStringLiteral("Dettaglio documento di identità"));
      if (!g || !u.menuContestuale(g->viewport(), QPoint(60, g->viewport()->height() - 10), {QStringLiteral("Appendi")}) ||
          !u.attendiRisposte())
        return false;
    }
    return u.clicca(QStringLiteral("Altri dati"));
  };
  const auto dati = [&](const char* cognome) {
    QStringList t;
    for (const char* c : {"TIPODOC", "NUMDOC", "RILASCIATARIODOC", "DATADOC", "VALIDITADOC"})
      t << leggi(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE COGNOME_RAGSOC = ?").arg(QLatin1String(c)), {QString::fromUtf8(cognome)});
    // The dates without a time of day.
    for (int i = 3; i < 5; ++i) t[i] = t[i].left(10);
    return t;
  };
  ASSERT_TRUE(documenti(QStringLiteral("Abate"), {{"Passaporto", "AB1", "02/01/2020", "02/01/2030"}})) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Documento")));
  EXPECT_EQ(dati("Abate"), (QStringList{QStringLiteral("Passaporto"), QStringLiteral("AB1"), QStringLiteral("Questura"),
                                         QStringLiteral("2020-01-02"), QStringLiteral("2030-01-02")}));

  ASSERT_TRUE(documenti(QStringLiteral("Agostini"), {{"Passaporto", "YA9", "06/05/2019", "06/05/2029"},
                                                     {"Carta d'identità", "", "04/03/2021", "04/03/2031"}}))
      << messaggi();
  QStringList voci;
  u.quandoAppare(
      [&] {
        auto* l = u.finestra()->findChild<QListWidget*>();
        for (int i = 0; l && i < l->count(); ++i) voci << l->item(i)->text();
        u.clicca(QStringLiteral("Carta d'identità - Scadenza 04/03/2031"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione documento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Documento")) && u.attendiRisposte()) << messaggi();
  EXPECT_EQ(voci, (QStringList{QStringLiteral("Passaporto n. YA9 - Scadenza 06/05/2029"),
                               QStringLiteral("Carta d'identità - Scadenza 04/03/2031")}));
  EXPECT_EQ(dati("Agostini"), (QStringList{QStringLiteral("Carta d'identità"), QString(), QStringLiteral("Questura"),
                                            QStringLiteral("2021-03-04"), QStringLiteral("2031-03-04")}));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPulsantiScheda);

}  // namespace
