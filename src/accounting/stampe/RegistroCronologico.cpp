/*
 * Composes the chronological register of a year as a printable document and, for a definitive
 * print, records the numbers it gave. ComponiRegistroCronologico only reads the archive: it draws
 * the selected entries, numbers the unprinted ones from the year's counter and ends with the
 * totals, leaving in DisegnatoCronologico what was numbered and from which counter.
 * RegistraRegistroCronologico later writes exactly those numbers, provided the counter has not
 * moved since. StampaRegistroCronologico ties the two together by handing the second over as a
 * callback.
 */
#include "accounting/stampe/RegistroCronologico.h"

#include "accounting/posting/Movimenti.h"
#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QHash>
#include <array>
#include <cmath>

namespace accounting::stampe {

namespace {

// `nome` must equal the text in PIANODEICONTI.CONTOCRONOLOGICO, since somma matches on it. `dare`
// tells which side raises the column, and the last two texts are its heading on the totals page.
// The position is also the index in Totali and in `ordine`, so a row cannot be moved alone.
constexpr ColonnaCronologico kColonne[18] = {
    {"Incassi c/Terzi", false, "Moviment. c/Terzi", "(Incassi)"},
    {"Pagamenti c/Terzi", true, "Moviment. c/Terzi", "(Pagamenti)"},
    {"Cassa Nazionale di previdenza", false, "Cassa Nazionale", "di Previdenza"},
    {"Contributo previdenziale INPS", false, "Contributo", "previdenziale INPS"},
    {"Compensi percepiti", false, "Compensi", "percepiti"},
    {"Proventi in sostituzione redditi e/o indennità", false, "Proventi in sostituz.", "redditi e/o indennità"},
    {"Ritenute Acconto subite", true, "Ritenute", "subite"},
    {"IVA su compensi", false, "IVA sui", "compensi"},
    {"Personale dipendente", true, "Personale", "dipendente"},
    {"Compensi a Terzi", true, "Compensi", "a terzi"},
    {"Canoni di locazione anche finanziaria", true, "Canoni di locazione", "anche finanziaria"},
    {"Interessi passivi", true, "Interessi", "passivi"},
    {"Premi di assicurazione", true, "Premi di", "assicurazione"},
    {"Spese alberghi, ristoranti, ecc.", true, "Spese", "alberghiere"},
    {"Spese di rappresentanza", true, "Spese di", "rappresentanza"},
    {"Convegni e corsi", true, "Convegni", "e corsi"},
    {"Altri costi e spese", true, "Altri costi", "e spese"},
    {"IVA su acquisti", true, "IVA su", "acquisti"},
};
// The first six add up to 210, the figure that `colonne` takes from the printable width to size
// the last column. Changing one of them means changing that 210 too.
constexpr double kLarghezze[7] = {10, 17, 73, 60, 25, 25, 57};
const char* const kTitoli[7] = {"Prog.", "Data Reg.", "Descrizione e generalità", "CONTO", "Importo Dare", "Importo Avere",
                                "Colonna Reg. Cronologico"};

QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// An amount that rounds to no cents is passed on as plain 0.0, so -0.004 cannot carry its minus
// sign into the text.
QString importo(double v) { return shared::FormattaNumero(2, false, std::llround(v * 100) == 0 ? 0.0 : v); }
// Seven digits with leading zeros, 42 becoming 0000042, so that PROGRESSIVO sorted as text gives
// the numeric order.
QString progressivo(qint64 n) { return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')); }

// One row of MOVIMENTI. Rows with the same `numero` make up one entry and share one register
// number.
struct Riga {
  qint64 id = 0, numero = 0;
  QDate data;
  QString descrizione, conto, segno;
  qint64 soggetto = 0, fattura = 0;
  double importo = 0;
  qint64 registro = 0;  // the stored register number, 0 when none
  bool stampato = false, chiusura = false, apertura = false;
};
struct Conto {
  QString descrizione, colonna;
};
struct Soggetto {
  QString nome, indirizzo;
};

// 18 register columns, then cash in, cash out, bank in, bank out.
using Totali = std::array<double, 22>;

// A register column is a net figure: a row on its own side adds and one on the other side
// subtracts, so a credit of 50 on "Premi di assicurazione" lowers it by 50. Cash and bank instead
// keep their two sides in separate cells, 18 to 21. Closing rows and rows whose account is not in
// the chart count nowhere.
void somma(Totali& t, const Riga& r, const QHash<QString, Conto>& conti) {
  if (r.conto.isEmpty() || r.chiusura) return;
  const auto c = conti.constFind(r.conto);
  if (c == conti.cend()) return;
  const bool dare = r.segno == QLatin1String("DARE");
  for (int i = 0; i < 18; ++i)
    if (c->colonna == QString::fromUtf8(kColonne[i].nome)) {
      t[i] += dare == kColonne[i].dare ? r.importo : -r.importo;
      return;
    }
  if (c->colonna == QLatin1String("Cassa")) t[dare ? 18 : 19] += r.importo;
  else if (c->colonna == QLatin1String("Banca")) t[dare ? 20 : 21] += r.importo;
}

// A subject that is not found is cached too, as an empty optional, so a code is queried once per
// print however many rows carry it.
bool leggiSoggetto(db::Session& dati, qint64 codice, QHash<qint64, std::optional<Soggetto>>& cache, Soggetto* s) {
  auto it = cache.find(codice);
  if (it == cache.end()) {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, NOME, NATURA, IDIRES, NCIVICODIRES, LDIRES, PDIRES, ISEDELEG, "
                            "NCIVICOSEDELEG, LSEDELEG, PSEDELEG FROM SOGGETTI WHERE CODICE = ?"));
    q.addBind(codice);
    std::optional<Soggetto> v;
    if (q.open() && !q.eof()) {
      Soggetto x;
      x.nome = QString(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()).trimmed();
      // `b` is the first of four consecutive address fields: 3 to 6 for a "PERSONA FISICA", 7 to
      // 10 for the others. The order of the SELECT above must stay in step with it.
      const int b = q.value(2).toString() == QLatin1String("PERSONA FISICA") ? 3 : 7;
      x.indirizzo = QString(q.value(b).toString() + QLatin1Char(' ') + q.value(b + 1).toString()).trimmed() + QStringLiteral(" - ") +
                    q.value(b + 2).toString() + QStringLiteral(" (") + q.value(b + 3).toString() + QLatin1Char(')');
      v = x;
    }
    it = cache.insert(codice, v);
  }
  if (!*it) return false;
  *s = **it;
  return true;
}

}  // namespace

