#pragma once
// "Comunicazione liquidazioni periodiche I.V.A.": the two-page wizard of the periodic
// VAT settlement communication. Page 1 takes the period (a quarter, or months of a
// quarter), the taxpayer, the declarant and the intermediary; leaving it computes
// one row of LIQUIDAZIONEIVA per period. Page 2 shows the periods and takes the
// amounts typed by hand, each change balancing the row again; "Fine" writes the
// IVP18 file. Nothing is written to the archive.

#include "taxfiles/LiquidazioneIVA.h"

#include <QHash>
#include <QWizard>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWizardPage;

namespace shared {
class EditorImporto;
}

namespace taxfiles {

// The grid's texts of a stored quarter or month; any other value as it is.
QString TestoTrimestre(const QString& trimestre);
QString TestoMese(const QString& mese);

class InvioLiquidazioneIVAForm : public QWizard {
 public:
  explicit InvioLiquidazioneIVAForm(db::Session& dati, bool primaNota, QWidget* parent = nullptr);
  ~InvioLiquidazioneIVAForm() override;

  bool lPrimaNota = false;
  QString cFileCreato;  // the file written, empty when none

  LiquidazioneIVA& liquidazione() { return liq_; }
  bool pronto() const { return pronto_; }

  // Page 1
  QComboBox* ComboTIPOLOGIA = nullptr;
  QStackedWidget* PageControlTIPOLOGIA = nullptr;
  QComboBox* ComboTRIMESTRI = nullptr;
  QCheckBox* CheckBoxINTERESSI = nullptr;
  shared::EditorImporto* EditTASSO = nullptr;
  QCheckBox* CheckBoxPASSIVE = nullptr;
  QComboBox* ComboTRIMESTRIMESE = nullptr;
  QCheckBox* CheckBoxMESI[12] = {};
  QCheckBox* CheckBoxINTERMEDIARIO = nullptr;
  QGroupBox* GroupINTERMEDIARIO = nullptr;
  // Page 2
  QTableWidget* GridPERIODI = nullptr;
  QComboBox* ComboMETODO = nullptr;

  // The months ticked in the quarter's group, "1" to "12" in calendar order.
  QStringList MesiSelezionati() const;
  void AbilitaMesiTrimestre(int trimestre);

  bool validateCurrentPage() override;
  void cleanupPage(int id) override;

 private:
  struct Importo;
  void costruisci();
  QWizardPage* nuovaPagina(const char* nome, const char* descrizione);
  void paginaPeriodo();
  void gruppoTrimestre(QWidget* pagina);
  void gruppoMesi(QWidget* pagina);
  void gruppiSoggetti(QVBoxLayout* colonna);
  void paginaImporti();
  void righeImporti(QGridLayout* g);
  void preparaTabella(db::Session& dati);
  void aggiornaInteressi();
  void aggiornaIntermediario();
  bool controllaDati();
  bool calcola();
  void mostraPeriodi();
  void mostraImporti();
  bool importoModificato(const QString& campo);
  bool importiValidi();

  db::Session& dati_;
  LiquidazioneIVA liq_;
  bool pronto_ = false;
  bool trimestrale_ = true;
  LimiteCreditiImposta limite_;
  QHash<QString, shared::EditorImporto*> importi_;
};

// Opens the wizard over the data session when the user has the accounting right;
// `lPrimaNota` when the studio keeps the cash book.
void EseguiInvioLiquidazioneIVA(bool lPrimaNota);

}  // namespace taxfiles
