#pragma once
// What the practices area lends to the others (shared::ServiziAree::pratiche())
// and the routines it plugs into the practice form's wiring: call
// registraServizi() once at start-up, before any form is shown.

#include <QString>

class QPixmap;
class QWidget;

namespace db {
class Session;
class Table;
}

namespace practices {

class TPraticaForm;

void registraServizi();

// The practice's economic analysis: recomputes every figure of the analysis page,
// writes TOTALEDOVUTO (automatic mode) and SALDODOVUTO into the form's practice
// row, left in edit state for the form to post. False when nothing could be read.
bool CalcolaRiepilogoEconomicoPratica(TPraticaForm& form);
bool CalcolaRiepilogoEconomicoPratica(QWidget* form);  // a practice form, else false
// Reads the bookings list of the analysis page again (memory table ITERSPESEGENERALI_1).
bool AggiornaElencoSpesePratica(TPraticaForm& form);
bool AggiornaElencoSpesePratica(QWidget* form);
// Stores the balance due of a practice as its form computes it: printed fee notes
// and client credit notes, withholding, the taxable-only mode and the advances file.
// A practice without a total due keeps its balance. False on a database error.
bool AggiornaSaldoDovutoPratica(qint64 pratica);
// The same on a given session (inside the caller's transaction), the engine's text in `errore`.
bool AggiornaSaldoDovutoPratica(db::Session& sessione, qint64 pratica, QString* errore = nullptr);
// The total of a practice's advances file in a folder; 0 when there is none.
double TotaleAcconti(const QString& cartella, qint64 pratica);
// The public offices table: browse and edit, or (ricerca) a picker starting on the
// office code, a kind 1 to 5 left out of its list; the chosen code + tab + town.
QString EseguiTabellaUffici(bool ricerca, const QString& codice, int filtro);
// The health-authority offices: with a practice table a picker into its ASL field.
void EseguiArchiviASL(db::Table* pratica);
void EseguiViewImg(const QPixmap& immagine);
// The practice's documents folder: PATHDOCUMENTI, else the practice folder of the
// settings, created when missing and stored in the practice row; empty when it cannot be.
QString VerificaCartellaDocumenti(TPraticaForm& form);
QString VerificaCartellaDocumenti(QWidget* form);  // a practice form, else empty

}  // namespace practices
