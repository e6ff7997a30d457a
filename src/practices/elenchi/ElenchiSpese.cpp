/*
 * Collects the expense and service rows of a set of practices and prints them as a PDF or a
 * workbook, one block per kind with its total and a grand total at the end. TStampaElenchiSPForm
 * turns the user's choices into options and a filter, RiempiElencoSP reads the database into an
 * ElencoSP, and StampaElencoSPPdf or ScriviFoglioElencoSP lays that out without further queries.
 * Columns are known by their printed title, which picks the text and the alignment. Both layouts
 * expect "Totale" as the last column, which the form adds itself.
 */
#include "practices/elenchi/ElenchiSpese.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "platform/sheet/LibroXlsx.h"
#include "practices/elenchi/PaginaStampa.h"
#include "practices/elenchi/StampaElenchiPratiche.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziRegistroPratiche.h"
#include "shared/documenti/TestoReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <map>

namespace practices {

namespace {

const QString kNomeForm = QStringLiteral("STAMPAELENCHISPFORM");
const QString kDescrizione = QStringLiteral("Descrizione spesa/prestazione");

// One row of ITER, whatever its kind: those that are not expenses or services still link a step to
// the rows below it.
struct NodoSP {
  qint64 id = 0, padre = 0;
  QString descrizione, tipo, unita;
  QDate fattoIl;
  qint64 fattoDa = 0;
  double quantita = 0, unitario = 0, totale = 0;
  bool passato = false;
};

QString valore(double v) { return shared::FormattaNumeroNonZero(2, v); }
QString sempre(double v) { return shared::FormattaNumero(2, false, v); }

// Any kind other than 2 and 3 takes the last label. The page reads "Totale spese, Euro", the sheet
// the same without the comma.
QString etichettaTotale(int tipo, bool foglio) {
  const QString virgola = foglio ? QString() : QStringLiteral(",");
  if (tipo == 2) return QStringLiteral("Totale spese") + virgola + QStringLiteral(" Euro ");
  if (tipo == 3) return QStringLiteral("Totale prestazioni") + virgola + QStringLiteral(" Euro ");
  return QStringLiteral("Totale anticipazioni") + virgola + QStringLiteral(" Euro ");
}

// c is the printed title, not the entry the user ticks ("Soggetto", not the longer wording). A
// title without a branch here prints an empty column, so a new catalogue entry needs one. The
// workbook passes ft as false, so the (*FT) mark appears only on the page.
QString testoColonna(const RigaStampaSP& r, const QString& c, bool ft) {
  if (c == QLatin1String("Data")) return r.data.isValid() ? r.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  if (c == QLatin1String("Adempimento")) return r.adempimento;
  if (c == kDescrizione) return (ft && r.fatturato ? QStringLiteral("(*FT) ") : QString()) + r.descrizione;
  if (c == QLatin1String("Soggetto")) return r.curataDa;
  if (c == QLatin1String("Breve descrizione della pratica")) return r.descrizionePratica;
  if (c == QLatin1String("Numero pratica")) return r.archivioPratica;
  if (c == QLatin1String("Parti")) return r.intestatario;
  if (c == QStringLiteral("Unità di misura")) return r.unita;
  if (c == QStringLiteral("Quantità")) return valore(r.quantita);
  if (c == QLatin1String("Importo unitario")) return valore(r.unitario);
  if (c == QLatin1String("Totale")) return valore(r.totale);
  return {};
}

bool numerica(const QString& c) {
  return c == QStringLiteral("Quantità") || c == QLatin1String("Importo unitario") || c == QLatin1String("Totale");
}

}  // namespace

// Returns a sorted copy and leaves righe in the order found. The sort must be stable: two rows of
// the same day keep the order of their practice and step.
QVector<RigaStampaSP> ElencoSP::delTipo(int tipo) const {
  QVector<RigaStampaSP> v;
  for (const RigaStampaSP& r : righe)
    if (r.tipo == tipo) v.append(r);
  // By date (an empty date first), then in the order found.
  std::stable_sort(v.begin(), v.end(), [](const RigaStampaSP& a, const RigaStampaSP& b) {
    if (a.data.isValid() != b.data.isValid()) return !a.data.isValid();
    return a.data < b.data;
  });
  return v;
}

// The position of an entry matters: the form locks entries 2 and 6 by number and saves the ticks
// as one character per position, so an insertion shifts both. The total column is not listed, so
// it cannot be unticked.
const QList<VoceColonnaSP>& CatalogoColonneSP() {
  static const QList<VoceColonnaSP> c = {
      {"Data", "Data", 14, true},
      {"Adempimento", "Adempimento", 4, false},
      {"Descrizione spesa/prestazione", "Descrizione spesa/prestazione", 4, true},
      {"Soggetto che ha effettuato la spesa/prestazione", "Soggetto", 12, true},
      {"Breve descrizione della pratica", "Breve descrizione della pratica", 4, true},
      {"Numero pratica", "Numero pratica", 14, true},
      {"Parti", "Parti", 8, false},
      {"Unità di misura", "Unità di misura", 18, true},
      {"Quantità", "Quantità", 14, true},
      {"Importo unitario", "Importo unitario", 14, true},
  };
  return c;
}

// The list is emptied first. On a query error the answer is false and the list may hold the
// practices read until then. An id given twice is listed and totalled twice.
bool RiempiElencoSP(db::Session& dati, const QList<qint64>& pratiche, const FiltroSP& f, ElencoSP* e, QString* errore) {
  *e = {};
  QHash<qint64, QString> utenti;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY CODICE"));
    q.addBind(QStringLiteral("SI"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) utenti.insert(q.value(0).toLongLong(), q.value(1).toString());
  }
  // Index in e->utenti of each login, kept across the practices so that a user has one total for
  // the whole list, in order of first appearance. Users whose login is the same, or empty, share a
  // line.
  std::map<QString, int> posizioni;
  for (qint64 pratica : pratiche) {
    db::Query p(&dati);
    p.setSql(QStringLiteral("SELECT DESCRIZIONEBREVE, ARCHIVIOPRATICA, TEMPPARTI FROM PRATICHE WHERE IDUNICO = ?"));
    p.addBind(pratica);
    if (!p.open(errore)) return false;
    if (p.eof()) continue;
    const QString descrizione = p.value(0).toString(), archivio = p.value(1).toString(), parti = f.parti ? p.value(2).toString() : QString();
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, DESCRIZIONE, TIPODSP, UNITA, FATTOIL, FATTODA, QUANTITA, UNITARIO, TOTALE, "
                            "PASSATOPARCELLA FROM ITER WHERE IDPRATICA = ? ORDER BY PADRE, ORDINE, IDUNICO"));
    q.addBind(pratica);
    if (!q.open(errore)) return false;
    QVector<NodoSP> nodi;
    for (; !q.eof(); q.next())
      nodi.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString().trimmed(),
                   q.value(4).toString(), q.value(5).toDate(), q.value(6).toLongLong(), q.value(7).toDouble(),
                   q.value(8).toDouble(), q.value(9).toDouble(), q.value(10).toBool()});
    // The tree keeps pointers into nodi, so it is built only after the last append: a later one
    // could move the elements and leave the pointers dangling.
    std::map<qint64, QVector<const NodoSP*>> figli;
    for (const NodoSP& n : nodi) figli[n.padre].append(&n);
    // An id already visited is not entered again, which bounds the recursion and lists a row once
    // per practice.
    QSet<qint64> visti;
    // passo is the description of the first-level step and is handed down unchanged, so an expense
    // three levels below still shows that step under Adempimento.
    std::function<void(const NodoSP*, const QString&)> visita = [&](const NodoSP* n, const QString& passo) {
      if (visti.contains(n->id)) return;
      visti.insert(n->id);
      if (n->tipo == u"2" || n->tipo == u"3" || n->tipo == u"4") {
        // An empty date is before any start and after no end.
        const bool fuori = (f.dal.isValid() && (!n->fattoIl.isValid() || n->fattoIl < f.dal)) ||
                           (f.al.isValid() && n->fattoIl.isValid() && n->fattoIl > f.al) || (f.utente >= 0 && n->fattoDa != f.utente);
        // A row the filter leaves out still has its children visited below, as they may pass on
        // their own.
        if (!fuori) {
          RigaStampaSP r{n->fattoIl, n->descrizione, n->tipo.toInt(), n->unita, n->quantita, n->unitario, n->totale, n->passato,
                         utenti.value(n->fattoDa), descrizione, archivio, parti, passo};
          e->righe.append(r);
          if (r.tipo == 3) {
            auto it = posizioni.find(r.curataDa);
            if (it == posizioni.end()) {
              it = posizioni.emplace(r.curataDa, int(e->utenti.size())).first;
              e->utenti.append({r.curataDa});
            }
            e->utenti[it->second].ore += r.quantita;
            e->utenti[it->second].importo += r.totale;
          }
        }
      }
      // For a leaf the [] adds an empty entry while the callers are still looping over other
      // entries; std::map keeps those in place, a hash container might not.
      for (const NodoSP* c : figli[n->id]) visita(c, passo);
    };
    // First-level steps carry the practice id with a minus sign as parent: practice 15 starts from
    // PADRE = -15. Rows not reached from there are not listed.
    for (const NodoSP* passo : figli[-pratica]) visita(passo, passo->descrizione);
  }
  return true;
}

