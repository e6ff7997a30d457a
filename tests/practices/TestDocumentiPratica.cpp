// The documents page: the names the tree shows, the "Composizione documenti" entries
// (a submenu the main window never shows); and the five pickers of the practice. The
// folder scan, the drops on the documents and on the contacts register and the
// deletions are walked from the main window in TestPercorsoDocumenti.cpp.

#include "ArchivioPratiche.h"

#include "practices/form/ComandiRighe.h"
#include "practices/form/DocumentiPratica.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/form/SceltePratica.h"
#include "practices/routines/CartellePratica.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Protocolli.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace practices;
using P = PaginaPratica;
using A = AzionePratica;

namespace prova {
namespace {

void scrivi(const QString& file, const QByteArray& testo = "x") {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testo);
}

TEST(DocumentiPratica, NomiEVociDiComposizione) {
  struct Nome {
    const char* nome;
    const char* cartella;
    bool cartellaRiga;
    const char* atteso;
  };
  const Nome nomi[] = {{"Relazione.tecnica.pdf", "/doc/P1/", false, "Relazione.tecnica"},
                       {"foto.jpg", "/doc/P1/Sotto/", false, "foto"},
                       {"foto.jpg", "/doc/P12/", false, "→ foto"},  // outside by whole components
                       {"LEGGIMI", "C:\\altro\\", false, "→ LEGGIMI"},
                       {"Sotto", "/elsewhere/", true, "Sotto"}};
  for (const Nome& n : nomi)
    EXPECT_EQ(TestoNomeDocumento(QString::fromUtf8(n.nome), QString::fromUtf8(n.cartella), n.cartellaRiga, QStringLiteral("/doc/P1/")),
              QString::fromUtf8(n.atteso))
        << n.nome << " " << n.cartella;
  // Text models one per description (the first wins), then ruled forms: a
  // description with two forms names each after its file.
  const QList<VoceComponi> voci = VociComponiDocumenti({{"MODELLI\\LETTERA.ROVIV", "Lettera"},
                                                        {"MODELLI\\ALTRA.ROVIV", "Lettera"},
                                                        {"C:\\Moduli\\A.PDF", "Domanda"},
                                                        {"MODELLO F23.PDF", "F23"},
                                                        {"C:\\Moduli\\B.pdf", "Domanda"},
                                                        {"C:\\Moduli\\A.PDF", "Domanda"}});
  QStringList t;
  for (const VoceComponi& v : voci) t << v.titolo + (v.fincato ? QStringLiteral("|F|") : QStringLiteral("|T|")) + v.modello;
  EXPECT_EQ(t, (QStringList{"Lettera|T|MODELLI\\LETTERA.ROVIV", "Domanda (A.PDF)|F|C:\\Moduli\\A.PDF", "F23|F|MODELLO F23.PDF",
                            "Domanda (B.pdf)|F|C:\\Moduli\\B.pdf"}))
      << t.join(QLatin1Char(' ')).toStdString();
  // A dropped message is named after its subject, the characters a file name cannot hold replaced.
  EXPECT_EQ(shared::NomeMessaggio("Subject: Offerta: lavori/2021\r\n\r\n"), QStringLiteral("Offerta_ lavori_2021"));
}

class DocumentiSuArchivio : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraComandiRighe();
    registraDocumentiPratica();
    registraScelte();
    id = pratica(0);
    cartella = radice.path() + QStringLiteral("/Pratiche/0001-2021/");
    esegui(QStringLiteral("UPDATE PRATICHE SET PATHDOCUMENTI = ? WHERE IDUNICO = ?"), {cartella, id});
  }
  QTemporaryDir radice, fuori;
  QString cartella;
  qint64 id = 0;
};

TEST_P(DocumentiSuArchivio, MenuDiComposizioneDelleRigheDellIter) {
  QMenu menu;
  shared::ServiziAree::pratiche().menuComponiDocumenti = &menu;
  const qint64 passo = iter(id, -id, 1, QStringLiteral("Passo"));
  const qint64 inc = iter(id, passo, 2, QStringLiteral("Incombenza"));
  const qint64 lettera = iter(id, inc, 3, QStringLiteral("Lettera"), QStringLiteral("1"));
  const qint64 f23 = iter(id, inc, 4, QStringLiteral("F23"), QStringLiteral("1"));
  esegui(QStringLiteral("UPDATE ITER SET MODELLODSP = 'MODELLI\\LETTERA.ROVIV' WHERE IDUNICO = ?"), {lettera});
  esegui(QStringLiteral("UPDATE ITER SET MODELLODSP = 'MODELLO F23.PDF' WHERE IDUNICO = ?"), {f23});
  QStringList composti;
  shared::ServiziAree::pratiche().componiTesti = [&](QWidget*, const QString& modello, const QString& uscita, bool apri) {
    composti << QFileInfo(modello).fileName() + QStringLiteral(" -> ") + QFileInfo(uscita).fileName();
    scrivi(uscita);
    return apri;
  };
  TPraticaForm& f = *apriPratica(id).form;
  QStringList voci;
  for (QAction* a : menu.actions())
    if (!a->isSeparator()) voci << a->text();
  EXPECT_EQ(voci, (QStringList{"Lettera", "F23", "Selezione da modello ..."}));
  // The text model composes into the practice's own folder, under its own name with
  // the output format's extension (the archive's default: ".ROVIV").
  menu.actions().first()->trigger();
  EXPECT_EQ(composti, (QStringList{"LETTERA.ROVIV -> LETTERA.ROVIV"})) << composti.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("LETTERA.ROVIV")));
  // Composed again over the file: the recompose question (its dialog closed with "Annulla").
  QTimer::singleShot(200, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  menu.actions().first()->trigger();
  EXPECT_EQ(composti.size(), 1);
  shared::ServiziAree::pratiche().menuComponiDocumenti = nullptr;
  shared::ServiziAree::pratiche().componiTesti = {};
  (void)f;
}

