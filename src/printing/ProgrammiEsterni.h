#pragma once
// The maker's text program and spreadsheet program, which live outside this
// program: where they are (the value "BinPath" of their registry keys, read on
// first use), the command lines that open a print template in them, and the
// variables file the spreadsheet program offers while a template is edited.
// Programs are started with an argument list and an empty working folder, never
// through a shell.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace db {
class Session;
}

namespace printing {

// The program folders, empty while the program is not known to be installed.
QString& BinPathTivra();
QString& BinPathPolvane();
// The folder, read from the registry while it is still empty.
QString LeggiBinPathTivra();
QString LeggiBinPathPolvane();

struct ComandoProgramma {
  QString programma;
  QStringList argomenti;
  bool operator==(const ComandoProgramma&) const = default;
};

// The spreadsheet program on a template, with the variables file it offers.
ComandoProgramma ComandoModificaXlsx(const QString& cartellaProgramma, const QString& modello, const QString& variabili);
// The text program on a template, with the system folder (its lists of variables) and the models' folder.
ComandoProgramma ComandoModificaRoviv(const QString& cartellaProgramma, const QString& modello, const QString& cartellaSistema,
                                      const QString& cartellaModelli);
// The spreadsheet program on a filled workbook.
ComandoProgramma ComandoApriXlsx(const QString& cartellaProgramma, const QString& file);

// Starts a program detached; tests put a stand-in that records the command.
using AvviatoreProgrammi = std::function<bool(const ComandoProgramma&)>;
void ImpostaAvviatoreProgrammi(AvviatoreProgrammi avviatore);
bool AvviaProgramma(const ComandoProgramma& comando);

// "variabili.xml": the template variables by table (UTF-8, indented).
bool ScriviFileVariabiliXML(db::Session& sistema, const QString& file, QString* errore = nullptr);

// "Modifica" of a spreadsheet template: the variables file, then the spreadsheet
// program when it is installed, else the wizard that offers it or the default
// application. A downloaded installer is never started: its folder is opened.
void ModificaModelloXlsx(const QString& modello, QWidget* genitore = nullptr);
// "Modifica" of a text-program template, with the folder of the models.
bool ModificaModelloRoviv(const QString& modello, const QString& cartellaModelli);

// Opens a filled workbook: in the maker's spreadsheet program when the studio chose
// it (TIPOEXCEL empty or 1) and it is installed, else in the default application.
void ApriFoglioCalcolo(const QString& file, const QString& tipoExcel);

}  // namespace printing