// Points at the first of the 18 static entries; the length does not travel with it.
const ColonnaCronologico* ColonneCronologico() { return kColonne; }

// Anything not above zero counts as 0, so the first number given is then 1. Composing and
// recording both read the counter through here, which keeps their comparison consistent.
qint64 ContatoreCronologico(db::Session& dati, int anno) {
  const qint64 n =
      db::scalar(dati, QStringLiteral("SELECT PROGCRONOLOGICO FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {anno}).toLongLong();
  return n > 0 ? n : 0;
}

// Pass a fresh `disegnato`: `numerati` is appended to and `dateAnteriori` is only ever raised, so
// results of an earlier call would remain.
bool ComponiRegistroCronologico(db::Session& dati, const RichiestaRegistroCronologico& r, report::Documento* documento,
                                DisegnatoCronologico* disegnato, QString* errore) {
  QVector<Riga> righe;
  {
    db::Query q(&dati);
    // Numbered rows come first in register order, then those without a number by date, which is
    // the order in which they will receive one. The drawing loop starts an entry whenever NUMERO
    // changes, so it relies on the rows of an entry standing together.
    q.setSql(QStringLiteral(
        "SELECT IDUNICO, NUMERO, DATA, DESCRIZIONE, CONTOALFA, SEGNO, IDCLIENTEFORNITORE, IDFATTURA, IMPORTO, "
        "PROGRESSIVO, STAMPATO, MOVIMENTOCHIUSURA, MOVIMENTOAPERTURA FROM MOVIMENTI WHERE ANNO = ? ORDER BY "
        "CASE WHEN PROGRESSIVO IS NULL OR PROGRESSIVO = '=' OR PROGRESSIVO = '' THEN 1 ELSE 0 END, PROGRESSIVO, DATA, "
        "NUMERO, ORDINE, IDUNICO"));
    q.addBind(r.anno);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      Riga x;
      x.id = q.value(0).toLongLong();
      x.numero = q.value(1).toLongLong();
      x.data = q.value(2).toDate();
      x.descrizione = q.value(3).toString();
      x.conto = q.value(4).toString().trimmed();
      x.segno = q.value(5).toString();
      x.soggetto = q.value(6).toLongLong();
      x.fattura = q.value(7).toLongLong();
      x.importo = q.value(8).toDouble();
      bool ok = false;
      // The text "0000042" reads back as 42; "=", blank and null do not parse and leave 0.
      x.registro = q.value(9).toString().toLongLong(&ok);
      if (!ok) x.registro = 0;
      x.stampato = q.value(10).toBool();
      x.chiusura = q.value(11).toBool();
      x.apertura = q.value(12).toBool();
      righe.append(x);
    }
  }
  QHash<QString, Conto> conti;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE, CONTOCRONOLOGICO FROM PIANODEICONTI"));
    if (!q.open(errore)) return false;
    // Codes are trimmed here and in the rows above, so padding on either side does not break the
    // match.
    for (; !q.eof(); q.next()) conti.insert(q.value(0).toString().trimmed(), {q.value(1).toString(), q.value(2).toString()});
  }
  // The entry's subject: its first row on a subject, when that row has a document.
  QHash<qint64, qint64> soggettoMovimento;
  // A first row without a document stores 0 instead of nothing, so that a later row of the same
  // entry cannot supply the subject in its place.
  for (const Riga& x : std::as_const(righe))
    if (x.soggetto > 0 && !soggettoMovimento.contains(x.numero)) soggettoMovimento.insert(x.numero, x.fattura >= 1 ? x.soggetto : 0);
  QHash<qint64, std::optional<Soggetto>> soggetti;
  const QString studio = shared::IntestazioneStudio(dati);
  disegnato->contatore = ContatoreCronologico(dati, r.anno);
  // Runs on from the counter as unprinted entries are drawn. In a print that is not definitive
  // these numbers appear on paper only.
  qint64 nProg = disegnato->contatore;

  // A definitive print leaves out rows already printed. By number, an unnumbered row counts as 0:
  // a range from 1 to 50 excludes it, while one with only an upper limit lets it in. A limit that
  // is missing leaves its side open.
  const auto selezionata = [&](const Riga& x) {
    if (r.definitiva && x.stampato) return false;
    if (!r.perNumero) return (!r.dal.isValid() || x.data >= r.dal) && (!r.al.isValid() || x.data <= r.al);
    return (!r.dalNumero || x.registro >= *r.dalNumero) && (!r.alNumero || x.registro <= *r.alNumero);
  };
  // Entries still to number dated before the last numbered one.
  if (nProg > 0) {
    QDate ultima;
    // The last numbered entry is the printed one whose number equals the counter. When there is
    // none in the year, `ultima` stays invalid and the check is skipped.
    for (const Riga& x : std::as_const(righe))
      if (x.stampato && x.registro == nProg) ultima = x.data;
    if (ultima.isValid())
      for (const Riga& x : std::as_const(righe))
        if (!x.stampato && selezionata(x) && x.data < ultima) disegnato->dateAnteriori = true;
  }

  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Landscape);
  rep.setTitolo(QStringLiteral("REGISTRO CRONOLOGICO"));
  const double sx = rep.margineSinistro();
  bool ultimaPagina = false, chiusura = false;
  // Lays out the seven columns with the borders of the next row. Giustificato stands for "no
  // forced alignment": the number and the two amounts then go right and the rest left, while the
  // headings force the centre.
  auto colonne = [&](report::Report& p, unsigned bordi, report::Allineamento forza = report::Allineamento::Giustificato) {
    p.cancellaColonne();
    double x = sx;
    for (int i = 0; i < 7; ++i) {
      const report::Allineamento a = forza != report::Allineamento::Giustificato ? forza
                                     : i == 0 || i == 4 || i == 5                ? report::Allineamento::Destra
                                                                                 : report::Allineamento::Sinistra;
      p.aggiungiColonna(x, a, i == 6 ? p.larghezzaStampabile() - 210 : kLarghezze[i], -1, bordi);
      x += kLarghezze[i];
    }
  };
  // Leaves the seven-column body layout and the 8-point font set at the end, so drawing can carry
  // on after a page break. The totals pages stop before the table heads because they lay out their
  // own columns.
  rep.NuovaPagina = [&](report::Report& p) {
    p.inizio();
    p.setFont(QStringLiteral("Arial"), 6);
    p.adattaRiga();
    if (r.intestazione) {
      shared::TitoloPaginaStampa(p, QStringLiteral("REGISTRO CRONOLOGICO"), studio, 6, 8);
    } else {
      p.nuovaRiga();
      p.setFont(QStringLiteral("Arial"), 8);
      p.adattaRiga();
    }
    p.nuovaRiga();
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 8);
    if (ultimaPagina) return;
    p.setGrassetto(true);
    p.setFont(QStringLiteral("Arial"), 5);
    p.adattaRiga();
    colonne(p, report::BordoSinistro | report::BordoDestro | report::BordoSuperiore, report::Allineamento::Centro);
    for (int i = 0; i < 7; ++i) p.colonnaVuota();
    p.nuovaRiga();
    p.setFont(QStringLiteral("Arial"), 9);
    p.adattaRiga();
    colonne(p, report::BordoSinistro | report::BordoDestro, report::Allineamento::Centro);
    for (const char* t : kTitoli) p.stampaColonna(QString::fromUtf8(t));
    p.nuovaRiga();
    p.setFont(QStringLiteral("Arial"), 5);
    p.adattaRiga();
    colonne(p, report::BordoSinistro | report::BordoDestro | report::BordoInferiore, report::Allineamento::Centro);
    for (int i = 0; i < 7; ++i) p.colonnaVuota();
    p.nuovaRiga();
    p.setGrassetto(false);
    p.setFont(QStringLiteral("Arial"), 8);
    p.adattaRiga();
    colonne(p, report::BordoSinistro | report::BordoDestro);
  };
  rep.PiePagina = [&](report::Report& p) {
    // The foot lays out columns of its own, so those in use are kept here and put back at the end
    // for whatever is drawn next.
    const QVector<report::Colonna> tenute = p.colonne();
    p.setFont(QStringLiteral("Arial"), 8);
    // Closes the box of the movements table; after the totals are complete there is no such box
    // left to close.
    if (!chiusura) {
      colonne(p, report::BordoSinistro | report::BordoDestro | report::BordoInferiore);
      for (int i = 0; i < 7; ++i) p.colonnaVuota();
      p.nuovaRiga();
    }
    if (ultimaPagina) {
      p.cancellaColonne();
      for (int i = 0; i < 5; ++i) p.aggiungiColonna(sx + i * 52, report::Allineamento::Centro, 52, 0.254);
      QString testo = QStringLiteral(" ");
      for (int i = 0; i < 29; ++i) testo += i < 28 ? QStringLiteral("-   ") : QStringLiteral("-");
      testo = QString(testo + QLatin1Char(' ')).left(115);
      testo = p.tagliaA(testo, p.internoColonna(0));  // a fill, cut bare
      // Fills the rest of the page with dashes, one column further right on each row: row 0 uses
      // column 0, row 4 column 4, row 5 column 0 again. The k == 0 test draws one row even when
      // little room is left.
      for (int k = 0; k == 0 || p.righeRimaste() > 2; ++k) {
        for (int i = 0; i < 5; ++i) p.stampaColonna(i == k % 5 ? testo : QString());
        p.nuovaRiga();
      }
    }
    p.setFont(QStringLiteral("Arial"), 6);
    p.setColoreTesto(QColor(128, 128, 128));
    p.nuovaRiga();
    if (r.intestazione) {
      const double meta = p.larghezzaStampabile() / 2;
      p.cancellaColonne();
      p.aggiungiColonna(sx, report::Allineamento::Sinistra, meta, -1, report::BordoSuperiore);
      p.aggiungiColonna(sx + meta, report::Allineamento::Destra, meta, -1, report::BordoSuperiore);
      p.colonnaVuota();
      // `primaPagina` is the number of the first sheet: with 12, the third page is numbered 14.
      p.stampaColonna(QStringLiteral("Pagina %1/%2").arg(r.anno).arg(p.paginaCorrente() + r.primaPagina - 1));
    }
    p.setColoreTesto(Qt::black);
    p.setFont(QStringLiteral("Arial"), 8);
    p.setColonne(tenute);
  };
  Totali periodo{}, progressivi{};
  rep.Stampa = [&](report::Report& p) {
    shared::MostraAvanzamento(int(righe.size()));
    // A start value meant to differ from the first NUMERO, so that the first selected row opens an
    // entry.
    qint64 corrente = -999;
    for (const Riga& x : std::as_const(righe)) {
      shared::AvanzaAvanzamento();
      if (!selezionata(x)) continue;
      shared::NuovaPaginaSeServe(p, 4);
      if (x.numero != corrente) {
        corrente = x.numero;
        if (!x.stampato) {
          // One number per entry, however many rows it has: with the counter at 40, the first two
          // unprinted entries get 41 and 42. Each pair kept here is what
          // RegistraRegistroCronologico writes, so paper and archive agree.
          ++nProg;
          disegnato->numerati.append({x.numero, nProg});
        }
        colonne(p, report::BordoSinistro | report::BordoDestro | report::BordoSuperiore);
        shared::NuovaPaginaSeServe(p, 3);
        p.stampaColonna(QString::number(x.stampato ? x.registro : nProg));
        p.stampaColonna(giorno(x.data));
        p.stampaColonna(x.descrizione);
        for (int i = 0; i < 4; ++i) p.colonnaVuota();
        p.nuovaRiga();
        colonne(p, report::BordoSinistro | report::BordoDestro);
        Soggetto s;
        // An entry without a subject yields 0 and gets no name and address lines; neither do
        // closing and opening entries.
        const qint64 codice = soggettoMovimento.value(x.numero);
        if (codice > 0 && !x.chiusura && !x.apertura && leggiSoggetto(dati, codice, soggetti, &s)) {
          shared::NuovaPaginaSeServe(p, 3);
          for (const QString& t : {s.nome, s.indirizzo}) {
            p.colonnaVuota();
            p.colonnaVuota();
            p.stampaColonna(t);
            for (int i = 0; i < 4; ++i) p.colonnaVuota();
            p.nuovaRiga();
          }
        }
      }
      const auto c = conti.constFind(x.conto);
      QString conto;
      Soggetto s;
      // The name comes from the chart of accounts; a row with no known account falls back on its
      // subject, and stays blank when that is not found either.
      if (!x.conto.isEmpty() && c != conti.cend()) conto = c->descrizione;
      else if (x.soggetto > 0 && leggiSoggetto(dati, x.soggetto, soggetti, &s)) conto = s.nome;
      const bool dare = x.segno == QLatin1String("DARE");
      colonne(p, report::BordoSinistro | report::BordoDestro);
      for (int i = 0; i < 3; ++i) p.colonnaVuota();
      p.stampaColonna(conto);
      p.stampaColonna(dare ? importo(x.importo) : QString());
      p.stampaColonna(dare ? QString() : importo(x.importo));
      // Closing rows show no register column, in line with somma, which leaves them out of the
      // totals.
      p.stampaColonna(x.chiusura || c == conti.cend() ? QString() : c->colonna);
      p.nuovaRiga();
      somma(periodo, x, conti);
    }
    // Equals the starting counter when nothing was numbered.
    disegnato->ultimo = nProg;
    // From 1 January to the end of the period, whatever was selected; by number, the
    // numbered entries up to the last number asked for.
    for (const Riga& x : std::as_const(righe)) {
      if (x.chiusura) continue;
      // By date, rows already printed count here even in a definitive print that does not draw
      // them: with 1000 printed earlier and 500 drawn now, "Periodo:" shows 500 and "Progressivo:"
      // 1500, when both fall within the end date.
      if (r.perNumero ? (!x.stampato || (r.alNumero && x.registro > *r.alNumero)) : (r.al.isValid() && x.data > r.al))
        continue;
      somma(progressivi, x, conti);
    }
    // Raised before the page change, so that the new page comes without the heads of the movements
    // table.
    ultimaPagina = true;
    p.nuovaPagina();
    // Indices into Totali for three tables of eight cells, table n starting at n * 8. Cash and
    // bank lead, the 18 register columns follow, and the two -1 fill the last table with dashes.
    const int ordine[24] = {18, 19, 20, 21, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1, -1};
    const auto celle = [&](unsigned bordi, bool centrate) {
      p.cancellaColonne();
      p.aggiungiColonna(sx, report::Allineamento::Sinistra, 20, -1, bordi);
      for (int i = 0; i < 8; ++i)
        p.aggiungiColonna(sx + 20 + i * 30, centrate ? report::Allineamento::Centro : report::Allineamento::Destra, 30, -1,
                          bordi);
    };
    const QString riempitivo = QStringLiteral("-  -  -  -  -  -");
    const auto intestazioneColonna = [&](int k, int riga) {
      if (k < 0) return riempitivo;
      if (k >= 18) {
        const char* t[4][2] = {{"Cassa", "(Incassi)"}, {"Cassa", "(Pagamenti)"}, {"Banca", "(Versamenti)"}, {"Banca", "(Prelevamenti)"}};
        return QString::fromLatin1(t[k - 18][riga]);
      }
      return QString::fromUtf8(riga == 0 ? kColonne[k].riga1 : kColonne[k].riga2);
    };
    for (int tabella = 0; tabella < 3; ++tabella) {
      const int* cols = ordine + tabella * 8;
      // Room is checked before the top border because a table is one box of seven rows: two of
      // titles, two of totals and three empty ones.
      shared::NuovaPaginaSeServe(p, 8);
      celle(report::BordoSinistro | report::BordoDestro | report::BordoSuperiore, true);
      for (int i = 0; i < 9; ++i) p.colonnaVuota();
      p.nuovaRiga();
      for (int riga = 0; riga < 2; ++riga) {
        celle(report::BordoSinistro | report::BordoDestro, true);
        p.colonnaVuota();
        for (int i = 0; i < 8; ++i) p.stampaColonna(intestazioneColonna(cols[i], riga));
        p.nuovaRiga();
      }
      celle(report::BordoSinistro | report::BordoDestro, true);
      for (int i = 0; i < 9; ++i) p.colonnaVuota();
      p.nuovaRiga();
      for (const auto& [etichetta, totali] : {std::pair{"Periodo:", &periodo}, std::pair{"Progressivo:", &progressivi}}) {
        celle(report::BordoSinistro | report::BordoDestro, false);
        p.stampaColonna(QString::fromLatin1(etichetta));
        // The totals add up plain doubles, so they are rounded to cents only here, on their way to
        // the paper.
        for (int i = 0; i < 8; ++i) p.stampaColonna(cols[i] < 0 ? riempitivo : importo(shared::Arrotonda(2, (*totali)[cols[i]])));
        p.nuovaRiga();
      }
      celle(report::BordoSinistro | report::BordoDestro | report::BordoInferiore, true);
      for (int i = 0; i < 9; ++i) p.colonnaVuota();
      p.nuovaRiga();
    }
    p.nuovaRiga(2);
    // Set once all the tables are drawn: a foot drawn from now on leaves out the bottom border of
    // the movements table.
    chiusura = true;
  };
  return shared::ComponiStampa(rep, documento, errore);
}

