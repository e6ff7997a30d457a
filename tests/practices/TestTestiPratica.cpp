// The one-line texts of the practice record: archive numbers from the pattern, linked
// parcels, property descriptions, iter node texts and looks, the task status text.

#include "ArchivioPratiche.h"

#include "practices/routines/ArchivioPratica.h"
#include "practices/routines/RighePratica.h"
#include "practices/routines/TestiIter.h"
#include "shared/dati/DatiCatastali.h"

#include <gtest/gtest.h>

using namespace practices;

namespace {

// Checks the functions that turn practice data into short texts, icon numbers and cell styles,
// mostly from tables that pair an input with its exact output. The iter cases start from one plain
// task at depth 1 and change its fields. The archive number case passes the counter as a callback
// and counts its calls: a pattern without a number must not use one up, and a pattern with two
// must show the same value in both places.
TEST(NumeroArchivio, SegnapostiEContatore) {
  struct Caso {
    const char* formato;
    qint64 valore;
    const char* atteso;
    int estrazioni;
  };
  const Caso casi[] = {{"$NUM-ZERI$/$ANNO$", 27, "0027/2021", 1},
                       {"$NUM-ZERI$/$ANNO$", 12345, "12345/2021", 1},  // a longer number is not cut
                       {"", 27, "0027/2021", 1},                       // the default pattern
                       {"P-$NUM$-$NUM-ZERI$", 7, "P-7-0007", 1},       // drawn once for both
                       {"ARCH/$ANNO$", 7, "ARCH/2021", 0}};            // no number: no draw
  for (const Caso& c : casi) {
    int estrazioni = 0;
    const QString t = ComponiNumeroArchivio(QString::fromLatin1(c.formato), 2021, [&] {
      ++estrazioni;
      return c.valore;
    });
    EXPECT_EQ(t.toStdString(), c.atteso) << c.formato;
    EXPECT_EQ(estrazioni, c.estrazioni) << c.formato;
  }
}

// Each row holds sheet, parcel and sub, separated by tabs. A missing part takes its own words with
// it, so an empty sheet leaves "345" with no slash. One parcel reads "al mappale", several read
// "ai mappali" with "e" before the last.
TEST(DatiCatastali, RigheGraffate) {
  const std::pair<const char*, const char*> casi[] = {
      {"12\t345\t6\r\n12\t346\t", "graffato ai mappali foglio 12/345 sub. 6 e foglio 12/346"},
      {"\t345\t", "graffato al mappale 345"},
      {"\t\t\r\n\r\n", ""},  // rows with three empty parts are no parcel
      {"1\t2\t\r\n1\t3\t\r\n1\t4\t5", "graffato ai mappali foglio 1/2, foglio 1/3 e foglio 1/4 sub. 5"},
      {"7\t\t3", "graffato al mappale foglio 7 sub. 3"}};
  for (auto [righe, atteso] : casi)
    EXPECT_EQ(shared::DescriviDatiCatastali(QString::fromUtf8(righe)).toStdString(), atteso) << righe;
}

TEST(IconeDocumenti, PerEstensione) {
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".PDF")), 12);
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".ROVIV")), 11);
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".JPEG")), 28);
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".DOCX")), 29);
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".KOPRX")), 32);
  // 1 is also the result for an unknown extension, so a lower-case one loses its icon without any
  // error.
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".pdf")), 1);  // callers upper-case first
  EXPECT_EQ(IndiceIconaDocumento(QStringLiteral(".XYZ")), 1);
}

TEST(TestiPraticaEdilizia, NumeriEDate) {
  const QDate d(2020, 2, 3), a(2020, 5, 6);
  EXPECT_EQ(TestoPraticaEdilizia("SCIA", "12", d, "", {}), QStringLiteral("SCIA, num. 12 del 03/02/2020"));
  EXPECT_EQ(TestoPraticaEdilizia("PDC", "", d, "44", a), QStringLiteral("PDC, del 03/02/2020, concessione num. 44 del 06/05/2020"));
  // With no number and no first date, the second date takes the place of the first and the
  // "concessione" part is left out.
  EXPECT_EQ(TestoPraticaEdilizia("CILA", "", {}, "", a), QStringLiteral("CILA, del 06/05/2020"));
}

NodoIter incombenza() {
  NodoIter n;
  n.profondita = 1;
  n.descrizione = QStringLiteral("Rilievo");
  return n;
}

