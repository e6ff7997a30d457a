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
  QVector<bool> segnato(t.size(), false);
  for (const QString& w : parole) {
    if (w.isEmpty()) continue;
    for (qsizetype i = t.indexOf(w, 0, Qt::CaseInsensitive); i >= 0; i = t.indexOf(w, i + w.size(), Qt::CaseInsensitive)) {
      t.replace(i, w.size(), w);
      for (qsizetype k = i; k < i + w.size(); ++k) segnato[k] = true;
    }
  }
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
  documento.clear();
  QFont font(QStringLiteral("Verdana"));
  font.setPointSizeF(9);
  documento.setDefaultFont(font);
  QTextCursor c(&documento);
  QTextBlockFormat normale, rientrato;
  rientrato.setLeftMargin(20);  // 300 twips
  auto formato = [](const Tratto& t) {
    QTextCharFormat f;
    if (t.stile == Stile::Titolo) {
      f.setForeground(QColor(0, 0, 255));
      f.setFontUnderline(true);
    } else if (t.stile == Stile::Grassetto) {
      f.setFontWeight(QFont::Bold);
    }
    if (t.evidenziato) f.setBackground(QColor(255, 255, 0));
    return f;
  };
  c.setBlockFormat(normale);
  for (const Paragrafo& p : r.paragrafi) {
    c.setBlockFormat(p.rientro ? rientrato : normale);
    for (const Tratto& t : p.tratti) c.insertText(t.testo, formato(t));
    c.insertBlock(normale, QTextCharFormat());
  }
  c.insertText(r.coda, QTextCharFormat());
}

}  // namespace subjects::ricerca
