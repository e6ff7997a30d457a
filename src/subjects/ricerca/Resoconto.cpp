#include "subjects/ricerca/Resoconto.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace subjects::ricerca {

QString Paragrafo::testo() const {
  QString t;
  for (const Tratto& x : tratti) t += x.testo;
  return t;
}

QString Resoconto::testoPiano() const {
  QString t;
  for (const Paragrafo& p : paragrafi) t += p.testo() + QLatin1Char('\n');
  return t + coda;
}

int Resoconto::lunghezza() const {
  int n = int(coda.size());
  for (const Paragrafo& p : paragrafi) n += int(p.testo().size()) + 1;
  return n;
}

QVector<Tratto> Evidenzia(const QString& testo, const QStringList& parole, Stile stile) {
  QString t = testo;
  QVector<bool> segnato;
  // Letter case ignored by comparing the case-folded texts (folding keeps the length,
  // and a word written over its match folds as the match did).
  const QString piegato = t.toCaseFolded();
  for (const QString& w : parole) {
    if (w.isEmpty()) continue;
    const QString pw = w.toCaseFolded();
    for (qsizetype i = piegato.indexOf(pw); i >= 0; i = piegato.indexOf(pw, i + pw.size())) {
      if (segnato.isEmpty()) segnato.resize(t.size(), false);
      t.replace(i, w.size(), w);
      for (qsizetype k = i; k < i + w.size(); ++k) segnato[k] = true;
    }
  }
  if (segnato.isEmpty()) return t.isEmpty() ? QVector<Tratto>{} : QVector<Tratto>{Tratto{t, stile, false}};  // no word in it
  QVector<Tratto> out;
  for (qsizetype i = 0; i < t.size();) {
    qsizetype j = i;
    while (j < t.size() && segnato[j] == segnato[i]) ++j;
    out.append(Tratto{t.mid(i, j - i), stile, segnato[i]});
    i = j;
  }
  return out;
}

void RiempiDocumento(QTextDocument& documento, const Resoconto& r) {
  // One edit block and no undo history: a report of a thousand entries is written
  // in one go and laid out once.
  const bool annulla = documento.isUndoRedoEnabled();
  documento.setUndoRedoEnabled(false);
  documento.clear();
  QFont font(QStringLiteral("Verdana"));
  font.setPointSizeF(9);
  documento.setDefaultFont(font);
  QTextCursor c(&documento);
  c.beginEditBlock();
  QTextBlockFormat normale, rientrato;
  rientrato.setLeftMargin(20);  // 300 twips
  // The six formats a run can have, made once: by style, then highlighted or not.
  QTextCharFormat formati[3][2];
  for (int s = 0; s < 3; ++s)
    for (int e = 0; e < 2; ++e) {
      QTextCharFormat& f = formati[s][e];
      if (Stile(s) == Stile::Titolo) {
        f.setForeground(QColor(0, 0, 255));
        f.setFontUnderline(true);
      } else if (Stile(s) == Stile::Grassetto) {
        f.setFontWeight(QFont::Bold);
      }
      if (e) f.setBackground(QColor(255, 255, 0));
    }
  const QTextCharFormat nessuno;
  c.setBlockFormat(normale);
  for (const Paragrafo& p : r.paragrafi) {
    c.setBlockFormat(p.rientro ? rientrato : normale);
    for (const Tratto& t : p.tratti) c.insertText(t.testo, formati[int(t.stile)][t.evidenziato ? 1 : 0]);
    c.insertBlock(normale, nessuno);
  }
  c.insertText(r.coda, nessuno);
  c.endEditBlock();
  documento.setUndoRedoEnabled(annulla);
}

}  // namespace subjects::ricerca
