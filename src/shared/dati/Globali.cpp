/*
 * Holds the state the program shares: paths and flags as plain globals, and a pointer to the one
 * DatiMainForm through which the common tables are reached. MainForm() gives null until
 * ImpostaMainForm() has been handed an object, and again once that object is destroyed.
 */
#include "shared/dati/Globali.h"

namespace shared {

QString SystemPath;
QString BinPath;
QString TempPath;
QString CommonPath;
QString CartellaDocumenti;
QString CartellaProgrammaTesti;
QString CartellaProgrammaFoglio;
qint32 AnnoContabile = 0;
bool ModalitaServer = false;
QString PercorsoDatabaseServer;
QString TitoloProgramma;
bool RegistroScrivibile = false;
double FattoreScalaSchermo = 0;
bool AgendaAggiornabile = false;

QStringList Percorsi() {
  return {SystemPath, BinPath, TempPath, CommonPath, CartellaDocumenti, CartellaProgrammaTesti, CartellaProgrammaFoglio};
}

namespace {
DatiMainForm* gMainForm = nullptr;
}

DatiMainForm::DatiMainForm() = default;
// Tables are closed here while both sessions still exist. The shared pointer is cleared only if it
// still names this object, so another one registered meanwhile stays in place.
DatiMainForm::~DatiMainForm() {
  for (db::Table* t : tabelle()) t->close();
  if (gMainForm == this) gMainForm = nullptr;
}

QString DatiMainForm::DatabaseDati() const {
  return TableSETTAGGI.isActive() ? TableSETTAGGI.value(QStringLiteral("DATABASE")).toString() : QString();
}

QList<db::Table*> DatiMainForm::tabelle() {
  return {&TableSETTAGGI, &TableUTENTECORRENTE, &TableSOGGETTI,  &TableUTENTI,        &TableUTENTEAGENDA,
          &TableGRUPPI,   &TableFATTURE,        &TableRUOLI,     &TableDOCIDENTITA,   &TableTABELLAIVA,
          &TableLABEL,    &TableSCHEDULER,      &TableTODOLIST,  &TableCOMUNI,        &TableCOMUNIFORLOOKUP,
          &TableVERSIONE, &TableSCHEDULERELENCO, &TableTXTSEARCH};
}

DatiMainForm* MainForm() { return gMainForm; }
void ImpostaMainForm(DatiMainForm* dati) { gMainForm = dati; }

}  // namespace shared
