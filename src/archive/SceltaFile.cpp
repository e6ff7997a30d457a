/*
 * Asks the user for a file, a folder or a line of text through Qt's standard dialogs. The choosers
 * first consult a queue shared by the whole process, and a queued answer is returned without
 * showing any window. Filters arrive in a pipe-separated form and are rewritten for Qt on their
 * way to the file dialog.
 */
#include "archive/SceltaFile.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>
#include <deque>

namespace archive {

namespace {
std::deque<QString>& coda() {
  static std::deque<QString> c;
  return c;
}
// Kept apart from the queue, so the seam stays on after the last answer is consumed: a further
// request is then answered as Cancel instead of opening a modal window.
bool& attivoSeam() {
  static bool a = false;
  return a;
}
bool prossima(QString* risposta) {
  if (!attivoSeam()) return false;
  if (coda().empty()) {
    *risposta = QString();
  } else {
    *risposta = coda().front();
    coda().pop_front();
  }
  return true;
}

// "Testo (*.A;*.B)|*.A;*.B|..." to Qt's "Testo (*.A *.B);;...".
QString filtroQt(const QString& filtro) {
  const QStringList parti = filtro.split(QLatin1Char('|'));
  QStringList voci;
  // Parts go in pairs, description then masks; a last part without a partner is dropped.
  for (int i = 0; i + 1 < parti.size(); i += 2) {
    QString maschere = parti[i + 1];
    maschere.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString descrizione = parti[i];
    // The masks are appended again below, also in lower case: "Certificati
    // (*.PEM;*.CRT)|*.PEM;*.CRT" becomes "Certificati (*.PEM *.CRT *.pem *.crt)".
    if (const int p = descrizione.indexOf(QLatin1Char('(')); p > 0) descrizione = descrizione.left(p).trimmed();
    voci << descrizione + QStringLiteral(" (") + maschere + QLatin1Char(' ') + maschere.toLower() + QLatin1Char(')');
  }
  return voci.join(QStringLiteral(";;"));
}
}  // namespace

QString ScegliFile(const RichiestaFile& r, QWidget* parent) {
  QString risposta;
  if (prossima(&risposta)) return risposta;
  QFileDialog d(parent, r.titolo, r.cartella, filtroQt(r.filtro));
  d.setAcceptMode(r.salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  d.setDefaultSuffix(r.estensione);
  if (!r.proposto.isEmpty()) d.selectFile(r.proposto);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().constFirst();
}

QString ScegliCartella(const QString& titolo, const QString& iniziale, QWidget* parent) {
  QString risposta;
  if (prossima(&risposta)) return risposta;
  return QFileDialog::getExistingDirectory(parent, titolo, iniziale, QFileDialog::ShowDirsOnly);
}

std::optional<QString> ChiediTesto(const QString& titolo, const QString& domanda, bool password, QWidget* parent) {
  QString risposta;
  if (prossima(&risposta)) {
    // Null means Cancel; an empty but non-null answer is returned as text.
    if (risposta.isNull()) return std::nullopt;
    return risposta;
  }
  bool ok = false;
  const QString t =
      QInputDialog::getText(parent, titolo, domanda, password ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
  if (!ok) return std::nullopt;
  return t;
}

void RisponditoreScelte::accoda(const QString& risposta) {
  attivoSeam() = true;
  coda().push_back(risposta);
}
void RisponditoreScelte::azzera() {
  coda().clear();
  attivoSeam() = false;
}
bool RisponditoreScelte::attivo() { return attivoSeam(); }

}  // namespace archive
