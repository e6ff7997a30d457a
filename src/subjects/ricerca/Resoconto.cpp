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

namespace {

char16_t piegato(char16_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
  return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// The first match at or after `da` of a case-folded word in a text without surrogate
// pairs, letter case ignored: the text folded one character at a time, not copied.
qsizetype trova(QStringView testo, QStringView parola, qsizetype da) {
  const qsizetype n = testo.size() - parola.size();
  for (qsizetype i = da; i <= n; ++i) {
    qsizetype k = 0;
    while (k < parola.size() && piegato(testo[i + k].unicode()) == parola[k].unicode()) ++k;
    if (k == parola.size()) return i;
  }
  return -1;
}

bool conSurrogati(QStringView t) {
  for (QChar c : t)
    if (c.isSurrogate()) return true;
  return false;
}

}  // namespace

QVector<Tratto> Evidenzia(const QString& testo, const QStringList& parole, Stile stile) {
  QStringList piegate;
  for (const QString& w : parole) piegate << w.toCaseFolded();
  return Evidenzia(testo, parole, piegate, stile);
}

QVector<Tratto> Evidenzia(const QString& testo, const QStringList& parole, const QStringList& piegate, Stile stile) {
  QString t = testo;
  QVector<bool> segnato;
  // Letter case ignored by comparing the case-folded texts (folding keeps the length,
  // and a word written over its match folds as the match did). A text of the Basic
  // Multilingual Plane is folded as it is read; one with surrogate pairs as a whole.
  const QString piegatoIntero = conSurrogati(t) ? t.toCaseFolded() : QString();
  for (qsizetype n = 0; n < parole.size(); ++n) {
    const QString& w = parole.at(n);
    if (w.isEmpty()) continue;
    const QString& pw = piegate.at(n);
    auto cerca = [&](qsizetype da) { return piegatoIntero.isNull() ? trova(testo, pw, da) : piegatoIntero.indexOf(pw, da); };
    for (qsizetype i = cerca(0); i >= 0; i = cerca(i + pw.size())) {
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
  // Each paragraph mark opens the next paragraph with that one's format already.
  auto formatoDi = [&](qsizetype i) -> const QTextBlockFormat& {
    return i < r.paragrafi.size() && r.paragrafi.at(i).rientro ? rientrato : normale;
  };
  c.setBlockFormat(formatoDi(0));
  for (qsizetype i = 0; i < r.paragrafi.size(); ++i) {
    for (const Tratto& t : r.paragrafi.at(i).tratti) c.insertText(t.testo, formati[int(t.stile)][t.evidenziato ? 1 : 0]);
    c.insertBlock(formatoDi(i + 1), nessuno);
  }
  c.insertText(r.coda, nessuno);
  c.endEditBlock();
  documento.setUndoRedoEnabled(annulla);
}

}  // namespace subjects::ricerca