TEST_P(DocumentiSuArchivio, ScelteDellaPratica) {
  // Linked parcels: lines of three parts, a line of one sub only kept; the text back.
  TParticelleGraffateForm g(QStringLiteral("12\t345\t6\r\n\t\t\r\n\t\t7"));
  ASSERT_EQ(g.griglia()->rowCount(), 2);
  EXPECT_EQ(g.griglia()->item(1, 2)->text(), QStringLiteral("7"));
  g.appendi();
  g.griglia()->item(2, 0)->setText(QStringLiteral("13"));
  g.ButtonOKClick();
  EXPECT_TRUE(g.lResult);
  EXPECT_EQ(g.cGraffati, QStringLiteral("12\t345\t6\r\n\t\t7\r\n13\t\t"));
  TParticelleGraffateForm vuota(QString{});
  vuota.ButtonOKClick();
  EXPECT_EQ(vuota.cGraffati, QString());
  // The constraints: five wordings; OK gives the focused one.
  TSelectVincoliForm v;
  ASSERT_EQ(v.griglia()->rowCount(), 5);
  v.griglia()->setCurrentCell(2, 0);
  v.ButtonOKClick();
  EXPECT_TRUE(v.cResult.startsWith(QStringLiteral("vincolato ai sensi dell'art. 140 ")));
  EXPECT_EQ(TSelectVincoliForm().cResult, QStringLiteral("ANNULLA"));
  // The works of a D.I.A.: ticks stored at once, the chosen ones joined with "; ".
  esegui(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DIA) VALUES (?, 1, 'SCIA', ?)"), {id, true});
  const qint64 ed = valore(QStringLiteral("SELECT IDUNICO FROM PRATICHEEDILIZIE")).toLongLong();
  for (const char* w : {"Manutenzione", "Restauro", "Ampliamento"})
    esegui(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) VALUES (?, ?, ?)"),
           {ed, QLatin1String(w), QLatin1String(w) == QLatin1String("Restauro")});
  TPraticaForm& f = *apriPratica(id).form;
  f.mostraPagina(P::PraticheEdilizie);
  // The building practices' yes/no column and the works' heading read as words.
  shared::VistaGriglia* edilizie = f.griglia(QStringLiteral("GridPRATICHEEDILIZIE"));
  EXPECT_EQ(edilizie->modello()->index(0, edilizie->modello()->colonnaDi(QStringLiteral("DIA"))).data().toString(), QStringLiteral("Sì"));
  EXPECT_FALSE(f.griglia(QStringLiteral("GridINTERVENTIDIA"))->modello()->headerData(0, Qt::Horizontal).toString().isEmpty());
  {
    TSelectInterventiDIAForm d(f.TableINTERVENTIDIA);
    d.griglia()->item(0, 0)->setCheckState(Qt::Checked);
    d.griglia()->item(1, 0)->setCheckState(Qt::Unchecked);
    d.griglia()->item(2, 0)->setCheckState(Qt::Checked);
    d.ButtonOKClick();
    EXPECT_EQ(d.cResult, QStringLiteral("Manutenzione; Ampliamento"));
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA WHERE SELEZIONATO = ?"), {true}).toInt(), 2);
  f.grab().save(cartellaSchermate() + QStringLiteral("/pratica-edilizie.png"));
  // The firms: a deleted subject leaves both fields; one firm has no dash.
  soggetto(30, QStringLiteral("EDILCOSTRUZIONI SRL"));
  soggetto(31, QStringLiteral("VERDI"), QStringLiteral("LUCA"));
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = 'PERSONA GIURIDICA', LSEDELEG = 'AREZZO', PSEDELEG = 'AR', PIVA = '01234567890' "
                        "WHERE CODICE = 30"));
  esegui(QStringLiteral("UPDATE PRATICHE SET IDIMPRESEAGGIUNTIVE = '31;30;99' WHERE IDUNICO = ?"), {id});
  f.aggiornaTabella(f.TablePRATICHE);
  TImpreseAggiuntiveForm imprese(f.TablePRATICHE);
  ASSERT_EQ(imprese.albero()->topLevelItemCount(), 2);
  EXPECT_EQ(imprese.albero()->topLevelItem(1)->text(0),
            QStringLiteral("EDILCOSTRUZIONI SRL, sede legale: AREZZO (AR), P.I.: 01234567890"));
  imprese.albero()->setCurrentItem(imprese.albero()->topLevelItem(0));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  imprese.elimina();
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare l'impresa selezionata (VERDI LUCA)?"));
  imprese.ButtonOKClick();
  EXPECT_EQ(valore(QStringLiteral("SELECT IDIMPRESEAGGIUNTIVE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("30"));
  EXPECT_EQ(valore(QStringLiteral("SELECT IMPRESEAGGIUNTIVE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("EDILCOSTRUZIONI SRL\r\n Sede legale: AREZZO (AR) \r\n  n. \r\n P.I.: 01234567890"));
  v.grab().save(cartellaSchermate() + QStringLiteral("/pratica-vincoli.png"));
}

QUORLEN_SU_OGNI_MOTORE(DocumentiSuArchivio);

}  // namespace
}  // namespace prova