namespace {

// Draws the PDF through two handlers: nuovaPagina prepares each page and corpo prints the rows,
// both working from the column borders computed in the constructor. The list and the options are
// kept by reference and must outlive it. colonne and larghezze must be of equal length.
class StampaSP {
 public:
  StampaSP(const ElencoSP& e, const OpzioniStampaSP& o) : e_(e), o_(o) {
    double x = 0;
    for (double l : o.larghezze) {
      // One border more than the columns: widths 20, 60 and 25 give 0, 20, 80 and 105, and column
      // i runs from bordi_[i] to bordi_[i + 1].
      bordi_ << x;
      x += l;
    }
    bordi_ << x;
    descrizione_ = std::max<int>(0, int(o.colonne.indexOf(kDescrizione)));
    // Where the user names go: the column after the date, or the first one when the date is not
    // printed.
    primaDopoData_ = o.colonne.value(0) == QLatin1String("Data") && o.colonne.size() > 1 ? 1 : 0;
    totale_ = int(o.colonne.size()) - 1;
    quantita_ = int(o.colonne.indexOf(QStringLiteral("Quantità")));
  }

  // Draws the heading, footer, frame, column lines and titles of a page. It leaves Arial 9 not
  // bold, which corpo relies on when a page breaks between rows.
  void nuovaPagina(report::Report& p) {
    const double ml = p.margineSinistro(), w = p.larghezzaStampabile(), top = p.margineSuperiore();
    const double fondo = p.altezzaPagina() - p.margineInferiore();
    p.setFont(QStringLiteral("Arial"), 7);
    p.inizio();
    DueMetaPagina(p, report::BordoInferiore, o_.titolo, o_.intestazione);
    PiePaginaNumerata(p);
    p.setSpessorePenna(p.spessoreMinimo());
    p.rettangolo(ml, top + 5.5, ml + w, fondo - 5.5);
    for (int i = 1; i < bordi_.size(); ++i) p.linea(ml + bordi_[i], top + 5.5, ml + bordi_[i], fondo - 5.5);
    p.inizio();
    const double y = p.yPos() + 8;
    p.setFont(QStringLiteral("Arial"), 9);
    p.setGrassetto(true);
    for (int i = 0; i < o_.colonne.size(); ++i) shared::StampaTestoRave(p, o_.colonne.at(i), 2, ml + bordi_[i], ml + bordi_[i + 1], y, false);
    p.setGrassetto(false);
    p.linea(ml, y + 3, ml + w, y + 3);
    p.setFondoSezione(fondo - 5.5);
    p.setYPos(y + 7);
  }

