// The register's list-print statement on an archive of the factory dictionary (the
// register's commands themselves are tried from the sign-in, in the register's walks).
#include "ArchivioParcelle.h"

#include "feenotes/ElencoFatture.h"

namespace fn = feenotes;

namespace {

class ComandiRegistro : public prova::ArchivioParcelle {};

}  // namespace

// The list prints' statement, below the register: series 3 sorted by "Importo"
// descending holds those rows in that order; the documents to collect add SALDO > 0,
// the collected ones leave out reverse charge; another series is never in it. (The
// prints themselves are tried from the sign-in, in the register's walk.)
TEST_P(ComandiRegistro, CondizioniDelleStampeDegliElenchi) {
  auto nuovo = [&](double totale, double saldo, bool reverse, int sezionale) {
    const qint64 d = documento();
    imposta(d, {{"TOTALEDOCUMENTO", totale}, {"SALDO", saldo}, {"REVERSECHARGE", reverse}, {"SEZIONALE", sezionale}});
    return d;
  };
  const qint64 piccola = nuovo(100, 100, false, 3);
  const qint64 pagata = nuovo(300, 0, false, 3);
  const qint64 inversa = nuovo(200, 0, true, 3);
  nuovo(900, 900, false, 1);  // another series
  db::Session& s = dati();
  auto insieme = [&](fn::RichiestaElenco::Saldo saldo) {
    fn::RichiestaElenco r;
    r.anno = 2020;
    r.sezionale = 3;
    r.ordine = fn::OrdineDopoClic(0, 5);  // "Importo", descending
    r.saldo = saldo;
    QString e;
    EXPECT_TRUE(fn::CaricaElencoFatture(s, r, QStringLiteral("TMPFATTURE_3"), &e)) << e.toStdString();
    QList<qint64> righe;
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM ") + s.memoryTableSql(QStringLiteral("TMPFATTURE_3")));
    for (q.open(); !q.eof(); q.next()) righe.append(q.value(0).toLongLong());
    s.dropMemoryTable(QStringLiteral("TMPFATTURE_3"));
    return righe;
  };
  EXPECT_EQ(insieme(fn::RichiestaElenco::Tutti), (QList<qint64>{pagata, inversa, piccola}));
  EXPECT_EQ(insieme(fn::RichiestaElenco::DaIncassare), (QList<qint64>{piccola}));
  EXPECT_EQ(insieme(fn::RichiestaElenco::Incassati), (QList<qint64>{pagata}));
}

QUORLEN_SU_OGNI_MOTORE(ComandiRegistro);
