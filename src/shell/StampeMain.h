#pragma once
// The main window's print, composition, export, import and tax-file actions: each
// works on the subject, list or page that is current in the main window and hands
// the work to a routine of another area. Connected once, when the main window
// makes its action list; each handler finds the page on show when it runs.
//
// The entries of the other areas are reached through `IngressiStampeMain`, filled
// with the program's routines; an entry an area has not registered answers "<name>
// non è ancora disponibile in questa versione del programma".

#include <QString>
#include <functional>

class QAbstractItemView;

namespace accounting::stampe {
struct InsiemeElenco;
}

namespace shell {

class MainForm;

struct IngressiStampeMain {
  // "Stampa elenco parcelle e note di credito" on a set of documents.
  std::function<void(const accounting::stampe::InsiemeElenco& insieme, bool quadroRiassuntivo, bool soloIncassate,
                     int tipoDocumento, bool stampaPratica, bool totaliDettagliati, bool tuttiSezionali)>
      elencoFatture;
  // The register print of the office area (0: every entry, else a user's entries to examine).
  std::function<void(qint64 utente)> stampaRegistro;
  std::function<void(const QString& testoBase, QAbstractItemView* griglia)> circolari;
  std::function<bool(int tipo, bool nuovo, qint64 soggetto, const QString& dati, qint64 fattura)> componiDocumentiVQT;
  // The tax communications: 2012 operations, 2016 operations, VAT settlement, invoice data.
  std::function<void()> spesometro;
  std::function<void()> nuovoSpesometro;
  std::function<void(bool primaNota)> liquidazioneIVA;
  std::function<void()> datiFatture;
  std::function<void(QAbstractItemView* griglia)> esportaGriglia;
  std::function<bool()> importaDaAltroArchivio;
};

// The entries in use; the program fills the empty ones from the areas at the first call.
IngressiStampeMain& IngressiStampe();

// Connects the actions of the main window's list to their handlers.
void CollegaStampeMain(MainForm& f);

// After the main window's command states: the buttons of the entries that are not
// there are hidden, those of the entries that are shown where they work.
void AggiornaStampeMain(MainForm& f);


}  // namespace shell