  void corpo(report::Report& p) {
    p.setFont(QStringLiteral("Arial"), 9);
    double generale = 0, generaleFatturato = 0;
    // Each kind starts on a page of its own, and one without rows still prints its total.
    for (int k = 0; k < o_.tipi.size(); ++k) {
      const int tipo = o_.tipi.at(k);
      double totale = 0, fatturato = 0;
      for (const RigaStampaSP& r : e_.delTipo(tipo)) {
        if (p.righeRimaste() < 3) p.nuovaPagina();
        QVector<QVector<report::Memo::Riga>> testi;
        int altezza = 1;
        for (int i = 0; i < o_.colonne.size(); ++i) {
          // Texts are wrapped to the column less 2 mm, the same 1 mm on each side that cella
          // leaves: a 20 mm column wraps at 18. The 1.0 keeps the width positive for very narrow
          // columns.
          testi.append(report::Memo::spezza(testoColonna(r, o_.colonne.at(i), o_.evidenziaFatturate), p.carattere(),
                                            std::max(1.0, bordi_[i + 1] - bordi_[i] - 2)));
          altezza = std::max<int>(altezza, int(testi.last().size()));
        }
        // Printed line by line across the columns, not cell by cell, so a row with a long
        // description can go on to the next page with its columns still aligned.
        for (int l = 0; l < altezza; ++l) {
          if (l > 0 && p.righeRimaste() < 3) p.nuovaPagina();
          for (int i = 0; i < o_.colonne.size(); ++i)
            if (l < testi[i].size()) cella(p, i, testi[i][l].testo);
          p.nuovaRiga();
        }
        p.nuovaRiga();
        totale += r.totale;
        if (o_.evidenziaFatturate && r.fatturato) fatturato += r.totale;
      }
      chiusura(p, etichettaTotale(tipo, false), totale, fatturato);
      if (tipo == 3) {
        // The page is changed beforehand unless the user lines all fit together with the two line
        // steps before them.
        if (p.righeRimaste() < int(e_.utenti.size()) + 2) p.nuovaPagina();
        p.nuovaRiga(2);
        for (const TotaleUtente& u : e_.utenti) {
          if (u.login.isEmpty() && u.ore == 0 && u.importo == 0) continue;
          cella(p, primaDopoData_, QStringLiteral("- ") + u.login);
          if (quantita_ >= 0) cella(p, quantita_, valore(u.ore));
          cella(p, totale_, valore(u.importo));
          p.nuovaRiga();
        }
      }
      p.setGrassetto(false);
      generale += totale;
      generaleFatturato += fatturato;
      if (k + 1 < o_.tipi.size()) p.nuovaPagina();
      else p.nuovaRiga();
    }
    p.nuovaRiga();
    chiusura(p, QStringLiteral("Totale, Euro"), generale, generaleFatturato);
    p.setGrassetto(false);
  }

