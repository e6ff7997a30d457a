#pragma once
// The purchase editor's walks start as a studio does: the demonstration archive,
// signed in through the user driver (every box a real one), "Contabilità ordinaria"
// and its purchases register; the editor worked through its fields, grid cells and
// the payment dialog, the rows it writes read back for the checks.
#include "DallAccesso.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/RigheCostoModello.h"
#include "platform/db/Query.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/EditorData.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace prova {

class PercorsoEditoriPassivi : public DallAccesso {
 protected:
  using DettaglioFatturaPassivaForm = accounting::DettaglioFatturaPassivaForm;
  using RigheCostoModello = accounting::RigheCostoModello;
  using Utente = testsupport::Utente;
  static double cent(double v) { return shared::Arrotonda(2, v); }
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
  // The same in the cash-book mode: the toolbar's "Prima nota" stored, then the purchases register.
  bool registroAcquistiInPrimaNota() {
    return u.clicca(QStringLiteral("Contabilità ordinaria")) && u.clicca(QStringLiteral("Prima nota")) &&
           testsupport::attendiFinche([&] { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }) &&
           u.clicca(QStringLiteral("Registro I.V.A. acquisti"));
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
              // A reverse charge pays the whole amount and offers no "Annulla": the window is closed instead.
              auto* annulla = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"));
              if (annulla && annulla->isEnabled()) {
                EXPECT_TRUE(u.clicca(annulla));
              } else {
                EXPECT_TRUE(u.chiudi(u.finestra()));
              }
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
  // The texts of the boxes answered from the `da`-th on, without their titles.
  QStringList detti(qsizetype da) const {
    QStringList l;
    for (qsizetype i = da; i < u.messaggi().size(); ++i) l << u.messaggi().at(i).mid(u.messaggi().at(i).indexOf(QStringLiteral(": ")) + 2);
    return l;
  }
  qint64 alpina() {
    return valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE COGNOME_RAGSOC LIKE 'TELEFONIA ALPINA%'")).toLongLong();
  }
};

}  // namespace prova
