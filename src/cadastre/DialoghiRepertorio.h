#pragma once
// The repertory's small dialogs: the type of a new filing (a button a type, its
// letter on the keyboard), and the format of a client declaration's print.

#include <QDialog>

namespace cadastre {

// "Selezionare il tipo di repertorio da inserire": the letters D, P, M, V, S
// choose the types 1 to 5, Esc closes without a choice.
class TChiediAdTForm : public QDialog {
 public:
  explicit TChiediAdTForm(int tipo, QWidget* padre = nullptr);
  bool lResult = false;
  int nTipoResult = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void scegli(int tipo);
};

// The type chosen into *tipo; false (the type untouched) when the dialog was closed.
bool EseguiChiediAdT(int* tipo, QWidget* padre = nullptr);

// "Selezione": the list's items offered unticked; afterwards the list holds the
// ticked ones in their order (nothing after "Annulla").
void EseguiStringListMultiSelection(QStringList* lista, const QString& titolo, QWidget* padre = nullptr);

// "Stampa": 1 for PDF (the choice it opens on), 0 for the editable format (only
// when `editabile`), -1 when cancelled.
int EseguiGetTipoStampa(bool editabile, QWidget* padre = nullptr);

}  // namespace cadastre
