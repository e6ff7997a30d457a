// The valuation page of the practice form: the semester list from the system
// folder's semester folders, closing it (the properties' OMI values back to 0 only
// when the semester changed), "Carica Zone" against the consultation site's
// stand-in, the quotations of the zone chosen in the zone box, and the grid's lists
// of OMI types and states by the property's cadastral category.

#include "ArchivioPratiche.h"
#include "SitoOMI.h"

#include "platform/settings/ImpostazioniInstallazione.h"
#include "practices/ServiziPratiche.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "shared/LegamiCampi.h"
#include "shared/Messaggi.h"
#include "shared/ServiziAree.h"
#include "shared/VistaGriglia.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace practices;

namespace prova {
namespace {

class PaginaPerizia : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    shared::CommonPath = comune.path();
    for (const char* s : {"2018.02", "2019.01", "2019.02", "OMI"})
      QDir().mkpath(shared::SystemPath + QStringLiteral("/PERIZIE/") + QLatin1String(s));
    id = inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                  "AUTOTOTALEDOVUTO, SEMESTRESTIMA, COMUNEIMMOBILE) VALUES (?, ?, '1', ?, ?, ?, ?, ?)"),
                   {TipoPratica::Perizia, QStringLiteral("Stima alloggio"), QDate(2021, 3, 1), QStringLiteral("0002/2021"),
                    true, QStringLiteral("2019.01"), QStringLiteral("Pesaro")});
    for (const auto& [categoria, valore, ordine] :
         {std::tuple{"A/2", 150000.0, 1}, std::tuple{"C/6", 18000.0, 2}, std::tuple{"A/10", 90000.0, 3}})
      inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATEGORIA, OMIVALORE) VALUES (?, ?, ?, ?)"),
                {id, ordine, QLatin1String(categoria), valore});
  }
  void TearDown() override {
    host.reset();
    shared::ServiziAree::pratiche().webBrowserRovivOMI = {};
    shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = {};
    TlsConsultazioneOMI() = {};
    settings::scrivi(settings::Chiave::SitoConsultazioneOMI,
                     settings::definizione(settings::Chiave::SitoConsultazioneOMI).predefinito);
    ChiudiSessioniOMI();
    ArchivioPratiche::TearDown();
  }
  TPraticaForm& apri() {
    TPraticaForm& f = *apriPratica(id).form;
    f.mostraPagina(PaginaPratica::Perizia);
    return f;
  }
  static QComboBox* combo(TPraticaForm& f, const char* nome) { return f.findChild<QComboBox*>(QLatin1String(nome)); }
  static void scegli(QComboBox* c, int i) {
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
  }
  // The zone box entered and left, as the focus moves through it.
  static void attraversa(QComboBox* c, const std::function<void()>& dentro) {
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &entra);
    dentro();
    QFocusEvent esce(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &esce);
  }
  QList<double> valori() {
    QList<double> l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT OMIVALORE FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE"));
    q.addBind(id);
    for (q.open(); q.isActive() && !q.eof(); q.next()) l << q.value(0).toDouble();
    return l;
  }
  static QStringList scelte(TPraticaForm& f, int riga, const char* campo) {
    shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
    shared::ModelloTabella* m = g->modello();
    const shared::ColonnaGriglia& c = m->colonne().at(m->colonnaDi(QLatin1String(campo)));
    QStringList l;
    for (const shared::SceltaCella& s : c.scelte(shared::RigaGriglia(*m->tabella(), riga))) l << s.testo;
    return l;
  }
  qint64 id = 0;
  QTemporaryDir comune;
};

