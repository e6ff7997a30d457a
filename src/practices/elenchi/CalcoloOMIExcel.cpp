/*
 * Turns the properties of the open practice form into a workbook that writes out each OMI
 * valuation as a formula with its numbers. EseguiEsportaCalcoloOMIExcel drives it:
 * DatiCalcoloOMIDaForm copies the form's data into a plain structure, ScriviCalcoloOMI fills sheet
 * 0 from that copy alone, and the file is then saved and opened. The coefficient formulas are
 * reached through the cadastre services, and without them nothing is written. The value shown for
 * a property is the stored one; the lines under it explain it and do not recompute it.
 */
#include "practices/elenchi/CalcoloOMIExcel.h"

#include "platform/db/Table.h"
#include "platform/sheet/LibroXlsx.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"

#include <QApplication>
#include <map>

namespace practices {

namespace {

using sheet::AllineamentoOrizzontale;
using sheet::StileBordo;

constexpr int kAzzurro = 217 + 225 * 256 + 242 * 65536;  // RGB (217, 225, 242), red in the low byte

// Amounts and K1, K2 with two decimals; the surface, K and the coefficient with
// their own, trailing zeros dropped.
QString importo(double v) { return shared::FormattaNumero(2, false, v); }
QString numero(double v) { return shared::FormattaNumero(4, true, v); }
QString euro(double v) { return QStringLiteral("€ ") + shared::NumeroInTestoNonZero(v); }

// Writes to sheet 0 and remembers the longest text of each column, so that adatta can size the
// columns at the end. The workbook is held by reference and must outlive it.
class Foglio {
 public:
  explicit Foglio(sheet::LibroXlsx& l) : libro_(l) {}

  // colonneUnite and righeUnite count the extra cells joined to the first: 6 from column 1 covers
  // columns 1 to 7. Either one above 0 makes the cell a merged one.
  void cella(int riga, int colonna, const QString& testo, AllineamentoOrizzontale a, bool grassetto = false,
             bool sfondo = false, bool bordi = true, int colonneUnite = 0, int righeUnite = 0) {
    int c = colonna;
    const bool unisci = colonneUnite > 0 || righeUnite > 0;
    const StileBordo b = bordi ? StileBordo::Sottile : StileBordo::Nessuno;
    shared::ScriviCellaFoglio(libro_, 0, testo, riga, c, a, shared::ColoreNessuno, 10,
                              grassetto ? shared::FontGrassetto : shared::FontNormale, sfondo ? kAzzurro : shared::SfondoNessuno,
                              0, b, b, b, b, unisci, colonneUnite, righeUnite, b, false, false);
    // A text spread over several columns is left out, or a long formula would stretch its first
    // column; a cell merged only downwards still counts.
    if (colonneUnite == 0) larghezze_[colonna] = std::max(larghezze_[colonna], double(testo.size()));
  }
  void altezza(int riga) { libro_.foglio(0).setAltezzaRiga(riga, 40); }
  // Must come after the last cella. A longest text of 13 characters gives 13 x 1.1 + 2 = 16.3, and
  // no column goes under 8.
  void adatta() {
    for (const auto& [c, w] : larghezze_) libro_.foglio(0).setLarghezzaColonna(c, std::max(8.0, w * 1.1 + 2));
  }

