#pragma once
// The field actions an editor declares, run by the enter and exit handlers of
// GestoriForm.h ("CALCOLACF;" computes the tax code, "VERIFICAPIVA;" checks the VAT
// number, "TROVACOMUNE;" fills province and post code, …).
//
// A field action is declared in the editor's dynamic property "azioneCampo" (never
// in its tooltip): a keyword with its ";" ("CALCOLACF;") followed by field names
// separated by ";". The fields are those of the dataset the editor is bound to
// (LegamiCampi.h). Keywords are matched exactly, letter case included.

#include <QString>
#include <QStringList>

class QWidget;

namespace db {
class Table;
}

namespace shared {

inline constexpr const char* ProprietaAzioneCampo = "azioneCampo";
// A form that keeps its values outside a dataset names its editors after their
// fields in this property: an unbound editor that carries it runs its actions on the
// editors of its window that carry the names the declaration lists.
inline constexpr const char* ProprietaNomeCampo = "nomeCampo";

void DichiaraAzioneCampo(QWidget* editor, const QString& dichiarazione);

struct DichiarazioneAzione {
  QString parolaChiave;  // with its ";"
  QStringList voci;      // the items after it, empty ones dropped
};
// The declaration of an editor, with `parolaChiave` empty when it declares none.
DichiarazioneAzione LeggiAzioneCampo(const QWidget* editor);
DichiarazioneAzione AnalizzaAzioneCampo(const QString& dichiarazione);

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
