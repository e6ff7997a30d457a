// The invoice-data communication as a studio sends it, on the demonstration archive
// and on both engines, through the user driver with real message boxes: sign in, Strumenti -> "Comunicazione dati fatture ...", the
// fourth quarter of 2018, the taxpayer's VAT number typed in after the check's
// message, the tree reviewed (bad input refused, nothing lost, a supplier's selection
// flipped node by node), "Fine", and the DTE
// and DTR files read back against the agency's schema; then a cancellation, and the
// entry without the accounting right.
#include "PercorsoComunicazioni.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include "platform/db/Query.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "shared/moduli/EditorData.h"
#include "taxfiles/SpesometroTrimestraleForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QMessageBox>
#include <QTreeWidget>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;

namespace {

const QString kSchemaDAT20 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/DatiFatturav2.0.xsd");
const QString kCatalogoDAT20 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/catalog.xml");
const QString kVoce = QStringLiteral("Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016) ...");

class PercorsoDatiFatture : public PercorsoUtente {
 protected:
  PercorsoDatiFatture() : PercorsoUtente("datifatture-") {}
  void conIlWizard(const std::function<void(taxfiles::SpesometroTrimestraleForm*)>& guida) {
    conIlForm<taxfiles::SpesometroTrimestraleForm>(kVoce, QStringLiteral("Annulla"), guida);
  }
  // The last box answered said `atteso` (the message box ends a sentence with its full stop).
  void ultimo(const QString& atteso) { EXPECT_EQ(ultimoMessaggio(), atteso + QLatin1Char('.')) << messaggi(); }
  // A node of the tree clicked as a user does.
  void clicNodo(QTreeWidget* t, QTreeWidgetItem* i) { ASSERT_TRUE(u.cliccaCella(t, t->indexFromItem(i))); }
  // The same, answered by the box it shows ("OK").
  void clicRifiutato(QTreeWidget* t, QTreeWidgetItem* i, const QString& atteso = {}) {
    u.rispondi(QStringLiteral("OK"), atteso);
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, i));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // A button clicked, answered by the box it shows ("OK").
  void pulsanteRifiutato(QAbstractButton* b, const QString& atteso) {
    u.rispondi(QStringLiteral("OK"), atteso);
    ASSERT_TRUE(u.clicca(b));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // "Fine": each question it asks (a report, the viewer) answered "No", a notice "OK";
  // the texts in `visti`. Done once the wizard has closed.
  void fine(taxfiles::SpesometroTrimestraleForm* w, QStringList* visti) {
    for (int i = 0; i < 6; ++i)
      u.quandoAppare([this, visti] {
        auto* box = qobject_cast<QMessageBox*>(u.finestra());
        ASSERT_NE(box, nullptr) << u.titolo().toStdString();
        *visti << box->text();
        for (const char* pulsante : {"No", "OK"})
          for (QAbstractButton* b : box->buttons())
            if (testsupport::Utente::pulito(b->text()) == QLatin1String(pulsante)) {
              ASSERT_TRUE(u.clicca(b));
              return;
            }
        FAIL() << box->text().toStdString();
      });
    ASSERT_TRUE(u.clicca(w->button(QWizard::FinishButton)));
    EXPECT_TRUE(testsupport::attendiFinche([w] { return !w->isVisible(); }, 30000)) << visti->join(QLatin1Char('|')).toStdString();
    u.lasciaAttese();
  }
  static QTreeWidgetItem* nodo(QTreeWidget* t, const std::function<bool(QTreeWidgetItem*)>& cerca) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
      if (cerca(*it)) return *it;
    return nullptr;
  }
  // The stored summaries of the quarter's numbered documents, "document code taxable/VAT".
  static QStringList riepiloghiArchivio() {
    QStringList l;
    db::Query q(shared::SessioneDati());
    q.setSql(QStringLiteral("SELECT R.CODPARCELLA, R.CODICEIVA, R.IMPONIBILE, R.IMPORTOIVA FROM RIEPILOGOIVA R "
                            "JOIN FATTURE F ON F.IDUNICO = R.CODPARCELLA WHERE F.ANNO = 2018 AND F.NUMDOCUMENTO > 0 AND "
                            "F.DATA >= ? AND F.DATA <= ? AND F.TIPODOCUMENTO IN ('Parcella emessa', "
                            "'Nota di credito a cliente', 'Fattura passiva', 'Nota di credito da fornitore')"));
    q.addBind(QDate(2018, 10, 1));
    q.addBind(QDate(2018, 12, 31));
    EXPECT_TRUE(q.open()) << q.lastError().toStdString();
    for (; !q.eof(); q.next())
      l << QStringLiteral("%1 %2 %3/%4").arg(q.value(0).toString(), q.value(1).toString().remove(QStringLiteral(" ND")),
                                            QString::number(q.value(2).toDouble(), 'f', 2),
                                            QString::number(q.value(3).toDouble(), 'f', 2));
    l.sort();
    return l;
  }
  static QStringList riepiloghiAlbero(taxfiles::SpesometroTrimestraleForm* w) {
    QStringList l;
    db::Table& a = w->tabelle().albero();
    for (bool r = a.first(); r && !a.eof(); r = a.next())
      if (a.value(QStringLiteral("TIPO")).toInt() == taxfiles::kRiepilogo)
        l << QStringLiteral("%1 %2 %3/%4").arg(a.value(QStringLiteral("IDFATTURA")).toString(),
                                              a.value(QStringLiteral("DETTAGLIO-CODICEIVA")).toString(),
                                              QString::number(a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble(), 'f', 2),
                                              QString::number(a.value(QStringLiteral("DETTAGLIO-IMPOSTA")).toDouble(), 'f', 2));
    l.sort();
    return l;
  }
  static void valido(const QString& file) {
    xml::Schema s;
    QString e;
    ASSERT_TRUE(s.carica(kSchemaDAT20, &e, kCatalogoDAT20)) << e.toStdString();
    QList<xml::ErroreXml> errori;
    EXPECT_TRUE(s.validaFile(file, &errori)) << (errori.isEmpty() ? std::string() : errori.first().testo().toStdString());
  }
};

