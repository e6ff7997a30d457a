#pragma once
// The practice record and what it borrows. Two halves, filled at start-up:
//  - what the practices area offers the others (the archive number of a new
//    practice, the contacts-register row of a practice, …), registered by
//    practices::registraServizi();
//  - what the practice form needs of the areas built later (the booking editor,
//    the step-template picker, the agenda, the office documents, the cadastral
//    tools), registered by each owning area.
// An entry left empty means its area is not there: the command that needs it is
// disabled, and the routines that would call it do nothing.

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QMenu;
class QPixmap;
class QWidget;

namespace db {
class Table;
}

namespace shared {

// An agenda event or to-do entry linked to a record (TIPOLINK, IDLINK).
struct VoceAgendaCollegata {
  bool trovata = false;
  bool todo = false;        // a TODOLIST row (otherwise SCHEDULER)
  qint64 id = 0;            // SCHEDULER.ID or TODOLIST.IDUNICO
  qint64 assegnatario = 0;  // the user whose agenda or list holds it
  QDate scadenza;
  bool fatta = false;
};

struct ServiziPratiche {
  // ---- offered by the practices area ----
  // The archive number of a practice from the settings' pattern (draws the
  // counter only when the pattern holds a number placeholder).
  std::function<QString(const QDate& apertura)> numeroArchivioPratica;
  // Appends a contacts-register row to a practice (or under a parent entry); its key.
  std::function<qint64(qint64 pratica, qint64 padre)> inserisciVoceRegistroPratica;
  // Stores a practice's balance due as its economic analysis computes it (fee-note postings).
  std::function<bool(qint64 pratica)> aggiornaSaldoDovutoPratica;
  // The total of a practice's advances file in the advances folder (practice lists).
  std::function<double(const QString& cartella, qint64 pratica)> totaleAcconti;
  // The public offices table (main window's tools: browse); as a picker, code + tab + town.
  std::function<QString(bool ricerca, const QString& codice, int filtro)> tabellaUffici;
  // The health-authority offices: the table (no practice) or a picker writing PRATICHE.ASL.
  std::function<void(db::Table* pratica)> archiviASL;
  // The picture viewer ("Visualizzatore immagini").
  std::function<void(const QPixmap& immagine)> viewImg;
  // The documents folder of the practice form `form`: PATHDOCUMENTI, else made and
  // stored; empty when there is none to be had.
  std::function<QString(QWidget* form)> verificaCartellaDocumenti;
  // "Dati ufficio tecnico": a practice row (its office fields) or, without one, the
  // stored data of the municipality of that cadastral code.
  std::function<void(db::Table* pratica, const QString& codiceComune)> eseguiDatiUfficioTecnico;

  // ---- needed by the practice form, registered by the owning areas ----
  // Booking editor of the practice form `form`: 0 the current booking, 1 a new one,
  // 2 copy the current one, 3 delete it.
  std::function<void(QWidget* form, int modo)> editorSpesa;
  // The step-template picker: chosen TIPOLOGIEADEMPIMENTI keys separated by blanks.
  std::function<QString()> selezioneAdempimenti;
  // The agenda storage: the entry linked to a record, its deletion, its done mark.
  std::function<VoceAgendaCollegata(int tipoLink, qint64 idLink)> voceCollegata;
  std::function<bool(const VoceAgendaCollegata& voce)> eliminaVoce;
  std::function<bool(const VoceAgendaCollegata& voce, bool fatta)> segnaVoceFatta;
  // The event editor on a stored entry; true when it was saved or deleted.
  std::function<bool(const VoceAgendaCollegata& voce)> modificaVoce;
  std::function<void()> filtraToDoListUtente;
  // Office documents: "IN", "OUT" or empty; the text composer.
  std::function<QString()> chiediProtocollo;
  std::function<bool(QWidget* form, const QString& modello, const QString& uscita, bool apri)> componiTesti;
  // Cadastral tools.
  // The visura import into a practice (an empty file: the user picks it); the table is re-read after.
  std::function<void(const QString& filePdf, qint64 pratica, db::Table& immobili)> importaVisure;
  std::function<void(db::Table& immobili, bool visura, int tipo)> esportaImmobiliExcelWord;
  std::function<bool(QWidget* form, const QString& file)> esportazioneDocfa;
  std::function<void(QWidget* form, const QString& file)> esportazioneDocte;
  std::function<QString(bool selezione)> tabellaBancheF23F24;
  // The embedded browser of the OMI consultation site on `link`: after each page
  // it puts the page's HTML into `testoPagina`; 1 when the quotations are shown,
  // 2 after a wrong security code, 0 when the user closed it.
  std::function<int(QString& testoPagina, const QString& link)> webBrowserRovivOMI;
  // The substitute of a residential OMI type the zone does not quote: (its place 1 to 5
  // in the chain 13, 05, 01, 19, 06, the minimums of those types) -> the factor, CR LF,
  // the code used.
  std::function<QString(int gruppo, const QList<double>& minimi)> stimaTipologiaOMIMancante;
  // The telematic repertory embedded in a page (archive number of the practice).
  std::function<QWidget*(QWidget* pagina, const QString& archivioPratica)> repertorioTelematico;

  // Prints and forms of the practice that other areas own (the practice form's
  // print commands hand them the practice or the form).
  // The practice covers: 1 A4 with spine, 2 A4, 3 reduced, 4 inner.
  std::function<void(qint64 pratica, int tipo)> stampaCopertine;
  std::function<void(QWidget* form)> stampaIter;
  std::function<void(QWidget* form, int calcolo)> stampaPerizia;
  std::function<void(QWidget* form)> stampaBrogliaccioImmobili;
  std::function<void(QWidget* form)> stampaQuotazioneOMI;
  // The contacts register of one practice (the register print of the office documents).
  std::function<void(qint64 pratica)> stampaRegistroPratica;
  // A building-permit form by its action's name ("ActionSTAMPA_SCIA", …).
  std::function<void(QWidget* form, const QString& azione)> stampaModelloEdilizio;

  // The main window's "Composizione documenti" submenu, set by the shell.
  QPointer<QMenu> menuComponiDocumenti;
};

}  // namespace shared
