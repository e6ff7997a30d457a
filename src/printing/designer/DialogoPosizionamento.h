#pragma once
// "Gestione avanzata margini e dimensioni": where a data grid stands on each page of
// a document that runs over several pages. Its editors are bound to a copy of the
// grid's row (TOP/HEIGHT for a single page or every page, TOPFIRST/HEIGHTFIRST,
// TOPOTHERS/HEIGHTOTHERS, TOPLAST/HEIGHTLAST, and UGUALEPERTUTTE): each change goes
// into the copy at once, "Conferma" hands back what differs from the row, and
// "Annulla" drops it. The dialog never writes the model itself: the designer that
// opened it stores the changes in its working copy, so it needs no global designer.

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace printing {

class DesignParcellaGestAdvForm : public QDialog {
  Q_OBJECT
 public:
  explicit DesignParcellaGestAdvForm(const QVariantMap& riga, QWidget* parent = nullptr);
  ~DesignParcellaGestAdvForm() override;

  // The fields whose value now differs from the row given (keys in upper case).
  QVariantMap cambi() const;

  QGroupBox* GroupSINGOLA = nullptr;
  QGroupBox* GroupPRIMA = nullptr;
  QGroupBox* GroupCENTRALI = nullptr;
  QGroupBox* GroupULTIMA = nullptr;
  QCheckBox* CheckUGUALEPERTUTTE = nullptr;
  QPushButton* ButtonCONFERMA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  // The editor bound to a field ("TOP", "HEIGHTFIRST", ...).
  QSpinBox* editor(const QString& campo) const { return m_editori.value(campo); }

 private:
  void applicaUguali();
  QVariantMap m_riga;
  QVariantMap m_copia;
  QHash<QString, QSpinBox*> m_editori;
};

// The entry of the data grid's "Gestione avanzata": the element's row as the designer
// holds it. True after "Conferma" with `cambi` holding the fields to store (empty when
// nothing changed); false after "Annulla" or closing, with `cambi` empty.
bool EseguiDesignParcellaGestAdv(QWidget* parent, const QVariantMap& riga, QVariantMap& cambi);

}  // namespace printing
