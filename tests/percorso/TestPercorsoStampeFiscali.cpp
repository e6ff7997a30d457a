// The fiscal prints of the demonstration year as a studio reads them, on both engines,
// through the user driver from the login on: "Contabilità ordinaria", the "Stampe"
// menu, the dialog's "Stampa"; the PDF the program opened read back with its fonts.
// The balance sheet against the journal of the demonstration archive worked out by
// hand; every page of a section names it, in bold. Texts a column cuts end with
// " ..."; no rule of the VAT registers or of the chronological register crosses the
// text of a row (the pages as the same routines compose them from the program's data).
#include "Programma.h"

#include "accounting/stampe/RegistroCronologico.h"
#include "accounting/stampe/RegistroIVA.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/PagineProva.h"
#include "support/Utente.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class StampeFiscaliDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }

  // "Stampe" → `voce`; in its dialog "Stampa" as it opens; the PDF handed to the viewer.
  bool stampa(const QString& voce, const QString& dialogo, pdf::TestoPdf* pdf) {
    aperti.clear();
    u.quandoAppare(
        [&] {
          u.fotografa(QStringLiteral("dialogo"));
          u.clicca(QStringLiteral("Stampa"));
        },
        dialogo);
    if (!u.menu({QStringLiteral("Stampe"), voce}) || !u.attendiRisposte()) return false;
    EXPECT_EQ(aperti.size(), 1) << voce.toStdString() << " " << messaggi();
    if (aperti.size() != 1) return false;
    QString e;
    EXPECT_TRUE(pdf->apri(aperti.first(), &e)) << e.toStdString();
    // The first page beside the pictures, to be looked at.
    const QString nome = QFileInfo(aperti.first()).completeBaseName();
    pdf->immaginePagina(1, 150).save(QCoreApplication::applicationDirPath() + QStringLiteral("/schermo/") +
                                     testsupport::nomeMotore(GetParam()).c_str() + QLatin1Char('-') + nome +
                                     QStringLiteral(".png"));
    return pdf->numeroPagine() > 0;
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  QStringList aperti;
  std::unique_ptr<shell::Programma> programma;
};

// The words of a page's runs, in reading order, as "testo" and whether bold.
struct Parola {
  QString testo;
  bool grassetto;
};
QVector<Parola> parole(const pdf::TestoPdf& pdf, int pagina) {
  QVector<Parola> l;
  for (const pdf::Frammento& f : pdf.frammenti(pagina)) l.append({f.testo, f.font.contains(QLatin1String("Bold"))});
  return l;
}

}  // namespace

