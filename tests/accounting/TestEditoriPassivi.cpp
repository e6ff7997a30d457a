// The purchase editor over the reader's work tables of a received invoice, on a
// fixture archive: a supplier's default account and the merged lines (this product's
// subject card hides the default account, so no person sets one from the main window);
// and the self-invoice's VAT rate. The editor's walks from the main window are in
// TestPercorsoEditoriPassivi.cpp and TestPercorsoFattureRicevute.cpp.
#include "ArchivioContabile.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/RegistrazionePassiva.h"
#include "accounting/editori/RigheCostoModello.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace accounting;
using prova::cent;
using prova::fotografa;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

enum class Pagamento { Conferma, SenzaPagamento, Annulla, NessunDialogo };

class EditoriPassivi : public prova::ArchivioContabile {
 public:
  // "Registra" (or "Modifica") and what the payment dialog then gets.
  void registra(DettaglioFatturaPassivaForm& f, Pagamento p = Pagamento::Conferma) {
    bool aperto = false;
    if (p != Pagamento::NessunDialogo)
      testsupport::quandoAperto([p, &aperto](QDialog* d) {
        aperto = true;
        if (p == Pagamento::Annulla) return d->reject();
        if (p == Pagamento::SenzaPagamento) d->findChild<QCheckBox*>(QStringLiteral("CheckBoxPAGAMENTOEFFETTUATO"))->click();
        d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
      });
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
    if (p != Pagamento::NessunDialogo) {
      EXPECT_TRUE(aperto) << "nessun dialogo di pagamento";
    }
  }
  int documenti() { return valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(); }
  QStringList righeDettagli(qint64 id) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT ORDINE, CODICEALFACP, COMPENSONETTO, CODICEIVA, TOTALEIVA, PERCIVADETRAIBILE, "
                            "TOTIVADETRAIBILE FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE"));
    q.addBind(id);
    for (q.open(); !q.eof(); q.next())
      l.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(q.value(0).toString(), q.value(1).toString(), QString::number(cent(q.value(2).toDouble()), 'f', 2),
                        q.value(3).toString(), QString::number(cent(q.value(4).toDouble()), 'f', 2),
                        QString::number(q.value(5).toDouble()), QString::number(cent(q.value(6).toDouble()), 'f', 2)));
    return l;
  }
};

TEST_P(EditoriPassivi, AliquotaDellAutofattura) {
  TotaliFatturaPassiva t;
  t.iva = 220;
  t.nettoAPagare = 1000;
  const IvaAutofattura a = IvaAutofatturaPrimaNota(t);
  EXPECT_EQ(a.codice, QStringLiteral("22"));
  EXPECT_EQ(a.descrizione, QStringLiteral("22%"));
  EXPECT_EQ(a.aliquota, 22);
  t.nettoAPagare = 0;
  EXPECT_TRUE(IvaAutofatturaPrimaNota(t).codice.isEmpty());
  const TabellaCodiciIva codici = LeggiTabellaIva(dati());
  EXPECT_EQ(IvaAutofatturaPartitaDoppia(codici, {}).aliquota, 22);
  EXPECT_EQ(IvaAutofatturaPartitaDoppia(codici, QStringLiteral("10")).descrizione, QStringLiteral("10%"));
  EXPECT_EQ(IvaAutofatturaPartitaDoppia(codici, QStringLiteral("ZZ")).descrizione, QStringLiteral("22%"));
  struct {
    const char* digitato;
    const char* atteso;
  } codiciConto[] = {{"030101", "03.01.01"}, {"03.0101", "03.01.01"}, {"03.01.01", "03.01.01"}, {"0301", "0301"},
                     {"0501020", "05.01.020"}};
  for (const auto& c : codiciConto)
    EXPECT_EQ(NormalizzaCodiceConto(QString::fromLatin1(c.digitato)), QString::fromLatin1(c.atteso)) << c.digitato;
}

