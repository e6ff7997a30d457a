// "Stampa Elenchi Pratiche" as a studio prints it, signed in on the demonstration
// archive: "Registro pratiche", the toolbar's "Stampa", the columns ticked in the list
// and the format chosen; the width message, the workbook reopened and the PDFs read
// back. The demonstration's three practices: 0002/2018 owes 340,02 and has fee note 1
// (424,32 of 9/10/2018, nothing collected); 0003/2018 has fee note 2 (704,55 of
// 23/10/2018, nothing collected) and owes nothing; 0001/2018 has neither.
#include "DallaPratica.h"

#include "digitazione/AccessoConDiritti.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolBar>

namespace prova {
namespace {

class PercorsoElenchiPratiche : public DallaPratica {
 protected:
  // The register from the navigation bar and the toolbar's "Stampa": the dialog's
  // work said in `azione`; the files opened after it.
  void stampa(std::function<void()> azione) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    QAbstractItemView* g = nullptr;
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      u.falliscoSuRifiuto(false);
      g = u.griglia(QStringLiteral("Codice archivio"));
      u.falliscoSuRifiuto(true);
      return g && g->model() && g->model()->rowCount() > 0;
    }));
    u.quandoAppare(std::move(azione), QStringLiteral("Stampa Elenchi Pratiche"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN)) << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The active tab's column list, each column ticked or not as `spuntate` says.
  void colonne(const QStringList& spuntate, bool tutte = false) {
    QListWidget* l = nullptr;
    for (QListWidget* x : u.finestra()->findChildren<QListWidget*>())
      if (x->isVisible()) l = x;
    ASSERT_NE(l, nullptr);
    for (int i = 0; i < l->count(); ++i) {
      QListWidgetItem* v = l->item(i);
      const bool si = tutte || spuntate.contains(v->text());
      if ((v->checkState() == Qt::Checked) != si) {
        ASSERT_TRUE(u.spuntaCella(l, l->model()->index(i, 0))) << v->text().toStdString();
      }
      EXPECT_EQ(v->checkState() == Qt::Checked, si) << v->text().toStdString();
    }
  }
  // The item of that caption in the visible column list of the dialog.
  QListWidgetItem* voce(const QString& testo) {
    for (QListWidget* x : u.finestra()->findChildren<QListWidget*>())
      if (x->isVisible())
        for (QListWidgetItem* v : x->findItems(testo, Qt::MatchExactly)) return v;
    return nullptr;
  }
  // The visible combo box of the dialog whose name starts so, its text.
  QString scelta(const char* nome) {
    for (QComboBox* c : u.finestra()->findChildren<QComboBox*>())
      if (c->isVisible() && c->objectName().startsWith(QLatin1String(nome))) return c->currentText();
    return QStringLiteral("(nessuna)");
  }
  static QString testo(const QString& file) {
    pdf::TestoPdf t;
    return t.apri(file) ? t.testoDocumento(pdf::FormaTesto::Semplice) : QString();
  }
};

