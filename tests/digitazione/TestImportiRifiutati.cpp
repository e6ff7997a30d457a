// A mistyped amount costs no work: typed over a filled cell of a grid, "5OO,00" and
// Enter bring the real message box; Enter on its OK leaves the cell open with what
// was typed, and "500,00" is then taken. Through the user driver from the login on
// the demonstration archive, on both engines: the journal entry editor, the
// purchase invoice's cost lines and the fee note's lines; and a note moved by its
// date into a new year stays in reach.
#include "Programma.h"

#include "shared/moduli/EditorData.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <functional>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class ImportiRifiutati : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    // Every box from here on is a real one, answered by the driver.
    shared::RisponditoreMessaggi::disattiva();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
    ASSERT_TRUE(u.clicca(f.TextEditPASSWORD));
    ASSERT_TRUE(u.scrivi(QStringLiteral("DEMO")));
    // The demonstration's user has no e-mail for a lost password: not now.
    u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
    ASSERT_TRUE(u.clicca(f.ButtonLOGIN));
    ASSERT_TRUE(testsupport::attendiFinche(
        [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000));
    ASSERT_TRUE(u.attendiRisposte());
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  QString leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    return LeggiSuArchivio(GetParam(), archivio, sql, valori, &e).toString();
  }

  // The cell typed over with "5OO,00" and Enter; the box answered with Enter; the cell
  // still open with its text; then "500,00" typed over it and taken.
  void rifiutaPoiAccetta(QAbstractItemView* g, const QString& colonna, const QString& riga,
                         const std::function<void()>& primaDiConfermare = {}, Utente::Avvio avvio = Utente::Avvio::DoppioClic) {
    ASSERT_NE(g, nullptr);
    const QModelIndex cella = u.cella(g, colonna, riga);
    ASSERT_TRUE(cella.isValid()) << riga.toStdString();
    QString detto;
    u.quandoAppare([&] {
      detto = u.testoMessaggio();
      u.premi(Qt::Key_Return);
    });
    ASSERT_TRUE(u.scriviCella(g, cella, QStringLiteral("5OO,00"), avvio));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(detto, QStringLiteral("Errore: «5OO,00» non è un numero valido."));
    QLineEdit* editor = nullptr;
    testsupport::attendiFinche([&] {
      editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return editor && g->viewport()->isAncestorOf(editor);
    }, 2000);
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor))
        << "la cella si è chiusa; il fuoco è su " << (f ? f->metaObject()->className() : "nulla") << " "
        << (f ? f->objectName().toStdString() : std::string()) << ", editori aperti "
        << g->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size();
    EXPECT_EQ(editor->text(), QStringLiteral("5OO,00"));
    u.fotografa(QStringLiteral("cella-aperta-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(u.scrivi(QStringLiteral("500,00")));
    if (primaDiConfermare) primaDiConfermare();
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    EXPECT_TRUE(testsupport::attendiFinche([&] { return g->model()->index(cella.row(), cella.column()).data().toString() ==
                                                        QLatin1String("500,00"); }))
        << g->model()->index(cella.row(), cella.column()).data().toString().toStdString();
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  Utente u;
};

TEST_P(ImportiRifiutati, NelMovimentoContabile) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  const QString emissione = leggi(QStringLiteral("SELECT DESCRIZIONE FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 1"));
  ASSERT_TRUE(emissione.startsWith(QStringLiteral("Emissione parcella n. 1 "))) << emissione.toStdString();
  QAbstractItemView* giornale = u.griglia(QStringLiteral("Descrizione del movimento"));
  ASSERT_NE(giornale, nullptr);
  bool fatto = false;
  u.quandoAppare(
      [&] {
        rifiutaPoiAccetta(u.griglia(QStringLiteral("Importo, €")), QStringLiteral("Importo, €"), QStringLiteral("424,32"));
        fatto = true;
        // The modified entry asks before it is dropped: not saved.
        u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Dettaglio movimento contabile"));
  ASSERT_TRUE(u.doppioClicCella(giornale, u.cella(giornale, QStringLiteral("Descrizione del movimento"), emissione)));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(fatto);
  // Nothing was saved: the entry keeps its amount.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 1 AND IMPORTO = 424.32")),
            QStringLiteral("2"));
}

TEST_P(ImportiRifiutati, NelleRigheDiCostoDellaFatturaPassiva) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  bool fatto = false;
  u.quandoAppare(
      [&] {
        rifiutaPoiAccetta(u.griglia(QStringLiteral("Importo, €")), QStringLiteral("Importo, €"), QStringLiteral("86,00"));
        fatto = true;
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Chiudere senza salvare"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio"));
  // Protocol 1, 86,00 of costs.
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Imponibile"), QStringLiteral("86,00"))));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(fatto);
}

