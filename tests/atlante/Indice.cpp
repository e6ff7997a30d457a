// The atlas's index page: every entry with what it did, then every window with its
// picture, how it was reached, its size and its checks; known faults marked as such.
#include "Atlante.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace atlante {

namespace {

// Quotes are escaped along with angle brackets and ampersands, so the result can also stand in the
// double-quoted attributes below.
QString html(const QString& t) { return t.toHtmlEscaped(); }

// Walks the table in its order and stops at the first row that matches, so where two rows fit one
// finding the earlier one gives the reason. On false motivo is left as it was.
bool noto(const QList<DaSistemare>& noti, const QString& come, const QString& titolo, const Rilievo& r,
          QString* motivo) {
  for (const DaSistemare& n : noti) {
    if (Corrisponde(n, come, titolo, r)) {
      *motivo = (n.regola ? QStringLiteral("ammessa: ") : QStringLiteral("da sistemare: ")) + QString::fromUtf8(n.motivo);
      return true;
    }
  }
  return false;
}

// The findings of one window or entry; many of one kind are shown in part.
QString elencoRilievi(const QList<DaSistemare>& noti, const QString& come, const QString& titolo,
                      const QList<Rilievo>& rilievi) {
  if (rilievi.isEmpty()) return QStringLiteral("<span class=ok>tutte superate</span>");
  QString r = QStringLiteral("<ul>");
  QHash<QString, int> perVerifica;
  for (const Rilievo& x : rilievi) {
    // The count goes on past the limit so that the closing line can tell the rest: with 15
    // findings of one check, 12 are listed and that line says 3 more. Those beyond the twelfth are
    // not looked up in the table, so the line does not tell known from new.
    if (++perVerifica[x.verifica] > 12) continue;
    QString motivo;
    const bool n = noto(noti, come, titolo, x, &motivo);
    // All four values go in by one call, which replaces the markers in a single pass: a "%1"
    // inside a finding's text stays text.
    r += QStringLiteral("<li class=%1><b>%2</b>: %3%4</li>")
             .arg(n ? QStringLiteral("noto") : QStringLiteral("ko"), x.verifica, html(x.dettaglio),
                  n ? QStringLiteral(" <i>(") + html(motivo) + QStringLiteral(")</i>") : QString());
  }
  for (auto it = perVerifica.constBegin(); it != perVerifica.constEnd(); ++it)
    if (it.value() > 12) r += QStringLiteral("<li>… e altri %1 di «%2»</li>").arg(it.value() - 12).arg(it.key());
  return r + QStringLiteral("</ul>");
}

}  // namespace

void Atlante::scriviIndice(const QString& titolo, const QList<DaSistemare>& noti, qint64 millisecondi) const {
  QFile file(cartella_ + QStringLiteral("/index.html"));
  // If the page cannot be opened the method gives up silently; the caller gets no sign of it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  QTextStream o(&file);
  o.setEncoding(QStringConverter::Utf8);
  o << "<!doctype html><html lang=it><meta charset=utf-8><title>" << html(titolo) << "</title>\n"
    << "<style>body{font-family:sans-serif;font-size:13px}table{border-collapse:collapse}"
       "td,th{border:1px solid #bbb;padding:3px 6px;vertical-align:top}.ok{color:#070}.ko{color:#b00}"
       ".noto{color:#a60}.saltata{color:#666}img{width:320px;border:1px solid #888}</style>\n";
  o << "<h1>" << html(titolo) << "</h1>\n<p>" << QDateTime::currentDateTime().toString(Qt::ISODate) << ", "
    << schede_.size() << " finestre, " << voci_.size() << " voci, " << (millisecondi / 1000) << " s.</p>\n";

  o << "<h2>Voci</h2>\n<table><tr><th>Voce</th><th>Esito</th><th>Finestre</th><th>Verifiche</th><th>ms</th></tr>\n";
  for (const Voce& v : voci_) {
    QStringList finestre;
    // The target is the row id written in the windows table further down: window 7 is linked as
    // #f7 and its row has id f7. The two must change together.
    for (int n : v.finestre) finestre << QStringLiteral("<a href=\"#f%1\">%1</a>").arg(n);
    // The first outcome is matched by its beginning, so a reason may follow the word; the second
    // must be exact. Such a row with no findings gets an empty cell, since the list would
    // otherwise report every check as passed.
    const bool saltata = v.esito.startsWith(QStringLiteral("saltata")) || v.esito == QLatin1String("disabilitata");
    o << "<tr" << (saltata ? " class=saltata" : "") << "><td>" << html(v.come) << "</td><td>" << html(v.esito)
      << "</td><td>" << finestre.join(QStringLiteral(" ")) << "</td><td>"
      << (saltata && v.rilievi.isEmpty() ? QString() : elencoRilievi(noti, v.come, {}, v.rilievi)) << "</td><td>"
      << v.millisecondi << "</td></tr>\n";
  }
  o << "</table>\n";

  o << "<h2>Finestre</h2>\n<table><tr><th>N.</th><th>Schermo</th><th>Come ci si arriva</th><th>Titolo</th>"
       "<th>Dimensioni</th><th>Verifiche</th><th>Note</th></tr>\n";
  for (const Scheda& s : schede_) {
    o << "<tr id=f" << s.numero << "><td>" << s.numero << "</td><td><a href=\"" << html(s.foto) << "\"><img src=\""
      << html(s.foto) << "\" loading=lazy></a></td><td>" << html(s.come) << "</td><td>" << html(s.titolo) << "</td><td>"
      << s.geometria.width() << "×" << s.geometria.height() << " a " << s.geometria.x() << "," << s.geometria.y()
      << "</td><td>" << elencoRilievi(noti, s.come, s.titolo, s.rilievi) << "</td><td>";
    for (const QString& n : s.note) o << html(n) << "<br>";
    o << "</td></tr>\n";
  }
  o << "</table>\n";

  o << "<h2>Da sistemare, e scritture ammesse</h2>\n<table><tr><th>Finestra</th><th>Verifica</th><th>Dettaglio</th>"
       "<th>Motivo</th></tr>\n";
  for (const DaSistemare& n : noti)
    o << "<tr><td>" << html(QString::fromUtf8(n.finestra)) << "</td><td>" << n.verifica << "</td><td>"
      << html(QString::fromUtf8(n.dettaglio)) << "</td><td>" << (n.regola ? "ammessa: " : "")
      << html(QString::fromUtf8(n.motivo)) << "</td></tr>\n";
  o << "</table>\n";
  // Each part of the walk is given the whole table but visits only its own windows, so a row
  // unmatched here may well be matched in another part. The list is for reading and fails nothing.
  const QStringList nonVisti = notiNonVisti(noti);
  if (!nonVisti.isEmpty()) {
    o << "<p>Voci della tabella non riscontrate in questa parte dell'atlante:</p><ul>";
    for (const QString& n : nonVisti) o << "<li>" << html(n) << "</li>";
    o << "</ul>\n";
  }
  o << "</html>\n";
}

}  // namespace atlante
