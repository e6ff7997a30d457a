// The economic summary and estimate of a practice on both engines: the figures
// worked out by hand, read back from the PDF the dialog writes and opens.

#include "ArchivioPratiche.h"

#include "platform/pdf/TestoPdf.h"
#include "practices/registro/RiepilogoEconomico.h"
#include "shared/FileSistema.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace practices;

namespace prova {
namespace {

class RiepilogoPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::azzera();
    shared::TempPath = temp.path();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    id = pratica(0, QStringLiteral("Rilievo"));
    esegui(QStringLiteral("UPDATE PRATICHE SET ALIQUOTASPESEGENERALI = 10, ALTRICOSTI = 0 WHERE IDUNICO = ?"), {id});
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    shared::TempPath.clear();
    ArchivioPratiche::TearDown();
  }
  qint64 voce(qint64 padre, int ordine, const char* descrizione, const char* tipo, double totale) {
    const qint64 k = iter(id, padre, ordine, QString::fromUtf8(descrizione), QString::fromLatin1(tipo));
    esegui(QStringLiteral("UPDATE ITER SET TOTALE = ?, QUANTITA = 1, UNITARIO = ?, FATTOIL = ? WHERE IDUNICO = ?"),
           {totale, totale, QDate(2021, 3, ordine), k});
    return k;
  }
  // The printed lines of the whole file, blanks squeezed.
  QStringList righe(const QString& percorso, const QString& schermata = {}) {
    pdf::TestoPdf t;
    QString e;
    EXPECT_TRUE(t.apri(percorso, &e)) << e.toStdString();
    for (int n = 1; !schermata.isEmpty() && n <= t.numeroPagine(); ++n)
      t.immaginePagina(n, 110).save(cartellaSchermate() + QStringLiteral("/%1-%2.png").arg(schermata).arg(n));
    QStringList out;
    for (const QString& r : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n")))
      out << r.simplified();
    return out;
  }
  // The first line holding the text.
  static QString riga(const QStringList& righe, const QString& inizio) {
    for (const QString& r : righe)
      if (r.contains(inizio)) return r;
    return {};
  }
  QTemporaryDir temp;
  QStringList aperti;
  qint64 id = 0;
};

// Services 1.000,00, expenses 200,00 and exempt expenses 50,00 at 10 %: the general
// expenses are 10 % of 1.200,00 (the advance bears none), 120,00; 1.250,00 + 120,00 = 1.370,00.
TEST_P(RiepilogoPratica, TotaliConSpeseGeneraliEAnticipazioneEsente) {
  const qint64 progetto = iter(id, -id, 1, QStringLiteral("Progetto"));
  const qint64 rilievo = iter(id, progetto, 1, QStringLiteral("Rilievo in sito"));
  voce(progetto, 1, "Progettazione", "3", 1000);
  voce(progetto, 2, "Diritti", "4", 50);
  voce(rilievo, 3, "Visure", "2", 200);
  voce(rilievo, 4, "Voce a zero", "2", 0);  // under a step, a zero row is not listed

  RiepilogoEconomico r;
  OpzioniRiepilogo o;
  o.utente = false;
  ASSERT_TRUE(CalcolaRiepilogoEconomico(dati(), id, false, o, &r));
  EXPECT_DOUBLE_EQ(r.onorari, 1000);
  EXPECT_DOUBLE_EQ(r.spese, 200);
  EXPECT_DOUBLE_EQ(r.speseEsenti, 50);
  EXPECT_DOUBLE_EQ(r.speseGenerali(), 120);
  EXPECT_DOUBLE_EQ(r.totaleGenerale(), 1370);
  // The step's own rows under its title, the sub-step's under " - " + its description.
  ASSERT_EQ(r.riepilogo.size(), 2);
  EXPECT_EQ(r.riepilogo[0].descrizione, QStringLiteral("Progetto"));
  EXPECT_DOUBLE_EQ(r.riepilogo[0].spese, 50);
  EXPECT_DOUBLE_EQ(r.riepilogo[0].onorari, 1000);
  EXPECT_EQ(r.riepilogo[1].descrizione, QStringLiteral(" - Rilievo in sito"));
  EXPECT_DOUBLE_EQ(r.riepilogo[1].spese, 200);

  ASSERT_TRUE(StampaRiepilogoEconomicoPdf(r, o, temp.filePath(QStringLiteral("r.pdf"))));
  const QStringList t = righe(temp.filePath(QStringLiteral("r.pdf")), QStringLiteral("riepilogo-economico"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale parziale")), QStringLiteral("Totale parziale 1.250,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Spese generali")), QStringLiteral("Spese generali 10,00% 120,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale generale")), QStringLiteral("Totale generale 1.370,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale spese esenti")), QStringLiteral("Totale spese esenti 50,00"));
  EXPECT_TRUE(riga(t, QStringLiteral("Diritti (spesa esente)")).endsWith(QStringLiteral("50,00"))) << t.join(u'\n').toStdString();
  EXPECT_TRUE(riga(t, QStringLiteral("Voce a zero")).isEmpty());
  EXPECT_FALSE(riga(t, QStringLiteral("QUADRO DI RAFFRONTO")).isEmpty());
}

TEST_P(RiepilogoPratica, PreventivoRipeteIlPassoSuOgniSottopasso) {
  const qint64 collaudo = iter(id, -id, 1, QStringLiteral("Collaudo"));
  const qint64 a = iter(id, collaudo, 1, QStringLiteral("Prova A"));
  const qint64 b = iter(id, collaudo, 2, QStringLiteral("Prova B"));
  esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOSPESE = 30, TOTALE = 30 WHERE IDUNICO = ?"), {a});
  esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOPRESTAZIONI = 70, TOTALE = 70 WHERE IDUNICO = ?"), {b});
  esegui(QStringLiteral("UPDATE PRATICHE SET ALIQUOTASPESEGENERALI = 0 WHERE IDUNICO = ?"), {id});

  RiepilogoEconomico r;
  ASSERT_TRUE(CalcolaRiepilogoEconomico(dati(), id, true, {}, &r));
  ASSERT_EQ(r.riepilogo.size(), 2);
  EXPECT_EQ(r.riepilogo[0].descrizione, QStringLiteral("Collaudo\r\n - Prova A"));
  EXPECT_EQ(r.riepilogo[1].descrizione, QStringLiteral("Collaudo\r\n - Prova B"));
  EXPECT_DOUBLE_EQ(r.totaleParziale(), 100);

  ASSERT_TRUE(StampaRiepilogoEconomicoPdf(r, {}, temp.filePath(QStringLiteral("p.pdf"))));
  const QStringList t = righe(temp.filePath(QStringLiteral("p.pdf")), QStringLiteral("riepilogo-preventivo"));
  EXPECT_EQ(t.count(QStringLiteral("Collaudo")), 2) << t.join(u'\n').toStdString();
  EXPECT_EQ(riga(t, QStringLiteral("- Prova A")), QStringLiteral("- Prova A 30,00"));
  EXPECT_EQ(riga(t, QStringLiteral("- Prova B")), QStringLiteral("- Prova B 70,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale pratica")), QStringLiteral("Totale pratica 100,00"));
  EXPECT_TRUE(riga(t, QStringLiteral("Totale spese esenti")).isEmpty());
}

// From the practice form: the dialog writes the file in the temporary folder and opens it.
TEST_P(RiepilogoPratica, DialogoScriveEApreIlPdf) {
  voce(-id, 1, "Sopralluogo", "3", 0);  // a direct row is listed even at 0,00
  TPraticaForm& f = *apriPratica(id).form;
  testsupport::quandoAperto([](QDialog* d) {
    d->findChild<QCheckBox*>(QStringLiteral("cxCheckBoxUTENTE"))->setChecked(false);
    d->grab().save(cartellaSchermate() + QStringLiteral("/stampa-riepilogo-economico.png"));
    d->findChild<QPushButton*>(QStringLiteral("ButtonSTAMPA"))->click();
  });
  EseguiStampaRiepilogoEconomicoPratica(&f, false);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(aperti[0], temp.filePath(QStringLiteral("RIEPILOGO ECONOMICO PRATICA.PDF")));
  const QStringList t = righe(aperti[0]);
  EXPECT_TRUE(riga(t, QStringLiteral("RIEPILOGO ECONOMICO DELLA PRATICA AL")).size() > 0);
  EXPECT_TRUE(riga(t, QStringLiteral("Sopralluogo")).endsWith(QStringLiteral("0,00"))) << t.join(u'\n').toStdString();
  EXPECT_FALSE(riga(t, QStringLiteral("Pagina 1 di")).isEmpty());
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(RiepilogoPratica);

}  // namespace
}  // namespace prova
