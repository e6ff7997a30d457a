/*
 * Turns the invoice-data work tables into an XML supply, checks it against the agency's schema and
 * saves it. CreaFileDatiFatture drives the run: it has DocumentoDatiFatture build the document,
 * validates the bytes, settles the file name, writes, then offers the follow-ups. For issued and
 * received invoices the build goes through Scrittore, which walks the tree of counterparties,
 * documents and VAT summaries with two cursors on one in-memory table. Gaps found on the way go to
 * the error table, which each build empties first, so the table describes the latest build.
 */
#include "taxfiles/FileDatiFatture.h"

#include "platform/db/Table.h"
#include "platform/file/FileSicuro.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Alberi.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "taxfiles/AnomalieDatiFatture.h"
#include "taxfiles/DatiFatture.h"
#include "taxfiles/FileAgenzia.h"
#include "taxfiles/FileIVP.h"
#include "taxfiles/TestiComunicazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace taxfiles {

namespace {

// Compared with the trimmed nature field. Any other value, an empty one included, takes the
// natural person's path with Nome and Cognome.
const QString kGiuridica = QStringLiteral("PERSONA GIURIDICA");

// The trimmed text as stored, for comparisons, labels and file names. What goes into an XML
// element is mostly read through pulito, which adds the supply's character cleaning.
QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString().trimmed(); }
QString pulito(const db::Table& t, const char* campo) { return PulisciTestoDatiFatture(testo(t, campo)); }
// Rounds to two decimals before the value is tested or formatted, so the tests below see the same
// figure that is written. A field that holds no number counts as 0.
double importo(const db::Table& t, const char* campo) { return shared::Arrotonda(2, t.value(QLatin1String(campo)).toDouble()); }

// Adds the element even when the value is empty, and returns it so that children can be hung on
// it. Use it for containers and for elements that must appear; seTesto is the one that leaves an
// empty element out.
xml::Nodo sempre(xml::Nodo padre, const char* nome, const QString& valore = {}) {
  return padre.aggiungiFiglio(QLatin1String(nome), valore);
}
void seTesto(xml::Nodo padre, const char* nome, const QString& valore) {
  if (!valore.isEmpty()) padre.aggiungiFiglio(QLatin1String(nome), valore);
}

// The anomaly messages, as the user reads them in the report.
const QString kA1 = QStringLiteral("La \"PARTITA IVA\" è un dato necessario per la fatture ricevute \"DTR\"");
// For issued documents, when the customer has neither number. With received ones kA3 covers that
// case, while kA1 is for a supplier that has a tax code but no VAT number.
const QString kA2 = QStringLiteral("Almeno un dato tra \"PARTITA IVA\" o \"CODICE FISCALE\" deve essere presente;");
const QString kA3 = QStringLiteral("Per le fatture ricevute la \"PARTITA IVA è obbligatoria\";");
const QString kA4 = QStringLiteral("Il campo \"NOME\" è necessario nel caso di \"PERSONA FISICA\"");
const QString kA5 = QStringLiteral("Il campo \"INDIRIZZO\" è necessario");
const QString kA6 = QStringLiteral("Il campo \"COMUNE\" è necessario");
const QString kA7 = QStringLiteral("La data di emissione del documento è un dato necessario nel caso di fatture ricevute");
const QString kA8 = QStringLiteral("Il numero di registrazione è un dato necessario nel caso di fatture ricevute");
const QString kA9 =
    QStringLiteral("Nel caso in cui l'imposta non sia esposta il campo \"NATURA\" deve essere valorizzato");
// The issued-document counterpart of kA7.
const QString kSenzaData = QStringLiteral("La data del documento è un dato necessario");
const QString kPaese = QStringLiteral("Codice paese non trovato per la nazione ");

