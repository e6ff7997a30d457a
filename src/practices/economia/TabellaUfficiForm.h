#pragma once
// "Tabella Uffici": the public offices of the system folder (UFFICI), one row per
// office and town, listed by kind. Opened from the main window's tools to browse
// and edit, and from the lease and succession pages as a picker returning
// code + tab + town. Edits need a system folder opened for writing.

#include "platform/db/Table.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shared {
class VistaGriglia;
}

namespace practices {

class TTabellaUfficiForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTabellaUfficiForm(QWidget* parent = nullptr);
  ~TTabellaUfficiForm() override;

  bool lRicerca = false;  // picker mode
  QString cCodice;        // the office to start on
  int nFiltro = 0;        // a kind (1 to 5) left out of the combo
  QString cResult;        // CODICE + tab + CITTA after OK

  db::Table TableUFFICI;
  shared::VistaGriglia* lista() const { return lista_; }

  void FormShow();
  void filtra();
  void cerca(const QString& testo);
  void AppendinuovoUfficio1Click();
  void Eliminaufficio1Click();
  void ButtonOKClick();
  // The developer import: the clipboard's official list of the kind into an SQL
  // script put back on the clipboard. False, with the message shown, on a bad line.
  bool ButtonIMPORTAClick();
  // The script for the lines (code, tab, name) and the rows of the kind listed now.
  static bool ScriptImportazione(const QString& tipo, const QStringList& righe, const QList<QPair<QString, QString>>& presenti,
                                 const std::function<QString(const QString& citta)>& provincia, QString* script,
                                 QString* errore);

  static const QStringList& TipiUfficio();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  shared::VistaGriglia* lista_ = nullptr;
  QComboBox* tipo_ = nullptr;
  QCheckBox* soloAttivi_ = nullptr;
  QLineEdit* ricerca_ = nullptr;
  QPushButton *chiudi_ = nullptr, *ok_ = nullptr, *importa_ = nullptr;
  QList<QWidget*> dettaglio_;
  bool mostrato_ = false;
};

}  // namespace practices
