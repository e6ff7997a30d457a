/*
 * Writes an invoice tree to a file named after its progressive, judges the file and records the
 * progressive. Folder and name come from the progressive; the transaction is opened before the
 * file is written and committed after the checks, so file and database rows stand or fall
 * together. A file that fails the schema or the checks is still kept and its progressive still
 * stored, with the state NonValido and a report. A failure to reserve, write or store returns the
 * reason alone, with no file path.
 */
#include "einvoice/ArchivioFatturaPA.h"

#include "einvoice/ScritturaFatturaPA.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/xml/Documento.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/OperazioniRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace einvoice {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kSchema = QStringLiteral("Schema_del_file_xml_FatturaPA_v1.2.2.xsd");

// The official schema compiled once per run.
xml::Schema* schemaFatturaPA(QString* errore) {
  // caricato is the path the static schema was read from. Another system folder gives another path
  // and a reload; a failed load leaves caricato empty, so the next call tries again. The caller
  // gets a pointer to the static object and must not delete it.
  static xml::Schema schema;
  static QString caricato;
  const QString file = shared::CartellaSistemaFatturaPA() + QLatin1Char('/') + kSchema;
  if (caricato != file) {
    schema = xml::Schema();
    caricato.clear();
    if (!schema.carica(file, errore)) return nullptr;
    caricato = file;
  }
  return &schema;
}

// Turns a validator's pattern message into a short Italian line. "x: Element 'Cap': [facet
// 'pattern'] The value '12' is not accepted by the pattern '[0-9]{5}'." becomes "- CAP: il valore
// 12 non è valido"; in developer mode "[0-9]{5}." follows.
QString riscriviPattern(QString t, bool sviluppo) {
  const int e = t.indexOf(S(": Element "));
  if (e >= 0) t = t.mid(e + 10);
  const int vuoto = t.indexOf(S("value '' is"));
  // The apostrophes are removed further down, so an empty value would vanish from the line; it is
  // shown as a quoted blank instead. 11 is the length of the text searched for.
  if (vuoto >= 0) t.replace(vuoto, 11, S("value \" \" is"));
  const char* const da[] = {"': [facet 'pattern'] The value ", " is not accepted by the pattern '"};
  const char* const a[] = {": il valore ", " non è valido "};
  for (int i = 0; i < 2; ++i) {
    // The searched texts are plain ASCII, so the byte count of qstrlen is also their length in
    // characters.
    const int p = t.indexOf(S(da[i]));
    if (p >= 0) t.replace(p, int(qstrlen(da[i])), S(a[i]));
  }
  if (!sviluppo) {
    // Must follow the replacements: "[facet" has a bracket too, and cutting there would lose the
    // value.
    const int q = t.indexOf(QLatin1Char('['));
    if (q >= 0) t = t.left(q);
  }
  t.remove(QLatin1Char('\''));
  const int c = t.indexOf(QLatin1Char(':'));
  if (c >= 0) t = t.left(c + 1).toUpper() + t.mid(c + 1);
  return S("- ") + t.trimmed();
}

}  // namespace

// Any client kind other than PR gives PA. The padding only fills up: a progressive above 999999
// keeps all its digits.
QString CodiceCartellaFatturaPA(const DatiFatturaPA& dati, qint64 progressivo) {
  const bool pr = dati.cliente.testo(S("TIPOFATTURAPA")).toUpper() == QLatin1String("PR");
  return (pr ? S("PR-") : S("PA-")) + QString::number(dati.documento.data(S("DATA")).year()).rightJustified(4, QLatin1Char('0')) +
         QLatin1Char('-') + QString::number(progressivo).rightJustified(6, QLatin1Char('0'));
}

QString NomeFileFatturaPA(const DatiFatturaPA& dati, qint64 progressivo) {
  const Record& st = dati.studio;
  QString paese = S("IT");
  // The tax code comes before the VAT number, which serves only when the tax code is empty. A
  // separate transmitter replaces both country and id.
  QString id = st.testo(S("CODFIS")).isEmpty() ? st.testo(S("PIVA")) : st.testo(S("CODFIS"));
  if (st.vero(S("TRASMITTENTE"))) {
    paese = st.testo(S("TRASMITTENTEPAESE")).toUpper();
    id = st.testo(S("TRASMITTENTEPIVA"));
  }
  // The shared function builds a whole path, so it gets "." as folder and only the file name is
  // kept.
  return QFileInfo(shared::NomeFileFatturaPATrasmittente(S("."), QString::number(progressivo), paese, id.toUpper())).fileName();
}