 private:
  void cella(report::Report& p, int i, const QString& t) {
    const double ml = p.margineSinistro();
    // A word longer than its column (a date in a narrow one) is printed smaller.
    shared::StampaTestoRave(p, t, numerica(o_.colonne.at(i)) ? 3 : 1, ml + bordi_[i] + 1, ml + bordi_[i + 1] - 1, p.yPos(), true);
    // Puts back the size that the fitting may have reduced, which would otherwise reach the next
    // cell and the wrapping of the next row.
    p.setDimensioneFont(9);
  }
  void ombra(report::Report& p) {
    const double ml = p.margineSinistro();
    p.ombreggia(ml, p.cimaRiga(), ml + bordi_.last(), p.fondoRiga(), 12);
  }
  // The kind's (or the list's) total, and with the marks its invoiced split.
  void chiusura(report::Report& p, const QString& etichetta, double totale, double fatturato) {
    // The block takes three lines with the split and one without. The test comes before the bold
    // is set because nuovaPagina turns it off.
    if (p.righeRimaste() < (o_.evidenziaFatturate ? 5 : 2)) p.nuovaPagina();
    p.setGrassetto(true);
    ombra(p);
    cella(p, descrizione_, etichetta);
    cella(p, totale_, valore(totale));
    p.nuovaRiga();
    // Returns with the bold still on; corpo turns it off afterwards.
    if (!o_.evidenziaFatturate) return;
    p.setGrassetto(false);
    cella(p, descrizione_, QStringLiteral("di cui fatturato, Euro "));
    cella(p, totale_, sempre(fatturato));
    p.nuovaRiga();
    ombra(p);
    cella(p, descrizione_, QStringLiteral("di cui da fatturare, Euro "));
    // The two parts add up to the total: 1000 in all with 350 invoiced leaves 650.
    cella(p, totale_, sempre(totale - fatturato));
    p.nuovaRiga();
  }

  const ElencoSP& e_;
  const OpzioniStampaSP& o_;
  QVector<double> bordi_;
  int descrizione_ = 0, primaDopoData_ = 0, totale_ = 0, quantita_ = -1;
};

}  // namespace

bool StampaElencoSPPdf(const ElencoSP& e, const OpzioniStampaSP& o, const QString& file, QString* errore) {
  report::Report p;
  p.setFormato(QPageSize::A4);
  p.setOrientamento(QPageLayout::Landscape);
  p.setMargini(15, 15, 15, 15);
  p.setTitolo(QStringLiteral("ELENCO SPESE E PRESTAZIONI"));
  StampaSP s(e, o);
  // The handlers hold s by reference, and esegui runs them while s is still in scope. When the
  // composition fails no file is written.
  p.NuovaPagina = [&s](report::Report& x) { s.nuovaPagina(x); };
  p.Stampa = [&s](report::Report& x) { s.corpo(x); };
  if (!p.esegui()) {
    if (errore) *errore = QStringLiteral("Errore durante la composizione della stampa");
    return false;
  }
  return report::salvaPdf(p.documento(), file, errore);
}

