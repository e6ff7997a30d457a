/*
 * Lays label texts out on A4 sheets as a label format describes, and keeps the editable grid of
 * texts for one sheet. A format is read from a table row, Geometria turns it into label boxes, and
 * Pagine joins both to a report. The two printing functions put their drawing in the report's
 * Stampa callback, run esegui and then take the document. FoglioEtichette counts rows and columns
 * from 0, while the label boxes count them from 1.
 */
#include "subjects/prints/Etichette.h"

#include "platform/db/Table.h"
#include "platform/report/Report.h"

namespace subjects::prints {

namespace {

// T is deduced from the fallback, so passing an int, a double or a bool also picks how the field
// is converted.
template <typename T>
T leggi(const db::Table& t, const char* campo, T altrimenti) {
  const QVariant v = t.value(QLatin1String(campo));
  return v.isNull() ? altrimenti : v.value<T>();
}

// Ties one report to one format for a single print. The format is held by reference and the page
// callback captures this, so the format must outlive the object and the object must stay where it
// was built.
struct Pagine {
  report::Report r;
  const FormatoEtichette& f;
  GeometriaEtichette g;
  explicit Pagine(const FormatoEtichette& formato) : f(formato) {
    r.setTitolo(QStringLiteral("Stampa etichette"));
    r.setFormato(QPageSize::A4);
    r.setMargini(f.margineSinistro, f.margineSuperiore, f.margineSinistro, f.margineSuperiore);
    g = Geometria(f, QSizeF(r.larghezzaPagina(), r.altezzaPagina()));
    r.NuovaPagina = [this](report::Report& rr) {
      if (f.bordi) tagli(rr);
    };
  }
  // Cut lines across the whole sheet, so each label is framed by lines that reach its margins.
  void tagli(report::Report& rr) const {
    const double alto = f.margineSuperiore, basso = rr.altezzaPagina() - f.margineSuperiore;
    for (int c = 1; c <= f.colonne; ++c) {
      const QRectF e = g.etichetta(1, c);
      rr.linea(e.left(), alto, e.left(), basso);
      rr.linea(e.right(), alto, e.right(), basso);
    }
    for (int riga = 1; riga <= f.righe; ++riga) {
      const QRectF e = g.etichetta(riga, 1);
      rr.linea(f.margineSinistro, e.top(), f.margineSinistro + g.areaH, e.top());
      rr.linea(f.margineSinistro, e.bottom(), f.margineSinistro + g.areaH, e.bottom());
    }
  }
  // The text wrapped between the inner margins, first baseline 3 mm below the inner
  // top margin, and kept inside its own label: lines past its lower edge are cut
  // instead of running into the label below.
  void etichetta(report::Report& rr, int riga, int colonna, const QString& testo) const {
    if (testo.isEmpty()) return;
    const QRectF e = g.etichetta(riga, colonna);
    const double sinistra = e.left() + f.margineInternoSinistro, destra = e.right() - f.margineInternoSinistro;
    double y = e.top() + 3 + f.margineInternoSuperiore;
    const double passo = report::misure::interlinea(rr.carattere());
    for (const QString& paragrafo : QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
      const QVector<report::Memo::Riga> righe = report::Memo::spezza(paragrafo, rr.carattere(), std::max(0.0, destra - sinistra));
      // A paragraph that wraps to nothing is replaced by one blank line, so an empty line in the
      // text still moves y down.
      for (const report::Memo::Riga& l : righe.isEmpty() ? QVector<report::Memo::Riga>{{}} : righe) {
        if (!l.testo.isEmpty())
          rr.stampaRitagliato(l.testo, sinistra, e.top(), destra, e.bottom(), report::Allineamento::Sinistra, y);
        y += passo;
      }
    }
  }
  void carattere() {
    r.setFont(f.font, f.dimensioneFont);
    r.setColoreTesto(Qt::black);
  }
};

}  // namespace

namespace {
// The numeric fields of a format and where they live in it.
struct CampoNumerico {
  // Exactly one of misura and numero is set in each row of kCampi, which tells a double from an
  // int. daTabella and scriviIn both walk that table, so a row added there is read and written
  // alike.
  const char* campo;
  double FormatoEtichette::*misura;
  int FormatoEtichette::*numero;
};
const CampoNumerico kCampi[] = {
    {"MARGINLEFT", &FormatoEtichette::margineSinistro, nullptr},
    {"MARGINTOP", &FormatoEtichette::margineSuperiore, nullptr},
    {"INTERNALMARGINLEFT", &FormatoEtichette::margineInternoSinistro, nullptr},
    {"INTERNALMARGINTOP", &FormatoEtichette::margineInternoSuperiore, nullptr},
    {"DISTANZAETICHETTEH", &FormatoEtichette::distanzaH, nullptr},
    {"DISTANZAETICHETTEV", &FormatoEtichette::distanzaV, nullptr},
    {"NUMERORIGHE", nullptr, &FormatoEtichette::righe},
    {"NUMEROCOLONNE", nullptr, &FormatoEtichette::colonne},
    {"FONTSIZE", nullptr, &FormatoEtichette::dimensioneFont},
};
}  // namespace

FormatoEtichette FormatoEtichette::daTabella(const db::Table& t) {
  FormatoEtichette f;
  f.nome = t.text(QStringLiteral("NOME"));
  for (const CampoNumerico& c : kCampi) {
    if (c.misura) f.*c.misura = leggi(t, c.campo, f.*c.misura);
    // Counts and font size are raised to at least 1, because Geometria divides by righe and
    // colonne.
    if (c.numero) f.*c.numero = std::max(1, leggi(t, c.campo, f.*c.numero));
  }
  const QString font = t.text(QStringLiteral("FONTNAME"));
  if (!font.isEmpty()) f.font = font;
  f.bordi = leggi(t, "STAMPABORDI", false);
  return f;
}

void FormatoEtichette::scriviIn(db::Table& t) const {
  t.setValue(QStringLiteral("NOME"), nome);
  for (const CampoNumerico& c : kCampi)
    t.setValue(QLatin1String(c.campo), c.misura ? QVariant(this->*c.misura) : QVariant(this->*c.numero));
  t.setValue(QStringLiteral("FONTNAME"), font);
  t.setValue(QStringLiteral("STAMPABORDI"), bordi);
}

QRectF GeometriaEtichette::etichetta(int r, int c) const {
  return QRectF(x0 + (c - 1) * (larghezza + distanzaH), y0 + (r - 1) * (altezza + distanzaV), larghezza, altezza);
}

// Takes the margins off both sides, then the gaps between labels, and shares the rest equally. The
// default format on 210 x 297 gives areaH 208 and larghezza (208 - 2) / 3 = 68.67, so column 2
// starts at 1 + 69.67 = 70.67.
GeometriaEtichette Geometria(const FormatoEtichette& f, QSizeF pagina) {
  GeometriaEtichette g;
  g.x0 = f.margineSinistro;
  g.y0 = f.margineSuperiore;
  g.distanzaH = f.distanzaH;
  g.distanzaV = f.distanzaV;
  g.areaH = pagina.width() - 2 * f.margineSinistro;
  g.areaV = pagina.height() - 2 * f.margineSuperiore;
  g.larghezza = (g.areaH - (f.colonne - 1) * f.distanzaH) / f.colonne;
  g.altezza = (g.areaV - (f.righe - 1) * f.distanzaV) / f.righe;
  return g;
}

QString TestoEtichettaSoggetto(const RigaTabella& s) {
  const auto t = [&s](const char* campo) { return s.testo(QLatin1String(campo)); };
  const auto unisci = [&](const char* a, const char* b) { return Unisci(t(a), t(b)); };
  QStringList righe;
  if (t("NATURA") == QLatin1String("PERSONA FISICA")) {
    const QString saluto = unisci("APERTURA", "TITOLO");
    if (!saluto.isEmpty()) righe << saluto;
    righe << unisci("COGNOME-RAGSOC", "NOME") << unisci("IDIRES", "NCIVICODIRES")
          << t("CAPDIRES") + QStringLiteral(" - ") + t("LDIRES") + QStringLiteral(" (") + t("PDIRES") + QLatin1Char(')');
  } else {
    righe << t("COGNOME-RAGSOC") << unisci("ISEDELEG", "NCIVICOSEDELEG")
          << t("CAPSEDELEG") + QStringLiteral(" - ") + t("LSEDELEG") + QStringLiteral(" (") + t("PSEDELEG") + QLatin1Char(')');
  }
  return righe.join(QStringLiteral("\r\n"));
}

// colonne_ has to be set before the rows are made, because impostaRighe sizes new rows from it.
FoglioEtichette::FoglioEtichette(int righe, int colonne) : colonne_(std::max(1, colonne)) {
  impostaRighe(righe, [] { return false; });
}

bool FoglioEtichette::rigaVuota(int riga) const {
  for (const QString& t : testi_[riga])
    if (!t.isEmpty()) return false;
  return true;
}

void FoglioEtichette::impostaColonne(int colonne) {
  colonne_ = std::max(1, colonne);
  for (QStringList& r : testi_) {
    while (r.size() > colonne_) r.removeLast();
    while (r.size() < colonne_) r << QString();
  }
}

void FoglioEtichette::impostaRighe(int righe, const std::function<bool()>& spostare) {
  righe = std::max(1, righe);
  while (testi_.size() < righe) testi_ << QStringList(QList<QString>(colonne_));
  while (testi_.size() > righe) {
    const int ultima = int(testi_.size()) - 1;
    // An empty row goes without a question, since spostare is tested last. Labels moved up count
    // as text of the row above, so if that row is surplus too, the question comes again for it.
    if (ultima > 0 && !rigaVuota(ultima) && spostare()) {
      QStringList& sopra = testi_[ultima - 1];
      for (int c = 0; c < colonne_; ++c) {
        const QString& t = testi_[ultima][c];
        if (t.isEmpty()) continue;
        // With A in the first cell above and X, Y in the row below, X finds column 0 taken and
        // lands in 1; Y then finds 1 taken and lands in 2.
        for (int d = c; d < colonne_; ++d)
          if (sopra[d].isEmpty()) {
            sopra[d] = t;
            break;
          }
      }
    }
    testi_.removeLast();
  }
}

// Cells left over once the texts run out keep what they held; an empty text within the list does
// clear its cell.
void FoglioEtichette::riempi(const QStringList& testi) {
  int k = 0;
  for (QStringList& r : testi_)
    for (QString& c : r) c = k < testi.size() ? testi[k++] : c;
}

void FoglioEtichette::svuota() {
  for (QStringList& r : testi_)
    for (QString& c : r) c.clear();
}

// Boxes come from the format but the counts come from the sheet, so the two must describe the same
// grid.
report::Documento PaginaEtichette(const FormatoEtichette& f, const FoglioEtichette& foglio) {
  Pagine p(f);
  p.r.Stampa = [&](report::Report& rr) {
    p.carattere();
    for (int riga = 0; riga < foglio.righe(); ++riga)
      for (int c = 0; c < foglio.colonne(); ++c) p.etichetta(rr, riga + 1, c + 1, foglio.testo(riga, c));
  };
  p.r.esegui();
  return p.r.documento();
}

report::Documento PagineEtichette(const FormatoEtichette& f, const QStringList& testi) {
  Pagine p(f);
  p.r.Stampa = [&](report::Report& rr) {
    p.carattere();
    const int perPagina = f.righe * f.colonne;
    // With 3 x 3 labels, text 9 opens the second sheet and text 13 has n = 4, which is row 2,
    // column 2. An empty text prints nothing but still uses up its place.
    for (int k = 0; k < testi.size(); ++k) {
      if (k > 0 && k % perPagina == 0) rr.nuovaPagina();
      const int n = k % perPagina;
      p.etichetta(rr, n / f.colonne + 1, n % f.colonne + 1, testi[k]);
    }
  };
  p.r.esegui();
  return p.r.documento();
}

}  // namespace subjects::prints
