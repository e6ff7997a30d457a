#pragma once
// The report of a hypertext search as the search page shows and prints it:
// paragraphs of text runs (plain, a title in blue underlined, bold), runs with a
// searched word highlighted, and the link of every title. Its plain text
// counts one character per paragraph mark, so a link's position is the index of
// its character in the text the page shows (1-based), as the links table keeps it.

#include <QString>
#include <QStringList>
#include <QVector>

class QTextDocument;

namespace subjects::ricerca {

enum class Stile { Normale, Titolo, Grassetto };

struct Tratto {
  QString testo;
  Stile stile = Stile::Normale;
  bool evidenziato = false;
};

struct Paragrafo {
  QVector<Tratto> tratti;
  bool rientro = false;  // the lines under a subject (its register entries and roles)
  QString testo() const;
};

// Link kinds of the links table.
namespace TipoLink {
inline constexpr int Registro = 4;
inline constexpr int Soggetto = 5;
inline constexpr int Pratica = 6;
inline constexpr int Evento = 7;
inline constexpr int Attivita = 8;
}  // namespace TipoLink

// A title's link: its first character (1-based, in the plain text) and how many
// characters follow it, all leading to one record.
struct Collegamento {
  qint64 posizione = 0;
  qint64 lunghezza = 0;
  int tipo = 0;
  qint64 id = 0;
  bool operator==(const Collegamento&) const = default;
  bool comprende(qint64 carattere) const { return carattere >= posizione && carattere < posizione + lunghezza; }
};

struct Resoconto {
  QVector<Paragrafo> paragrafi;  // each ends with a paragraph mark
  QString coda;                  // the text after the last mark
  QVector<Collegamento> collegamenti;

  QString testoPiano() const;  // paragraph marks as "\n"
  int lunghezza() const;       // of the plain text
  bool vuoto() const { return paragrafi.isEmpty() && coda.isEmpty(); }
};

// The report as a rich-text document (Verdana 9 pt, titles blue and underlined,
// highlights yellow); its plain text is the report's.
void RiempiDocumento(QTextDocument& documento, const Resoconto& resoconto);

// The runs of a text with every occurrence of the words (any letter case) written
// as typed and highlighted; later words are looked for in what the earlier left.
QVector<Tratto> Evidenzia(const QString& testo, const QStringList& parole, Stile stile);
// The same with the words' case-folded forms given (one for each word), for a caller
// that highlights many texts.
QVector<Tratto> Evidenzia(const QString& testo, const QStringList& parole, const QStringList& piegate, Stile stile);

}  // namespace subjects::ricerca
