#pragma once
// The template composer: a base text (RTF, HTML, text, Word or ROVIV) loaded into
// a surface out of sight, its markers replaced with the calling form's data, the
// format tags applied, errors and missing data reported, and the result saved in
// the archive's format (IMPOSTAZIONI.TIPOWP) and opened, or saved under the name
// given. ComposizioneTesti does the work without a window; the small modal window
// "Composizione testi base" shows its progress.

#include "office/LinguaggioCAT.h"
#include "shared/documenti/DocumentiTesto.h"

#include <QDialog>
#include <QString>
#include <functional>

class QProgressBar;
class QTimer;

namespace office {

class ComposizioneTesti {
 public:
  ComposizioneTesti(ContestoComposizione contesto, QString testoBase, QString testoComposto, bool apri);

  // Steps 1 to 10; false when nothing was written (already told to the user).
  bool ComponiDocumento(const std::function<void(int)>& progresso = {});

  shared::SuperficieTesto superficie;
  LinguaggioCAT linguaggio;
  // The file written, with the extension the archive's format gave it.
  const QString& fileScritto() const { return scritto_; }
  bool erroriTrovati() const { return errori_; }
  bool datiMancanti() const { return mancanti_; }

 private:
  void sostituisciSelezione(QTextCursor& c, const QString& valore, bool* rtf);
  QString numeroConSezionale();
  QString estensioneUscita() const;

  QString base_, composto_, scritto_;
  bool apri_;
  bool errori_ = false, mancanti_ = false;
};

// The context of a calling form: the archive and system sessions of the main
// window; the form's tables and controls by object name.
ContestoComposizione ContestoDi(QObject* form);

class ComponiTestiForm : public QDialog {
  Q_OBJECT
 public:
  ComponiTestiForm(ContestoComposizione contesto, QString testoBase, QString testoComposto, bool apri, QWidget* parent);
  bool riuscito() const { return riuscito_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void TimerOPENTimer();

  ContestoComposizione contesto_;
  QString base_, composto_;
  bool apri_;
  bool riuscito_ = false;
  QProgressBar* ProgressBarMAIN = nullptr;
  QTimer* TimerOPEN = nullptr;
};

// The one entry of every area: true when the document was written.
// The shape the composing windows share: titled, modal, a progress bar
// ProgressBarMAIN and a single-shot 300 ms TimerOPEN that starts the work.
void PreparaFinestraAvanzamento(QDialog* finestra, const QString& titolo, class QProgressBar** barra, class QTimer** timer);

bool EseguiComponiTesti(QObject* form, const QString& testoBase, const QString& testoComposto, bool apri);
bool EseguiComponiTesti(const ContestoComposizione& contesto, const QString& testoBase, const QString& testoComposto,
                        bool apri);

}  // namespace office
