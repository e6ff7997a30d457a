/*
 * Fills a small archive for each test and hands out declarations that work on it. SetUp inserts
 * subjects, parties and properties under the practice kPratica, and nuova ties a new declaration
 * to that same practice. imposta then changes single rows of a declaration's tables, found by
 * their key.
 */
#include "ArchivioDocfa.h"

namespace prova {

void ArchivioDocfa::SetUp() {
  ProvaArchivio::SetUp();
  // A fatal failure or a skip in the base SetUp leaves only that function, so without this test
  // the inserts would still run.
  if (HasFatalFailure() || IsSkipped()) return;
  for (const char* t : {"SOGGETTI", "PARTI", "IMMOBILI", "PRATICHE"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, CODFIS, UTENTI, ALBO, NUMEROALBO, PSEDELEG, "
                        "TITOLOPROFESSIONALE) VALUES (1, 'Rossi', 'Marco', 'RSSMRC70A01A515X', 'SI', 'Geometri', '123', 'AQ', "
                        "'Geometra')"));
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, NATURA, LDINAS, PDINAS, DDINAS, SESSO, CODFIS, "
                        "LDIRES, PDIRES, IDIRES, NCIVICODIRES, CAPDIRES) VALUES (2, 'Bianchi', 'Anna', 'PERSONA FISICA', "
                        "'Avezzano', 'AQ', ?, 'FEMMINILE', 'BNCNNA80E43A515Z', 'Avezzano', 'AQ', 'Via Roma', '5', '67051')"),
         {QDate(1980, 5, 3)});
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NATURA, LSEDELEG, PSEDELEG, PIVA) VALUES "
                        "(3, 'Edilizia Marsicana S.r.l.', 'PERSONA GIURIDICA', 'Celano', 'AQ', '01234567890')"));
  // Subject 2 signs and subject 3 does not; subject 1 has no row here, so it is not a party.
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO, QUALITA, FIRMATARIO) VALUES (?, 1, 2, 'proprietaria', ?)"),
         {kPratica, true});
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO, QUALITA, FIRMATARIO) VALUES (?, 2, 3, 'comproprietaria', ?)"),
         {kPratica, false});
  immobile(10, "12", "345", "6");
  immobile(11, "12", "346", "");
}

// The id goes into both IDUNICO and ORDINE, so the two properties have orders 10 and 11, not 1 and
// 2.
void ArchivioDocfa::immobile(qint64 id, const char* foglio, const char* mappale, const char* sub, const char* comune) {
  esegui(QStringLiteral("INSERT INTO IMMOBILI (IDUNICO, IDPRATICA, ORDINE, COMUNE, PROVINCIA, CATASTO, SEZIONE, FOGLIO, MAPPALE, "
                        "SUB, UBICAZIONE, NCIVICO, CATEGORIA, VANI, RENDITA) VALUES (?, ?, ?, ?, 'AQ', 'CF', 'B', ?, ?, ?, "
                        "'Via Roma', '5', 'A/2', 4.5, 1034.59)"),
         {id, kPratica, id, QLatin1String(comune), QLatin1String(foglio), QLatin1String(mappale), QLatin1String(sub)});
}

std::unique_ptr<cadastre::DichiarazioneDocfa> ArchivioDocfa::nuova() {
  auto d = std::make_unique<cadastre::DichiarazioneDocfa>(dati());
  QString e;
  // ASSERT_TRUE needs a void function, so a failed crea is recorded here and the code goes on.
  EXPECT_TRUE(d->crea(&e)) << e.toStdString();
  d->impostaPratica({kPratica, 1});
  db::Table& g = d->datiGenerali();
  g.first();
  g.edit();
  g.setValue(QStringLiteral("DATAPRESENTAZIONE"), QDate(2018, 11, 30));
  g.setValue(QStringLiteral("NUMPROTOCOLLO"), 0);
  g.setValue(QStringLiteral("TIPOCAUSALE"), QStringLiteral("Accatastamento [NC]"));
  g.setValue(QStringLiteral("TIPOUNITAAFF"), 4);
  g.post();
  return d;
}

void imposta(db::Table& t, qint64 nodo, const QVariantMap& valori) {
  // A failure returns from imposta only; the calling test goes on unless it checks
  // HasFatalFailure.
  ASSERT_TRUE(t.moveToKey(nodo));
  t.edit();
  for (auto i = valori.constBegin(); i != valori.constEnd(); ++i) t.setValue(i.key(), i.value());
  ASSERT_TRUE(t.post());
}

}  // namespace prova
