// Circular letters on the office archive: 0, 1 and 3 addressees, the letters
// gathered one per page into the temporary folder, a missing base text told for
// each letter while the run goes on.

#include "ArchivioUfficio.h"
#include "office/Circolari.h"
#include "shared/dati/Globali.h"

#include <QDir>
#include <QTextBlock>

namespace {

// Composes circular letters for a list of subject keys and reads the gathered document back from
// disk, so text and page breaks are checked on what was really saved. SetUp adds a third subject,
// points the temporary folder at the fixture's own folder and saves the base letter there; componi
// then runs the composer and returns the plain text with the number of breaks. The missing-base
// test does without componi, since it needs another base path and looks at the messages told.
class Circolari : public testsupport::ProvaUfficio {
 protected:
  void SetUp() override {
    testsupport::ProvaUfficio::SetUp();
    if (HasFatalFailure()) return;
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME) VALUES (3, 'BIANCHI', 'Anna')"));
    // The row was inserted by SQL, not through this table, which is read again before key 3 is
    // asked of it.
    soggetti.refresh();
    shared::TempPath = cartella.path();
    QDir(cartella.path()).mkdir(QStringLiteral("MODELLI"));
    base = cartella.filePath(QStringLiteral("MODELLI/Lettera.ROVIV"));
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("#TESTOCAT#Caro (|SOGGETTI.COGNOME-RAGSOC|)"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(base, 0, nullptr, r, false, s));
  }
  // The gathered document: its text and the number of page breaks.
  std::pair<QString, int> componi(const QList<qint64>& chiavi) {
    ComposizioneCircolari c(ContestoDi(&form), soggetti, base, chiavi);
    const QString f = c.ComponiCircolari();
    EXPECT_EQ(f, cartella.filePath(QStringLiteral("Lettera.ROVIV")));
    shared::SuperficieTesto s;
    shared::RecordPagina r;
    EXPECT_TRUE(shared::ApriDocumentoTX(f, text::Format::Native, false, r, false, s, nullptr));
    int salti = 0;
    // A break belongs to the block that opens a new page, so three letters count two breaks and a
    // single letter none.
    for (QTextBlock b = s.documento.body().begin(); b.isValid(); b = b.next())
      if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++salti;
    return {s.documento.body().toPlainText(), salti};
  }
  QString base;
};

TEST_P(Circolari, NessunoUnoETreDestinatari) {
  EXPECT_EQ(componi({}), (std::pair<QString, int>{QString(), 0}));
  EXPECT_EQ(componi({1}), (std::pair<QString, int>{QStringLiteral("Caro ROSSI"), 0})) << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  const auto [testo, salti] = componi({3, 1, 2});
  // The letters follow the order of the keys given, 3, 1, 2, not that of the codes. Subject 2 has
  // a name that looks like a field marker and must come out as written.
  EXPECT_EQ(testo, QStringLiteral("Caro BIANCHI\nCaro ROSSI\nCaro (|UTENTI.PASSWORD|) /CATTAGINIBLDX"));
  EXPECT_EQ(salti, 2);
  // The letters of the run are gone with their private folder.
  for (const QString& n : QDir(cartella.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
    EXPECT_TRUE(!n.contains(QStringLiteral(" (")) && !n.startsWith(QStringLiteral("circolari-"))) << n.toStdString();
}

TEST_P(Circolari, TestoBaseMancanteDettoPerOgniLettera) {
  const QString mancante = cartella.filePath(QStringLiteral("Sparita.ROVIV"));
  ComposizioneCircolari c(ContestoDi(&form), soggetti, mancante, {1, 2});
  shared::RisponditoreMessaggi::azzera();
  EXPECT_FALSE(c.ComponiCircolari().isEmpty());
  const QStringList t = shared::RisponditoreMessaggi::testi();
  EXPECT_EQ(t.filter(QStringLiteral("Il modello associato all'adempimento non è presente nella posizione ")).size(), 2);
  EXPECT_EQ(t.filter(QStringLiteral("Errore durante l'apertura ")).size(), 2);
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Circolari);