// Writes the taxpayer's own block from the header row. The same fields serve both kinds: the
// caller decides whether the block is the seller (DTE) or the buyer (DTR). Gaps here are not
// recorded as anomalies.
void studio(xml::Nodo blocco, const db::Table& a) {
  xml::Nodo id = sempre(blocco, "IdentificativiFiscali");
  xml::Nodo iva = sempre(id, "IdFiscaleIVA");
  sempre(iva, "IdPaese", pulito(a, "CONTRIBUENTE-IDPAESE"));
  sempre(iva, "IdCodice", pulito(a, "CONTRIBUENTE-PIVA"));
  seTesto(id, "CodiceFiscale", pulito(a, "CONTRIBUENTE-CODFIS"));
  xml::Nodo altri = sempre(blocco, "AltriDatiIdentificativi");
  if (testo(a, "CONTRIBUENTE-NATURA") != kGiuridica) {
    sempre(altri, "Nome", pulito(a, "CONTRIBUENTE-NOME"));
    sempre(altri, "Cognome", pulito(a, "CONTRIBUENTE-COGNOME"));
  } else {
    // A legal person's name is kept in the surname field, so Denominazione is read from there.
    sempre(altri, "Denominazione", pulito(a, "CONTRIBUENTE-COGNOME"));
  }
  // The seat is written whole or not at all: address, postal code and town must all be filled.
  // With a town and an address but no postal code, no Sede appears. Street number and province are
  // optional within it.
  if (!testo(a, "CONTRIBUENTE-IDIRES").isEmpty() && !testo(a, "CONTRIBUENTE-CAPDIRES").isEmpty() &&
      !testo(a, "CONTRIBUENTE-LDIRES").isEmpty()) {
    xml::Nodo sede = sempre(altri, "Sede");
    sempre(sede, "Indirizzo", pulito(a, "CONTRIBUENTE-IDIRES"));
    seTesto(sede, "NumeroCivico", pulito(a, "CONTRIBUENTE-NCIVICODIRES"));
    sempre(sede, "CAP", pulito(a, "CONTRIBUENTE-CAPDIRES"));
    sempre(sede, "Comune", pulito(a, "CONTRIBUENTE-LDIRES"));
    seTesto(sede, "Provincia", pulito(a, "CONTRIBUENTE-PDIRES"));
    sempre(sede, "Nazione", PulisciTestoDatiFatture(QStringLiteral("IT")));
  }
}

// Writes the body of one DTE or DTR supply. scrivi goes over the counterparties, controparte
// writes one of them and documento one of its invoices. The subject being written is kept in
// soggetto_ and nominativo_, so that anomalia can be called from either level without passing it
// along.
class Scrittore {
 public:
  // A kind other than "DTE" is handled as received. The second cursor is opened on the same
  // session and table as the loop in scrivi, so both see the same rows while each keeps its own
  // position.
  Scrittore(DatiFatture& t, const QString& tipo) : t_(t), dte_(tipo == QLatin1String("DTE")), classe_(dte_ ? kEmesse : kRicevute) {
    secondo_.setSession(&t.sessione());
    secondo_.setMemory(true);
    secondo_.setTableName(kTabellaDatiFatture);
    secondo_.open();
  }

  // The taxpayer's block comes first, then one block for each selected counterparty. If the table
  // cannot be opened, the supply ends after the taxpayer's block.
  void scrivi(xml::Nodo radice) {
    xml::Nodo blocco = sempre(radice, dte_ ? "CedentePrestatoreDTE" : "CessionarioCommittenteDTR");
    studio(blocco, t_.intestazione());
    // A cursor of its own for this loop: controparte and documento move secondo_ about the tree,
    // which would lose the place if the two were one.
    db::Table controparti;
    controparti.setSession(&t_.sessione());
    controparti.setMemory(true);
    controparti.setTableName(kTabellaDatiFatture);
    if (!controparti.open()) return;
    // The range keeps the rows whose index value is 0, which the loop treats as counterparties.
    // The filter narrows them to issued or received ones.
    controparti.setRange(QVariantList{0}, QVariantList{0});
    controparti.setFilter(QStringLiteral("DOCUMENTO = ?"), {classe_});
    for (bool riga = controparti.first(); riga && !controparti.eof(); riga = controparti.next()) {
      // Leaving out a counterparty leaves out its documents too, whatever their own selection,
      // because they are reached only through controparte.
      if (controparti.value(QStringLiteral("SELECT")).toInt() != 1) continue;
      controparte(radice, controparti);
    }
  }

