// The definitive print as a studio does it on the demonstration archive: a new fee
// note appended from "Fatture e parcelle" for a client of the subjects' archive, its
// line typed, the main toolbar's "Stampa", the print dialog's definitive box and its
// question answered; the number the dialog proposes or one typed over it; the
// booking in the same transaction; a second workstation numbering at the same time.
// Last, the designer's preview, which prints a model's working copy without the dialog.
//
// The demonstration's 2018 holds notes 1 and 2 (both printed) and its counter reads
// 2: a new note of 30/11/2018 is proposed number 3.
#include "PercorsoDesigner.h"
#include "PercorsoStampa.h"
#include "SecondaPostazione.h"

#include "shared/servizi/ServiziContabilita.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QSpinBox>

namespace {

const QString kDefinitiva = QStringLiteral("Stampa definitiva e conseguente registrazione");
const QString kConferma = QStringLiteral("Stampa definitiva del documento, attribuzione del numero progressivo");

class PercorsoStampaDefinitiva : public prova::PercorsoStampa {
 protected:
  // The error box of a refused registration: its text and the reason in its details.
  void rispondiErrore(QString* dettagli) {
    u.quandoAppare([this, dettagli] {
      auto* box = qobject_cast<QMessageBox*>(u.finestra());
      ASSERT_TRUE(box);
      EXPECT_TRUE(box->text().contains(QStringLiteral("Impossibile registrare il documento"))) << box->text().toStdString();
      *dettagli = box->detailedText();
      u.clicca(QStringLiteral("OK"));
    });
  }
  QString campoDoc(const char* c, qint64 d = 0) {
    return leggi(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(QString::fromLatin1(c)), {d ? d : documento});
  }
  qint64 numeroDoc(qint64 d = 0) { return campoDoc("COALESCE(NUMDOCUMENTO, 0)", d).toLongLong(); }
  bool stampata(qint64 d = 0) { return campoDoc("CASE WHEN STAMPATA THEN 1 ELSE 0 END", d) == QLatin1String("1"); }
  double importo(const char* c, qint64 d = 0) { return shared::Arrotonda(2, campoDoc(c, d).toDouble()); }
  QDate scadenza() { return QDate::fromString(campoDoc("SCADENZA").left(10), Qt::ISODate); }
  qint64 contatore() { return leggi(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2018")).toLongLong(); }
  int movimenti(qint64 d = 0) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = ?"), {d ? d : documento}).toInt();
  }
  // The note's collection and due date before the dialog.
  struct Stato {
    double incasso;
    QDate scadenza;
  };
  Stato stato() { return {importo("IMPORTOPRIMOINCASSO"), scadenza()}; }
  // The note as it was before the dialog: no number, not printed, its collection and
  // due date untouched, nothing booked, the year's counter at 2.
  void nienteScritto(const Stato& prima) {
    EXPECT_EQ(contatore(), 2);
    EXPECT_EQ(numeroDoc(), 0);
    EXPECT_FALSE(stampata());
    EXPECT_EQ(importo("IMPORTOPRIMOINCASSO"), prima.incasso);
    EXPECT_EQ(scadenza(), prima.scadenza);
    EXPECT_EQ(movimenti(), 0);
  }
  // The definitive box ticked, the question answered "OK", "Stampa".
  void definitiva() {
    ASSERT_TRUE(u.clicca(kDefinitiva));
    u.rispondi(QStringLiteral("OK"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  }
  // The definitive box ticked, the question answered "OK", "Stampa" refused: the
  // details of the error box.
  QString rifiutata() {
    QString dettagli;
    EXPECT_TRUE(u.clicca(kDefinitiva));
    u.rispondi(QStringLiteral("OK"), kConferma);
    rispondiErrore(&dettagli);
    EXPECT_TRUE(u.clicca(QStringLiteral("Stampa")));
    EXPECT_TRUE(u.attendiRisposte());
    return dettagli;
  }
  // The number field typed over.
  void numero(const QString& n) {
    auto* campo = nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO");
    ASSERT_TRUE(campo);
    ASSERT_TRUE(u.compila(campo, n));
  }
  // The booked entries of the note while a refused registration ran.
  int scritti = 0;
};

// Number 3 (the counter's 2 plus one) is proposed. The question cancelled writes
// nothing and keeps the dialog open; answered "OK", the note takes number 3, the
// counter goes to 3, the note is printed with the 50,00 typed as its first
// collection and the due date of the dialog (today, 30/11/2018), and it is booked:
// the client owes the whole net, and the collection account takes the 50,00 in.
TEST_P(PercorsoStampaDefinitiva, NumeroERegistrazioneInsieme) {
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  const Stato prima = stato();
  stampa([&] {
    auto* numero = nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO");
    auto* def = nelDialogo<QCheckBox>("cxCheckBoxDEF");
    ASSERT_TRUE(numero && def);
    EXPECT_EQ(numero->value(), 3);
    EXPECT_TRUE(def->isEnabled());
    ASSERT_TRUE(u.clicca(kDefinitiva));
    EXPECT_TRUE(def->isChecked());
    auto* incasso = nelDialogo<QWidget>("cxDBTextEditIMPORTOPRIMOINCASSO");
    ASSERT_TRUE(incasso && u.compila(incasso, QStringLiteral("50")));
    u.fotografa(QStringLiteral("stampa-definitiva-") + motore());
    // Cancelling the confirmation writes nothing and keeps the dialog open.
    u.rispondi(QStringLiteral("Annulla"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_TRUE(u.attendiRisposte());
    nienteScritto(prima);
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(u.titolo(), QStringLiteral("Stampa parcella"));
    u.rispondi(QStringLiteral("OK"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_EQ(numeroDoc(), 3);
  EXPECT_EQ(contatore(), 3);
  EXPECT_TRUE(stampata());
  EXPECT_EQ(importo("IMPORTOPRIMOINCASSO"), 50.0);
  EXPECT_EQ(scadenza(), QDate(2018, 11, 30));
  EXPECT_GT(movimenti(), 0);
  // The fee of 100,00, the fund's 5 % of it (5,00), VAT at 22 % on 105,00 (23,10), no
  // withholding for a private client: 128,10 owed.
  EXPECT_EQ(importo("NETTOAPAGARE"), 128.10);
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND "
                                                      "IDCLIENTEFORNITORE > 0 AND SEGNO = 'DARE'"),
                                       {documento})
                                     .toDouble()),
            128.10);
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND "
                                                      "CONTOALFA = ? AND SEGNO = 'DARE'"),
                                       {documento, campoDoc("CONTOPRIMOINCASSO")})
                                     .toDouble()),
            50.0);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Parcella emessa n. 3 del 30-11-2018.PDF"))) << aperti.first().toStdString();
}

// A booking refused after it has written its entries: the error box gives the reason
// in its details, nothing of the number, the note or the entries is left, the dialog
// stays open. Without the definitive box the note then prints with the proposed
// number and still writes nothing.
TEST_P(PercorsoStampaDefinitiva, UnaRegistrazioneCheFallisceNonLasciaNulla) {
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  const Stato prima = stato();
  // No person can make the accounts refuse a booking: the refusal comes after the
  // program's own booking has written its entries, so their undoing shows.
  feenotes::ImpostaRegistrazioneContabile([this](db::Session& s, const feenotes::DatiEmissione& em, QString* e) {
    const auto& registra = shared::ServiziAree::contabilita().registraEmissioneParcella;
    if (!registra || !registra(s, em.documento, e)) return false;
    scritti = db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = ?"), {em.documento}).toInt();
    if (e) *e = QStringLiteral("Registrazione rifiutata");
    return false;
  });
  QString dettagli;
  stampa([&] {
    dettagli = rifiutata();
    nienteScritto(prima);
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(u.titolo(), QStringLiteral("Stampa parcella"));
    EXPECT_TRUE(dettagli.contains(QStringLiteral("Registrazione rifiutata"))) << dettagli.toStdString();
    ASSERT_TRUE(u.clicca(kDefinitiva));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_GT(scritti, 0);
  nienteScritto(prima);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Parcella emessa n. 3 del 30-11-2018.PDF"))) << aperti.first().toStdString();
}

// A first collection that leaves less than 10,00 asks whether the rest is a
// write-off: 128,10 (the note of 100,00 as above) less 120,00 typed leaves 8,10;
// "Sì" books the 8,10 on the write-offs' account (03.06.05) and leaves the note with
// nothing to collect: 128,10 - 120,00 - 8,10 = 0.
TEST_P(PercorsoStampaDefinitiva, UnResiduoSottoIDieciEuroDiventaAbbuono) {
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  stampa([&] {
    ASSERT_TRUE(u.clicca(kDefinitiva));
    auto* incasso = nelDialogo<QWidget>("cxDBTextEditIMPORTOPRIMOINCASSO");
    ASSERT_TRUE(incasso && u.compila(incasso, QStringLiteral("120")));
    u.rispondi(QStringLiteral("OK"), kConferma);
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("L'importo residuo è inferiore ai 10,00 Euro. Considerarlo come arrotondamento"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_EQ(numeroDoc(), 3);
  EXPECT_EQ(importo("IMPORTOPRIMOINCASSO"), 120.0);
  EXPECT_EQ(importo("SALDO"), 0.0);
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND "
                                                      "CONTOALFA = '03.06.05' AND SEGNO = 'DARE'"),
                                       {documento})
                                     .toDouble()),
            8.10);
}

// A note that carries a number but was never printed (no window makes one: an
// archive brought from elsewhere may hold it) keeps its number: "Num. doc." is
// hidden. The counter is never lowered and never left below a number issued: from
// the demonstration's 2 it goes to max(2, 5) = 5.
TEST_P(PercorsoStampaDefinitiva, UnDocumentoGiaNumeratoTieneIlSuoNumero) {
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  QString e;
  ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE FATTURE SET NUMDOCUMENTO = 5 WHERE IDUNICO = ?"),
                                            {documento}, &e))
      << e.toStdString();
  // Back in the register, the new note is the one of today's date.
  QAbstractItemView* r = registroParcelle();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(u.doppioClicCella(r, u.cella(r, QStringLiteral("Data"), QStringLiteral("30/11/2018"))));
  ASSERT_NE(righeDellaParcella(), nullptr);
  stampa([&] {
    auto* numero = nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO");
    ASSERT_TRUE(numero);
    EXPECT_TRUE(numero->isHidden());
    definitiva();
  });
  EXPECT_EQ(numeroDoc(), 5);
  EXPECT_TRUE(stampata());
  EXPECT_EQ(contatore(), 5);
  EXPECT_GT(movimenti(), 0);
}

// A number typed over the proposal: 2 is note 2's and is refused, nothing written;
// 57 is given and raises the counter to 57; on a second note 8, below the counter
// and free, is given and leaves the counter at 57; on a third 8 again is refused.
TEST_P(PercorsoStampaDefinitiva, UnNumeroDigitatoNonAbbassaIlContatore) {
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  const qint64 primo = documento;
  const Stato prima = stato();
  QString dettagli;
  stampa([&] {
    numero(QStringLiteral("2"));
    dettagli = rifiutata();
    EXPECT_EQ(dettagli, QStringLiteral("Il numero 2 è già stato assegnato"));
    nienteScritto(prima);
    // The box is still ticked: the number typed again, the question answered again.
    numero(QStringLiteral("57"));
    u.rispondi(QStringLiteral("OK"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_EQ(numeroDoc(primo), 57);
  EXPECT_EQ(contatore(), 57);

  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  const qint64 secondo = documento;
  stampa([&] {
    EXPECT_EQ(nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO")->value(), 58);
    numero(QStringLiteral("8"));
    definitiva();
  });
  EXPECT_EQ(numeroDoc(secondo), 8);
  EXPECT_EQ(contatore(), 57);
  EXPECT_GT(movimenti(secondo), 0);

  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  stampa([&] {
    numero(QStringLiteral("8"));
    dettagli = rifiutata();
    EXPECT_EQ(dettagli, QStringLiteral("Il numero 8 è già stato assegnato"));
  });
  EXPECT_EQ(numeroDoc(), 0);
  EXPECT_EQ(movimenti(), 0);
  EXPECT_EQ(contatore(), 57);
}

// Two workstations print definitively at once on the proposed number: the other one
// numbers its note while this one's dialog prints; the two notes take 3 and 4 in
// some order and the counter ends at 4.
TEST_P(PercorsoStampaDefinitiva, DuePostazioniSulNumeroProposto) {
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  const qint64 altraNota = documento;
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_NE(nuovaNota(), nullptr) << messaggi();
  QProcessEnvironment env;
  env.insert(QStringLiteral("QUORLEN_FIGLIO_STAMPA"), QString::number(altraNota));
  testsupport::AltroProcesso altro(GetParam(), archivio, QStringLiteral("RegistraDallaSecondaPostazione"), env);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  stampa([&] {
    EXPECT_EQ(nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO")->value(), 3);
    ASSERT_TRUE(u.clicca(kDefinitiva));
    u.rispondi(QStringLiteral("OK"), kConferma);
    altro.scrivi("VIA\n");
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  ASSERT_TRUE(altro.attendiFine(120000)) << altro.uscita().toStdString();
  QList<qint64> numeri{numeroDoc(), numeroDoc(altraNota)};
  std::sort(numeri.begin(), numeri.end());
  EXPECT_EQ(numeri, (QList<qint64>{3, 4}));
  EXPECT_EQ(contatore(), 4);
  EXPECT_TRUE(stampata());
  EXPECT_TRUE(stampata(altraNota));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStampaDefinitiva);

// The designer's "Anteprima" prints its working copy at once: the PDF goes to the
// desktop and no print dialog shows (the driver fails on a window nobody expected).
class PercorsoAnteprimaModello : public prova::DalDesigner {};

TEST_P(PercorsoAnteprimaModello, LAnteprimaStampaSubitoLaCopiaDiLavoro) {
  QStringList stampati;
  nelDesignerParcelle(QStringLiteral("STANDARD"), {}, [&](printing::DesignParcellaForm&) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Anteprima")));
    stampati = aperti;
  });
  ASSERT_EQ(stampati.size(), 1) << messaggi();
  EXPECT_TRUE(stampati.first().endsWith(QStringLiteral(".PDF"))) << stampati.first().toStdString();
  EXPECT_TRUE(QFileInfo(stampati.first()).size() > 0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAnteprimaModello);

}  // namespace
