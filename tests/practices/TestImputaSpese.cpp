// The expenses and services of an agenda event, on both engines, the dialog shown by
// itself for the price list alone (no window fills it). The first opening, "OK" and
// "Annulla", the copy across openings and the rows of a saved event, from the event
// editor: TestPercorsoImputaSpese.cpp; the rows deleted from the practice, the hidden
// amounts, the footer and the "ore" unit: TestPercorsoSpeseEvento.cpp.

#include "ArchivioPratiche.h"

#include "practices/registro/ImputaSpese.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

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
  std::unique_ptr<TImputaSpeseForm> form;
  qint64 id = 0, fase = 0;
};

// The price list fills an expense: its unit and unit amount, the row's quantity,
// 2 x 15,00 = 30,00. No window fills the price list, so the dialog is shown here by
// itself. The footer, for a user short of level 7 on right 13, leaves the service out:
// 30,00 + 5,00 = 35,00. (The hidden amounts, the footer and the "ore" unit as typed
// from an agenda event: TestPercorsoSpeseEvento.cpp.)
TEST_P(ImputaSpese, ListinoRiempieLaSpesa) {
  esegui(QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                        "VALUES ('2', 'Visure catastali', 'n.', 0, 15, 0)"));
  const QString memo = QStringLiteral("%1\r\n%2\r\n%3")
                           .arg(riga("2", "Bolli", 2, 10))
                           .arg(riga("3", "Rilievo", 1, 1250, "ore"))
                           .arg(riga("4", "Diritti", 1, 5));
  permessi(conCifra(13, '1'));
  TImputaSpeseForm& f = apri(memo);
  ASSERT_EQ(f.GridSPESE->model()->rowCount(), 3);
  EXPECT_EQ(f.FooterTOTALE->text(), QStringLiteral("25,00"));
  ASSERT_TRUE(scrivi(0, cUnita, QString()));
  ASSERT_TRUE(scrivi(0, cDescrizione, QStringLiteral("Visure catastali")));
  EXPECT_EQ(testo(0, cUnita), QStringLiteral("n."));
  EXPECT_EQ(testo(0, cTotale), QStringLiteral("30,00"));
  EXPECT_EQ(f.FooterTOTALE->text(), QStringLiteral("35,00"));
  chiudi(false);
}

QUORLEN_SU_OGNI_MOTORE(ImputaSpese);

}  // namespace
}  // namespace prova
