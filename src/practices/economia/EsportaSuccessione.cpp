/*
 * Writes the succession of the open practice to a .KOPR file, has the external program turn it
 * into .KOPRX when the telematic model is wanted, and records the result among the practice's
 * documents. EseguiEsportazioneKopr drives the path: format, version check, file name, treatment
 * of an existing file, writing, conversion and registration. The refusals come before the writing,
 * so an export stopped by them adds no document row. The version reader, the process starter and
 * the waiting time live in function statics that the Imposta functions replace for later exports.
 */
#include "practices/economia/EsportaSuccessione.h"

#include "platform/settings/Registro.h"
#include "practices/economia/AnagraficaPratica.h"
#include "practices/economia/Successione.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "practices/form/SceltePratica.h"
#include "practices/routines/CartellePratica.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/FileSistema.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace practices {

namespace {

// Returned by reference so that the setter and the reader share one object, built at first use. It
// stays empty until a reader is set.
LettoreVersioneKopr& lettoreVersione() {
  static LettoreVersioneKopr l;
  return l;
}
AvvioComandoEsterno& avvioConversione() {
  static AvvioComandoEsterno a;
  return a;
}
int& attesaConversione() {
  static int ms = 120000;
  return ms;
}

// Without a reader the version is empty, which VersioneKoprSufficiente refuses because it does not
// split into four parts.
QString versioneProgramma(const QString& programma) {
  // The file version of a Windows program is not readable here.
  return lettoreVersione() ? lettoreVersione()(programma) : QString();
}

// The default start reports only that the process began, not that the conversion ended; this is
// why attendiFile polls for the output.
bool avvia(const ComandoEsterno& c) {
  if (avvioConversione()) return avvioConversione()(c);
  return QProcess::startDetached(c.programma, c.argomenti);
}

// A missing key gives an empty folder, and programmaKopr keeps it empty instead of building a path
// from the bare program name.
QString cartellaProgrammaKopr() {
  settings::Registro r(true);
  return r.openKey(ChiaveRegistroKopr()) ? r.readString(QStringLiteral("BinPath")) : QString();
}

QString programmaKopr(const QString& cartella) {
  return cartella.isEmpty() ? QString() : QDir(cartella).filePath(QStringLiteral("KOPR2.EXE"));
}

// The base folder is created when it is missing; the user's documents folder is used only when the
// setting is blank or the creation fails.
QString cartellaUscita() {
  const QString base = shared::CartellaPratiche();
  if (!base.trimmed().isEmpty() && (shared::EsisteCartella(base) || shared::CreaCartella(base))) return base;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Waits for the sibling's converted file, keeping the window alive.
bool attendiFile(const QString& file) {
  QElapsedTimer t;
  t.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool trovato = QFileInfo::exists(file);
  // Each pass handles events for up to 50 ms and then sleeps 50 ms. User input is held back, so no
  // second export can be started from the window during the wait.
  while (!trovato && t.elapsed() < attesaConversione()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    QThread::msleep(50);
    trovato = QFileInfo::exists(file);
  }
  QApplication::restoreOverrideCursor();
  return trovato;
}

// Returns false without a message when the documents table is closed or read-only; the exported
// file stays on disk either way.
bool registraDocumento(TPraticaForm& f, const QString& file, FormatoKopr formato) {
  db::Table& t = f.TableDOCUMENTI;
  if (!t.isActive() || t.isReadOnly()) return false;
  // A row still being edited is posted first, so that append does not start on top of it.
  if (t.state() != db::DataSetState::Browse) t.post();
  const QFileInfo fi(file);
  QString errore;
  if (!t.append()) return false;
  t.setValue(QStringLiteral("IDPRATICA"), f.nIDPratica());
  t.setValue(QStringLiteral("DATA"), shared::Oggi());
  t.setValue(QStringLiteral("NOMECOMPOSTO"), fi.fileName());
  t.setValue(QStringLiteral("PATHCOMPOSTO"), NormalizzaCartella(fi.absolutePath()));
  // The caller has already resolved Chiedi, so a value other than Modello4 means the telematic
  // model.
  t.setValue(QStringLiteral("TIPO"), formato == FormatoKopr::Modello4 ? 23 : 32);
  t.setValue(QStringLiteral("PADRE"), 0);
  // A refused row is cancelled, otherwise the table would stay in insert state.
  if (!t.post(&errore)) {
    t.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare il documento"), errore);
    return false;
  }
  // The key exists only after the post. The new row is made current before its ORDINE is set.
  t.moveToKey(t.lastInsertedKey());
  shared::ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
  f.aggiornaTabella(t, t.lastInsertedKey());
  return true;
}

}  // namespace

bool VersioneKoprSufficiente(const QString& versione) {
  const QStringList parti = versione.trimmed().split(QLatin1Char('.'));
  if (parti.size() != 4) return false;
  static const int minima[4] = {2, 0, 15, 78};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int n = parti[i].toInt(&ok);
    if (!ok || n < 0) return false;
    if (n != minima[i]) return n > minima[i];
  }
  return false;  // the same version is not enough
}

// The path is one list element, so the spaces in a name such as "Successione di ..." need no
// quoting.
ComandoEsterno ComandoConversioneKopr(const QString& cartellaProgramma, const QString& file) {
  return {programmaKopr(cartellaProgramma), {QDir::toNativeSeparators(file), QStringLiteral("/CT"), QStringLiteral("/S")}};
}

