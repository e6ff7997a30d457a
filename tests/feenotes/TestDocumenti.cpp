// New documents, new lines, templates laid over a document, conglomerated fees.
#include "ArchivioParcelle.h"

#include "feenotes/ServiziParcelle.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"

using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {
class Documenti : public prova::ArchivioParcelle {
 protected:
  // The column name is spliced into the SQL through db::nomeSql because a bound parameter can
  // stand for a value but not for an identifier; the document id is bound as usual.
  QVariant di(qint64 d, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(campo))), {d});
  }
};
}  // namespace

TEST_P(Documenti, NuovoDocumentoPrendeIParametri) {
  esegui(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTACASSA = 4, ALIQUOTAIVACASSA = 'E10', ALIQUOTACONGLOBAMENTO = 15, "
                        "TIPOCASSA = 'TC02'"));
  // Today is pinned to a leap day while the document is asked for in 2023, which has no 29
  // February. The date has to fall back to 28 February 2023 instead of becoming invalid or
  // slipping into March.
  shared::ImpostaOggi(QDate(2024, 2, 29));
  shared::DatiNuovoDocumento n;
  n.tipoDocumento = QStringLiteral("Parcella emessa");
  n.anno = 2023;
  n.cliente = 7;
  n.ritenuta = true;
  n.oggetto = QStringLiteral("Rilievo");
  // Series 1 ends up as NULL in SEZIONALE, as checked below, while series 3 is stored as 3. A
  // query for the first series therefore has to test for NULL.
  n.sezionale = 1;
  const qint64 d = shared::NuovoDocumento(dati(), n);
  ASSERT_GT(d, 0);
  EXPECT_EQ(di(d, "DATA").toDate(), QDate(2023, 2, 28));
  EXPECT_EQ(di(d, "ANNO").toInt(), 2023);
  EXPECT_EQ(di(d, "NUMDOCUMENTO").toInt(), 0);
  EXPECT_EQ(di(d, "OGGETTO").toString(), QStringLiteral("Rilievo"));
  EXPECT_TRUE(di(d, "CALCOLARA").toBool());
  EXPECT_TRUE(di(d, "SCONTOPERCENTUALE").toBool());
  EXPECT_TRUE(di(d, "FATTURAINEURO").toBool());
  EXPECT_FALSE(di(d, "STAMPATA").toBool());
  EXPECT_EQ(di(d, "ALIQUOTACASSA").toDouble(), 4.0);
  EXPECT_EQ(di(d, "ALIQUOTAIVACASSA").toString(), QStringLiteral("E10"));
  // The fund's kind goes with its rate, or the note's e-invoice cannot be written.
  EXPECT_EQ(di(d, "TIPOCASSA").toString(), QStringLiteral("TC02"));
  EXPECT_EQ(di(d, "ALIQUOTACONGLOBAMENTO").toDouble(), 15.0);
  EXPECT_EQ(cent(di(d, "BOLLOVIRTUALEIMP").toDouble()), 2.0);
  EXPECT_EQ(di(d, "SS_CLIENTELA").toString(), QStringLiteral("-"));
  EXPECT_TRUE(di(d, "SEZIONALE").isNull());
  n.tipoDocumento = QStringLiteral("Nota di credito a cliente");
  n.sezionale = 3;
  // The request still carries the subject "Rilievo" from the first document, so this also shows
  // that a credit note's fixed wording wins over the subject passed in.
  const qint64 nc = shared::NuovoDocumento(dati(), n);
  EXPECT_EQ(di(nc, "OGGETTO").toString(),
            QStringLiteral("Con la presente nota Vi accreditiamo per l'importo indicato:"));
  EXPECT_EQ(di(nc, "SEZIONALE").toInt(), 3);
  // The subjects page reaches it through the shared services.
  feenotes::registraServizi();
  const qint64 avviso = shared::ServiziAree::azioniRecord().nuovoDocumento(2, 7, 2024, false);
  EXPECT_EQ(di(avviso, "TIPODOCUMENTO").toString(), QStringLiteral("Avviso di parcella"));
  // The handler sits in shared state that outlasts this test, so it is emptied before another test
  // can find it set.
  shared::ServiziAree::azioniRecord().nuovoDocumento = {};
}

