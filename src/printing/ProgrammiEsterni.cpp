/*
 * Launches the outside editors, Tivra for workbooks and Polvane for the other models, and writes
 * the XML list of variables that Tivra receives. The Comando functions just build a program path
 * with its arguments, and AvviaProgramma runs the result. The editing functions write the
 * variables first, then look for the program and start it, so the editor finds a fresh list.
 * Install folders are kept in static strings shared by the whole process.
 */
#include "printing/ProgrammiEsterni.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/settings/Registro.h"
#include "platform/xml/Documento.h"
#include "printing/WizardTivra.h"
#include "shared/documenti/ElenchiVariabili.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

namespace printing {

namespace {

// Empty until ImpostaAvviatoreProgrammi fills it; while empty, AvviaProgramma uses QProcess.
AvviatoreProgrammi& avviatore() {
  static AvviatoreProgrammi a;
  return a;
}

// Reads the registry while the shared string is empty and stores what it finds there through the
// reference. A found folder is therefore kept, while a missing one is looked up again at each
// call, so a program installed meanwhile is noticed without a restart.
QString leggiBinPath(QString& globale, const char* chiave) {
  if (globale.isEmpty()) {
    settings::Registro r(!shared::RegistroScrivibile);
    if (r.openKey(QString::fromLatin1(chiave))) globale = r.readString(QStringLiteral("BinPath"));
  }
  return globale;
}

// Shows the wait cursor for the life of the object. Qt stacks override cursors, so each set needs
// exactly one restore; a copy would restore twice, hence no copying.
struct Clessidra {
  Clessidra() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~Clessidra() { QGuiApplication::restoreOverrideCursor(); }
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;
};

QString programmaTivra(const QString& cartella) { return cartella + QStringLiteral("/Tivra.exe"); }
QString programmaPolvane(const QString& cartella) { return cartella + QStringLiteral("/Polvane.exe"); }
// The folder is tested first because an empty one would give a path such as "/Tivra.exe", at the
// root of the drive.
bool installato(const QString& cartella, const QString& programma) { return !cartella.isEmpty() && QFileInfo(programma).isFile(); }

// The dictionary's field names of a table, in ascending order.
QStringList campi(db::Session& sistema, const QString& tabella) {
  QStringList l;
  db::Query q(&sistema);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NOMECAMPO FROM TABELLE WHERE NOMETABELLA = ?"));
  q.addBind(tabella);
  // A failed query gives an empty list, the same as a table without fields.
  if (q.open())
    for (; !q.eof(); q.next()) l << q.value(0).toString().trimmed().toUpper();
  l.removeAll(QString());
  l.removeDuplicates();
  return l;
}

}  // namespace

// Returned by reference, so a caller can also set or clear the folder that LeggiBinPathTivra uses.
QString& BinPathTivra() {
  static QString s;
  return s;
}
QString& BinPathPolvane() {
  static QString s;
  return s;
}
QString LeggiBinPathTivra() { return leggiBinPath(BinPathTivra(), "\\SOFTWARE\\Roviv\\Tivra"); }
QString LeggiBinPathPolvane() { return leggiBinPath(BinPathPolvane(), "\\SOFTWARE\\Roviv\\Polvane"); }

ComandoProgramma ComandoModificaXlsx(const QString& cartella, const QString& modello, const QString& variabili) {
  // Switch and path form one argument, so spaces in the path don't split it.
  return {programmaTivra(cartella), {modello, QStringLiteral("/VARIABILI:") + variabili}};
}

ComandoProgramma ComandoModificaRoviv(const QString& cartella, const QString& modello, const QString& cartellaSistema,
                                      const QString& cartellaModelli) {
  return {programmaPolvane(cartella), {modello, QStringLiteral("/REDURUDURO:") + cartellaSistema, QStringLiteral("/DEFDIR:") + cartellaModelli}};
}

ComandoProgramma ComandoApriXlsx(const QString& cartella, const QString& file) { return {programmaTivra(cartella), {file}}; }

void ImpostaAvviatoreProgrammi(AvviatoreProgrammi a) { avviatore() = std::move(a); }

// True means the program was started, not that it finished: it runs detached and nothing waits for
// it.
bool AvviaProgramma(const ComandoProgramma& c) {
  if (avviatore()) return avviatore()(c);
  return QProcess::startDetached(c.programma, c.argomenti, QString());
}

// Builds one node per table from the dictionary's fields plus the fixed extras, then saves it; the
// result and the reason come from the save.
bool ScriviFileVariabiliXML(db::Session& sistema, const QString& file, QString* errore) {
  struct Nodo {
    const char* tabella;
    QChar prefisso;
    const char* campiDi;  // the table whose fields it lists, empty for none
    QStringList extra;
    int suffissi = 0;  // each field repeated with the suffixes 1 to n
  };
  // SPESEESENTI, ONORARI and SPESE list the fields of DETTAGLI under their own names, while
  // ACCONTI reads no dictionary table and has just its two extras.
  const QList<Nodo> nodi{
      {"SOGGETTI", QLatin1Char('#'), "SOGGETTI", {}},
      {"INTESTAZIONE", QLatin1Char('#'), "INTESTAZIONE", {QStringLiteral("IBANSPAZIATO")}},
      {"FATTURE", QLatin1Char('#'), "FATTURE",
       {QStringLiteral("ALIQUOTAIVA"), QStringLiteral("DATAAPERTURAPRATICA"), QStringLiteral("NUMPRATICA"), QStringLiteral("PERCSCONTO"),
        QStringLiteral("PRESTAZIONILORDO"), QStringLiteral("PRESTAZIONINETTO"), QStringLiteral("TIPOFATTURA"),
        QStringLiteral("TOTALEANTICIPAZIONI"), QStringLiteral("TOTALESPESE")}},
      {"RIEPILOGOIVA", QLatin1Char('#'), "RIEPILOGOIVA", {}, 5},
      {"DETTAGLI", QLatin1Char('$'), "DETTAGLI",
       {QStringLiteral("ANTICIPAZIONI"), QStringLiteral("ONORARI"), QStringLiteral("SPESEALL"), QStringLiteral("SPESE")}},
      {"SPESEESENTI", QLatin1Char('$'), "DETTAGLI", {}},
      {"ONORARI", QLatin1Char('$'), "DETTAGLI", {}},
      {"SPESE", QLatin1Char('$'), "DETTAGLI", {}},
      {"ACCONTI", QLatin1Char('$'), "", {QStringLiteral("DESCRIZIONE"), QStringLiteral("IMPORTO")}},
  };
  xml::Documento doc = xml::Documento::nuovo(QStringLiteral("Variabili"));
  xml::Nodo radice = doc.radice();
  radice.aggiungiFiglio(QStringLiteral("SOFTWARE"), QStringLiteral("VAZU Studio Tecnico"));
  xml::Nodo tabelle = radice.aggiungiFiglio(QStringLiteral("TABELLE"));
  for (const Nodo& n : nodi) {
    QStringList nomi;
    const QStringList base = *n.campiDi ? campi(sistema, QString::fromLatin1(n.campiDi)) : QStringList();
    for (const QString& c : base) {
      if (n.suffissi == 0) nomi << c;
      // With suffixes the bare name is left out: a field IMPONIBILE is listed as IMPONIBILE1 to
      // IMPONIBILE5.
      for (int i = 1; i <= n.suffissi; ++i) nomi << c + QString::number(i);
    }
    nomi << n.extra;
    // An extra may already be in the dictionary, so duplicates go after the two lists are joined.
    nomi.removeDuplicates();
    nomi.sort();
    xml::Nodo t = tabelle.aggiungiFiglio(QString::fromLatin1(n.tabella));
    // Each name gets a CAMPI node of its own. The prefix is part of the name but the table is not,
    // so IBANSPAZIATO appears as "#IBANSPAZIATO" under INTESTAZIONE.
    for (const QString& nome : nomi) t.aggiungiFiglio(QStringLiteral("CAMPI")).aggiungiFiglio(QStringLiteral("NOME"), n.prefisso + nome);
  }
  return doc.salva(file, xml::Formato::Leggibile, errore);
}

void ModificaModelloXlsx(const QString& modello, QWidget* genitore) {
  const QString variabili = shared::TempPath + QStringLiteral("/variabili.xml");
  QString e;
  // Without the list nothing is opened, whichever program would have been used.
  if (!ScriviFileVariabiliXML(shared::MainForm()->SessionSYSTEM, variabili, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere l'elenco delle variabili dei modelli."), e);
    return;
  }
  const QString cartella = LeggiBinPathTivra();
  if (installato(cartella, programmaTivra(cartella))) {
    if (!AvviaProgramma(ComandoModificaXlsx(cartella, modello, variabili)))
      shared::MessaggioErrore(QStringLiteral("Impossibile avviare il programma Tivra."), programmaTivra(cartella));
    // Leaves even after a failed start: the wizard is for a missing program, not for one that
    // doesn't run.
    return;
  }
  const QString risultato = EseguiWizardTivra(genitore);
  // An empty result and ANNULLAOP both end here without a message. EXCEL opens the model with
  // shared::ApriFile, and any other result is taken as a file path.
  if (risultato.isEmpty() || risultato == QLatin1String("ANNULLAOP")) return;
  if (risultato == QLatin1String("EXCEL")) {
    shared::ApriFile(modello);
    return;
  }
  // The downloaded installer is the studio's to start: its folder is shown.
  if (QFileInfo(risultato).isFile()) shared::ApriFile(QFileInfo(risultato).absolutePath());
}

bool ModificaModelloRoviv(const QString& modello, const QString& cartellaModelli) {
  {
    // The inner block ends the wait cursor before any message below can appear.
    Clessidra c;
    shared::ScriviFileVariabili();
  }
  const QString cartella = LeggiBinPathPolvane();
  if (!installato(cartella, programmaPolvane(cartella))) {
    shared::MostraMessaggio(QStringLiteral("Il programma di videoscrittura Polvane non è installato: impossibile modificare il modello."));
    return false;
  }
  if (AvviaProgramma(ComandoModificaRoviv(cartella, modello, shared::SystemPath, cartellaModelli))) return true;
  shared::MessaggioErrore(QStringLiteral("Impossibile avviare il programma Polvane."), programmaPolvane(cartella));
  return false;
}

void ApriFoglioCalcolo(const QString& file, const QString& tipoExcel) {
  // An empty type or "1" chooses Tivra. Any other leaves the folder empty, which installato
  // rejects, so the file goes to ApriFile; a missing Tivra or a failed start ends there too,
  // without a message.
  const QString cartella = tipoExcel.trimmed().isEmpty() || tipoExcel.trimmed() == QLatin1String("1") ? LeggiBinPathTivra() : QString();
  if (installato(cartella, programmaTivra(cartella)) && AvviaProgramma(ComandoApriXlsx(cartella, file))) return;
  shared::ApriFile(file);
}

}  // namespace printing
