// The template archive: duplicate with the lines' texts, delete with the lines only of
// that template (its window is tried from the sign-in, in the templates' walk).
#include "ArchivioParcelle.h"

#include "feenotes/gestione/SchemiParcelle.h"


namespace fn = feenotes;

namespace {
class SchemiParcelle : public prova::ArchivioParcelle {
 protected:
  // Makes a template with lines numbered from 1 and named "Voce 1", "Voce 2" and so on; the texts
  // matter because duplicating rewrites them.
  qint64 schema(const char* nome, int righe) {
    const qint64 id = fn::NuovoSchemaParcella(dati());
    esegui(QStringLiteral("UPDATE SCHEMIPARCELLE SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {QString::fromLatin1(nome), id});
    for (int i = 1; i <= righe; ++i)
      esegui(QStringLiteral("INSERT INTO SCHEMIPARCELLEDETTAGLI (PARCELLA, ORDINE, DESCRIZIONE, CODICEIVA) VALUES (?, ?, ?, '22')"),
             {id, i, QStringLiteral("Voce %1").arg(i)});
    return id;
  }
  int righe(qint64 s) {
    return valore(QStringLiteral("SELECT COUNT(*) FROM SCHEMIPARCELLEDETTAGLI WHERE PARCELLA = ?"), {s}).toInt();
  }
};
}  // namespace

TEST_P(SchemiParcelle, DuplicaEElimina) {
  const qint64 base = schema("Base", 3);
  // A bystander: its two lines must survive the deletion of the other template.
  const qint64 altro = schema("Altro", 2);
  const qint64 copia = fn::DuplicaSchemaParcella(dati(), base);
  ASSERT_GT(copia, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM SCHEMIPARCELLE WHERE IDUNICO = ?"), {copia}).toString(),
            QStringLiteral("Copia di Base"));
  EXPECT_EQ(righe(copia), 3);
  // Counts the copy's lines whose text starts with the prefix, so all three must have been
  // renamed, not just the template's title.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEMIPARCELLEDETTAGLI WHERE PARCELLA = ? AND DESCRIZIONE LIKE ?"),
                   {copia, QStringLiteral("Copia di %")})
                .toInt(),
            3);
  // Deleting the original after copying it shows that the copy owns its lines: 0 are left for the
  // original, 3 for the copy.
  ASSERT_TRUE(fn::EliminaSchemaParcella(dati(), base));
  EXPECT_EQ(righe(base), 0);
  EXPECT_EQ(righe(altro), 2);
  EXPECT_EQ(righe(copia), 3);
}

QUORLEN_SU_OGNI_MOTORE(SchemiParcelle);