// Adds a sheet of its own and stacks the kinds on it: titles, rows, total, then after the services
// the user lines. r is the next free row. larghezze is not used, the columns being sized by their
// text at the end.
void ScriviFoglioElencoSP(sheet::LibroXlsx& libro, const ElencoSP& e, const OpzioniStampaSP& o) {
  using sheet::AllineamentoOrizzontale;
  using sheet::StileBordo;
  const int foglio = libro.aggiungiFoglio(QStringLiteral("Spese e prestazioni"));
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  sheet::Foglio& f = libro.foglio(foglio);
  const int n = int(o.colonne.size());
  const auto scrivi = [&](int riga, int col, const QString& t, AllineamentoOrizzontale a, unsigned font, int sfondo, int formato,
                          int unite = 0) {
    int c = col;
    shared::ScriviCellaFoglio(libro, foglio, t, riga, c, a, shared::ColoreNessuno, 10, font, sfondo, formato, StileBordo::Sottile,
                              StileBordo::Sottile, StileBordo::Sottile, StileBordo::Sottile, unite > 0, unite, 0,
                              StileBordo::Sottile, false, false);
  };
  // The empty call sets borders and alignment, then the text is put straight into the cell, past
  // whatever the shared writer does with its contents.
  const auto testo = [&](int riga, int col, const QString& t) {
    scrivi(riga, col, QString(), AllineamentoOrizzontale::Sinistra, shared::FontNormale, shared::SfondoNessuno, 0);
    f.cella(riga, col).valore = t;  // as written: codes and dates stay texts
  };
  constexpr int kAzzurro = 217 | (225 << 8) | (242 << 16);
  int r = 0;
  double generale = 0;
  for (int tipo : o.tipi) {
    for (int c = 0; c < n; ++c)
      scrivi(r, c, o.colonne.at(c), AllineamentoOrizzontale::Centro, shared::FontNormale, kAzzurro, 0);
    f.setAltezzaRiga(r, 30);
    ++r;
    double totale = 0;
    for (const RigaStampaSP& x : e.delTipo(tipo)) {
      for (int c = 0; c < n; ++c) {
        const QString& t = o.colonne.at(c);
        if (numerica(t))
          scrivi(r, c, testoColonna(x, t, false), AllineamentoOrizzontale::Destra, shared::FontNormale, shared::SfondoNessuno,
                 t == QStringLiteral("Quantità") ? 0 : 4);
        else
          testo(r, c, testoColonna(x, t, false));
      }
      totale += x.totale;
      ++r;
    }
    // The label spans all columns but the last: with five columns it takes 0 to 3 and the amount
    // goes in 4.
    scrivi(r, 0, etichettaTotale(tipo, true), AllineamentoOrizzontale::Sinistra, shared::FontGrassetto, shared::SfondoNessuno, 0,
           std::max(0, n - 2));
    scrivi(r, n - 1, valore(totale), AllineamentoOrizzontale::Destra, shared::FontGrassetto, shared::SfondoNessuno, 4);
    r += 2;
    if (tipo == 3) {
      const int q = int(o.colonne.indexOf(QStringLiteral("Quantità")));
      for (const TotaleUtente& u : e.utenti) {
        if (u.login.isEmpty() && u.ore == 0 && u.importo == 0) continue;
        for (int c = 0; c < n; ++c) {
          QString t;
          if (c == 0) t = QStringLiteral("- ") + u.login;
          else if (c == q) t = valore(u.ore);
          else if (c == n - 1) t = valore(u.importo);
          scrivi(r, c, t, c == 0 ? AllineamentoOrizzontale::Sinistra : AllineamentoOrizzontale::Destra, shared::FontGrassetto,
                 shared::SfondoNessuno, c == n - 1 || c == q ? 4 : 0);
        }
        ++r;
      }
      ++r;
    }
    generale += totale;
  }
  ++r;
  scrivi(r, 0, QStringLiteral("Totale Euro"), AllineamentoOrizzontale::Sinistra, shared::FontGrassetto, shared::SfondoNessuno, 0,
         std::max(0, n - 2));
  scrivi(r, n - 1, valore(generale), AllineamentoOrizzontale::Destra, shared::FontGrassetto, shared::SfondoNessuno, 4);
  // The longest text over all rows found, including kinds not chosen, sets the width: a column of
  // ten-character dates gets 10 x 1.1 + 2 = 13. Totals and user lines are not measured.
  for (int c = 0; c < n; ++c) {
    int w = int(o.colonne.at(c).size());
    for (const RigaStampaSP& x : e.righe) w = std::max<int>(w, int(testoColonna(x, o.colonne.at(c), false).size()));
    f.setLarghezzaColonna(c, w * 1.1 + 2);
  }
}

