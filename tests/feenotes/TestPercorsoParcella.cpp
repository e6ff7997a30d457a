// The fee-note editor as a studio reaches it on the demonstration archive: a new note
// appended from the register, its lines made and typed in the grid, its commands from
// the lines' pop-up, its subject taken from the archive of subjects.
#include "PercorsoParcelle.h"
#include "digitazione/RegistroIVADefinitivo.h"

#include "feenotes/Parcella.h"
#include "feenotes/gestione/AzioniFatturaPA.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/griglie/VistaGriglia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QUrl>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>

namespace {

class PercorsoParcella : public prova::PercorsoParcelle {
 protected:
  // "Appendi" on the register: an empty note with no client; its editor.
  feenotes::ParcellaForm* nuovaParcella(const QString& cliente = {}) {
    if (!u.clicca(QStringLiteral("Fatture e parcelle"))) return nullptr;
    if (!u.griglia(QStringLiteral("Importo"))) return nullptr;
    if (!appendi(QStringLiteral("Creazione guidata parcella"), cliente)) return nullptr;
    auto* f = programma->main().findChild<feenotes::ParcellaForm*>();
    if (f) documento = f->nIDParcella;
    return f;
  }
  // The lines' pop-up on the current line, or on the empty grid.
  bool voceRighe(feenotes::ParcellaForm* f, const QString& voce) {
    QAbstractItemView* g = f->GridDETTAGLI;
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? u.menuContestuale(g, i, {voce}) : u.menuContestuale(g->viewport(), QPoint(60, 30), {voce});
  }
  // A free fee line appended, its gross typed into its cell.
  bool onorario(feenotes::ParcellaForm* f, const QString& lordo) {
    u.quandoAppare(
        [&] {
          u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Onorario libero"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Nuova specifica"));
    if (!voceRighe(f, QStringLiteral("Appendi")) || !u.attendiRisposte()) return false;
    QAbstractItemView* g = f->GridDETTAGLI;
    return u.scriviCella(g, u.cella(g, QStringLiteral("Importo lordo"), QString()), lordo, testsupport::Utente::Avvio::F2);
  }
  // The discount's question answered with that percentage.
  bool sconto(feenotes::ParcellaForm* f, const QString& percentuale, const QString& rifiuto = {}) {
    u.quandoAppare(
        [&] {
          u.compila(QStringLiteral("Sconto %:"), percentuale, false);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Richiesta dati"));
    if (!rifiuto.isEmpty()) u.rispondi(QStringLiteral("OK"), rifiuto);
    return voceRighe(f, QStringLiteral("Applica sconto in percentuale sugli onorari ...")) && u.attendiRisposte();
  }
  // The first line's cell under that column title.
  QModelIndex primaRiga(QAbstractItemView* g, const char* colonna) {
    return u.cella(g, QString::fromUtf8(colonna), g->model()->index(0, 0).data().toString());
  }
  int righe() { return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toInt(); }
  double importo(const char* sql, const QVariantList& valori) {
    return shared::Arrotonda(2, leggi(QString::fromUtf8(sql), valori).toDouble());
  }

  qint64 documento = 0;
};

}  // namespace

// Two free fee lines of 100 and 200: 10 % off the fees gives 270; a line duplicated
// and deleted after the question; a line discounted by percentage follows its gross
// (150,50 less 10 % is 135,45), the "." typing the decimal comma; Enter confirms a
// description; the computed discount cell is shaded and not editable.
TEST_P(PercorsoParcella, ComandiDelleRighe) {
  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  // The empty note's own line takes 100, an appended one 200.
  QAbstractItemView* g = f->GridDETTAGLI;
  ASSERT_EQ(g->model()->rowCount(), 1);
  ASSERT_TRUE(u.scriviCella(g, primaRiga(g, "Importo lordo"), QStringLiteral("100"), testsupport::Utente::Avvio::F2));
  ASSERT_TRUE(onorario(f, QStringLiteral("200")));
  EXPECT_EQ(f->GridDETTAGLI->model()->rowCount(), 2);
  EXPECT_EQ(righe(), 2);

  // A refused percentage shows why and changes nothing.
  ASSERT_TRUE(sconto(f, QStringLiteral("0"), QStringLiteral("Indicare una percentuale maggiore di 0 e non superiore a 100.")))
      << messaggi();
  EXPECT_EQ(importo("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?", {documento}), 300.0);
  ASSERT_TRUE(sconto(f, QStringLiteral("10"))) << messaggi();
  EXPECT_EQ(importo("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?", {documento}), 270.0);

  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Duplica")));
  EXPECT_EQ(righe(), 3);
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Elimina")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(righe(), 2);

  // The first line's discount made a percentage in its detail.
  const qint64 prima = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toLongLong();
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  u.quandoAppare(
      [&] {
        auto* tipo = u.finestra()->findChild<QComboBox*>(QStringLiteral("DBImageComboBoxTIPOSCONTO"));
        ASSERT_NE(tipo, nullptr);
        ASSERT_TRUE(u.scegli(tipo, QStringLiteral("Sconto %:")));
        u.fotografa(QStringLiteral("dettaglio-sconto-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Dettaglio specifica"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Visualizza dettagli")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(leggi(QStringLiteral("SELECT TIPOSCONTO FROM DETTAGLI WHERE IDUNICO = ?"), {prima}), QStringLiteral("%"));
  ASSERT_TRUE(u.scriviCella(g, primaRiga(g, "Importo lordo"), QStringLiteral("150.5"),
                            testsupport::Utente::Avvio::F2));
  EXPECT_EQ(importo("SELECT COMPENSOLORDO FROM DETTAGLI WHERE IDUNICO = ?", {prima}), 150.5);
  EXPECT_EQ(importo("SELECT COMPENSONETTO FROM DETTAGLI WHERE IDUNICO = ?", {prima}), 135.45);
  ASSERT_TRUE(u.scriviCella(g, primaRiga(g, "Descrizione specifica"), QStringLiteral("Rilievo"),
                            testsupport::Utente::Avvio::F2));
  const QString descrizione = leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE IDUNICO = ?"), {prima});
  EXPECT_TRUE(descrizione.startsWith(QStringLiteral("Rilievo"))) << descrizione.toStdString();
  EXPECT_FALSE(descrizione.contains(QLatin1Char('\n')));
  const QModelIndex s = primaRiga(g, "Sconto");
  EXPECT_TRUE(g->model()->data(s, Qt::BackgroundRole).isValid());
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.scriviCella(g, s, QStringLiteral("5"), testsupport::Utente::Avvio::F2));
  u.falliscoSuRifiuto(true);
  u.fotografa(QStringLiteral("parcella-righe-") + motore());
}

// "Preleva da archivio ..." beside the subject: an entry appended to the archive of
// subjects, typed, imported into the note. A cancelled choice writes nothing into the
// annotation shown.
TEST_P(PercorsoParcella, OggettoDaArchivio) {
  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  u.quandoAppare(
      [&] {
        appendiTestoArchivio(QStringLiteral("Rilievo topografico"));
        u.clicca(QStringLiteral("Importa"));
      },
      QStringLiteral("Archivio \"oggetto della prestazione\""));
  auto* oggetto = qobject_cast<QAbstractButton*>(u.senzaTesto(QStringLiteral("ButtonPRELEVAOGGETTO")));
  ASSERT_NE(oggetto, nullptr);
  ASSERT_TRUE(u.menuPulsante(oggetto, {QStringLiteral("Preleva da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT OGGETTO FROM FATTURE WHERE IDUNICO = ?"), {documento}),
            QStringLiteral("Rilievo topografico"));
  EXPECT_EQ(f->DBMemoOGGETTO->toPlainText(), QStringLiteral("Rilievo topografico"));

  ASSERT_TRUE(u.clicca(QStringLiteral("2"), f->PanelOGGETTO));
  u.quandoAppare([&] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Archivio \"annotazione parcella\""));
  auto* nota = qobject_cast<QAbstractButton*>(u.senzaTesto(QStringLiteral("ButtonPRELEVAANNOTAZIONE")));
  ASSERT_NE(nota, nullptr);
  ASSERT_TRUE(u.menuPulsante(nota, {QStringLiteral("Preleva da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(leggi(QStringLiteral("SELECT ANNOTAZIONI2 FROM FATTURE WHERE IDUNICO = ?"), {documento}).isEmpty());
}

// Note 2 (number 2 of 23/10/2018) opened from the register: its number corrected by a
// double click, where "abc" and 0 change nothing and 1234 is written, shown as typed (a
// number, not an amount: no thousands' point); a date typed in
// another year moves it there when the editor closes. Printed in the VAT register only
// "Stampa" is left: no new line, no delete, no typing in the lines or the header.
TEST_P(PercorsoParcella, NumeroAnnoESolaLettura) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  QAbstractItemView* r = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return r->model()->rowCount() > 0; }));
  auto apri = [&] {
    EXPECT_TRUE(u.doppioClicCella(r, u.cella(r, QStringLiteral("Importo"), QStringLiteral("704,55"))));
    EXPECT_NE(righeDellaParcella(), nullptr);
    return programma->main().findChild<feenotes::ParcellaForm*>();
  };
  feenotes::ParcellaForm* f = apri();
  ASSERT_NE(f, nullptr);
  documento = f->nIDParcella;
  ASSERT_EQ(documento, 2);
  for (const char* testo : {"abc", "0", "1234"}) {
    SCOPED_TRACE(testo);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("E' stata richiesta la modifica del numero di una parcella stampata"));
    u.quandoAppare(
        [&] {
          u.compila(QStringLiteral("Numero parcella:"), QString::fromLatin1(testo), false);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Modifica numero parcella"));
    if (QByteArray(testo) != "1234") u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare un numero intero maggiore di zero"));
    ASSERT_TRUE(u.doppioClic(f->DBTextEditNUMDOCUMENTO));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = 2")).toInt(), 1234);
  EXPECT_EQ(f->DBTextEditNUMDOCUMENTO->text(), QStringLiteral("1234"));

  ASSERT_TRUE(u.compila(QStringLiteral("Data:"), QStringLiteral("03/01/2019")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT ANNO FROM FATTURE WHERE IDUNICO = 2")).toInt(), 2019);

  // The issued notes' VAT register of 2019 printed as final from the accounts' "Stampe",
  // the year chosen in the register's list first.
  ASSERT_TRUE(u.scegli(QStringLiteral("Selezione annualità:"), QStringLiteral("2019")));
  ASSERT_TRUE(prova::StampaRegistroIVADefinitiva(u, QStringLiteral("Stampa registro I.V.A. parcelle emesse ...")))
      << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = 2 AND STAMPATAREGISTRO = ?"), {true}),
            QStringLiteral("1"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  r = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(u.scegli(QStringLiteral("Selezione annualità:"), QStringLiteral("2019")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return u.cella(r, QStringLiteral("Importo"), QStringLiteral("704,55")).isValid(); }));
  f = apri();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->solaLettura());
  QToolBar* barra = programma->main().ToolBarMAIN;
  u.falliscoSuRifiuto(false);
  for (const char* comando : {"Appendi", "Elimina"}) {
    EXPECT_FALSE(u.clicca(QString::fromUtf8(comando), barra)) << comando;
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("disabilitato"))) << u.ultimoRifiuto().toStdString();
  }
  EXPECT_TRUE(u.pulsante(QStringLiteral("Stampa"), barra) && u.pulsante(QStringLiteral("Stampa"), barra)->isEnabled());
  QAbstractItemView* g = f->GridDETTAGLI;
  EXPECT_FALSE(u.scriviCella(g, primaRiga(g, "Importo lordo"), QStringLiteral("1"), testsupport::Utente::Avvio::F2));
  u.falliscoSuRifiuto(true);
  EXPECT_FALSE(f->PanelINTESTAZIONE->isEnabled());
  u.fotografa(QStringLiteral("parcella-sola-lettura-") + motore());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2 AND COMPENSOLORDO = 1")).toInt(), 0);
}

// A new user's first fee note, built from the editor. A free fee line of 1000,00 on
// the demonstration's parameters (fund 5 %, VAT 22 %): 1000 + 50 = 1050 taxable, 231
// VAT, 1281,00 in all. "Parametri ..." sets fund 4 % and withholding 20 % on this
// note: fund 40, taxable 1040, VAT 228,80, withholding 200 on the fee, so the net to
// pay is 1040 + 228,80 - 200 = 1068,80. A 2,00 revenue stamp (E15, out of the taxable)
// makes the total 1270,80 and the net 1070,80; registered it takes number 3, after the
// demonstration's notes 1 and 2 of 2018.
TEST_P(PercorsoParcella, PrimaParcellaDaNuovoUtente) {
  feenotes::ParcellaForm* f = nuovaParcella(QStringLiteral("Abate"));
  ASSERT_NE(f, nullptr) << messaggi();
  QAbstractItemView* g = f->GridDETTAGLI;
  ASSERT_TRUE(u.scriviCella(g, primaRiga(g, "Importo lordo"), QStringLiteral("1000"), testsupport::Utente::Avvio::F2));
  EXPECT_EQ(importo("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?", {documento}), 1281.0);

  u.quandoAppare(
      [&] {
        QWidget* ra = u.gruppo(QStringLiteral("Ritenuta d'acconto"));
        QWidget* cassa = u.gruppo(QStringLiteral("Cassa di previdenza"));
        ASSERT_TRUE(ra && cassa);
        for (QWidget* gr : {ra, cassa}) {
          auto* c = gr->findChild<QCheckBox*>();
          ASSERT_NE(c, nullptr);
          if (!c->isChecked()) {
            ASSERT_TRUE(u.clicca(c));
          }
        }
        ASSERT_TRUE(u.compila(ra->findChild<QLineEdit*>(), QStringLiteral("20")));
        ASSERT_TRUE(u.compila(cassa->findChild<QLineEdit*>(), QStringLiteral("4")));
        auto* tipo = cassa->findChild<QComboBox*>();
        ASSERT_NE(tipo, nullptr);
        ASSERT_TRUE(u.scegli(tipo, tipo->itemText(0)));
        u.fotografa(QStringLiteral("parametri-documento-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Parametri"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Parametri ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(importo("SELECT TOTALECASSA FROM FATTURE WHERE IDUNICO = ?", {documento}), 40.0);
  EXPECT_EQ(importo("SELECT NETTOAPAGARE FROM FATTURE WHERE IDUNICO = ?", {documento}), 1068.80);

  // "Appendi" -> "Marca da bollo" of 2,00.
  u.quandoAppare(
      [&] {
        u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Marca da bollo"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuova specifica"));
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Importo:"), QStringLiteral("2,00"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Marca da bollo"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 998"), {documento}),
            QStringLiteral("E15"));

  u.quandoAppare(
      [&] {
        // The issue alone: the collection is left for later.
        auto* incasso = qobject_cast<QCheckBox*>(u.pulsante(QStringLiteral("Registrazione incasso")));
        ASSERT_NE(incasso, nullptr);
        if (incasso->isChecked()) {
          ASSERT_TRUE(u.clicca(incasso));
        }
        u.fotografa(QStringLiteral("registrazione-") + motore());
        u.clicca(QStringLiteral("Registra"));
      },
      QStringLiteral("Registrazione parcella"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Registra ...")));
  ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
  u.fotografa(QStringLiteral("parcella-registrata-") + motore());
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toInt(), 3);
  EXPECT_EQ(f->DBTextEditNUMDOCUMENTO->text(), QStringLiteral("3"));
  EXPECT_EQ(importo("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?", {documento}), 1070.80);
  EXPECT_EQ(importo("SELECT TOTALEESCLUSO FROM FATTURE WHERE IDUNICO = ?", {documento}), 2.0);
  EXPECT_EQ(importo("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?", {documento}), 1270.80);
  EXPECT_EQ(importo("SELECT NETTOAPAGARE FROM FATTURE WHERE IDUNICO = ?", {documento}), 1070.80);
  QStringList riepilogo;
  for (const char* codice : {"22", "E15"})
    riepilogo << QString::fromLatin1(codice) + QLatin1Char(' ') +
                     QString::number(importo("SELECT IMPONIBILE FROM RIEPILOGOIVA WHERE CODPARCELLA = ? AND CODICEIVA = ?",
                                             {documento, QString::fromLatin1(codice)}),
                                     'f', 2) +
                     QLatin1Char('/') +
                     QString::number(importo("SELECT IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ? AND CODICEIVA = ?",
                                             {documento, QString::fromLatin1(codice)}),
                                     'f', 2);
  EXPECT_EQ(riepilogo, (QStringList{QStringLiteral("22 1040.00/228.80"), QStringLiteral("E15 2.00/0.00")}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {documento}).toInt(), 2);
  // The totals panel reads the same row.
  EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DBTextEditNETTOAPAGARE"))->text(), QStringLiteral("1.070,80"));
}

// The editor's folder submenu of note 1 after three transmissions (progressive 12 the
// current, 10 and 11 earlier, as the e-invoicing wizard leaves them): the current one,
// then each earlier one, whose entry opens its own protocol folder.
TEST_P(PercorsoParcella, CartelleDelleTrasmissioniPrecedenti) {
  QString e;
  ASSERT_TRUE(primogiorno::EseguiSuArchivio(
      GetParam(), archivio, QStringLiteral("UPDATE FATTURE SET PROGRESSIVOINVIO = ?, STORICOINVIOPA = ? WHERE IDUNICO = 1"),
      {12, QStringLiteral("10\t11")}, &e))
      << e.toStdString();
  feenotes::ParcellaForm* f = apriParcella(QStringLiteral("424,32"));
  ASSERT_NE(f, nullptr) << messaggi();
  const QString tipo =
      leggi(QStringLiteral("SELECT TIPOFATTURAPA FROM SOGGETTI WHERE CODICE = (SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = 1)"));
  const QString cartella = shared::CartellaProtocollo(feenotes::CodiceProtocolloFatturaPA(tipo, 2018, 11));
  ASSERT_TRUE(QDir().mkpath(cartella));
  QList<QUrl> aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& url) {
    aperti << url;
    return true;
  });
  // A sent note is read-only, its lines' grid too: its commands are on the toolbar's
  // "Operazioni".
  const QStringList percorso{QStringLiteral("Fatturazione elettronica"), QStringLiteral("Visualizza cartella di archiviazione")};
  // The entries as the submenu shows them; the menu closed again.
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menuPulsante(QStringLiteral("Operazioni"), percorso + QStringList{QStringLiteral("?")}));
  u.falliscoSuRifiuto(true);
  while (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
  EXPECT_TRUE(u.ultimoRifiuto().contains(
      QStringLiteral("Progressivo invio n. 12 (Attuale) ..., Progressivo invio n. 10 ..., Progressivo invio n. 11 ...")))
      << u.ultimoRifiuto().toStdString();
  EXPECT_TRUE(u.menuPulsante(QStringLiteral("Operazioni"), percorso + QStringList{QStringLiteral("Progressivo invio n. 11 ...")}));
  shared::ImpostaApritoreUrl(nullptr);
  EXPECT_EQ(aperti, QList<QUrl>{QUrl::fromLocalFile(cartella)});
}

QUORLEN_SU_OGNI_MOTORE(PercorsoParcella);
