// Print models: the element row, names, management on both engines, the upgrade of
// older model tables.
#include "archive/Ristruttura.h"
#include "platform/db/Query.h"
#include "printing/GestioneModelli.h"
#include "printing/ModelloStampa.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

using namespace printing;

namespace {

// Windows keeps red in the lowest byte and blue in the highest, so pure blue is 0xFF0000 and not
// 255. White reads the same in either order; the round trip uses three different components (12,
// 34, 56) because swapped channels would show there.
TEST(ColoriModello, IlRossoPuroVale255EIlBluEInAlto) {
  EXPECT_EQ(ColoreWindows(QColor(255, 0, 0)), 255);
  EXPECT_EQ(ColoreWindows(QColor(0, 0, 255)), 0xFF0000);
  EXPECT_EQ(ColoreDaWindows(255), QColor(255, 0, 0));
  EXPECT_EQ(ColoreDaWindows(16777215), QColor(255, 255, 255));
  EXPECT_EQ(ColoreDaWindows(ColoreWindows(QColor(12, 34, 56))), QColor(12, 34, 56));
}

// Accepted characters become upper case and the others an underscore, one for one: in "Caffè 2"
// both the è and the space turn into one, giving CAFF__2. What falls at the ends is dropped, so "
// ^Standard " gives STANDARD and "//" leaves nothing.
TEST(NomiModello, SoloLettereCifreESpazi) {
  struct Caso {
    const char* digitato;
    const char* sql;
  };
  for (const Caso& c : {Caso{"a/b", "A_B"}, Caso{"Nuovo modello", "NUOVO_MODELLO"}, Caso{" ^Standard ", "STANDARD"},
                        Caso{"Caff\u00e8 2", "CAFF__2"}, Caso{"x;DROP TABLE y", "X_DROP_TABLE_Y"}, Caso{"//", ""},
                        Caso{"", ""}}) {
    QString e;
    EXPECT_EQ(NomeSqlModello(QString::fromUtf8(c.digitato), &e), QString::fromLatin1(c.sql)) << c.digitato;
    // The error text is set exactly when the resulting name is empty: a digitato of "//" or ""
    // must explain itself, while a name that was merely altered must not.
    EXPECT_EQ(e.isEmpty(), *c.sql != 0) << c.digitato;
  }
  // The prefix tells the kinds of table apart: "_" for a fee note, "COP_" for a cover, "TMP_" plus
  // an identifier for a working copy. The working name keeps the model's own underscore, hence the
  // double one in TMP_7__A_B.
  EXPECT_EQ(TabellaModello(TipoModello::Parcella, QStringLiteral("a/b")), QStringLiteral("_A_B"));
  EXPECT_EQ(TabellaModello(TipoModello::Copertina, QStringLiteral("^Standard")), QStringLiteral("COP_STANDARD"));
  EXPECT_EQ(TabellaLavoro(QStringLiteral("7"), QStringLiteral("_A_B")), QStringLiteral("TMP_7__A_B"));
  // The way back from table to shown name turns underscores into spaces, so "a/b" is shown as "A
  // B". A table of another kind gives an empty name, which is how a caller can tell it is not a
  // fee-note model.
  EXPECT_EQ(NomeMostrato(TipoModello::Parcella, QStringLiteral("_a_b")), QStringLiteral("A B"));
  EXPECT_TRUE(NomeMostrato(TipoModello::Parcella, QStringLiteral("TMP_7__A_B")).isEmpty());
  EXPECT_TRUE(NomeMostrato(TipoModello::Parcella, QStringLiteral("COP_X")).isEmpty());
}

// The result sums the offsets of the ancestors and leaves out the element's own: element 3 gets 5
// + 10 and 6 + 20, while element 4, whose parent 99 does not exist, gets (0, 0) despite its left
// and top of 1.
TEST(PosizioneModello, SiFermaAlPadreMancanteEDopo500Passi) {
  Modello m(4);
  m[0] = {.id = 1, .padre = -1, .left = 10, .top = 20};
  m[1] = {.id = 2, .padre = 1, .left = 5, .top = 6};
  m[2] = {.id = 3, .padre = 2};
  m[3] = {.id = 4, .padre = 99, .left = 1, .top = 1};
  EXPECT_EQ(PosizioneAssoluta(m, m[2]), QPointF(15, 26));
  EXPECT_EQ(PosizioneAssoluta(m, m[3]), QPointF(0, 0));
  // Two elements that are each other's parent would be climbed for ever. Each step adds 1, so an x
  // of 500 shows the climb ending after exactly 500 steps.
  Modello ciclo(2);
  ciclo[0] = {.id = 1, .padre = 2, .left = 1};
  ciclo[1] = {.id = 2, .padre = 1, .left = 1};
  EXPECT_EQ(PosizioneAssoluta(ciclo, ciclo[0]).x(), 500);
}

class GestioneModelli : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // The slot lives outside the fixture, so it is filled after the base set-up and emptied again
    // in TearDown; otherwise the function would stay registered for tests that run later.
    shared::ServiziAree::stampe().ricostruisciTabella = archive::RicostruisciTabella;
  }
  void TearDown() override {
    shared::ServiziAree::stampe().ricostruisciTabella = {};
    ProvaArchivio::TearDown();
  }
  QStringList modelli() { return ElencoModelli(dati(), TipoModello::Parcella); }
  // Every PADRE of the table names a row of it.
  bool legamiIntegri(const QString& tabella) {
    // Two counts are needed: no row may point to a missing parent, and at least one row must have
    // a parent. Without the second, an empty table or one holding just roots (PADRE -1) would
    // pass. Table names are joined into the text because SQL parameters cannot stand for
    // identifiers.
    return db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM ") + tabella +
                                  QStringLiteral(" F WHERE F.PADRE <> -1 AND NOT EXISTS (SELECT 1 FROM ") + tabella +
                                  QStringLiteral(" P WHERE P.IDUNICO = F.PADRE)"))
               .toInt() == 0 &&
           db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM ") + tabella + QStringLiteral(" WHERE PADRE <> -1")).toInt() > 0;
  }
};