TEST_P(Documenti, LaRigaPrendeIFlagDalCodice) {
  const qint64 d = documento();
  // The third decimal exercises the rounding: 100.456 must be stored as 100.46 in both the gross
  // and the net amount.
  const qint64 fee = riga(d, 100.456, "22");
  const qint64 spesa = riga(d, 10, "E15", 0, 1);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT CALCOLARA, CALCOLACASSA, CALCOLAINPS, CONGLOBAMENTO, DESCRIVA, COMPENSOLORDO, "
                          "COMPENSONETTO, TIPOSCONTO FROM DETTAGLI WHERE IDUNICO = ?"));
  q.addBind(fee);
  ASSERT_TRUE(q.open());
  EXPECT_TRUE(q.value(0).toBool() && q.value(1).toBool() && q.value(2).toBool() && q.value(3).toBool());
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("22%"));
  EXPECT_EQ(q.value(5).toDouble(), 100.46);
  EXPECT_EQ(q.value(6).toDouble(), 100.46);
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("€"));
  // The same query object is run again for the expense line, so the fee's id is cleared first; the
  // statement has a single placeholder.
  q.close();
  q.clearBinds();
  q.addBind(spesa);
  ASSERT_TRUE(q.open());
  EXPECT_FALSE(q.value(0).toBool() || q.value(1).toBool() || q.value(2).toBool() || q.value(3).toBool());
}

TEST_P(Documenti, SchemaSovrascriveOggettoERighe) {
  const qint64 d = documento();
  riga(d, 100, "22");
  EXPECT_FALSE(shared::ApplicaSchemaParcella(dati(), d, false, 999));
  esegui(QStringLiteral("INSERT INTO SCHEMIPARCELLE (DESCRIZIONE, OGGETTO, ANNOTAZIONI) VALUES ('Frazionamento', "
                        "'Tipo di frazionamento', 'Nota')"));
  const qint64 s = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM SCHEMIPARCELLE")).toLongLong();
  for (int i = 1; i <= 2; ++i) {
    shared::DatiRigaDettaglio r;
    r.documento = s;
    r.ordine = i;
    r.codiceIva = QStringLiteral("22");
    r.importo = 250 * i;
    r.descrizione = QStringLiteral("Voce %1").arg(i);
    ASSERT_GT(shared::AggiungiRigaDettaglio(dati(), QStringLiteral("SCHEMIPARCELLEDETTAGLI"), r), 0);
  }
  // A template id as last argument totals the template's lines, 250 + 500 = 750, and leaves out
  // the 100 already on the document. With 0 the document's own lines are totalled.
  EXPECT_EQ(cent(shared::TotaleCompensiConglobati(dati(), d, s)), 750.0);
  // Answers are queued before the call that asks the question. After Cancel the document must
  // still have its single original line.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  EXPECT_FALSE(shared::ApplicaSchemaParcella(dati(), d, true, s));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {d}).toInt(), 1);
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(shared::ApplicaSchemaParcella(dati(), d, true, s));
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("Sovrascrivere tutti i dati della parcella con quelli dello schema selezionato?"));
  EXPECT_EQ(di(d, "OGGETTO").toString(), QStringLiteral("Tipo di frazionamento"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {d}).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 2"), {d}).toString(),
            QStringLiteral("Voce 2"));
  // 750 and not 850: the document's earlier line of 100 was replaced by the template's two, not
  // kept beside them.
  EXPECT_EQ(cent(shared::TotaleCompensiConglobati(dati(), d, 0)), 750.0);
}

TEST_P(Documenti, CompensiConglobatiDiUnaParcellaASaldo) {
  const qint64 acconto = documento();
  const qint64 saldo = documento();
  riga(saldo, 3000, "22");
  riga(saldo, 400, "22", 0, 1);  // an expense
  const qint64 copia = riga(saldo, -1000, "22", 3);
  // The copied advance line is filed under the negated id of the advance document and points to
  // the balance document through IDPARCELLASALDO, so a search on PARCELLA = saldo no longer finds
  // it.
  esegui(QStringLiteral("UPDATE DETTAGLI SET PARCELLA = ?, IDPARCELLASALDO = ? WHERE IDUNICO = ?"), {-acconto, saldo, copia});
  // The 400 expense is left out, and the -1000 does not count yet because FATTUREACCONTO does not
  // name the advance. Once it does, the total is 3000 - 1000 = 2000.
  EXPECT_EQ(cent(shared::TotaleCompensiConglobati(dati(), saldo, 0)), 3000.0);
  imposta(saldo, {{"FATTUREACCONTO", QString::number(acconto)}});
  EXPECT_EQ(cent(shared::TotaleCompensiConglobati(dati(), saldo, 0)), 2000.0);
  // The total also depends on the user's permissions: with this set it comes back as 0 although
  // the lines are unchanged.
  permessi("7777777717777777");
  EXPECT_EQ(shared::TotaleCompensiConglobati(dati(), saldo, 0), 0.0);
}

QUORLEN_SU_OGNI_MOTORE(Documenti);