 private:
  // Level 1 is used for gaps of the counterparty, 2 for those of a document and 3 for those of a
  // summary row. The defaults suit level 1, where there is no invoice to name; the VAT code and
  // the position are passed at level 3 alone.
  void anomalia(const QString& messaggio, int livello, qint64 fattura = 0, const QString& etichetta = {},
                const QString& codiceIva = {}, int posizione = 0) {
    t_.aggiungiAnomalia(classe_, soggetto_, fattura, messaggio, codiceIva, etichetta, nominativo_, livello, posizione);
  }

  void controparte(xml::Nodo radice, const db::Table& c) {
    // Both members are set before anything is checked, since anomalia reads them. Set later, an
    // anomaly would be filed under the previous counterparty. The name is the uncleaned text
    // because it is for the report, not for the XML.
    soggetto_ = c.value(QStringLiteral("IDSOGGETTO")).toLongLong();
    nominativo_ = testo(c, "SOGGETTO-COGNOME") + QLatin1Char(' ') + testo(c, "SOGGETTO-NOME");
    // The keys of the whole subtree are collected before any document is written, so the loop at
    // the end does not depend on where secondo_ stands.
    QStringList discendenti;
    shared::RaccogliDiscendenti(secondo_, c.currentKey(), discendenti);

    xml::Nodo blocco = sempre(radice, dte_ ? "CessionarioCommittenteDTE" : "CedentePrestatoreDTR");
    xml::Nodo id = sempre(blocco, "IdentificativiFiscali");
    const QString piva = pulito(c, "SOGGETTO-PIVA"), codfis = pulito(c, "SOGGETTO-CODFIS");
    // With a VAT number no anomaly arises here. With a tax code alone an issued document is
    // accepted, while a received one gets kA1 and still carries CodiceFiscale. With neither,
    // IdentificativiFiscali stays without children and kA2 or kA3 is recorded.
    if (!piva.isEmpty() || !codfis.isEmpty()) {
      if (!piva.isEmpty()) {
        xml::Nodo iva = sempre(id, "IdFiscaleIVA");
        sempre(iva, "IdPaese", pulito(c, "SOGGETTO-IDPAESE"));
        sempre(iva, "IdCodice", piva);
      } else if (!dte_) {
        anomalia(kA1, 1);
      }
      seTesto(id, "CodiceFiscale", codfis);
    } else {
      anomalia(dte_ ? kA2 : kA3, 1);
    }
    // A non-empty answer is the name of a country for which no code was found; it is appended to
    // the message so that the user can tell which one to correct.
    if (const QString nazione = t_.nazioneNonTrovata(classe_, soggetto_); !nazione.isEmpty()) anomalia(kPaese + nazione, 1);

    xml::Nodo altri = sempre(blocco, "AltriDatiIdentificativi");
    if (testo(c, "SOGGETTO-NATURA") != kGiuridica) {
      const QString nome = pulito(c, "SOGGETTO-NOME");
      if (!nome.isEmpty()) sempre(altri, "Nome", nome);
      else anomalia(kA4, 1);
      sempre(altri, "Cognome", pulito(c, "SOGGETTO-COGNOME"));
    } else {
      sempre(altri, "Denominazione", pulito(c, "SOGGETTO-COGNOME"));
    }
    // Unlike the taxpayer's seat this one is written in any case. A missing address or town leaves
    // its own element out and is reported, and the rest of the seat still follows.
    xml::Nodo sede = sempre(altri, "Sede");
    if (const QString v = pulito(c, "SOGGETTO-IDIRES"); !v.isEmpty()) sempre(sede, "Indirizzo", v);
    else anomalia(kA5, 1);
    seTesto(sede, "NumeroCivico", pulito(c, "SOGGETTO-NCIVICODIRES"));
    seTesto(sede, "CAP", pulito(c, "SOGGETTO-CAPDIRES"));
    if (const QString v = pulito(c, "SOGGETTO-LDIRES"); !v.isEmpty()) sempre(sede, "Comune", v);
    else anomalia(kA6, 1);
    seTesto(sede, "Provincia", pulito(c, "SOGGETTO-PDIRES"));
    sempre(sede, "Nazione", pulito(c, "SOGGETTO-NAZIONEDIRES"));
    // "S" adds a permanent establishment and "R" a tax representative. The two exclude each other,
    // and with any other value neither is written.
    const QString rapr = testo(c, "SOGGETTO-RAPR");
    if (rapr == QLatin1String("S")) {
      xml::Nodo org = sempre(altri, "StabileOrganizzazione");
      sempre(org, "Indirizzo", pulito(c, "SOGGETTO-STABORGIDIRES"));
      seTesto(org, "NumeroCivico", pulito(c, "SOGGETTO-STABORGNCIVICODIRES"));
      seTesto(org, "CAP", pulito(c, "SOGGETTO-STABORGCAPDIRES"));
      sempre(org, "Comune", pulito(c, "SOGGETTO-STABORGLDIRES"));
      seTesto(org, "Provincia", pulito(c, "SOGGETTO-STABORGPDIRES"));
      sempre(org, "Nazione", pulito(c, "SOGGETTO-STABORGNAZIONEDIRES"));
    } else if (rapr == QLatin1String("R")) {
      xml::Nodo rf = sempre(altri, "RappresentanteFiscale");
      xml::Nodo iva = sempre(rf, "IdFiscaleIVA");
      sempre(iva, "IdPaese", pulito(c, "SOGGETTO-RAPRIDPAESE"));
      sempre(iva, "IdCodice", pulito(c, "SOGGETTO-RAPRPIVA"));
      if (testo(c, "SOGGETTO-RAPRNATURA") != kGiuridica) {
        sempre(rf, "Nome", pulito(c, "SOGGETTO-RAPRNOME"));
        sempre(rf, "Cognome", pulito(c, "SOGGETTO-RAPRCOGNOME"));
      } else {
        sempre(rf, "Denominazione", pulito(c, "SOGGETTO-RAPRCOGNOME"));
      }
    }

    // The list covers every depth, so summary rows are in it too and the type check drops them;
    // documento picks them up itself. Each turn goes to its row by key, because documento leaves
    // the cursor on the last row it visited.
    for (const QString& chiave : std::as_const(discendenti)) {
      if (!secondo_.moveToKey(chiave.toLongLong())) continue;
      if (secondo_.value(QStringLiteral("TIPO")).toInt() != kDocumento) continue;
      if (secondo_.value(QStringLiteral("SELECT")).toInt() != 1) continue;
      documento(blocco);
    }
  }