TEST_P(StampeFiscaliDemo, BilancioERegistriComeLiLeggeLoStudio) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  QWidget* navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
  ASSERT_NE(navigazione, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), navigazione));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria") &&
           f.foglioOspitato()->isVisible();
  })) << messaggi();
  u.fotografa(QStringLiteral("contabilita"));

  // The balance sheet of 2018, by hand from the eight journal lines: assets 01.04.02
  // 104,92 + 117,28 = 222,20 and the clients' 01.05.01 424,32 + 704,55 = 1.128,87;
  // liabilities 02.03.01 the same 1.128,87 and the suppliers' 02.04.01 222,20; both
  // sides 1.351,07, so no profit and no warning.
  pdf::TestoPdf bilancio;
  ASSERT_TRUE(stampa(QStringLiteral("Stampa bilancio contabile ..."), QStringLiteral("Stampa bilancio contabile"), &bilancio));
  ASSERT_EQ(bilancio.numeroPagine(), 5);
  const char* const sezioni[4] = {"ATTIVITA'", "PASSIVITA'", "COSTI", "RICAVI"};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(sezioni[n]);
    const QVector<Parola> l = parole(bilancio, n + 1);
    // The first line under the headings is the section's name, in bold.
    qsizetype i = 0;
    while (i < l.size() && !l[i].testo.endsWith(QLatin1String("AVERE"))) ++i;
    ASSERT_LT(i + 1, l.size());
    EXPECT_EQ(l[i + 1].testo, QLatin1String(sezioni[n]));
    EXPECT_TRUE(l[i + 1].grassetto);
  }
  const auto pagina = [&](int n) { return bilancio.testoPagina(n, pdf::FormaTesto::Semplice).simplified(); };
  for (const auto& [n, riga] : {std::pair{1, "01\\.04\\.02 \\D*222,20"},
                                std::pair{1, "01\\.05\\.01 \\D*1\\.128,87"}, std::pair{1, "T ?O ?T ?A ?L ?E 1\\.351,07"},
                                std::pair{2, "02\\.03\\.01 \\D*1\\.128,87"}, std::pair{2, "02\\.04\\.01 \\D*222,20"},
                                std::pair{2, "T ?O ?T ?A ?L ?E 1\\.351,07"},
                                std::pair{5, "Totali Stato Patrimoniale 1\\.351,07 1\\.351,07"}})
    EXPECT_TRUE(pagina(n).contains(QRegularExpression(QString::fromLatin1(riga)))) << riga << "\n" << pagina(n).toStdString();
  EXPECT_FALSE(pagina(5).contains(QStringLiteral("ATTENZIONE")));

  // The chronological register: every description whole, or cut with " ...".
  pdf::TestoPdf cronologico;
  ASSERT_TRUE(stampa(QStringLiteral("Stampa registro cronologico ..."), QStringLiteral("Stampa Registro Cronologico"),
                     &cronologico));
  const QString testo = cronologico.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  db::Session& dati = shared::MainForm()->SessionDATA;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT DISTINCT DESCRIZIONE FROM MOVIMENTI WHERE ANNO = 2018"));
  ASSERT_TRUE(q.open());
  int tagliate = 0;
  for (; !q.eof(); q.next()) {
    const QString d = q.value(0).toString().simplified();
    const qsizetype i = testo.indexOf(d.left(30));
    ASSERT_GE(i, 0) << d.toStdString() << "\n" << testo.toStdString();
    const QString letto = testo.mid(i, d.size() + 4);
    if (letto.startsWith(d)) continue;
    ++tagliate;
    const qsizetype punti = letto.indexOf(QStringLiteral(" ..."));
    EXPECT_GT(punti, 0) << letto.toStdString();
    EXPECT_TRUE(d.startsWith(letto.left(punti))) << letto.toStdString();
  }
  EXPECT_GT(tagliate, 0) << testo.toStdString();

  // Both VAT registers print; no rule crosses the text of a row, in them nor in the
  // chronological register, on any page.
  for (const auto& [voce, tipo] : {std::pair{"Stampa registro I.V.A. parcelle emesse ...", 1},
                                   std::pair{"Stampa registro I.V.A. fatture di acquisto ...", 2}}) {
    pdf::TestoPdf registro;
    ASSERT_TRUE(stampa(QString::fromLatin1(voce), QStringLiteral("Stampa registro I.V.A."), &registro));
    EXPECT_TRUE(registro.testoDocumento(pdf::FormaTesto::Semplice).contains(QStringLiteral("TOTALI DI PERIODO")));
    accounting::stampe::RichiestaRegistroIVA r;
    r.tipo = tipo;
    r.anno = 2018;
    r.dal = QDate(2018, 1, 1);
    r.al = QDate(2018, 12, 31);
    report::Documento d;
    accounting::stampe::DisegnatoRegistroIVA disegnato;
    QString e;
    ASSERT_TRUE(accounting::stampe::ComponiRegistroIVA(dati, r, &d, &disegnato, &e)) << e.toStdString();
    EXPECT_EQ(disegnato.documenti.size(), 2);
    EXPECT_EQ(testsupport::RegoleSulTesto(d).join(QStringLiteral(" | ")).toStdString(), "") << voce;
  }
  accounting::stampe::RichiestaRegistroCronologico rc;
  rc.anno = 2018;
  rc.dal = QDate(2018, 1, 1);
  rc.al = QDate(2018, 12, 31);
  report::Documento dc;
  accounting::stampe::DisegnatoCronologico disegnato;
  QString e;
  ASSERT_TRUE(accounting::stampe::ComponiRegistroCronologico(dati, rc, &dc, &disegnato, &e)) << e.toStdString();
  EXPECT_EQ(testsupport::RegoleSulTesto(dc).join(QStringLiteral(" | ")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Motori, StampeFiscaliDemo, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());
