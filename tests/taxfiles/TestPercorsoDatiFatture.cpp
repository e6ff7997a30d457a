// The invoice-data communication as a studio sends it, on the demonstration archive
// and on both engines: sign in, Strumenti -> "Comunicazione dati fatture ...", the
// fourth quarter of 2018, the taxpayer's VAT number typed in after the check's
// message, the tree reviewed (bad input refused, nothing lost), "Fine", and the DTE
// and DTR files read back against the agency's schema; then a cancellation, and the
// entry without the accounting right.
#include "PercorsoComunicazioni.h"

#include "platform/db/Query.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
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
#include <QTest>
#include <QTreeWidget>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

const QString kSchemaDAT20 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/DatiFatturav2.0.xsd");
const QString kCatalogoDAT20 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/catalog.xml");

class PercorsoDatiFatture : public PercorsoComunicazione {
 protected:
  PercorsoDatiFatture() : PercorsoComunicazione("datifatture-") {}
  void conIlWizard(shell::MainForm& f, const std::function<void(taxfiles::SpesometroTrimestraleForm*)>& guida) {
    PercorsoComunicazione::conIlForm<taxfiles::SpesometroTrimestraleForm>(f, "btnComunicazioneDatiFatture", guida);
  }
  void ultimo(int* visti, const QString& atteso) {
    const QStringList t = RisponditoreMessaggi::testi();
    ASSERT_GT(t.size(), *visti) << messaggi();
    // The message box ends a sentence with its full stop.
    EXPECT_EQ(t.last(), atteso + QLatin1Char('.'));
    *visti = int(t.size());
  }
  // A node of the tree clicked as a user does.
  static void clicNodo(QTreeWidget* t, QTreeWidgetItem* i) {
    t->scrollToItem(i);
    const QRect r = t->visualItemRect(i);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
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
  conIlWizard(f, [&](taxfiles::SpesometroTrimestraleForm* w) {
    int visti = int(RisponditoreMessaggi::testi().size());
    // December: the quarter before the current one.
    EXPECT_EQ(w->ComboPERIODO->currentText(), QStringLiteral("Terzo trimestre"));
    scegli(w->ComboPERIODO, QStringLiteral("Quarto trimestre"));
    // Unticking both files ticks the cancellation; ticking one clears it again.
    spunta(w->CheckBoxDTE);
    spunta(w->CheckBoxDTR);
    EXPECT_TRUE(w->CheckBoxANN->isChecked());
    spunta(w->CheckBoxDTE);
    spunta(w->CheckBoxDTR);
    EXPECT_FALSE(w->CheckBoxANN->isChecked());
    schermata(w, "pagina1");
    // The demonstration's letterhead has no VAT number.
    auto* piva = w->findChild<QLineEdit*>(QStringLiteral("EditCONTRIBUENTEPIVA"));
    ASSERT_NE(piva, nullptr);
    if (piva->text().isEmpty()) {
      Clicca(w->button(QWizard::NextButton));
      ASSERT_NO_FATAL_FAILURE(ultimo(&visti, QStringLiteral("Inserire la partita I.V.A. del cedente\\prestatore")));
      EXPECT_EQ(w->currentId(), 0);
      ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditCONTRIBUENTEPIVA", QStringLiteral("04812030965")));
    }
    Clicca(w->button(QWizard::NextButton));
    ASSERT_EQ(w->currentId(), int(taxfiles::SpesometroTrimestraleForm::kPaginaFatture)) << messaggi();
    // Every summary of the tree is the stored summary of its document.
    EXPECT_EQ(riepiloghiAlbero(w), riepiloghiArchivio());
    EXPECT_GE(w->nRecordDTE, 2);
    EXPECT_GE(w->nRecordDTR, 2);
    schermata(w, "pagina2");

    // A text typed into a summary's amount: refused on leaving the node, the stored value kept.
    QTreeWidget* t = w->AlberoDATIFATTURE;
    QTreeWidgetItem* riga = nodo(t, [](QTreeWidgetItem* i) { return i->parent() && i->parent()->parent(); });
    ASSERT_NE(riga, nullptr);
    clicNodo(t, riga);
    db::Table& a = w->tabelle().albero();
    const qint64 chiave = riga->data(0, Qt::UserRole).toLongLong();
    ASSERT_TRUE(a.moveToKey(chiave));
    const double prima = a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble();
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditDETTAGLIOIMPONIBILE", QStringLiteral("dieci")));
    clicNodo(t, riga->parent());
    EXPECT_GT(int(RisponditoreMessaggi::testi().size()), visti) << messaggi();
    visti = int(RisponditoreMessaggi::testi().size());
    EXPECT_EQ(t->currentItem(), riga);
    ASSERT_TRUE(a.moveToKey(chiave));
    EXPECT_EQ(a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble(), prima);
    // The amount typed again as a number, and a filled amount entered and left keeps its value.
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditDETTAGLIOIMPONIBILE", QString::number(prima, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))));
    clicNodo(t, riga->parent());
    EXPECT_EQ(int(RisponditoreMessaggi::testi().size()), visti) << messaggi();
    ASSERT_TRUE(a.moveToKey(chiave));
    EXPECT_EQ(shared::Arrotonda(2, a.value(QStringLiteral("DETTAGLIO-IMPONIBILE")).toDouble()), shared::Arrotonda(2, prima));
    // A rate above 100: refused with its message, the stored rate kept.
    clicNodo(t, riga);
    ASSERT_TRUE(a.moveToKey(chiave));
    const double aliquota = a.value(QStringLiteral("DETTAGLIO-ALIQUOTA")).toDouble();
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditDETTAGLIOALIQUOTA", QStringLiteral("150")));
    clicNodo(t, riga->parent());
    ASSERT_NO_FATAL_FAILURE(ultimo(&visti, QStringLiteral("Il valore massimo consentito è 100,00")));
    ASSERT_TRUE(a.moveToKey(chiave));
    EXPECT_EQ(a.value(QStringLiteral("DETTAGLIO-ALIQUOTA")).toDouble(), aliquota);
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditDETTAGLIOALIQUOTA", QString::number(aliquota, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))));
    clicNodo(t, riga->parent());
    EXPECT_EQ(int(RisponditoreMessaggi::testi().size()), visti) << messaggi();
    // Back on the document, whose date is tried next.
    // A date that does not exist on the document: refused, the document's date kept.
    ASSERT_TRUE(a.moveToKey(riga->parent()->data(0, Qt::UserRole).toLongLong()));
    const QDate data = a.value(QStringLiteral("FATTURA-DATADOC")).toDate();
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditFATTURADATADOC", QStringLiteral("31/02/2018")));
    clicNodo(t, riga);
    EXPECT_GT(int(RisponditoreMessaggi::testi().size()), visti) << messaggi();
    visti = int(RisponditoreMessaggi::testi().size());
    ASSERT_TRUE(a.moveToKey(riga->parent()->data(0, Qt::UserRole).toLongLong()));
    EXPECT_EQ(a.value(QStringLiteral("FATTURA-DATADOC")).toDate(), data);
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditFATTURADATADOC", data.toString(QStringLiteral("dd/MM/yyyy"))));
    clicNodo(t, riga);
    schermata(w, "dettaglio");
    // The received documents' tab shows the suppliers, with the registration date.
    QTabBar* schede = w->SchedeDATIFATTURE;
    QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(1).center());
    ASSERT_EQ(schede->currentIndex(), 1);
    ASSERT_GT(t->topLevelItemCount(), 0);
    clicNodo(t, t->topLevelItem(0)->child(0));
    EXPECT_TRUE(w->EditDATAREG->isVisible());
    schermata(w, "ricevute");

    // "Fine": no report, no viewer.
    for (int i = 0; i < 6; ++i) RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    Clicca(w->button(QWizard::FinishButton));
    file = w->cFileCreati;
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(file.size(), 2) << messaggi();
  EXPECT_TRUE(QFileInfo(file.at(0)).fileName().endsWith(QStringLiteral("_DF_1220E.xml")));
  EXPECT_TRUE(QFileInfo(file.at(1)).fileName().endsWith(QStringLiteral("_DF_1220R.xml")));
  for (const QString& x : file) valido(x);
}

TEST_P(PercorsoDatiFatture, AnnullamentoESenzaDiritti) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  QString scritto;
  conIlWizard(f, [&](taxfiles::SpesometroTrimestraleForm* w) {
    int visti = int(RisponditoreMessaggi::testi().size());
    spunta(w->CheckBoxANN);
    EXPECT_FALSE(w->CheckBoxDTE->isChecked());
    EXPECT_FALSE(w->CheckBoxDTR->isChecked());
    Clicca(w->button(QWizard::NextButton));
    ASSERT_EQ(w->currentId(), int(taxfiles::SpesometroTrimestraleForm::kPaginaAnnullamento)) << messaggi();
    Clicca(w->button(QWizard::FinishButton));
    ASSERT_NO_FATAL_FAILURE(ultimo(&visti, QStringLiteral("Nessun identificativo file inserito")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(w, "EditANNULLAMENTOIDENTIFICATIVO", QStringLiteral("17120312345678")));
    schermata(w, "annullamento");
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    Clicca(w->button(QWizard::FinishButton));
    if (!w->cFileCreati.isEmpty()) scritto = w->cFileCreati.first();
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(scritto.isEmpty()) << messaggi();
  EXPECT_TRUE(scritto.endsWith(QStringLiteral("_DF_1220A.xml")));
  valido(scritto);
  programma.reset();

  // Without the accounting right the entry only says so.
  QString e;
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                               {QStringLiteral("7777777770777777"), QStringLiteral("MARCO")}, &e))
      << e.toStdString();
  shell::MainForm& g = entra();
  ASSERT_FALSE(HasFatalFailure());
  const int visti = int(RisponditoreMessaggi::testi().size());
  DalloStrumenti(g, "btnComunicazioneDatiFatture");
  ASSERT_TRUE(testsupport::attendiFinche([&] { return RisponditoreMessaggi::testi().size() > visti; })) << messaggi();
  EXPECT_TRUE(RisponditoreMessaggi::testi().last().startsWith(
      QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata")));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoDatiFatture, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
