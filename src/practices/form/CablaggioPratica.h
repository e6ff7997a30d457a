#pragma once
// The wiring of the practice form: which routine runs on which change of a field,
// which scroll of a dataset, which click of a control, and which handler runs each
// action of the list. The tables below are fixed; the routines are looked up by
// name when the event comes, so a routine registered later (by the parts of the
// practice record built after the form) plugs into the same wiring without the form
// changing. An action without a handler stays disabled.

#include "practices/form/AzioniPratica.h"

#include <QList>
#include <QString>
#include <functional>

namespace practices {

class TPraticaForm;

enum class EventoDataSet { CambioCampo, DopoScorrimento };

// One row of the table of dataset events: the dataset (by component name without
// prefix, "TablePRATICHE"), its fields (";"-separated, empty for a scroll) and the
// routine's name.
struct EventoPratica {
  const char* tabella;
  EventoDataSet evento;
  const char* campi;
  const char* routine;
};
const QList<EventoPratica>& EventiDataSetPratica();

// One row of the table of control events: the control's object name, the event
// ("click", "doppioclic", "nodo", "pagina", "menu") and the routine.
struct EventoControllo {
  const char* controllo;
  const char* evento;
  const char* routine;
};
const QList<EventoControllo>& EventiControlliPratica();

// A routine of the wiring: the form, and the field that changed (empty for the
// other events).
using RoutinePratica = std::function<void(TPraticaForm& form, const QString& campo)>;
using GestoreAzione = std::function<void(TPraticaForm& form)>;
// Whether the action is enabled now (no entry: enabled when it has a handler).
using StatoAzione = std::function<bool(const TPraticaForm& form)>;
// Whether the area that carries the action out is there at all: an action whose
// area is missing is hidden, not greyed (no entry: always there).
using PresenzaAzione = std::function<bool()>;

class CablaggioPratica {
 public:
  static void registraRoutine(const QString& nome, RoutinePratica fn);
  static RoutinePratica routine(const QString& nome);
  static void registraAzione(AzionePratica azione, GestoreAzione fn, StatoAzione stato = {}, PresenzaAzione presenza = {});
  static GestoreAzione gestore(AzionePratica azione);
  static StatoAzione stato(AzionePratica azione);
  static bool presente(AzionePratica azione);
};

}  // namespace practices
