/*
 * Builds the data-update letters as one report and hands the document over to be written and
 * opened. EseguiStampaRichiestaDati gathers the letterhead, the selection and the year;
 * LettereRichiestaDati sets up the page and runs lettera for the subjects PerOgniSoggetto passes
 * to it. A letter is printed from top to bottom, so the order of calls is the layout: column and
 * font settings stay in force until a later call changes them. The fixed wording comes from
 * BlocchiRichiestaDati, addressed by position.
 */
#include "subjects/prints/RichiestaDati.h"

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "subjects/prints/UscitaStampa.h"

namespace subjects::prints {

namespace {

using report::Allineamento;
using report::Colonna;

// A cell margin of 5 hundredths of an inch: the report's own default.
constexpr double margine() { return -1; }

// One cell across the printable width, or from `x` for `larghezza`.
void cella(report::Report& r, double x, double larghezza, Allineamento a, unsigned bordi = report::NessunBordo,
           double m = margine()) {
  // The old columns are dropped first, leaving a single one. It then serves the following rows
  // until the columns are defined again, which is why lettera can print several lines after one
  // call.
  r.cancellaColonne();
  r.aggiungiColonna(x, a, larghezza, m, bordi);
}

void paragrafo(report::Report& r, const QString& testo) {
  report::Memo memo;
  memo.setTesto(testo);
  memo.inizio = r.margineSinistro();
  memo.fine = r.margineSinistro() + r.larghezzaStampabile();
  memo.allineamento = Allineamento::Giustificato;
  // Lines beyond the page go on with the next page; the last is never stretched.
  r.stampaMemo(memo);
}

// A row for the subject to fill in: caption and value boxed, a rule between them.
void campoDaCompilare(report::Report& r, const QString& didascalia, double larghezzaDidascalia) {
  // The box is three rows: a thin one with the top border, the caption row, and a thin one with
  // the bottom border. Left and right borders on both columns also draw the rule between them. The
  // row size is put back to 10 at the end for the text that follows.
  const double ml = r.margineSinistro(), w = r.larghezzaStampabile();
  const auto due = [&](unsigned bordi) {
    r.cancellaColonne();
    r.aggiungiColonna(ml, Allineamento::Sinistra, larghezzaDidascalia, margine(), bordi);
    r.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, w - larghezzaDidascalia, margine(), bordi);
  };
  const unsigned lati = report::BordoSinistro | report::BordoDestro;
  DimensioneRiga(r, 2);
  due(lati | report::BordoSuperiore);
  r.colonnaVuota();
  r.colonnaVuota();
  r.nuovaRiga();
  DimensioneRiga(r, 10);
  due(lati);
  r.stampaColonna(didascalia);
  r.colonnaVuota();
  r.nuovaRiga();
  DimensioneRiga(r, 2);
  due(lati | report::BordoInferiore);
  r.colonnaVuota();
  r.colonnaVuota();
  r.nuovaRiga();
  DimensioneRiga(r, 10);
}

void lettera(report::Report& r, const RigaTabella& s, const QStringList& intesta, int anno) {
  const double ml = r.margineSinistro(), w = r.larghezzaStampabile();
  const auto t = [&s](const char* campo) { return s.testo(QLatin1String(campo)); };
  r.inizio();
  r.setFont(QStringLiteral("Arial"), 12);
  r.setGrassetto(true);
  r.setCorsivo(true);
  cella(r, ml, w, Allineamento::Centro);
  r.stampaColonna(intesta.value(0));
  r.nuovaRiga();
  DimensioneRiga(r, 10);
  r.setGrassetto(false);
  r.setCorsivo(false);
  // value() gives an empty string past the end of the list, so without a letterhead these lines
  // hold bare punctuation or nothing and the letter still prints.
  const QStringList righe{intesta.value(1) + QStringLiteral(", ") + intesta.value(2), intesta.value(3),
                          intesta.value(4) + QStringLiteral(" - ") + intesta.value(5)};
  for (const QString& riga : righe) {
    r.stampaColonna(riga);
    r.nuovaRiga();
  }
  // An empty cell with a bottom border draws the rule under the letterhead.
  cella(r, ml, w, Allineamento::Centro, report::BordoInferiore);
  r.colonnaVuota();
  r.nuovaRiga(5);

  const bool persona = t("NATURA") == QLatin1String("PERSONA FISICA");
  const auto unisci = [&](const char* a, const char* b) { return Unisci(t(a), t(b)); };
  const QStringList indirizzo{
      persona ? unisci("APERTURA", "TITOLO") : QStringLiteral("Spett.le"),
      unisci("COGNOME-RAGSOC", "NOME").toUpper(),
      persona ? unisci("IDIRES", "NCIVICODIRES") : unisci("ISEDELEG", "NCIVICOSEDELEG"),
      persona ? unisci("CAPDIRES", "LDIRES") + QStringLiteral(" (") + t("PDIRES") + QLatin1Char(')')
              : unisci("CAPSEDELEG", "LSEDELEG") + QStringLiteral(" (") + t("PSEDELEG") + QLatin1Char(')')};
  r.setGrassetto(true);
  // The address block takes the right half less 5. With margins of 15 on A4, w is 180, so it
  // starts at 15 + 90 + 5 = 110 and is 85 wide, ending at the right margin, 195.
  cella(r, ml + w / 2 + 5, w / 2 - 5, Allineamento::Sinistra);
  for (const QString& riga : indirizzo) {
    r.stampaColonna(riga);
    r.nuovaRiga();
  }
  r.nuovaRiga(4);
  cella(r, ml, w, Allineamento::Sinistra, report::NessunBordo, 0);
  r.stampaColonna(QStringLiteral("Oggetto: aggiornamento anagrafica clienti e fornitori."));
  r.setGrassetto(false);
  r.nuovaRiga(2);

  const QStringList& blocchi = BlocchiRichiestaDati();
  paragrafo(r, blocchi[0]);
  r.nuovaRiga(2);
  for (const char* c : {"RAGIONE SOCIALE", "SEDE LEGALE", "CODICE FISCALE", "PARTITA IVA", "TELEFONO", "FAX", "EMAIL"})
    campoDaCompilare(r, QLatin1String(c), w / 3);
  r.nuovaRiga();
  // The replacement works on a copy, since the block list is shared by all letters and must keep
  // its placeholder. A letter printed in 2024 names 2023.
  paragrafo(r, QString(blocchi[1]).replace(QStringLiteral("$ANNOPASSATO$"), QString::number(anno - 1)));
  r.nuovaRiga(2);
  for (const char* c : {"DATA VARIAZIONE", "RAGIONE SOCIALE", "SEDE LEGALE", "CODICE FISCALE", "PARTITA IVA"})
    campoDaCompilare(r, QLatin1String(c), w / 3);
  r.nuovaRiga();
  paragrafo(r, blocchi[2]);
  r.nuovaRiga(2);
  paragrafo(r, blocchi[3]);
  r.nuovaRiga(2);
  paragrafo(r, QStringLiteral("     Cordiali saluti."));
  r.nuovaRiga(7);
  // The notice is set four points below the current size; the same four are added back after it.
  DimensioneRiga(r, r.carattere().punti - 4);
  cella(r, ml, w, Allineamento::Centro, report::BordoInferiore);
  r.colonnaVuota();
  r.nuovaRiga(2);
  paragrafo(r, QStringLiteral("Informativa ai sensi di cui agli artt. 13 e 14 del Regolamento UE 679/2016."));
  r.nuovaRiga();
  paragrafo(r, blocchi[4]);
  r.nuovaRiga(2);
  DimensioneRiga(r, r.carattere().punti + 4);
  r.nuovaRiga();
}

}  // namespace

