// The client's heading a fee note prints (the editor itself is tried from the sign-in,
// in the editor's walk).
#include "ArchivioParcelle.h"

#include "feenotes/IntestazioneCliente.h"

namespace {

// Fixture that adds clients to the archive, for the heading built from their record.
class Parcella : public prova::ArchivioParcelle {
 protected:
  // Every client gets the same seat, residence, VAT number and tax code, so a difference between
  // two headings comes from NATURA or the name. The key is read back as the highest CODICE, which
  // holds as long as the new row gets the largest one.
  qint64 cliente(const char* natura, const char* nome) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NATURA, LSEDELEG, PSEDELEG, ISEDELEG, NCIVICOSEDELEG, "
                          "PIVA, LDIRES, PDIRES, IDIRES, CODFIS, ALIQUOTAIVA) VALUES (?, ?, 'Bolzano', 'BZ', 'Via Roma', "
                          "'3', '01234567890', 'Merano', '', 'Corso Libertà', 'RSSMRA80A01A952X', '10')"),
           {QString::fromUtf8(nome), QString::fromUtf8(natura)});
    return valore(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();
  }
};

}  // namespace

TEST_P(Parcella, IntestazioneDelCliente) {
  const qint64 societa = cliente("PERSONA GIURIDICA", "Edil Srl");
  const qint64 persona = cliente("PERSONA FISICA", "Rossi");
  auto societaT = feenotes::AggiornaIntestazioneCliente(dati(), nullptr, societa);
  // Only the ending is compared, so the start of the heading is left open.
  EXPECT_TRUE(societaT.testo.endsWith(
      QStringLiteral(", con sede in Bolzano (BZ), Via Roma n. 3, partita IVA 01234567890")))
      << societaT.testo.toStdString();
  EXPECT_EQ(societaT.codiceIva, QStringLiteral("10"));
  auto personaT = feenotes::AggiornaIntestazioneCliente(dati(), nullptr, persona);
  // The residence has an empty province and no house number, and the text leaves out both the
  // brackets and the "n.".
  EXPECT_TRUE(personaT.testo.endsWith(QStringLiteral(", res. in Merano, Corso Libertà, codice fiscale RSSMRA80A01A952X")))
      << personaT.testo.toStdString();
  EXPECT_FALSE(feenotes::AggiornaIntestazioneCliente(dati(), nullptr, 99999).trovato);
}

QUORLEN_SU_OGNI_MOTORE(Parcella);