TEST_P(PercorsoDatiFatture, QuartoTrimestreDalMenuAiFile) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  QAction* voce = f.comando(QStringLiteral("btnComunicazioneDatiFatture"));
  ASSERT_NE(voce, nullptr);
  EXPECT_TRUE(voce->isVisible() && voce->isEnabled());
  EXPECT_EQ(voce->text(), QStringLiteral("Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016) ..."));
  EXPECT_TRUE(f.siSTRUMENTI->actions().contains(voce));
  QStringList file;
  conIlWizard([&](taxfiles::SpesometroTrimestraleForm* w) {
    // December: the quarter before the current one.
    EXPECT_EQ(w->ComboPERIODO->currentText(), QStringLiteral("Terzo trimestre"));
    ASSERT_TRUE(u.scegli(w->ComboPERIODO, QStringLiteral("Quarto trimestre")));
    // Unticking both files ticks the cancellation; ticking one clears it again.
    ASSERT_TRUE(u.clicca(w->CheckBoxDTE));
    ASSERT_TRUE(u.clicca(w->CheckBoxDTR));
    EXPECT_TRUE(w->CheckBoxANN->isChecked());
    ASSERT_TRUE(u.clicca(w->CheckBoxDTE));
    ASSERT_TRUE(u.clicca(w->CheckBoxDTR));
    EXPECT_FALSE(w->CheckBoxANN->isChecked());
    foto("pagina1");
    // The demonstration's letterhead has no VAT number.
    auto* piva = w->findChild<QLineEdit*>(QStringLiteral("EditCONTRIBUENTEPIVA"));
    ASSERT_NE(piva, nullptr);
    if (piva->text().isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(pulsanteRifiutato(w->button(QWizard::NextButton), QStringLiteral("Inserire la partita I.V.A.")));
      ultimo(QStringLiteral("Inserire la partita I.V.A. del cedente\\prestatore"));
      EXPECT_EQ(w->currentId(), 0);
      ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCONTRIBUENTEPIVA", QStringLiteral("04812030965")));
    }
    ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
    ASSERT_EQ(w->currentId(), int(taxfiles::SpesometroTrimestraleForm::kPaginaFatture)) << messaggi();
    // Every summary of the tree is the stored summary of its document.
    EXPECT_EQ(riepiloghiAlbero(w), riepiloghiArchivio());
    EXPECT_GE(w->nRecordDTE, 2);
    EXPECT_GE(w->nRecordDTR, 2);
    foto("pagina2");

    // A text typed into a summary's amount: refused on leaving the node, the stored value kept.
    QTreeWidget* t = w->AlberoDATIFATTURE;
    QTreeWidgetItem* riga = nodo(t, [](QTreeWidgetItem* i) { return i->parent() && i->parent()->parent(); });
    ASSERT_NE(riga, nullptr);
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, riga));
    db::Table& a = w->tabelle().albero();
    const qint64 chiave = riga->data(0, Qt::UserRole).toLongLong();
    ASSERT_TRUE(a.moveToKey(chiave));
    const double prima = a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDETTAGLIOIMPONIBILE", QStringLiteral("dieci")));
    ASSERT_NO_FATAL_FAILURE(clicRifiutato(t, riga->parent()));
    qsizetype visti = u.messaggi().size();
    EXPECT_EQ(t->currentItem(), riga);
    ASSERT_TRUE(a.moveToKey(chiave));
    EXPECT_EQ(a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble(), prima);
    // The amount typed again as a number, and a filled amount entered and left keeps its value.
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDETTAGLIOIMPONIBILE", QString::number(prima, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))));
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, riga->parent()));
    EXPECT_EQ(u.messaggi().size(), visti) << messaggi();
    ASSERT_TRUE(a.moveToKey(chiave));
    EXPECT_EQ(shared::Arrotonda(2, a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble()), shared::Arrotonda(2, prima));
    // A rate above 100: refused with its message, the stored rate kept.
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, riga));
    ASSERT_TRUE(a.moveToKey(chiave));
    const double aliquota = a.value(QStringLiteral("DETTAGLIO-ALIQUOTA")).toDouble();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDETTAGLIOALIQUOTA", QStringLiteral("150")));
    ASSERT_NO_FATAL_FAILURE(clicRifiutato(t, riga->parent(), QStringLiteral("Il valore massimo consentito")));
    ultimo(QStringLiteral("Il valore massimo consentito è 100,00"));
    ASSERT_TRUE(a.moveToKey(chiave));
    EXPECT_EQ(a.value(QStringLiteral("DETTAGLIO-ALIQUOTA")).toDouble(), aliquota);
    visti = u.messaggi().size();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDETTAGLIOALIQUOTA", QString::number(aliquota, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))));
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, riga->parent()));
    EXPECT_EQ(u.messaggi().size(), visti) << messaggi();
    // Back on the document, whose date is tried next.
    // A date that does not exist on the document: refused, the document's date kept.
    ASSERT_TRUE(a.moveToKey(riga->parent()->data(0, Qt::UserRole).toLongLong()));
    const QDate data = a.value(QStringLiteral("FATTURA-DATADOC")).toDate();
    // The field refuses it as it is left (and again when the click on the tree takes its
    // focus), then the tree keeps to its node.
    const QString invalida = QStringLiteral("«31/02/2018» non è una data valida");
    ASSERT_NO_FATAL_FAILURE(rifiutato(w, "EditFATTURADATADOC", QStringLiteral("31/02/2018"), invalida));
    u.rispondi(QStringLiteral("OK"), invalida);
    ASSERT_NO_FATAL_FAILURE(clicRifiutato(t, riga, invalida));
    EXPECT_EQ(t->currentItem(), riga->parent());
    ASSERT_TRUE(a.moveToKey(riga->parent()->data(0, Qt::UserRole).toLongLong()));
    EXPECT_EQ(a.value(QStringLiteral("FATTURA-DATADOC")).toDate(), data);
    visti = u.messaggi().size();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditFATTURADATADOC", data.toString(QStringLiteral("dd/MM/yyyy"))));
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, riga));
    EXPECT_EQ(u.messaggi().size(), visti) << messaggi();
    foto("dettaglio");
    // The received documents' tab shows the suppliers, with the registration date.
    QTabBar* schede = w->SchedeDATIFATTURE;
    ASSERT_TRUE(u.clicca(schede, schede->tabRect(1).center()));
    ASSERT_EQ(schede->currentIndex(), 1);
    ASSERT_GT(t->topLevelItemCount(), 0);
    ASSERT_NO_FATAL_FAILURE(clicNodo(t, t->topLevelItem(0)->child(0)));
    EXPECT_TRUE(w->EditDATAREG->isVisible());
    foto("ricevute");

    // A double click flips a supplier and each node below it by itself: its document,
    // unticked on its box (the summary under it with it) and its summary ticked again,
    // comes back on while the summary goes off.
    QTreeWidgetItem* fornitore = t->topLevelItem(0);
    QTreeWidgetItem* documento = fornitore->child(0);
    ASSERT_GT(documento->childCount(), 0);
    QTreeWidgetItem* riepilogo = documento->child(0);
    const auto selezione = [&] {
      QList<int> stati;
      for (QTreeWidgetItem* i : {fornitore, documento, riepilogo}) {
        EXPECT_TRUE(a.moveToKey(i->data(0, Qt::UserRole).toLongLong()));
        stati << a.value(QStringLiteral("SELECT")).toInt();
      }
      return stati;
    };
    ASSERT_EQ(selezione(), (QList<int>{1, 1, 1}));
    ASSERT_TRUE(u.spuntaCella(t, t->indexFromItem(documento)));
    EXPECT_EQ(selezione(), (QList<int>{1, 0, 0}));
    ASSERT_TRUE(u.spuntaCella(t, t->indexFromItem(riepilogo)));
    EXPECT_EQ(selezione(), (QList<int>{1, 0, 1}));
    ASSERT_TRUE(u.doppioClicCella(t, t->indexFromItem(fornitore)));
    EXPECT_EQ(selezione(), (QList<int>{0, 1, 0}));
    EXPECT_EQ(documento->checkState(0), Qt::Checked);
    EXPECT_EQ(riepilogo->checkState(0), Qt::Unchecked);
    // "Seleziona tutto" from the tree's pop-up ticks every node again, the file below whole.
    ASSERT_TRUE(u.menuContestuale(t, t->indexFromItem(fornitore), {QStringLiteral("Seleziona tutto")}));
    EXPECT_EQ(selezione(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(riepilogo->checkState(0), Qt::Checked);

    // "Fine": no report, no viewer.
    QStringList domande;
    ASSERT_NO_FATAL_FAILURE(fine(w, &domande));
    file = w->cFileCreati;
    EXPECT_EQ(domande.filter(QStringLiteral("Si desidera visualizzarne il contenuto?")).size(), 2) << domande.join(QLatin1Char('|')).toStdString();
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(file.size(), 2) << messaggi();
  EXPECT_TRUE(QFileInfo(file.at(0)).fileName().endsWith(QStringLiteral("_DF_1220E.xml")));
  EXPECT_TRUE(QFileInfo(file.at(1)).fileName().endsWith(QStringLiteral("_DF_1220R.xml")));
  for (const QString& x : file) valido(x);
}

TEST_P(PercorsoDatiFatture, AnnullamentoESenzaDiritti) {
  entra();
  ASSERT_FALSE(HasFatalFailure());
  QString scritto;
  conIlWizard([&](taxfiles::SpesometroTrimestraleForm* w) {
    ASSERT_TRUE(u.clicca(w->CheckBoxANN));
    EXPECT_FALSE(w->CheckBoxDTE->isChecked());
    EXPECT_FALSE(w->CheckBoxDTR->isChecked());
    ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
    ASSERT_EQ(w->currentId(), int(taxfiles::SpesometroTrimestraleForm::kPaginaAnnullamento)) << messaggi();
    ASSERT_NO_FATAL_FAILURE(pulsanteRifiutato(w->button(QWizard::FinishButton), QStringLiteral("Nessun identificativo file inserito")));
    ultimo(QStringLiteral("Nessun identificativo file inserito"));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditANNULLAMENTOIDENTIFICATIVO", QStringLiteral("17120312345678")));
    foto("annullamento");
    QStringList domande;
    ASSERT_NO_FATAL_FAILURE(fine(w, &domande));
    if (!w->cFileCreati.isEmpty()) scritto = w->cFileCreati.first();
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(scritto.isEmpty()) << messaggi();
  EXPECT_TRUE(scritto.endsWith(QStringLiteral("_DF_1220A.xml")));
  valido(scritto);

  // A user the administrator makes without the accounting right: the entry only says so.
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("SENZACONTABILITA"),
                                      shared::FunzioneGestioneContabilita, false, false, false))
      << messaggi();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), kVoce}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata")));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoDatiFatture, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
