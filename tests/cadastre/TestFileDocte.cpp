// The DOCTE import file of a change of crop quality record by record against
// records written out by hand, the tree's limits and numbering, on both engines.

#include "ArchivioDocfa.h"

#include "cadastre/DichiarazioneDocte.h"
#include "platform/db/Query.h"
#include "shared/dati/Messaggi.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cadastre;

namespace prova {
namespace {

// Gives the DOCTE tests a model on the fixture's database session, with its tables already
// created.
class FileDocte : public ArchivioDocfa {
 protected:
  std::unique_ptr<DichiarazioneDocte> docte() {
    auto d = std::make_unique<DichiarazioneDocte>(dati());
    QString e;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(d->crea(&e)) << e.toStdString();
    return d;
  }
};

// The end of every record: municipality code, protocol, "001", "00".
QByteArray coda(const QByteArray& codice, const QByteArray& protocollo) { return codice + sp(5 - int(codice.size())) + protocollo + "00100\r\n"; }

// One parcel has a reserve and a deduction, the other three portions and an annotation. Reserves
// and deductions are written inside their parcel's record, while portions and annotation get
// records of their own: heading, two parcels, portions and annotation make five.
TEST_P(FileDocte, CinqueRecord) {
  auto d = docte();
  db::Table& t = d->tabella();
  const qint64 g = d->rigaGenerale();
  imposta(t, g, {{"MOD26A", true}, {"CODICECOMUNE", "A515B"}, {"NUMPROTOCOLLO", "123"}, {"PROTGENERALE", "45"},
                 {"DATAPRESENTAZIONE", QDate(2018, 11, 30)}, {"DATAVALIDITA", QDate(2018, 1, 1)},
                 {"MOTIVODENUNCIA", QStringLiteral("Cambio di coltura")}, {"SUPHA", 1}, {"SUPA", 20}, {"SUPCA", 5},
                 {"COGNOMEDENUNCIANTE", "Bianchi"}, {"NOMEDENUNCIANTE", "Anna"}, {"CODFISCDENUNCIANTE", "BNCNNA80E43A515Z"},
                 {"CODFISTECNICO", "RSSMRC70A01A515X"}});
  const qint64 p1 = d->aggiungiNodo(NodoParticella, -1);
  // The sheet has seven digits on purpose, and the record takes the first five, 12345. The place
  // name has accents in both cases to show that DOCTE keeps them, where DOCFA folds them.
  imposta(t, p1, {{"FOGLIO", "1234567"}, {"PARTICELLA", "89"}, {"UBICAZIONE", QStringLiteral("Località Àia")},
                  {"QUALITAPARTICELLA", "1"}, {"SUPHAPARTICELLA", 0}, {"SUPAPARTICELLA", 50}, {"SUPCAPARTICELLA", 0}});
  const qint64 r1 = d->aggiungiNodo(NodoRiserva, p1);
  imposta(t, r1, {{"TIPOOPRISERVE", "I"}, {"TIPORISERVE", 3}});
  const qint64 dd = d->aggiungiNodo(NodoDeduzione, p1);
  imposta(t, dd, {{"TIPOOPDEDUZIONI", "A"}, {"SIMBOLODEDUZIONI", "C12"}});
  const qint64 p2 = d->aggiungiNodo(NodoParticella, -1);
  imposta(t, p2, {{"FOGLIO", "5"}, {"PARTICELLA", "12"}, {"SUB", "3"}, {"QUALITAPARTICELLA", "29"}});
  // The portions are lettered A to C and measure 10, 11 and 12, so that a swap of two of them
  // shows in the record.
  for (int i = 0; i < 3; ++i) {
    const qint64 k = d->aggiungiNodo(NodoPorzione, p2);
    imposta(t, k, {{"IDENTPORZIONE", QString(QChar('A' + i))}, {"SUPAPORZIONE", 10 + i}, {"QUALITAPORZIONE", "36"}});
  }
  ASSERT_GT(d->aggiungiNodo(NodoAnnotazione, p2), 0);
  EXPECT_EQ(d->generale(QStringLiteral("NUMPARTICELLE")).toString(), QStringLiteral("2"));

  const QList<QByteArray> r = righe(d->contenutoFile(QStringLiteral("001")));
  ASSERT_EQ(r.size(), 5);
  // The protocol 123 is filled to six digits and repeated at the end of each record, besides its
  // own field in the heading.
  const QByteArray fine = coda("A515B", "000123");
  // The number of parcels is 002, the area 1, 20 and 5 becomes 00001, 20 and 05, and surname and
  // name share one field of 55. The 0001 after the declarant's tax code is the document key 001
  // passed above, filled to four digits.
  const QByteArray testata = "T001001A00100000" "1" "30112018" + sp(3) + zeri(14) + "000123" + "4" + "26A" + "N" + "002" + zeri(21) +
                             "00001" "20" "05" "01012018" "0" "001" "001" + QByteArray("Cambio di coltura").leftJustified(100, ' ') +
                             QByteArray("Bianchi Anna").leftJustified(55, ' ') + "BNCNNA80E43A515Z" + "0001" + zeri(10) + "01" + "00" +
                             sp(12) + "00000045" + "RSSMRC70A01A515X" + "0" + sp(7) + fine;
  EXPECT_EQ(r[0], testata);
  // The four digits after the prefix tell what hangs from the parcel: 0110 here for a reserve and
  // a deduction, 1001 in the next record for portions and an annotation. The reserve is written as
  // I3, the deduction as A and then C12 aligned right in six columns.
  const QByteArray particella1 = "T001001P00100000A" + QByteArray("0110") + sp(3) + "V" + sp(2) + "12345" + "89   " + "0000" + sp(4) +
                                 QByteArray("Localit\xE0 \xC0ia").leftJustified(50, ' ') + sp(64) + "001" + " " + "00" + "P" +
                                 "0000" + "00000" "50" "00" + "0" + "I3" + sp(18) + "A   C12" + sp(63) + sp(2) + "0001" + sp(58) + fine;
  EXPECT_EQ(r[1], particella1);
  EXPECT_EQ(r[2].mid(0, 21), QByteArray("T001001P00200000A1001"));
  EXPECT_EQ(r[2].mid(159, 3), QByteArray("029"));
  // Ten slots of 16 characters, three of them filled. The seven empty ones still have zeros for
  // the sizes and the quality, and one P for each portion follows the slots.
  QByteArray porzioni = "T001001P002" "03" "001" "B";
  for (int i = 0; i < 3; ++i) porzioni += QByteArray(1, char('A' + i)) + " " + "00000" + QByteArray::number(10 + i) + "00" + "036" + sp(2);
  for (int i = 0; i < 7; ++i) porzioni += sp(2) + "00000" "00" "00" "000" + sp(2);
  porzioni += "PPP" + sp(7) + sp(85) + "0001" + sp(58) + fine;
  EXPECT_EQ(r[3], porzioni);
  // The test enters no text for the annotation: this sentence is what a new annotation node brings
  // with it.
  const QByteArray annotazione = "T001001P002" "09" "001" "9" +
                                 QByteArray("VARIAZIONE DI QUALIT\xC0 SU DICHIARAZIONE DI PARTE").leftJustified(250, ' ') + sp(2) + "0" +
                                 sp(2) + "0001" + sp(58) + fine;
  EXPECT_EQ(r[4], annotazione);
}

// A refused node returns 0 and leaves nothing in the tree. Ten reserves and one annotation are the
// most a parcel takes.
TEST_P(FileDocte, LimitiNumeriEDataVuota) {
  auto d = docte();
  const qint64 p = d->aggiungiNodo(NodoParticella, -1);
  for (int i = 0; i < 10; ++i) ASSERT_GT(d->aggiungiNodo(NodoRiserva, p), 0);
  // Cleared here so that the list below must hold the one message of the eleventh reserve and
  // nothing else.
  shared::RisponditoreMessaggi::azzera();
  EXPECT_EQ(d->aggiungiNodo(NodoRiserva, p), 0);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Attenzione, è possibile inserire al massimo dieci riserve per particella.")});
  ASSERT_GT(d->aggiungiNodo(NodoAnnotazione, p), 0);
  EXPECT_EQ(d->aggiungiNodo(NodoAnnotazione, p), 0);
  const QList<QByteArray> r = righe(d->contenutoFile(QStringLiteral("7")));
  // Heading, parcel and annotation; the ten reserves add no record.
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0].mid(17, 8), zeri(8));              // no presentation date
  EXPECT_EQ(r[0].mid(42, 6), sp(6));                // no protocol
  EXPECT_EQ(r[0].mid(272, 4), QByteArray("0007"));  // the document key
  // Reserves left as they were created are written as a blank operation and a 0, ten pairs in 20
  // columns.
  EXPECT_EQ(r[1].mid(180, 20), QByteArray(" 0").repeated(10));
  // A parcel taken from the practice, then a new one numbered after its text.
  db::Table& t = d->tabella();
  // Key 999 is no property of the practice: it is passed over and gives no parcel.
  const QList<qint64> prese = d->particelleDaPratica({10, 999});
  ASSERT_EQ(prese.size(), 1);
  ASSERT_TRUE(t.moveToKey(prese.first()));
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("Particella 12 345 6 "));
  EXPECT_EQ(t.value(QStringLiteral("UBICAZIONE")).toString(), QStringLiteral("Via Roma 5"));
  ASSERT_TRUE(t.moveToKey(d->aggiungiNodo(NodoParticella, -1)));
  // The number is the first one in the text of the parcel before, 12, plus one. It is not the
  // count of parcels, which is 3 below.
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("Particella 13"));
  EXPECT_EQ(d->generale(QStringLiteral("NUMPARTICELLE")).toString(), QStringLiteral("3"));
  // Deleting a parcel takes its children and lowers the count.
  const int prima = t.recordCount();
  d->eliminaNodo(p);
  // The parcel, its ten reserves and its annotation.
  EXPECT_EQ(t.recordCount(), prima - 12);
  EXPECT_EQ(d->generale(QStringLiteral("NUMPARTICELLE")).toString(), QStringLiteral("2"));
  // The key is the 001 that follows NCM in the file name, without folder and extension.
  EXPECT_EQ(ChiaveDocumentoDocte(QStringLiteral("/doc/NCM001.DAT")), QStringLiteral("001"));
}

// Shows that neither a declined overwrite nor a folder that does not exist changes the file
// already written.
TEST_P(FileDocte, SovrascritturaEGuasti) {
  auto d = docte();
  d->aggiungiNodo(NodoParticella, -1);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("NCM003.DAT"));
  ASSERT_TRUE(ScriviFileDocte(*d, file, {}));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray prima = f.readAll();
  f.close();
  // The heading and one parcel, 350 bytes and CR LF each.
  EXPECT_EQ(prima.size(), 2 * 352);
  // A second parcel would make a rewritten file longer, so the comparison below would notice it.
  d->aggiungiNodo(NodoParticella, -1);
  EXPECT_FALSE(ScriviFileDocte(*d, file, [](const QString&) { return false; }));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
  f.close();
  shared::RisponditoreMessaggi::azzera();
  EXPECT_FALSE(ScriviFileDocte(*d, dir.filePath(QStringLiteral("manca/NCM003.DAT")), {}));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().value(0),
            QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare."));
}

QUORLEN_SU_OGNI_MOTORE(FileDocte);

}  // namespace
}  // namespace prova
