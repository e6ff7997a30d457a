// A practice's contacts as a studio reaches them on the demonstration archive:
// practice 0002/2018 opened from its register, its "Registro contatti" tab, where the
// demonstration keeps its two contacts (14/10/2018 "Contattata Sig. Fabbri per
// convocazione", 16/10/2018 "Colloquio per fare punto della situazione su andamento
// pratica"). A contact opened from the page's menu button: a follow-up appended and
// sent as internal mail, a reminder put in the agenda, private or not by the agenda
// on show; the register printed from the toolbar's "Stampa".
#include "practices/DallaPratica.h"

#include "FileAperti.h"

#include "digitazione/AccessoConDiritti.h"

#include "agenda/editor/EditorEvento.h"
#include "agenda/editor/InserisciEvento.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "office/DettaglioRegistro.h"
#include "office/NuovaMail.h"
#include "platform/pdf/TestoPdf.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kContattata = QStringLiteral("Contattata Sig. Fabbri per convocazione");

class PercorsoContatti : public prova::DallaPratica {
 protected:
  // Practice 0002/2018 on its contacts' tab: the contacts' tree, else null.
  QAbstractItemView* contatti() {
    practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
    if (!f || !pagina(QStringLiteral("Registro contatti"))) return nullptr;
    auto* t = f->findChild<QAbstractItemView*>(QStringLiteral("TreeListREGISTRO"));
    if (t && !testsupport::attendiFinche([t] { return t->model()->rowCount() >= 2; })) return nullptr;
    return t;
  }
  // The contact of that text clicked, then "Visualizza dettaglio ..." from the page's menu
  // button; `azione` acts in its editor.
  void apriContatto(QAbstractItemView* t, const QString& testo, std::function<void(office::DettaglioRegistroForm*)> azione) {
    QModelIndex riga;
    for (int c = 0; c < t->model()->columnCount() && !riga.isValid(); ++c) {
      const QModelIndexList m = t->model()->match(t->model()->index(0, c), Qt::DisplayRole, testo, 1,
                                                  Qt::MatchContains | Qt::MatchRecursive | Qt::MatchWrap);
      if (!m.isEmpty()) riga = m.first();
    }
    ASSERT_TRUE(riga.isValid()) << testo.toStdString();
    u.quandoAppare(
        [this, azione] {
          auto* editor = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
          ASSERT_NE(editor, nullptr) << u.titolo().toStdString();
          azione(editor);
        },
        QStringLiteral("Dettaglio registro"));
    ASSERT_TRUE(u.cliccaCella(t, riga));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Visualizza dettaglio ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  primogiorno::FileAperti consegnati;
  QStringList& aperti = consegnati.elenco;
};

}  // namespace

// "Appendi record correlato" moves the editor onto a new follow-up of the contact; its
// text typed, "Invia" opens the mail form with the record's number as the subject and
// the text in the body; sent to MARCO. The follow-up is the contact's child; the sent
// copy is in MARCO's sent folder and the delivered one in his in-box.
TEST_P(PercorsoContatti, SeguitoEInvioDiUnContatto) {
  QAbstractItemView* t = contatti();
  ASSERT_NE(t, nullptr) << messaggi();
  QString codice;
  bool inviato = false;
  apriContatto(t, kContattata, [&](office::DettaglioRegistroForm* editor) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi record correlato")));
    codice = editor->LabelCODICE->text();
    EXPECT_TRUE(editor->MemoDESCRIZIONE->toPlainText().isEmpty());
    ASSERT_TRUE(u.clicca(editor->MemoDESCRIZIONE->viewport()));
    ASSERT_TRUE(u.scrivi(QStringLiteral("Richiamata la Sig. Fabbri")));
    u.quandoAppare(
        [&] {
          auto* mail = dynamic_cast<office::NuovaMailForm*>(u.finestra());
          ASSERT_NE(mail, nullptr) << u.titolo().toStdString();
          EXPECT_EQ(mail->EditOGGETTO->text(), QStringLiteral("Registro. Record n. ") + codice);
          EXPECT_TRUE(mail->MemoTESTO->toPlainText().contains(QStringLiteral("Richiamata la Sig. Fabbri")));
          ASSERT_TRUE(u.clicca(mail->EditDESTINATARI));
          ASSERT_TRUE(u.scrivi(QStringLiteral("MARCO")));
          u.fotografa(QStringLiteral("contatti-invio-") + motore());
          ASSERT_TRUE(u.clicca(mail->ButtonINVIA));
          inviato = !mail->isVisible();
        },
        QStringLiteral("Nuovo messaggio di posta"));
    ASSERT_TRUE(u.clicca(editor->ButtonINVIA));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    u.fotografa(QStringLiteral("contatti-seguito-") + motore());
    u.clicca(editor->ButtonCHIUDI);
  });
  EXPECT_TRUE(inviato);
  ASSERT_FALSE(codice.isEmpty());
  ASSERT_NE(codice, QStringLiteral("1"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE || '|' || DESCRIZIONE FROM REGISTRO WHERE IDUNICO = ") + codice),
            QStringLiteral("1|Richiamata la Sig. Fabbri"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA p JOIN POSTA c ON c.IDUNICO = p.PADRE WHERE p.OGGETTO = "
                                 "'Registro. Record n. ") +
                  codice + QStringLiteral("' AND c.TIPO IN (1, 2)"))
                .toInt(),
            2);
}

