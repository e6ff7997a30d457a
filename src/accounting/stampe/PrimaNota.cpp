/*
 * Prints the cash book for a date range, with one column, or a receipts and payments pair, for
 * each chosen account. The dialog collects the accounts and options, StampaPrimaNota refreshes the
 * running balances, has the pages composed and, on request, prepares the marking of the entries as
 * printed. Composition reports the ids it has drawn, and that list is what ties the marking to the
 * paper. Amounts and balances are held in arrays indexed by the position of the account's field in
 * kCampi, which every step shares.
 */
#include "accounting/stampe/PrimaNota.h"

#include "accounting/pagine/OperazioniPrimaNota.h"
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/StampaDefinitiva.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace accounting::stampe {

namespace {

// The position in this table is the account index used throughout; the SELECT in leggiVoci lists
// its amount and balance fields in the same order.
const char* const kCampi[6] = {"CASSA", "BANCA1", "BANCA2", "BANCA3", "BANCA4", "BANCA5"};

// The comparison ignores case. A name outside the table gives -1, and the caller then leaves that
// account out.
int indiceCampo(const QString& campo) {
  for (int i = 0; i < 6; ++i)
    if (campo.compare(QLatin1String(kCampi[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString importo(double v) { return shared::FormattaNumeroNonZero(2, shared::Arrotonda(2, v)); }

// A printed column. Several columns may point to the same account: a receipts and payments pair
// shares campo and differs in lato.
struct Colonna {
  QString titolo;
  int campo = -1;  // index in kCampi; -1 date and description
  int lato = 0;    // 0 the signed amount, 1 receipts, 2 payments
};

// One cash book entry. importi are its signed movements, above zero for receipts; totali are the
// stored running balances after it.
struct Voce {
  qint64 id = 0;
  QDate data;
  QString descrizione;
  double importi[6] = {};
  double totali[6] = {};
};

// The condition and the order are joined into the SQL text, so they must be fixed strings from the
// code; values go through the bound list. The order may also carry a LIMIT, as the search for the
// previous balance does.
bool leggiVoci(db::Session& dati, const QString& dove, const QVariantList& valori, const QString& ordine, QVector<Voce>* voci,
               QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, DATA, DESCRIZIONE, CASSA, BANCA1, BANCA2, BANCA3, BANCA4, BANCA5, TOTCASSA, "
                          "TOTBANCA1, TOTBANCA2, TOTBANCA3, TOTBANCA4, TOTBANCA5 FROM PRIMANOTA WHERE ") +
           dove + QStringLiteral(" ORDER BY ") + ordine);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    Voce v;
    v.id = q.value(0).toLongLong();
    v.data = q.value(1).toDate();
    v.descrizione = q.value(2).toString();
    for (int i = 0; i < 6; ++i) {
      // Amounts start at result column 3 and balances at 9, six of each: BANCA2, index 2, is read
      // from columns 5 and 11.
      v.importi[i] = q.value(3 + i).toDouble();
      v.totali[i] = q.value(9 + i).toDouble();
    }
    voci->append(v);
  }
  return true;
}

}  // namespace

// Looks up the widths for a number of columns that includes date and description. On false the
// three outputs are left untouched.
bool LarghezzePrimaNota(bool verticale, bool entrataUscita, int colonne, double* data, double* descrizione, double* importo) {
  struct Riga {
    bool verticale, eu;
    int colonne;
    double data, descrizione, importo;
  };
  // Each row fills the same page width, 180 in portrait and 267 in landscape: three accounts as
  // pairs make 8 columns, 17 + 100 + 6 * 25 = 267. A new row has to keep that sum.
  static const Riga tabella[] = {
      {true, false, 3, 17, 139, 24},  {true, false, 4, 17, 115, 24},  {true, false, 5, 17, 91, 24},
      {true, false, 6, 17, 67, 24},   {true, false, 7, 17, 63, 20},   {true, false, 8, 17, 55, 18},
      {false, false, 3, 18, 210, 39}, {false, false, 4, 18, 171, 39}, {false, false, 5, 18, 162, 29},
      {false, false, 6, 18, 133, 29}, {false, false, 7, 17, 160, 18}, {false, false, 8, 17, 142, 18},
      {false, true, 4, 17, 190, 30},  {false, true, 6, 17, 130, 30},  {false, true, 8, 17, 100, 25},
      {false, true, 10, 17, 58, 24},  {false, true, 12, 17, 70, 18},  {false, true, 14, 17, 34, 18},
  };
  // The pair option is ignored in portrait, as it is when the columns are built.
  for (const Riga& t : tabella)
    if (t.verticale == verticale && t.eu == (entrataUscita && !verticale) && t.colonne == colonne) {
      *data = t.data;
      *descrizione = t.descrizione;
      *importo = t.importo;
      return true;
    }
  return false;
}

// The cash account comes first and is present in any case; the banks follow by id. If the bank
// table cannot be read, the list holds cash alone.
QVector<std::pair<QString, ContoPrimaNota>> ContiPrimaNota(db::Session& dati) {
  QVector<std::pair<QString, ContoPrimaNota>> l{{QStringLiteral("Cassa"), {QStringLiteral("CASSA"), QStringLiteral("Cassa")}}};
  db::Query p(&dati);
  p.setSql(QStringLiteral("SELECT BANCA1VISIBLE, BANCA2VISIBLE, BANCA3VISIBLE, BANCA4VISIBLE, BANCA5VISIBLE FROM PARAMETRI"));
  // The flags start as null, which counts as shown, so unreadable or missing parameters hide no
  // bank.
  QVector<QVariant> visibili(5);
  if (p.open() && !p.eof())
    for (int i = 0; i < 5; ++i) visibili[i] = p.value(i);
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, NOMECAMPO, DESCBREVE, DESCESTESA FROM PRIMANOTABANCHE ORDER BY IDUNICO"));
  if (!q.open()) return l;
  for (; !q.eof(); q.next()) {
    // Bank 3 reads the flag at index 2. An id outside 1 to 5 has no flag and is listed.
    const int id = q.value(0).toInt();
    // An empty flag counts as shown.
    if (id >= 1 && id <= 5 && !visibili[id - 1].isNull() && !visibili[id - 1].toBool()) continue;
    l.append({q.value(3).toString() + QStringLiteral(" (") + q.value(2).toString() + QLatin1Char(')'),
              {q.value(1).toString(), q.value(2).toString()}});
  }
  return l;
}

// Draws the entries from dal to al and appends their ids to disegnate, which must not be null. It
// prints the balances as stored, so they have to be recalculated beforehand.
bool ComponiPrimaNota(db::Session& dati, const RichiestaPrimaNota& r, report::Documento* documento, QVector<qint64>* disegnate,
                      QString* errore) {
  QVector<Colonna> colonne{{QStringLiteral("Data")}, {QStringLiteral("Descrizione")}};
  for (const ContoPrimaNota& c : r.conti) {
    const int k = indiceCampo(c.campo);
    if (k < 0) continue;
    // Pairs are built only in landscape; three accounts then give 2 + 6 = 8 columns, the number by
    // which the widths are looked up.
    if (r.entrataUscita && !r.verticale) {
      colonne.append({c.titolo + QStringLiteral(" - Entrata"), k, 1});
      colonne.append({c.titolo + QStringLiteral(" - Uscita"), k, 2});
    } else {
      colonne.append({c.titolo, k, 0});
    }
  }
  double wData = 0, wDescrizione = 0, wImporto = 0;
  // Two columns mean that no known account was chosen. The lookup also fails for a number of
  // columns absent from its table, and both cases give the same message.
  if (colonne.size() == 2 || !LarghezzePrimaNota(r.verticale, r.entrataUscita, int(colonne.size()), &wData, &wDescrizione, &wImporto)) {
    if (errore) *errore = QStringLiteral("Non è stata selezionata alcuna colonna importi");
    return false;
  }
  // From 12 columns on, an amount column is only 18 wide, so the suffixes are shortened to fit.
  if (colonne.size() >= 12)
    for (Colonna& c : colonne) c.titolo.replace(QStringLiteral(" - Entrata"), QStringLiteral(" (E)")).replace(QStringLiteral(" - Uscita"), QStringLiteral(" (U)"));
  QVector<Voce> voci, prima;
  if (!leggiVoci(dati, QStringLiteral("DATA >= ? AND DATA <= ?"), {r.dal, r.al}, QStringLiteral("DATA, ORDINE, IDUNICO"), &voci,
                 errore))
    return false;
  // The reversed order with LIMIT 1 picks the last entry before the period within the year. When
  // the period starts on 1 January the range is empty and no previous balance is found.
  if (r.saldoPrecedente &&
      !leggiVoci(dati, QStringLiteral("DATA >= ? AND DATA < ?"), {QDate(r.anno, 1, 1), r.dal},
                 QStringLiteral("DATA DESC, ORDINE DESC, IDUNICO DESC LIMIT 1"), &prima, errore))
    return false;
  const QString studio = shared::IntestazioneStudio(dati);

  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(r.verticale ? QPageLayout::Portrait : QPageLayout::Landscape);
  rep.setTitolo(QStringLiteral("Stampa Prima Nota"));
  const double sx = rep.margineSinistro();
  // Totals of the current page, indexed like colonne; the first two places are not used.
  QVector<double> totali(colonne.size(), 0.0);
  auto celle = [&](report::Report& p, unsigned bordi, bool centrate, bool primaCentrata = false) {
    p.cancellaColonne();
    double x = sx;
    for (int i = 0; i < colonne.size(); ++i) {
      const double w = i == 0 ? wData : i == 1 ? wDescrizione : wImporto;
      report::Allineamento a = i == 1 ? report::Allineamento::Sinistra : report::Allineamento::Destra;
      if (centrate || (primaCentrata && i == 0)) a = report::Allineamento::Centro;
      p.aggiungiColonna(x, a, w, -1, bordi);
      x += w;
    }
  };
  // No top line, because the bottom line of the row above already closes the cell.
  const unsigned corpo = report::BordoSinistro | report::BordoDestro | report::BordoInferiore;
  // Starting a page clears the page totals, so the totals row has to be drawn before a break is
  // asked for.
  rep.NuovaPagina = [&](report::Report& p) {
    totali.fill(0);
    p.inizio();
    p.setFont(QStringLiteral("Arial"), 7);
    shared::TitoloPaginaStampa(p, QStringLiteral("Stampa prima nota dal ") + giorno(r.dal) + QStringLiteral(" al ") + giorno(r.al),
                               r.intestazione ? studio : QString(), 7, 8);
    p.nuovaRiga();
    p.setGrassetto(true);
    // The heading is one box made of three rows: an empty one with the top line, the titles, and
    // an empty one with the bottom line. The small font of the outer rows keeps them thin.
    for (const auto& [punti, bordi] : {std::pair{5.0, unsigned(report::BordoSinistro | report::BordoDestro | report::BordoSuperiore)},
                                       std::pair{8.0, unsigned(report::BordoSinistro | report::BordoDestro)},
                                       std::pair{5.0, unsigned(report::BordoSinistro | report::BordoDestro | report::BordoInferiore)}}) {
      p.setDimensioneFont(punti);
      p.adattaRiga();  // each row of the heading box starts under the one above
      celle(p, bordi, true);
      for (const Colonna& c : colonne) p.stampaColonna(punti == 8.0 ? c.titolo : QString());
      p.nuovaRiga();
    }
    p.setGrassetto(false);
    p.setDimensioneFont(8);
    p.adattaRiga();
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 5);
  };
  rep.PiePagina = [&](report::Report& p) { shared::PiePaginaStampa(p, QString(), 7, 8); };
  // A balance in its column: plain columns as they are, a pair split by sign.
  auto saldi = [&](report::Report& p, const Voce* v) {
    // A balance of -150 prints as -150 in a plain column; in a pair it leaves receipts blank and
    // shows 150 under payments. Without an entry all balances count as 0.
    for (int i = 2; i < colonne.size(); ++i) {
      const Colonna& c = colonne[i];
      const double s = v ? v->totali[c.campo] : 0;
      if (c.lato == 0) p.stampaColonna(importo(s));
      else if (c.lato == 1) p.stampaColonna(s >= 0 ? importo(s) : QString());
      else p.stampaColonna(s < 0 ? importo(-s) : QString());
    }
  };
  auto rigaTotali = [&](report::Report& p) {
    celle(p, report::TuttiIBordi, false, true);
    p.colonnaVuota();
    p.setGrassetto(true);
    p.stampaColonna(QStringLiteral("Totali della pagina:"));
    p.setGrassetto(false);
    // Payments are summed as negative amounts, so the columns of a pair are shown without sign,
    // while a plain column keeps its net sign.
    for (int i = 2; i < colonne.size(); ++i) p.stampaColonna(importo(colonne[i].lato ? std::abs(totali[i]) : totali[i]));
    p.nuovaRiga();
  };
  rep.Stampa = [&](report::Report& p) {
    shared::MostraAvanzamento(int(voci.size()));
    if (!prima.isEmpty()) {
      bool qualcuno = false;
      // The row appears only if at least one of the chosen accounts has a previous balance of a
      // cent or more, in either direction.
      for (int i = 2; i < colonne.size(); ++i) qualcuno = qualcuno || std::llround(prima.first().totali[colonne[i].campo] * 100) != 0;
      if (qualcuno) {
        celle(p, corpo, false);
        // Changes this row alone: celle rebuilds the columns for the next one.
        p.colonne()[1].allineamento = report::Allineamento::Destra;
        p.setGrassetto(true);
        p.colonnaVuota();
        p.stampaColonna(QStringLiteral("S A L D O  P R E C E D E N T E:"));
        saldi(p, &prima.first());
        p.setGrassetto(false);
        p.nuovaRiga();
      }
    }
    for (const Voce& v : voci) {
      // Stops while there is still room for the totals row, which must be printed on the page it
      // sums up.
      if (p.righeRimaste() < 3) {
        rigaTotali(p);
        p.nuovaPagina();
      }
      celle(p, corpo, false);
      p.stampaColonna(giorno(v.data));
      p.stampaColonna(v.descrizione);
      for (int i = 2; i < colonne.size(); ++i) {
        const Colonna& c = colonne[i];
        // Rounding before the sign test keeps a residue below a cent out of both columns of a
        // pair.
        const double a = shared::Arrotonda(2, v.importi[c.campo]);
        // An amount of -80 goes to payments, printed as 80 but added to the page total as -80.
        if (c.lato == 0 || (c.lato == 1 && a > 0) || (c.lato == 2 && a < 0)) {
          p.stampaColonna(importo(c.lato == 2 ? -a : a));
          totali[i] += a;
        } else {
          // The empty cell holds the place, so that later amounts stay under their own headings.
          p.colonnaVuota();
        }
      }
      p.nuovaRiga();
      // Records what was really drawn; StampaPrimaNota marks these ids and no others.
      disegnate->append(v.id);
      shared::AvanzaAvanzamento();
    }
    // The loop draws an entry only with at least three rows left, which keeps room for the totals
    // here; a page opened at this point would clear them first.
    shared::NuovaPaginaSeServe(p, 2);
    rigaTotali(p);
    p.nuovaRiga();
    shared::NuovaPaginaSeServe(p, 2);
    celle(p, report::TuttiIBordi, false, true);
    p.colonnaVuota();
    p.setGrassetto(true);
    p.stampaColonna(QStringLiteral("S A L D O:"));
    p.setGrassetto(false);
    // The closing balance is the running balance of the last entry, not a sum of the printed
    // amounts, so it includes movements before the period. With no entries it counts as 0.
    saldi(p, voci.isEmpty() ? nullptr : &voci.last());
    p.nuovaRiga();
  };
  return shared::ComponiStampa(rep, documento, errore);
}

// Recalculates, composes and writes, stopping with a message at the first of the first two steps
// that fails, and returning an empty string then.
QString StampaPrimaNota(db::Session& dati, const RichiestaPrimaNota& r) {
  QString e;
  // The running balances first: the closing row reads them.
  if (!pagine::RicalcolaProgressivi(dati, r.anno, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile ricalcolare i progressivi della prima nota"), e);
    return {};
  }
  report::Documento d;
  QVector<qint64> disegnate;
  if (!ComponiPrimaNota(dati, r, &d, &disegnate, &e)) {
    shared::MostraMessaggio(e);
    return {};
  }
  // Stays empty when nothing is to be marked. Otherwise it holds the marking as a function, passed
  // on with the document so that ScriviStampaDefinitiva decides when to run it.
  RegistraDefinitiva segna;
  if (r.segnaStampato && !disegnate.isEmpty())
    segna = [&](QString* errore) {
      // One transaction covers all the ids: a failed update returns before the commit, so entries
      // are not left half marked.
      db::Transaction t(dati, QStringLiteral("prima nota segnata come stampata"));
      if (!t.ok()) return EsitoDefinitiva::Errore;
      for (qint64 id : disegnate)
        if (!dati.execute(QStringLiteral("UPDATE PRIMANOTA SET STAMPATO = ? WHERE IDUNICO = ?"), {true, id}, errore))
          return EsitoDefinitiva::Errore;
      return t.commit(errore) ? EsitoDefinitiva::Registrata : EsitoDefinitiva::Errore;
    };
  return ScriviStampaDefinitiva(d, QStringLiteral("Stampa Prima Nota"), segna);
}

namespace {
// Gives 0 when there is no main window or no active user record; the saved ticks are then filed
// under 0.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}
// One character per row, in list order: the first and third of three ticked give "101".
QString stati(const QListWidget* l) {
  QString s;
  for (int i = 0; i < l->count(); ++i) s += l->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}
}  // namespace

void EseguiStampaPrimaNota() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaPrimaNotaForm"));
  d.setWindowTitle(QStringLiteral("Stampa prima nota"));
  auto* l = new QVBoxLayout(&d);
  auto* elenco = new QListWidget(&d);
  elenco->setObjectName(QStringLiteral("cxCheckListBoxCOLONNE"));
  const auto conti = ContiPrimaNota(m->SessionDATA);
  // The list follows conti row by row, and a new item starts ticked; this is also the state handed
  // over below when the saved one is asked for.
  for (const auto& [testo, conto] : conti) {
    auto* voce = new QListWidgetItem(testo, elenco);
    voce->setCheckState(Qt::Checked);
  }
  l->addWidget(elenco);
  auto* f = new QFormLayout;
  shared::EditorData* dalla = EditorPeriodo(d, "cxDateEditDALLA", QDate(anno, 1, 1));
  shared::EditorData* alla = EditorPeriodo(d, "cxDateEditALLA", QDate(anno, 12, 31));
  auto* layout = new QComboBox(&d);
  layout->setObjectName(QStringLiteral("cxComboBoxLAYOUT"));
  layout->addItems({QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
  f->addRow(QStringLiteral(" Dalla data:"), dalla);
  f->addRow(QStringLiteral(" Alla data:"), alla);
  f->addRow(QStringLiteral(" Layout:"), layout);
  l->addLayout(f);
  auto* stampato = new QCheckBox(QStringLiteral("Segna come stampato"), &d);
  stampato->setObjectName(QStringLiteral("cxCheckBoxSTAMPATO"));
  // Marking entries needs a permission; without it the box is disabled and the handler ignores it.
  stampato->setEnabled(shared::UtenteAbilitato(10, 3));
  auto* intestazione = new QCheckBox(QStringLiteral("Stampa intestazione studio"), &d);
  intestazione->setObjectName(QStringLiteral("cxCheckBoxINTESTAZIONESTUDIO"));
  auto* eu = new QCheckBox(QStringLiteral("Stampa colonne Entrata/Uscita"), &d);
  eu->setObjectName(QStringLiteral("cxCheckBoxENTRATAUSCITA"));
  auto* precedente = new QCheckBox(QStringLiteral("Stampa saldo precedente"), &d);
  precedente->setObjectName(QStringLiteral("cxCheckBoxSALDOPRECEDENTE"));
  for (QCheckBox* c : {stampato, intestazione, eu, precedente}) l->addWidget(c);
  // Receipts and payments columns only on landscape pages.
  QObject::connect(eu, &QCheckBox::clicked, &d, [=](bool on) {
    if (on && layout->currentIndex() == 1) {
      shared::MostraMessaggio(QStringLiteral("L'orientamento della pagina verrà impostato a Orizzontale.\nNon si possono "
                                             "stampare le colonne Entrata/Uscita in Verticale"));
      // This fires the handler of the layout box, which reacts only to index 1 and so shows no
      // second message.
      layout->setCurrentIndex(0);
    }
  });
  QObject::connect(layout, &QComboBox::currentIndexChanged, &d, [=](int i) {
    if (i == 1 && eu->isChecked()) {
      shared::MostraMessaggio(QStringLiteral("L'impostazione di stampa della colonne in Entrata/Uscita verrà\nmodificata, "
                                             "non può essere usata con la pagina in Verticale."));
      // A change made by code does not emit clicked, so the handler above is not called back.
      eu->setChecked(false);
    }
  });
  // The ticks this user left last time.
  const qint64 utente = utenteCorrente();
  // With false as the last argument the call supplies the ticks to restore; the same call with
  // true follows once the dialog has closed.
  const QString salvato =
      shared::SalvaStatoControlli(utente, QStringLiteral("STAMPAPRIMANOTAFORM"), QStringLiteral("CXCHECKLISTBOXCOLONNE"), stati(elenco), false);
  // Bounded by both lengths, because the number of visible banks may have changed since; rows
  // beyond the saved string keep their tick.
  for (int i = 0; i < elenco->count() && i < salvato.size(); ++i)
    elenco->item(i)->setCheckState(salvato.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
  QPushButton* stampa = PulsantiStampa(d, l);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaPrimaNota r;
    r.anno = anno;
    // A date that cannot be read ends the handler and leaves the dialog open.
    if (!LeggiDataDigitata(dalla, &r.dal) || !LeggiDataDigitata(alla, &r.al)) return;
    // An empty date falls back to the bound of the accounting year; the assignment inside the call
    // fills the request and shows the date in the field together.
    if (!r.dal.isValid()) dalla->setDate(r.dal = QDate(anno, 1, 1));
    if (!r.al.isValid()) alla->setDate(r.al = QDate(anno, 12, 31));
    r.verticale = layout->currentIndex() == 1;
    r.entrataUscita = eu->isChecked();
    // A box that is ticked but disabled does not count.
    r.segnaStampato = stampato->isEnabled() && stampato->isChecked();
    r.intestazione = intestazione->isChecked();
    r.saldoPrecedente = precedente->isChecked();
    // Accounts are added in list order, which becomes the order of the printed columns. They are
    // found again by their displayed text, so two banks with the same text would each add both.
    for (int i = 0; i < elenco->count(); ++i)
      if (elenco->item(i)->checkState() == Qt::Checked)
        for (const auto& [testo, conto] : conti)
          if (testo == elenco->item(i)->text()) r.conti.append(conto);
    {
      // The inner braces end the guard before the dialog is accepted.
      shared::GuardiaStampa guardia(stampa);
      StampaPrimaNota(m->SessionDATA, r);
    }
    // The dialog closes whether or not the print succeeded; any message has been shown by then.
    d.accept();
  });
  d.exec();
  // Runs however the dialog was closed, so the ticks are kept even when nothing was printed.
  shared::SalvaStatoControlli(utente, QStringLiteral("STAMPAPRIMANOTAFORM"), QStringLiteral("CXCHECKLISTBOXCOLONNE"), stati(elenco), true);
}

}  // namespace accounting::stampe
