// Practice expenses and services into a fee note, and back to billable.
#include "ArchivioParcelle.h"

#include "feenotes/gestione/ImportaSpesePrestazioni.h"

using prova::cent;
namespace fn = feenotes;

namespace {

class ImportaSpese : public prova::ArchivioParcelle {
 protected:
  qint64 passo(qint64 padre, const QString& testo, const char* tipo, double totale, const QDate& fatto = {}) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, DESCRIZIONE, TIPODSP, TOTALE, FATTOIL, PASSATOPARCELLA) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING IDUNICO"));
    for (const QVariant& v : QVariantList{7, padre, testo, QString::fromLatin1(tipo), totale,
                                          fatto.isValid() ? QVariant(fatto) : QVariant(), false})
      q.addBind(v);
    EXPECT_TRUE(q.exec());
    return q.lastInsertId().toLongLong();
  }
  QStringList righe(qint64 d) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT DESCRIZIONE, COMPENSONETTO, TEMPN1, CODICEIVA, CODICEALFACP, ORDINE FROM DETTAGLI "
                            "WHERE PARCELLA = ? ORDER BY ORDINE"));
    q.addBind(d);
    for (q.open(); !q.eof(); q.next())
      l.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(q.value(0).toString(), QString::number(cent(q.value(1).toDouble()), 'f', 2), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString()));
    return l;
  }
};

}  // namespace

TEST_P(ImportaSpese, RigheDiUnPassoERipristino) {
  esegui(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVASPESE = 'E15', CONTOSPESEART15 = '01.04.09', CONTOCOMPENSI = '04.01.01'"));
  const qint64 padre = passo(0, QStringLiteral("Rilievo"), "1", 0);
  // A text with a quotation mark and a semicolon is stored as typed and runs nothing.
  const QString testo = QStringLiteral("Visura'); DELETE FROM FATTURE; --");
  passo(padre, testo, "3", 100);
  passo(padre, testo + QStringLiteral(" bis"), "4", 15.50);
  const qint64 d = documento();
  fn::ImportazioneSpese i{d, 7, 0, true, false};
  ASSERT_TRUE(fn::ImportaSpesePratica(dati(), i, fn::ElencoSpesePratica(dati(), 7, false, true)));
  EXPECT_EQ(righe(d), (QStringList{QStringLiteral("Rilievo (onorario)|100.00|0|22|04.01.01|2"),
                                   QStringLiteral("Rilievo (rimborso spese esenti)|15.50|2|E15|01.04.09|3")}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(), 1);
  // Imported steps show only in restore mode; restoring makes them billable again.
  EXPECT_TRUE(fn::ElencoSpesePratica(dati(), 7, false, false).isEmpty());
  const auto billed = fn::ElencoSpesePratica(dati(), 7, true, false);
  ASSERT_EQ(billed.size(), 2);
  EXPECT_EQ(billed[0].descrizione, QStringLiteral("Rilievo - ") + testo);
  ASSERT_TRUE(fn::RipristinaSpesePratica(dati(), 7, fn::ElencoSpesePratica(dati(), 7, true, true), true));
  EXPECT_EQ(fn::ElencoSpesePratica(dati(), 7, false, false).size(), 2);
}

// A step with no task above it is listed under "Pratica", its flag never set counting
// as not billed; imported with its date, the date leads its text. (The dialog, its
// ticks and the restore are walked from the sign-in.)
TEST_P(ImportaSpese, PassoSenzaGruppoConData) {
  esegui(QStringLiteral("UPDATE PARAMETRI SET CONTOCOMPENSI = '04.01.01'"));
  passo(0, QStringLiteral("Sopralluogo"), "2", 40, QDate(2020, 4, 2));
  esegui(QStringLiteral("UPDATE ITER SET PASSATOPARCELLA = NULL"));
  EXPECT_TRUE(fn::ElencoSpesePratica(dati(), 7, true, false).isEmpty());
  const qint64 d = documento();
  const auto elenco = fn::ElencoSpesePratica(dati(), 7, false, false);
  ASSERT_EQ(elenco.size(), 1);
  EXPECT_EQ(elenco[0].descrizione, QStringLiteral("Pratica - Sopralluogo"));
  EXPECT_EQ(cent(elenco[0].spese), 40.0);
  fn::ImportazioneSpese i{d, 7, 0, false, true};
  ASSERT_TRUE(fn::ImportaSpesePratica(dati(), i, elenco));
  EXPECT_EQ(righe(d), QStringList{QStringLiteral("02/04/2020 - Pratica - Sopralluogo (rimborso spese)|40.00|1|22|04.01.01|2")});
  EXPECT_TRUE(fn::ElencoSpesePratica(dati(), 7, false, false).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(ImportaSpese);
