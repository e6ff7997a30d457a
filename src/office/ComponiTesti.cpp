/*
 * Merges a template into a finished document: the template is loaded into the memory surface
 * `superficie`, each parenthesised marker is replaced by what `linguaggio` returns for it, the
 * format tags are applied and the result is saved. ComposizioneTesti does this work and
 * ComponiTestiForm wraps it in a modal progress window, whose timer starts the composition once
 * the window has been shown. The EseguiComponiTesti functions run that window and return its
 * outcome. The merge keeps a plain string copy of the document beside the document itself, and the
 * two must stay equal position by position.
 */
#include "office/ComponiTesti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

namespace office {

namespace {

// The last dot counts only when it follows the last slash or backslash. In "cartella.v2/lettera"
// the dot is at 8 and the slash at 11, so the path comes back whole. A name without a dot is also
// returned unchanged.
QString togliEstensione(const QString& file) {
  const int punto = int(file.lastIndexOf(QLatin1Char('.')));
  const int barra = int(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
  return punto > barra ? file.left(punto) : file;
}

// Complement of togliEstensione: the dot is kept, and the two results joined give back the path.
QString estensione(const QString& file) {
  const int punto = int(file.lastIndexOf(QLatin1Char('.')));
  const int barra = int(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
  return punto > barra ? file.mid(punto) : QString();
}

// The format is chosen from the extension alone, ignoring case; an unlisted or absent extension is
// read as Native.
text::Format formatoBase(const QString& file) {
  const QString e = estensione(file).toUpper();
  if (e == QLatin1String(".RTF")) return text::Format::Rtf;
  if (e == QLatin1String(".HTM") || e == QLatin1String(".HTML")) return text::Format::Html;
  if (e == QLatin1String(".TXT")) return text::Format::PlainText;
  if (e == QLatin1String(".DOC")) return text::Format::Word;
  return text::Format::Native;
}

}  // namespace

// A null form gives an empty name, and `sistema` is set only when a main form exists.
ContestoComposizione ContestoDi(QObject* form) {
  ContestoComposizione c;
  c.form = form;
  c.nomeForm = form ? form->objectName() : QString();
  c.dati = shared::SessioneDati();
  if (shared::DatiMainForm* m = shared::MainForm()) c.sistema = &m->SessionSYSTEM;
  return c;
}

ComposizioneTesti::ComposizioneTesti(ContestoComposizione contesto, QString testoBase, QString testoComposto, bool apri)
    : linguaggio(std::move(contesto)), base_(std::move(testoBase)), composto_(std::move(testoComposto)), apri_(apri) {}

// The fields are read through the same evaluator as ordinary markers, so they arrive as formatted
// text and have to be parsed back.
QString ComposizioneTesti::numeroConSezionale() {
  const auto leggi = [this](const char* campo) {
    return LinguaggioCAT::senzaProtezione(linguaggio.ValutaTesto(QStringLiteral("(|FATTURE.") + QLatin1String(campo) + QStringLiteral("|)"))).trimmed();
  };
  // Reads an Italian number: "1.234,00" loses the dot, is cut at the comma and gives 1234. Empty
  // or non-numeric text gives -1, which the callers below use as "no value".
  const auto intero = [](QString t) {
    t.remove(QLatin1Char('.'));
    const int virgola = int(t.indexOf(QLatin1Char(',')));
    if (virgola >= 0) t = t.left(virgola);
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : qint64(-1);
  };
  const QString numero = leggi("NUMDOCUMENTO");
  const qint64 n = intero(numero);
  if (n < 0) return LinguaggioCAT::errore(QStringLiteral("FATTURE.NUMDOCUMENTO"));
  // A missing SEZIONALE becomes 0 instead of an error; only the document number is indispensable.
  const qint64 sezionale = std::max<qint64>(0, intero(leggi("SEZIONALE")));
  const QDate data = shared::LocaleItaliano().toDate(leggi("DATA"), QStringLiteral("dd/MM/yyyy"));
  return LinguaggioCAT::letterale(shared::NumeroDocumentoConSezionale(n, sezionale, data));
}

void ComposizioneTesti::sostituisciSelezione(QTextCursor& c, const QString& valore, bool* rtf) {
  // The value is written as its marker was: the format of the marker's first
  // character, not of whatever stands before it ("{\b (|COGNOME|)}" stays bold).
  QTextCursor primo(c.document());
  // charFormat() describes the character before the cursor, so the position must be one past the
  // marker's start. It has to be read before the selection is removed, while the marker still
  // exists.
  primo.setPosition(c.selectionStart() + 1);
  const QTextCharFormat formato = primo.charFormat();
  c.removeSelectedText();
  QString v = valore;
  const auto piano = [&c, &formato](QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.insertText(t, formato);
  };
  // A value may mix plain text and RTF stretches. Each pass writes the plain text before a
  // stretch, then the RTF between the two 13-character tags, and goes on with the remainder; an
  // unpaired opening tag ends the loop and is written as plain text.
  while (true) {
    const int a = LinguaggioCAT::trovaFuori(v, QStringLiteral("/CATTAGINIRTF"), 0);
    const int z = a < 0 ? -1 : LinguaggioCAT::trovaFuori(v, QStringLiteral("/CATTAGENDRTF"), a + 13);
    if (a < 0 || z < 0) break;
    if (a > 0) piano(v.left(a));
    // InserisciRTFTX writes at the surface's own cursor, so the position is lent to it and taken
    // back afterwards; otherwise the following text would land in the wrong place.
    superficie.cursore = c;
    if (!shared::InserisciRTFTX(superficie, LinguaggioCAT::senzaProtezione(v.mid(a + 13, z - a - 13))))
      shared::MessaggioErrore(QStringLiteral("Errore nel caricamento in memoria"));
    c = superficie.cursore;
    *rtf = true;
    v = v.mid(z + 13);
  }
  piano(v);
}

// Without a session, a row or a value, `tipo` stays -1 and the template's own extension is used,
// in upper case.
QString ComposizioneTesti::estensioneUscita() const {
  int tipo = -1;
  if (db::Session* s = linguaggio.contesto().dati) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT TIPOWP FROM IMPOSTAZIONI"));
    if (q.open() && !q.eof() && !q.value(0).isNull()) tipo = q.value(0).toInt();
  }
  switch (tipo) {
    case 0:
      return QStringLiteral(".DOC");
    case 1:
      return QStringLiteral(".ROVIV");
    case 2:
      return QStringLiteral(".RTF");
    case 3:
      return QStringLiteral(".HTML");
    default:
      return estensione(base_).toUpper();
  }
}

bool ComposizioneTesti::ComponiDocumento(const std::function<void(int)>& progresso) {
  // 1. The base text, its own page replacing the A4 set-up.
  shared::RecordPagina record;
  if (!shared::ApriDocumentoTX(base_, formatoBase(base_), false, record, false, superficie, nullptr)) return false;
  QString e;
  linguaggio.carica(&e);
  linguaggio.nCounter = 0;
  linguaggio.nLastTableID = 50;
  QTextDocument& d = superficie.documento.body();
  // Indexes into this raw text serve as cursor positions in the document, so every change to one
  // must be mirrored in the other.
  QString t = d.toRawText();
  const int totale = std::max(1, int(t.size()));
  if (progresso) progresso(0);
  // 3. Only a template (it holds "#TESTOCAT#") is merged.
  bool modello = false;
  // The search runs backwards because `t` is not updated while deleting: removing a later
  // occurrence leaves the earlier indexes valid. Index 0 ends the loop explicitly, since
  // lastIndexOf takes -1 as the last character.
  for (int i = int(t.lastIndexOf(QStringLiteral("#TESTOCAT#"))); i >= 0; i = i > 0 ? int(t.lastIndexOf(QStringLiteral("#TESTOCAT#"), i - 1)) : -1) {
    LinguaggioCAT::cancella(d, i, 10);
    modello = true;
  }
  if (modello) {
    t = d.toRawText();
    int pos = 0;
    while (true) {
      const int i = LinguaggioCAT::trovaFuori(t, QStringLiteral("("), pos);
      if (i < 0 || i + 1 >= t.size()) break;
      // `totale` is the initial length, and inserted values can push `i` beyond it, hence the cap
      // at 100.
      if (progresso) progresso(std::min(100, int(qint64(i) * 100 / totale)));
      const QChar tipo = t.at(i + 1);
      if (!LinguaggioCAT::apertura(tipo)) {
        pos = i + 1;
        continue;
      }
      const int c = LinguaggioCAT::trovaChiusura(t, i + 2, tipo);
      QTextCursor cur(&d);
      // An unclosed marker has its two opening characters replaced by the eight of "(ERRORE ", in
      // document and copy alike. The scan resumes after them, and the final check finds the word.
      if (c < 0) {
        cur.setPosition(i);
        cur.setPosition(i + 2, QTextCursor::KeepAnchor);
        cur.insertText(QStringLiteral("(ERRORE "));
        t.replace(i, 2, QStringLiteral("(ERRORE "));
        pos = i + 8;
        continue;
      }
      const QString marcatore = t.mid(i, c + 2 - i);
      // Length of the text without the marker. With 100 characters, a 13-character marker at 20
      // and a 5-character value, this is 87, the new length is 92 and `pos` becomes 20 + 92 - 87 =
      // 25, just after the value. Inserted values are therefore not scanned for markers again.
      const int primaDopo = int(t.size()) - int(marcatore.size());
      cur.setPosition(i);
      cur.setPosition(c + 2, QTextCursor::KeepAnchor);
      if (tipo == QLatin1Char('&')) {
        // A table goes into the document at the marker's place.
        cur.removeSelectedText();
        superficie.cursore = cur;
        linguaggio.ValutaTabella(marcatore.mid(2, marcatore.size() - 4), superficie);
        t = d.toRawText();
        pos = i + int(t.size()) - primaDopo;
        continue;
      }
      const QString valore = marcatore == QLatin1String("(|FATTURE.NUMDOCUMENTO|)") ? numeroConSezionale()
                                                                                    : linguaggio.ValutaTesto(marcatore);
      bool rtf = false;
      sostituisciSelezione(cur, valore, &rtf);
      // The length of inserted RTF is not known from the value, so the copy is read again from the
      // document.
      if (rtf) {
        t = d.toRawText();
      } else {
        QString inserito = valore;
        // Repeats on the copy what the document did with line ends: "A\r\nB" takes three
        // positions, with a paragraph separator in the middle. A different length here would shift
        // all later markers.
        inserito.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        inserito.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        t.replace(i, marcatore.size(), inserito);
      }
      pos = i + int(t.size()) - primaDopo;
    }
  }
  // 5-7. Tags, then the words that tell the user something is wrong.
  linguaggio.ApplicaTagFormato(superficie);
  const QString finale = d.toRawText();
  // Both words are looked for before TogliProtezioni runs. Finding them only warns the user; the
  // document is still saved.
  errori_ = LinguaggioCAT::trovaFuori(finale, QStringLiteral("(ERRORE "), 0) >= 0;
  mancanti_ = LinguaggioCAT::trovaFuori(finale, QStringLiteral("#DATI-MANCANTI#"), 0) >= 0;
  LinguaggioCAT::TogliProtezioni(superficie);
  if (errori_) shared::MostraMessaggio(QStringLiteral("Sono stati riscontrati degli errori nella composizione del testo"));
  if (mancanti_)
    shared::MostraMessaggio(QStringLiteral("Alcune parti del documento dovranno essere completate manualmente.\r\n"
                                           "Queste sono identificate dalla parola #DATI-MANCANTI#."));
  if (progresso) progresso(100);
  // 8-9. Saved in the archive's format and opened, or saved under the given name.
  scritto_ = apri_ ? togliEstensione(composto_) + estensioneUscita() : composto_;
  // The page set-up read from the template goes out with the saved document.
  shared::RecordPagina uscita = record;
  if (!shared::SalvaDocumentoTX(scritto_, 0, nullptr, uscita, false, superficie)) {
    scritto_.clear();
    return false;
  }
  if (apri_) shared::ApriFile(scritto_);
  return true;
}

// Bar and timer are children of the window, which deletes them. The timer is only prepared here:
// the caller connects it and starts it.
void PreparaFinestraAvanzamento(QDialog* finestra, const QString& titolo, QProgressBar** barra, QTimer** timer) {
  finestra->setWindowTitle(titolo);
  finestra->setModal(true);
  auto* l = new QVBoxLayout(finestra);
  *barra = new QProgressBar(finestra);
  (*barra)->setObjectName(QStringLiteral("ProgressBarMAIN"));
  (*barra)->setRange(0, 100);
  l->addWidget(*barra);
  finestra->resize(420, 60);
  *timer = new QTimer(finestra);
  (*timer)->setObjectName(QStringLiteral("TimerOPEN"));
  (*timer)->setSingleShot(true);
  (*timer)->setInterval(300);
}

ComponiTestiForm::ComponiTestiForm(ContestoComposizione contesto, QString testoBase, QString testoComposto, bool apri,
                                   QWidget* parent)
    : QDialog(parent), contesto_(std::move(contesto)), base_(std::move(testoBase)), composto_(std::move(testoComposto)), apri_(apri) {
  setObjectName(QStringLiteral("ComponiTestiForm"));
  PreparaFinestraAvanzamento(this, QStringLiteral("Composizione testi base"), &ProgressBarMAIN, &TimerOPEN);
  connect(TimerOPEN, &QTimer::timeout, this, &ComponiTestiForm::TimerOPENTimer);
}

void ComponiTestiForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  const QString nome = QFileInfo(composto_).fileName();
  setWindowTitle(nome.left(std::max<qsizetype>(0, nome.size() - 4)));
  // A window can be shown more than once; the test avoids restarting a pending timer or composing
  // again after a success.
  if (!TimerOPEN->isActive() && !riuscito_) TimerOPEN->start();
}

void ComponiTestiForm::TimerOPENTimer() {
  TimerOPEN->stop();
  if (!QFileInfo::exists(base_)) {
    shared::MostraMessaggio(QStringLiteral("Il modello associato all'adempimento non è presente nella posizione ") + base_);
    reject();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ComposizioneTesti c(contesto_, base_, composto_, apri_);
  // The composition runs inside this slot and holds up the event loop, so the bar is repainted
  // directly at each step.
  riuscito_ = c.ComponiDocumento([this](int p) {
    ProgressBarMAIN->setValue(p);
    ProgressBarMAIN->repaint();
  });
  QApplication::restoreOverrideCursor();
  riuscito_ ? accept() : reject();
}

bool EseguiComponiTesti(const ContestoComposizione& contesto, const QString& testoBase, const QString& testoComposto,
                        bool apri) {
  // The window's parent is the calling form when that is a widget, otherwise the main window if
  // there is one.
  QWidget* padre = qobject_cast<QWidget*>(contesto.form);
  if (!padre && shared::MainForm()) padre = shared::MainForm()->finestra;
  ComponiTestiForm f(contesto, testoBase, testoComposto, apri, padre);
  f.exec();
  return f.riuscito();
}

bool EseguiComponiTesti(QObject* form, const QString& testoBase, const QString& testoComposto, bool apri) {
  return EseguiComponiTesti(ContestoDi(form), testoBase, testoComposto, apri);
}

}  // namespace office
