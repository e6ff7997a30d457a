#pragma once
// A studio's archive as the program makes it (factory dictionary, factory chart of
// accounts, default rows, version steps) on each engine, with the accounting's
// services registered as at start-up. Documents are written with the totals a test
// states, so every figure it expects is worked out from them by hand; the journal
// is read back as "number.order account side amount" lines, and every entry of the
// archive must balance in cents after each posting.

#include "accounting/FatturePassive.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/posting/Passive.h"
#include "feenotes/ArchivioParcelle.h"
#include "feenotes/Numerazione.h"
#include "feenotes/ServiziParcelle.h"
#include "platform/db/Query.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <initializer_list>

namespace prova {

// A screenshot of a form, for a person to look at, under the temporary folder.
inline void fotografa(QWidget& w, const QString& nome) {
  const QString cartella = QDir::tempPath() + QStringLiteral("/quorlen-contabilita");
  QDir().mkpath(cartella);
  EXPECT_TRUE(w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png")));
}

// A file of the given bytes in a test's folder; its path.
inline QString scriviFile(const QTemporaryDir& cartella, const char* nome, const QByteArray& testo) {
  const QString p = cartella.filePath(QLatin1String(nome));
  QFile f(p);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testo);
  return p;
}

struct Riga {
  double importo;
  const char* conto;
  const char* codiceIva = "22";
  double iva = 0;
  double detraibile = 0;
};

inline accounting::RigaCosto costo(double importo, const char* codice, double detraibile = 100, const char* conto = "03.01.01") {
  accounting::RigaCosto r;
  r.importo = importo;
  r.codiceIva = QString::fromLatin1(codice);
  r.percDetraibile = detraibile;
  r.conto = QString::fromLatin1(conto);
  return r;
}

class ArchivioContabile : public ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    feenotes::registraServizi();
    accounting::registraServizi();
    shared::AnnoContabile = 2020;
    cliente = soggetto("Rossi", "Mario", "SI", "NO");
    fornitore = soggetto("Bianchi Srl", "", "NO", "SI");
  }
  void TearDown() override {
    shared::ServiziAree::contabilita() = {};
    feenotes::ImpostaRegistrazioneContabile({});
    ArchivioParcelle::TearDown();
  }

 public:
  qint64 soggetto(const char* cognome, const char* nome, const char* clienti, const char* fornitori) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, CLIENTI, FORNITORI) VALUES (?, ?, ?, ?) "
                            "RETURNING CODICE"));
    for (const char* v : {cognome, nome, clienti, fornitori}) q.addBind(QString::fromUtf8(v));
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    return q.lastInsertId().toLongLong();
  }
  // The cash in the mode in force: its account, or its cash-book column.
  QString contoCassa() {
    return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool() ? QStringLiteral("CASSA")
                                                                            : QStringLiteral("01.01.01");
  }
  void parametri(bool primaNota, bool singoloMovimento) {
    esegui(QStringLiteral("UPDATE PARAMETRI SET PRIMANOTA = ?, SINGOLOMOVIMENTO = ?"), {primaNota, singoloMovimento});
  }
  // A document with the given totals and lines, not yet issued.
  qint64 documentoContabile(const char* tipo, const QDate& data, qint64 soggetto,
                            std::initializer_list<std::pair<const char*, QVariant>> totali,
                            std::initializer_list<Riga> righe) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, DATA, CODICECLIENTE, NUMDOCUMENTO, STAMPATA) "
                            "VALUES (?, ?, ?, ?, 0, ?) RETURNING IDUNICO"));
    for (const QVariant& v : QVariantList{data.year(), QString::fromUtf8(tipo), data, soggetto, false}) q.addBind(v);
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    const qint64 id = q.lastInsertId().toLongLong();
    imposta(id, totali);
    int ordine = 0;
    for (const Riga& r : righe)
      esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, TIPO, COMPENSONETTO, CODICEALFACP, CODICEIVA, "
                            "TOTALEIVA, TOTIVADETRAIBILE) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
             {id, ++ordine, r.importo, QString::fromLatin1(r.conto), QString::fromLatin1(r.codiceIva), r.iva,
              r.detraibile});
    return id;
  }
  // The definitive issue through the numbering, as the print runs it; `saldato` is
  // the first collection plus any written-off residue.
  qint64 emetti(qint64 doc, double saldato = 0, int sezionale = 1) {
    feenotes::RichiestaNumero r;
    r.documento = doc;
    r.sezionale = sezionale;
    r.primoIncasso = saldato;
    QString e;
    const qint64 n = feenotes::RegistraEmissioneParcella(dati(), r, &e);
    EXPECT_GT(n, 0) << e.toStdString();
    bilanciati();
    return n;
  }
  // A later collection as the register runs it: SALDO lowered and the booking in one transaction.
  void incassa(qint64 doc, const QString& conto, double importo, const QDate& data, double abbuono = 0) {
    db::Transaction t(dati(), QStringLiteral("incasso di prova"));
    esegui(QStringLiteral("UPDATE FATTURE SET SALDO = SALDO - ? WHERE IDUNICO = ?"), {importo + abbuono, doc});
    QString e;
    ASSERT_TRUE(shared::ServiziAree::contabilita().registraIncassoParcella(dati(), {doc, conto, importo, data, abbuono}, &e))
        << e.toStdString();
    ASSERT_TRUE(t.commit(&e)) << e.toStdString();
    bilanciati();
  }
  // The journal lines of a document (0: of the entries without one), or of a year.
  QStringList movimenti(const QString& dove, const QVariantList& valori) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT NUMERO, ORDINE, CONTOALFA, IDCLIENTEFORNITORE, SEGNO, IMPORTO, IDCONTO FROM MOVIMENTI "
                            "WHERE ") +
             dove + QStringLiteral(" ORDER BY ANNO, NUMERO, ORDINE"));
    for (const QVariant& v : valori) q.addBind(v);
    EXPECT_TRUE(q.open()) << q.lastError().toStdString();
    for (; !q.eof(); q.next()) {
      const qint64 s = q.value(3).toLongLong();
      const QString conto = s ? (s == cliente ? QStringLiteral("cliente") : s == fornitore ? QStringLiteral("fornitore")
                                                                                          : QStringLiteral("S%1").arg(s))
                              : q.value(2).toString();
      if (!s) {
        EXPECT_GT(q.value(6).toLongLong(), 0) << "conto senza chiave: " << conto.toStdString();
      }
      l.append(QStringLiteral("%1.%2 %3 %4 %5")
                   .arg(q.value(0).toLongLong())
                   .arg(q.value(1).toInt())
                   .arg(conto, q.value(4).toString(), QString::number(cent(q.value(5).toDouble()), 'f', 2)));
    }
    return l;
  }
  QStringList movimentiDi(qint64 doc) { return movimenti(QStringLiteral("IDFATTURA = ?"), {doc}); }
  QStringList descrizioni(qint64 doc) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT DISTINCT ANNO, NUMERO, DESCRIZIONE FROM MOVIMENTI WHERE IDFATTURA = ? ORDER BY ANNO, NUMERO"));
    q.addBind(doc);
    for (q.open(); !q.eof(); q.next()) l.append(q.value(2).toString());
    return l;
  }
  // Every entry of the archive balances to the cent.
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
  // Credit minus debit (or debit minus credit) of an account, or of a subject, over all years.
  double saldoConto(const char* conto, bool avereMenoDare = true) {
    return saldo(QStringLiteral("CONTOALFA = ? AND IDCLIENTEFORNITORE = 0"), {QString::fromLatin1(conto)}, avereMenoDare);
  }
  double saldoSoggetto(qint64 s) { return saldo(QStringLiteral("IDCLIENTEFORNITORE = ?"), {s}, true); }
  double saldo(const QString& dove, const QVariantList& valori, bool avereMenoDare) {
    const double avere = valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE SEGNO = 'AVERE' AND ") + dove, valori)
                             .toDouble();
    const double dare = valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE SEGNO = 'DARE' AND ") + dove, valori)
                            .toDouble();
    return cent(avereMenoDare ? avere - dare : dare - avere);
  }

  // Saved as the double-entry editor saves it, with a first payment of `pagato`.
  qint64 salva(const char* tipo, const QDate& data, QVector<accounting::RigaCosto> righe, double pagato, bool reverse = false,
               double ritenuta = 0) {
    accounting::FatturaPassivaDaSalvare f;
    f.anno = data.year();
    f.tipo = QString::fromUtf8(tipo);
    f.data = data;
    f.fornitore = fornitore;
    f.numeroFatturaPassiva = QStringLiteral("F-12");
    f.dataFatturaPassiva = data.addDays(-5);
    f.totali = accounting::CalcolaTotaliPartitaDoppia(righe, accounting::LeggiTabellaIva(dati()), ritenuta, reverse, false);
    f.righe = righe;
    f.importoPagato = pagato;
    f.contoPagamento = pagato ? contoCassa() : QString();
    f.reverseCharge = reverse;
    QString e;
    const qint64 id = accounting::SalvaFatturaPassiva(dati(), f, nullptr, &e);
    EXPECT_GT(id, 0) << e.toStdString();
    return id;
  }
  void registra(qint64 id, const QDate& pagamento) {
    QString e;
    const double netto = campo(id, "NETTOAPAGARE"), pagato = campo(id, "IMPORTOPRIMOINCASSO");
    const accounting::EsitoPassiva esito = netto < 0 ? accounting::RegistraRicevimentoFatturaPassiva(dati(), id, &e)
                                         : accounting::RegistraFatturaPassiva(dati(), id, cent(netto) == cent(pagato), pagamento, &e);
    EXPECT_EQ(esito, accounting::EsitoPassiva::Registrata) << e.toStdString();
    bilanciati();
  }
  void paga(qint64 id, double importo, const QDate& data) {
    QString e;
    EXPECT_TRUE(accounting::RegistraPagamentoSuccessivo(dati(), id, contoCassa(), importo, data, data, &e))
        << e.toStdString();
    bilanciati();
  }

  // Fees 1000.00 with a 4 % pension fund (40.00), VAT 22 % on 1040.00 (228.80), expenses
  // advanced 50.00 outside VAT, withholding 20 % of the fees (200.00): 1318.80, net 1118.80.
  qint64 parcellaCompleta(double primoIncasso, const QDate& data = QDate(2020, 5, 14)) {
    return documentoContabile("Parcella emessa", data, cliente,
                              {{"TOTALEDOCUMENTO", 1318.80}, {"NETTOAPAGARE", 1118.80}, {"TOTALERITACC", 200.0},
                               {"TOTALEIVA", 228.80}, {"TOTALECASSA", 40.0}, {"IMPORTOPRIMOINCASSO", primoIncasso},
                               {"CONTOPRIMOINCASSO", QStringLiteral("01.01.01")}},
                              {{1000, "04.01.01", "22", 220}, {50, "01.04.09", "E15"}});
  }
  // Fees 1000.00, VAT 220.00: 1220.00.
  qint64 parcellaSemplice(const char* tipo, const QDate& data, double primoIncasso = 0, const char* conto = "01.01.01") {
    return documentoContabile(tipo, data, cliente,
                              {{"TOTALEDOCUMENTO", 1220.0}, {"NETTOAPAGARE", 1220.0}, {"TOTALEIVA", 220.0},
                               {"IMPORTOPRIMOINCASSO", primoIncasso}, {"CONTOPRIMOINCASSO", QString::fromLatin1(conto)}},
                              {{1000, "04.01.01", "22", 220}});
  }

  qint64 cliente = 0, fornitore = 0;
};

}  // namespace prova

// Readable lists in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
