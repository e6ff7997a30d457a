/*
 * Lists the contributions of the documents in a period and prints them with their totals.
 * CalcolaContributiPrevidenziali walks the rows once, formatting the lines, adding up signed
 * totals and grouping subtotals by rate; the split among associates waits until the fund total is
 * complete. ComponiContributiPrevidenziali turns that ElencoContributi into pages through three
 * report callbacks, for the page frame, the footer and the body. StampaContributiPrevidenziali
 * chains the two and reports their failures, and EseguiStampaContributiPrevidenziali reaches it
 * from a period dialog.
 */
#include "accounting/stampe/ContributiPrevidenziali.h"

#include "accounting/stampe/DialogoPeriodo.h"
#include "accounting/stampe/ElencoFatture.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <QHash>
#include <QMap>
#include <cmath>

namespace accounting::stampe {

namespace {

using A = report::Allineamento;

// Zero prints as zero, a credit note's amount as "- " and its value.
QString importo(double v, bool nota = false) {
  // Rounding comes before the sign: on a credit note 12.30 becomes "- " and the formatted 12.30,
  // while 0.004 rounds to zero and gets no sign.
  const double a = shared::Arrotonda(2, v);
  const QString t = shared::FormattaNumero(2, false, nota ? std::abs(a) : a);
  return nota && a != 0 ? QStringLiteral("- ") + t : t;
}
// Whole cents can be compared exactly and used as map keys, which doubles do not allow reliably: a
// rate of 4.0 becomes 400.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }

// The subtotals by rate, in increasing order of rate; none with one rate only.
QVector<QuotaAliquota> perAliquota(const QMap<qint64, double>& subtotali, bool diverse) {
  QVector<QuotaAliquota> r;
  if (!diverse) return r;
  // QMap iterates by increasing key, which gives the order. The divisor is a double because 450 /
  // 100 in integers would turn 4.5 into 4.
  for (auto it = subtotali.cbegin(); it != subtotali.cend(); ++it)
    r.append({shared::FormattaNumero(2, false, it.key() / 100.0), importo(it.value())});
  return r;
}

}  // namespace

// Adds to *e, so the caller passes a fresh one. On failure it returns false and can leave *e
// partly filled.
bool CalcolaContributiPrevidenziali(db::Session& dati, const QDate& dal, const QDate& al, ElencoContributi* e,
                                    QString* errore) {
  QHash<int, QString> sigle;
  {
    db::Query q(&dati);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT IDUNICO, SIGLA FROM SEZIONALI"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) sigle.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
  }
  db::Query q(&dati);
  q.setReadOnly(true);
  // The join leaves out documents whose client is not in SOGGETTI, and both date bounds are
  // included. One positive contribution is enough for a row, so the other may be zero or null,
  // which is read below as 0.
  q.setSql(QStringLiteral(
      "SELECT F.NUMDOCUMENTO, F.DATA, F.TOTALECASSA, F.TOTALEINPS, F.TIPODOCUMENTO, F.ALIQUOTACASSA, F.ALIQUOTAINPS, "
      "F.SEZIONALE, S.COGNOME_RAGSOC, S.NOME FROM FATTURE F JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE "
      "WHERE (F.TOTALECASSA > 0 OR F.TOTALEINPS > 0) AND F.TIPODOCUMENTO IN (?, ?) AND F.NUMDOCUMENTO > 0 "
      "AND F.DATA >= ? AND F.DATA <= ? ORDER BY F.NUMDOCUMENTO, F.DATA, F.IDUNICO"));
  for (const QVariant& v : QVariantList{QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente"), dal, al})
    q.addBind(v);
  if (!q.open(errore)) return false;
  // Rates in cents of a per cent; a list differs in rate when any row's differs from the first's.
  QMap<qint64, double> perCassa, perInps;
  std::optional<qint64> primaCassa, primaInps;
  bool diverseCassa = false, diverseInps = false;
  for (; !q.eof(); q.next()) {
    const bool nota = q.value(4).toString() == QLatin1String("Nota di credito a cliente");
    const double segno = nota ? -1 : 1;
    const double cassa = shared::Arrotonda(2, q.value(2).toDouble()), inps = shared::Arrotonda(2, q.value(3).toDouble());
    const qint64 aliquotaCassa = cent(q.value(5).toDouble()), aliquotaInps = cent(q.value(6).toDouble());
    if (!primaCassa) {
      primaCassa = aliquotaCassa;
      primaInps = aliquotaInps;
    }
    // Rows without a contribution of that kind are compared too: rates 4, 4 and 0 count as
    // different, though the third adds no subtotal when its amount is zero.
    diverseCassa |= aliquotaCassa != *primaCassa;
    diverseInps |= aliquotaInps != *primaInps;
    const int sezionale = q.value(7).toInt();
    RigaContributo r;
    // Credit note 12 in section 2 with SIGLA "A" reads "NC 12/A"; sections up to 1 get no suffix.
    r.numero = (nota ? QStringLiteral("NC ") : QString()) + QString::number(q.value(0).toLongLong()) +
               (sezionale > 1 ? QLatin1Char('/') + sigle.value(sezionale) : QString());
    r.data = q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.intestatario = QString(q.value(8).toString().trimmed() + QLatin1Char(' ') + q.value(9).toString().trimmed()).trimmed();
    r.cassa = importo(cassa, nota);
    r.inps = importo(inps, nota);
    // The amounts were already rounded row by row, so the total agrees with the printed cells: a
    // fee note's 100 and a credit note's 30 give 70.
    e->cassa += segno * std::abs(cassa);
    e->inps += segno * std::abs(inps);
    // The breakdowns take only documents with a contribution of their kind.
    if (cassa > 0) perCassa[aliquotaCassa] += segno * cassa;
    if (inps > 0) perInps[aliquotaInps] += segno * inps;
    e->righe.append(r);
  }
  e->cassa = shared::Arrotonda(2, e->cassa);
  e->inps = shared::Arrotonda(2, e->inps);
  e->perCassa = perAliquota(perCassa, diverseCassa);
  e->perInps = perAliquota(perInps, diverseInps);
  CasseStudio casse;
  if (!LeggiCasseStudio(dati, &casse, errore)) return false;
  // quota needs the finished fund total, so this follows the loop and the rounding. The fund name
  // is stored in the aliquota member, which the print uses as the text of the third column.
  if (casse.ripartisce())
    for (int n = 0; n < 4; ++n)
      if (casse.casse[n].attiva())
        e->associati.append({casse.casse[n].nome, shared::FormattaNumeroNonZero(2, casse.quota(n, e->cassa))});
  return true;
}

bool ComponiContributiPrevidenziali(const ElencoContributi& e, const QString& studio, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Portrait);
  rep.setTitolo(QStringLiteral("Elenco contributi previdenziali"));
  constexpr double kBase = 9;
  const double sx = rep.margineSinistro(), w = rep.larghezzaStampabile(), dx = sx + w;
  // The widths add up to w: 15 + 20 + (w - 89) + 27 + 27. terza aligns the middle column, left for
  // names and right for the rate captions.
  const auto colonne = [&](report::Report& p, int ombra, A terza) {
    p.cancellaColonne();
    p.aggiungiColonna(sx, A::Destra, 15, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(sx + 15, A::Sinistra, 20, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(sx + 35, terza, w - 89, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(dx - 54, A::Destra, 27, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(dx - 27, A::Destra, 27, -1, report::NessunBordo, ombra);
  };
  rep.NuovaPagina = [&](report::Report& p) {
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - 5;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kBase);
    shared::TitoloPaginaStampa(p, QStringLiteral("STAMPA ELENCO CONTRIBUTI PREVIDENZIALI"), studio, kBase - 3, kBase);
    p.rettangolo(sx, cima + 5, dx, fondo);
    // These fixed offsets match the columns when w is 180, since w - 54 = 126 and w - 27 = 153;
    // other margins or page sizes mean changing them together with colonne.
    const double bordi[] = {0, 15, 35, 126, 153, w};
    // The first and last offsets are skipped because the rectangle already draws those sides.
    for (int i = 1; i < 5; ++i) p.linea(sx + bordi[i], cima + 5, sx + bordi[i], fondo);
    p.linea(sx, cima + 15, dx, cima + 15);
    p.setGrassetto(true);
    p.setYPos(cima + 11);
    const char* titoli[] = {"Num.", "Data", "Intestatario", "Cassa Naz. Prev.", "Contributo INPS"};
    for (int i = 0; i < 5; ++i) p.stampaCentro(QString::fromLatin1(titoli[i]), sx + (bordi[i] + bordi[i + 1]) / 2);
    p.setGrassetto(false);
    p.setYPos(cima + 19);
    p.setFondoSezione(fondo);
  };
  rep.PiePagina = [&](report::Report& p) {
    shared::PiePaginaStampa(p, QStringLiteral("Elenco stampato in data ") + shared::DataEstesa(shared::Oggi()), kBase - 3, kBase);
  };
  rep.Stampa = [&](report::Report& p) {
    const auto riga = [&](int ombra, A terza, const QStringList& celle) {
      shared::NuovaPaginaSeServe(p, 2);
      colonne(p, ombra, terza);
      for (const QString& t : celle) p.stampaColonna(t);
      p.nuovaRiga();
    };
    for (const RigaContributo& r : e.righe) riga(0, A::Sinistra, {r.numero, r.data, r.intestatario, r.cassa, r.inps});
    // A blank line parts the totals from the list; with two lines or fewer left they start on a
    // new page instead.
    if (p.righeRimaste() > 2) p.nuovaRiga();
    else p.nuovaPagina();
    p.setGrassetto(true);
    riga(9, A::Sinistra, {QString(), QString(), QStringLiteral("TOTALI"), importo(e.cassa), importo(e.inps)});
    for (const QuotaAliquota& a : e.associati) riga(9, A::Sinistra, {QString(), QString(), a.aliquota, a.importo, QString()});
    p.setGrassetto(false);
    if (e.perCassa.isEmpty() && e.perInps.isEmpty()) return;
    p.nuovaRiga();
    if (!e.perCassa.isEmpty()) p.nuovaRiga();
    // The first line of the group carries the full caption and later ones just the rate. The
    // amounts stay in the fund's column, as those of the INPS group stay in the last.
    for (int i = 0; i < e.perCassa.size(); ++i)
      riga(0, A::Destra,
           {QString(), QString(),
            (i == 0 ? QStringLiteral("di cui per Cassa Naz. Prev. aliquota ") : QStringLiteral("aliquota ")) +
                e.perCassa.at(i).aliquota + QLatin1Char('%'),
            e.perCassa.at(i).importo, QString()});
    for (int i = 0; i < e.perInps.size(); ++i)
      riga(0, A::Destra,
           {QString(), QString(),
            (i == 0 ? QStringLiteral("di cui per Contributo INPS aliquota ") : QStringLiteral("aliquota ")) +
                e.perInps.at(i).aliquota + QLatin1Char('%'),
            QString(), e.perInps.at(i).importo});
  };
  return shared::ComponiStampa(rep, documento, nullptr);
}

// Returns the file name, or an empty string when a stage fails.
QString StampaContributiPrevidenziali(db::Session& dati, const QDate& dal, const QDate& al) {
  ElencoContributi e;
  QString errore;
  if (!CalcolaContributiPrevidenziali(dati, dal, al, &e, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return {};
  }
  report::Documento d;
  if (!ComponiContributiPrevidenziali(e, shared::IntestazioneStudio(dati), &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, QStringLiteral("Elenco contributi previdenziali"), &file) ? file : QString();
}

void EseguiStampaContributiPrevidenziali() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  EseguiDialogoPeriodo("StampaContributiPrevidenzialiForm", QStringLiteral("Stampa elenco contributi previdenziali"),
                       [m](const QDate& dal, const QDate& al) { StampaContributiPrevidenziali(m->SessionDATA, dal, al); });
}

}  // namespace accounting::stampe
