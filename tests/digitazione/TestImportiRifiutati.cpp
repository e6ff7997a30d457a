// A mistyped amount costs no work: typed over a filled cell of a grid, "5OO,00" and
// Enter bring the real message box; Enter on its OK leaves the cell open with what
// was typed, and "500,00" is then taken. Through the user driver from the login on
// the demonstration archive, on both engines: the journal entry editor, the
// purchase invoice's cost lines and the fee note's lines; a note moved by its
// date into a new year stays in reach; a collection and the year's closing give
// their figures to the cent.
#include "DallAccesso.h"

#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QUrl>
#include <QTimer>
#include <functional>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class ImportiRifiutati : public prova::DallAccesso {
 protected:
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
  QAbstractItemView* righe = righeDellaParcella();
  ASSERT_NE(righe, nullptr);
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
  ASSERT_NE(righeDellaParcella(), nullptr);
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

// Note 1 collected in full on 30/10/2018 from the issued-notes register, both
// purchases paid from their detail windows, then "Chiusura dei conti" from the
// journal: the collection books fees, advances, VAT and fund each on its own
// account and leaves the residual exactly 0; the closing shows the year's profit,
// the fees less the two costs: 300,00 − 86,00 − 96,13 = 117,87.
TEST_P(ImportiRifiutati, IncassoPagamentiEChiusuraDalleFinestre) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. parcelle emesse")));
  QAbstractItemView* parcelle = u.griglia(QStringLiteral("Importo totale"));
  ASSERT_NE(parcelle, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return u.cella(parcelle, QStringLiteral("Saldo"), QStringLiteral("424,32")).isValid(); }));
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Data incasso:"), QStringLiteral("30/10/2018"));
        u.fotografa(QStringLiteral("incasso-parcella-1-") + motore());
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(parcelle, u.cella(parcelle, QStringLiteral("Saldo"), QStringLiteral("424,32")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(leggi(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = 1")).toDouble(), 0.0);
  const QString entrata = leggi(QStringLiteral("SELECT NUMERO FROM MOVIMENTI WHERE ANNO = 2018 AND DATA = ? AND CONTOALFA = '04.01.01'"),
                                {QDate(2018, 10, 30)});
  ASSERT_FALSE(entrata.isEmpty());
  EXPECT_EQ(righe(2018, entrata.toLongLong()), (QStringList{"01.01.01 DARE 424.32", "01.04.09 AVERE 40.02", "04.01.01 AVERE 300.00",
                                                             "02.01.02 AVERE 69.30", "02.02.01 AVERE 15.00"}));

  // The purchases, 86,00 and 96,13 of costs, each paid in full from its detail window.
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  const struct {
    const char* imponibile;
    QString data;
  } acquisti[] = {{"86,00", QStringLiteral("05/11/2018")}, {"96,13", QStringLiteral("06/11/2018")}};
  for (const auto& a : acquisti) {
    SCOPED_TRACE(a.imponibile);
    QAbstractItemView* registro = u.griglia(QStringLiteral("Fornitore"));
    ASSERT_NE(registro, nullptr);
    const QModelIndex riga = u.cella(registro, QStringLiteral("Imponibile"), QLatin1String(a.imponibile));
    ASSERT_TRUE(riga.isValid());
    u.quandoAppare([&] {
      u.quandoAppare(
          [&] {
            u.compila(QStringLiteral("Data pagamento:"), a.data);
            u.fotografa(QStringLiteral("pagamento-acquisto-") + motore());
            u.clicca(QStringLiteral("Conferma"));
          },
          QStringLiteral("Pagamento fattura passiva"));
      // The payment booked, the detail window closes by itself.
      u.clicca(QStringLiteral("Pagamento"));
    }, QStringLiteral("Dettaglio"));
    ASSERT_TRUE(u.doppioClicCella(registro, riga));
    ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Fattura passiva' AND SALDO = 0")),
            QStringLiteral("2"));

  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  QAbstractItemView* giornale = u.griglia(QStringLiteral("Descrizione del movimento"));
  ASSERT_NE(giornale, nullptr);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("chiusura dei conti per l'anno contabile 2018"));
  ASSERT_TRUE(u.menuContestuale(giornale, u.cella(giornale, QStringLiteral("Descrizione del movimento"), {}),
                                {QStringLiteral("Chiusura dei conti")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE DESCRIZIONE = "
                                                      "'Rilevamento utile di esercizio' AND SEGNO = 'AVERE'")).toDouble()),
            117.87);
  // The journal shows it.
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    const QModelIndex i = u.cella(giornale, QStringLiteral("Descrizione del movimento"), QStringLiteral("Rilevamento utile di esercizio"));
    u.falliscoSuRifiuto(true);
    return i.isValid();
  }));
  EXPECT_TRUE(u.cella(giornale, QStringLiteral("Importo, Euro"), QStringLiteral("117,87")).isValid());
  u.fotografa(QStringLiteral("chiusura-2018-") + motore());
}

