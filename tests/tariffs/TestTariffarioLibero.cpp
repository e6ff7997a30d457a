// The studio's price list: its fee rules, the list editor driven by its menu
// commands, the calculation for a fee-note line and its reopening, and the PDF
// catalogue read back. The lists are written by each test (the archive ships none).
#include "ProvaTariffari.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "tariffs/CalcoloLibero.h"
#include "tariffs/TariffarioLibero.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using prova::cent;
using prova::figlio;
using prova::totale;
using shared::RisponditoreMessaggi;
using tariffs::TariffarioLiberoForm;

namespace {

TEST(FormuleLibere, ImportoPercentualeECategoria) {
  const struct {
    const char* tipo;
    double unitario, percentuale, quantita, base, onorario;
    const char* testo;
  } casi[] = {
      {"I", 25, 0, 3, 0, 75, "Onorario Euro: 3,00x25,00\n"},
      {"I", 25, 0, 0, 0, 0, ""},
      {"P", 0, 5, 0, 2000, 100, "Onorario Euro: (2.000,00x5,00)/100\n"},
      {"P", 0, 5, 0, 0, 0, ""},
      {"", 25, 5, 3, 2000, 0, ""},
  };
  for (const auto& c : casi) {
    const tariffs::OnorarioLibero o =
        tariffs::CalcolaVoceLibera(QString::fromLatin1(c.tipo), c.unitario, c.percentuale, c.quantita, c.base);
    EXPECT_DOUBLE_EQ(cent(o.onorario), c.onorario) << c.tipo << " " << c.quantita;
    EXPECT_EQ(o.testo, QString::fromUtf8(c.testo)) << c.tipo << " " << c.quantita;
  }
}

class Libero : public prova::ProvaTariffari {
 protected:
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RisponditoreMessaggi::azzera();
  }
  qint64 riga(qint64 padre, int tipo, const char* titolo, const char* tipoVoce = "", double importo = 0,
              double percentuale = 0, const char* unita = "", const char* note = "") {
    esegui(QStringLiteral("INSERT INTO TARIFFARIOLIBERO (PADRE, TIPO, TITOLO, TIPOVOCE, IMPORTOUNITARIO, PERCENTUALE, "
                          "UNITAMISURA, NOTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {padre, tipo, QString::fromUtf8(titolo), QString::fromLatin1(tipoVoce), importo, percentuale,
            QString::fromUtf8(unita), QString::fromUtf8(note)});
    const qint64 id = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TARIFFARIOLIBERO")).toLongLong();
    esegui(QStringLiteral("UPDATE TARIFFARIOLIBERO SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id});
    return id;
  }
  QStringList elenco() {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT PADRE, TIPO, TITOLO FROM TARIFFARIOLIBERO ORDER BY PADRE, ORDINE"));
    for (q.open(); !q.eof(); q.next())
      l << QStringLiteral("%1 %2 %3").arg(q.value(0).toLongLong()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    return l;
  }
  double importo(qint64 id, const char* campo = "IMPORTOUNITARIO") {
    return cent(valore(QStringLiteral("SELECT %1 FROM TARIFFARIOLIBERO WHERE IDUNICO = ?").arg(QLatin1String(campo)), {id}).toDouble());
  }
  bool esegui7(qint64 id, bool nuovo, bool standAlone, std::function<void(TariffarioLiberoForm*)> azione) {
    return apri<TariffarioLiberoForm>([=] { return tariffs::EseguiTariffarioLibero(id, nuovo, standAlone); }, azione);
  }
};

void comando(QWidget* f, const char* nome) { figlio<QAction>(f, nome)->trigger(); }

TEST_P(Libero, ModificaDellElenco) {
  esegui7(-1, true, true, [](TariffarioLiberoForm* f) {
    EXPECT_FALSE(figlio<QPushButton>(f, "SpeedButtonCALCOLA")->isVisible());
    EXPECT_FALSE(figlio<QPushButton>(f, "ButtonIMPORTA")->isVisible());
    EXPECT_FALSE(figlio<QWidget>(f, "cxLabelTOTALE")->isVisible());
    EXPECT_FALSE(figlio<QCheckBox>(f, "cxCheckBoxDESCRIZIONECALCOLI")->isVisible());
    EXPECT_EQ(figlio<QPushButton>(f, "ButtonANNULLA")->text(), QStringLiteral("Chiudi"));
    // "Voce" on an empty list makes a category; then an item under it, and one beside it.
    comando(f, "AppendiVoce1");
    comando(f, "AppendiVoce1");
    auto* testo = figlio<QPlainTextEdit>(f, "cxDBMemoVOCE");
    testo->setPlainText(QStringLiteral("Sopralluogo"));
    comando(f, "AppendiVoce1");
    prova::fotografa(f, figlio<QStackedWidget>(f, "PageControlLIBERO"), QStringLiteral("libero"));
    // The copy of a copy.
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    comando(f, "Duplica1");
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    comando(f, "Duplica1");
    EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Duplicare la voce selezionata?"));
    comando(f, "AppendiCategoria1");
    prova::fotografa(f, figlio<QStackedWidget>(f, "PageControlLIBERO"), QStringLiteral("libero"));
  });
  const qint64 cat = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM TARIFFARIOLIBERO")).toLongLong();
  const QString c = QString::number(cat);
  EXPECT_EQ(elenco(), (QStringList{QStringLiteral("0 1 Nuova categoria"), QStringLiteral("0 1 Nuova categoria"),
                                   c + QStringLiteral(" 2 Sopralluogo"), c + QStringLiteral(" 2 Nuova voce"),
                                   c + QStringLiteral(" 2 Copia di Nuova voce"), c + QStringLiteral(" 2 Copia di Copia di Nuova voce")}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TARIFFARIOLIBERO WHERE TIPOVOCE = 'I' AND TIPO = 2")).toInt(), 4);

  // Moves stay inside the category; deleting an item removes one row, a category its items too.
  const qint64 sopralluogo = valore(QStringLiteral("SELECT IDUNICO FROM TARIFFARIOLIBERO WHERE TITOLO = 'Sopralluogo'")).toLongLong();
  esegui7(-1, true, true, [&](TariffarioLiberoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(int(sopralluogo)));
    comando(f, "SpostaGiu1");
    comando(f, "SpostaSu1");
    comando(f, "SpostaSu1");
    EXPECT_EQ(f->voceCorrente(), sopralluogo);
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    comando(f, "Elimina1");
    EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare la voce selezionata?"));
  });
  EXPECT_EQ(elenco().size(), 5);
  esegui7(-1, true, true, [&](TariffarioLiberoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(int(cat)));
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    comando(f, "Elimina1");
    EXPECT_EQ(RisponditoreMessaggi::testi().last(),
              QStringLiteral("Eliminare la categoria selezionata e le relative voci figlie?"));
  });
  EXPECT_EQ(elenco(), QStringList{QStringLiteral("0 1 Nuova categoria")});
}

TEST_P(Libero, AggiornaImportiInPercentuale) {
  const qint64 cat = riga(0, 1, "Rilievi");
  const qint64 a = riga(cat, 2, "Rilievo", "I", 100);
  const qint64 p = riga(cat, 2, "Direzione", "P", 0, 7);
  const auto aggiorna = [&](const char* risposta) {
    esegui7(-1, true, true, [risposta](TariffarioLiberoForm* f) {
      shared::RisponditoreInput::accoda({QString::fromLatin1(risposta)});
      comando(f, "Aggiornavociinpercentuale1");
    });
  };
  aggiorna("10");
  EXPECT_EQ(importo(a), 110);
  esegui(QStringLiteral("UPDATE TARIFFARIOLIBERO SET IMPORTOUNITARIO = 100 WHERE IDUNICO = ?"), {a});
  aggiorna("-10");
  EXPECT_EQ(importo(a), 90);
  aggiorna("dieci");
  EXPECT_EQ(RisponditoreMessaggi::testi().last().toStdString(), "Il valore inserito non è un numero.");
  EXPECT_EQ(importo(a), 90);
  EXPECT_EQ(importo(p, "PERCENTUALE"), 7);
}

TEST_P(Libero, CalcoloImportaERiapertura) {
  descrizioneCalcoli(true);
  const qint64 cat = riga(0, 1, "Rilievi");
  const qint64 a = riga(cat, 2, "Rilievo celerimetrico", "I", 25, 0, "ha");
  const qint64 p = riga(cat, 2, "Direzione lavori", "P", 0, 5);
  // A category computes nothing and hands nothing over.
  const bool daCategoria = esegui7(0, true, false, [cat](TariffarioLiberoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(int(cat)));
    EXPECT_FALSE(figlio<QPushButton>(f, "ButtonIMPORTA")->isEnabled());
  });
  EXPECT_FALSE(daCategoria);
  // 3 ha at 25.00.
  const bool importato = esegui7(0, true, false, [a](TariffarioLiberoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(int(a)));
    EXPECT_TRUE(figlio<QWidget>(f, "PanelIMPORTOCALC")->isVisible());
    EXPECT_FALSE(figlio<QWidget>(f, "PanelPERCENTCALC")->isVisible());
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditIMPORTOUNITARIOCALC")->text(), QStringLiteral("25,00"));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditUNITAMISURACALC")->text(), QStringLiteral("ha"));
    prova::scrivi(f, "cxDBTextEditQUANTITA", QStringLiteral("3"));
    prova::fotografa(f, figlio<QStackedWidget>(f, "PageControlLIBERO"), QStringLiteral("libero"));
    prova::premi(f, "ButtonIMPORTA");
  });
  ASSERT_TRUE(importato);
  tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 7);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toLongLong(), a);
  EXPECT_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 75);
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), QStringLiteral("Onorario Euro: 3,00x25,00\n"));
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("Rilievo celerimetrico\nOnorario Euro: 3,00x25,00\n"));
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE1")).toString(), QStringLiteral("Rilievo celerimetrico"));
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE3")).toString(), QString());
  EXPECT_EQ(cent(r.value(QStringLiteral("NUM2")).toDouble()), 3);
  EXPECT_EQ(cent(r.value(QStringLiteral("IMPORTO1")).toDouble()), 25);

  // 5 % of 2,000.00, with the calculation text left out of the line's text.
  descrizioneCalcoli(false);
  esegui7(0, true, false, [p](TariffarioLiberoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(int(p)));
    EXPECT_TRUE(figlio<QWidget>(f, "PanelPERCENTCALC")->isVisible());
    prova::scrivi(f, "cxDBTextEditIMPORTOCALC", QStringLiteral("2000"));
    prova::premi(f, "ButtonIMPORTA");
  });
  r = risultati();
  EXPECT_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 100);
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), QStringLiteral("Onorario Euro: (2.000,00x5,00)/100\n"));
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("Direzione lavori"));

  // The stored line reopened: its item, its quantity and unit amount (the list's has
  // changed since), and the amount at once.
  esegui(QStringLiteral("UPDATE TARIFFARIOLIBERO SET IMPORTOUNITARIO = 30 WHERE IDUNICO = ?"), {a});
  sistemaSql(QStringLiteral("DELETE FROM RITORNATARIFFA"));
  sistemaSql(QStringLiteral("INSERT INTO RITORNATARIFFA (TIPO, TARIFFATIPO, DESCRIZIONE1, NUM2, IMPORTO1, TOTALE) "
                            "VALUES (7, ?, 'Rilievo celerimetrico', 3, 25, 75)"),
             {a});
  QString mostrato;
  const bool riaperto = esegui7(a, false, false, [&](TariffarioLiberoForm* f) {
    EXPECT_EQ(f->voceCorrente(), a);
    mostrato = totale(f);
    prova::premi(f, "ButtonIMPORTA");
  });
  ASSERT_TRUE(riaperto);
  EXPECT_EQ(mostrato, QStringLiteral("75,00 "));
  EXPECT_EQ(cent(risultati().value(QStringLiteral("TOTALE")).toDouble()), 75);
}