// The editor's reminder: the agenda's own entry dialog ("Esame attività"), confirmed,
// assigns the contact to MARCO and takes it off the ones to examine; the button then
// offers to take the reminder out; the event, linked to the contact, is in the
// agenda's list, and opens the contact again as the agenda does.
TEST_P(PercorsoContatti, ScadenzaDelContattoInAgenda) {
  QAbstractItemView* t = contatti();
  ASSERT_NE(t, nullptr) << messaggi();
  QString suggerimento, stato;
  apriContatto(t, kContattata, [&](office::DettaglioRegistroForm* editor) {
    ASSERT_TRUE(editor->ButtonSCADENZA->isEnabled());
    EXPECT_EQ(editor->ButtonSCADENZA->toolTip(), QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
    u.quandoAppare(
        [&] {
          auto* evento = dynamic_cast<agenda::InserisciEventoForm*>(u.finestra());
          ASSERT_NE(evento, nullptr) << u.titolo().toStdString();
          EXPECT_EQ(evento->EditOGGETTO->text(), QStringLiteral("Esame attività"));
          u.fotografa(QStringLiteral("contatti-scadenza-") + motore());
          u.clicca(evento->ButtonOK);
        },
        QStringLiteral("Inserimento evento"));
    ASSERT_TRUE(u.clicca(editor->ButtonSCADENZA));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    suggerimento = editor->ButtonSCADENZA->toolTip();
    stato = editor->LabelSTATO->text();
    u.clicca(editor->ButtonCHIUDI);
  });
  EXPECT_EQ(suggerimento, QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  EXPECT_EQ(stato, QStringLiteral(" Assegnato a MARCO."));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ASSEGNATOA FROM REGISTRO WHERE IDUNICO = 1")).toInt(), 1);
  const QString esame = leggi(QStringLiteral("SELECT DAESAMINARE FROM REGISTRO WHERE IDUNICO = 1"));
  EXPECT_TRUE(esame == QLatin1String("0") || esame.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) << esame.toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TIPOLINK = 4 AND IDLINK = 1")).toInt(), 1);
  // "Agenda" in the navigation, its "Elenco" view: the first line of each row it lists.
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.findChild<agenda::PaginaAgenda*>() != nullptr; }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elenco"), f.findChild<agenda::PaginaAgenda*>()));
  QStringList righe;
  db::Table& elenco = shared::MainForm()->TableSCHEDULERELENCO;
  ASSERT_TRUE(elenco.isActive());
  for (elenco.first(); !elenco.eof(); elenco.next())
    righe << elenco.value(QStringLiteral("MESSAGE")).toString().section(QStringLiteral("\r\n"), 0, 0);
  EXPECT_TRUE(righe.contains(QStringLiteral("Esame attività"))) << righe.join(QLatin1Char('|')).toStdString();
  u.fotografa(QStringLiteral("contatti-agenda-") + motore());

  // The event opened from the list: a double click on its related activity opens the
  // contact as the agenda opens it, with no reminder button (the user is in the agenda)
  // and with its follow-up's button.
  bool dettaglio = false, scadenza = true, correlato = false;
  u.quandoAppare(
      [&] {
        auto* evento = dynamic_cast<agenda::EditorEventoForm*>(u.finestra());
        ASSERT_NE(evento, nullptr) << u.titolo().toStdString();
        u.quandoAppare(
            [&] {
              auto* editor = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
              ASSERT_NE(editor, nullptr) << u.titolo().toStdString();
              dettaglio = true;
              scadenza = editor->ButtonSCADENZA->isVisible();
              correlato = editor->ButtonCORRELATO->isVisible();
              u.fotografa(QStringLiteral("contatti-dall-evento-") + motore());
              u.clicca(editor->ButtonCHIUDI);
            },
            QStringLiteral("Dettaglio registro"));
        ASSERT_TRUE(u.doppioClic(evento->cxMemoATTIVITA->viewport(), QPoint(10, 10)));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Evento"));
  QAbstractItemView* lista = u.griglia(QStringLiteral("DESCRIZIONE"));
  ASSERT_NE(lista, nullptr);
  QModelIndex riga;
  for (int r = 0; r < lista->model()->rowCount() && !riga.isValid(); ++r)
    for (int c = 0; c < lista->model()->columnCount() && !riga.isValid(); ++c)
      if (lista->model()->index(r, c).data().toString().startsWith(QStringLiteral("Esame attività"))) riga = lista->model()->index(r, c);
  ASSERT_TRUE(riga.isValid());
  ASSERT_TRUE(u.doppioClicCella(lista, riga));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(dettaglio);
  EXPECT_FALSE(scadenza);
  EXPECT_TRUE(correlato);
}

// The reminder is private when the agenda shows the signed-in user's own agenda and he
// keeps his agenda private ("Impostazioni utente ..."); on a colleague's agenda, or
// with the setting off, it is not. Each case on a contact of its own: the two of the
// practice, then a follow-up of the first appended in its editor.
TEST_P(PercorsoContatti, ScadenzaPrivataSoloSullAgendaPrivataDellUtente) {
  shell::MainForm& f = programma->main();
  shared::DatiMainForm& m = f.dati();
  // A colleague with an agenda of his own, made by MARCO in the users' window: the
  // demonstration archive has one user.
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("GIULIA"), std::vector<prova::Diritti>{})) << messaggi();
  ASSERT_TRUE(prova::Disconnetti(u, f)) << messaggi();
  ASSERT_TRUE(prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false)) << messaggi();
  const qint64 collega = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'GIULIA'")).toLongLong();
  ASSERT_GT(collega, 0);
  const qint64 marco = m.TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();

  struct Caso {
    bool agendaPrivata;  // the signed-in user's setting
    qint64 agendaDi;     // whose agenda the agenda page shows
    QString login;       // its owner's caption in "Visualizza agenda di"
    QString contatto;    // the contact opened
    bool seguito;        // a follow-up appended to it takes the reminder
    bool privato;
  };
  const Caso casi[] = {{true, marco, QStringLiteral("MARCO"), kContattata, false, true},
                       {false, marco, QStringLiteral("MARCO"), QStringLiteral("Colloquio per fare punto"), false, false},
                       {true, collega, QStringLiteral("GIULIA"), kContattata, true, false}};
  for (const Caso& c : casi) {
    const std::string nome = c.login.toStdString() + (c.agendaPrivata ? " privata" : " pubblica");
    // "Impostazioni utente ...": the box ticked or cleared as the user does it.
    u.quandoAppare([&] {
      auto* casella = qobject_cast<QCheckBox*>(u.pulsante(QStringLiteral("Imposta come privato ogni nuovo evento dell'agenda")));
      ASSERT_NE(casella, nullptr);
      if (casella->isChecked() != c.agendaPrivata) {
        EXPECT_TRUE(u.clicca(casella));
      }
      EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
    });
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Impostazioni utente ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(m.TableUTENTECORRENTE.value(QStringLiteral("AGENDAPRIVATE")).toBool(), c.agendaPrivata) << nome;
    // "Agenda" in the navigation, then "Visualizza agenda di" in its operations.
    ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return f.findChild<agenda::PaginaAgenda*>() != nullptr; }));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Operazioni"), {QStringLiteral("Visualizza agenda di"), c.login})) << nome;
    ASSERT_EQ(m.TableUTENTEAGENDA.value(QStringLiteral("CODICE")).toLongLong(), c.agendaDi) << nome;

    // The contact's editor: the reminder's button, the agenda's entry dialog confirmed.
    QAbstractItemView* t = contatti();
    ASSERT_NE(t, nullptr) << messaggi();
    qint64 voce = 0;
    bool proposto = !c.privato;
    apriContatto(t, c.contatto, [&](office::DettaglioRegistroForm* editor) {
      if (c.seguito) {
        ASSERT_TRUE(u.clicca(QStringLiteral("Appendi record correlato")));
        ASSERT_TRUE(u.clicca(editor->MemoDESCRIZIONE->viewport()));
        ASSERT_TRUE(u.scrivi(QStringLiteral("Telefonata della Sig. Fabbri")));
      }
      voce = editor->LabelCODICE->text().toLongLong();
      u.quandoAppare(
          [&] {
            auto* evento = dynamic_cast<agenda::InserisciEventoForm*>(u.finestra());
            ASSERT_NE(evento, nullptr) << u.titolo().toStdString();
            proposto = evento->CheckBoxPRIVATO->isChecked();
            u.fotografa(QStringLiteral("contatti-scadenza-") + c.login + (c.agendaPrivata ? QStringLiteral("-privata-") : QStringLiteral("-")) +
                        motore());
            u.clicca(evento->ButtonOK);
          },
          QStringLiteral("Inserimento evento"));
      ASSERT_TRUE(u.clicca(editor->ButtonSCADENZA));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
      u.clicca(editor->ButtonCHIUDI);
    });
    ASSERT_GT(voce, 0) << nome;
    // Back to the register, for the next case's practice.
    ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche"))) << nome;
    EXPECT_EQ(proposto, c.privato) << nome;
    const QString evento = QStringLiteral(" FROM SCHEDULER WHERE TIPOLINK = 4 AND IDLINK = ") + QString::number(voce);
    ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*)") + evento).toInt(), 1) << nome;
    const QString privato = leggi(QStringLiteral("SELECT PRIVATE") + evento);
    EXPECT_EQ(privato == QLatin1String("1") || privato.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0, c.privato)
        << nome << " " << privato.toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT RESOURCEID") + evento).toLongLong(), c.agendaDi) << nome;
  }
  // The follow-up is the first contact's child.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PADRE = 1 AND DESCRIZIONE = 'Telefonata della Sig. Fabbri'")).toInt(),
            1);
}

// The toolbar's "Stampa" on the contacts' tab: the register's print of the practice
// (its title, both contacts by ascending date, one page).
TEST_P(PercorsoContatti, StampaDelRegistroDellaPratica) {
  ASSERT_NE(contatti(), nullptr) << messaggi();
  u.quandoAppare(
      [this] {
        u.fotografa(QStringLiteral("contatti-stampa-registro-") + motore());
        u.clicca(QStringLiteral("Stampa"), u.finestra());
      },
      QStringLiteral("Stampa Registro"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  pdf::TestoPdf t;
  QString e;
  ASSERT_TRUE(t.apri(aperti.first(), &e)) << e.toStdString();
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"REGISTRO AZIONI, CONTATTI E PROTOCOLLI [", "Colloquio per fare punto della situazione",
                             "Contattata Sig. Fabbri per convocazione", "14/10/2018", "16/10/2018", "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
  EXPECT_LT(testo.indexOf(QStringLiteral("Contattata")), testo.indexOf(QStringLiteral("Colloquio")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoContatti);
