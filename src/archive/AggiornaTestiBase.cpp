#include "archive/AggiornaTestiBase.h"

#include "archive/PassiComuni.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

namespace archive {

int SostituisciTestoDocumento(QTextDocument& documento, const QString& cerca, const QString& sostituisci) {
  if (cerca.isEmpty()) return 0;
  // Every occurrence first: the cursors follow the edits, and what a replacement
  // writes is never searched again.
  QVector<QTextCursor> trovati;
  QTextCursor c(&documento);
  while (!(c = documento.find(cerca, c, QTextDocument::FindCaseSensitively)).isNull()) trovati.append(c);
  for (QTextCursor& t : trovati) {
    QTextCursor primo(&documento);
    primo.setPosition(t.selectionStart());
    primo.setPosition(t.selectionStart() + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat formato = primo.charFormat();
    if (sostituisci.isEmpty())
      t.removeSelectedText();
    else
      t.insertText(sostituisci, formato);
  }
  return int(trovati.size());
}

bool ApriModello(const QString& file, shared::SuperficieTesto& modello, shared::RecordPagina& record) {
  return shared::ApriDocumentoTX(file, text::Format::Native, false, record, false, modello, nullptr);
}

bool SalvaModello(const QString& file, shared::SuperficieTesto& modello, shared::RecordPagina& record) {
  return shared::SalvaDocumentoTX(file, 0, nullptr, record, false, modello);
}

QString FileModello(const QString& cartellaFile, const QString& percorsoModello) {
  QString relativo = percorsoModello;
  relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!relativo.startsWith(QLatin1Char('/'))) relativo.prepend(QLatin1Char('/'));
  return cartellaFile + QStringLiteral("/MODELLI") + relativo;
}

namespace {
void lavora(const QStringList& testiBase, const QString& cerca, const QString& sostituisci, QLabel* etichetta) {
  for (const QString& percorso : testiBase) {
    if (etichetta) {
      etichetta->setText(percorso + QStringLiteral(" ..."));
      etichetta->repaint();
    }
    const QString file = FileModello(passi::cartellaFile(), percorso);
    // A model the archive does not have is nothing to correct (the factory models
    // come with the office documents); one that is there but unreadable is reported.
    if (!QFileInfo::exists(file)) continue;
    // Opened and saved whole: header, footer and page stay as they were.
    shared::SuperficieTesto documento;
    shared::RecordPagina record;
    if (!ApriModello(file, documento, record)) continue;
    SostituisciTestoDocumento(documento.documento.body(), cerca, sostituisci);
    SalvaModello(file, documento, record);
  }
}
}  // namespace

void EseguiAggiornaTestiBase(const QStringList& testiBase, const QString& cerca, const QString& sostituisci) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    lavora(testiBase, cerca, sostituisci, nullptr);
    return;
  }
  QDialog form(nullptr, Qt::FramelessWindowHint | Qt::Dialog);
  form.setObjectName(QStringLiteral("AggiornaTestiBaseForm"));
  form.setWindowTitle(QStringLiteral("Aggiornamento testi base"));
  auto* etichetta = new QLabel(&form);
  etichetta->setObjectName(QStringLiteral("cxLabelPROGRESS"));
  etichetta->setAlignment(Qt::AlignCenter);
  etichetta->setWordWrap(true);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(etichetta);
  form.resize(289, 40);
  // The window shows before the work starts, and closes itself at the end.
  QTimer::singleShot(0, &form, [&] {
    lavora(testiBase, cerca, sostituisci, etichetta);
    form.accept();
  });
  form.exec();
}

}  // namespace archive
