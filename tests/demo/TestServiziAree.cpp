// What the areas lend each other: after the program's own start-up registration and
// the main window, every entry of the shared service contracts is filled, but for
// the areas this edition does not have yet. The list below is checked against the
// contracts' headers, so a new entry cannot be forgotten.
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziFatturaElettronica.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/servizi/ServiziRegistroPratiche.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shell/Avvio.h"
#include "shell/MainForm.h"
#include "shell_main/Installazione.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <map>

namespace {

using shared::ServiziAree;

// One probe for a single entry of a contract. The two names are for matching and messages, while
// the callable does the checking. The pointers must refer to storage that lasts for the whole run;
// VOCE passes string literals, which do.
struct Voce {
  const char* contratto;
  const char* nome;
  // Reads the contract at the moment it is called, not when the Voce is built, so the answer
  // depends on what has been registered by then.
  std::function<bool()> fornita;
};

// Builds the text and the probe from the same tokens, so a misspelled entry name does not compile.
// The accessor and the contract name are separate arguments, however, and nothing here ties them
// together: entries such as componiTesti exist in several contracts, so a wrong pairing could
// compile and probe the wrong one. The explicit cast is needed because std::function converts to
// bool only explicitly, and a lambda returning bool would not accept it otherwise.
#define VOCE(accesso, Contratto, nome) \
  Voce { #Contratto, #nome, [] { return static_cast<bool>(ServiziAree::accesso().nome); } }

// Built on the first call and then shared by both loops of the test. Building it touches no
// service, since the lambdas are only stored, so it does not matter whether this happens before or
// after registration. A new entry of a contract needs a VOCE line here, with its accessor,
// contract and member name.
const QList<Voce>& voci() {
  static const QList<Voce> v{
      VOCE(azioniRecord, ServiziAzioniRecord, tipoDocumento),
      VOCE(azioniRecord, ServiziAzioniRecord, nuovoDocumento),
      VOCE(azioniRecord, ServiziAzioniRecord, dettaglioFatturaPassiva),
      VOCE(azioniRecord, ServiziAzioniRecord, apriPagina),
      VOCE(azioniRecord, ServiziAzioniRecord, inserisciVoceRegistro),
      VOCE(azioniRecord, ServiziAzioniRecord, dettaglioRegistro),
      VOCE(azioniRecord, ServiziAzioniRecord, dettaglioDocumentoIdentita),
      VOCE(azioniRecord, ServiziAzioniRecord, inserisciEvento),
      VOCE(azioniRecord, ServiziAzioniRecord, inputMultiploOre),
      VOCE(azioniRecord, ServiziAzioniRecord, componiDocumentoIncarico),
      VOCE(telefonia, ServiziTelefonia, linee),
      VOCE(importazioneArchivi, ServiziImportazioneArchivi, importaVazuSt),
      VOCE(importazioneArchivi, ServiziImportazioneArchivi, importaUfficius),
      VOCE(catasto, ServiziCatasto, coefficienteKOMI),
      VOCE(catasto, ServiziCatasto, fattoreSuperficieKOMI),
      VOCE(catasto, ServiziCatasto, fattorePianoKOMI),
      VOCE(catasto, ServiziCatasto, valoreUnitarioOMI),
      VOCE(contabilita, ServiziContabilita, registraEmissioneParcella),
      VOCE(contabilita, ServiziContabilita, controllaDataDocumento),
      VOCE(contabilita, ServiziContabilita, registraIncassoParcella),
      VOCE(contabilita, ServiziContabilita, riscriviEmissioneParcella),
      VOCE(contabilita, ServiziContabilita, idContoDaCodice),
      VOCE(contabilita, ServiziContabilita, eseguiPagamentoFattura),
      VOCE(contabilita, ServiziContabilita, eseguiTabellaCodIVA),
      VOCE(contabilita, ServiziContabilita, aggiornaSaldoDovutoPratica),
      VOCE(contabilita, ServiziContabilita, ivaDifferitaIncassata),
      VOCE(contabilita, ServiziContabilita, invioLiquidazioneIVA),
      VOCE(contabilita, ServiziContabilita, spesometroTrimestrale),
      VOCE(fattureRicevute, ServiziFattureRicevute, dettaglioFatturaPassivaDaXML),
      VOCE(fattureRicevute, ServiziFattureRicevute, confrontaDatiFatturaXML),
      VOCE(fattureRicevute, ServiziFattureRicevute, chiediSezionale),
      VOCE(fattureRicevute, ServiziFattureRicevute, selectFatture),
      VOCE(fattureRicevute, ServiziFattureRicevute, dettaglioRegistro),
      VOCE(fatturaElettronica, ServiziFatturaElettronica, generaFile),
      VOCE(pagineContabili, ServiziPagineContabili, stampaContabile),
      VOCE(pagineContabili, ServiziPagineContabili, stampaRegistrata),
      VOCE(pagineContabili, ServiziPagineContabili, inputDataVersamentoRA),
      VOCE(pagineContabili, ServiziPagineContabili, dettaglioMovimento),
      VOCE(pagineContabili, ServiziPagineContabili, movimentoGuidato),
      VOCE(pagineContabili, ServiziPagineContabili, movimentoGuidatoConDati),
      VOCE(pagineContabili, ServiziPagineContabili, registraSpese),
      VOCE(pagineContabili, ServiziPagineContabili, dettaglioCespite),
      VOCE(pagineContabili, ServiziPagineContabili, ricalcolaCespite),
      VOCE(pagineContabili, ServiziPagineContabili, stampaPianoDeiConti),
      VOCE(pagineContabili, ServiziPagineContabili, riepilogoMovimenti),
      VOCE(pagineContabili, ServiziPagineContabili, dettaglioParcella),
      VOCE(pagineContabili, ServiziPagineContabili, eseguiIncassoParcella),
      VOCE(pagineContabili, ServiziPagineContabili, registroProtocolli),
      VOCE(pagineContabili, ServiziPagineContabili, importaFatturaElettronica),
      VOCE(pagineContabili, ServiziPagineContabili, dettaglioFatturaPassivaDaXML),
      VOCE(parcelle, ServiziParcelle, selectFatture),
      VOCE(parcelle, ServiziParcelle, giveMeDate),
      VOCE(parcelle, ServiziParcelle, quoteCassaPrev),
      VOCE(parcelle, ServiziParcelle, tabellaStudiSettore),
      VOCE(pratiche, ServiziPratiche, numeroArchivioPratica),
      VOCE(pratiche, ServiziPratiche, inserisciVoceRegistroPratica),
      VOCE(pratiche, ServiziPratiche, aggiornaSaldoDovutoPratica),
      VOCE(pratiche, ServiziPratiche, totaleAcconti),
      VOCE(pratiche, ServiziPratiche, tabellaUffici),
      VOCE(pratiche, ServiziPratiche, archiviASL),
      VOCE(pratiche, ServiziPratiche, viewImg),
      VOCE(pratiche, ServiziPratiche, verificaCartellaDocumenti),
      VOCE(pratiche, ServiziPratiche, editorSpesa),
      VOCE(pratiche, ServiziPratiche, selezioneAdempimenti),
      VOCE(pratiche, ServiziPratiche, voceCollegata),
      VOCE(pratiche, ServiziPratiche, eliminaVoce),
      VOCE(pratiche, ServiziPratiche, segnaVoceFatta),
      VOCE(pratiche, ServiziPratiche, modificaVoce),
      VOCE(pratiche, ServiziPratiche, filtraToDoListUtente),
      VOCE(pratiche, ServiziPratiche, chiediProtocollo),
      VOCE(pratiche, ServiziPratiche, componiTesti),
      VOCE(pratiche, ServiziPratiche, importaVisure),
      VOCE(pratiche, ServiziPratiche, esportaImmobiliExcelWord),
      VOCE(pratiche, ServiziPratiche, esportazioneDocfa),
      VOCE(pratiche, ServiziPratiche, esportazioneDocte),
      VOCE(pratiche, ServiziPratiche, tabellaBancheF23F24),
      VOCE(pratiche, ServiziPratiche, webBrowserRovivOMI),
      VOCE(pratiche, ServiziPratiche, stimaTipologiaOMIMancante),
      VOCE(pratiche, ServiziPratiche, repertorioTelematico),
      VOCE(pratiche, ServiziPratiche, stampaCopertine),
      VOCE(pratiche, ServiziPratiche, stampaIter),
      VOCE(pratiche, ServiziPratiche, stampaPerizia),
      VOCE(pratiche, ServiziPratiche, stampaBrogliaccioImmobili),
      VOCE(pratiche, ServiziPratiche, stampaQuotazioneOMI),
      VOCE(pratiche, ServiziPratiche, stampaRegistroPratica),
      VOCE(pratiche, ServiziPratiche, stampaModelloEdilizio),
      VOCE(pratiche, ServiziPratiche, verificaCartellaDocumenti),
      VOCE(pratiche, ServiziPratiche, eseguiDatiUfficioTecnico),
      VOCE(registroPratiche, ServiziRegistroPratiche, registroPratiche),
      VOCE(registroPratiche, ServiziRegistroPratiche, selezionaIter),
      VOCE(registroPratiche, ServiziRegistroPratiche, impostaOreTimer),
      VOCE(registroPratiche, ServiziRegistroPratiche, imputaSpese),
      VOCE(registroPratiche, ServiziRegistroPratiche, stampaElencoPratiche),
      VOCE(registroPratiche, ServiziRegistroPratiche, stampaSpesePratiche),
      VOCE(registroPratiche, ServiziRegistroPratiche, stampaSpeseSoggetto),
      VOCE(registroPratiche, ServiziRegistroPratiche, wizardIncarico),
      VOCE(stampe, ServiziStampe, stampaParcella),
      VOCE(stampe, ServiziStampe, stampaCopertina),
      VOCE(stampe, ServiziStampe, importaDXF),
      VOCE(stampe, ServiziStampe, ricostruisciTabella),
      VOCE(stampe, ServiziStampe, definizioneModello),
      VOCE(stampe, ServiziStampe, registraEmissione),
      VOCE(stampe, ServiziStampe, componiTesti),
      VOCE(stampe, ServiziStampe, partitaDoppia),
      VOCE(stampe, ServiziStampe, mailer),
      VOCE(stampe, ServiziStampe, modelloParcellaDiFabbrica),
      VOCE(ufficio, ServiziUfficio, creaTabellaDocumento),
      VOCE(ufficio, ServiziUfficio, componiTesti),
      VOCE(ufficio, ServiziUfficio, circolari),
      VOCE(ufficio, ServiziUfficio, finestraDocumento),
      VOCE(ufficio, ServiziUfficio, stampaRegistro),
      VOCE(ufficio, ServiziUfficio, componiDocumentiVQT),
  };
  return v;
}

// The entries whose area this edition does not have yet, with that area: they stay
// empty, and the commands that need them are off.
const std::map<QString, const char*>& areeMancanti() {
  static const std::map<QString, const char*> m{};
  return m;
}

// Every std::function entry of every contract struct in the shared headers.
QSet<QString> vociDeiContratti() {
  QSet<QString> r;
  const QDir shared(QStringLiteral(QUORLEN_SOURCE_DIR "/src/shared/servizi"));
  // The body ends at the first "};" that starts a line, so an indented closing brace inside the
  // struct does not cut it short. The dot has to match newlines for the body to span several
  // lines. The opening brace must follow the name directly: a struct with a base class is not
  // recognised.
  const QRegularExpression contratto(QStringLiteral(R"(struct (Servizi\w+)\s*\{(.*?)\n\};)"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression commento(QStringLiteral("//[^\n]*"));
  // Excluding the semicolon keeps a match inside one declaration. The lazy part grows until a ">"
  // is followed by a name and a semicolon: in "std::function<void(QList<int>)> apri;" the first
  // ">" is followed by ")", so the match goes on to the second and captures "apri". An entry with
  // an initialiser before the semicolon is not captured.
  const QRegularExpression voce(QStringLiteral(R"(std::function<[^;]*?>\s*(\w+)\s*;)"),
                                QRegularExpression::DotMatchesEverythingOption);
  for (const QString& nome : shared.entryList({QStringLiteral("Servizi*.h")}, QDir::Files)) {
    QFile f(shared.filePath(nome));
    // A header that cannot be opened is reported and the loop goes on with empty text. The fatal
    // ASSERT form cannot be used here, as it needs a function returning void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    const QString testo = QString::fromUtf8(f.readAll());
    for (auto c = contratto.globalMatch(testo); c.hasNext();) {
      const auto m = c.next();
      QString corpo = m.captured(2);
      // Must come before the search for entries: a commented-out declaration would otherwise count
      // as an entry, and a semicolon in a remark could break a match.
      corpo.remove(commento);
      // The contract name is part of the key because different contracts share entry names;
      // componiTesti alone appears in ServiziPratiche, ServiziStampe and ServiziUfficio.
      for (auto v = voce.globalMatch(corpo); v.hasNext();) r.insert(m.captured(1) + QLatin1Char('.') + v.next().captured(1));
    }
  }
  return r;
}

TEST_F(Installazione, OgniServizioDelleAreePresentiEFornito) {
  // Registration and window come before any probe, because fornita() sees only what is filled at
  // that moment. The window stays alive until the end of the test, so the probes run while it
  // exists.
  shell::RegistraAree();
  shell::MainForm f;

  // A set, so an entry listed twice counts once in the comparison; the last loop simply probes it
  // twice.
  QSet<QString> elencate;
  for (const Voce& v : voci()) elencate.insert(QString::fromLatin1(v.contratto) + QLatin1Char('.') + QLatin1String(v.nome));
  const QSet<QString> dichiarate = vociDeiContratti();
  // Guards the text parsing: a wrong folder or a changed layout would leave the set empty or
  // nearly so, and the first comparison would then pass without checking anything. Being fatal, it
  // stops here instead of reporting the listed entries one by one as undeclared. Exactly 80
  // entries is already a failure.
  ASSERT_GT(dichiarate.size(), 80);
  for (const QString& d : dichiarate) EXPECT_TRUE(elencate.contains(d)) << "voce non elencata qui: " << d.toStdString();
  // The listed members exist, or the list would not compile, so a failure here points to a
  // contract name that does not go with its accessor, or to a declaration the patterns cannot
  // read.
  for (const QString& e : elencate) EXPECT_TRUE(dichiarate.contains(e)) << "voce non più dichiarata: " << e.toStdString();

  for (const Voce& v : voci()) {
    const QString nome = QString::fromLatin1(v.contratto) + QLatin1Char('.') + QLatin1String(v.nome);
    const auto mancante = areeMancanti().find(nome);
    // The expectation is reversed for an entry in areeMancanti(): once its area fills it, the test
    // fails until the key is removed, so the list of exceptions cannot go stale.
    if (mancante == areeMancanti().end())
      EXPECT_TRUE(v.fornita()) << nome.toStdString() << " è chiamato ma nessuna area lo fornisce";
    else
      EXPECT_FALSE(v.fornita()) << nome.toStdString() << " ora è fornito (" << mancante->second
                                << "): toglierlo dalle aree mancanti";
  }
}

}  // namespace