// The table fixes the order of the parts: description, then state in braces, then notes in square
// brackets. A date alone is enough to count as done, and an assignee id without a login adds
// nothing to the text.
TEST(NodiIter, TestiPerStato) {
  struct Caso {
    const char* nome;
    std::function<void(NodoIter&)> imposta;
    const char* testo;
  };
  const Caso casi[] = {
      {"semplice", [](NodoIter&) {}, "Rilievo"},
      {"fatta", [](NodoIter& n) { n.fattoDa = 3; n.loginFattoDa = "MROSSI"; n.fattoIl = QDate(2021, 2, 1); },
       "Rilievo {FATTO DA MROSSI IL 01/02/2021}"},
      {"fattaSenzaData", [](NodoIter& n) { n.fattoDa = 3; n.loginFattoDa = "MROSSI"; }, "Rilievo {FATTO DA MROSSI}"},
      {"soloData", [](NodoIter& n) { n.fattoIl = QDate(2021, 2, 1); }, "Rilievo {FATTO IL 01/02/2021}"},
      // Done wins over assignee and due date.
      {"fattaEAssegnata", [](NodoIter& n) { n.fattoIl = QDate(2021, 2, 1); n.assegnatoA = 4; n.loginAssegnato = "ABIANCHI"; },
       "Rilievo {FATTO IL 01/02/2021}"},
      {"assegnataInScadenza",
       [](NodoIter& n) { n.assegnatoA = 4; n.loginAssegnato = "ABIANCHI"; n.scadenza = QDate(2021, 4, 30); },
       "Rilievo {ABIANCHI} {SCADE IL 30/04/2021}"},
      {"assegnatarioSconosciuto", [](NodoIter& n) { n.assegnatoA = 99; }, "Rilievo"},
      {"conNote", [](NodoIter& n) { n.note = "chiamare prima"; n.scadenza = QDate(2021, 4, 30); },
       "Rilievo {SCADE IL 30/04/2021} [Note: chiamare prima]"},
  };
  for (const Caso& c : casi) {
    // A fresh task for each case, so fields set by one row cannot leak into the next.
    NodoIter n = incombenza();
    c.imposta(n);
    EXPECT_EQ(TestoNodoIter(n).toStdString(), c.testo) << c.nome;
  }
}

TEST(NodiIter, IconeEStili) {
  using C = StileNodoIter::Colore;
  NodoIter passo;
  EXPECT_EQ(IconaNodoIter(passo), 0);
  NodoIter doc;
  doc.profondita = 2;
  // The export names match in either letter case, and ".roviv" gets the same icon as no model at
  // all. That last row stays in doc after the loop, so the style checks below run on a node that
  // has a model.
  const std::pair<const char*, int> modelli[] = {{"", 2}, {"modulo.pdf", 5}, {"Esportazione KO.P.R. II", 6},
                                                 {"ESPORTAZIONE DO.C.FA.", 7}, {"lettera.roviv", 2}};
  for (auto [m, i] : modelli) {
    doc.modello = QString::fromUtf8(m);
    EXPECT_EQ(IconaNodoIter(doc), i) << m;
  }
  // A model: highlighted and underlined unless focused.
  EXPECT_EQ(DisegnaCellaIter(doc, false).colore, C::Evidenziato);
  EXPECT_TRUE(DisegnaCellaIter(doc, false).sottolineato);
  EXPECT_EQ(DisegnaCellaIter(doc, true).colore, C::Normale);
  // A done task is struck out and grey; one with a due date is red even before it.
  NodoIter t = incombenza();
  // A date far ahead keeps the check independent of the day it runs.
  t.scadenza = QDate(2099, 1, 1);
  EXPECT_EQ(DisegnaCellaIter(t, false).colore, C::Rosso);
  // The due date is still set here, so grey shows that done takes precedence over red.
  t.fattoDa = 2;
  EXPECT_TRUE(DisegnaCellaIter(t, false).barrato);
  EXPECT_EQ(DisegnaCellaIter(t, false).colore, C::Spento);
  EXPECT_TRUE(DisegnaCellaIter(t, true).barrato);
  // A step is struck out only with tasks, all done.
  passo.conFigli = false;
  passo.figliTuttiFatti = false;
  EXPECT_FALSE(DisegnaCellaIter(passo, false).barrato);
  // Both flags are needed: a step without tasks must not look finished.
  passo.conFigli = passo.figliTuttiFatti = true;
  EXPECT_TRUE(DisegnaCellaIter(passo, false).barrato);
}

// Unlike the node text, the status keeps the assignee next to who did the task, one sentence a
// line, each with a leading space and CRLF between them.
TEST(NodiIter, StatoIncombenza) {
  NodoIter n = incombenza();
  EXPECT_EQ(TestoStatoIncombenza(n), QString());
  n.assegnatoA = 4;
  n.loginAssegnato = QStringLiteral("ABIANCHI");
  EXPECT_EQ(TestoStatoIncombenza(n), QStringLiteral(" Assegnato a ABIANCHI."));
  n.fattoDa = 3;
  n.loginFattoDa = QStringLiteral("MROSSI");
  n.fattoIl = QDate(2021, 2, 1);
  EXPECT_EQ(TestoStatoIncombenza(n), QStringLiteral(" Assegnato a ABIANCHI.\r\n Fatto da MROSSI il 01/02/2021."));
  // The login is left filled in on purpose: the id decides, and 0 hides the assignee. The empty
  // date drops only its "il" part.
  n.assegnatoA = 0;
  n.fattoIl = {};
  EXPECT_EQ(TestoStatoIncombenza(n), QStringLiteral(" Fatto da MROSSI."));
}

// A single property stays inline with a trailing space. From two on, each gets a dashed line: the
// last but one ends in " e", earlier ones in ";" and the last in a full stop and a newline.
TEST(ElencoImmobili, UnoOPiu) {
  EXPECT_EQ(TestoElencoImmobili({"a"}), QStringLiteral("a "));
  EXPECT_EQ(TestoElencoImmobili({"a", "b"}), QStringLiteral("- a e\n- b.\n"));
  EXPECT_EQ(TestoElencoImmobili({"a", "b", "c"}), QStringLiteral("- a;\n- b e\n- c.\n"));
}

}  // namespace
