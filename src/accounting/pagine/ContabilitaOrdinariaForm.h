#pragma once
// "Contabilità ordinaria": the page of the double-entry mode. Four tabs for the
// accounting year: the VAT registers of issued fee notes and of purchases, the
// chronological journal (one row per entry) and the fixed assets; commands 1 to 39
// as the main window numbers them.

#include "accounting/pagine/PaginaContabile.h"

#include <functional>

namespace accounting::pagine {

// The ledger and fixed-asset prints, filled by their own units; empty: the command does nothing.
struct StampeContabiliProprie {
  std::function<void(int tipo)> mastrini;  // 1 ledger cards, 2 statements
  std::function<void()> registroCespiti;
  std::function<void()> riepilogoCespiti;
};
StampeContabiliProprie& stampeProprie();

namespace AzioneContabilita {
inline constexpr int Numero = 39;
}

class ContabilitaOrdinariaForm : public PaginaContabile {
  Q_OBJECT
 public:
  explicit ContabilitaOrdinariaForm(QWidget* parent = nullptr);
  ~ContabilitaOrdinariaForm() override;

  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  void ricaricaScheda() override;
  void FormDestroy() override;

  db::Table TableMOVIMENTI;   // memory table TMPMOVIMENTI_1
  db::Table TableCESPITI;     // memory table TMPREGCESPITI_1
  shared::VistaGriglia* GridCRONOLOGICO = nullptr;
  shared::VistaGriglia* GridREGISTROCESPITI = nullptr;
  QMenu* PopupMenuCRONOLOGICO = nullptr;
  QMenu* PopupMenuREGISTROCESPITI = nullptr;
  QMenu* MenuItemANNULLAFLAG3 = nullptr;

  static constexpr int SchedaCronologico = 2;
  static constexpr int SchedaCespiti = 3;

 protected:
  void vaiANumeroProprio(qint64 numero) override;
  void vaiADataProprio(const QDate& giorno) override;

 private:
  void esegui(int n);
  bool disponibile(int n) const;
  void stampa(const char* nome, int argomento = 0, bool ricarica = true);
  void ricaricaCronologico(qint64 numero = -1);
  void ricaricaCespiti(qint64 cespite = -1);
  qint64 numeroCorrente() const;
  qint64 cespiteCorrente() const;
  void appendi();
  void duplica();
  void apri();
  void elimina();
  void movimentoGuidato(int tipo);
  void speseNonFatturate();
  void annullaFlagMovimento();
  void annualita();
  void preparaMenuCronologico();
  QAction* ActionAnnullaFlagMovimento = nullptr;
  shared::ModelloTabella* modelloCronologico_ = nullptr;
  shared::ModelloTabella* modelloCespiti_ = nullptr;
};

}  // namespace accounting::pagine
