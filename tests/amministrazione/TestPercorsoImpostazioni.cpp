// The general and the per-user settings of the demonstration archive as its
// administrator meets them, from Strumenti and File, every box a real one: the
// flat-rate regime picks its VAT code and frees the e-invoicing choice that "Altro"
// forces, a ready annotation is added once asked, closing writes the regime; the
// per-user cloud choices open their boxes by rule, a plain iCalendar address is
// refused, an https one is kept sealed and shown again in the clear.
#include "digitazione/DallAccesso.h"

#include "archive/Impostazioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class PercorsoImpostazioni : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  template <typename T>
  T* nel(const char* nome) const {
    return u.finestra()->findChild<T*>(QLatin1String(nome));
  }
  QString aliquote() {
    return leggi(QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")) + QLatin1Char('/') +
           leggi(QStringLiteral("SELECT ALIQUOTAIVACASSA FROM PARAMETRI"));
  }
};

TEST_P(PercorsoImpostazioni, RegimeForfettarioEAnnotazione) {
  const archive::AnnotazionePronta& prima = archive::AnnotazioniPronte().at(0);
  // An older archive's practice documents under a folder of the studio's own, never named.
  ASSERT_TRUE(programma->main().dati().SessionDATA.execute(
      QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASE = 3, CUSTOMDIRBASE = NULL")));
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili dello studio")));
        // The administrator may change the fee notes: the page is open to him.
        QTabWidget* schede = nel<QTabWidget>("PageControlIMPOSTAZIONI");
        ASSERT_TRUE(schede && schede->currentWidget()->isEnabled());
        QCheckBox* elettronica = nel<QCheckBox>("CheckBoxFATTURAZIONEELETTRONICA");
        // "Altro" makes e-invoicing to private clients compulsory: ticked and fixed.
        ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("Altro")));
        EXPECT_TRUE(elettronica->isChecked());
        EXPECT_FALSE(elettronica->isEnabled());
        // The flat-rate regime leaves it free and takes the VAT code: the archive's
        // table has FORF, which comes before every other choice.
        ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("Regime forfettario (art.1, c.54-89, L. 190/2014)")));
        EXPECT_TRUE(elettronica->isEnabled());
        EXPECT_EQ(aliquote(), QStringLiteral("FORF/FORF"));
        // A ready annotation, added on the answer.
        const QString scritto = nel<QPlainTextEdit>("MemoREGIMEFISCALE")->toPlainText();
        u.rispondi(QStringLiteral("No"), prima.domanda);
        ASSERT_TRUE(u.menuPulsante(QStringLiteral("Seleziona annotazione"), {prima.voce}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(nel<QPlainTextEdit>("MemoREGIMEFISCALE")->toPlainText(), scritto);
        u.rispondi(QStringLiteral("Sì"), prima.domanda);
        ASSERT_TRUE(u.menuPulsante(QStringLiteral("Seleziona annotazione"), {prima.voce}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        // What was there stays in front; the annotation follows, once.
        const QString dopo = nel<QPlainTextEdit>("MemoREGIMEFISCALE")->toPlainText();
        EXPECT_TRUE(dopo.startsWith(scritto));
        EXPECT_TRUE(dopo.endsWith(prima.testo));
        EXPECT_EQ(dopo.count(prima.testo), scritto.count(prima.testo) + 1);
        u.fotografa(QStringLiteral("impostazioni-generali"));
        // Closing moves the unnamed folder back to the archive's own, and says so.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("E' stato modificato il percorso dell'archivio documenti della pratica.\r\n\r\n"
                                                        "Sarà necessario chiudere il programma e spostare l'archivio manualmente"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT REGIMEFISCALEFATTURA FROM INTESTAZIONE")), QStringLiteral("RF19"));
  EXPECT_TRUE(leggi(QStringLiteral("SELECT REGIMEFISCALE FROM INTESTAZIONE")).endsWith(prima.testo));
  EXPECT_EQ(aliquote(), QStringLiteral("FORF/FORF"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPODIRBASE FROM IMPOSTAZIONI")).toInt(), 2);
  // The word processor the archive never chose is the default one.
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPOWP FROM IMPOSTAZIONI")).toInt(), 1);
}

TEST_P(PercorsoImpostazioni, ImpostazioniUtenteRegolaEIndirizzoSigillato) {
  const QString indirizzo = QStringLiteral("https://calendario.example.com/privato/token-segreto/basic.ics");
  const QString utente = QStringLiteral("SELECT %1 FROM SOGGETTI WHERE LOGIN = 'MARCO'");
  u.quandoAppare(
      [&] {
        QComboBox* cloud = nel<QComboBox>("ImageComboBoxCLOUDDEFAULT");
        QCheckBox* ricezione = nel<QCheckBox>("CheckBoxDOWNLOADEVENTI");
        QSpinBox* minuti = nel<QSpinBox>("SpinEditMINUTIDOWNLOAD");
        QLineEdit* ical = nel<QLineEdit>("EditINDIRIZZOAGENDACLOUD");
        ASSERT_TRUE(cloud && ricezione && minuti && ical);
        ASSERT_EQ(cloud->currentIndex(), 0);
        // No cloud calendar: nothing of it can be set.
        EXPECT_FALSE(ricezione->isEnabled());
        EXPECT_FALSE(minuti->isEnabled());
        EXPECT_FALSE(ical->isEnabled());
        EXPECT_EQ(minuti->minimum(), 30);
        ASSERT_TRUE(u.scegli(QStringLiteral("Agenda cloud per sincronizzazione:"), QStringLiteral("iCloud Calendar")));
        EXPECT_TRUE(ricezione->isEnabled());
        EXPECT_FALSE(minuti->isEnabled());
        ASSERT_TRUE(u.clicca(ricezione));
        EXPECT_TRUE(minuti->isEnabled());
        // Only https addresses: a plain one is refused, the dialog stays, nothing is written.
        ASSERT_TRUE(u.compila(QStringLiteral("Indirizzo iCalendar:"), QStringLiteral("http://calendario.example.com/basic.ics")));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("L'indirizzo iCalendar deve iniziare con \"https://\"."));
        ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(u.titolo(), QStringLiteral("Impostazioni utente"));
        EXPECT_TRUE(leggi(utente.arg(QStringLiteral("INDIRIZZOAGENDACLOUD"))).isEmpty());
        ASSERT_TRUE(u.compila(QStringLiteral("Indirizzo iCalendar:"), indirizzo));
        ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
      },
      QStringLiteral("Impostazioni utente"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Impostazioni utente ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(utente.arg(QStringLiteral("CLOUDDEFAULT"))), QStringLiteral("2"));
  EXPECT_EQ(leggi(utente.arg(QStringLiteral("DOWNLOADEVENTI"))), QStringLiteral("true"));
  // The main window now takes the cloud's events at the user's interval.
  EXPECT_TRUE(programma->main().TimerIMPORTAEVENTICLOUD->isActive());
  // Stored sealed, shown again in the clear to its user.
  const QString memorizzato = leggi(utente.arg(QStringLiteral("INDIRIZZOAGENDACLOUD")));
  EXPECT_FALSE(memorizzato.isEmpty());
  EXPECT_FALSE(memorizzato.contains(QStringLiteral("token-segreto")));
  QString mostrato;
  u.quandoAppare(
      [&] {
        mostrato = nel<QLineEdit>("EditINDIRIZZOAGENDACLOUD")->text();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Impostazioni utente"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Impostazioni utente ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(mostrato, indirizzo);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImpostazioni);

}  // namespace