  // Expects secondo_ to stand on the document's row. The document's fields are copied into locals
  // first, because collecting the descendants and reading the summaries move this same cursor.
  void documento(xml::Nodo controparte) {
    db::Table& d = secondo_;
    const qint64 fattura = d.value(QStringLiteral("IDFATTURA")).toLongLong();
    const QDate data = d.value(QStringLiteral("FATTURA-DATADOC")).toDate();
    const QString numero = pulito(d, "FATTURA-NUMDOC");
    // Names the invoice in the report, for example "Fattura n. 12 del 05/03/2017". Without a valid
    // date the text stops after "del".
    const QString etichetta = QStringLiteral("Fattura n. ") + testo(d, "FATTURA-NUMDOC") + QStringLiteral(" del ") +
                              (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    const QString tipo = pulito(d, "FATTURA-TIPODOC");
    const QDate registrazione = d.value(QStringLiteral("FATTURA-DATAREG")).toDate();
    QStringList discendenti;
    shared::RaccogliDiscendenti(d, d.currentKey(), discendenti);

    xml::Nodo body = sempre(controparte, dte_ ? "DatiFatturaBodyDTE" : "DatiFatturaBodyDTR");
    xml::Nodo generali = sempre(body, "DatiGenerali");
    sempre(generali, "TipoDocumento", tipo);
    if (dte_) {
      // The schema wants a date: without one the element is left out and the user told.
      if (data.isValid()) sempre(generali, "Data", DataXMLDatiFatture(data));
      else anomalia(kSenzaData, 2, fattura, etichetta);
      sempre(generali, "Numero", numero);
    } else {
      if (data.isValid()) sempre(generali, "Data", DataXMLDatiFatture(data));
      else anomalia(kA7, 2, fattura, etichetta);
      // For a received document an empty number leaves the element out and is reported; for an
      // issued one Numero is written as it is.
      if (!numero.isEmpty()) sempre(generali, "Numero", numero);
      else anomalia(kA8, 2, fattura, etichetta);
      sempre(generali, "DataRegistrazione", DataXMLDatiFatture(registrazione));
    }
    // Entry 0 of the list is passed over. The index doubles as the position reported with kA9, and
    // it counts the skipped rows too: if entry 1 is not a summary, a summary at entry 2 is
    // reported as 2.
    for (int posizione = 1; posizione < discendenti.size(); ++posizione) {
      if (!d.moveToKey(discendenti.at(posizione).toLongLong())) continue;
      if (d.value(QStringLiteral("TIPO")).toInt() != kRiepilogo) continue;
      xml::Nodo r = sempre(body, "DatiRiepilogo");
      sempre(r, "ImponibileImporto", ImportoXMLDatiFatture(importo(d, "DETTAGLIO-IMPONIBILE")));
      xml::Nodo iva = sempre(r, "DatiIVA");
      sempre(iva, "Imposta", ImportoXMLDatiFatture(importo(d, "DETTAGLIO-IMPOSTA")));
      const double aliquota = importo(d, "DETTAGLIO-ALIQUOTA");
      sempre(iva, "Aliquota", ImportoXMLDatiFatture(aliquota));
      // The rate is compared in whole hundredths rather than as a double: 0.004 has been rounded
      // to 0 and counts as no tax, 0.01 gives 1 and 22 gives 2200. Only a zero rate calls for
      // Natura, and without it the anomaly names the VAT code and the row.
      if (std::llround(aliquota * 100) == 0) {
        const QString natura = pulito(d, "DETTAGLIO-NATURA");
        if (!natura.isEmpty()) sempre(r, "Natura", natura);
        else anomalia(kA9, 3, fattura, etichetta, testo(d, "DETTAGLIO-CODICEIVA"), posizione);
      }
      // Zero and negative values are left out, so Detraibile appears only with a positive figure.
      if (const double detraibile = importo(d, "DETTAGLIO-DETRAIBILE"); detraibile > 0)
        sempre(r, "Detraibile", ImportoXMLDatiFatture(detraibile));
      seTesto(r, "Deducibile", pulito(d, "DETTAGLIO-DEDUCIBILE"));
      sempre(r, "EsigibilitaIVA", pulito(d, "DETTAGLIO-ESIGIBILITA"));
    }
  }

  DatiFatture& t_;
  // Must stay declared before classe_: members are initialised in the order of declaration, and
  // classe_ is worked out from this one.
  const bool dte_;
  const int classe_;
  db::Table secondo_;
  qint64 soggetto_ = 0;
  QString nominativo_;
};

}  // namespace