// Every report column ticked is far wider than the page: the message, nothing written,
// the dialog kept. Then the workbook of four columns, and the dialog closes.
TEST_P(PercorsoElenchiPratiche, TroppoLargoEFoglioDiCalcolo) {
  stampa([=, this] {
    colonne({}, true);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("La dimensione della stampa supera la lunghezza del foglio."));
    u.clicca(QStringLiteral("Stampa"));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.titolo(), QStringLiteral("Stampa Elenchi Pratiche"));
    EXPECT_TRUE(aperti.isEmpty());
    colonne({QStringLiteral("Numero pratica"), QStringLiteral("Dati fatture"), QStringLiteral("Totale dovuto dal cliente"),
             QStringLiteral("Saldo")});
    u.scegli(QStringLiteral(" Formato:"), QStringLiteral("EXCEL"));
    u.clicca(QStringLiteral("Stampa"));  // written, the dialog closes
  });
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(aperti[0]));
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Elenchi pratiche"));
  EXPECT_EQ(c.testo(0, 1), QStringLiteral("Dati fatture"));
  EXPECT_EQ(c.formato(0, 1).sfondo, QColor(217, 225, 242));
  // The register's order: Codice archivio descending.
  EXPECT_EQ(c.testo(1, 0), QStringLiteral("0003/2018"));
  EXPECT_EQ(c.testo(2, 0), QStringLiteral("0002/2018"));
  EXPECT_EQ(c.testo(3, 0), QStringLiteral("0001/2018"));
  EXPECT_EQ(c.testo(1, 1), QStringLiteral("N. 2 del 23/10/2018 € 704,55 (saldo € 704,55)"));
  EXPECT_EQ(c.testo(2, 1), QStringLiteral("N. 1 del 9/10/2018 € 424,32 (saldo € 424,32)"));
  EXPECT_TRUE(c.formato(2, 1).aCapo);
  EXPECT_DOUBLE_EQ(c.valore(2, 2).toDouble(), 340.02);
  EXPECT_DOUBLE_EQ(c.valore(2, 3).toDouble(), 340.02);  // 340,02 - (424,32 - 424,32)
  EXPECT_DOUBLE_EQ(c.valore(1, 3).toDouble(), 0);       // 0,00 - (704,55 - 704,55)
  EXPECT_DOUBLE_EQ(c.valore(4, 2).toDouble(), 340.02);  // the totals row
  EXPECT_DOUBLE_EQ(c.valore(4, 3).toDouble(), 340.02);
  EXPECT_TRUE(c.formato(4, 2).grassetto);
}

// The report list's PDF: the split caption, the rows, the balance; the detailed list's
// economic block.
TEST_P(PercorsoElenchiPratiche, PdfReportEDettagliato) {
  stampa([=, this] {
    u.fotografa(QStringLiteral("stampa-elenchi-report"));
    colonne({QStringLiteral("Numero pratica"), QStringLiteral("Breve descrizione della pratica"), QStringLiteral("Saldo")});
    u.clicca(QStringLiteral("Stampa"));
  });
  stampa([=, this] {
    u.clicca(QStringLiteral("Dettagliata"));
    u.fotografa(QStringLiteral("stampa-elenchi-dettagliata"));
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_EQ(aperti.size(), 2) << messaggi();
  EXPECT_TRUE(aperti[0].endsWith(QStringLiteral("Elenco pratiche report.PDF"), Qt::CaseInsensitive)) << aperti[0].toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperti[0]));
  t.immaginePagina(1, 80).save(QCoreApplication::applicationDirPath() + QStringLiteral("/elenco-pratiche-report.png"));
  const QString r = testo(aperti[0]);
  for (const char* atteso : {"ELENCO PRATICHE REPORT", "Breve descrizione", "della pratica", "Denuncia di Successione di Amato Renato",
                             "Sanatoria opere interne", "0001/2018", "340,02", "Pagina 1 di 1"})
    EXPECT_TRUE(r.contains(QString::fromUtf8(atteso))) << atteso << "\n" << r.toStdString();
  const QString d = testo(aperti[1]);
  for (const char* atteso : {"ELENCO PRATICHE DETTAGLIATO", "Situazione economica", "Totale parcelle pagate", "Pagina 1 di 1"})
    EXPECT_TRUE(d.contains(QString::fromUtf8(atteso))) << atteso << "\n" << d.toStdString();
  // 0002/2018: owed 340,02, fee note 1 not collected (424,32 - 424,32 = 0,00 paid), balance 340,02.
  const QRegularExpression dovuto(QStringLiteral("Totale dovuto dal cliente +340,02")), saldo(QStringLiteral("Saldo +340,02"));
  EXPECT_TRUE(d.contains(dovuto)) << d.toStdString();
  EXPECT_TRUE(d.contains(saldo)) << d.toStdString();
}

