// The work-flow of practice 0002/2018 (Denuncia di Successione di Amato Renato) as a
// studio prints it, signed in on the demonstration archive: the practice opened from
// its register, its page "Iter della pratica" and the toolbar's "Stampa"; the PDF read
// back. Two tasks are assigned to MARCO: the declaration's drafting, due 16/10/2018,
// and the transfer's filing, due 19/10/2018; none is marked done.
#include "DallaPratica.h"

#include "digitazione/AccessoConDiritti.h"

#include "platform/pdf/TestoPdf.h"

#include <QAbstractButton>
#include <QToolBar>

namespace prova {
namespace {

class PercorsoStampeFisse : public DallaPratica {
 protected:
  const QString kSuccessione = QStringLiteral("Denuncia di Successione di Amato Renato");
  static QString testo(const QString& file, const QString& immagine = {}) {
    pdf::TestoPdf t;
    if (!t.apri(file)) return {};
    if (!immagine.isEmpty()) t.immaginePagina(1, 70).save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + immagine);
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  }
};

TEST_P(PercorsoStampeFisse, IterConIncombenzeSpeseEDocumenti) {
  ASSERT_TRUE(apriPratica(kSuccessione)) << messaggi();
  u.quandoAppare(
      [=, this] {
        auto* documenti = u.pulsante(QStringLiteral("Stampa dei documenti"));
        auto* spese = u.pulsante(QStringLiteral("Stampa delle spese e prestazioni"));
        auto* utente = u.pulsante(QStringLiteral("Stampa dell'utente incaricato"));
        ASSERT_TRUE(documenti && spese && utente);
        EXPECT_FALSE(documenti->isChecked());
        EXPECT_FALSE(spese->isChecked());
        EXPECT_TRUE(utente->isChecked());
        u.clicca(documenti);
        u.clicca(spese);
        u.fotografa(QStringLiteral("stampa-iter"));
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa iter della pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN)) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_TRUE(aperti[0].endsWith(QStringLiteral("/Iter della pratica.PDF"))) << aperti[0].toStdString();
  const QString t = testo(aperti[0], QStringLiteral("iter-della-pratica.png"));
  for (const char* atteso : {"ITER DELLA PRATICA (Denuncia di Successione di Amato Renato)", "DENUNCIA DI SUCCESSIONE LEGITTIMA",
                             "DOMANDA DI VOLTURA", "ASSEGNATO A MARCO SCADE IL 16/10/2018", "ASSEGNATO A MARCO SCADE IL 19/10/2018",
                             // a document, and the entries of a task with their amounts
                             "- Certificato di morte", "- Visure catastali € 25,00", "- Diritti catastali € 2,58",
                             "- Dichiarazione di successione € 125,00", "- Diritti catastali € 36,15"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("FATTO DA")));
  // One heading for each task with documents (seven) and each with entries (five).
  EXPECT_EQ(t.count(QStringLiteral("• Documenti")), 7) << t.toStdString();
  EXPECT_EQ(t.count(QStringLiteral("• Spese e prestazioni")), 5) << t.toStdString();
}

// The toolbar's "Stampa" on the page "Registro contatti" prints the practice's
// register: closed, its dialog prints nothing; printed, the practice's two contacts
// of 14 and 16/10/2018.
TEST_P(PercorsoStampeFisse, RegistroDallaPagina) {
  ASSERT_TRUE(apriPratica(kSuccessione)) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro contatti")));
  bool registro = false;
  u.quandoAppare(
      [&, this] {
        registro = true;
        u.fotografa(QStringLiteral("stampa-registro"));
        u.chiudi(u.finestra());
      },
      QStringLiteral("Stampa Registro"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN)) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(registro);
  EXPECT_TRUE(aperti.isEmpty());

}

// A user who may book services but not delete them (function 13 without its delete
// tick) prints the work-flow without its expenses: their tick is off in the dialog.
TEST_P(PercorsoStampeFisse, IterSenzaDirittoSulleSpese) {
  ASSERT_TRUE(AccediConDiritti(u, programma->main(), QStringLiteral("ANNA"), 13, true, true, false)) << messaggi();
  ASSERT_TRUE(apriPratica(kSuccessione)) << messaggi();
  bool spenta = false;
  u.quandoAppare(
      [&, this] {
        QAbstractButton* spese = u.pulsante(QStringLiteral("Stampa delle spese e prestazioni"));
        spenta = spese && !spese->isEnabled();
        u.fotografa(QStringLiteral("stampa-iter-senza-spese"));
        u.chiudi(u.finestra());
      },
      QStringLiteral("Stampa iter della pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN)) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(spenta);
  EXPECT_TRUE(aperti.isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStampeFisse);

}  // namespace
}  // namespace prova
