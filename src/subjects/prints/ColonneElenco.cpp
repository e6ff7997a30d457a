/*
 * Works out which columns a subject list has, how wide they are and what each one prints, plus
 * small rules on documents, codes and years. A fixed table gives each group its columns;
 * GestioneColonne expands the chosen groups into widths, and the column names it returns are the
 * ones TestoColonna later interprets. A width of exactly 0 travels through all of this as the mark
 * for "the rest of the page" until the larghezze...Risolte methods replace it.
 */
#include "subjects/prints/ColonneElenco.h"

#include <cmath>

namespace subjects::prints {

namespace {

// The name is a small expression read by TestoColonna: a bar separates two alternatives,
// semicolons separate fields to join.
struct Colonna {
  const char* nome;
  double divisore;  // W / divisore; 0 takes the remaining width
};
struct Gruppo {
  const char* nome;
  QVector<Colonna> colonne;
  const char* titolo;
};

// The order here does not decide the printed order, which follows the user's choice. Only one
// column in the table has divisor 0.
const QVector<Gruppo>& gruppi() {
  static const QVector<Gruppo> g = {
      {GruppoProgressivo, {{ColonnaOrdine, 28}}, "*"},
      {GruppoCodice, {{"CODICEUTENTE", 20}}, "Cod."},
      {GruppoNote, {{"NOTE", 3}}, "Note"},
      {GruppoDatiContabili,
       {{"BANCA", 7}, {"FILIALE", 7}, {"IBAN", 6}, {"CIN", 32}, {"ABI", 20}, {"CAB", 20}, {"C/C", 8}},
       "Dati contabili"},
      {GruppoNominativo, {{"COGNOME-RAGSOC;NOME|COGNOME-RAGSOC", 0}}, "Nominativo"},
      {GruppoCodici, {{"CODFIS|PIVA", 6.8}}, "Cod. Fis / P. Iva"},
      {GruppoNascita, {{"DDINAS", 12}, {"LDINAS", 7}, {"PDINAS", 32}}, "Dati di nascita"},
      {GruppoResidenza,
       {{"IDIRES;NCIVICODIRES|ISEDELEG;NCIVICOSEDELEG", 5},
        {"CAPDIRES|CAPSEDELEG", 20},
        {"LDIRES|LSEDELEG", 7},
        {"PDIRES|PSEDELEG", 32}},
       "Dati di residenza"},
  };
  return g;
}

// Comparing with 0 exactly works because the mark is stored as a literal 0, never computed. Every
// 0 entry gets the whole remainder, so more than one per list would overrun the page.
QVector<double> risolte(const QVector<double>& l, double w, double dimensione) {
  QVector<double> r = l;
  for (double& x : r)
    if (x == 0) x = w - dimensione;
  return r;
}

}  // namespace

// With the accounting group, these and the chosen ones together cover the whole table, with no
// group in both lists.
QStringList GruppiDisponibiliIniziali(bool datiContabili) {
  QStringList l{QLatin1String(GruppoProgressivo), QLatin1String(GruppoCodice), QLatin1String(GruppoNote)};
  if (datiContabili) l << QLatin1String(GruppoDatiContabili);
  return l;
}

QStringList GruppiSceltiIniziali() {
  return {QLatin1String(GruppoNominativo), QLatin1String(GruppoCodici), QLatin1String(GruppoNascita),
          QLatin1String(GruppoResidenza)};
}

QVector<double> ColonneElenco::larghezzeRisolte(double w) const { return risolte(larghezze, w, dimensione); }
QVector<double> ColonneElenco::larghezzeTitoliRisolte(double w) const { return risolte(larghezzeTitoli, w, dimensione); }

// With W 300 and the groups CODICE SOGGETTO, NOTE and RAGIONE SOCIALE, the widths are 15, 100 and
// 0; dimensione is 115, and the name column later resolves to 185. A name not in the table adds
// nothing.
ColonneElenco GestioneColonne(const QStringList& scelti, double w) {
  ColonneElenco c;
  for (const QString& nome : scelti)
    for (const Gruppo& g : gruppi()) {
      if (nome != QLatin1String(g.nome)) continue;
      double titolo = 0;
      bool resto = false;
      for (const Colonna& col : g.colonne) {
        c.nomi << QLatin1String(col.nome);
        const double l = col.divisore > 0 ? w / col.divisore : 0;
        c.larghezze << l;
        titolo += l;
        resto = resto || col.divisore == 0;
      }
      c.titoli << QString::fromUtf8(g.titolo);
      // A heading over the remaining-width column is marked 0 too, so that it resolves to the same
      // width as its column.
      c.larghezzeTitoli << (resto ? 0 : titolo);
    }
  for (double l : c.larghezze) c.dimensione += l;
  // The fit test allows equality; the sum of W's fractions is rounded off to a
  // micrometre so that columns summing to W exactly are not refused by binary noise.
  c.stampabile = std::round((w - c.dimensione) * 1000) >= 0;
  return c;
}

QString TestoColonna(const QString& nome, const LettoreCampo& campo, int ordine) {
  // Answered first because the running number is no field and the reader must not be asked for it.
  if (nome == QLatin1String(ColonnaOrdine)) return QString::number(ordine);
  QString parte = nome;
  // The bar is resolved before the semicolons, since each alternative may be a list of its own.
  // "COGNOME-RAGSOC;NOME|COGNOME-RAGSOC" gives surname and name for a natural person, the first
  // field alone otherwise.
  const qsizetype barra = nome.indexOf(QLatin1Char('|'));
  if (barra >= 0)
    parte = campo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA") ? nome.left(barra) : nome.mid(barra + 1);
  if (!parte.contains(QLatin1Char(';'))) return campo(parte);
  QStringList testi;
  for (const QString& f : parte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString t = campo(f);
    // Empty fields are skipped, so a missing house number leaves no stray blank.
    if (!t.isEmpty()) testi << t;
  }
  return testi.join(QLatin1Char(' ')).trimmed();
}

bool SommeDocumenti::nulle() const {
  return imponibile == 0 && esente == 0 && escluso == 0 && nonImponibile == 0 && iva == 0 && totale == 0;
}

const QStringList& CampiSomme() {
  static const QStringList c{QStringLiteral("IMPONIBILE-IVA"), QStringLiteral("TOTALEESENTE"),
                             QStringLiteral("TOTALEESCLUSO"),  QStringLiteral("TOTALENONIMPONIBILE"),
                             QStringLiteral("TOTALEIVA"),      QStringLiteral("TOTALEDOCUMENTO")};
  return c;
}

// The kinds are matched exactly, case included. Used as a factor, a fee note of 100 and a client
// credit note of 30 make 70.
int SegnoDocumento(const QString& tipo) {
  if (tipo == QLatin1String("Parcella emessa") || tipo == QLatin1String("Nota di credito da fornitore")) return 1;
  if (tipo == QLatin1String("Fattura passiva") || tipo == QLatin1String("Nota di credito a cliente")) return -1;
  return 0;
}

int RigheCodiciSoggetto(const QString& partitaIva, const QString& codiceFiscale) {
  return !partitaIva.isEmpty() && !codiceFiscale.isEmpty() && partitaIva != codiceFiscale ? 2 : 1;
}

// A year before 2006 leaves "TUTTI" alone; 2008 gives "TUTTI", 2006, 2007, 2008.
QStringList AnniSelezionabili(int anno) {
  QStringList l{QStringLiteral("TUTTI")};
  for (int a = 2006; a <= anno; ++a) l << QString::number(a);
  return l;
}

}  // namespace subjects::prints
