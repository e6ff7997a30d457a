// The single certification's gathering worked out by hand on an archive the program
// makes: a withholding base with excluded sums, a receipt without VAT base, a credit
// note, a flat-rate supplier, a company and a supplier living abroad, a subject not
// flagged as supplier; the municipality's code from the shipped COMUNI. Then the
// window's tree of that work, which needs several payees of 2020 the demonstration
// archive has not: payees by subject code, each with its modules, one unticked by the
// keyboard alone, the reason carried down to every module. (The pop-up's ticks and a
// node's page, on the window from the main window: TestPercorsoCertificazioneUnica.)
#include "ArchivioIsa.h"

#include "taxfiles/CertificazioneUnicaForm.h"
#include "taxfiles/LavoroCertificazioneUnica.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <QTreeView>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using taxfiles::RigaAutonomo;

class LavoroCU : public prova::ArchivioIsa {
 protected:
  void soggetto(qint64 codice, const char* cognome, const char* natura, const char* comune, const char* provincia,
                const char* nazione = "", const char* fornitore = "SI") {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, NATURA, CODFIS, LDIRES, PDIRES, NAZIONEDIRES, "
                          "LSEDELEG, PSEDELEG, NAZIONESEDELEG, LDINAS, PDINAS, DDINAS, SESSO, FORNITORI) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {codice, QLatin1String(cognome), QStringLiteral("Mario"), QLatin1String(natura), QStringLiteral("CF%1").arg(codice),
            QLatin1String(comune), QLatin1String(provincia), QLatin1String(nazione), QLatin1String(comune), QLatin1String(provincia),
            QLatin1String(nazione), QStringLiteral("Roma"), QStringLiteral("RM"), QDate(1970, 3, 15), QStringLiteral("M"),
            QLatin1String(fornitore)});
  }
  void acquisto(qint64 fornitore, const char* tipo, double imponibileRa, double imponibileIva, double escluso, double ritenuta,
                bool minimi = false, int anno = 2020) {
    esegui(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, CODICECLIENTE, IMPONIBILERA, IMPONIBILE_IVA, TOTALEESCLUSO, "
                          "TOTALERITACC, REGIMEMINIMI, DATA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {anno, QLatin1String(tipo), fornitore, imponibileRa, imponibileIva, escluso, ritenuta, minimi, QDate(anno, 5, 1)});
  }
  QVector<RigaAutonomo> raccogli() {
    QVector<RigaAutonomo> r;
    QString e;
    EXPECT_TRUE(taxfiles::RaccogliPercipienti(dati(), sistemaSessione(), &r, &e)) << e.toStdString();
    return r;
  }
  static QString importi(const RigaAutonomo& m) {
    return QStringLiteral("L %1 N %2 I %3 R %4 C %5")
        .arg(m.importi[0], 0, 'f', 2)
        .arg(m.importi[2], 0, 'f', 2)
        .arg(m.importi[3], 0, 'f', 2)
        .arg(m.importi[4], 0, 'f', 2)
        .arg(m.codice);
  }
};

TEST_P(LavoroCU, PercipientiEModuli) {
  soggetto(30, "Verdi", "PERSONA FISICA", "Bologna", "BO");
  soggetto(10, "Bianchi", "PERSONA FISICA", "Bologna", "BO", "Italia", "NO");  // not flagged: certified all the same
  soggetto(20, "Alfa Srl", "SOCIETA'", "Parigi", "", "Francia");
  soggetto(40, "Minimi", "PERSONA FISICA", "Bologna", "BO");
  acquisto(30, "Fattura passiva", 800, 800, 50, 160);     // withholding base with excluded sums
  acquisto(30, "Nota di credito da fornitore", 0, 100, 0, 20);
  acquisto(10, "Fattura passiva", 0, 0, 1100, 200);       // a receipt without VAT base
  acquisto(20, "Fattura passiva", 0, 1000, 0, 200);
  acquisto(40, "Fattura passiva", 0, 1000, 2, 0, true);   // flat rate, no withholding
  acquisto(40, "Fattura passiva", 0, 1000, 2, 0, true);
  acquisto(30, "Fattura passiva", 0, 500, 0, 100, false, 2019);  // another year
  const QVector<RigaAutonomo> r = raccogli();
  QStringList visti;
  for (const RigaAutonomo& x : r)
    visti << QStringLiteral("%1 %2 %3 %4").arg(x.tipo).arg(x.id).arg(x.padre).arg(x.tipo == 0 ? x.cognome : importi(x));
  // Payees in alphabetical order, modules keyed above the largest subject code (40).
  EXPECT_EQ(visti, (QStringList{"0 20 0 ALFA SRL", "1 41 20 L 1000.00 N 0.00 I 1000.00 R 200.00 C ",
                                "0 10 0 BIANCHI", "1 42 10 L 1100.00 N 100.00 I 1000.00 R 200.00 C 7",
                                "0 40 0 MINIMI", "1 43 40 L 2004.00 N 2000.00 I 0.00 R 0.00 C 7",
                                "1 44 40 L 0.00 N 4.00 I 0.00 R 0.00 C 8",
                                "0 30 0 VERDI", "1 45 30 L 750.00 N 50.00 I 700.00 R 140.00 C "}));
  ASSERT_EQ(r.size(), 9);
  EXPECT_EQ(r[0].prog, 1);
  EXPECT_TRUE(r[0].dataNascita.isNull());  // a company has no birth data
  EXPECT_EQ(r[0].localitaEstero, QStringLiteral("Parigi"));
  EXPECT_TRUE(r[0].comune.isEmpty());
  EXPECT_EQ(r[2].codiceComune, QStringLiteral("A944"));
  EXPECT_EQ(r[2].luogoNascita, QStringLiteral("ROMA"));
  EXPECT_EQ(r[2].anno, QStringLiteral("2020"));
  EXPECT_TRUE(r[3].anno.isEmpty());
  EXPECT_EQ(r[3].prog, 1);
  EXPECT_EQ(r[6].prog, 2);
  EXPECT_TRUE(r[6].causale.isEmpty());
  EXPECT_EQ(taxfiles::CodiceComuneCU(sistemaSessione(), QStringLiteral("bologna"), QStringLiteral("BO"), QDate(2021, 1, 1)),
            QStringLiteral("A944"));
}