 private:
  sheet::LibroXlsx& libro_;
  std::map<int, double> larghezze_;
};

}  // namespace

DatiCalcoloOMI DatiCalcoloOMIDaForm(QWidget* praticaForm) {
  DatiCalcoloOMI d;
  auto* f = qobject_cast<TPraticaForm*>(praticaForm);
  if (!f) return d;
  d.comune = f->TablePRATICHE.value(QStringLiteral("COMUNEIMMOBILE")).toString();
  if (db::Table* z = f->tabella(QStringLiteral("TableOMIZONE")); z && z->isActive()) {
    d.zonaAperta = true;
    const QString zona = f->TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString();
    const int codice = z->fieldIndex(QStringLiteral("CODICE")), descrizione = z->fieldIndex(QStringLiteral("DESCRIZIONE"));
    // The scan does not stop at a match, so of two rows with the same code the last gives the
    // description; with no match both zone texts stay empty.
    for (int i = 0; i < z->recordCount(); ++i)
      if (z->valueAt(i, codice).toString() == zona) {
        d.codiceZona = zona;
        d.descrizioneZona = z->valueAt(i, descrizione).toString();
      }
  }
  const db::Table& t = f->TableIMMOBILI;
  if (!t.isActive()) return d;
  auto campo = [&t](const char* n) { return t.fieldIndex(QLatin1String(n)); };
  const int tipologia = campo("OMITIPOLOGIA");
  for (int i = 0; i < t.recordCount(); ++i) {
    auto v = [&](const char* n) { return t.valueAt(i, campo(n)); };
    if (v("OMITIPOLOGIA").toString().isEmpty() || tipologia < 0) continue;
    // The values go in by position, so their order must follow the fields of ImmobilePerizia. A
    // floor that is not a whole number reads as 0.
    d.immobili.append({v("CATEGORIA").toString(), v("OMITIPOLOGIA").toString(), v("OMISTATO").toString(),
                       v("OMIVALMIN").toDouble(), v("OMIVALMAX").toDouble(), v("OMISUPMQ").toDouble(),
                       v("OMIPIANO").toString().trimmed().toInt(), v("OMICOEFFCORRETTIVO").toDouble(),
                       v("OMINUOVACOSTRUZIONE").toBool(), v("OMIVALORE").toDouble()});
  }
  return d;
}

bool ScriviCalcoloOMI(const DatiCalcoloOMI& d, sheet::LibroXlsx& libro) {
  const shared::ServiziCatasto& omi = shared::ServiziAree::catasto();
  if (!omi.coefficienteKOMI || !omi.fattoreSuperficieKOMI || !omi.fattorePianoKOMI || !omi.valoreUnitarioOMI) return false;
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  if (libro.numeroFogli() == 0) libro.aggiungiFoglio(QStringLiteral("Calcolo del valore normale"));
  Foglio s(libro);
  const auto S = AllineamentoOrizzontale::Sinistra, C = AllineamentoOrizzontale::Centro, D = AllineamentoOrizzontale::Destra;
  s.cella(0, 0, QStringLiteral("Comune:"), S, true, false, false);
  s.cella(0, 1, d.comune + (d.zonaAperta ? QStringLiteral(" (") + d.codiceZona.left(2) + QLatin1Char(')') : QString()), S, false,
          false, false, 7);
  s.altezza(0);
  s.cella(1, 0, QStringLiteral("Zona:"), S, true, false, false);
  s.cella(1, 1, d.zonaAperta ? d.descrizioneZona : QString(), S, false, false, false, 7);
  s.altezza(1);
  // r is the last row written. For the first property the titles go on row 3, the figures on 4 and
  // the four formula lines on 5 to 8; the next property starts at 10.
  int r = 1;
  double totale = 0;
  int n = 0;
  for (const ImmobilePerizia& i : d.immobili) {
    r += 2;  // an empty row before each property
    int c = 0;
    for (const char* t : {"", "Cat.", "Tipologia OMI", "Stato conservativo", "Valore minimo", "Valore massimo", "Superficie",
                          "Piano", "Valore stima"})
      s.cella(r, c++, QString::fromUtf8(t), C, false, true);
    s.altezza(r);
    ++r;
    // Joined with the four rows below: the number here and the value in column 8 stand beside the
    // whole block, so a property must keep exactly four formula lines.
    s.cella(r, 0, QString::number(++n), C, false, false, true, 0, 4);
    s.cella(r, 1, i.categoria, S);
    s.cella(r, 2, i.tipologia, S);
    s.cella(r, 3, i.stato, S);
    s.cella(r, 4, euro(i.minimo), D);
    s.cella(r, 5, euro(i.massimo), D);
    s.cella(r, 6, numero(i.superficie), D);
    s.cella(r, 7, TestoPianoOMI(i.piano), S);
    s.cella(r, 8, euro(i.valore), D, false, true, true, 0, 4);
    totale += i.valore;

    const bool residenziale = ImmobileResidenziale(i.categoria);
    // A coefficient not above 0 is not applied, as the stored value has it.
    const double cc = i.coefficiente > 0 ? i.coefficiente : 1;
    // A coefficient of 1, or one not above 0, leaves the correction out of the texts, but its row
    // is still written so the block keeps its height.
    const bool corretto = cc != 1;
    const double k = omi.coefficienteKOMI(i.piano, i.superficie);
    const QString testoK = QStringLiteral("K = ( ") + importo(omi.fattoreSuperficieKOMI(i.superficie)) +
                           QStringLiteral(" + 3 x ") + importo(omi.fattorePianoKOMI(i.piano)) + QStringLiteral(" ) / 4 = ") +
                           numero(k);
    const QString testoCC = QStringLiteral("CC globale = ") + numero(cc);
    ++r;
    // K and the coefficient share the row, columns 1 to 3 and 4 to 7; alone, either takes 1 to 7.
    if (residenziale && corretto) {
      s.cella(r, 1, testoK, S, false, false, true, 2);
      s.cella(r, 4, testoCC, S, false, false, true, 3);
    } else {
      s.cella(r, 1, residenziale ? testoK : corretto ? testoCC : QString(), S, false, false, true, 6);
    }
    // Only residential properties use K. The others take the middle of the range: 1000 and 1400
    // give 1200, and a coefficient of 1.1 then gives uc = 1320.
    const double u = residenziale ? omi.valoreUnitarioOMI(i.minimo, i.massimo, k) : (i.minimo + i.massimo) / 2;
    ++r;
    s.cella(r, 1,
            QStringLiteral("Valore normale unitario = ") +
                (residenziale ? QString(importo(i.minimo) + QStringLiteral(" + ( ") + importo(i.massimo) + QStringLiteral(" - ") +
                                    importo(i.minimo) + QStringLiteral(" ) x ") + numero(k) + QStringLiteral(" = ") + importo(u))
                              : QString(QStringLiteral("( ") + importo(i.minimo) + QStringLiteral(" + ") + importo(i.massimo) +
                                    QStringLiteral(" ) / 2 = ") + importo(u))),
            S, false, false, true, 6);
    const double uc = cc * u;
    ++r;
    s.cella(r, 1,
            corretto ? QString(QStringLiteral("Valore normale unitario corretto = ") + importo(u) + QStringLiteral(" x ") +
                               numero(cc) + QStringLiteral(" = ") + importo(uc))
                     : QString(),
            S, false, false, true, 6);
    // The factor is named only when the flag is set and the state reads NORMALE, whatever its case
    // or outer spaces. The line ends without a result, which is the stored value in column 8.
    const bool nuova = i.nuovaCostruzione && i.stato.trimmed().toUpper() == QLatin1String("NORMALE");
    ++r;
    s.cella(r, 1,
            QStringLiteral("Valore normale = ") + importo(uc) + QStringLiteral(" x ") + numero(i.superficie) +
                (nuova ? QStringLiteral(" x 1,3 (nuova costruzione)") : QString()),
            S, false, false, true, 6);
  }
  // Two rows below the last block: with one property ending on row 8 the total is on row 10.
  if (!d.immobili.isEmpty()) {
    r += 2;
    s.cella(r, 7, QStringLiteral("TOTALE"), S, true);
    s.cella(r, 8, euro(totale), D, true);
  }
  s.adatta();
  return true;
}

QString EseguiEsportaCalcoloOMIExcel(QWidget* praticaForm) {
  auto* f = qobject_cast<TPraticaForm*>(praticaForm);
  if (!f) return {};
  // The row being edited is posted before the reading, so the workbook shows what the user has
  // just typed.
  if (f->TableIMMOBILI.isActive() && f->TableIMMOBILI.state() != db::DataSetState::Browse) f->TableIMMOBILI.post();
  const DatiCalcoloOMI d = DatiCalcoloOMIDaForm(f);
  sheet::LibroXlsx libro;
  if (!ScriviCalcoloOMI(d, libro)) {
    shared::MostraMessaggio(QStringLiteral("Il calcolo dei valori OMI non è disponibile in questa installazione"));
    return {};
  }
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/CalcoloOmi"), QStringLiteral("XLSX"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return {};
  QString errore;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = libro.salva(file, &errore);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere il calcolo del valore normale"), errore);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

}  // namespace practices