// The steps build on each other: the model made first is the source of the copy, the copy is
// renamed to STANDARD, and that one is damaged and restored. Moving a step changes the lists
// expected further down.
TEST_P(GestioneModelli, NuovoDuplicaRinominaEliminaERipristina) {
  QString e;
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Parcella, QStringLiteral("Nuovo modello"), &e))
      << e.toStdString();
  EXPECT_FALSE(NuovoModello(dati(), sistemaSessione(), TipoModello::Parcella, QStringLiteral("Nuovo modello"), &e));
  EXPECT_EQ(e, QStringLiteral("Il modello NUOVO MODELLO è già esistente. Impossibile continuare."));
  EXPECT_TRUE(legamiIntegri(QStringLiteral("_NUOVO_MODELLO")));

  ASSERT_TRUE(DuplicaModello(dati(), TipoModello::Parcella, QStringLiteral("NUOVO MODELLO"), QStringLiteral("a/b"), &e))
      << e.toStdString();
  // This cover and the working copy made next are decoys: both live in the same archive as the
  // fee-note models and must stay out of their list.
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Copertina, QStringLiteral("^Standard"), &e))
      << e.toStdString();
  ASSERT_TRUE(CopiaRigheModello(dati(), QStringLiteral("_A_B"), {}, dati(), TabellaLavoro(QStringLiteral("1"), QStringLiteral("_A_B")), &e));
  EXPECT_EQ(modelli(), (QStringList{QStringLiteral("A B"), QStringLiteral("NUOVO MODELLO")}));
  EXPECT_EQ(ElencoModelli(dati(), TipoModello::Copertina), QStringList{QStringLiteral("STANDARD")});

  // The copy keeps the keys and the counter goes on past them.
  const qint64 massimo = db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM _A_B")).toLongLong();
  // The insert gives no IDUNICO, so the table's counter picks it. Had the copy left the counter at
  // its start, the new key would collide with a copied one or fall below the maximum.
  esegui(QStringLiteral("INSERT INTO _A_B (PADRE, TIPO) VALUES (-1, 2)"));
  EXPECT_GT(db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM _A_B")).toLongLong(), massimo);
  EXPECT_TRUE(legamiIntegri(QStringLiteral("_A_B")));

  ASSERT_TRUE(RinominaModello(dati(), TipoModello::Parcella, QStringLiteral("A B"), QStringLiteral("Standard"), &e))
      << e.toStdString();
  // Existing names are compared after conversion, so the lower-case "nuovo modello" meets NUOVO
  // MODELLO and is refused. The list that follows shows both models still in place.
  EXPECT_FALSE(RinominaModello(dati(), TipoModello::Parcella, QStringLiteral("STANDARD"), QStringLiteral("nuovo modello"), &e));
  EXPECT_EQ(modelli(), (QStringList{QStringLiteral("NUOVO MODELLO"), QStringLiteral("STANDARD")}));

  // A restore replaces the rows with the factory model's, links included.
  esegui(QStringLiteral("DELETE FROM _STANDARD WHERE TIPO = 1"));
  // Confirms that the deletion really orphaned some rows; without it the check after the restore
  // could pass with nothing restored.
  EXPECT_FALSE(legamiIntegri(QStringLiteral("_STANDARD")));
  ASSERT_TRUE(ReimpostaModello(dati(), sistemaSessione(), QStringLiteral("STANDARD"), {}, &e)) << e.toStdString();
  EXPECT_TRUE(legamiIntegri(QStringLiteral("_STANDARD")));
  // The row inserted by hand into _A_B followed the table through its rename. Equal counts show
  // that the restore removed it as well as bringing back the deleted rows.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM _STANDARD")).toInt(),
            db::scalar(sistemaSessione(), QStringLiteral("SELECT COUNT(*) FROM MODELLIPARCELLE WHERE NOMEMODELLO = 'STANDARD'")).toInt());
  // An unknown factory model makes the restore fail, and the list after it shows that the model's
  // table was not lost on the way.
  EXPECT_FALSE(ReimpostaModello(dati(), sistemaSessione(), QStringLiteral("NUOVO MODELLO"), QStringLiteral("INESISTENTE"), &e));
  EXPECT_EQ(modelli(), (QStringList{QStringLiteral("NUOVO MODELLO"), QStringLiteral("STANDARD")}));

  ASSERT_TRUE(EliminaModello(dati(), TipoModello::Parcella, QStringLiteral("NUOVO MODELLO"), &e)) << e.toStdString();
  EXPECT_FALSE(EliminaModello(dati(), TipoModello::Parcella, QStringLiteral("NUOVO MODELLO"), &e));
  EXPECT_EQ(e, QStringLiteral("Impossibile eliminare il modello"));
  EXPECT_EQ(modelli(), QStringList{QStringLiteral("STANDARD")});
}

