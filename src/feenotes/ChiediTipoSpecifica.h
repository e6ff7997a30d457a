#pragma once
// "Nuova specifica": what kind of line to add and, for a tariff fee, which tariff.
// It only returns the choice; AggiungiSpecifica then adds the line or opens the
// calculator or wizard.

#include "feenotes/RigheAutomatiche.h"

#include <QDialog>

class QComboBox;

namespace db {
class Session;
}

namespace feenotes {

// Kinds of the prompt, as it returns them.
enum class TipoSpecifica : int {
  Nessuna = 0,
  OnorarioLibero = 1,
  OnorarioDM1402012 = 2,
  OnorarioDM1432013 = 3,
  Spesa = 4,
  SpesaEsclusa = 5,
  SpesaRimborsabile = 6,
  DirittiApprovazione = 7,
  OnorarioTariffario = 8,
  OnorarioDM17062016 = 9,
  MarcaDaBollo = 10,
};

// What the prompt offers first for the current line's tariff code: its kind and the
// tariff's position (0-based) in the tariff list; a free line takes the archive's
// default position.
struct PreselezioneSpecifica {
  TipoSpecifica tipo = TipoSpecifica::OnorarioLibero;
  int tariffa = 0;
};
PreselezioneSpecifica PreselezioneDallaRiga(int tariffario, int predefinito);

class ChiediTipoSpecificaForm : public QDialog {
  Q_OBJECT
 public:
  // `tariffario`: the tariff code of the line the editor is on; `predefinito`: the
  // archive's default tariff position for a free line.
  ChiediTipoSpecificaForm(int tariffario, int predefinito, QWidget* parent = nullptr);
  int nResult = 0;
  int nTariffario = 0;

 private:
  void conferma();
  QComboBox* tipo_;
  QComboBox* tariffa_;
};

// The kind chosen (0 when cancelled); *tariffario goes in as the current line's code
// and comes back as the chosen tariff. In tests the input responder answers with
// {kind, tariff code}.
int EseguiChiediTipoSpecifica(db::Session& dati, int* tariffario);

// Adds the line of the chosen kind (or opens its calculator or wizard); the new
// line's key, 0 when none was added.
qint64 AggiungiSpecifica(db::Session& dati, const Contenitore& c, int tipo, int tariffario, qint64 rigaCorrente,
                         bool inserisci);

}  // namespace feenotes
