#pragma once
// The studio's stock texts for fee notes, ANNOTAZIONIPARCELLE: archive 1 the
// annotations printed on a document, archive 2 the descriptions of the service. The
// editor picks one with "Importa"; the tools open it to maintain the texts. Rows
// are appended at the end, edited in the text box under the list (posted as soon as
// the focus leaves it or the row changes), moved and deleted from the menu.

#include "platform/db/Table.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace feenotes {

inline constexpr int ArchivioAnnotazioni = 1;
inline constexpr int ArchivioOggetti = 2;
// What the picker gives back when nothing was chosen.
inline constexpr char NessunTesto = '\t';

class AnnotazioniParcelleForm : public QDialog {
  Q_OBJECT
 public:
  AnnotazioniParcelleForm(bool standAlone, int tipo, QWidget* parent = nullptr);
  ~AnnotazioniParcelleForm() override;
  bool FormShow();

  int nTipo = ArchivioAnnotazioni;
  QString cResult = QString(QLatin1Char(NessunTesto));
  db::Table TableANNOTAZIONIPARCELLE;
  shared::VistaGriglia* GridANNOTAZIONI;
  QPlainTextEdit* MemoDESCRIZIONE;
  QPushButton* ButtonIMPORTA;
  QPushButton* ButtonANNULLA;

  void appendi();
  void elimina();
  void sposta(bool su);
  void importa();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool registra();
  shared::ModelloTabella* modello_ = nullptr;
};

// The chosen text, or a single tab when nothing was chosen (always so stand-alone).
QString EseguiAnnotazioniParcelle(bool standAlone, int tipo);

}  // namespace feenotes
