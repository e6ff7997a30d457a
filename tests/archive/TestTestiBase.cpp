#include "ArchivioFabbrica.h"

#include "archive/AggiornaTestiBase.h"

#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// A model whose first occurrence of "attività professionali" spans a bold and a plain run.
void scriviModello(const QString& file, const QString& testoFinale) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QTextDocument d;
  QTextCursor c(&d);
  QTextCharFormat grassetto;
  grassetto.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("Oggetto di tutte le attività "), grassetto);
  c.insertText(QStringLiteral("professionali e ") + testoFinale, QTextCharFormat());
  ASSERT_TRUE(archive::SalvaModello(file, d));
}
QString testo(const QString& file) {
  QTextDocument d;
  EXPECT_TRUE(archive::ApriModello(file, d));
  return d.toPlainText();
}
}  // namespace

TEST(TestiBase, SostituzioniNelDocumento) {
  const struct { const char* cerca; const char* sostituisci; const char* dopo; int volte; } casi[] = {
      {"di tutte le attività professionali", "di tutte le attività professionali(^VQT-CURRICULUM^)",
       "Oggetto di tutte le attività professionali(^VQT-CURRICULUM^) e uno, uno, uno.", 1},
      {"uno", "tre", "Oggetto di tutte le attività professionali e tre, tre, tre.", 3},
      {"uno, ", "", "Oggetto di tutte le attività professionali e uno.", 2},
      {"assente", "x", "Oggetto di tutte le attività professionali e uno, uno, uno.", 0},
  };
  for (const auto& c : casi) {
    QTemporaryDir cartella;
    const QString file = cartella.path() + QStringLiteral("/m.roviv");
    scriviModello(file, QStringLiteral("uno, uno, uno."));
    QTextDocument d;
    ASSERT_TRUE(archive::ApriModello(file, d));
    EXPECT_EQ(archive::SostituisciTestoDocumento(d, QString::fromUtf8(c.cerca), QString::fromUtf8(c.sostituisci)), c.volte) << c.cerca;
    EXPECT_EQ(d.toPlainText(), QString::fromUtf8(c.dopo)) << c.cerca;
  }
  // The replacement of a passage split over two runs takes the first character's format.
  QTemporaryDir cartella;
  const QString file = cartella.path() + QStringLiteral("/m.roviv");
  scriviModello(file, QStringLiteral("fine."));
  QTextDocument d;
  ASSERT_TRUE(archive::ApriModello(file, d));
  archive::SostituisciTestoDocumento(d, QStringLiteral("attività professionali"), QStringLiteral("PRESTAZIONI"));
  const qsizetype i = d.toPlainText().indexOf(QStringLiteral("PRESTAZIONI"));
  QTextCursor c(&d);
  c.setPosition(int(i) + 10);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
}

namespace {
class TestiBaseArchivio : public prova::ArchivioFabbrica {};
}  // namespace

TEST_P(TestiBaseArchivio, PassiSuiModelliDellArchivio) {
  const QString superbonus = archive::FileModello(file.path(), QStringLiteral("\\Disciplinari\\Incarico professionale Superbonus 110%.roviv"));
  QDir().mkpath(QFileInfo(superbonus).absolutePath());
  {
    QTextDocument d;
    d.setPlainText(QStringLiteral("Art. 15) Responsabilità del Tecnico Abilitato; Art. 2) Conferimento dell'incarico professionale; "
                                  "presso il proprio studio. ; Art 19) Varie."));
    ASSERT_TRUE(archive::SalvaModello(superbonus, d));
  }
  ASSERT_TRUE(passo(QStringLiteral("2.21-modello-superbonus")));
  // The heading is extended once: the eleventh replacement no longer finds its text.
  EXPECT_EQ(testo(superbonus),
            QString::fromUtf8("Art. 15) Responsabilità del Tecnico Abilitato \u2013 Limitazione della responsabilità ai casi di dolo o colpa "
                              "grave; presso il proprio studio in (^PROF-DATI-STUDIO^) impegnandosi a comunicare tempestivamente ogni sua "
                              "variazione. ."));
  // A model that is not there: skipped, no file made; one that cannot be read: its error box.
  shared::RisponditoreMessaggi::azzera();
  ASSERT_TRUE(passo(QStringLiteral("2.13o-modello-disciplinare-semplificato")));
  const QString mancante = archive::FileModello(file.path(), QStringLiteral("\\COMMON\\Disciplinare di incarico professionale semplificato.roviv"));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty());
  EXPECT_FALSE(QFile::exists(mancante));
  ASSERT_TRUE(QDir().mkpath(mancante));  // a folder where the model should be: it cannot be read
  ASSERT_TRUE(passo(QStringLiteral("2.13o-modello-disciplinare-semplificato")));
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().first(), QStringLiteral("Errore durante l'apertura ") + mancante + QLatin1Char('.'));
  EXPECT_TRUE(QFileInfo(mancante).isDir());
}

QUORLEN_SU_OGNI_MOTORE(TestiBaseArchivio);