// A date range ending before it starts filters every practice out: the PDF prints its
// title, frame and captions with no row; the workbook its captions alone.
TEST_P(PercorsoElenchiPratiche, DateRovesciateNessunaPratica) {
  for (const char* formato : {"PDF", "EXCEL"})
    stampa([=, this] {
      colonne({QStringLiteral("Data di apertura"), QStringLiteral("Numero pratica"), QStringLiteral("Breve descrizione della pratica"),
               QStringLiteral("Totale dovuto dal cliente"), QStringLiteral("Saldo")});
      u.compila(QStringLiteral(" Data iniziale:"), QStringLiteral("31/12/2018"));
      u.compila(QStringLiteral(" Data finale:"), QStringLiteral("01/01/2018"));
      u.scegli(QStringLiteral(" Formato:"), QLatin1String(formato));
      u.clicca(QStringLiteral("Stampa"));
    });
  ASSERT_EQ(aperti.size(), 2) << messaggi();
  const QString t = testo(aperti[0]);
  for (const char* c : {"ELENCO PRATICHE REPORT", "Breve descrizione", "della pratica", "Saldo", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QLatin1String(c))) << c << '\n' << t.toStdString();
  for (const char* c : {"Denuncia", "Sanatoria", "Accatastamento", "0002/2018", "340,02"})
    EXPECT_FALSE(t.contains(QLatin1String(c))) << c << '\n' << t.toStdString();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(aperti[1]));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Data di apertura"));
  EXPECT_EQ(c.ultimaRiga(), 0);  // the captions alone
}

// The ticks a user leaves come back the next time; a user without the fee notes'
// right never gets the economic columns, neither in the report nor the detailed list.
// The register lists every state, "TUTTE", and its sort, the archive number
// descending, presets the dialog's.
TEST_P(PercorsoElenchiPratiche, DirittiEconomiciEStatiSalvati) {
  stampa([=, this] {
    EXPECT_EQ(scelta("cxImageComboBoxSTATO"), QStringLiteral("TUTTE"));
    colonne({}, true);
    u.clicca(QStringLiteral("Dettagliata"));
    colonne({}, true);
    u.clicca(QStringLiteral("Chiudi"));
  });
  stampa([=, this] {
    QListWidgetItem* saldo = voce(QStringLiteral("Saldo"));
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(saldo->checkState(), Qt::Checked);
    EXPECT_TRUE(saldo->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(voce(QStringLiteral("Numero pratica"))->checkState(), Qt::Checked);
    u.clicca(QStringLiteral("Dettagliata"));
    QListWidgetItem* analisi = voce(QStringLiteral("Analisi economica"));
    ASSERT_NE(analisi, nullptr);
    EXPECT_EQ(analisi->checkState(), Qt::Checked);
    u.clicca(QStringLiteral("Chiudi"));
  });
  // ANNA may not see the fee notes (function 12).
  ASSERT_TRUE(AccediConDiritti(u, programma->main(), QStringLiteral("ANNA"), 12, false, false, false)) << messaggi();
  stampa([=, this] {
    EXPECT_EQ(scelta("cxComboBoxORDINAMENTO"), QStringLiteral("Numero pratica"));
    EXPECT_EQ(scelta("cxComboBoxORDINE"), QStringLiteral("DECRESCENTE"));
    QListWidgetItem* saldo = voce(QStringLiteral("Saldo"));
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(saldo->checkState(), Qt::Unchecked);
    EXPECT_FALSE(saldo->flags() & Qt::ItemIsEnabled);
    u.fotografa(QStringLiteral("stampa-elenchi-senza-diritti"));
    u.clicca(QStringLiteral("Dettagliata"));
    QListWidgetItem* analisi = voce(QStringLiteral("Analisi economica"));
    ASSERT_NE(analisi, nullptr);
    EXPECT_EQ(analisi->checkState(), Qt::Unchecked);
    EXPECT_FALSE(analisi->flags() & Qt::ItemIsEnabled);
    u.clicca(QStringLiteral("Chiudi"));
  });
  EXPECT_TRUE(aperti.isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoElenchiPratiche);

}  // namespace
}  // namespace prova