// Built once and shared. lettera uses the blocks by index, 0 to 4, so their order and number are
// part of the layout, and the year placeholder must be spelled here exactly as lettera looks for
// it.
const QStringList& BlocchiRichiestaDati() {
  static const QStringList b{
      QStringLiteral("     In ottemperanza alle disposizioni introdotte dall'art. 37 comma 8 del D.L. 223/06, "
                     "che reintroduce l'obbligo di presentare all'Agenzia delle Entrate l'elenco dei clienti e "
                     "fornitori a partire dall'anno d'imposta 2006, ed al fine di garantire la massima correttezza "
                     "dei dati, Vi chiediamo gentilmente di restituire il presente modello compilato in tutte le sue "
                     "parti, "
                     "a mezzo fax, e-mail o posta, appena possibile."),
      QStringLiteral("     Nel caso siano intervenute variazioni nell'anno d'imposta $ANNOPASSATO$, Vi invitiamo inoltre a "
                     "segnalarci i precedenti dati anagrafici nello spazio sottostante:"),
      QStringLiteral("     Eventuali variazioni relative ai Vostri dati anagrafici e fiscali, che dovessero "
                     "successivamente intervenire all'invio della presente, dovranno essere comunicate "
                     "tempestivamente "
                     "specificandone la decorrenza."),
      QStringLiteral("     Ringraziando anticipatamente per la cortese disponibilità, cogliamo l'occasione per "
                     "confermare che i nostri dati anagrafici corretti sono quelli riportati nell'intestazione della "
                     "presente."),
      QStringLiteral("Ai sensi delle disposizioni di cui agli artt. 13 e 14 del Regolamento UE 679/2016 si rende "
                     "noto che i dati forniti non saranno comunicati a terzi e saranno trattati esclusivamente per "
                     "finalità contabili e amministrative. L'interessato potrà in ogni momento esercitare i diritti "
                     "di cui agli artt. da 15 a 22 del medesimo Regolamento mediante richiesta al titolare del "
                     "trattamento, domiciliato presso il nostro studio."),
  };
  return b;
}