TEST_P(Libero, CatalogoInPdf) {
  esegui(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA1 = 'Studio Tecnico Bruni'"));
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Bruni')"));
  const qint64 rilievi = riga(0, 1, "Rilievi topografici");
  riga(0, 1, "Consulenze");
  riga(rilievi, 2, "Rilievo plano-altimetrico", "I", 1250.5, 0, "ettaro", "Minimo due ettari");
  riga(rilievi, 2, "Frazionamento", "P", 0, 7.5);
  report::Documento doc;
  QString e;
  ASSERT_TRUE(tariffs::DisegnaTariffarioLibero(dati(), &doc, &e)) << e.toStdString();
  const QString pdfFile = prova::fileProva(QStringLiteral("catalogo.pdf"));
  ASSERT_TRUE(report::salvaPdf(doc, pdfFile, &e)) << e.toStdString();
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(pdfFile, &e)) << e.toStdString();
  EXPECT_EQ(letto.numeroPagine(), 1);
  const QString t = letto.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"TARIFFARIO LIBERO", "Studio Tecnico Bruni", "Pagina 1 di 1", "Rilievi topografici", "Consulenze",
                             "Rilievo plano-altimetrico", "Unità di misura", "ettaro", "Importo unitario", "1.250,50",
                             "Frazionamento", "Percentuale", "7,50", "Annotazioni/avvertenze", "Minimo due ettari"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  // The empty category shows only its box: nothing between it and the page's end.
  EXPECT_TRUE(t.indexOf(QStringLiteral("Consulenze")) > t.indexOf(QStringLiteral("Minimo due ettari")));
  report::immaginePagina(doc, 1).save(prova::fileProva(QStringLiteral("catalogo.png")));
}

QUORLEN_SU_OGNI_MOTORE(Libero);

}  // namespace
