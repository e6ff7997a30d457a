/*
 * Builds a small archive for each test and composes templates against it. SetUp fills the tables,
 * then opens four cursors as children of one form and positions them. componi writes a template to
 * a file and runs ComposizioneTesti with that form as its context; testo reduces the outcome to
 * plain text. TearDown closes the cursors before the base class takes its turn.
 */
#pragma once
// The office tests' archive: tables of the factory dictionary holding a fee note
// for ROSSI Mario, 12 of 05/03/2024 in the "PA" series, with three lines (one
// discounted), a second subject whose name looks like markup, the studio's
// variables, and a calling form whose tables are found by object name.

#include "office/ComponiTesti.h"
#include "office/LinguaggioCAT.h"
#include "shared/dati/Date.h"
#include "subjects/FiltroAvanzato.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QTemporaryDir>

using namespace office;

namespace testsupport {

class ProvaUfficio : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // Connects the office code to the shared filter parser. Condition and values are copied even
    // when parsing fails, so the returned flag decides whether they count.
    office::ImpostaAnalizzatoreFiltri([](const QString& t, const db::TableDef& d, QString* c, QVariantList* v) {
      const shared::FiltroAnalizzato a = shared::AnalizzaFiltroAvanzato(t, d, false, true);
      *c = a.condizione;
      *v = a.valori;
      return a.ok;
    });
    // A fatal assertion in the base SetUp leaves only that function, so it is checked here before
    // tables are created.
    if (HasFatalFailure()) return;
    for (const char* t : {"SOGGETTI", "FATTURE", "DETTAGLI", "SEZIONALI", "VARIABILI", "IMPOSTAZIONI", "INTESTAZIONE"})
      crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    shared::ImpostaOggi(QDate(2024, 3, 5));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, PASSWORD) VALUES (1, 'ROSSI', 'Mario', 'segreta')"));
    // This name is itself a field mark for PASSWORD, which the row above fills; expanding inserted
    // data a second time could bring that value into the text.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME) VALUES (2, ?, '')"),
           {QStringLiteral("(|UTENTI.PASSWORD|) /CATTAGINIBLDX")});
    esegui(QStringLiteral("INSERT INTO SEZIONALI (IDUNICO, SIGLA, OPZIONE1, OPZIONE2) VALUES (2, 'PA', 1, 0)"));
    // SEZIONALE 2 is the IDUNICO of the PA row, and CODICECLIENTE 1 is ROSSI.
    esegui(QStringLiteral("INSERT INTO FATTURE (NUMDOCUMENTO, DATA, SEZIONALE, TOTALERITACC, CODICECLIENTE) VALUES (12, ?, 2, 200, 1)"),
           {QDate(2024, 3, 5)});
    const QString riga = QStringLiteral(
        "INSERT INTO DETTAGLI (PARCELLA, ORDINE, DESCRIZIONE, COMPENSOLORDO, SCONTO, COMPENSONETTO, ONORARIOVACAZIONE) "
        "VALUES (1, ?, ?, ?, ?, ?, 0)");
    // The discount is an amount, not a percentage: 1000 less 100 gives 900. The three net figures
    // add up to 1450.
    esegui(riga, {1, QStringLiteral("Rilievo"), 1000.0, 100.0, 900.0});
    esegui(riga, {2, QStringLiteral("Progetto"), 500.0, 0.0, 500.0});
    esegui(riga, {3, QStringLiteral("Spese"), 50.0, 0.0, 50.0});
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPOWP) VALUES (1)"));
    const QString var = QStringLiteral("INSERT INTO VARIABILI (CATEGORIA, NOME, VALORE, BOLD, DATAESTESA, CHIEDIVALORE, COLORE) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
    esegui(var, {0, QStringLiteral("STUDIO"), QString(), false, false, false, 0});
    esegui(var, {1, QStringLiteral("CLIENTE"), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"), true, false, false, 0});
    esegui(var, {1, QStringLiteral("DATAFT"), QStringLiteral("(|FATTURE.DATA|)"), false, true, false, 0});
    // LOOP refers to itself, so an expansion that simply followed references would never end.
    esegui(var, {1, QStringLiteral("LOOP"), QStringLiteral("(^LOOP^)"), false, false, false, 0});
    esegui(var, {1, QStringLiteral("ROSSO"), QStringLiteral("rosso"), false, false, false, 255});
    esegui(var, {1, QStringLiteral("DOMANDA"), QStringLiteral("(|SOGGETTI.NOME|)"), false, false, true, 0});
    form.setObjectName(QStringLiteral("StampaParcellaForm"));
    // soggetti and utenti are two cursors on the same SOGGETTI table, told apart by the object
    // names set below.
    for (auto [t, nome] : {std::pair{&soggetti, "SOGGETTI"}, {&utenti, "SOGGETTI"}, {&fatture, "FATTURE"}, {&dettagli, "DETTAGLI"}}) {
      t->setParent(&form);
      apri(*t, nome);
    }
    soggetti.setObjectName(QStringLiteral("TableSOGGETTI"));
    utenti.setObjectName(QStringLiteral("TableUTENTI"));
    fatture.setObjectName(QStringLiteral("TableFATTURE"));
    dettagli.setObjectName(QStringLiteral("TableDETTAGLI"));
    ASSERT_TRUE(soggetti.locate(QStringLiteral("CODICE"), {1}));
    // Both bounds are 1, the PARCELLA value of the three lines inserted above.
    dettagli.setRange(QVariantList{1}, QVariantList{1});
    dettagli.first();
    fatture.first();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so a table may get here
    // without having been opened.
    for (db::Table* t : {&soggetti, &utenti, &fatture, &dettagli}) {
      t->close();
      t->setParent(nullptr);
    }
    // A null date replaces the fixed day, so 5 March 2024 does not carry over into later tests.
    shared::ImpostaOggi(QDate());
    testsupport::ProvaArchivio::TearDown();
  }

  // Composes a text base holding the template; the surface afterwards.
  std::unique_ptr<ComposizioneTesti> componi(const QString& modello, bool* ok = nullptr) {
    const QString base = cartella.filePath(QStringLiteral("base.txt"));
    QFile f(base);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("#TESTOCAT#") + modello).toUtf8());
    // Closing flushes the template to disk before the composer reads it.
    f.close();
    auto c = std::make_unique<ComposizioneTesti>(ContestoDi(&form), base, cartella.filePath(QStringLiteral("uscita.rtf")), false);
    // A failed composition does not fail the test by itself; a caller that cares passes ok.
    const bool r = c->ComponiDocumento();
    if (ok) *ok = r;
    return c;
  }
  QString testo(const QString& modello) { return componi(modello)->superficie.documento.body().toPlainText(); }

  // Declared before the tables, so it is destroyed after them; a form that died first would delete
  // children that are members, not heap objects.
  QObject form;
  db::Table soggetti, utenti, fatture, dettagli;
  QTemporaryDir cartella;
};

}  // namespace testsupport
