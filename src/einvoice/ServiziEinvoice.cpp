#include "einvoice/ServiziEinvoice.h"

#include "einvoice/ArchivioFatturaPA.h"
#include "einvoice/ConfrontoFornitore.h"
#include "einvoice/DettaglioAltriIBAN.h"
#include "einvoice/ImportaFattureRicevute.h"
#include "einvoice/MailerFatturaPA.h"
#include "einvoice/RichiesteFatturaPA.h"
#include "einvoice/ScritturaFatturaPA.h"
#include "einvoice/WizardFatturaPA.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziStampe.h"

#include <QDir>
#include <QFileInfo>

namespace einvoice {

shared::FileFatturaPA GeneraFileFatturaPA(db::Session& dati, const shared::RichiestaFileFatturaPA& r, db::Session* sistema) {
  shared::FileFatturaPA esito;
  DatiFatturaPA d;
  if (!CaricaDatiFatturaPA(dati, r.documento, r.fatturaRiferimento, &d, &esito.errore, sistema)) return esito;
  qint64 progressivo = r.progressivo;
  if (progressivo <= 0) {
    const qint64 proprio = d.documento.intero(QStringLiteral("PROGRESSIVOINVIO"));
    progressivo = proprio == 0 || r.nuovoInvio ? d.studio.intero(QStringLiteral("PROGRESSIVOINVIO")) + 1 : proprio;
  }
  ScelteFatturaPA s;
  s.tipoDocumento = r.tipoDocumento;
  s.progressivo = progressivo;
  s.prova = r.prova;
  xml::Documento doc;
  ProblemaFatturaPA problema;
  if (!GeneraXMLFatturaPA(d, s, &doc, &problema)) {
    esito.errore = problema.messaggio;
    return esito;
  }
  RichiestaArchiviazione a;
  a.progressivo = progressivo;
  a.nuovoInvio = r.nuovoInvio;
  a.prova = r.prova;
  a.fatturaRiferimento = r.fatturaRiferimento;
  const EsitoArchiviazione e = ArchiviaFatturaPA(dati, d, doc, a);
  esito.file = e.file;
  esito.valido = e.stato == StatoFileFatturaPA::Valido;
  esito.report = e.report;
  esito.errore = e.errore;
  return esito;
}

namespace {

// The client of an e-invoice file, from the progressive its protocol folder is named
// after (".../PR/2021/000042/<file>"); 0 when the folder says nothing.
qint64 ClienteDelFile(db::Session& dati, const QString& file) {
  bool ok = false;
  const qint64 progressivo = QFileInfo(file).absoluteDir().dirName().toLongLong(&ok);
  if (!ok || progressivo <= 0) return 0;
  return db::scalar(dati, QStringLiteral("SELECT MIN(CODICECLIENTE) FROM FATTURE WHERE PROGRESSIVOINVIO = ?"), {progressivo})
      .toLongLong();
}

}  // namespace

void registraServizi() {
  shared::ServiziAree::fatturaElettronica().generaFile = [](const shared::RichiestaFileFatturaPA& r) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return shared::FileFatturaPA{{}, false, {}, QStringLiteral("Archivio non aperto")};
    return GeneraFileFatturaPA(m->SessionDATA, r, &m->SessionSYSTEM);
  };
  // The fee notes' e-invoice commands.
  shared::IngressiFatturaElettronica& fe = shared::ingressiFatturaElettronica();
  fe.wizard = [](qint64 documento, bool nuovoInvio) -> QString {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return {};
    return EseguiWizardFatturaElettronica(m->SessionDATA, documento, nuovoInvio, &m->SessionSYSTEM);
  };
  fe.mailer = [](const QString& allegato, const QString& testo, bool fatturaElettronica, qint64 soggetto,
                 const QString& destinatario, bool pec) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return false;
    if (fatturaElettronica && soggetto <= 0) soggetto = ClienteDelFile(m->SessionDATA, allegato);
    return EseguiMailer(m->SessionDATA, allegato, testo, fatturaElettronica, pec, destinatario, soggetto);
  };
  fe.altreCoordinateBancarie = [](QWidget* parent) {
    if (shared::DatiMainForm* m = shared::MainForm()) EseguiDettaglioAltriIBAN(m->SessionDATA, false, parent);
  };
  // The print dialog's mail items.
  shared::ServiziAree::stampe().mailer = [](const QString& file, const QString& oggetto, bool fatturaElettronica, bool pec,
                                            const QString& destinatario, const QString& cliente) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return false;
    return EseguiMailer(m->SessionDATA, file, oggetto, fatturaElettronica, pec, destinatario, cliente.toLongLong());
  };
  // The accounting page's import command and drop.
  shared::ServiziAree::pagineContabili().importaFatturaElettronica = [](QWidget* pagina, const QStringList& file) -> qint64 {
    shared::DatiMainForm* m = shared::MainForm();
    return m ? ImportaFattureElettroniche(m->SessionDATA, file, pagina) : 0;
  };
  // The purchase editors' "Dati fornitore": the supplier row the reader put in its work table.
  shared::ServiziAree::fattureRicevute().confrontaDatiFatturaXML = [](qint64 fornitore, const QString& tabellaSoggetti,
                                                                     qint64 codiceXml) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m || fornitore <= 0 || tabellaSoggetti.isEmpty()) return;
    db::Table t;
    t.setSession(&m->SessionDATA);
    t.setMemory(true);
    t.setTableName(tabellaSoggetti);
    if (!t.open() || !t.locate(QStringLiteral("CODICE"), {codiceXml})) return;
    QVariantMap valori;
    const QStringList nomi = t.fieldNames();
    for (int i = 0; i < nomi.size(); ++i) valori.insert(nomi.at(i).toUpper(), t.value(i));
    t.close();
    EseguiConfrontaDatiFatturaXML(m->SessionDATA, Record(valori), fornitore, shared::FinestraPrincipale());
  };
  fe.chiediFatturaPA = [] { return EseguiChiediFatturaPA(); };
  fe.chiediFatturaPAInvio = [](const QString& file, const QString& tipo, bool prova) {
    return EseguiChiediFatturaPAInvio(file, tipo, prova);
  };
}

}  // namespace einvoice