// The old table is upgraded twice. The first run adds columns and fills them by element type; the
// second finds the structure current and must touch nothing but captions.
TEST_P(GestioneModelli, AggiornaStrutturaDiUnModelloVecchio) {
  // An older model: no per-page geometry, rights, border colour or stamp flags; short texts.
  dati().createTable(testsupport::definizione("_VECCHIO",
                                              {{"IDUNICO", '+'}, {"PADRE", 'I'}, {"TIPO", 'I'}, {"CAPTION", 'A', 100},
                                               {"TABELLA", 'A', 20}, {"FONTCOLOR", 'I'}},
                                              {"*Primario:IDUNICO"}));
  // At 150 characters this is over the old CAPTION size of 100 and within the new 200, so it is
  // written after the upgrade.
  const QString lungo = QString(150, QLatin1Char('x'));
  struct Riga {
    int tipo;
    const char* caption;
    const char* tabella;
  };
  // Keys follow the order of insertion, which later queries rely on: IDUNICO 3 is the row with the
  // two VAT texts.
  for (const Riga& r : {Riga{1, "", ""}, Riga{2, "$FATTURE.DESCTIPODOC$ n. $FATTURE.NUMDOCUMENTO$ del", "FATTURE"},
                        Riga{2, "iva 20% e I.V.A. 20%", ""}, Riga{3, "$FATTURE.DESCTIPODOC$  n.  $FATTURE.NUMDOCUMENTO$", ""},
                        Riga{5, "REGIMEFISCALE", ""}, Riga{7, "Imponibile", ""}})
    esegui(QStringLiteral("INSERT INTO _VECCHIO (PADRE, TIPO, CAPTION, TABELLA, FONTCOLOR) VALUES (-1, ?, ?, ?, 5)"),
           {r.tipo, QString::fromUtf8(r.caption), QString::fromUtf8(r.tabella)});
  QString e;
  ASSERT_TRUE(AggiornaStrutturaModello(dati(), QStringLiteral("_VECCHIO"), &e)) << e.toStdString();
  db::TableDef def;
  ASSERT_TRUE(dati().describeTable(QStringLiteral("_VECCHIO"), &def));
  for (const char* c : {"UGUALEPERTUTTE", "TRASPARENTE", "TOPFIRST", "HEIGHTLAST", "STAMPADIRAPP", "BORDERCOLOR", "STAMPABOLLO"})
    EXPECT_TRUE(def.field(QString::fromLatin1(c))) << c;
  EXPECT_EQ(def.field(QStringLiteral("CAPTION"))->size, 200);
  EXPECT_EQ(def.field(QStringLiteral("TABELLA"))->size, 30);
  esegui(QStringLiteral("UPDATE _VECCHIO SET CAPTION = ? WHERE TIPO = 7"), {lungo});

  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT TIPO, CAPTION, TABELLA, UGUALEPERTUTTE, TRASPARENTE, STAMPADIRAPP, BORDERCOLOR, FONTCOLOR, "
                          "STAMPABOLLO FROM _VECCHIO ORDER BY IDUNICO"));
  ASSERT_TRUE(q.open());
  QStringList righe;
  // One line per row: type, first 30 characters of the caption, table, four flags, border colour,
  // font colour. The flags are UGUALEPERTUTTE, TRASPARENTE, STAMPADIRAPP and STAMPABOLLO, in that
  // order. NULL is spelled out for TABELLA and shown as "-" for the border, so it cannot be
  // mistaken for an empty text or a 0.
  for (; !q.eof(); q.next())
    righe << QStringLiteral("%1|%2|%3|%4%5%6%7|%8|%9")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString().left(30), q.value(2).isNull() ? QStringLiteral("NULL") : q.value(2).toString())
                 .arg(int(q.value(3).toBool()))
                 .arg(int(q.value(4).toBool()))
                 .arg(int(q.value(5).toBool()))
                 .arg(int(q.value(8).toBool()))
                 .arg(q.value(6).isNull() ? QStringLiteral("-") : q.value(6).toString())
                 .arg(q.value(7).toInt());
  // Type 1 becomes transparent, with border 0 and font colour 16777215 in place of 5. Type 2 loses
  // its table, even where it was FATTURE, and type 5 gains FATTURE. Type 3 reads 1011: all flags
  // but TRASPARENTE. The pair of type and number fields merges into one with single or double
  // spaces around "n.".
  EXPECT_EQ(righe, (QStringList{
                       QStringLiteral("1|||0100|0|16777215"),
                       QStringLiteral("2|$FATTURE.DESCTIPONUMDOC$ del|NULL|0000|-|5"),
                       QStringLiteral("2|IVA $FATTURE.ALIQUOTAIVA$ e I.|NULL|0000|-|5"),
                       QStringLiteral("3|$FATTURE.DESCTIPONUMDOC$||1011|-|5"),
                       QStringLiteral("5|REGIMEFISCALE|FATTURE|0000|-|5"),
                       QStringLiteral("7|xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx||1000|-|5"),
                   }));
  // The list above cuts this caption at 30 characters, so the second replacement is checked here
  // on the whole text.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT CAPTION FROM _VECCHIO WHERE IDUNICO = 3")).toString(),
            QStringLiteral("IVA $FATTURE.ALIQUOTAIVA$ e I.V.A. $FATTURE.ALIQUOTAIVA$"));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT CAPTION FROM _VECCHIO WHERE TIPO = 7")).toString(), lungo);

  // A current table: only the captions change; the flags set by hand stay.
  esegui(QStringLiteral("UPDATE _VECCHIO SET UGUALEPERTUTTE = ?, CAPTION = 'IVA 20%' WHERE TIPO = 7"), {false});
  ASSERT_TRUE(AggiornaStrutturaModello(dati(), QStringLiteral("_VECCHIO"), &e)) << e.toStdString();
  db::TableDef dopo;
  ASSERT_TRUE(dati().describeTable(QStringLiteral("_VECCHIO"), &dopo));
  // Equal field lists show that a second run neither adds nor resizes a column.
  EXPECT_EQ(dopo.fields, def.fields);
  // The first run had set this flag for type 7; the false written by hand must not be taken for a
  // missing value and filled again.
  EXPECT_FALSE(db::scalar(dati(), QStringLiteral("SELECT UGUALEPERTUTTE FROM _VECCHIO WHERE TIPO = 7")).toBool());
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT CAPTION FROM _VECCHIO WHERE TIPO = 7")).toString(),
            QStringLiteral("IVA $FATTURE.ALIQUOTAIVA$"));
}

// Tests written with TEST_P do not run until their suite is instantiated; the plain TESTs above
// need no such line.
QUORLEN_SU_OGNI_MOTORE(GestioneModelli);

}  // namespace
