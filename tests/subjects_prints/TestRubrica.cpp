// The phone book: the range of initials, the contacts rule, the letter breaks with
// the letter tab, and the group's filter, printed on both engines.
#include "AmbienteStampe.h"
#include "subjects/prints/Rubrica.h"

#include <gtest/gtest.h>

using namespace subjects::prints;

namespace {

TEST(Rubrica, RangoDelleIniziali) {
  struct Caso {
    char16_t iniziale;
    const char *dalla, *alla;
    bool dentro;
  };
  const Caso casi[] = {
      {u'a', "", "", true},   {u'Z', "", "", true},    {u'1', "", "", true},  // "0" to "Z" by character code
      {u'[', "", "", false},  {u' ', "", "", false},   {u'È', "", "", false},
      {u'c', "C", "F", true}, {u'F', "C", "F", true},  {u'f', "C", "F", true},
      {u'b', "C", "F", false}, {u'g', "C", "F", false}, {u'e', "c", "f", true},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(InizialeNelRango(QChar(c.iniziale), QString::fromUtf8(c.dalla), QString::fromUtf8(c.alla)), c.dentro)
        << char(c.iniziale) << " " << c.dalla << "-" << c.alla;
  EXPECT_EQ(FiltroGruppoRubrica(0), QString());
  EXPECT_EQ(FiltroGruppoRubrica(6), QStringLiteral("ALTRISOGGETTI = 'SI'"));
  EXPECT_EQ(FiltroGruppoRubrica(7), QString());
}

class RubricaProva : public prova::Stampe {
 protected:
  // The book of the subjects of that group (the page's position) with these options,
  // written and opened as the dialog's "Stampa" does; the pages read back. The dialog
  // itself is walked from the print menu in TestPercorsoRubrica.
  QStringList stampa(OpzioniRubrica o, int gruppo = 0) {
    aperti.clear();
    db::Table soggetti;
    soggetti.setSession(&dati());
    soggetti.setTableName(QStringLiteral("SOGGETTI"));
    soggetti.setReadOnly(true);
    QString errore;
    EXPECT_TRUE(soggetti.open(&errore)) << errore.toStdString();
    if (const QString filtro = FiltroGruppoRubrica(gruppo); !filtro.isEmpty()) {
      EXPECT_TRUE(soggetti.setFilter(filtro));
    }
    if (o.intestazione.isEmpty()) o.intestazione = QStringLiteral("Studio Tecnico Bassi");
    EXPECT_TRUE(ScriviEApriStampa(RubricaTelefonica(soggetti, o), QStringLiteral("Rubrica")));
    QStringList pagine = pagineAperte();
    for (QString& t : pagine) t = prova::righeSemplici(t);
    return pagine;
  }
};

TEST_P(RubricaProva, IntervalloRecapitiEGruppo) {
  soggetto(QStringLiteral("cubo"), {{"TELUFF1", "1"}, {"NOTETELUFF1", "centralino"}, {"TELABI1", "2"}});
  soggetto(QStringLiteral("Dado"), {{"NOME", "Ugo"}, {"NATURA", "PERSONA FISICA"}, {"NOTECELLULARE1", "solo nota"}, {"PEC", "d@pec.it"}});
  soggetto(QStringLiteral("elmo"), {{"SITOWEB", "www.elmo.it"}});  // only a web site
  soggetto(QStringLiteral("Fico"), {{"NOME", "Ada"}, {"NATURA", "PERSONA GIURIDICA"}, {"EMAIL1", "f@x.it"}, {"ALTRISOGGETTI", "SI"}});
  soggetto(QStringLiteral("Gatto"), {{"TELUFF1", "3"}});
  soggetto(QStringLiteral("[Nota]"), {{"TELUFF1", "4"}});
  soggetto(QString::fromUtf8("Èlite"), {{"TELUFF1", "5"}});

  QStringList pagine = stampa({});
  ASSERT_EQ(aperti, QStringList{FileStampa(QStringLiteral("Rubrica"))});
  QString t = pagine.join(QStringLiteral("\r\n"));
  EXPECT_TRUE(t.startsWith(QStringLiteral("RUBRICA TELEFONICA Studio Tecnico Bassi"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Pagina 1 di 1")));
  for (const char* dentro : {"cubo", "Dado Ugo", "Fico", "Gatto", "ufficio: 1 (centralino) casa: 2", "cell. 1: solo nota",
                             "pec: d@pec.it"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(dentro))) << dentro << "\n" << t.toStdString();
  for (const char* fuori : {"elmo", "[Nota]", "Èlite", "Fico Ada"}) EXPECT_FALSE(t.contains(QString::fromUtf8(fuori))) << fuori;

  // C to F, with the subjects without contacts.
  OpzioniRubrica daCaF;
  daCaF.dallaLettera = QStringLiteral("C");
  daCaF.allaLettera = QStringLiteral("F");
  daCaF.includiSenzaRecapiti = true;
  t = stampa(daCaF).join(QStringLiteral("\r\n"));
  for (const char* dentro : {"cubo", "Dado Ugo", "elmo", "Fico"}) EXPECT_TRUE(t.contains(QString::fromUtf8(dentro))) << dentro;
  EXPECT_FALSE(t.contains(QStringLiteral("Gatto")));

  // The page on "other subjects": only those.
  t = stampa({}, 6).join(QStringLiteral("\r\n"));
  EXPECT_TRUE(t.contains(QStringLiteral("Fico")));
  EXPECT_FALSE(t.contains(QStringLiteral("cubo")));
}

TEST_P(RubricaProva, SaltiPerLettera) {
  for (const char* n : {"Rossi", "rosa", "Sala", "Sole", "Tana"}) soggetto(QLatin1String(n), {{"TELUFF1", "1"}});
  OpzioniRubrica o;
  o.dallaLettera = QStringLiteral("R");
  o.saltoPagina = true;
  o.letteraInTesta = true;
  const QStringList pagine = stampa(o);
  ASSERT_EQ(pagine.size(), 3) << pagine.join(QStringLiteral("\n----\n")).toStdString();
  // The current letter starts as the typed R: "rosa" stays with "Rossi"; S and T start pages.
  EXPECT_TRUE(pagine[0].contains(QStringLiteral("Rossi")) && pagine[0].contains(QStringLiteral("rosa")));
  EXPECT_TRUE(pagine[1].contains(QStringLiteral("Sala")) && pagine[1].contains(QStringLiteral("Sole")));
  EXPECT_TRUE(pagine[2].contains(QStringLiteral("Tana")));
  // The letter tab of each page at the right end of its first entry's line.
  EXPECT_EQ(pagine[0].split(QStringLiteral("\r\n")).value(1), QStringLiteral("rosa R"));  // the default order ignores case
  EXPECT_EQ(pagine[1].split(QStringLiteral("\r\n")).value(1), QStringLiteral("Sala S"));
  EXPECT_EQ(pagine[2].split(QStringLiteral("\r\n")).value(1), QStringLiteral("Tana T"));
  EXPECT_TRUE(pagine[2].contains(QStringLiteral("Pagina 3 di 3")));
}

QUORLEN_SU_OGNI_MOTORE(RubricaProva);

}  // namespace