// A received invoice over the reader's work tables: two lines on one VAT code for a
// supplier new to the archive, and the checks once the editor shows.
class EditoriPassiviXml : public EditoriPassivi {
 public:
  shared::FatturaRicevuta ricevuta(const char* pivaCommittente, double totale, const char* contoDefault = nullptr) {
    for (const char* t : {"FATTURE", "DETTAGLI", "SOGGETTI"}) {
      db::TableDef def;
      EXPECT_TRUE(dati().describeTable(QString::fromLatin1(t), &def));
      def.name = QStringLiteral("TMP_FE_") + QString::fromLatin1(t);
      def.indexes.clear();
      def.fullTextFields.clear();
      dati().dropMemoryTable(def.name);
      QString e;
      EXPECT_TRUE(dati().createMemoryTable(def, &e)) << e.toStdString();
    }
    shared::FatturaRicevuta r;
    r.tabellaFatture = QStringLiteral("TMP_FE_FATTURE");
    r.tabellaDettagli = QStringLiteral("TMP_FE_DETTAGLI");
    r.tabellaSoggetti = QStringLiteral("TMP_FE_SOGGETTI");
    r.documento = 1;
    r.partitaIvaCommittente = QString::fromLatin1(pivaCommittente);
    const qint64 codice = contoDefault ? fornitore : -5;
    if (contoDefault)
      esegui(QStringLiteral("UPDATE SOGGETTI SET CODICEALFACPDEFAULT = ? WHERE CODICE = ?"), {QString::fromLatin1(contoDefault), fornitore});
    esegui(QStringLiteral("INSERT INTO ") + dati().memoryTableSql(r.tabellaFatture) +
               QStringLiteral(" (IDUNICO, TIPODOCUMENTO, DATA, DATAFATTURAPASSIVA, NUMEROFATTURAPASSIVA, CODICECLIENTE, "
                              "IMPONIBILE_IVA, TOTALEIVA, TOTALEIVADETRAIBILE, TOTALEDOCUMENTO, NETTOAPAGARE) VALUES "
                              "(1, 'Fattura passiva', ?, ?, 'FE-9', ?, 300, 66, 66, ?, ?)"),
           {QDate(2020, 5, 12), QDate(2020, 5, 11), codice, totale, totale});
    for (int i = 1; i <= 2; ++i)
      esegui(QStringLiteral("INSERT INTO ") + dati().memoryTableSql(r.tabellaDettagli) +
                 QStringLiteral(" (PARCELLA, ORDINE, TIPO, DESCRIZIONE, COMPENSONETTO, CODICEIVA, TOTALEIVA, "
                                "TOTIVADETRAIBILE, DESCRIVA) VALUES (1, ?, 0, ?, 150, '22', 33, 33, '22%')"),
             {i, QStringLiteral("Consulenza %1").arg(i)});
    esegui(QStringLiteral("INSERT INTO ") + dati().memoryTableSql(r.tabellaSoggetti) +
           QStringLiteral(" (CODICE, COGNOME_RAGSOC, PIVA, FORNITORI) VALUES (5, 'Verdi Spa', '01234567890', 'SI')"));
    return r;
  }
  std::unique_ptr<DettaglioFatturaPassivaForm> editorXml(const shared::FatturaRicevuta& r) {
    auto f = std::make_unique<DettaglioFatturaPassivaForm>(dati(), false);
    f->dfoAzione = AzioneDettaglioFattura::AppendiXML;
    f->fatturaXml = r;
    EXPECT_TRUE(f->apri());
    return f;
  }
};

TEST_P(EditoriPassiviXml, ContoPredefinitoEAccorpamento) {
  parametri(false, false);
  auto f = editorXml(ricevuta("", 366, "03.01.01"));
  f->show();
  EXPECT_TRUE(f->ButtonVISUALIZZAXML->isVisible());
  EXPECT_FALSE(f->ButtonSELEZIONAFORNITORE->isVisible());
  EXPECT_EQ(f->righe->data(f->righe->index(1, RigheCostoModello::Conto)).toString(), QStringLiteral("03.01.01"));
  EXPECT_EQ(f->righe->data(f->righe->index(1, RigheCostoModello::DescrizioneConto)).toString(), QStringLiteral("Consulenza 2"));
  EXPECT_EQ(f->righe->data(f->righe->index(1, RigheCostoModello::PercDetraibile), Qt::EditRole).toDouble(), 100);
  fotografa(*f, QStringLiteral("fattura-ricevuta"));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);  // merge the two lines
  registra(*f);
  const qint64 id = f->nResult;
  ASSERT_GT(id, 0);
  EXPECT_EQ(righeDettagli(id), QStringList{QStringLiteral("1 03.01.01 300.00 22 66.00 100 66.00")});
  EXPECT_EQ(campo(id, "CODICECLIENTE"), fornitore);
  bilanciati();
}

QUORLEN_SU_OGNI_MOTORE(EditoriPassivi);
QUORLEN_SU_OGNI_MOTORE(EditoriPassiviXml);

}  // namespace