QString LetteraDatiFatture(const QString& tipo) {
  if (tipo == QLatin1String("DTE")) return QStringLiteral("E");
  if (tipo == QLatin1String("DTR")) return QStringLiteral("R");
  if (tipo == QLatin1String("ANN")) return QStringLiteral("A");
  return {};
}

// Besides returning the document it refills the error table, so a caller who wants the anomalies
// must read them before the next build.
xml::Documento DocumentoDatiFatture(DatiFatture& t, const QString& tipo, bool altroSoggetto, const QString& progressivo) {
  // Rows are removed from the top until none is left. Without this, the second build that
  // CreaFileDatiFatture may ask for would list each anomaly twice.
  db::Table& e = t.errori();
  while (!e.isEmpty() && e.first()) e.remove();
  xml::Documento doc = xml::Documento::nuovo(QStringLiteral("DatiFattura"), kNamespaceDatiFatture, QStringLiteral("n1"));
  // The sheet is named without a folder, so a viewer looks for it beside the XML; that is why
  // CreaFileDatiFatture copies it there.
  doc.aggiungiIstruzione(QStringLiteral("xml-stylesheet"),
                         QStringLiteral("type=\"text/xsl\" href=\"") + kFoglioStileDatiFatture + QLatin1Char('"'));
  doc.dichiaraNamespace(QStringLiteral("xs"), kNamespaceSchemaW3C);
  doc.dichiaraNamespace(QStringLiteral("ds"), kNamespaceFirma);
  xml::Nodo radice = doc.radice();
  radice.impostaAttributo(QStringLiteral("versione"), QStringLiteral("DAT20"));
  const db::Table& a = t.intestazione();
  // A cancellation holds just the identifier of the file to cancel and, if given, a position. It
  // returns before the header, so a progressive passed in has no effect on its content.
  if (tipo == QLatin1String("ANN")) {
    xml::Nodo ann = sempre(radice, "ANN");
    sempre(ann, "IdFile", pulito(a, "ANNULLAMENTO-IDENTIFICATIVO"));
    seTesto(ann, "Posizione", pulito(a, "ANNULLAMENTO-POSIZIONE"));
    return doc;
  }
  xml::Nodo header = sempre(radice, "DatiFatturaHeader");
  // The progressive takes the kind's letter, as in the file name: "00002" for DTE gives "00002E".
  sempre(header, "ProgressivoInvio",
         (progressivo.isEmpty() ? pulito(a, "PROGRESSIVO") : PulisciTestoDatiFatture(progressivo)) + LetteraDatiFatture(tipo));
  if (altroSoggetto) {
    xml::Nodo dich = sempre(header, "Dichiarante");
    sempre(dich, "CodiceFiscale", pulito(a, "DICHIARANTE-CODFIS"));
    sempre(dich, "Carica", pulito(a, "DICHIARANTE-CARICA"));
  }
  Scrittore s(t, tipo);
  s.scrivi(sempre(radice, tipo == QLatin1String("DTE") ? "DTE" : "DTR"));
  return doc;
}

