#pragma once
// The change of crop quality (Modello 26) wizard: the general data, the tree of
// varied parcels with their annotation, reserves, deductions and portions, and the
// DOCTE import file; the declaration is kept as a ".DTE" package among the
// practice's documents and loaded again from there.

#include "cadastre/DichiarazioneDocte.h"

#include <QHash>
#include <QPointer>
#include <QWizard>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTreeView;

namespace shared {
class ModelloAlbero;
}

namespace cadastre {

class EsportazioneDocteForm : public QWizard {
  Q_OBJECT
 public:
  enum Pagina { Generali = 0, Particelle, NomeFile };
  EsportazioneDocteForm(QWidget* praticaForm, const QString& pacchetto, QWidget* parent = nullptr);
  ~EsportazioneDocteForm() override;

  DichiarazioneDocte& dichiarazione() { return *dich_; }
  qint64 nodoCorrente() const;
  void selezionaNodo(qint64 chiave);
  bool salvaPratica();
  bool caricaPratica(const QString& file);
  // DOCTE is a Windows program: the automatic import always answers false here.
  static bool AvviaDocte(const QString& fileDat, const QString& descrizione);

 protected:
  void accept() override;
  bool validateCurrentPage() override;

 private:
  struct Legame;
  QWizardPage* paginaGenerali();
  QWizardPage* paginaParticelle();
  QWizardPage* paginaNomeFile();
  QLineEdit* editor(QWidget* genitore, const QString& campo, int pannello);
  QComboBox* scelta(QWidget* genitore, const QString& campo, const QList<QPair<QString, QString>>& voci, int pannello);
  void scrivi(Legame& l);
  void caricaPannello();
  void caricaGenerali();
  void aggiornaMenu();
  void aggiungi(int tipo);
  void elimina(int tipo);
  void daPratica();
  void sezioneLasciata();
  QString sezioneScritta() const;
  void comuneLasciato();
  void sceltaSezione();
  void sceltaDenunciante();
  QList<qint64> codiciParti() const;

  QPointer<QWidget> praticaForm_;
  std::unique_ptr<DichiarazioneDocte> dich_;
  qint64 pratica_ = 0;
  bool lSalvata_ = false;
  QRadioButton* radio26A_ = nullptr;
  QRadioButton* radio26R_ = nullptr;
  QGroupBox* gruppoComune_ = nullptr;
  QCheckBox* superficie_ = nullptr;
  QLineEdit* nomeFile_ = nullptr;
  QLineEdit* descrizione_ = nullptr;
  QCheckBox* avvia_ = nullptr;
  QTreeView* albero_ = nullptr;
  shared::ModelloAlbero* modello_ = nullptr;
  QStackedWidget* dettagli_ = nullptr;
  QLabel* titolo_ = nullptr;
  QHash<QString, QAction*> azioni_;
  std::vector<std::unique_ptr<Legame>> legami_;
};

bool EseguiEsportazioneDocte(QWidget* praticaForm, const QString& pacchetto);

}  // namespace cadastre
