/*
 * Turns the number of a practice action into its object name and its keyboard shortcut. Names are
 * found by position in a table and shortcuts by enum value, so the table's order and the numbering
 * of AzionePratica have to stay in step. Numbers start at 1, and both functions answer with an
 * empty value when they have nothing for a number.
 */
#include "practices/form/AzioniPratica.h"

#include <array>

namespace practices {

namespace {
// The array's size is NumeroAzioniPratica: one name too many does not compile, but a missing one
// leaves a null pointer at the end. A new action needs its name at the position of its number.
constexpr std::array<const char*, NumeroAzioniPratica> kNomi = {
    "TAGLIA", "COPIA", "INCOLLA", "DUPLICA", "APPENDI", "INSERISCI", "ELIMINA", "SPOSTASU", "SPOSTAGIU",
    "SPELLCHECKER", "VISUALIZZAEDITOR", "STAMPA", "TROVA", "STAMPAMODF23", "STAMPAMOD69", "STAMPAMODDVL",
    "STAMPAMODCESSFABB", "ESPORTAZIONEKOPR", "APPENDIADEMPIMENTOARCHIVIO", "APPENDIADEMPIMENTONUOVO",
    "APPENDIDOCUMENTOITER", "ITERSTATOFATTO", "ITERSTATODAFARE", "STAMPACOPERTINAA4DORSINO", "STAMPACOPERTINAA4",
    "STAMPACOPERTINASEMPLIFICATO", "STAMPARIEPILOGOECONOMICOPRATICA", "STAMPAITER", "STAMPABROGLIACCIO", "AZZERA",
    "PASSASPESAESENTE", "STAMPASPESEPRESTAZIONI", "ESPORTADOCFA", "STAMPACOPERTINAINTERNA", "ESPORTADOCTE",
    "STAMPAORGANIGRAMMA", "APPENDINUOVAPARTE", "ORDINASPESE", "STAMPAPREVENTIVO", "ELIMINACORRELAZIONEPARCELLA",
    "ESPORTAOMIEXCEL", "STAMPAMODCDC", "STAMPACOPERTINE", "STAMPA_SCIA", "STAMPA_PDC", "STAMPA_ASSEVERAZIONE_PDC",
    "STAMPA_CIL", "STAMPA_CILA", "STAMPA_ASSEVERAZIONE_SCIA", "STAMPAELENCOCONTATTIPRATICA", "PERSONALIZZALAYOUT",
    "STAMPAQUOTAZIONIOMI", "ESPORTAZIONEKOPRX", "STAMPA_SCIANOPDC", "STAMPA_ASSEVERAZIONE_SCIANOPDC", "STAMPA_FL",
    "STAMPA_AGI", "STAMPA_ASSEVERAZIONE_AGI", "STAMPA_ASSEVERAZIONE_CILA", "APPENDIINCOMBEZAARC", "SVUOTAITERSP"};
}  // namespace

QString NomeAzionePratica(int n) {
  // The range test protects the index below, which is one less than the number: 4 reads entry 3
  // and gives "ActionDUPLICA".
  if (n < 1 || n > NumeroAzioniPratica) return {};
  return QStringLiteral("Action") + QLatin1String(kNomi[std::size_t(n - 1)]);
}

QKeySequence ScorciatoiaAzionePratica(int n) {
  switch (AzionePratica(n)) {
    case AzionePratica::DUPLICA: return QKeySequence(Qt::Key_F7);
    case AzionePratica::APPENDI: return QKeySequence(Qt::CTRL | Qt::Key_Insert);
    case AzionePratica::INSERISCI: return QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    case AzionePratica::ELIMINA: return QKeySequence(Qt::CTRL | Qt::Key_Delete);
    case AzionePratica::SPOSTASU: return QKeySequence(Qt::CTRL | Qt::Key_PageUp);
    case AzionePratica::SPOSTAGIU: return QKeySequence(Qt::CTRL | Qt::Key_PageDown);
    case AzionePratica::VISUALIZZAEDITOR: return QKeySequence(Qt::Key_F2);
    // Shares the Insert key with APPENDI (Ctrl) and INSERISCI (Shift); only the modifiers tell the
    // three apart.
    case AzionePratica::APPENDIINCOMBEZAARC: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
    default: return {};
  }
}

}  // namespace practices
