#pragma once
// The keyboard, focus and wheel behaviour every data-entry form shares, installed
// by one call when the form is built: Enter moves to the next control, the "." of
// the numeric keypad becomes the decimal comma in numeric editors, the wheel moves
// grids and trees one row at a time, the first click may select the whole text, and
// entering or leaving an editor runs the field action it declares.
//
// A field action is declared in the editor's dynamic property "azioneCampo" (never
// in its tooltip): a keyword with its ";" ("CALCOLACF;") followed by field names
// separated by ";". The fields are those of the dataset the editor is bound to
// (LegamiCampi.h). Keywords are matched exactly, letter case included.

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QKeyEvent;
class QTreeView;
class QWidget;

namespace db {
class Table;
}

namespace shared {

inline constexpr const char* ProprietaAzioneCampo = "azioneCampo";
// Set to false on a control whose Enter key the form handles itself.
inline constexpr const char* ProprietaGestisciInvio = "gestisciInvio";

// The program-wide select-on-click flag: set when an editor is entered, cleared by
// the first click that follows.
extern bool SelezionaAlClic;

struct OpzioniGestori {
  bool selezionaTestoAlClic = false;  // forms that want the whole text selected on the first click
  bool invioSuGriglie = true;         // Enter in a grid moves on to the next control too
};

// Installs the handlers on every control of the form (calling it again only adds
// the controls created since).
void InstallaGestoriForm(QWidget* form, const OpzioniGestori& opzioni = {});
void DichiaraAzioneCampo(QWidget* editor, const QString& dichiarazione);

struct DichiarazioneAzione {
  QString parolaChiave;  // with its ";"
  QStringList voci;      // the items after it, empty ones dropped
};
// The declaration of an editor, with `parolaChiave` empty when it declares none.
DichiarazioneAzione LeggiAzioneCampo(const QWidget* editor);
DichiarazioneAzione AnalizzaAzioneCampo(const QString& dichiarazione);

// The handlers, for forms that route an event themselves. The key handler answers
// true when it consumed the key.
bool GestisciTastoInvio(QWidget* mittente, QKeyEvent* evento);
void GestisciEntrataCampo(QWidget* editor);
void GestisciUscitaCampo(QWidget* editor);
bool SelezionaTestoAlClic(QWidget* editor);
// One row (one node) per wheel step: a positive delta moves up, a negative one down.
void ScorriGrigliaConRotella(QAbstractItemView* griglia, int delta);
void ScorriAlberoConRotella(QTreeView* albero, int delta);
// Leaves only the current row selected.
void SelezionaSoloRigaCorrente(QAbstractItemView* griglia);

// The actions declared by the editor: on entering it, and on leaving it.
void EseguiAzioneCampo(QWidget* editor);
void VerificaCampo(QWidget* editor);

// Whether another subject has the tax code (or else the VAT number), whatever its
// case: the main window's subjects table is posted first and its own row left out.
bool EsisteSoggettoDuplicato(const QString& codiceFiscale, const QString& partitaIva);
// The same for a subject that may not be posted yet: counts the subjects other than `codiceSoggetto`.
bool EsisteAltroSoggetto(const QString& codiceFiscale, const QString& partitaIva, qint64 codiceSoggetto);

// The actions say once per run that a reference table is missing; a new run
// (a test) starts afresh.
void AzzeraAvvisiTabelleMancanti();

// "TROVADESCRIZIONETRIBUTO;" on a row: `dichiarazione` gives the two field stems
// and the suffix; the code is looked up in `elenco` on its current index.
void TrovaDescrizioneTributo(db::Table& riga, db::Table& elenco, const QString& dichiarazione);

// Instalments per year of a periodicity ("mensili" 12 … "annuali" 1); 0 for any other text.
int RateAnnue(const QString& periodicita);

}  // namespace shared