// Builds the controls, then restores the saved ticks, and only then ticks and locks the
// description; in another order a saved state could untick it.
TStampaElenchiSPForm::TStampaElenchiSPForm(QList<qint64> pratiche, bool daPratica, bool daSoggetti, const QString& titoloPratica,
                                           QWidget* parent)
    : QDialog(parent), pratiche_(std::move(pratiche)), daSoggetti_(daSoggetti) {
  setObjectName(QStringLiteral("TStampaElenchiSPForm"));
  setWindowTitle(QStringLiteral("Stampa elenchi spese e prestazioni"));
  titolo_ = daPratica && !titoloPratica.isEmpty() ? QStringLiteral("ELENCO SPESE E PRESTAZIONI - ") + titoloPratica
                                                  : QStringLiteral("ELENCO SPESE E PRESTAZIONI");
  auto* l = new QVBoxLayout(this);
  auto casella = [&](const char* nome, const char* testo) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), this);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(true);
    l->addWidget(c);
    return c;
  };
  cxCheckBoxSPESE = casella("cxCheckBoxSPESE", "Visualizza le spese");
  cxCheckBoxSPESEESENTI = casella("cxCheckBoxSPESEESENTI", "Visualizza le spese esenti");
  cxCheckBoxPRESTAZIONI = casella("cxCheckBoxPRESTAZIONI", "Visualizza le prestazioni");
  cxCheckBoxFT = casella("cxCheckBoxFT", "Evidenzia spese/prestazioni già fatturate (*Ft)");
  auto* f = new QFormLayout;
  auto campoData = [&](const char* nome) {
    auto* d = new shared::EditorData(this);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    // The minimum date stands for no date: it shows as blank, and ButtonSTAMPAClick takes only
    // later dates as limits.
    d->setDate(d->minimumDate());
    return d;
  };
  cxDateEditINIZIO = campoData("cxDateEditINIZIO");
  cxDateEditFINE = campoData("cxDateEditFINE");
  auto* date = new QHBoxLayout;
  date->addWidget(cxDateEditINIZIO);
  date->addWidget(cxDateEditFINE);
  f->addRow(QStringLiteral(" Dalla data: /  Alla data:"), date);
  cxComboBoxUTENTI = new QComboBox(this);
  cxComboBoxUTENTI->setObjectName(QStringLiteral("cxComboBoxUTENTI"));
  // Must stay first, because ButtonSTAMPAClick reads index 0 as no filter on the user.
  cxComboBoxUTENTI->addItem(QStringLiteral("TUTTI"), -1);
  if (db::Session* s = shared::SessioneDati()) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? AND LOGIN IS NOT NULL ORDER BY LOGIN"));
    q.addBind(QStringLiteral("SI"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) cxComboBoxUTENTI->addItem(q.value(1).toString(), q.value(0));
  }
  f->addRow(QStringLiteral(" Utente:"), cxComboBoxUTENTI);
  cxImageComboBoxTIPOSTAMPA = new QComboBox(this);
  cxImageComboBoxTIPOSTAMPA->setObjectName(QStringLiteral("cxImageComboBoxTIPOSTAMPA"));
  cxImageComboBoxTIPOSTAMPA->addItem(QStringLiteral("Stampa in formato PDF"), 1);
  cxImageComboBoxTIPOSTAMPA->addItem(QStringLiteral("Stampa in formato EXCEL"), 2);
  f->addRow(QStringLiteral(" Formato di stampa:"), cxImageComboBoxTIPOSTAMPA);
  cxCheckListBoxDETTAGLIO = new QListWidget(this);
  cxCheckListBoxDETTAGLIO->setObjectName(QStringLiteral("cxCheckListBoxDETTAGLIO"));
  for (const VoceColonnaSP& v : CatalogoColonneSP()) {
    auto* x = new QListWidgetItem(QString::fromUtf8(v.voce), cxCheckListBoxDETTAGLIO);
    x->setCheckState(v.spuntata ? Qt::Checked : Qt::Unchecked);
  }
  f->addRow(QStringLiteral(" Colonne da stampare:"), cxCheckListBoxDETTAGLIO);
  l->addLayout(f);
  l->addLayout(PulsantiStampaChiudi(this, ButtonSTAMPA, ButtonCHIUDI));
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] { ButtonSTAMPAClick(); });
  // The ticks the user left; the description is always printed, the parties not from the subjects page.
  shared::DatiMainForm* m = shared::MainForm();
  const qint64 u = m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString stato;
  // One character per entry, in catalogue order; the catalogue's own ticks give 1011110111.
  for (int i = 0; i < cxCheckListBoxDETTAGLIO->count(); ++i)
    stato += cxCheckListBoxDETTAGLIO->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
  stato = shared::SalvaStatoControlli(u, kNomeForm, QStringLiteral("CXCHECKLISTBOXDETTAGLIO"), stato, false);
  // A shorter string sets only the entries it covers; the others keep the catalogue's ticks.
  for (int i = 0; i < cxCheckListBoxDETTAGLIO->count() && i < stato.size(); ++i)
    cxCheckListBoxDETTAGLIO->item(i)->setCheckState(stato.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
  QListWidgetItem* descrizione = cxCheckListBoxDETTAGLIO->item(2);
  descrizione->setCheckState(Qt::Checked);
  descrizione->setFlags(descrizione->flags() & ~Qt::ItemIsEnabled);
  if (daSoggetti_) {
    QListWidgetItem* parti = cxCheckListBoxDETTAGLIO->item(6);
    parti->setFlags(parti->flags() & ~Qt::ItemIsEnabled);
  }
  resize(560, 600);
}

