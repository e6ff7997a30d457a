// The tax code on the subject card, as a studio works it: signed in on the
// demonstration archive, Abate Monica's card rewritten as another person; entering
// the tax-code field computes the code from the fields above it (the birthplace
// looked up in the factory municipalities, by the name it had on the birth date),
// leaving it checks what was typed, with the real error box for a wrong check letter.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shared/dati/RegoleCodiceFiscale.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
const QString kCodice = QStringLiteral("Codice fiscale:");

class PercorsoCodiceFiscale : public prova::PercorsoSoggetti {
 protected:
  static QString testo(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
  }
  QString testoDi(const QString& etichetta) { return testo(u.campo(etichetta)); }
  // A click into the tax-code field (which computes it, the automatic computation on), then Tab out of it (which checks it).
  bool entraEdEsci() { return u.clicca(u.campo(kCodice)) && u.premi(Qt::Key_Tab); }
};

TEST_P(PercorsoCodiceFiscale, CalcolatoEntrandoVerificatoUscendo) {
  const auto detti = u.messaggi().size();  // the sign-in's question
  QAbstractItemView* elenco = u.griglia(kCognome);
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, kCognome, QStringLiteral("Abate"))));
  ASSERT_EQ(testoDi(QStringLiteral("Cognome:")), QStringLiteral("Abate"));

  // Mario Rossi, born on 17/02/1950 at Porretta Terme: a place that no longer exists,
  // whose code then was A558. RSS (consonants of Rossi), MRA, 50, B (February), 17,
  // A558; the check letter W by the odd/even tables over those fifteen characters.
  ASSERT_TRUE(u.compila(QStringLiteral("Cognome:"), QStringLiteral("Rossi")));
  ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), QStringLiteral("Mario")));
  ASSERT_TRUE(u.compila(QStringLiteral("Luogo di nascita:"), QStringLiteral("Porretta Terme")));
  ASSERT_TRUE(u.compila(QStringLiteral("Data di nascita:"), QStringLiteral("17/02/1950")));
  ASSERT_TRUE(u.scegli(QStringLiteral("Sesso:"), QStringLiteral("MASCHILE")));
  QAbstractButton* automatico = u.pulsante(QStringLiteral("Calcolo codice fiscale in automatico"));
  ASSERT_NE(automatico, nullptr);
  if (!automatico->isChecked()) {
    ASSERT_TRUE(u.clicca(automatico));
  }
  ASSERT_TRUE(entraEdEsci()) << messaggi();
  EXPECT_EQ(testoDi(kCodice), QStringLiteral("RSSMRA50B17A558W")) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();  // a valid code, held by nobody else
  u.fotografa(QStringLiteral("codice-fiscale-calcolato"));

  // Born at San Teodoro in 1980: two municipalities of that name then (ME and SS), and
  // the card names no province to the computation: no whole code, the field keeps its own.
  ASSERT_TRUE(u.compila(QStringLiteral("Luogo di nascita:"), QStringLiteral("San Teodoro")));
  ASSERT_TRUE(u.compila(QStringLiteral("Data di nascita:"), QStringLiteral("01/01/1980")));
  ASSERT_TRUE(entraEdEsci()) << messaggi();
  EXPECT_EQ(testoDi(kCodice), QStringLiteral("RSSMRA50B17A558W"));

  // A wrong check letter typed: leaving the field says so.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Attenzione! Codice fiscale non valido"));
  ASSERT_TRUE(u.compila(kCodice, QStringLiteral("RSSMRA50B17A558X")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 1);

  // A homocode of level 1 of the first code (its last digit 8 written U), typed in lower
  // case: valid, nothing said.
  QString omocodice = QStringLiteral("RSSMRA50B17A55UW");
  omocodice[15] = shared::CarattereControllo(omocodice);
  ASSERT_TRUE(u.compila(kCodice, omocodice.toLower()));
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();

  // The automatic computation switched off: entering the field leaves the typed code,
  // though the birthplace now gives a whole one (Milano, F205).
  ASSERT_TRUE(u.clicca(automatico));
  EXPECT_FALSE(automatico->isChecked());
  ASSERT_TRUE(u.compila(QStringLiteral("Luogo di nascita:"), QStringLiteral("Milano")));
  ASSERT_TRUE(entraEdEsci()) << messaggi();
  EXPECT_EQ(testoDi(kCodice).toUpper(), omocodice);

  // Another row of the list: the card's row is written with the code typed last.
  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, kCognome, QStringLiteral("Zito"))));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"),
                  {QStringLiteral("Rossi"), QStringLiteral("Mario")})
                .toUpper(),
            omocodice)
      << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoCodiceFiscale);

}  // namespace