report::Documento LettereRichiestaDati(const db::Table& soggetti, const QList<qint64>& chiavi,
                                       const QStringList& intestazione, int anno) {
  report::Report r;
  r.setTitolo(QStringLiteral("Richiesta dati anagrafici"));
  r.setFormato(QPageSize::A4);
  r.setMargini(15, 15, 15, 15);
  // The callback holds references to the arguments and is run by esegui, while they are still
  // valid.
  r.Stampa = [&](report::Report& rr) {
    PerOgniSoggetto(rr, soggetti, chiavi, [&](const RigaTabella& s, qint64) { lettera(rr, s, intestazione, anno); });
  };
  r.esegui();
  return r.documento();
}

// Gives false when there is no main form or no subject table; otherwise the result is that of
// ScriviEApriStampa.
bool EseguiStampaRichiestaDati(const SoggettiStampa& soggetti) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !soggetti.soggetti) return false;
  QStringList intesta;
  if (m->SessionDATA.tableExists(QStringLiteral("INTESTAZIONE"))) {
    db::Query q(&m->SessionDATA);
    q.setSql(QStringLiteral("SELECT INTESTA1, INTESTA2, INTESTA3, INTESTA4, INTESTA5, INTESTA6 FROM INTESTAZIONE"));
    // Just the first row is read. With no table or no row intesta stays empty, which lettera
    // accepts.
    if (q.open() && !q.eof())
      for (int i = 0; i < 6; ++i) intesta << q.value(i).toString();
  }
  // The current subject is used for the file name alone; the letters go to the selected keys.
  RigaTabella corrente(*soggetti.soggetti);
  corrente.setPosizione(soggetti.soggetti->positionOfKey(soggetti.corrente));
  return ScriviEApriStampa(LettereRichiestaDati(*soggetti.soggetti, soggetti.selezionati, intesta, shared::Oggi().year()),
                           QStringLiteral("Richiesta dati anagrafici ") + Nominativo(corrente));
}

}  // namespace subjects::prints
