// The directory of public offices: the keep-together estimate, the staff texts and
// the framed print with its continuation, on both engines (the page as a person uses
// it: TestPercorsoRubricaUffici.cpp).
#include "AmbienteStampe.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/moduli/Pagina.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/directory/PaginaRubricaUffici.h"
#include "subjects/directory/StampaRubricaUffici.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace subjects::directory;

namespace {

// Neither function needs an archive, so this is a plain TEST that runs once, outside the engine
// parameter of the fixture below.
TEST(RubricaUffici, RigheETestiAddetti) {
  Ufficio minimo;
  minimo.nome = QStringLiteral("Catasto");
  // An exact 4 still gives 5, so the result is no plain rounding up; 15.5 in the fuller case gives
  // 15 + 1 = 16.
  EXPECT_EQ(RigheUfficio(minimo), 5);  // 1.5 + 1 + 1.5 = 4, then whole part + 1
  Ufficio pieno = minimo;
  pieno.sede = QStringLiteral("Forlì");
  pieno.indirizzo = pieno.telefoni = pieno.sitoWeb = QStringLiteral("x");
  pieno.orari = {QString(), QString(), QString(), QString(), QString(), QStringLiteral("9-12")};
  pieno.addetti.resize(60);
  EXPECT_EQ(RigheUfficio(pieno), 16);  // 2.5 + 1 + 1 + 1 + 1 + 5.5 + 2 + 1.5 = 15.5: staff count two lines whatever their number
  const struct {
    Addetto a;
    const char* atteso;
  } casi[] = {
      {{"Geometra", " Neri ", "0543 1", "", "n@x.it"}, "Neri (Geometra) Tel. 0543 1 e-mail: n@x.it"},
      {{" Dirigente ", "", "", "333", ""}, "Dirigente Cell. 333"},
      {{"", "Bianchi", "", "", ""}, "Bianchi"},
      {{"", "", "", "", ""}, ""},
  };
  // The fields are role, name, phone, mobile and e-mail. Blanks round a value go, an empty contact
  // leaves no label behind, and a role without a name stands in the name's place without brackets.
  for (const auto& c : casi) EXPECT_EQ(TestoAddetto(c.a), QString::fromUtf8(c.atteso));
}

// Two offices cover the extremes: Catasto has a seat, contacts, hours and 80 staff, while Comune
// has no seat, no hours and two incomplete staff rows.
class PaginaUffici : public prova::Stampe {
 protected:
  void SetUp() override {
    prova::Stampe::SetUp();
    // An ASSERT that fails in the base SetUp leaves only that function, so without this check the
    // inserts below would run on an archive that was never made ready.
    if (HasFatalFailure() || IsSkipped()) return;
    QString errore;
    for (const char* t : {"RUBRICAUFFICI", "RUBRICAUFFICISOGGETTI"})
      ASSERT_EQ(archive::CreaTabelleArchivio(main->SessionDATA, main->SessionSYSTEM, cartellaFile.path(),
                                             QString::fromLatin1(t), false, &errore),
                archive::EsitoCreazione::Eseguita)
          << errore.toStdString();
    catasto = ufficio(QStringLiteral("Catasto"), QStringLiteral("Forlì"),
                      {{"TELEFONI", "0543 1"}, {"FAX", "0543 2"}, {"EMAIL", "catasto@x.it"}, {"ORARISAB", "9-12"}});
    comune = ufficio(QStringLiteral("Comune"), QString(), {{"TELEFONI", "0547 3"}});
    // The order number and the number in the name agree, so a printed "80. Addetto 80" shows that
    // the order held across the page break.
    for (int i = 0; i < 80; ++i) addetto(catasto, i + 1, QStringLiteral("Tecnico"), QStringLiteral("Addetto %1").arg(i + 1));
    addetto(comune, 1, QStringLiteral("Responsabile"), QString());
    addetto(comune, 2, QString(), QString());
  }
  // Column names go into the SQL text and values are bound. Both lists grow in the same loop, so
  // they stay aligned: Catasto has 2 + 4 = 6 columns and 6 question marks.
  qint64 ufficio(const QString& nome, const QString& sede, const QVariantMap& altri) {
    QStringList campi{QStringLiteral("NOMEUFFICIO"), QStringLiteral("SEDEUFFICIO")};
    QVariantList valori{nome, sede};
    for (auto it = altri.cbegin(); it != altri.cend(); ++it) {
      campi << it.key();
      valori << it.value();
    }
    esegui(QStringLiteral("INSERT INTO RUBRICAUFFICI (%1) VALUES (%2)")
               .arg(campi.join(QStringLiteral(", ")), QStringList(campi.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           valori);
    // Read straight after the insert, the highest IDUNICO is taken as the new row's key; another
    // insert in between would give the wrong office.
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM RUBRICAUFFICI")).toLongLong();
  }
  void addetto(qint64 ufficio, int ordine, const QString& qualifica, const QString& nome) {
    esegui(QStringLiteral("INSERT INTO RUBRICAUFFICISOGGETTI (IDUFFICIO, ORDINE, QUALIFICA, SOGGETTO) VALUES (?, ?, ?, ?)"),
           {ufficio, ordine, qualifica, nome});
  }
  // Returns null when the page is missing or of another type. ASSERT cannot be used in a function
  // that returns a value, so the caller must check the pointer.
  std::unique_ptr<PaginaRubricaUffici> apriPagina() {
    registraPaginaRubricaUffici();
    std::unique_ptr<shared::Pagina> p = shared::RegistroPagine::crea(shared::TipoPagina::RubricaUffici);
    auto* r = qobject_cast<PaginaRubricaUffici*>(p.get());
    EXPECT_TRUE(r);
    if (!r) return nullptr;
    // Ownership moves only once the cast has succeeded; until then p still deletes the page on the
    // early return.
    p.release();
    std::unique_ptr<PaginaRubricaUffici> uffici(r);
    EXPECT_TRUE(uffici->carica());
    uffici->resize(1000, 900);
    uffici->show();
    return uffici;
  }
  qint64 catasto = 0, comune = 0;
};

TEST_P(PaginaUffici, StampaConSegue) {
  accedi(QStringLiteral("7777777777777777"));
  auto p = apriPagina();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->titolo(), QStringLiteral("Rubrica uffici"));
  // The print is started through the page's command entry, so the file found in aperti also proves
  // that the command reaches it.
  ASSERT_TRUE(p->Trafficator(13, 0));
  ASSERT_EQ(aperti, QStringList{subjects::prints::FileStampa(QStringLiteral("Rubrica uffici"))});
  pdf::TestoPdf pdf;
  QStringList pagine = pagineAperte(&pdf);
  for (QString& t : pagine) t = prova::righeSemplici(t);
  ASSERT_EQ(pagine.size(), 2) << pagine.join(QStringLiteral("\n----\n")).toStdString();
  prova::salvaPagina(pdf, 1, "rubrica-uffici");
  const QString& uno = pagine[0];
  // Only ORARISAB is filled, yet "lun:" is expected too: one day with hours is enough to print the
  // table with a day that has none.
  for (const char* atteso : {"RUBRICA UFFICI 04/05/2026", "Ufficio: Catasto", "Sede: Forlì", "Telefoni: 0543 1", "Fax: 0543 2",
                             "e-mail: catasto@x.it", "ORARI DI APERTURA AL PUBBLICO", "lun:", "sab: 9-12",
                             "NOMINATIVI E QUALIFICHE", "1. Addetto 1 (Tecnico)", "Studio Tecnico Bassi Pagina 1 di 2"})
    EXPECT_TRUE(uno.contains(QString::fromUtf8(atteso))) << atteso << "\n" << uno.toStdString();
  // The staff list runs over the page end and goes on under the office's name and seat.
  const QString& due = pagine[1];
  EXPECT_TRUE(due.contains(QStringLiteral("... segue Catasto (Forlì)"))) << due.toStdString();
  EXPECT_TRUE(due.contains(QStringLiteral("80. Addetto 80 (Tecnico)")));
  // The office without seat: its role-only member takes number 1, the empty one none.
  const QString blocco = due.mid(due.indexOf(QStringLiteral("Ufficio: Comune")));
  EXPECT_TRUE(blocco.contains(QStringLiteral("1. Responsabile")));
  // The search is limited to Comune's block because Catasto's entries would match as well: "72.
  // Addetto 72" contains "2. ".
  EXPECT_FALSE(blocco.contains(QStringLiteral("2. ")));
  EXPECT_FALSE(blocco.contains(QStringLiteral("ORARI DI APERTURA AL PUBBLICO")));  // no hours: no table
}

QUORLEN_SU_OGNI_MOTORE(PaginaUffici);

}  // namespace
