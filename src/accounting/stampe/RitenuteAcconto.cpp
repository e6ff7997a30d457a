/*
 * Turns one query over the year's documents into rows and a running total, lays them out on
 * portrait pages and hands the result over to be written and opened. The dialog passes two dates
 * to StampaRitenuteAcconto, which fills an ElencoRitenute, composes it into a report document and
 * writes the file, stopping with a message at the first step that fails. The list carries finished
 * text for each row beside its signed value, so composing reads no data and only formats the final
 * total. The flag for bank withholding travels with the list and decides whether the closing note
 * is printed.
 */
#include "accounting/stampe/RitenuteAcconto.h"

#include "accounting/posting/Documento.h"
#include "accounting/stampe/DialogoPeriodo.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <cmath>

namespace accounting::stampe {

namespace {

using A = report::Allineamento;

// Zero prints as zero here, with its decimals.
QString importo(double v) { return shared::FormattaNumero(2, false, shared::Arrotonda(2, v)); }

}  // namespace

// Appends to `e` and adds to its total, so the caller must pass a freshly built list. A failed
// query returns false before any row is added.
bool CalcolaRitenuteAcconto(db::Session& dati, const QDate& dal, const QDate& al, ElencoRitenute* e, QString* errore) {
  db::Query q(&dati);
  q.setReadOnly(true);
  // Columns are read below by position, so the order of this SELECT is part of the code. The inner
  // join leaves out a document whose client code matches no subject, and NUMDOCUMENTO > 0 leaves
  // out those without a number.
  q.setSql(QStringLiteral(
      "SELECT F.NUMDOCUMENTO, F.DATA, F.TOTALERITACC, F.TIPODOCUMENTO, F.RITENUTABANCARIA, F.TOTALEDOCUMENTO, F.SALDO, "
      "S.COGNOME_RAGSOC, S.NOME FROM FATTURE F JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE "
      "WHERE (F.TOTALERITACC > 0 OR F.RITENUTABANCARIA = ?) AND F.TIPODOCUMENTO IN (?, ?) AND F.NUMDOCUMENTO > 0 "
      "AND F.DATA >= ? AND F.DATA <= ? ORDER BY F.NUMDOCUMENTO, F.DATA, F.IDUNICO"));
  // Values are bound in the order of the question marks: the flag, the two document types, then
  // the two dates, both included in the period.
  for (const QVariant& v : QVariantList{true, QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente"), dal, al})
    q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    RigaRitenuta r;
    const QDate data = q.value(1).toDate();
    const bool nota = q.value(3).toString() == QLatin1String("Nota di credito a cliente");
    r.data = data.toString(QStringLiteral("dd/MM/yyyy"));
    r.intestatario = QString(q.value(7).toString().trimmed() + QLatin1Char(' ') + q.value(8).toString().trimmed()).trimmed();
    if (nota) {
      r.numero = QStringLiteral("NC ") + QString::number(q.value(0).toLongLong());
      // The absolute value makes the row negative whichever sign is stored: 200 or -200 both give
      // -200 and read as "- " followed by the formatted 200. Credit notes are handled before the
      // bank flag is looked at, so they use the stored withholding even when that flag is set.
      r.valore = -std::abs(shared::Arrotonda(2, q.value(2).toDouble()));
      // A credit note reads "- " and its value; zero unsigned.
      r.importo = r.valore < 0 ? QStringLiteral("- ") + importo(-r.valore) : importo(0);
    } else {
      r.numero = QString::number(q.value(0).toLongLong());
      // The collected part is the document total less the open balance: with a total of 1220 and a
      // balance of 220, the withholding is worked out on 1000. The document date is passed along
      // with it.
      if (q.value(4).toBool()) {
        // What the bank withholds on the part already collected, net of VAT.
        r.valore = shared::Arrotonda(2, RitenutaBancaria(q.value(5).toDouble() - q.value(6).toDouble(), data));
        r.intestatario += QStringLiteral(" (*)");
        e->bancaria = true;
      } else {
        r.valore = shared::Arrotonda(2, q.value(2).toDouble());
      }
      r.importo = importo(r.valore);
    }
    // Each value is already rounded to cents, so the total is the sum of the figures as printed.
    e->totale += r.valore;
    e->righe.append(r);
  }
  // Clears the binary residue that adding many doubles leaves behind.
  e->totale = shared::Arrotonda(2, e->totale);
  return true;
}

bool ComponiRitenuteAcconto(const ElencoRitenute& e, const QString& studio, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Portrait);
  rep.setTitolo(QStringLiteral("Elenco ritenute d'acconto"));
  constexpr double kBase = 9;
  const double sx = rep.margineSinistro(), w = rep.larghezzaStampabile(), dx = sx + w;
  const auto colonne = [&](report::Report& p, int ombra) {
    p.cancellaColonne();
    p.aggiungiColonna(sx, A::Destra, 15, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(sx + 15, A::Sinistra, 20, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(sx + 35, A::Sinistra, w - 70, -1, report::NessunBordo, ombra);
    p.aggiungiColonna(dx - 35, A::Destra, 35, -1, report::NessunBordo, ombra);
  };
  // Draws the fixed parts of a page, then leaves the position below the headings and sets the
  // section bottom to the lower edge of the frame, so rows and frame share one limit.
  rep.NuovaPagina = [&](report::Report& p) {
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - 5;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kBase);
    shared::TitoloPaginaStampa(p, QStringLiteral("STAMPA ELENCO RITENUTE D'ACCONTO"), studio, kBase - 3, kBase);
    p.rettangolo(sx, cima + 5, dx, fondo);
    const double bordi[] = {0, 15, 35, 160, w};
    for (int i = 1; i < 4; ++i) p.linea(sx + bordi[i], cima + 5, sx + bordi[i], fondo);
    p.linea(sx, cima + 15, dx, cima + 15);
    p.setGrassetto(true);
    p.setYPos(cima + 11);
    const char* titoli[] = {"Num.", "Data", "Intestatario", "Importo RA"};
    for (int i = 0; i < 4; ++i) p.stampaCentro(QString::fromLatin1(titoli[i]), sx + (bordi[i] + bordi[i + 1]) / 2);
    p.setGrassetto(false);
    p.setYPos(cima + 19);
    p.setFondoSezione(fondo);
  };
  rep.PiePagina = [&](report::Report& p) {
    shared::PiePaginaStampa(p, QStringLiteral("Stampato in data ") + shared::DataEstesa(shared::Oggi()), kBase - 3, kBase);
  };
  rep.Stampa = [&](report::Report& p) {
    for (const RigaRitenuta& r : e.righe) {
      shared::NuovaPaginaSeServe(p, 2);
      colonne(p, 0);
      for (const QString& t : {r.numero, r.data, r.intestatario, r.importo}) p.stampaColonna(t);
      p.nuovaRiga();
    }
    // The total goes after a blank line when more than two lines remain, otherwise on a new page.
    if (p.righeRimaste() > 2) p.nuovaRiga();
    else p.nuovaPagina();
    colonne(p, 9);
    p.setGrassetto(true);
    for (const QString& t : {QString(), QString(), QString(), importo(e.totale)}) p.stampaColonna(t);
    p.setGrassetto(false);
    p.nuovaRiga();
    if (e.bancaria) {
      shared::NuovaPaginaSeServe(p, 1);
      colonne(p, 0);
      p.setDimensioneFont(kBase - 2);
      // The note fills only the third column, the widest one; the base font size is restored
      // straight after.
      for (const QString& t : {QString(), QString(), NotaRitenutaBancaria(), QString()}) p.stampaColonna(t);
      p.setDimensioneFont(kBase);
      p.nuovaRiga();
    }
  };
  // The callbacks hold references to locals of this function and to `e`, so the report must be
  // composed before returning.
  return shared::ComponiStampa(rep, documento, nullptr);
}

QString StampaRitenuteAcconto(db::Session& dati, const QDate& dal, const QDate& al) {
  ElencoRitenute e;
  QString errore;
  if (!CalcolaRitenuteAcconto(dati, dal, al, &e, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return {};
  }
  report::Documento d;
  if (!ComponiRitenuteAcconto(e, shared::IntestazioneStudio(dati), &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, QStringLiteral("Elenco ritenute d'acconto"), &file) ? file : QString();
}

void EseguiStampaRitenuteAcconto() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  EseguiDialogoPeriodo("StampaRitenuteAccontoForm", QStringLiteral("Stampa elenco ritenute d'acconto"),
                       [m](const QDate& dal, const QDate& al) { StampaRitenuteAcconto(m->SessionDATA, dal, al); });
}

}  // namespace accounting::stampe
