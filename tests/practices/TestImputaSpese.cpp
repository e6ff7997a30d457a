// The expenses and services of an agenda event, on both engines, the dialog shown by
// itself: the copy in TMPITER_5 the event editor reads back (ids no longer in ITER),
// hidden amounts and the footer, the "ore" unit and the price list (no window fills
// the price list). The first opening, "OK" and "Annulla", the copy across openings and
// the rows of a saved event, from the event editor: TestPercorsoImputaSpese.cpp.

#include "ArchivioPratiche.h"

#include "practices/registro/ImputaSpese.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace practices;

namespace prova {
namespace {

enum Colonna { cFattoDa, cTipo, cDescrizione, cUnita, cQuantita, cUnitario, cTotale };

class ImputaSpese : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::azzera();
    shared::RisponditoreMessaggi::attiva();
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, UTENTI, ") + cognome() + QStringLiteral(") VALUES (2, 'ALTRO', 'SI', 'ROSSI')"));
    id = pratica(0, QStringLiteral("Frazionamento"));
    fase = inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, DESCRIZIONE) VALUES (?, ?, 1, 'Rilievo')"), {id, -id});
  }
  void TearDown() override {
    form.reset();
    dati().dropMemoryTable(TabellaImputaSpese);
    shared::ServiziAree::registroPratiche().imputaSpese = {};
    shared::RisponditoreMessaggi::disattiva();
    ArchivioPratiche::TearDown();
  }
  qint64 riga(const char* tipo, const char* descrizione, double quantita, double unitario, const char* unita = "") {
    const qint64 k = inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, TIPODSP, DESCRIZIONE, UNITA, FATTODA, FATTOIL, QUANTITA, "
                                    "UNITARIO, TOTALE) VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, ?)"),
                     {id, fase, QLatin1String(tipo), QString::fromUtf8(descrizione), QString::fromUtf8(unita), QDate(2021, 3, 1),
                      quantita, unitario, quantita * unitario});
    esegui(QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k});
    return k;
  }
  TImputaSpeseForm& apri(const QString& memo) {
    form = std::make_unique<TImputaSpeseForm>(ParametriImputaSpese{memo, id, fase, QDate(2021, 3, 10), 1});
    EXPECT_TRUE(form->prepara());
    form->show();
    return *form;
  }
  void chiudi(bool ok) {
    (ok ? form->ButtonOK : form->ButtonANNULLA)->click();
    form.reset();
  }
  QModelIndex cella(int r, int c) const { return form->GridSPESE->model()->index(r, c); }
  bool scrivi(int r, int c, const QVariant& v) { return form->GridSPESE->model()->setData(cella(r, c), v); }
  QString testo(int r, int c) const { return cella(r, c).data().toString(); }
  // The copy as the event editor reads it: IDUNICO, NUOVORECORD, DESCRIZIONE, QUANTITA by order.
  struct Riga {
    qint64 id;
    bool nuova;
    QString descrizione;
    double quantita;
    bool operator==(const Riga&) const = default;
  };
  QList<Riga> copia() {
    QList<Riga> r;
    if (!dati().memoryTableExists(TabellaImputaSpese)) return r;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT IDUNICO, NUOVORECORD, DESCRIZIONE, QUANTITA FROM ") + dati().memoryTableSql(TabellaImputaSpese) +
             QStringLiteral(" ORDER BY ORDINE, IDUNICO"));
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next())
      r.append({q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toString(), shared::Arrotonda(2, q.value(3).toDouble())});
    return r;
  }
  std::unique_ptr<TImputaSpeseForm> form;
  qint64 id = 0, fase = 0;
};

// Ids of the event's memo no longer in ITER are ignored, and none left gives a new row
// (the rows booked with a saved event, removed and appended from its editor:
// TestPercorsoImputaSpese.cpp).
TEST_P(ImputaSpese, IdNonPiuNellIterIgnorati) {
  const qint64 tenuta = riga("2", "Visure", 2, 10);
  apri(QStringLiteral("%1\r\n999999\r\n\r\n").arg(tenuta));
  EXPECT_EQ(copia(), (QList<Riga>{{tenuta, false, QStringLiteral("Visure"), 2}}));
  chiudi(false);
  dati().dropMemoryTable(TabellaImputaSpese);
  apri(QStringLiteral("999999"));
  EXPECT_EQ(form->GridSPESE->model()->rowCount(), 1);
  EXPECT_TRUE(copia().value(0).nuova);
}

// Without right 13 at level 7 the amounts of services are grey on grey and the footer
// leaves them out; a service chosen on a row without unit takes "ore"; the price list
// fills an expense.
TEST_P(ImputaSpese, ImportiNascostiPiedeOreEListino) {
  esegui(QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                        "VALUES ('2', 'Visure catastali', 'n.', 0, 15, 0)"));
  const QString memo = QStringLiteral("%1\r\n%2\r\n%3")
                           .arg(riga("2", "Bolli", 2, 10))
                           .arg(riga("3", "Rilievo", 1, 1250, "ore"))
                           .arg(riga("4", "Diritti", 1, 5));
  permessi(conCifra(13, '1'));
  {
    TImputaSpeseForm& f = apri(memo);
    ASSERT_EQ(f.GridSPESE->model()->rowCount(), 3);
    ASSERT_EQ(testo(1, cDescrizione), QStringLiteral("Rilievo"));
    EXPECT_EQ(f.FooterTOTALE->text(), QStringLiteral("25,00"));
    for (int c : {cUnitario, cTotale}) {
      const QVariant testoColore = cella(1, c).data(Qt::ForegroundRole), sfondo = cella(1, c).data(Qt::BackgroundRole);
      EXPECT_TRUE(testoColore.isValid()) << c;
      EXPECT_EQ(testoColore, sfondo) << c;
      EXPECT_FALSE(cella(0, c).data(Qt::ForegroundRole).isValid()) << c;
      EXPECT_FALSE(cella(2, c).data(Qt::BackgroundRole).isValid()) << c;
    }
    f.grab().save(cartellaSchermate() + QStringLiteral("/imputa-spese-grigie-") + QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".png"));
    // The expense becomes a service: no unit yet, so "ore"; the service keeps its unit.
    ASSERT_TRUE(scrivi(0, cUnita, QString()));
    ASSERT_TRUE(scrivi(0, cTipo, QStringLiteral("3")));
    EXPECT_EQ(testo(0, cUnita), QStringLiteral("ore"));
    ASSERT_TRUE(scrivi(1, cTipo, QStringLiteral("3")));
    EXPECT_EQ(testo(1, cUnita), QStringLiteral("ore"));
    EXPECT_EQ(f.FooterTOTALE->text(), QStringLiteral("5,00"));
    // Back to an expense, and an item of the price list: its unit and amount, the row's quantity.
    ASSERT_TRUE(scrivi(0, cTipo, QStringLiteral("2")));
    ASSERT_TRUE(scrivi(0, cDescrizione, QStringLiteral("Visure catastali")));
    EXPECT_EQ(testo(0, cUnita), QStringLiteral("n."));
    EXPECT_EQ(testo(0, cTotale), QStringLiteral("30,00"));
    EXPECT_EQ(f.FooterTOTALE->text(), QStringLiteral("35,00"));
    chiudi(false);
  }
  permessi(QStringLiteral("7777777777777777"));
  apri(memo);
  EXPECT_FALSE(cella(1, cTotale).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(form->FooterTOTALE->text(), QStringLiteral("1.275,00"));
}

QUORLEN_SU_OGNI_MOTORE(ImputaSpese);

}  // namespace
}  // namespace prova