QString ReportValidazioneFatturaPA(const QStringList& righe, bool sviluppo) {
  QStringList report;
  if (sviluppo) report << S("*** DEBUGGING MODE ***") << QString();
  for (const QString& r : righe) {
    if (r.contains(S("atomic type"))) continue;
    QString t;
    if (r.contains(S("[facet 'pattern']"))) {
      t = riscriviPattern(r, sviluppo);
    } else {
      // Keeps what follows the namespace's closing brace, or the whole line without one, up to 999
      // characters.
      const int g = r.indexOf(QLatin1Char('}'));
      t = (g >= 0 ? r.mid(g + 1) : r).left(999);
    }
    // Compared after rewriting, so messages that differ only in the part cut away, such as the
    // text before the element, give one line.
    if (!report.contains(t)) report.append(t);
  }
  return report.join(S("\r\n"));
}

EsitoArchiviazione ArchiviaFatturaPA(db::Session& dati, const DatiFatturaPA& d, const xml::Documento& documento,
                                     const RichiestaArchiviazione& r) {
  EsitoArchiviazione esito;
  const qint64 id = d.documento.intero(S("IDUNICO"));
  // Zero means the document has no progressive yet.
  const qint64 memorizzato = d.documento.intero(S("PROGRESSIVOINVIO"));
  // Test files go to the temporary folder; the others to the progressive's folder.
  const QString cartella = r.prova ? shared::TempPath : shared::CartellaProtocollo(CodiceCartellaFatturaPA(d, r.progressivo));
  if (cartella.isEmpty() || !QDir(cartella).exists()) {
    esito.errore = S("Non è stato possibile creare la cartella del file della fattura elettronica");
    return esito;
  }
  const QString nome = NomeFileFatturaPA(d, r.progressivo);
  const QString percorso = cartella + QLatin1Char('/') + nome;
  // The style sheet goes beside the file once; one already there is kept.
  const QDate data = d.documento.data(S("DATA"));
  const QString foglio = cartella + QLatin1Char('/') + shared::FoglioStileFatturaPA(data);
  const QString origine = shared::FoglioStileSistemaFatturaPA(data, int(d.studio.intero(S("TIPOXSLFATTURAELETTRONICA"))));
  if (!origine.isEmpty() && !QFileInfo::exists(foglio)) QFile::copy(shared::CartellaSistemaFatturaPA() + QLatin1Char('/') + origine, foglio);

  // A new progressive is reserved under the studio's row, held from before the file is
  // written until its progressive is stored: a second workstation that proposed the
  // same number waits here, then finds it taken and is refused without touching the
  // first one's file. Everything below reaches the archive only with the file.
  QString errore;
  db::Transaction t(dati, S("Registrazione del file della fattura elettronica"));
  // With 41 stored, a new sending under 42 takes a new progressive; with 42 stored and 42 asked
  // for, the document keeps its own and nothing is reserved. A test file never takes one.
  const bool nuovoProgressivo = !r.prova && (memorizzato == 0 || r.nuovoInvio) && memorizzato != r.progressivo;
  if (!t.ok()) {
    esito.errore = S("Non è stato possibile registrare il progressivo di invio");
    return esito;
  }
  if (nuovoProgressivo) {
    QString e;
    // Changes no value: it is run for the lock on the row, which lasts until the transaction ends.
    // The count must come after it, or two workstations could both count zero.
    const bool bloccato = dati.execute(S("UPDATE INTESTAZIONE SET PROGRESSIVOINVIO = PROGRESSIVOINVIO"), {}, &e);
    const qint64 altri = bloccato ? db::scalar(dati, S("SELECT COUNT(*) FROM FATTURE WHERE PROGRESSIVOINVIO = ? AND IDUNICO <> ?"),
                                               {r.progressivo, id}, &e)
                                        .toLongLong()
                                  : 0;
    if (!bloccato || altri > 0) {
      esito.errore = bloccato ? QString(S("Il progressivo di invio ") + QString::number(r.progressivo) +
                                        S(" è già stato attribuito a un altro documento (forse da un'altra postazione): "
                                          "ripetere la creazione del file"))
                              : QString(S("Non è stato possibile registrare il progressivo di invio: ") + e);
      return esito;
    }
  }
  // Leaving here drops the transaction uncommitted, which also gives up the reservation.
  if (!documento.salva(percorso, xml::Formato::Leggibile, &errore) || !QFileInfo::exists(percorso)) {
    esito.errore = S("Non è stato possibile creare il file ") + nome + (errore.isEmpty() ? QString() : S(" (") + errore + S(")"));
    return esito;
  }
  esito.file = percorso;

  // Schema first, then the exchange system's own checks.
  QStringList righe;
  bool valido = true;
  if (xml::Schema* schema = schemaFatturaPA(&errore)) {
    QList<xml::ErroreXml> errori;
    // Validates the file as saved on disk, not the tree in memory.
    valido = schema->validaFile(percorso, &errori);
    for (const xml::ErroreXml& e : errori) righe.append(e.testo());
  } else {
    // A schema that cannot be loaded makes the file invalid, so an unchecked file is never
    // reported as valid.
    valido = false;
    righe.append(S("Schema della fattura elettronica non disponibile: ") + errore);
  }
  ContestoControlli c;
  c.nomeFile = nome;
  c.dimensione = QFileInfo(percorso).size();
  c.giaInviato = !r.prova && r.nuovoInvio && memorizzato > 0;
  if (!r.prova) {
    // Names of the files the studio sent for other documents under this progressive.
    db::Query q(&dati);
    q.setReadOnly(true);
    q.setSql(S("SELECT COUNT(*) FROM FATTURE WHERE PROGRESSIVOINVIO = ? AND IDUNICO <> ?"));
    q.addBind(r.progressivo);
    q.addBind(id);
    // The name derives from the progressive, so another document with the same progressive means
    // the same name. A newly reserved progressive has passed this test above; here it matters for
    // a document that keeps its own.
    if (q.open() && q.value(0).toInt() > 0) c.nomiUsati.append(nome);
  }
  esito.rilievi = ControllaFatturaPA(documento, c);
  const bool rifiuti = ContieneRifiuti(esito.rilievi);
  QStringList report;
  if (!righe.isEmpty()) report.append(ReportValidazioneFatturaPA(righe, shared::ModalitaSviluppo()));
  if (!esito.rilievi.isEmpty()) report.append(TestoRilievi(esito.rilievi));
  esito.report = report.join(S("\r\n"));
  // Findings that are not refusals appear in the report but leave the file valid.
  esito.stato = valido && !rifiuti ? StatoFileFatturaPA::Valido : StatoFileFatturaPA::NonValido;

  // What the archive keeps of the transmission, now that the file exists.
  auto aggiorna = [&](const QString& sql, const QVariantList& p) {
    db::Query u(&dati);
    u.setSql(sql);
    for (const QVariant& v : p) u.addBind(v);
    return u.exec(&errore);
  };
  bool ok = true;
  const QString allegati = ElencoAllegatiFatturaPA(d.allegati);
  // The attachment list and the reference invoice are stored for a test file too; only the
  // progressive depends on nuovoProgressivo.
  if (ok && allegati != d.documento.testo(S("ALLEGATI")))
    ok = aggiorna(S("UPDATE FATTURE SET ALLEGATI = ? WHERE IDUNICO = ?"), {allegati, id});
  if (ok && nuovoProgressivo) {
    QString storico = d.documento.testo(S("STORICOINVIOPA"));
    // The replaced progressive goes to the end of a tab-separated history: "12" with 41 stored
    // becomes "12", a tab, "41".
    if (memorizzato > 0) storico += (storico.isEmpty() ? QString() : S("\t")) + QString::number(memorizzato);
    ok = aggiorna(S("UPDATE FATTURE SET PROGRESSIVOINVIO = ?, STORICOINVIOPA = ? WHERE IDUNICO = ?"), {r.progressivo, storico, id}) &&
         aggiorna(S("UPDATE INTESTAZIONE SET PROGRESSIVOINVIO = ?"), {r.progressivo});
  }
  if (ok && r.fatturaRiferimento > 0)
    ok = aggiorna(S("UPDATE FATTURE SET FATTURARIF = ? WHERE IDUNICO = ?"), {r.fatturaRiferimento, id});
  if (!ok || !t.commit(&errore)) {
    // Without its progressive stored the file must not be sent.
    QFile::remove(percorso);
    // Clears path, state and report together, so the caller cannot take the removed file for a
    // usable one.
    esito = {};
    esito.errore = S("Non è stato possibile registrare il progressivo di invio: ") + errore;
  }
  return esito;
}

}  // namespace einvoice
