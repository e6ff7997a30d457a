// The practice's subject list on archives of both engines: roles from the parties
// and the role fields, representatives, additional companies, duplicates skipped,
// and the two orders the forms read it in.
#include "ArchivioPratiche.h"
#include "permits/SoggettiPratica.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

class ListaSoggetti : public prova::ArchivioPratiche {
 protected:
  // The list of a practice as "role/order/code/capacity/signs/designer-director".
  QStringList lista(qint64 id) {
    db::Table t;
    apri(t, "PRATICHE");
    EXPECT_TRUE(t.locate(QStringLiteral("IDUNICO"), {id}));
    SoggettiPratica l;
    QString e;
    EXPECT_TRUE(CreaSoggettiPratica(t, l, &e)) << e.toStdString();
    ultima = l;
    return righe(l.righe());
  }
  static QStringList righe(const std::vector<SoggettoPratica>& r) {
    QStringList d;
    for (const SoggettoPratica& s : r)
      d << QStringLiteral("%1/%2/%3/%4/%5/%6")
               .arg(s.tipo)
               .arg(s.ordine)
               .arg(s.codice)
               .arg(s.qualita)
               .arg(s.firmatario ? 1 : 0)
               .arg(s.progettistaDirettore ? 1 : 0);
    return d;
  }
  void impostaPratica(qint64 id, const QString& campo, const QString& valore) {
    esegui(QStringLiteral("UPDATE PRATICHE SET %1 = ? WHERE IDUNICO = ?").arg(campo), {valore, id});
  }
  void legale(qint64 soggetto, qint64 rappresentante) {
    esegui(QStringLiteral("UPDATE SOGGETTI SET IDLEGALE = ?, NATURA = 'SOCIETA' WHERE CODICE = ?"), {rappresentante, soggetto});
  }
  void parteCon(qint64 pratica, qint64 soggetto, int ordine, const QString& qualita, bool firma) {
    const qint64 p = parte(pratica, soggetto, ordine);
    esegui(QStringLiteral("UPDATE PARTI SET QUALITA = ?, FIRMATARIO = ? WHERE IDUNICO = ?"), {qualita, firma, p});
  }
  SoggettiPratica ultima;
};

TEST_P(ListaSoggetti, RuoliDaPartiECampiDellaPratica) {
  for (qint64 c = 10; c <= 20; ++c) soggetto(c, QStringLiteral("S%1").arg(c), QStringLiteral("N"));
  // No parties, no role fields: an empty list.
  const qint64 vuota = pratica(0);
  EXPECT_EQ(lista(vuota), QStringList());

  const qint64 id = pratica(0, QStringLiteral("Completa"));
  legale(10, 11);  // a company party with its representative
  parteCon(id, 10, 2, QStringLiteral("proprietaria"), true);
  parteCon(id, 12, 1, QStringLiteral("comproprietario"), false);
  impostaPratica(id, QStringLiteral("PROGETTISTAARCHITETTONICO"), QStringLiteral("13"));
  impostaPratica(id, QStringLiteral("DLARCHITETTONICO"), QStringLiteral("13"));
  impostaPratica(id, QStringLiteral("PROGETTISTASTRUTTURALE"), QStringLiteral("n. 14"));
  impostaPratica(id, QStringLiteral("DLSTRUTTURALE"), QStringLiteral("15,7"));
  impostaPratica(id, QStringLiteral("GEOLOGO"), QStringLiteral("nessuno"));   // no digits: nobody
  impostaPratica(id, QStringLiteral("COLLAUDATORE"), QStringLiteral("99"));   // no such subject: nobody
  impostaPratica(id, QStringLiteral("IDIMPRESA"), QStringLiteral("16"));
  impostaPratica(id, QStringLiteral("IDIMPRESEAGGIUNTIVE"), QStringLiteral("16;;17;12;18"));
  legale(16, 19);
  legale(18, 19);  // one person representing two executing companies
  EXPECT_EQ(lista(id), (QStringList{
                           "1/1/12/comproprietario/0/0",
                           "1/2/10/proprietaria/1/0",
                           "2/2/11/proprietaria/1/0",
                           "3/1/13/Progettista architettonico/0/1",
                           "4/1/13/Direttore lavori architettonico/0/1",
                           "5/1/14/Progettista strutturale/0/0",
                           "6/1/15/Direttore lavori strutturale/0/0",
                           "17/1/16/Impresa esecutrice/0/0",
                           "17/3/17/Impresa esecutrice/0/0",  // the empty piece dropped, 16 still counts a place
                           "17/5/18/Impresa esecutrice/0/0",  // 12 is a party already
                           "18/1/19//0/0",
                       }));
  ASSERT_NE(ultima.primoFirmatario(), nullptr);
  EXPECT_EQ(ultima.primoFirmatario()->codice, 10);
  EXPECT_EQ(ultima.perCodice(11)->tipo, 2);
  EXPECT_EQ(ultima.primoDelRuolo(17)->codice, 16);
  EXPECT_EQ(ultima.perCodice(10)->testo(QStringLiteral("COGNOME-RAGSOC")), QStringLiteral("S10"));
  EXPECT_EQ(ultima.perCodice(10)->intero(QStringLiteral("IDLEGALE")), 11);

  // "StampatoIndex": rows not yet printed first, then by role, order and code.
  ultima.perCodice(12)->stampato = 1;
  ultima.perCodice(16)->stampato = 1;
  std::vector<SoggettoPratica> ordinate;
  for (const SoggettoPratica* s : ultima.ordineStampato()) ordinate.push_back(*s);
  const QStringList o = righe(ordinate);
  EXPECT_EQ(o.first(), QStringLiteral("1/2/10/proprietaria/1/0"));
  EXPECT_EQ(o.mid(o.size() - 2), (QStringList{"1/1/12/comproprietario/0/0", "17/1/16/Impresa esecutrice/0/0"}));

  // A duplicate key is refused, whatever else the row holds.
  SoggettoPratica doppio = *ultima.perCodice(19);
  doppio.qualita = QStringLiteral("altro");
  EXPECT_FALSE(ultima.aggiungi(doppio));
}

QUORLEN_SU_OGNI_MOTORE(ListaSoggetti);

TEST(CodiceDaTesto, CifreEVirgola) {
  EXPECT_EQ(CodiceDaTesto(QStringLiteral("12")), 12);
  EXPECT_EQ(CodiceDaTesto(QStringLiteral("cod. 12,9")), 12);
  EXPECT_EQ(CodiceDaTesto(QStringLiteral("1.234")), 1234);
  EXPECT_EQ(CodiceDaTesto(QStringLiteral("")), 0);
  EXPECT_EQ(CodiceDaTesto(QStringLiteral("abc")), 0);
  EXPECT_EQ(CodiceDaTesto(QStringLiteral("0")), 0);
}

}  // namespace