TEST_P(PaginaPerizia, SemestriEValoriDegliImmobili) {
  // On the server the semester tables stay in the system folder's own files.
  shared::ModalitaServer = pg();
  TPraticaForm& f = apri();
  QComboBox* semestri = combo(f, "ComboBoxSEMESTRESTIMA");
  ASSERT_TRUE(semestri);
  QStringList voci;
  for (int i = 0; i < semestri->count(); ++i) voci << semestri->itemText(i);
  EXPECT_EQ(voci, (QStringList{"2° semestre 2019", "1° semestre 2019", "2° semestre 2018"}));
  EXPECT_EQ(semestri->currentText(), QStringLiteral("1° semestre 2019"));
  EXPECT_EQ(SemestreApertoOMI(f), QStringLiteral("2019.01"));
  EXPECT_TRUE(f.TableOMIVALORI.isActive());
  EXPECT_TRUE(QFile::exists(shared::SystemPath + QStringLiteral("/PERIZIE/2019.01/archivio.db")));

  // The same semester chosen again: the values stay.
  scegli(semestri, 1);
  EXPECT_EQ(valori(), (QList<double>{150000, 18000, 90000}));
  // Another one: its tables, and every property's value back to 0.
  f.TableIMMOBILI.moveTo(1);
  const qint64 corrente = f.TableIMMOBILI.currentKey();
  scegli(semestri, 0);
  EXPECT_EQ(SemestreApertoOMI(f), QStringLiteral("2019.02"));
  EXPECT_EQ(f.TablePRATICHE.value(QStringLiteral("SEMESTRESTIMA")).toString(), QStringLiteral("2019.02"));
  EXPECT_EQ(valori(), (QList<double>{0, 0, 0}));
  EXPECT_EQ(f.TableIMMOBILI.currentKey(), corrente);
  EXPECT_DOUBLE_EQ(f.TableIMMOBILI.value(QStringLiteral("OMIVALORE")).toDouble(), 0);

  // A practice without a semester takes the newest when its page is shown.
  host.reset();
  esegui(QStringLiteral("UPDATE PRATICHE SET SEMESTRESTIMA = NULL WHERE IDUNICO = ?"), {id});
  TPraticaForm& g = *apriPratica(id).form;
  QTest::mouseClick(g.PageControlPRATICA()->tabBar(), Qt::LeftButton, {},
                    g.PageControlPRATICA()->tabBar()->tabRect(int(PaginaPratica::Perizia)).center());
  ASSERT_EQ(g.paginaCorrente(), PaginaPratica::Perizia);
  EXPECT_EQ(valore(QStringLiteral("SELECT SEMESTRESTIMA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("2019.02"));
  EXPECT_EQ(SemestreApertoOMI(g), QStringLiteral("2019.02"));
  EXPECT_EQ(combo(g, "ComboBoxSEMESTRESTIMA")->currentText(), QStringLiteral("2° semestre 2019"));
}

TEST_P(PaginaPerizia, ZoneQuotazioniEListeDellaGriglia) {
  SitoOMI sito;
  ASSERT_TRUE(sito.avvia()) << sito.errori().toStdString();
  ASSERT_TRUE(settings::scrivi(settings::Chiave::SitoConsultazioneOMI, sito.indirizzo()));
  TlsConsultazioneOMI() = SitoOMI::tls();
  // The cadastral tools' browser and substitute estimate, as stand-ins.
  QStringList link;
  shared::ServiziAree::pratiche().webBrowserRovivOMI = [&link](QString& testo, const QString& l) {
    link << l;
    testo = QString::fromLatin1(paginaOMI("quotazioni-residenziale.html"));
    return 1;
  };
  QDir().mkpath(shared::SystemPath + QStringLiteral("/PERIZIE/2009.02"));
  TPraticaForm& f = apri();
  QComboBox* zone = combo(f, "LookupComboBoxFASCIAZONASTIMA");
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->count(), 0);

  // "Carica Zone": Pesaro is in the province PU, which the site calls PS.
  auto* carica = f.findChild<QPushButton*>(QStringLiteral("LabelCARICAZONE"));
  ASSERT_TRUE(carica);
  QTest::mouseClick(carica, Qt::LeftButton);
  EXPECT_EQ(sito.richieste(), QStringList{QStringLiteral("level=2&lingua=IT&pr=PS&co=G479&anno_semestre=20191")});
  ASSERT_EQ(zone->count(), 3);
  EXPECT_EQ(zone->itemText(0), QStringLiteral("B1 - Centrale/CENTRO STORICO"));
  EXPECT_EQ(zone->itemData(2).toString(), QStringLiteral("G479R1"));
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());

  // A zone chosen and the box left: its quotations through the browser.
  attraversa(zone, [&] { scegli(zone, 0); });
  EXPECT_EQ(f.TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(), QStringLiteral("G479B1"));
  ASSERT_EQ(link.size(), 1);
  EXPECT_TRUE(link.first().endsWith(QStringLiteral("?level=4&lingua=IT&pr=G4&co=G479&anno_semestre=20191&linkzonastrada=G479B1")));
  EXPECT_EQ(f.TableOMIVALORI.recordCount(), 4);
  // Leaving it again without a change asks nothing more.
  attraversa(zone, [] {});
  EXPECT_EQ(link.size(), 1);

  // The grid's lists: A/2 civil dwellings, C/6 the box, A/10 nothing quoted here.
  EXPECT_EQ(scelte(f, 0, "OMITIPOLOGIA"), QStringList{QStringLiteral("Abitazioni civili")});
  EXPECT_EQ(scelte(f, 1, "OMITIPOLOGIA"), QStringList{QStringLiteral("Box")});
  EXPECT_TRUE(scelte(f, 2, "OMITIPOLOGIA").isEmpty());
  EXPECT_TRUE(scelte(f, 0, "OMISTATO").isEmpty());  // no type chosen yet
  esegui(QStringLiteral("UPDATE IMMOBILI SET OMITIPOLOGIA = 'Abitazioni civili' WHERE IDPRATICA = ? AND ORDINE = 1"), {id});
  f.aggiornaTabella(f.TableIMMOBILI);
  EXPECT_EQ(scelte(f, 0, "OMISTATO"), (QStringList{"NORMALE", "OTTIMO"}));
  // A residential type the zone does not quote: the substitute the cadastral tools derive.
  esegui(QStringLiteral("UPDATE IMMOBILI SET CATEGORIA = 'A/1' WHERE IDPRATICA = ? AND ORDINE = 3"), {id});
  f.aggiornaTabella(f.TableIMMOBILI);
  EXPECT_TRUE(scelte(f, 2, "OMITIPOLOGIA").isEmpty());
  QList<double> minimi;
  shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = [&minimi](int gruppo, const QList<double>& m) {
    minimi = m;
    return gruppo == 1 ? QStringLiteral("1,2\n05") : QString();
  };
  EXPECT_EQ(scelte(f, 2, "OMITIPOLOGIA"), QStringList{QStringLiteral("Ville e Villini")});
  EXPECT_EQ(minimi, (QList<double>{0, 1500, 1250, 0, 0}));

  // The state list opened in the grid, as the user sees it.
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
  const QModelIndex cella = g->model()->index(0, g->modello()->colonnaDi(QStringLiteral("OMISTATO")));
  g->setCurrentIndex(cella);
  g->edit(cella);
  QCoreApplication::processEvents();
  auto* editor = g->findChild<QComboBox*>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->count(), 2);
  editor->showPopup();
  QCoreApplication::processEvents();
  f.grab().save(cartellaSchermate() + QStringLiteral("/pagina-perizia.png"));
  if (QWidget* lista = editor->view()->window(); lista && lista != f.window())
    lista->grab().save(cartellaSchermate() + QStringLiteral("/pagina-perizia-stati.png"));
  editor->hidePopup();
  g->closePersistentEditor(cella);

  // A failed request leaves the municipality's zones as they are: Milan answers 404,
  // a site that refuses the connection tells there is no connection.
  shared::RisponditoreMessaggi::azzera();
  f.TablePRATICHE.edit();
  f.TablePRATICHE.setValue(QStringLiteral("COMUNEIMMOBILE"), QStringLiteral("Milano"));
  ASSERT_TRUE(f.TablePRATICHE.post());
  QTest::mouseClick(carica, Qt::LeftButton);
  ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().at(0).testo,
            QStringLiteral("Il sito di consultazione delle quotazioni OMI ha risposto con il codice 404: le zone non sono "
                           "state caricate."));
  f.TablePRATICHE.edit();
  f.TablePRATICHE.setValue(QStringLiteral("COMUNEIMMOBILE"), QStringLiteral("Pesaro"));
  ASSERT_TRUE(f.TablePRATICHE.post());
  ASSERT_TRUE(settings::scrivi(settings::Chiave::SitoConsultazioneOMI, QStringLiteral("https://127.0.0.1:9")));
  QTest::mouseClick(carica, Qt::LeftButton);
  ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 2);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().at(1).testo,
            QStringLiteral("Nessuna connessione ad internet attiva, non è possibile proseguire con la consultazione dei "
                           "dati."));
  EXPECT_EQ(zone->count(), 3);
  // A municipality the table does not know: nothing is asked.
  const int richieste = int(sito.richieste().size());
  f.TablePRATICHE.edit();
  f.TablePRATICHE.setValue(QStringLiteral("COMUNEIMMOBILE"), QStringLiteral("Atlantide"));
  ASSERT_TRUE(f.TablePRATICHE.post());
  QTest::mouseClick(carica, Qt::LeftButton);
  EXPECT_EQ(sito.richieste().size(), richieste);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 2);

  // A semester up to 2009.02 is never loaded: its tables stay as shipped.
  f.TablePRATICHE.edit();
  f.TablePRATICHE.setValue(QStringLiteral("COMUNEIMMOBILE"), QStringLiteral("Pesaro"));
  ASSERT_TRUE(f.TablePRATICHE.post());
  QComboBox* semestri = combo(f, "ComboBoxSEMESTRESTIMA");
  ASSERT_EQ(semestri->itemData(semestri->count() - 1).toString(), QStringLiteral("2009.02"));
  scegli(semestri, semestri->count() - 1);
  ASSERT_EQ(SemestreApertoOMI(f), QStringLiteral("2009.02"));
  QTest::mouseClick(carica, Qt::LeftButton);
  EXPECT_EQ(sito.richieste().size(), richieste);
  attraversa(zone, [] {});
  EXPECT_EQ(link.size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 2);
}

QUORLEN_SU_OGNI_MOTORE(PaginaPerizia);

}  // namespace
}  // namespace prova
