// The succession file exported from the practice form as a studio does it, signed in
// on the demonstration archive: the register's practice button on the succession
// page, its KO.P.R. submenu, the document row registered, the recompose question, the
// telematic model's version check and conversion; the iter's print command on the
// document row whose model is the export. The records are checked against the
// demonstration's succession 0002/2018 (Amato Renato, heir Fabbri Elisabetta, one
// house in Castellammare di Stabia), laid out by hand at the positions of the record
// tables (the whole layout, byte by byte, is the file test's in TestSuccessione.cpp).
#include "DallaPratica.h"

#include "platform/settings/Registro.h"
#include "practices/economia/EsportaSuccessione.h"
#include "practices/economia/Successione.h"
#include "shared/dati/FileSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

using practices::AzionePratica;

class PercorsoSuccessione : public prova::DallaPratica {
 protected:
  void TearDown() override {
    settings::Registro r;
    r.deleteKey(practices::ChiaveRegistroKopr());
    practices::ImpostaLettoreVersioneKopr({});
    practices::ImpostaAvvioConversioneKopr({});
    practices::ImpostaAttesaConversioneKopr(120000);
    prova::DallaPratica::TearDown();
  }
  // The register's practice button ("▾"), its KO.P.R. submenu, the entry of that caption.
  bool esporta(const QString& voce) {
    return u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Esportazione dati in formato KO.P.R. II"), voce});
  }
  // The practice's succession files among its documents, dated today: "name|kind|parent";
  // `cartella` gets their folder.
  QStringList documentiRegistrati() {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT NOMECOMPOSTO, PATHCOMPOSTO, TIPO, PADRE, ORDINE, IDUNICO, DATA FROM DOCUMENTI WHERE IDPRATICA = 2 "
                            "AND NOMECOMPOSTO LIKE 'Successione%' ORDER BY IDUNICO"));
    QStringList r;
    for (q.open(); q.isActive() && !q.eof(); q.next()) {
      EXPECT_EQ(q.value(4).toLongLong(), q.value(5).toLongLong());
      EXPECT_EQ(q.value(6).toDate(), QDate(2018, 11, 30));
      cartella = q.value(1).toString();
      r << q.value(0).toString() + QLatin1Char('|') + q.value(2).toString() + QLatin1Char('|') + q.value(3).toString();
    }
    return r;
  }
  static QByteArray leggiFile(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The value at a record's (1-based) position, of the length of `atteso`.
  static void campo(const QByteArray& record, int posizione, const char* atteso, const char* cosa) {
    EXPECT_EQ(record.mid(posizione - 1, qsizetype(qstrlen(atteso))), QByteArray(atteso)) << cosa;
  }
  QString cartella;
};

