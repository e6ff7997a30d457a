// The subject card's buttons as a studio meets them: signed in on the demonstration
// archive, a subject chosen in the list, a telephone number typed on its contacts
// page and dialled through the field's button (a fake line records the calls), the
// e-invoicing reference's information box, the identity-document buttons, the
// code renamed from its label.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shared/dati/Ricerche.h"
#include "subjects/Contatti.h"
#include "subjects/LineaFinta.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QLineEdit>
#include <QLabel>
#include <QToolButton>

namespace {

using provascheda::LineaFinta;

class PercorsoPulsantiScheda : public prova::PercorsoSoggetti {
 protected:
  void SetUp() override {
    prova::PercorsoSoggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    subjects::ImpostaLineaTelefonica(std::make_unique<LineaFinta>(&linea));
  }
  void TearDown() override {
    subjects::ImpostaLineaTelefonica(nullptr);
    prova::PercorsoSoggetti::TearDown();
  }
  // The subject of that surname chosen in the list; the card that shows it.
  subjects::SchedaSoggetto* schedaDi(const QString& cognome) {
    const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* elenco = u.griglia(kCognome);
    if (!elenco || !u.cliccaCella(elenco, u.cella(elenco, kCognome, cognome))) return nullptr;
    return programma->main().findChild<subjects::SchedaSoggetto*>();
  }
  QStringList linea;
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

QUORLEN_SU_OGNI_MOTORE(PercorsoPulsantiScheda);

}  // namespace