TEST_P(LavoroCU, AlberoDeiPercipienti) {
  soggetto(30, "Verdi", "PERSONA FISICA", "Bologna", "BO");
  soggetto(20, "Alfa Srl", "SOCIETA'", "Parigi", "", "Francia");
  soggetto(40, "Minimi", "PERSONA FISICA", "Bologna", "BO");
  acquisto(30, "Fattura passiva", 800, 800, 50, 160);
  acquisto(20, "Fattura passiva", 0, 1000, 0, 200);
  acquisto(40, "Fattura passiva", 0, 1000, 2, 0, true);
  taxfiles::CertificazioneUnicaForm w(dati(), sistemaSessione(), taxfiles::DatiCU{}, raccogli());
  w.show();
  testsupport::Utente u;
  ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Certificazione unica")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Lavoro autonomo")));
  QAbstractItemModel* m = w.TreeAUTONOMO->model();
  QStringList albero;
  for (int i = 0; i < m->rowCount(); ++i) {
    const QModelIndex p = m->index(i, 0);
    albero << p.data().toString();
    for (int j = 0; j < m->rowCount(p); ++j) albero << QStringLiteral("  ") + m->index(j, 0, p).data().toString();
  }
  EXPECT_EQ(albero, (QStringList{"ALFA SRL MARIO - CF20", "  Modulo n° 1", "VERDI MARIO - CF30", "  Modulo n° 1",
                                 "MINIMI MARIO - CF40", "  Modulo n° 1", "  Modulo n° 2"}));
  const QModelIndex minimi = m->index(2, 0);
  EXPECT_TRUE(w.TreeAUTONOMO->isExpanded(minimi));
  // One payee unticked by the keyboard: only its own certification is left out.
  ASSERT_TRUE(u.cliccaCella(w.TreeAUTONOMO, m->index(1, 0)));
  ASSERT_TRUE(u.premi(Qt::Key_Space));
  for (const taxfiles::RigaAutonomo& r : w.righe) {
    if (r.tipo == 0) {
      EXPECT_EQ(r.selezionato, r.id != 30) << r.id;
    }
  }
  // The reason chosen on a payee goes at once to all its modules (the excluded sums'
  // one, gathered without, too).
  ASSERT_TRUE(u.cliccaCella(w.TreeAUTONOMO, minimi));
  QStringList causali;
  for (const taxfiles::RigaAutonomo& r : w.righe)
    if (r.id == 40 || r.padre == 40) causali << r.causale;
  EXPECT_EQ(causali, (QStringList{"A", "A", ""}));  // as gathered, however often the payee was shown
  ASSERT_GE(w.ComboCAUSALE->findData(QStringLiteral("M")), 0);
  ASSERT_TRUE(u.scegli(w.ComboCAUSALE, w.ComboCAUSALE->itemText(w.ComboCAUSALE->findData(QStringLiteral("M")))));
  ASSERT_EQ(w.ComboCAUSALE->currentData().toString(), QStringLiteral("M"));
  causali.clear();
  for (const taxfiles::RigaAutonomo& r : w.righe)
    if (r.id == 40 || r.padre == 40) causali << r.causale;
  EXPECT_EQ(causali, (QStringList{"M", "M", "M"}));
}

TEST_P(LavoroCU, NienteDaCertificare) {
  soggetto(30, "Verdi", "PERSONA FISICA", "Bologna", "BO");
  acquisto(30, "Fattura passiva", 0, 500, 0, 0);
  EXPECT_TRUE(raccogli().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(LavoroCU);

}  // namespace