void ImpostaLettoreVersioneKopr(LettoreVersioneKopr lettore) { lettoreVersione() = std::move(lettore); }
void ImpostaAvvioConversioneKopr(AvvioComandoEsterno avvio) { avvioConversione() = std::move(avvio); }
void ImpostaAttesaConversioneKopr(int millisecondi) { attesaConversione() = millisecondi; }

// Trimming drops the space left at the end when the name is empty.
QString NomeFileSuccessione(const QString& cognome, const QString& nome) {
  return shared::RendiNomeFileValido(QString(QStringLiteral("Successione di ") + cognome + QLatin1Char(' ') + nome).trimmed(), {});
}

void EseguiEsportazioneKopr(TPraticaForm& f, FormatoKopr formato) {
  if (formato == FormatoKopr::Chiedi) {
    const int scelta = shared::EseguiStringListSelection(
        {QStringLiteral("Modello 4 (*.KOPR)"), QStringLiteral("Modello Telematico (*.KOPRX)")},
        QStringLiteral("Selezione formato file"), {}, false);
    // A negative choice means the selection was dismissed; nothing has been touched yet.
    if (scelta < 0) return;
    formato = scelta == 0 ? FormatoKopr::Modello4 : FormatoKopr::Telematico;
  }
  const QString cartellaKopr = cartellaProgrammaKopr();
  const QString programma = programmaKopr(cartellaKopr);
  const bool telematico = formato == FormatoKopr::Telematico;
  // An unknown program folder counts as an empty version, so the telematic export stops here too.
  if (telematico && !VersioneKoprSufficiente(programma.isEmpty() ? QString() : versioneProgramma(programma))) {
    shared::MostraMessaggio(QStringLiteral("Per completare l'esportazione della pratica in formato .KOPRX è necessario che sul "
                                           "computer sia installata almeno la versione 2.15s di KO.P.R. II"));
    return;
  }
  const QString cartella = cartellaUscita();
  TAnagrafica defunto;
  LeggiAnagraficaPerQualita(f.TablePARTI, f.TableSOGGETTI, defunto, QStringLiteral("de cuius"));
  QString nome;
  // With no "de cuius" among the parties the user is asked for a name. Dismissing that question
  // does not end the export: the proposed text is used.
  if (defunto.lEmpty) {
    const QString proposto = QStringLiteral("Successione di ");
    nome = shared::RendiNomeFileValido(
        shared::ChiediTesto(QStringLiteral("Esportazione in formato KO.P.R."), QStringLiteral("Nome file:"), proposto).value_or(proposto),
        {});
  } else {
    nome = NomeFileSuccessione(defunto.cCognomeRagSoc, defunto.cNome);
  }
  // The suffix keeps the intermediate file of the telematic model apart from a paper export of the
  // same person. The converted file has the same path plus an X: "... (Modello Telematico).KOPR"
  // becomes "... (Modello Telematico).KOPRX".
  QString file = QDir(cartella).filePath(nome + (telematico ? QStringLiteral(" (Modello Telematico).KOPR") : QStringLiteral(".KOPR")));
  const QString finale = telematico ? file + QLatin1Char('X') : file;
  // Answer 1 opens the existing file and ends without a new export or document row, 2 deletes it
  // and goes on, and other answers leave everything as it is.
  if (QFileInfo::exists(finale)) {
    switch (EseguiRicomponi(true)) {
      case 1: shared::ApriFile(finale); return;
      case 2:
        if (!QFile::remove(finale)) {
          shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il file ") + QDir::toNativeSeparators(finale));
          return;
        }
        break;
      default: return;
    }
  }
  // Pending changes to the succession are saved before the writer reads the tables.
  shared::SalvaDataSet(f.TableSUCCESSIONI);
  QString errore;
  if (!ScriviFileSuccessione(f.TablePARTI, f.TableSOGGETTI, file, f.TableSUCCESSIONI, f.TablePRATICHE, f.TableIMMOBILI, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Errore durante la conversione del file"), errore);
    return;
  }
  if (!telematico) {
    if (QFileInfo::exists(programma)) shared::ApriFile(file);
    else shared::MostraMessaggio(QStringLiteral("Per visualizzare la pratica esportata è necessario che nel computer sia installato KO.P.R."));
  } else if (avvia(ComandoConversioneKopr(cartellaKopr, file))) {
    // Once the converted file appears the intermediate one is removed, and the document row below
    // names the converted one. After a timeout the .KOPR file is kept and registered instead.
    if (attendiFile(finale)) {
      QFile::remove(file);
      file = finale;
    } else {
      shared::MessaggioAvviso(QStringLiteral("KO.P.R. II non ha prodotto il file del modello telematico: resta il file esportato ") +
                              QDir::toNativeSeparators(file));
    }
  }
  registraDocumento(f, file, formato);
}

void registraEsportazioneSuccessione() {
  CablaggioPratica::registraAzione(AzionePratica::ESPORTAZIONEKOPR, [](TPraticaForm& f) {
    // From the iter's print command the format is asked; from the menu it is the action's own.
    EseguiEsportazioneKopr(f, f.paginaCorrente() == PaginaPratica::Iter ? FormatoKopr::Chiedi : FormatoKopr::Modello4);
  });
  CablaggioPratica::registraAzione(AzionePratica::ESPORTAZIONEKOPRX,
                                   [](TPraticaForm& f) { EseguiEsportazioneKopr(f, FormatoKopr::Telematico); });
}

}  // namespace practices