// accept, reject and the window's close button all end here, so the ticks are saved even when
// nothing is printed.
void TStampaElenchiSPForm::done(int r) {
  shared::DatiMainForm* m = shared::MainForm();
  const qint64 u = m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString stato;
  for (int i = 0; i < cxCheckListBoxDETTAGLIO->count(); ++i)
    stato += cxCheckListBoxDETTAGLIO->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
  shared::SalvaStatoControlli(u, kNomeForm, QStringLiteral("CXCHECKLISTBOXDETTAGLIO"), stato, true);
  QDialog::done(r);
}

// Returns the file written, or an empty text when something stopped it. On failure the dialog
// stays open with its choices; on success accept closes it, which also saves the ticks.
QString TStampaElenchiSPForm::ButtonSTAMPAClick() {
  db::Session* dati = shared::SessioneDati();
  if (!dati) return {};
  const bool excel = cxImageComboBoxTIPOSTAMPA->currentData().toInt() == 2;
  OpzioniStampaSP o;
  // The order of the tests is the order of the blocks. With no kind ticked only the grand total
  // comes out.
  o.tipi.clear();
  if (cxCheckBoxSPESE->isChecked()) o.tipi << 2;
  if (cxCheckBoxPRESTAZIONI->isChecked()) o.tipi << 3;
  if (cxCheckBoxSPESEESENTI->isChecked()) o.tipi << 4;
  o.evidenziaFatturate = cxCheckBoxFT->isChecked();
  o.titolo = titolo_;
  o.intestazione = db::scalar(*dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  // The workbook has no page to fit, so 1000 only feeds the sums and the width test below is
  // skipped for it.
  const double area = excel ? 1000 : 267;
  for (int i = 0; i < cxCheckListBoxDETTAGLIO->count(); ++i) {
    const QListWidgetItem* x = cxCheckListBoxDETTAGLIO->item(i);
    // A ticked "Parti" disabled from the subjects page still takes its column, left empty.
    if (x->checkState() != Qt::Checked) continue;
    o.colonne << QString::fromUtf8(CatalogoColonneSP().at(i).titolo);
    o.larghezze << area / CatalogoColonneSP().at(i).divisore;
  }
  // Must be appended last: both layouts put the totals in the last column.
  o.colonne << QStringLiteral("Totale");
  o.larghezze << area / 14;
  double somma = 0;
  for (double l : o.larghezze) somma += l;
  if (!excel && somma > area + 1e-9) {
    shared::MostraMessaggio(
        QStringLiteral("La dimensione della stampa supera la lunghezza del foglio. Deselezionare una o più colonne e riprovare"));
    return {};
  }
  const int d = int(o.colonne.indexOf(kDescrizione));
  // The description takes the room left. The catalogue's own ticks use about 265.9 of the 267 mm,
  // so it gains about 1.1; ticking Parti as well adds 33.4 and is refused above.
  if (d >= 0) o.larghezze[d] += area - somma;
  FiltroSP filtro;
  if (cxDateEditINIZIO->date() > cxDateEditINIZIO->minimumDate()) filtro.dal = cxDateEditINIZIO->date();
  if (cxDateEditFINE->date() > cxDateEditFINE->minimumDate()) filtro.al = cxDateEditFINE->date();
  if (cxComboBoxUTENTI->currentIndex() > 0) filtro.utente = cxComboBoxUTENTI->currentData().toLongLong();
  filtro.parti = !daSoggetti_;
  ElencoSP e;
  QString errore, file;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool ok = RiempiElencoSP(*dati, pratiche_, filtro, &e, &errore);
  if (ok && excel) {
    file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Stampa spese e prestazioni"), QStringLiteral("xlsx"),
                                       shared::DocumentoEsistente::Sovrascrivi);
    sheet::LibroXlsx libro;
    ScriviFoglioElencoSP(libro, e, o);
    // Nothing is saved without a file name, and errore then stays empty, so the failure ends
    // without a message.
    ok = !file.isEmpty() && libro.salva(file, &errore);
  } else if (ok) {
    file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Elenco spese e prestazioni"), QStringLiteral("PDF"),
                                       shared::DocumentoEsistente::Sovrascrivi);
    ok = !file.isEmpty() && StampaElencoSPPdf(e, o, file, &errore);
  }
  QApplication::restoreOverrideCursor();
  if (!ok) {
    if (!errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere l'elenco delle spese"), errore);
    return {};
  }
  if (QFile::exists(file)) shared::ApriFile(file);
  accept();
  return file;
}

