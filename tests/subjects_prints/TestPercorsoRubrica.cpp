// The phone book as a studio prints it: signed in on the demonstration archive, the
// print menu's "Stampa rubrica telefonica ..." on the subjects page (whose list always
// holds all subjects in this product); the dialog filled with the mouse and the
// keyboard, the PDF handed to the viewer read back.
#include "PercorsoStampeSoggetti.h"

#include "platform/pdf/TestoPdf.h"
#include "subjects/prints/UscitaStampa.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class PercorsoRubrica : public prova::PercorsoStampeSoggetti {
 protected:
  // The dialog opened from the print menu, `compila` acting in it, then "Stampa"; the
  // pages of the PDF opened, each line with its runs of blanks made one.
  QStringList stampa(const std::function<void()>& compila) {
    aperti.clear();
    u.quandoAppare(
        [&] {
          compila();
          u.clicca(QStringLiteral("Stampa"));
        },
        QStringLiteral("Stampa rubrica"));
    EXPECT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa rubrica telefonica ...")})) << messaggi();
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    QStringList pagine;
    if (aperti.size() != 1) return pagine;
    EXPECT_EQ(aperti.first(), subjects::prints::FileStampa(QStringLiteral("Rubrica")));
    pdf::TestoPdf p;
    EXPECT_TRUE(p.apri(aperti.first()));
    for (int i = 1; i <= p.numeroPagine(); ++i) {
      QStringList righe;
      for (const QString& r : p.testoPagina(i, pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n")))
        if (!r.trimmed().isEmpty()) righe << r.simplified();
      pagine << righe.join(QStringLiteral("\r\n"));
    }
    return pagine;
  }
  QLineEdit* casella(const char* nome) { return u.finestra()->findChild<QLineEdit*>(QLatin1String(nome)); }
};

TEST_P(PercorsoRubrica, LetteraTConESenzaRecapiti) {
  const auto detti = u.messaggi().size();  // the sign-in's question
  // The T of all subjects, a page for each initial with its letter, the subjects
  // without contacts too. The demonstration's T: Tedesco Stefano, TELEFONIA ALPINA
  // S.R.L. (a supplier with no contact at all), Testa Giacomo, Testa Patrizia, Tosi
  // Angelo, in the list's order that ignores case; one initial, one page.
  QString intestazione;
  bool letteraPrima = true, letteraDopo = false;
  QString dalla, alla;
  QStringList pagine = stampa([&] {
    intestazione = casella("TextEditINTESTAZIONE")->text();
    QAbstractButton* lettera = u.pulsante(QStringLiteral("Stampa lettera nell'intestazione di pagina"));
    letteraPrima = lettera->isEnabled();
    u.clicca(QStringLiteral("Salto pagina ogni nuova lettera"));
    letteraDopo = lettera->isEnabled();
    u.clicca(lettera);
    u.clicca(QStringLiteral("Includi soggetti senza recapiti"));
    u.compila(QStringLiteral("Dalla lettera:"), QStringLiteral("t"));
    u.compila(QStringLiteral("Alla lettera:"), QStringLiteral("7t"));  // the digit is refused
    dalla = casella("TextEditDALLALETTERA")->text();
    alla = casella("TextEditALLALETTERA")->text();
    u.fotografa(QStringLiteral("stampa-rubrica"));
  });
  // The heading proposed is the letterhead's first line.
  EXPECT_EQ(intestazione, QStringLiteral("Studio Tecnico Geom. Marco Bertoni"));
  EXPECT_FALSE(letteraPrima);
  EXPECT_TRUE(letteraDopo);
  EXPECT_EQ(dalla, QStringLiteral("T"));
  EXPECT_EQ(alla, QStringLiteral("T"));
  ASSERT_EQ(pagine.size(), 1) << pagine.join(QStringLiteral("\n----\n")).toStdString();
  const QString& t = pagine.first();
  EXPECT_TRUE(t.startsWith(QStringLiteral("RUBRICA TELEFONICA\r\n"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Studio Tecnico Geom. Marco Bertoni"))) << t.toStdString();
  EXPECT_EQ(t.split(QStringLiteral("\r\n")).value(1), QStringLiteral("Tedesco Stefano T"));  // the letter tab on the first line
  for (const char* dentro : {"TELEFONIA ALPINA S.R.L.", "Testa Giacomo", "Testa Patrizia", "Tosi Angelo", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QLatin1String(dentro))) << dentro << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Sartori"))) << t.toStdString();

  // The same initial, neither break nor letter, the contacts rule: the supplier without
  // contacts stays out; the heading follows the title on the first line.
  pagine = stampa([this] {
    u.compila(QStringLiteral("Dalla lettera:"), QStringLiteral("t"));
    u.compila(QStringLiteral("Alla lettera:"), QStringLiteral("t"));
  });
  ASSERT_EQ(pagine.size(), 1);
  EXPECT_TRUE(pagine.first().startsWith(QStringLiteral("RUBRICA TELEFONICA Studio Tecnico Geom. Marco Bertoni\r\nTedesco Stefano\r\n")))
      << pagine.first().toStdString();
  EXPECT_FALSE(pagine.first().contains(QStringLiteral("TELEFONIA"))) << pagine.first().toStdString();
  for (const char* dentro : {"Testa Giacomo", "Testa Patrizia", "Tosi Angelo", "e-mail: s.tedesco@example.com", "casa: 03424896306"})
    EXPECT_TRUE(pagine.first().contains(QLatin1String(dentro))) << dentro;
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRubrica);

}  // namespace