TEST_P(ImportiRifiutati, NelleRigheDellaParcella) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model()->rowCount() > 0; }));
  // Note 2 (704,55): its first line of 100,00, opened with F2 (a double click opens the line editor).
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Importo"), QStringLiteral("704,55"))));
  QAbstractItemView* righe = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    righe = u.griglia(QStringLiteral("Importo lordo"));
    u.falliscoSuRifiuto(true);
    return righe != nullptr;
  }));
  // The note is registered: the new amount is re-booked once the user says so.
  rifiutaPoiAccetta(righe, QStringLiteral("Importo lordo"), QStringLiteral("Verifica situazione urbanistica"),
                    [&] { u.rispondi(QStringLiteral("Sì"), QStringLiteral("è registrata in contabilità")); },
                    Utente::Avvio::F2);
  ASSERT_TRUE(u.attendiRisposte());
  // 100,00 became 500,00: fees 950,00, fund 47,50, VAT 22 % of 997,50 = 219,45, total 1.216,95.
  EXPECT_EQ(leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = 2")).toDouble(), 1216.95);
}

// A note moved by its date into a year the archive had no counter row for: back in
// the register the year is offered, and the note is found there and opened again.
TEST_P(ImportiRifiutati, AnnoDellaDataNelRegistro) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Importo"), QStringLiteral("704,55"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    const bool aperta = u.griglia(QStringLiteral("Importo lordo")) != nullptr;
    u.falliscoSuRifiuto(true);
    return aperta;
  }));
  QWidget* pagina = programma->main().foglioOspitato();
  ASSERT_NE(pagina, nullptr);
  // The note's date field (its label "Data:" is also another page's).
  auto* campoData = pagina->findChild<QLineEdit*>(QStringLiteral("DBDateEditDATA"));
  ASSERT_TRUE(campoData && u.compila(campoData, QStringLiteral("17/12/2026")));
  auto* torna = pagina->findChild<QLabel*>(QStringLiteral("LabelTORNA"));
  ASSERT_TRUE(torna && u.clicca(torna));
  auto* anni = pagina->findChild<QComboBox*>(QStringLiteral("LookupComboBoxANNO"));
  ASSERT_NE(anni, nullptr);
  ASSERT_GE(anni->findText(QStringLiteral("2026")), 0) << "«Selezione annualità» non offre il 2026";
  // Chosen with the keyboard on the opened list: 2026 comes after 2018.
  ASSERT_TRUE(u.clicca(anni));
  ASSERT_TRUE(u.premi(Qt::Key_Down));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return anni->currentText() == QLatin1String("2026"); }));
  registro = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model()->rowCount() == 1; }))
      << registro->model()->rowCount();
  u.fotografa(QStringLiteral("registro-2026"));
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Importo"), QStringLiteral("704,55"))));
  QLineEdit* data = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    data = pagina->findChild<QLineEdit*>(QStringLiteral("DBDateEditDATA"));
    return data && data->isVisible();
  }));
  EXPECT_EQ(data->text(), QStringLiteral("17/12/2026"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ANNO FROM FATTURE WHERE IDUNICO = 2")), QStringLiteral("2026"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2026")), QStringLiteral("1"));
}

QUORLEN_SU_OGNI_MOTORE(ImportiRifiutati);

}  // namespace
