#pragma once
// Address labels: a label format (one row of IMPOSTAZIONIETICHETTE), the sheet
// geometry it gives on the page, a subject's label text, the sheet of label texts
// the label window edits, and the pages of labels. Plain classes: no widgets.

#include "platform/report/Documento.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db {
class Table;
}

namespace subjects::prints {

struct FormatoEtichette {
  QString nome;
  double margineSinistro = 1;  // MARGINLEFT, also the right margin
  double margineSuperiore = 1; // MARGINTOP, also the bottom margin
  double margineInternoSinistro = 1;
  double margineInternoSuperiore = 1;
  double distanzaH = 1;
  double distanzaV = 1;
  int righe = 3;
  int colonne = 3;
  QString font = QStringLiteral("Arial");
  int dimensioneFont = 10;
  bool bordi = false;

  // The format's current row; the values of a new format where a field is empty.
  static FormatoEtichette daTabella(const db::Table& t);
  // Writes every field into the row being edited or appended.
  void scriviIn(db::Table& t) const;
};

// The name of the format a window adds to an empty formats table.
inline constexpr const char* FormatoStandard = "Formato standard";

struct GeometriaEtichette {
  double areaH = 0, areaV = 0;        // printable width and height
  double larghezza = 0, altezza = 0;  // of one label
  double x0 = 0, y0 = 0;              // the sheet's margins
  double distanzaH = 0, distanzaV = 0;
  // The box of the label at row r and column c, both from 1.
  QRectF etichetta(int r, int c) const;
};
// On the report's page (A4 portrait unless given).
GeometriaEtichette Geometria(const FormatoEtichette& f, QSizeF pagina = QSizeF(210, 297));

// A natural person at its residence, salutation and title first; any other
// subject at its registered office by its business name. Lines joined by CR LF.
QString TestoEtichettaSoggetto(const RigaTabella& s);

// The label texts of one sheet, row by row: always `righe` rows of `colonne` labels.
class FoglioEtichette {
 public:
  FoglioEtichette(int righe = 3, int colonne = 3);
  int righe() const { return int(testi_.size()); }
  int colonne() const { return colonne_; }
  const QString& testo(int riga, int colonna) const { return testi_[riga][colonna]; }  // from 0
  void setTesto(int riga, int colonna, const QString& testo) { testi_[riga][colonna] = testo; }
  bool rigaVuota(int riga) const;
  // A new column count: the texts of the columns that remain stay, the rest go.
  void impostaColonne(int colonne);
  // A new row count: missing rows are added blank at the end; surplus rows go from
  // the end, last first. For a row holding text `spostare` is asked; on yes each
  // label moves into the row above: the same column when it is empty, else the
  // first empty cell to its right, else it is lost.
  void impostaRighe(int righe, const std::function<bool()>& spostare);
  // The texts into the cells left to right, row by row, from the first; those that
  // find no cell are left out.
  void riempi(const QStringList& testi);
  void svuota();

 private:
  QVector<QStringList> testi_;
  int colonne_;
};

// One page: the sheet's labels at their places (empty labels print nothing).
report::Documento PaginaEtichette(const FormatoEtichette& f, const FoglioEtichette& foglio);
// The texts on as many sheets as they need, left to right, row by row.
report::Documento PagineEtichette(const FormatoEtichette& f, const QStringList& testi);

}  // namespace subjects::prints
