#pragma once
// "Comunicazione operazioni rilevanti ai fini I.V.A. (Spesometro)" of 2016: the
// frontispiece (taxpayer, obliged subject, intermediary) and the choice of aggregated
// or analytic data above four pages, "Dati anagrafici", "Dati aggregati", "Dati
// analitici" and "Altri Quadri", each with a side bar of groups. A frame's group
// holds the grid of its rows and, where the user edits them, a panel bound to the
// current row. The rows live in the work tables ANAGSPESOMETRO, AGGREGATI and
// ANALITICI, made and filled by the entry before the form shows, dropped after.

#include "platform/db/Table.h"
#include "taxfiles/FileNSP00.h"

#include <QDialog>
#include <QJsonObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace taxfiles {

// The frames in the order of their groups: FA, SA, BL of AGGREGATI, FE to TU of ANALITICI.
enum QuadroNSP00 { QuadroFA, QuadroSA, QuadroBL, QuadroFE, QuadroFR, QuadroNE, QuadroNR, QuadroDF, QuadroFN,
                   QuadroSE, QuadroTU, NumeroQuadriNSP00 };

// Whom a picked subject fills in.
enum class DestinazioneSoggetto { Contribuente, Comunicazione, Intermediario, Riga };

class NuovoSpesometroForm : public QDialog {
 public:
  explicit NuovoSpesometroForm(db::Session& dati, QWidget* parent = nullptr);
  ~NuovoSpesometroForm() override;

  // Opens the work tables, binds the editors and shows the first page; false with
  // the reason when a table cannot be opened.
  bool prepara(QString* errore);

  // The row menu, on the frame whose grid holds the focus: false when no frame grid
  // entered by hand has it (or the row cannot be written).
  bool Appendi();
  bool Duplica();
  bool Elimina();
  // The selection menu: every row of the frame on show, selected or not.
  void SelezionaTutto(bool seleziona);
  // A subject of the registry into the frontispiece or into the current row of a frame.
  bool CompilaDatiSoggetto(DestinazioneSoggetto d, int quadro, qint64 codice);

  // The frontispiece as the writer and the print read it, after the pending edits.
  bool frontespizio(FrontespizioNSP00* f);
  bool righe(QVector<RigaNSP00>* aggregati, QVector<RigaNSP00>* analitici);
  // "Crea file" for a folder already chosen: true when the file was written.
  bool CreaFile(const QString& cartella);
  // "Stampa": the summary's PDF, opened; its path, empty when it failed (said).
  QString StampaRiepilogo();

  db::Table& anagrafica() { return anag_; }
  db::Table& tabella(int quadro) { return quadri_[quadro]; }
  int quadroConFocus() const;  // -1 when no frame grid has the focus

  // Where "Crea file" asks for its folder; the folder dialog by default.
  std::function<QString(const QString& inizio)> scegliCartella;
  // The subject picker: a code above 0, or 0 when nothing was chosen.
  std::function<qint64()> scegliSoggetto;

  QLineEdit* EditANNO = nullptr;
  QComboBox* ComboTIPOLOGIA = nullptr;
  QCheckBox* CheckBoxAGGREGATI = nullptr;
  QCheckBox* CheckBoxANALITICI = nullptr;
  QTabWidget* PageControl = nullptr;
  QListWidget* Barre[4] = {};        // the side bar of each page
  QStackedWidget* Gruppi[4] = {};    // the group each side bar shows
  QCheckBox* CheckBoxSOGGETTODIVERSO = nullptr;
  QCheckBox* CheckBoxINVIOINTERMEDIARIO = nullptr;
  shared::VistaGriglia* Griglie[NumeroQuadriNSP00] = {};
  QWidget* Dettagli[NumeroQuadriNSP00] = {};  // the detail panels, null where a frame has none
  QPushButton* ButtonCREAFILE = nullptr;
  QPushButton* ButtonSTAMPA = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;

 private:
  void costruisci();
  QWidget* testata();
  QWidget* paginaAnagrafica();
  QWidget* gruppoPersona(const QString& prefisso, bool comunicazione);
  QWidget* gruppoIntermediario();
  QWidget* paginaQuadri(int pagina, int primo, int ultimo);
  QWidget* gruppoQuadro(int quadro);
  QWidget* pannelloQuadro(int quadro);
  QLineEdit* pulsanteSoggetto(QFormLayout* f, const QString& etichetta, const QString& campo, db::Table* t,
                              DestinazioneSoggetto d, int quadro);
  void menuGriglia(int quadro);
  void collega();
  void legaTestata();
  void formatoCambiato(QCheckBox* origine);
  void mostraPagine();
  void mostraGruppiAnagrafica();
  void abilitaPannelli();
  void invertiSelezione(int quadro);
  bool registraTutto();
  void scegliEPiazza(DestinazioneSoggetto d, int quadro);
  void creaFileClick();
  void proponiStudio(const QJsonObject& studio);  // what the last written file kept
  void ricordaStudio();  // the taxpayer, obliged subject, intermediary and BL kinds, for the next time

  db::Session& dati_;
  db::Table anag_;
  db::Table quadri_[NumeroQuadriNSP00];
  shared::ModelloTabella* modelli_[NumeroQuadriNSP00] = {};
  bool cambiandoFormato_ = false;
};

// The entry: rights 9 and 10 at level 1, the work tables made and filled, the form
// shown modally, the tables dropped whatever happened.
void EseguiNuovoSpesometro();

}  // namespace taxfiles
