// The purchase editor as a person works it, on the demonstration archive and on both
// engines, through the user driver with real message boxes: "Contabilità ordinaria",
// its "Registro I.V.A. acquisti", "Appendi", the supplier picked from the registry,
// the lines typed in the grid through its editors, "Registra" with its questions and
// the payment dialog, a saved document opened again from the register. The rows they
// write are checked against figures worked out by hand; the archive's own movements
// are the base the new ones add to.
#include "DallAccesso.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/RigheCostoModello.h"
#include "platform/db/Query.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/EditorData.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using accounting::DettaglioFatturaPassivaForm;
using accounting::RigheCostoModello;
using testsupport::Utente;

double cent(double v) { return shared::Arrotonda(2, v); }

class PercorsoEditoriPassivi : public prova::DallAccesso {
 protected:
  db::Session& dati() { return shared::MainForm()->SessionDATA; }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  double campo(qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT ") + QLatin1String(nome) + QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"), {id})
        .toDouble();
  }
  int documenti() { return valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(); }
  // An account's balance (credit less debit, or debit less credit).
  double saldoConto(const char* conto, bool avereMenoDare) {
    const auto somma = [&](const char* segno) {
      return valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE SEGNO = ? AND CONTOALFA = ? AND IDCLIENTEFORNITORE = 0"),
                    {QLatin1String(segno), QLatin1String(conto)})
          .toDouble();
    };
    return cent(avereMenoDare ? somma("AVERE") - somma("DARE") : somma("DARE") - somma("AVERE"));
  }
  double saldoSoggetto(qint64 s) {
    const auto somma = [&](const char* segno) {
      return valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE SEGNO = ? AND IDCLIENTEFORNITORE = ?"),
                    {QLatin1String(segno), s})
          .toDouble();
    };
    return cent(somma("AVERE") - somma("DARE"));
  }
  void bilanciati() {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT ANNO, NUMERO, SEGNO, SUM(IMPORTO) FROM MOVIMENTI GROUP BY ANNO, NUMERO, SEGNO"));
    ASSERT_TRUE(q.open());
    QMap<QPair<int, qint64>, qint64> saldo;
    for (; !q.eof(); q.next()) {
      const qint64 c = qRound64(q.value(3).toDouble() * 100);
      saldo[{q.value(0).toInt(), q.value(1).toLongLong()}] += q.value(2).toString() == QLatin1String("DARE") ? c : -c;
    }
    for (auto it = saldo.cbegin(); it != saldo.cend(); ++it)
      EXPECT_EQ(it.value(), 0) << "movimento " << it.key().first << "/" << it.key().second << " sbilanciato";
  }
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
  int riepiloghi(qint64 id) {
    return valore(QStringLiteral("SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toInt();
  }
  // The newest purchase document's key.
  qint64 ultimo() { return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong(); }

  // "Contabilità ordinaria", its purchases register; the register's grid.
  QAbstractItemView* registroAcquisti() {
    EXPECT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
    EXPECT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
    return u.griglia(QStringLiteral("Imponibile"));
  }
  // "Appendi" on the purchases register: `guida` in the editor that opens.
  void nuovoAcquisto(const std::function<void(DettaglioFatturaPassivaForm*)>& guida) {
    bool aperto = false;
    u.quandoAppare([&] {
      auto* f = dynamic_cast<DettaglioFatturaPassivaForm*>(u.finestra());
      aperto = f != nullptr;
      ASSERT_NE(f, nullptr) << u.titolo().toStdString();
      guida(f);
      if (f->isVisible()) {
        u.quandoAppare([this] {
          if (!u.testoMessaggio().isEmpty()) {
            EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
          }
        });
        EXPECT_TRUE(u.clicca(f->ButtonANNULLA));
        u.lasciaAttese();
      }
    });
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
    ASSERT_TRUE(u.attendiRisposte(30000)) << u.messaggi().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(aperto);
  }
  // The register's row of that taxable amount double-clicked: `guida` in the editor it opens.
  void apriDalRegistro(const QString& imponibile, const std::function<void(DettaglioFatturaPassivaForm*)>& guida) {
    QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
    ASSERT_NE(registro, nullptr);
    const QModelIndex i = u.cella(registro, QStringLiteral("Imponibile"), imponibile);
    ASSERT_TRUE(i.isValid()) << imponibile.toStdString();
    bool aperto = false;
    u.quandoAppare([&] {
      auto* f = dynamic_cast<DettaglioFatturaPassivaForm*>(u.finestra());
      aperto = f != nullptr;
      ASSERT_NE(f, nullptr) << u.titolo().toStdString();
      guida(f);
      if (f->isVisible()) {
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Chiudere senza salvare"));
        EXPECT_TRUE(u.clicca(f->ButtonANNULLA));
      }
    });
    ASSERT_TRUE(u.doppioClicCella(registro, i));
    ASSERT_TRUE(u.attendiRisposte(30000)) << u.messaggi().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(aperto);
  }
  // The supplier picked from the registry by "...": its name typed into the search, "OK".
  void fornitore(DettaglioFatturaPassivaForm* f, const QString& nome) {
    u.quandoAppare([this, nome] {
      auto* s = qobject_cast<shared::SelectSoggettiForm*>(u.finestra());
      ASSERT_NE(s, nullptr) << u.titolo().toStdString();
      ASSERT_TRUE(u.compila(s->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI")), nome, false));
      testsupport::attendiFinche([] { return false; }, 300);
      ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    });
    ASSERT_TRUE(u.clicca(f->ButtonSELEZIONAFORNITORE));
    ASSERT_TRUE(u.attendiRisposte());
  }
  // A line typed in the grid, each cell through its editor (F2): the account code
  // (normalised and looked up), the amount with "." as the decimal point, the VAT code
  // picked from its list, the deductible percentage.
  void riga(DettaglioFatturaPassivaForm* f, int r, const char* conto, const char* importo, const char* iva, const char* perc) {
    QTableView* g = f->GridDETTAGLIOFATTURAPASSIVA;
    auto* m = f->righe;
    ASSERT_TRUE(u.scriviCella(g, m->index(r, RigheCostoModello::Conto), QLatin1String(conto), Utente::Avvio::F2));
    ASSERT_TRUE(u.scriviCella(g, m->index(r, RigheCostoModello::Importo), QLatin1String(importo), Utente::Avvio::F2));
    ASSERT_TRUE(u.cliccaCella(g, m->index(r, RigheCostoModello::CodiceIva)));
    ASSERT_TRUE(u.premi(Qt::Key_F2));
    QComboBox* lista = nullptr;
    ASSERT_TRUE(testsupport::attendiFinche([&] { return (lista = qobject_cast<QComboBox*>(QApplication::focusWidget())) != nullptr; }, 2000));
    QString voce;
    for (int i = 0; i < lista->count(); ++i)
      if (lista->itemData(i).toString() == QLatin1String(iva)) voce = lista->itemText(i);
    ASSERT_FALSE(voce.isEmpty()) << iva;
    ASSERT_TRUE(u.scegli(lista, voce));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    ASSERT_TRUE(u.scriviCella(g, m->index(r, RigheCostoModello::PercDetraibile), QLatin1String(perc), Utente::Avvio::F2));
  }
  enum class Pagamento { Conferma, SenzaPagamento, Annulla, NessunDialogo };
  // "Registra" (or "Modifica") and what the payment dialog then gets.
  void registra(DettaglioFatturaPassivaForm* f, Pagamento p = Pagamento::Conferma) {
    bool aperto = false;
    if (p != Pagamento::NessunDialogo)
      u.quandoAppare(
          [this, p, &aperto] {
            aperto = true;
            if (p == Pagamento::Annulla) {
              EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
              return;
            }
            if (p == Pagamento::SenzaPagamento) {
              EXPECT_TRUE(u.clicca(QStringLiteral("Pagamento effettuato")));
            }
            EXPECT_TRUE(u.clicca(QStringLiteral("Conferma")));
          },
          QStringLiteral("Pagamento fattura passiva"));
    ASSERT_TRUE(u.clicca(f->ButtonOK));
    ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    if (p != Pagamento::NessunDialogo) {
      EXPECT_TRUE(aperto) << "nessun dialogo di pagamento";
    }
  }
  // The invoice of the figures below, typed into the new editor: dated 10/05/2018, number A/77.
  void fatturaTipo(DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fornitore(f, QStringLiteral("TELEFONIA")));
    ASSERT_TRUE(u.compila(f->DateEditDATAFATTURAPASSIVA, QStringLiteral("10/05/2018")));
    ASSERT_TRUE(u.compila(f->TextEditNUMEROFATTURAPASSIVA, QStringLiteral("A/77")));
    ASSERT_NO_FATAL_FAILURE(riga(f, 0, "030101", "1000", "22", "100"));
    ASSERT_NO_FATAL_FAILURE(riga(f, 1, "03.01.01", "200.5", "10", "50"));
    ASSERT_NO_FATAL_FAILURE(riga(f, 3, "030101", "50", "E15", "100"));
  }
  void foto(const QString& nome) { u.fotografa(nome + QLatin1Char('-') + motore()); }
};

// Lines: 1000.00 at 22 % fully deductible (VAT 220.00), 200.50 at 10 % half
// deductible (VAT 20.05, deductible 10.03 rounded half up from 10.025), 50.00
// excluded (E15). Taxable 1200.50, VAT 240.05 of which 230.03 deductible, total
// 1490.55, paid in full in cash at receipt. The demonstration's two purchases of
// 2018 have protocols 1 and 2: this one takes 3.
TEST_P(PercorsoEditoriPassivi, FatturaRegistrataEModificataTieneIdEProtocollo) {
  ASSERT_NE(registroAcquisti(), nullptr);
  const qint64 alpina = valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE COGNOME_RAGSOC LIKE 'TELEFONIA ALPINA%'")).toLongLong();
  ASSERT_GT(alpina, 0);
  const double costi = saldoConto("03.01.01", false), iva = saldoConto("02.01.01", false), cassa = saldoConto("01.01.01", true),
               debito = saldoSoggetto(alpina);
  const int prima = documenti();
  qint64 id = 0;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    EXPECT_EQ(f->righe->rowCount(), 15);
    EXPECT_EQ(f->righe->data(f->righe->index(0, RigheCostoModello::Conto)).toString(), QStringLiteral("03.01.01"));
    EXPECT_EQ(f->righe->data(f->righe->index(2, RigheCostoModello::Importo)).toString(), QString());
    EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("1.490,55"));
    EXPECT_EQ(f->TextEditNETTOAPAGARE->text(), QStringLiteral("1.490,55"));
    EXPECT_EQ(f->LabelIVADETRAIBILE->text(), QStringLiteral("(di cui I.V.A. Detraibile = 230,03)"));
    foto(QStringLiteral("fattura-passiva-nuova"));
    ASSERT_NO_FATAL_FAILURE(registra(f));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  EXPECT_EQ(documenti(), prima + 1);
  EXPECT_EQ(campo(id, "NUMDOCUMENTO"), 3);
  EXPECT_EQ(cent(campo(id, "IMPONIBILE_IVA")), 1200.50);
  EXPECT_EQ(cent(campo(id, "TOTALEIVA")), 240.05);
  EXPECT_EQ(cent(campo(id, "TOTALEIVADETRAIBILE")), 230.03);
  EXPECT_EQ(cent(campo(id, "TOTALEESCLUSO")), 50);
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 1490.55);
  EXPECT_EQ(cent(campo(id, "IMPORTOPRIMOINCASSO")), 1490.55);
  EXPECT_EQ(cent(campo(id, "SALDO")), 0);
  const QStringList righe{"1 03.01.01 1000.00 22 220.00 100 220.00", "2 03.01.01 200.50 10 20.05 50 10.03",
                          "4 03.01.01 50.00 E15 0.00 100 0.00"};
  EXPECT_EQ(righeDettagli(id), righe);
  // 10 at 200.50, its non-deductible part, 22 at 1000.00, E15.
  EXPECT_EQ(riepiloghi(id), 4);
  // Costs carry the non-deductible VAT: 1250.50 + 10.02; the deductible VAT on its
  // account; the cash pays the total; the supplier is left as it was.
  EXPECT_EQ(cent(saldoConto("03.01.01", false) - costi), 1260.52);
  EXPECT_EQ(cent(saldoConto("02.01.01", false) - iva), 230.03);
  EXPECT_EQ(cent(saldoConto("01.01.01", true) - cassa), 1490.55);
  EXPECT_EQ(saldoSoggetto(alpina), debito);
  bilanciati();

  // Linked to a protocol entry, then opened from the register and saved again unchanged.
  ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE FATTURE SET PROTOCOLLO = 'IN-2018-000007' WHERE IDUNICO = ?"), {id}));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("1.200,50"), [&](DettaglioFatturaPassivaForm* g) {
    EXPECT_EQ(g->ButtonOK->text(), QStringLiteral("Modifica"));
    EXPECT_EQ(g->ButtonANNULLA->text(), QStringLiteral("Chiudi"));
    EXPECT_EQ(g->ButtonEditPROTOCOLLO->text(), QStringLiteral("IN-2018-000007"));
    EXPECT_EQ(g->righe->rowCount(), 15);
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Verranno apportate modifiche anche al registro dei movimenti"));
    ASSERT_NO_FATAL_FAILURE(registra(g));
    EXPECT_EQ(g->nResult, id);
  }));
  EXPECT_EQ(documenti(), prima + 1);
  EXPECT_EQ(campo(id, "NUMDOCUMENTO"), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("IN-2018-000007"));
  // The lines come back one a row, so the third takes the third position.
  EXPECT_EQ(righeDettagli(id), (QStringList{righe.at(0), righe.at(1), "3 03.01.01 50.00 E15 0.00 100 0.00"}));
  EXPECT_EQ(riepiloghi(id), 4);
  EXPECT_EQ(cent(saldoConto("03.01.01", false) - costi), 1260.52);
  EXPECT_EQ(cent(saldoConto("01.01.01", true) - cassa), 1490.55);
  bilanciati();
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoEditoriPassivi, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