// A new note of 1.000,00 of fees at 22 %, without fund or withholding: 1.220,00,
// registered, then collected from the issued-notes register in three parts,
// 406,67 + 406,67 + 406,66: the residual is exactly 0 (not a hair below it), and the
// client's list of collected notes ("Stampa elenco parcelle incassate ...") holds it.
TEST_P(ImportiRifiutati, TreIncassiDallaFinestra) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model()->rowCount() > 0; }));
  // The wizard: a client from the archive, no fund, no withholding, no INPS.
  u.quandoAppare(
      [&] {
        QWidget* w = u.finestra();
        for (QCheckBox* b : w->findChildren<QCheckBox*>())
          if (b->isVisible() && b->isChecked()) u.clicca(b);
        u.quandoAppare([&] {
          u.scrivi(QStringLiteral("FABBRI"));
          u.clicca(QStringLiteral("OK"));
        });
        u.clicca(QStringLiteral("Seleziona cliente da archivio soggetti"), w);
        u.fotografa(QStringLiteral("nuova-parcella-") + motore());
        u.clicca(QStringLiteral("OK"), w);
      },
      QStringLiteral("Creazione guidata parcella"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  QAbstractItemView* righe = righeDellaParcella();
  ASSERT_NE(righe, nullptr);
  ASSERT_TRUE(u.scriviCella(righe, u.cella(righe, QStringLiteral("Importo lordo"), QStringLiteral("Nuova specifica")),
                            QStringLiteral("1.000,00"), Utente::Avvio::F2));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TOTALEDOCUMENTO = 1220 AND NUMDOCUMENTO = 0")) ==
           QLatin1String("1");
  })) << "1.000,00 di onorari al 22 %: 1.220,00";
  const QString id = leggi(QStringLiteral("SELECT IDUNICO FROM FATTURE WHERE TOTALEDOCUMENTO = 1220"));
  // Registered in the books (number and issue entry), without a first collection.
  u.quandoAppare(
      [&] {
        if (auto* incasso = qobject_cast<QCheckBox*>(u.pulsante(QStringLiteral("Registrazione incasso"))); incasso && incasso->isChecked())
          u.clicca(incasso);
        u.fotografa(QStringLiteral("registrazione-parcella-") + motore());
        u.clicca(QStringLiteral("Registra"));
      },
      QStringLiteral("Registrazione parcella"));
  ASSERT_TRUE(u.menuContestuale(righe, u.cella(righe, QStringLiteral("Importo lordo"), QStringLiteral("Nuova specifica")),
                                {QStringLiteral("Registra ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  u.fotografa(QStringLiteral("nuova-parcella-registrata-") + motore());
  ASSERT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {id}).toDouble()), 1220.0)
      << leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {id}).toStdString() << " id " << id.toStdString();

  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. parcelle emesse")));
  QAbstractItemView* parcelle = u.griglia(QStringLiteral("Importo totale"));
  ASSERT_NE(parcelle, nullptr);
  const struct {
    const char* incasso;
    const char* residuo;
    double saldo;
  } rate[] = {{"406,67", "1.220,00", 813.33}, {"406,67", "813,33", 406.66}, {"406,66", "406,66", 0}};
  for (const auto& r : rate) {
    SCOPED_TRACE(r.residuo);
    QModelIndex riga;
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      u.falliscoSuRifiuto(false);
      riga = u.cella(parcelle, QStringLiteral("Saldo"), QLatin1String(r.residuo));
      u.falliscoSuRifiuto(true);
      return riga.isValid();
    }));
    u.quandoAppare(
        [&] {
          u.compila(QStringLiteral("Importo incassato:"), QLatin1String(r.incasso));
          u.clicca(QStringLiteral("Conferma"));
        },
        QStringLiteral("Incasso parcella"));
    ASSERT_TRUE(u.menuContestuale(parcelle, riga, {QStringLiteral("Incasso parcella ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {id}).toDouble(), r.saldo);
  }
  // Exactly 0, not a hair's breadth below it.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = ? AND SALDO = 0"), {id}), QStringLiteral("1"));
  u.fotografa(QStringLiteral("tre-incassi-") + motore());

  // So her card's list of collected notes holds it, and not her note 1 still to be paid.
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti")));
  ASSERT_TRUE(u.compila(u.senzaTesto(QStringLiteral("TextEditRICERCAVELOCE")), QStringLiteral("Fabbri"), false));
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e preventivi ")));
  u.quandoAppare([&] { u.clicca(QStringLiteral("Stampa")); }, QStringLiteral("Stampa elenco parcelle e note di credito"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco parcelle incassate ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); })) << u.messaggi().join(QLatin1Char('|')).toStdString();
  shared::ImpostaApritoreUrl({});
  pdf::TestoPdf elenco;
  ASSERT_TRUE(elenco.apri(aperti.last()));
  const QString testo = elenco.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("1.220,00"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("424,32"))) << testo.toStdString();
}

QUORLEN_SU_OGNI_MOTORE(ImportiRifiutati);

}  // namespace
