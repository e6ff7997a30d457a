#pragma once
// "Design copertine della pratica": the fee-note designer's machine on a cover
// model. Its differences: panels, labels, lines, memos, pictures and the parties
// table (a container: tools click into it and "Incolla" works on it), no grids,
// no page flags, memos over PRATICHE or INTESTAZIONE, the parties table's own
// inspector page, and the preview printed through the cover print.

#include "printing/designer/DesignParcella.h"

class QComboBox;
class QFontComboBox;

namespace printing {

// The kind a designer opens the caption editor (EseguiEditVariabile) and the tree
// inspector (EseguiTreeInspector) with: their variable menus and element kinds follow it.
enum class TipoDesigner { Parcella, Copertina };
TipoDesigner TipoDi(const DesignParcellaForm& designer);

class DesignCopertinaForm : public DesignParcellaForm {
  Q_OBJECT
 public:
  DesignCopertinaForm(qint64 nIDPratica, const QString& cTableNameModello, QWidget* parent = nullptr);
  void Anteprima();

  qint64 nIDPratica;
  // The memo page's " Tabella:" (PRATICHE, INTESTAZIONE) and " Campo:" (that table's memo fields).
  QComboBox* ComboTABELLAMEMO = nullptr;
  QComboBox* ComboCAMPOMEMO = nullptr;
  // The parties table's " Tipo:" and " Colore:".
  QFontComboBox* ComboFONTNAMEPARTI = nullptr;
  QComboBox* ComboFONTCOLORPARTI = nullptr;

 protected:
  void IspettoreMostrato() override;

 private:
  void riduciIspettore();
  void aggiornaPagine();
  void carattereParti();
  void colorePartiDaIspettore();

  int m_paginaParti = -1;
};

// The entry of the cover dialog's "Modifica": true when the model could be opened.
bool EseguiDesignCopertina(qint64 nIDPratica, const QString& cTableNameModello);

}  // namespace printing