// The numbers were chosen from the counter as it stood when composing. The year is locked first
// and the counter compared after, so no other print that takes the same lock can move it between
// the check and the writing. On Concorrente no row has been touched and the numbers drawn are
// void, since another print may have used them.
EsitoDefinitiva RegistraRegistroCronologico(db::Session& dati, int anno, const DisegnatoCronologico& disegnato,
                                            QString* errore) {
  db::Transaction t(dati, QStringLiteral("stampa definitiva del registro cronologico"));
  // The lock makes the year's counter row when it is missing.
  if (!t.ok() || !BloccaAnnoContabile(dati, anno, errore)) return EsitoDefinitiva::Errore;
  // Any definitive print meanwhile moved the counter.
  if (ContatoreCronologico(dati, anno) != disegnato.contatore) return EsitoDefinitiva::Concorrente;
  for (const auto& [numero, prog] : disegnato.numerati) {
    // Only the rows not yet on paper: a row numbered earlier keeps its number.
    if (!dati.execute(QStringLiteral("UPDATE MOVIMENTI SET PROGRESSIVO = ?, STAMPATO = ? WHERE ANNO = ? AND NUMERO = ? AND "
                                     "(STAMPATO IS NULL OR STAMPATO = ?)"),
                      {progressivo(prog), true, anno, numero, false}, errore))
      return EsitoDefinitiva::Errore;
  }
  // The counter is set to the last number drawn, not increased by the count, and in the same
  // transaction as the rows, so that numbers and counter change together or not at all.
  if (!db::AggiornaContatore(dati, QStringLiteral("PROGCRONOLOGICO"), anno, db::ModoContatore::Imposta, disegnato.ultimo, nullptr,
                             errore))
    return EsitoDefinitiva::Errore;
  return t.commit(errore) ? EsitoDefinitiva::Registrata : EsitoDefinitiva::Errore;
}

// Returns an empty string when composing fails, after showing the reason. The message about
// earlier dates only informs: the print goes on.
QString StampaRegistroCronologico(db::Session& dati, const RichiestaRegistroCronologico& r) {
  report::Documento d;
  DisegnatoCronologico disegnato;
  QString e;
  if (!ComponiRegistroCronologico(dati, r, &d, &disegnato, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"), e);
    return {};
  }
  if (disegnato.dateAnteriori)
    shared::MostraMessaggio(QStringLiteral("Uno o più movimenti del registro cronologico hanno data antecendente\nai "
                                           "movimenti già stampati in modo definitivo.\n\nSi consiglia di verificare le "
                                           "date dei movimenti nel Registro Cronologico."));
  // Stays empty unless the print is definitive, so a trial print has nothing to record. The lambda
  // refers to locals of this function and must therefore run before it returns.
  RegistraDefinitiva registra;
  if (r.definitiva) registra = [&](QString* errore) { return RegistraRegistroCronologico(dati, r.anno, disegnato, errore); };
  return ScriviStampaDefinitiva(d, QStringLiteral("REGISTRO CRONOLOGICO"), registra);
}

}  // namespace accounting::stampe