QString MittenteDatiFatture(DatiFatture& t, bool altroSoggetto) {
  return testo(t.intestazione(), altroSoggetto ? "DICHIARANTE-CODFIS" : "CONTRIBUENTE-PIVA");
}

// Sender "123", progressive "00002" and kind "DTR" give IT123_DF_00002R.xml.
QString NomeFileDatiFatture(const QString& cartella, const QString& mittente, const QString& progressivo,
                            const QString& tipo) {
  return QDir(cartella).filePath(QStringLiteral("IT") + mittente + QStringLiteral("_DF_") + progressivo +
                                 LetteraDatiFatture(tipo) + QStringLiteral(".xml"));
}

QString CreaFileDatiFatture(DatiFatture& t, const QString& tipo, bool altroSoggetto) {
  const QString mittente = MittenteDatiFatture(t, altroSoggetto);
  QString progressivo = testo(t.intestazione(), "PROGRESSIVO");
  QString file = NomeFileDatiFatture(shared::TempPath, mittente, progressivo, tipo);
  QByteArray dati = DocumentoDatiFatture(t, tipo, altroSoggetto).scrivi(xml::Formato::Leggibile);
  // Checked before anything is said: a file the agency would refuse is not made.
  QString frase, dettagli;
  // Captures by reference, so it names the file and gives the reasons as they stand when called;
  // both validations can share it. The empty string it returns is the caller's own failure result.
  const auto rifiutato = [&] {
    shared::MessaggioErrore(QStringLiteral("Il file ") + QFileInfo(file).fileName() +
                                QStringLiteral(" non è stato creato perché l'Agenzia delle Entrate lo rifiuterebbe. ") + frase,
                            dettagli);
    return QString();
  };
  if (!ValidaFileAgenzia(dati, kSchemaDAT20, &frase, &dettagli)) return rifiutato();
  // False means that the existing file of this name is to be kept and another name is needed.
  if (!ScriviSottoIlNome(file)) {
    // Kept beside the other: the new file takes a progressive no file of the folder
    // has, in its name and in its ProgressivoInvio alike.
    progressivo = ProgressivoLibero(shared::TempPath, progressivo, QStringLiteral("_DF_"),
                                    LetteraDatiFatture(tipo) + QStringLiteral(".xml"));
    if (progressivo.isEmpty()) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare il file: nella cartella ") +
                              QDir::toNativeSeparators(shared::TempPath) +
                              QStringLiteral(" non resta un progressivo libero per la giornata"));
      return {};
    }
    // The name and the bytes are made again together, since ProgressivoInvio carries the
    // progressive. The new bytes are not those already checked, hence the second validation.
    file = NomeFileDatiFatture(shared::TempPath, mittente, progressivo, tipo);
    dati = DocumentoDatiFatture(t, tipo, altroSoggetto, progressivo).scrivi(xml::Formato::Leggibile);
    if (!ValidaFileAgenzia(dati, kSchemaDAT20, &frase, &dettagli)) return rifiutato();
  }
  const QFileInfo info(file);
  QString errore;
  // Success needs both the writer's word and the file on disk.
  if (!scrittura::ScriviFileSicuro(file, dati, &errore) || !QFileInfo::exists(file)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare il file ") + info.fileName(), errore);
    return {};
  }
  const QString etichetta = tipo == QLatin1String("DTE")   ? QStringLiteral("Dati fatture emesse")
                            : tipo == QLatin1String("DTR") ? QStringLiteral("Dati fatture ricevute")
                                                           : QString();
  // With no anomalies the question is not asked. A cancellation adds none, so its empty label does
  // not reach the user.
  const bool report =
      !t.errori().isEmpty() &&
      shared::ChiediConferma(QStringLiteral("Sono state riscontrate delle anomalie nella creazione del file dei ") +
                             etichetta + QStringLiteral(". Si desidera visualizzare un report?"));
  if (report) StampaAnomalie(t, tipo);
  // The style sheet goes beside the file when the system folder has one, the report shown or not.
  const QString foglio = QDir(shared::SystemPath).filePath(kFoglioStileDatiFatture);
  const QString copia = info.absoluteDir().filePath(kFoglioStileDatiFatture);
  // A sheet already in the folder is kept. The result does not depend on the copy, because the XML
  // has been written by now.
  if (QFileInfo::exists(foglio) && !QFileInfo::exists(copia)) QFile::copy(foglio, copia);
  // Offered when no report was shown, which includes the user declining it.
  if (!report && shared::ChiediConferma(QStringLiteral("Il file ") + info.fileName() + QStringLiteral(" è stato creato in ") +
                             QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')) +
                             QStringLiteral(". Si desidera visualizzarne il contenuto?")))
    shared::ApriFile(file);
  return file;
}

}  // namespace taxfiles
