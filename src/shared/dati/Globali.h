#pragma once
// The program-wide variables and the main window's shared data. The shell fills
// them at start-up and login; every area reads them here without linking the shell.
// Paths are kept without a trailing separator; users append "/" and a name.

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QString>
#include <QStringList>

class QProgressBar;
class QWidget;

namespace shared {

extern QString SystemPath;              // system tables, data dictionary, refresh scripts
extern QString BinPath;                 // program folder
extern QString TempPath;                // temporary folder, generated files
extern QString CommonPath;              // folder shared by the maker's programs
extern QString CartellaDocumenti;       // the user's documents folder
extern QString CartellaProgrammaTesti;  // the text-composition program (empty when missing)
extern QString CartellaProgrammaFoglio; // the spreadsheet program (empty when missing)
extern qint32 AnnoContabile;
extern bool ModalitaServer;
extern QString PercorsoDatabaseServer;
extern QString TitoloProgramma;
extern bool RegistroScrivibile;
extern double FattoreScalaSchermo;
extern bool AgendaAggiornabile;

// The seven paths in their fixed order: system, program, temporary, common,
// documents, text program, spreadsheet program.
QStringList Percorsi();

// Version of the archive this program writes.
inline constexpr const char* VersioneProgramma = "2.21b";

// The main window's data: sessions, the settings row and the tables many forms
// share. One instance, owned by the shell's main window for the whole run.
class DatiMainForm {
 public:
  DatiMainForm();
  ~DatiMainForm();

  db::Session SessionDATA{QStringLiteral("Session_DATA")};
  db::Session SessionSYSTEM{QStringLiteral("Session_SYSTEM")};

  db::Table TableSETTAGGI;         // SETTAGGI of the system folder, open for the whole run
  db::Table TableUTENTECORRENTE;   // SOGGETTI, "LoginIndex", ranged on the signed-in user
  db::Table TableSOGGETTI;
  db::Table TableUTENTI;
  db::Table TableUTENTEAGENDA;
  db::Table TableGRUPPI;
  db::Table TableFATTURE;
  db::Table TableRUOLI;
  db::Table TableDOCIDENTITA;
  db::Table TableTABELLAIVA;
  db::Table TableLABEL;
  db::Table TableSCHEDULER;
  db::Table TableTODOLIST;
  db::Table TableCOMUNI;
  db::Table TableCOMUNIFORLOOKUP;
  db::Table TableVERSIONE;
  db::Table TableSCHEDULERELENCO;
  db::Table TableTXTSEARCH;
  db::Query QueryREGISTRO;
  db::Query QueryREGISTRO_TDL;
  db::Query QueryPRATICHE;

  QWidget* finestra = nullptr;           // the main window widget, when there is one
  QProgressBar* ProgressBar1 = nullptr;  // status-bar progress bar other forms borrow

  // SETTAGGI.DATABASE: the archive folder, or the database name on the server.
  QString DatabaseDati() const;
  // Every table above, for the routines that walk the main window's tables.
  QList<db::Table*> tabelle();
};

DatiMainForm* MainForm();
void ImpostaMainForm(DatiMainForm* dati);  // the shell sets it once; nullptr at the end

}  // namespace shared