void EseguiStampaElenchiSP(const QList<qint64>& pratiche, bool daPratica, bool daSoggetti, const QString& titoloPratica) {
  shared::DatiMainForm* m = shared::MainForm();
  TStampaElenchiSPForm d(pratiche, daPratica, daSoggetti, titoloPratica, m ? m->finestra : nullptr);
  d.exec();
}

// Fills the hooks through which the register, the subjects page and the practice form open this
// print. For the practice form a handler already registered wins, so one meant to replace the
// default must be in place before this runs.
void registraStampeSpese() {
  shared::ServiziAree::registroPratiche().stampaSpesePratiche = [](const QString& memoria, const QString& ordinamento) {
    db::Session* s = shared::SessioneDati();
    // The table name goes into the SQL text, where a bound parameter cannot stand, so only
    // letters, digits and underscores are let through; any other name ends the call.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!s || !nome.match(memoria).hasMatch()) return;
    // The register's practices, in its order.
    static const QRegularExpression forma(QStringLiteral("^[A-Z]+ (ASC|DESC)$"));
    // One upper-case word with ASC or DESC is taken, and IDUNICO settles ties: ARCHIVIOPRATICA
    // DESC becomes ARCHIVIOPRATICA DESC, IDUNICO. Any other form falls back to IDUNICO alone.
    const QString ordine = forma.match(ordinamento).hasMatch() ? ordinamento + QStringLiteral(", IDUNICO") : QStringLiteral("IDUNICO");
    QList<qint64> pratiche;
    QString titolo;
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT IDUNICO, ARCHIVIOPRATICA, DESCRIZIONEBREVE FROM MEMORY.") + memoria + QStringLiteral(" ORDER BY ") +
             ordine);
    for (q.open(); q.isActive() && !q.eof(); q.next()) {
      pratiche << q.value(0).toLongLong();
      // Overwritten at each row, so it ends as the last one; it is used only when there is exactly
      // one practice.
      titolo = QStringLiteral("[") + q.value(1).toString() + QStringLiteral("] ") + q.value(2).toString();
    }
    // The practice form hands its one practice in this table: the list is titled with it.
    const bool daPratica = memoria.compare(QLatin1String("TMPSTAMPASP_1"), Qt::CaseInsensitive) == 0 && pratiche.size() == 1;
    EseguiStampaElenchiSP(pratiche, daPratica, false, daPratica ? titolo : QString());
  };
  shared::ServiziAree::registroPratiche().stampaSpeseSoggetto = [](const QList<qint64>& pratiche) {
    if (pratiche.isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("Il soggetto non ha pratiche di cui elencare spese e prestazioni"));
      return;
    }
    EseguiStampaElenchiSP(pratiche, false, true);
  };
  // The practice form's own list, unless the practice record gives it a handler of its own.
  if (!CablaggioPratica::gestore(AzionePratica::STAMPASPESEPRESTAZIONI))
    CablaggioPratica::registraAzione(AzionePratica::STAMPASPESEPRESTAZIONI, [](TPraticaForm& f) {
      // Built when the action runs, so the title follows the record then open in the form.
      const QString titolo = QStringLiteral("[") + f.TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() +
                             QStringLiteral("] ") + f.TablePRATICHE.value(QStringLiteral("DESCRIZIONEBREVE")).toString();
      EseguiStampaElenchiSP({f.nIDPratica()}, true, false, titolo);
    });
}

}  // namespace practices
