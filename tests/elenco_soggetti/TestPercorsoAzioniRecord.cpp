// The subjects list's record commands from the toolbar, as a studio meets them:
// signed in on the demonstration archive (183 subjects, all of them listed), a new
// subject from the defaults of the list of all subjects with the counter's next code,
// the question's default answer, a subject duplicated but never a user, no question
// at all for who may only look, and the deletions refused.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shell/MainForm.h"

#include <QToolBar>

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
const QString kNuovo =
    QStringLiteral("Richiesta operazione di inserimento di un nuovo record nell'archivio dei soggetti. Proseguire?");

class PercorsoAzioniRecord : public prova::PercorsoSoggetti {
 protected:
  bool comando(const char* didascalia) {
    return u.clicca(QString::fromUtf8(didascalia), programma->main().ToolBarMAIN) && u.attendiRisposte();
  }
  bool scegli(const QString& cognome) {
    QAbstractItemView* g = u.griglia(kCognome);
    return g && u.cliccaCella(g, u.cella(g, kCognome, cognome));
  }
  // A field of the subject of the highest code.
  QString ultimo(const char* campo) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) +
                 QStringLiteral(" FROM SOGGETTI WHERE CODICE = (SELECT MAX(CODICE) FROM SOGGETTI)"));
  }
  qint64 contatore() { return leggi(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong(); }
};

// Two new subjects take the counter's next two codes; each is a client, a natural
// person, male, Italian at every address, its tax code computed. The question's
// default is No: Enter adds nothing.
TEST_P(PercorsoAzioniRecord, AppendiDaiDefaultEIlContatore) {
  const qint64 c = contatore();
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    u.rispondi(QStringLiteral("Sì"), kNuovo);
    ASSERT_TRUE(comando("Appendi")) << messaggi();
    EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183 + i);
    EXPECT_EQ(ultimo("CODICEUTENTE"), QString::number(c + i));
    QStringList valori;
    for (const char* f : {"COGNOME_RAGSOC", "TIPOLOGIA", "CLIENTI", "FORNITORI", "PROFESSIONISTI", "IMPRESE", "UTENTI",
                          "ALTRISOGGETTI", "NATURA", "SESSO", "NAZIONEDIRES", "NAZIONESEDELEG", "NAZIONESEDEOPE"})
      valori << ultimo(f);
    EXPECT_EQ(valori, (QStringList{QStringLiteral("Nuovo soggetto"), QStringLiteral("10000000"), QStringLiteral("SI"),
                                   QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
                                   QStringLiteral("NO"), QStringLiteral("PERSONA FISICA"), QStringLiteral("MASCHILE"),
                                   QStringLiteral("ITALIA"), QStringLiteral("ITALIA"), QStringLiteral("ITALIA")}));
    const QString calcolo = ultimo("CALCCODICE");
    EXPECT_TRUE(calcolo == QLatin1String("1") || calcolo == QLatin1String("true")) << calcolo.toStdString();
  }
  EXPECT_EQ(contatore(), c + 2);

  u.quandoAppare([this] { u.premi(Qt::Key_Return); });
  ASSERT_TRUE(comando("Appendi")) << messaggi();
  EXPECT_EQ(u.messaggi().last(), QStringLiteral("Conferma: ") + kNuovo);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 185);
  EXPECT_EQ(contatore(), c + 2);
}

// Abate Monica duplicated after the question: the copy has her name and kind and the
// counter's next code. Bertoni Marco is a user: no question, no copy.
TEST_P(PercorsoAzioniRecord, DuplicaCopiaConNuovoCodiceMaNonGliUtenti) {
  const qint64 c = contatore();
  ASSERT_TRUE(scegli(QStringLiteral("Abate")));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Richiesta duplicazione del soggetto selezionato.\r\nProseguire con l'operazione?"));
  ASSERT_TRUE(comando("Duplica")) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"), {QStringLiteral("Abate"), QStringLiteral("Monica")}),
            2);
  EXPECT_EQ(ultimo("COGNOME_RAGSOC") + QLatin1Char(' ') + ultimo("NOME"), QStringLiteral("Abate Monica"));
  EXPECT_EQ(ultimo("TIPOLOGIA"), QStringLiteral("10000000"));
  EXPECT_EQ(ultimo("CODICEUTENTE"), QString::number(c + 1));

  ASSERT_TRUE(scegli(QStringLiteral("Bertoni")));
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(comando("Duplica")) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 184);
}

// Without the right to change the subjects list nothing is asked and nothing added.
TEST_P(PercorsoAzioniRecord, AppendiSenzaDirittoNonChiede) {
  ASSERT_TRUE(riaccediConPermessi(QStringLiteral("1777777777777777")));
  const auto detti = u.messaggi().size();
  u.falliscoSuRifiuto(false);
  const bool cliccato = comando("Appendi");  // the command may also be off for who may only look
  u.falliscoSuRifiuto(true);
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi() << (cliccato ? "" : " (Appendi disabled)");
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 184);  // the demonstration's 183 and the new user's own row
}

// Fabbri Elisabetta has the demonstration's fee note of 9 October 2018: refused, the
// documents to be deleted first. Bertoni Marco is the studio's administrator: no
// question, nothing deleted.
TEST_P(PercorsoAzioniRecord, EliminaRifiutaDocumentiEAmministratori) {
  ASSERT_TRUE(scegli(QStringLiteral("Fabbri")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Al soggetto selezionato sono stati associati uno o più documenti contabili. "
                                                  "E' necessario eliminare tutti i documenti prima di poter cancellare il soggetto."));
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  ASSERT_TRUE(scegli(QStringLiteral("Bertoni")));
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAzioniRecord);

}  // namespace
