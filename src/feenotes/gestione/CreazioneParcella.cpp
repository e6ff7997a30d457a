/*
 * Creates or refills a document from the choices made in the creation wizard. CreaDocumento works
 * in one transaction: it obtains the FATTURE row (new, copied or already there), adds the lines
 * the chosen content calls for, writes the tax options last and commits. LeggiOpzioniDocumento
 * supplies the starting options, while QuotaRitroso and NettoDaLordo work back from a gross total
 * to the fee. SezionaleCliente and DataCopia settle the series and the date.
 */
#include "feenotes/gestione/CreazioneParcella.h"

#include "feenotes/ComandiRighe.h"
#include "feenotes/CostantiParcella.h"
#include "feenotes/gestione/CopieRecord.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/Globali.h"
#include "shared/dati/OperazioniRecord.h"

#include <QDate>

namespace feenotes {

namespace {

const char* const kTestoSplitPayment =
    "L'I.V.A. esposta in fattura deve essere versata dal destinatario all'Erario ai sensi dell'art. 17 ter del "
    "D.P.R. 633/1972 con scissione dei pagamenti";

// The rate of a VAT code, -1 when TABELLAIVA does not have it.
double aliquotaCodice(db::Session& dati, const QString& codice) {
  // -1 keeps an unknown code apart from a real rate of 0; QuotaRitroso skips negative rates.
  if (codice.isEmpty()) return -1;
  const QVariant v = db::scalar(dati, QStringLiteral("SELECT PERCENTUALE FROM TABELLAIVA WHERE CODICEIVA = ?"), {codice});
  return v.isValid() && !v.isNull() ? v.toDouble() : -1;
}

// The code whose description the VAT-on-fund list shows, empty when none has it.
QString codiceDaDescrizione(db::Session& dati, const QString& descrizione) {
  // Several codes can share a description; the ordering makes the choice repeatable.
  if (descrizione.isEmpty()) return {};
  return db::scalar(dati, QStringLiteral("SELECT CODICEIVA FROM TABELLAIVA WHERE DESCRIZIONECODICE = ? ORDER BY CODICEIVA"),
                    {descrizione})
      .toString();
}

// What a new document takes from its client. The sector studies field stays "-" when the client
// has none.
struct DatiCliente {
  QString codiceIva;
  QString riferimento;
  QString studiSettore = QStringLiteral("-");
};

DatiCliente datiCliente(db::Session& dati, qint64 cliente) {
  DatiCliente d;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ALIQUOTAIVA, RIFAMM, SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(cliente);
  if (cliente > 0 && q.open() && !q.eof()) {
    d.codiceIva = q.value(0).toString().trimmed();
    d.riferimento = q.value(1).toString();
    if (!q.value(2).toString().isEmpty()) d.studiSettore = q.value(2).toString();
  }
  // Without a client, or with a client that has no VAT code, the general code in PARAMETRI
  // applies.
  if (d.codiceIva.isEmpty()) d.codiceIva = db::scalar(dati, QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")).toString();
  return d;
}

// The statement grows with the options, so each value must be appended in step with its
// placeholder, and the document key must come last.
bool scriviOpzioni(db::Session& dati, qint64 documento, const OpzioniDocumento& o, QString* errore) {
  QString sql = QStringLiteral(
      "UPDATE FATTURE SET CALCOLARA = ?, ALIQUOTARA = ?, CALCOLACASSA = ?, ALIQUOTACASSA = ?, CALCOLAINPS = ?, "
      "ALIQUOTAINPS = ?, RITENUTABANCARIA = ?, SPLITPAYMENT = ?, TIPOCASSA = ?");
  QVariantList v{o.calcolaRitenuta, o.aliquotaRitenuta, o.calcolaCassa, o.aliquotaCassa, o.calcolaInps,
                 o.aliquotaInps, o.ritenutaBancaria, o.splitPayment, o.tipoCassa};
  const QString codice = codiceDaDescrizione(dati, o.descrizioneIvaCassa);
  // An empty or unknown description leaves the stored ALIQUOTAIVACASSA untouched.
  if (!codice.isEmpty()) {
    sql += QStringLiteral(", ALIQUOTAIVACASSA = ?");
    v.append(codice);
  }
  // Split payment replaces the whole of ANNOTAZIONI with the legal wording.
  if (o.splitPayment) {
    sql += QStringLiteral(", ANNOTAZIONI = ?");
    v.append(QString::fromUtf8(kTestoSplitPayment));
  }
  v.append(documento);
  return dati.execute(sql + QStringLiteral(" WHERE IDUNICO = ?"), v, errore);
}

qint64 rigaNuova(db::Session& dati, qint64 documento, int tipo, double importo, const DatiCliente& c, QString* errore) {
  shared::DatiRigaDettaglio r;
  r.documento = documento;
  r.descrizione = QStringLiteral("Nuova specifica");
  r.tipo = tipo;
  r.importo = importo;
  r.codiceIva = c.codiceIva;
  // Places the line after those the document already has.
  r.ordine = ProssimoOrdineRighe(dati, Contenitore{documento, false});
  r.conto = db::scalar(dati, QStringLiteral("SELECT CONTOCOMPENSI FROM PARAMETRI")).toString();
  r.riferimentoAmministrazione = c.riferimento;
  return shared::AggiungiRigaDettaglio(dati, QStringLiteral("DETTAGLI"), r, errore);
}

QString tipoOrigine(int contenuto) {
  switch (contenuto) {
    case ContenutoWizard::DaPreventivo: return QString::fromUtf8(Preventivo);
    case ContenutoWizard::DaAvviso: return QString::fromUtf8(AvvisoParcella);
    default: return QString::fromUtf8(ParcellaEmessa);
  }
}

// CopiaDocumento: the new document's key, 0 when the source is not there.
qint64 copiaDocumento(db::Session& dati, const RichiestaCreazione& r, qint64 sezionale, QString* errore) {
  ValoriCampi v;
  if (r.origine <= 0 || !LeggiRiga(dati, QStringLiteral("FATTURE"), r.origine, &v, errore)) return 0;
  const QString tipo = tipoOrigine(r.contenuto);
  // A source of a type other than the one the wizard's content implies is treated like a missing
  // one.
  if (ValoreCampo(v, QStringLiteral("TIPODOCUMENTO")).toString() != tipo) return 0;
  // The advice note becomes a fee note: it is no longer pending, and has no due date
  // of its own (emptied, never the zero date).
  if (tipo == QLatin1String(AvvisoParcella) &&
      !dati.execute(QStringLiteral("UPDATE FATTURE SET STAMPATA = ?, SCADENZA = NULL WHERE IDUNICO = ?"),
                    {false, r.origine}, errore))
    return -1;
  // The copy starts without a number, the state in which the register allows it to be registered
  // or moved.
  ImpostaCampo(v, QStringLiteral("NUMDOCUMENTO"), 0);
  ImpostaCampo(v, QStringLiteral("CODICECLIENTE"), r.cliente);
  // No matter is stored as NULL rather than as 0.
  ImpostaCampo(v, QStringLiteral("PRATICA"), r.pratica < 1 ? QVariant() : QVariant(r.pratica));
  if (ValoreCampo(v, QStringLiteral("OGGETTO")).toString().isEmpty()) ImpostaCampo(v, QStringLiteral("OGGETTO"), r.oggetto);
  for (const char* c : {"STAMPATA", "STAMPATAREGISTRO"}) ImpostaCampo(v, QString::fromLatin1(c), false);
  for (const char* c : {"MODALITAPAGAMENTO", "PROGRESSIVOINVIO"}) ImpostaCampo(v, QString::fromLatin1(c), QVariant());
  const QDate data = ValoreCampo(v, QStringLiteral("DATA")).toDate();
  const QDate nuova = DataCopia(data, shared::AnnoContabile, shared::Oggi());
  // DATA and ANNO change together, so the accounting year stays that of the date.
  if (nuova != data) {
    ImpostaCampo(v, QStringLiteral("DATA"), nuova);
    ImpostaCampo(v, QStringLiteral("ANNO"), shared::AnnoContabile);
  }
  ImpostaCampo(v, QStringLiteral("TIPODOCUMENTO"), r.tipoDocumento);
  if (sezionale > 1) ImpostaCampo(v, QStringLiteral("SEZIONALE"), sezionale);
  const qint64 id = InserisciRiga(dati, QStringLiteral("FATTURE"), v, errore);
  if (id <= 0) return -1;
  CopiaRighe c;
  c.origine = r.origine;
  c.destinazione = id;
  // -1 marks a failure after the source was found, as opposed to 0; the caller then leaves without
  // committing.
  return CopiaRigheDocumento(dati, c, errore) ? id : -1;
}

}  // namespace

// Reads a document's options, or the general ones in PARAMETRI when there is no document; the
// eight columns have the same names in both tables. When no row is found the defaults of
// OpzioniDocumento come back.
OpzioniDocumento LeggiOpzioniDocumento(db::Session& dati, qint64 documento) {
  OpzioniDocumento o;
  db::Query q(&dati);
  q.setReadOnly(true);
  const QString campi = QStringLiteral(
      "SELECT CALCOLARA, ALIQUOTARA, CALCOLACASSA, ALIQUOTACASSA, CALCOLAINPS, ALIQUOTAINPS, TIPOCASSA, "
      "ALIQUOTAIVACASSA FROM ");
  q.setSql(documento > 0 ? campi + QStringLiteral("FATTURE WHERE IDUNICO = ?") : campi + QStringLiteral("PARAMETRI"));
  if (documento > 0) q.addBind(documento);
  if (!q.open() || q.eof()) return o;
  o.calcolaRitenuta = q.value(0).toBool();
  o.aliquotaRitenuta = q.value(1).toDouble();
  o.calcolaCassa = q.value(2).toBool();
  o.aliquotaCassa = q.value(3).toDouble();
  o.calcolaInps = q.value(4).toBool();
  o.aliquotaInps = q.value(5).toDouble();
  o.tipoCassa = q.value(6).toString();
  // The options carry the description of the VAT code; scriviOpzioni turns it back into a code.
  o.descrizioneIvaCassa =
      db::scalar(dati, QStringLiteral("SELECT DESCRIZIONECODICE FROM TABELLAIVA WHERE CODICEIVA = ?"), {q.value(7)})
          .toString();
  return o;
}

// Sums up, in percent of the fee, all that is charged on top of it. With no INPS, a fund of 4, and
// VAT of 22 on both fund and line: 4, then 4.88 with VAT on the fund, then 26.88.
double QuotaRitroso(const OpzioniDocumento& o, double aliquotaIvaCassa, double aliquotaIvaRiga) {
  double q = 0;
  if (o.calcolaInps) q += o.aliquotaInps;
  if (o.calcolaCassa) {
    // The fund is charged on the fees and on the INPS contribution.
    q += q * o.aliquotaCassa / 100;
    q += o.aliquotaCassa;
  }
  if (aliquotaIvaCassa >= 0) q += aliquotaIvaCassa * q / 100;
  if (aliquotaIvaRiga >= 0) q += aliquotaIvaRiga;
  return q;
}

// Inverse of adding the quota: 1268.80 with a quota of 26.88 gives 1268.80 / 1.2688 = 1000.
double NettoDaLordo(double lordo, double quota) { return quota > 0 ? lordo / (quota / 100 + 1) : lordo; }

// Keeps the requested series unless the client can receive electronic invoices. A public
// administration then takes 2, and a private client leaves 0 or 2 for the default but keeps, say,
// 3.
qint64 SezionaleCliente(db::Session& dati, qint64 cliente, qint64 sezionale, qint64 sezionaleDefault) {
  if (cliente <= 0) return sezionale;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPOFATTURAPA, CODICEIPA, CODICEIPAPRIVATI, PEC FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(cliente);
  if (!q.open() || q.eof()) return sezionale;
  const QString tipo = q.value(0).toString();
  if (!shared::VerificaDestinatarioFatturaPA(tipo, q.value(1).toString(), q.value(2).toString(), q.value(3).toString()))
    return sezionale;
  if (tipo == QLatin1String("PA")) return 2;
  if (tipo == QLatin1String("PR") && (sezionale == 0 || sezionale == 2)) return sezionaleDefault;
  return sezionale;
}

QDate DataCopia(const QDate& origine, int annoContabile, const QDate& oggi) {
  // The day and month of today are moved into the accounting year when the source date belongs to
  // another one.
  if (origine.isValid() && origine.year() == annoContabile) return origine;
  QDate d(annoContabile, oggi.month(), oggi.day());
  // Only 29 February can fail: on 29/02/2024 with accounting year 2023 the result is 28/02/2023.
  return d.isValid() ? d : QDate(annoContabile, oggi.month(), 28);
}

// True does not by itself mean a document exists: when the copy finds no source the function
// succeeds without setting the key, so callers must look at esito->documento.
bool CreaDocumento(db::Session& dati, const RichiestaCreazione& r, EsitoCreazione* esito, QString* errore) {
  *esito = {};
  esito->sezionale = r.sezionale;
  const DatiCliente cliente = datiCliente(dati, r.cliente);
  const qint64 sezionale = SezionaleCliente(dati, r.cliente, r.sezionale, shared::SezionaleDefault());
  esito->sezionale = sezionale;
  const int k = r.contenuto;
  const bool copia = k == ContenutoWizard::DaPreventivo || k == ContenutoWizard::DaAvviso || k == ContenutoWizard::DaParcella;
  // A computed amount refills the current document when there is one; without it a new document is
  // created below.
  const bool riempi = k == ContenutoWizard::ImportoCalcolato && r.documento > 0;

  db::Transaction t(dati, QStringLiteral("creazione guidata del documento"));
  qint64 id = 0;
  if (riempi) {
    id = r.documento;
    // The existing lines go, since the computed amount becomes the only line.
    if (!dati.execute(QStringLiteral("DELETE FROM DETTAGLI WHERE PARCELLA = ?"), {id}, errore)) return false;
  } else if (copia) {
    id = copiaDocumento(dati, r, sezionale, errore);
    if (id < 0) return false;
    if (id == 0) return true;  // no source chosen: nothing is written
  } else {
    shared::DatiNuovoDocumento d;
    d.tipoDocumento = r.tipoDocumento;
    d.cliente = r.cliente;
    d.pratica = r.pratica;
    d.ritenuta = r.opzioni.calcolaRitenuta;
    d.anno = shared::AnnoContabile;
    d.oggetto = r.oggetto;
    d.studiSettore = cliente.studiSettore;
    d.sezionale = sezionale;
    id = shared::NuovoDocumento(dati, d, errore);
    if (id <= 0) return false;
  }

  switch (k) {
    case ContenutoWizard::Vuota:
    case ContenutoWizard::DM1402012:
    case ContenutoWizard::DM1432013:
    case ContenutoWizard::DM17062016: {
      // Indexed by the wizard's content, so positions 7, 8 and 9 must remain the three decrees. A
      // new value sharing this branch needs its own entry.
      static const int kTipi[] = {0, 0, 0, 0, 0, 0, 0, int(CodiceTariffa::DM1402012), int(CodiceTariffa::DM1432013),
                                  int(CodiceTariffa::DM17062016)};
      if (rigaNuova(dati, id, kTipi[k], 0, cliente, errore) <= 0) return false;
      if (k != ContenutoWizard::Vuota) esito->tipoTariffa = kTipi[k];
      break;
    }
    case ContenutoWizard::DaSchema:
      if (!shared::ApplicaSchemaParcella(dati, id, false, r.schema, errore)) return false;
      break;
    // No line is written here; the tariff is only handed back to the caller.
    case ContenutoWizard::DaTariffario: esito->tipoTariffa = r.tariffa; break;
    case ContenutoWizard::ImportoCalcolato: {
      // The line's amount is the net that, with fund, INPS and VAT added again, returns the total
      // the user typed.
      const double q = QuotaRitroso(r.opzioni, aliquotaCodice(dati, codiceDaDescrizione(dati, r.opzioni.descrizioneIvaCassa)),
                                    aliquotaCodice(dati, cliente.codiceIva));
      if (rigaNuova(dati, id, 0, NettoDaLordo(r.totale, q), cliente, errore) <= 0) return false;
      break;
    }
    // Copied documents already have their lines.
    default: break;
  }
  // Written after the lines for every kind of content, so the wizard's options prevail over those
  // a copied row brought along.
  if (!scriviOpzioni(dati, id, r.opzioni, errore) || !t.commit(errore)) return false;
  // Set only after the commit, so a failed creation never reports a key.
  esito->documento = id;
  esito->ricalcola = k != ContenutoWizard::Vuota && k != ContenutoWizard::DaTariffario;
  return true;
}

}  // namespace feenotes