TEST_P(PercorsoSuccessione, EsportazioneDallaPratica) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(f->azione(AzionePratica::ESPORTAZIONEKOPR)->isEnabled());
  EXPECT_EQ(f->azione(AzionePratica::ESPORTAZIONEKOPR)->toolTip(),
            QStringLiteral("Esportazione dati in formato KO.P.R. II - Modello 4 (*.KOPR)"));
  ASSERT_TRUE(pagina(QStringLiteral("Dati generali della successione")));
  // The page's pop-up, as the register's practice button offers it: the two exports under their submenu.
  QAbstractButton* pulsante = u.pulsante(QStringLiteral("▾"));
  ASSERT_NE(pulsante, nullptr);
  QMenu* popup = qobject_cast<QToolButton*>(pulsante)->menu();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->actions().size(), 1);
  QMenu* sotto = popup->actions().first()->menu();
  ASSERT_NE(sotto, nullptr);
  EXPECT_EQ(sotto->title(), QStringLiteral("Esportazione dati in formato KO.P.R. II"));
  QStringList voci;
  for (const QAction* a : sotto->actions()) voci << a->text();
  EXPECT_EQ(voci, (QStringList{QStringLiteral("Modello 4 (*.KOPR)"), QStringLiteral("Modello Telematico (*.KOPRX)")}));
  u.fotografa(QStringLiteral("pagina-successione-") + motore());

  // The sibling program is not installed: said after the file is written.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Per visualizzare la pratica esportata è necessario che nel computer sia installato KO.P.R."));
  ASSERT_TRUE(esporta(QStringLiteral("Modello 4 (*.KOPR)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(documentiRegistrati(), QStringList{QStringLiteral("Successione di Amato Renato.KOPR|23|0")});
  const QString percorso = QDir(cartella).filePath(QStringLiteral("Successione di Amato Renato.KOPR"));
  ASSERT_TRUE(QFileInfo::exists(percorso)) << percorso.toStdString();
  const QByteArray scritto = leggiFile(percorso);
  // Header, 01 declaration, 02 deceased, 04 one heir, 05 one property; no annex. Each ended by CR LF.
  const QList<QByteArray> righe = scritto.split('\n');
  ASSERT_EQ(righe.size(), 6) << scritto.toStdString();
  EXPECT_TRUE(righe.last().isEmpty());
  const QList<int> lunghezze{28, 1375, 276, 394, 605};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(righe[i].endsWith('\r')) << i;
    EXPECT_EQ(righe[i].size(), lunghezze[i] + 1) << i;
  }
  EXPECT_EQ(righe[0].chopped(1), QByteArray("000001VAZU2.21bQuorlen 2.21b"));
  const QByteArray& dichiarazione = righe[1];
  campo(dichiarazione, 1, "010001", "tipo record");
  campo(dichiarazione, 7, "NAPOLI 1 ", "ufficio");
  campo(dichiarazione, 47, "RED", "codice dell'ufficio");
  campo(dichiarazione, 50, "EURO", "valuta");
  campo(dichiarazione, 55, "1", "senza testamento (tipo -2)");
  campo(dichiarazione, 539, "1", "KO.P.R. assente");
  const QByteArray& defunto = righe[2];
  campo(defunto, 1, "020001", "tipo record");
  campo(defunto, 7, "Amato ", "cognome");
  campo(defunto, 35, "Renato ", "nome");
  campo(defunto, 66, "MILANO", "luogo di nascita");
  campo(defunto, 106, "MI06021967", "provincia e data di nascita");
  campo(defunto, 116, "11MTARNT67B06F205YSARZANA", "sesso, codice calcolato, codice fiscale, residenza");
  campo(defunto, 174, "SPViale Dante Alighieri", "provincia e indirizzo di residenza");
  campo(defunto, 222, "38", "numero civico");
  campo(defunto, 229, "12092018CASTELLAMMARE DI STABIA", "data e luogo di morte");
  const QByteArray& erede = righe[3];
  campo(erede, 1, "0400011", "tipo record, numero, erede");
  campo(erede, 13, "Fabbri ", "cognome");
  campo(erede, 41, "Elisabetta ", "nome");
  campo(erede, 72, "PALERMO", "luogo di nascita");
  campo(erede, 112, "PA05101966", "provincia e data di nascita");
  campo(erede, 122, "21FBBLBT66R45G273LGENOVA", "sesso, codice, codice fiscale, residenza");
  campo(erede, 180, "GEVia Giuncaro", "provincia e indirizzo");
  campo(erede, 228, "57", "numero civico");
  campo(erede, 269, "1", "firmatario");
  const QByteArray& immobile = righe[4];
  campo(immobile, 1, "0500011", "tipo record, numero");
  campo(immobile, 13, "CASTELLAMMARE DI STABIA", "comune");
  campo(immobile, 53, "NACF", "provincia e catasto");
  campo(immobile, 81, "5", "mappale");
  campo(immobile, 89, "2", "subalterno");
  campo(immobile, 94, "via verdi 36", "ubicazione");
  campo(immobile, 144, "3", "classe");
  campo(immobile, 148, "A/4", "categoria");
  campo(immobile, 172, "3", "vani");
  campo(immobile, 193, "00000123782", "rendita 1.237,82 in centesimi");
  campo(immobile, 215, "0000000100000001", "quota 1/1");
  campo(immobile, 231, "PIENA PROPRIETA'", "diritto");
  campo(immobile, 255, "00015596532", "valore 155.965,32 in centesimi");

  // Again: CREA writes the file anew and registers it once more.
  QFile::resize(percorso, 10);
  QStringList testi;
  u.quandoAppare(
      [&] {
        for (const QLabel* l : u.finestra()->findChildren<QLabel*>()) testi << l->text();
        u.fotografa(QStringLiteral("ricomponi-successione-") + motore());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Per visualizzare la pratica esportata"));
        u.clicca(QStringLiteral("Crea"));
      },
      QStringLiteral("Conferma"));
  ASSERT_TRUE(esporta(QStringLiteral("Modello 4 (*.KOPR)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggiFile(percorso).size(), 28 + 1375 + 276 + 394 + 605 + 10);
  EXPECT_EQ(documentiRegistrati().size(), 2);
  EXPECT_EQ(testi, (QStringList{QStringLiteral("La pratica KO.P.R. è già stata precedentemente creata ed è memorizzata su file."),
                                QStringLiteral("Premere APRI per aprire il documento salvato, oppure CREA per rigenerare il documento.")}));
  // Cancel leaves everything as it is.
  u.quandoAppare([&] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Conferma"));
  ASSERT_TRUE(esporta(QStringLiteral("Modello 4 (*.KOPR)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(documentiRegistrati().size(), 2);

  // The telematic model without a readable program version stops before writing.
  const QString telematico = QDir(cartella).filePath(QStringLiteral("Successione di Amato Renato (Modello Telematico).KOPR"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Per completare l'esportazione della pratica in formato .KOPRX è necessario che sul "
                                                  "computer sia installata almeno la versione 2.15s di KO.P.R. II."));
  ASSERT_TRUE(esporta(QStringLiteral("Modello Telematico (*.KOPRX)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(QFileInfo::exists(telematico));
  EXPECT_EQ(documentiRegistrati().size(), 2);

  // With the sibling's program of a later version, its conversion is started as a
  // program with arguments, and the converted file is the one registered.
  QTemporaryDir kopr;
  {
    settings::Registro r;
    ASSERT_TRUE(r.openKey(practices::ChiaveRegistroKopr(), true));
    r.writeString(QStringLiteral("BinPath"), kopr.path());
    r.sync();
  }
  QString lettoDa;
  practices::ImpostaLettoreVersioneKopr([&](const QString& p) {
    lettoDa = p;
    return QStringLiteral("2.0.16.0");
  });
  practices::ComandoEsterno avviato;
  practices::ImpostaAvvioConversioneKopr([&](const practices::ComandoEsterno& c) {
    avviato = c;
    QFile x(c.argomenti.value(0) + QLatin1Char('X'));
    return x.open(QIODevice::WriteOnly) && x.write("convertito") > 0;
  });
  ASSERT_TRUE(esporta(QStringLiteral("Modello Telematico (*.KOPRX)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(lettoDa, kopr.filePath(QStringLiteral("KOPR2.EXE")));
  EXPECT_EQ(avviato.programma, kopr.filePath(QStringLiteral("KOPR2.EXE")));
  EXPECT_EQ(avviato.argomenti, (QStringList{telematico, QStringLiteral("/CT"), QStringLiteral("/S")}));
  EXPECT_FALSE(QFileInfo::exists(telematico));  // the intermediate file is gone
  EXPECT_TRUE(QFileInfo::exists(telematico + QLatin1Char('X')));
  EXPECT_EQ(documentiRegistrati().value(2), QStringLiteral("Successione di Amato Renato (Modello Telematico).KOPRX|32|0"));

  // A conversion that produces nothing leaves the exported file, registered as it is.
  QFile::remove(telematico + QLatin1Char('X'));
  practices::ImpostaAvvioConversioneKopr([](const practices::ComandoEsterno&) { return true; });
  practices::ImpostaAttesaConversioneKopr(200);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("KO.P.R. II non ha prodotto il file del modello telematico: resta il file esportato"));
  ASSERT_TRUE(esporta(QStringLiteral("Modello Telematico (*.KOPRX)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(QFileInfo::exists(telematico));
  EXPECT_EQ(documentiRegistrati().value(3), QStringLiteral("Successione di Amato Renato (Modello Telematico).KOPR|32|0"));
}

// A value typed on the properties' page that does not fit the record's eleven digits:
// the export's error, no file left and no document registered.
TEST_P(PercorsoSuccessione, ValoreTroppoLungoNessunFileNeDocumento) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Immobili")));
  QAbstractItemView* immobili = u.griglia(QStringLiteral("Valore"));
  ASSERT_NE(immobili, nullptr);
  // 2.000.000.000,00 is 200000000000 cents: twelve digits.
  ASSERT_TRUE(u.scriviCella(immobili, u.cella(immobili, QStringLiteral("Valore"), QStringLiteral("Castellammare di Stabia")),
                            QStringLiteral("2000000000")));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return leggi(QStringLiteral("SELECT VALORE FROM IMMOBILI WHERE IDPRATICA = 2")).toDouble() == 2e9;
  })) << leggi(QStringLiteral("SELECT VALORE FROM IMMOBILI WHERE IDPRATICA = 2")).toStdString();
  ASSERT_TRUE(pagina(QStringLiteral("Dati generali della successione")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Errore durante la conversione del file."));
  ASSERT_TRUE(esporta(QStringLiteral("Modello 4 (*.KOPR)")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(QFileInfo::exists(QDir(shared::CartellaPratiche()).filePath(QStringLiteral("Successione di Amato Renato.KOPR"))));
  EXPECT_TRUE(documentiRegistrati().isEmpty());
}

// The demonstration's document row "Dichiarazione di successione" has the export as
// its model: the print command asks for the format.
TEST_P(PercorsoSuccessione, DalComandoDiStampaDellIterSiSceglieIlFormato) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  QModelIndex documento;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    const QModelIndexList m = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole,
                                                     QStringLiteral("Dichiarazione di successione"), -1,
                                                     Qt::MatchRecursive | Qt::MatchExactly);
    for (const QModelIndex& i : m)  // the document row, not the service of the same name
      if (!documento.isValid()) documento = i;
    return documento.isValid();
  }));
  ASSERT_TRUE(u.cliccaCella(albero, documento));
  u.fotografa(QStringLiteral("iter-successione-") + motore());
  QStringList voci;
  u.quandoAppare(
      [&] {
        auto* elenco = u.finestra()->findChild<QListWidget*>(QStringLiteral("ListBoxELENCO"));
        for (int i = 0; elenco && i < elenco->count(); ++i) voci << elenco->item(i)->text();
        u.clicca(QStringLiteral("Annulla"));  // no choice: nothing is written
      },
      QStringLiteral("Selezione"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(voci, (QStringList{QStringLiteral("Modello 4 (*.KOPR)"), QStringLiteral("Modello Telematico (*.KOPRX)")}));
  EXPECT_TRUE(documentiRegistrati().isEmpty());
  u.quandoAppare(
      [&] {
        u.clicca(QStringLiteral("Modello 4 (*.KOPR)"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Per visualizzare la pratica esportata"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(documentiRegistrati(), QStringList{QStringLiteral("Successione di Amato Renato.KOPR|23|0")});
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSuccessione);

}  // namespace
