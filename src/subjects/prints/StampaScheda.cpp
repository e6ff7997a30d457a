/*
 * Prints record cards for the selected subjects and opens the resulting PDF. EseguiStampaScheda
 * gathers what a card needs beyond the subjects table (rights, captions, decimals, the data
 * session) in a DatiScheda. SchedeSoggetti then runs a Report whose callback lays out one card per
 * key, and the finished document goes to ScriviEApriStampa. Within a card the helpers set columns
 * on the report and fill them from left to right. That column layout is shared state, so code that
 * needs other columns clears and sets them first.
 */
#include "subjects/prints/StampaScheda.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "subjects/prints/UscitaStampa.h"

namespace subjects::prints {

namespace {

using report::Allineamento;
using report::Colonna;

// One instance serves a whole print run: the report, the data and the page measures stay, while s_
// changes with the subject. s_ is null until stampa sets it, so t and the sections built on it may
// run only from within stampa.
class Scheda {
 public:
  // Width and left margin are read once here, so the report must have its format and margins
  // before a Scheda is made. On A4 with 15 mm margins w_ is 210 - 30 = 180.
  Scheda(report::Report& r, const DatiScheda& d) : r_(r), d_(d), w_(r.larghezzaStampabile()), ml_(r.margineSinistro()) {}

  void stampa(const RigaTabella& s, qint64 codice);

 private:
  QString t(const char* campo) const { return s_->testo(QLatin1String(campo)); }
  void tabTitolo() {
    r_.cancellaColonne();
    r_.aggiungiColonna(ml_, Allineamento::Sinistra, w_, -1, report::NessunBordo, 15);
  }
  // Caption and value columns: with w_ at 180 the caption takes 50 and the value the other 130.
  void tabCampo() {
    r_.cancellaColonne();
    r_.aggiungiColonna(ml_, Allineamento::Sinistra, 50);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, w_ - 50);
  }
  // Sets the columns again for its own line, so it can follow code that left others behind. An
  // empty value still gets a line here; rigaSe is the variant that drops it.
  void riga(const QString& etichetta, const QString& valore) {
    tabCampo();
    r_.stampaColonna(etichetta);
    r_.stampaColonna(valore);
    r_.nuovaRiga();
  }
  void rigaSe(const QString& etichetta, const QString& valore) {
    if (!valore.isEmpty()) riga(etichetta, valore);
  }
  void sezione(const QString& titolo) {
    tabTitolo();
    r_.stampaColonna(titolo);
    r_.nuovaRiga(2);
    tabCampo();
  }
  // A section that starts on a new page unless `righe` lines are left.
  void sezioneStaccata(int righe, const QString& titolo) {
    if (r_.righeRimaste() < righe) r_.nuovaPagina();
    r_.nuovaRiga();
    sezione(titolo);
  }
  QString luogo(const char* citta, const char* provincia) const {
    return t(citta) + QStringLiteral(" (") + t(provincia) + QLatin1Char(')');
  }
  void sedi();
  void anagrafica();
  void ruoli(qint64 codice);

  report::Report& r_;
  const DatiScheda& d_;
  const RigaTabella* s_ = nullptr;
  double w_, ml_;
};

// Both address blocks run through one table of field names, so a field added to Sede needs a name
// in both rows. They print with riga and keep their four lines even when fields are blank, while
// the tax data use rigaSe and shrink to what is filled in.
void Scheda::sedi() {
  struct Sede {
    const char* titolo;
    const char *citta, *provincia, *cap, *via, *civico, *nazione;
  };
  const Sede sedi[] = {
      {"SEDE LEGALE", "LSEDELEG", "PSEDELEG", "CAPSEDELEG", "ISEDELEG", "NCIVICOSEDELEG", "NAZIONESEDELEG"},
      {"SEDE OPERATIVA", "LSEDEOPE", "PSEDEOPE", "CAPSEDEOPE", "ISEDEOPE", "NCIVICOSEDEOPE", "NAZIONESEDEOPE"}};
  for (const Sede& x : sedi) {
    sezione(QLatin1String(x.titolo));
    riga(QStringLiteral("Città e provincia:"), luogo(x.citta, x.provincia));
    riga(QStringLiteral("Cap:"), t(x.cap));
    riga(QStringLiteral("Indirizzo:"), QString(t(x.via) + QLatin1Char(' ') + t(x.civico)));
    riga(QStringLiteral("Nazione:"), t(x.nazione));
    r_.nuovaRiga();
  }
  sezione(QStringLiteral("DATI FISCALI"));
  rigaSe(QStringLiteral("Codice fiscale:"), t("CODFIS"));
  rigaSe(QStringLiteral("Partita IVA:"), t("PIVA"));
  const double capitale = s_->valore(QStringLiteral("CAPSOC")).toDouble();
  // A null or zero capital prints no line. The paid-up note is added to the amount, so it cannot
  // appear without one.
  if (capitale != 0)
    riga(QStringLiteral("Capitale sociale:"),
         shared::FormattaNumero(d_.decimaliCapitale, false, capitale) +
             (s_->valore(QStringLiteral("CAPSOCINTVERS")).toBool() ? QStringLiteral(" - Interamente versato") : QString()));
  rigaSe(QStringLiteral("Iscritta presso il Tribunale di:"), t("TRIBUNALE"));
  rigaSe(QStringLiteral("Numero registro imprese:"), t("REGIMP"));
  rigaSe(QStringLiteral("R.E.A.:"), t("REA"));
  r_.nuovaRiga();
}

void Scheda::anagrafica() {
  sezione(QStringLiteral("DATI ANAGRAFICI"));
  riga(QStringLiteral("Luogo di nascita:"), luogo("LDINAS", "PDINAS"));
  riga(QStringLiteral("Data di nascita:"), t("DDINAS"));
  rigaSe(QStringLiteral("Codice fiscale:"), t("CODFIS"));
  rigaSe(QStringLiteral("Partita IVA:"), t("PIVA"));
  r_.nuovaRiga();
  sezione(QStringLiteral("DATI DI RESIDENZA"));
  riga(QStringLiteral("Luogo di residenza:"), luogo("LDIRES", "PDIRES"));
  riga(QStringLiteral("Indirizzo di residenza:"), Unisci(t("IDIRES"), t("NCIVICODIRES")));
  riga(QStringLiteral("CAP:"), t("CAPDIRES"));
  r_.nuovaRiga();
}

// Lists the RUOLI rows of one subject in order of IDUNICO. Without an open session, after a failed
// query or with no rows it returns before touching the report, so the card gets no bare heading.
void Scheda::ruoli(qint64 codice) {
  if (!d_.dati || !d_.dati->isOpen()) return;
  db::Query q(d_.dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NOMINATIVO, RUOLO, EMAIL, TELEFONO, CELLULARE, NOTE FROM RUOLI WHERE IDSOGGETTO = ? "
                          "ORDER BY IDUNICO"));
  q.addBind(codice);
  if (!q.open() || q.eof()) return;
  // Keeps the heading together with the start of the first entry instead of leaving it alone at
  // the foot of a page.
  if (r_.righeRimaste() < 6) r_.nuovaPagina();
  r_.nuovaRiga();
  tabTitolo();
  r_.stampaColonna(QStringLiteral("RUOLI"));
  r_.nuovaRiga(2);
  DimensioneRiga(r_, 10);
  // After an indent of 5 the width is split into three caption and value pairs. With w_ at 180,
  // coppia is 175 / 3, about 58.3: 15 for the caption and 43.3 for the value. The pairs start
  // about 5, 63.3 and 121.7 from the left margin.
  const double coppia = (w_ - 5) / 3;
  for (; !q.eof(); q.next()) {
    const QString nominativo = q.value(0).toString(), ruolo = q.value(1).toString(), note = q.value(5).toString();
    if (r_.righeRimaste() < 2) r_.nuovaPagina();
    r_.cancellaColonne();
    r_.aggiungiColonna(ml_, Allineamento::Sinistra, 5);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, w_ - 5);
    // A row without a name gets no dash line, but its contacts and notes are still printed.
    if (!nominativo.isEmpty()) {
      r_.stampaColonna(QStringLiteral("-"));
      r_.stampaColonna(ruolo.isEmpty() ? nominativo : nominativo + QStringLiteral(" (") + ruolo + QLatin1Char(')'));
      r_.nuovaRiga();
    }
    r_.cancellaColonne();
    for (int i = 0; i < 3; ++i) {
      r_.aggiungiColonna(ml_ + 5 + i * coppia, Allineamento::Sinistra, 15);
      r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, coppia - 15);
    }
    // An empty channel leaves no gap: the next one takes its place.
    const std::pair<const char*, int> canali[] = {{"Email:", 2}, {"Tel.:", 3}, {"Cel.:", 4}};
    for (const auto& [etichetta, colonna] : canali) {
      const QString v = q.value(colonna).toString();
      if (v.isEmpty()) continue;
      r_.stampaColonna(QLatin1String(etichetta));
      r_.stampaColonna(v);
    }
    if (!note.isEmpty()) {
      r_.nuovaRiga();
      r_.cancellaColonne();
      r_.aggiungiColonna(ml_ + 5, Allineamento::Sinistra, 15);
      r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, w_ - 15);
      r_.stampaColonna(QStringLiteral("Note:"));
      r_.stampaColonna(note);
    }
    r_.nuovaRiga(2);
  }
  // Puts back the size used by the rest of the card, undoing the 10 set for the role lines.
  DimensioneRiga(r_, 12);
}

// Prints one whole card. The row must stay valid for the length of the call, because s_ keeps its
// address and not a copy; codice serves to find the RUOLI rows.
void Scheda::stampa(const RigaTabella& s, qint64 codice) {
  s_ = &s;
  r_.inizio();
  r_.cancellaColonne();
  r_.aggiungiColonna(ml_, Allineamento::Sinistra, w_, -1, report::BordoInferiore);
  r_.setFont(QStringLiteral("Arial"), 18);
  r_.setGrassetto(true);
  r_.setColoreTesto(QColor(0, 0, 128));
  r_.stampaColonna(Nominativo(s));
  r_.setColoreTesto(Qt::black);
  r_.setGrassetto(false);
  r_.nuovaRiga(2);
  DimensioneRiga(r_, 12);

  // The comparison is with the exact text, so an empty or unknown NATURA also gets the office and
  // tax sections.
  if (t("NATURA") != QLatin1String("PERSONA FISICA"))
    sedi();
  else
    anagrafica();

  sezione(QStringLiteral("RECAPITI"));
  const std::pair<const char*, const char*> recapiti[] = {
      {"Telefono ufficio 1:", "TELUFF1"}, {"Telefono ufficio 2:", "TELUFF2"}, {"Telefono ufficio 3:", "TELUFF3"},
      {"Fax uffico:", "FAXUFF"},          {"Telefono abitazione 1:", "TELABI1"}, {"Telefono abitazione 2:", "TELABI2"},
      {"Fax abitazione:", "FAXABI"},      {"Cellulare 1:", "CELLULARE1"},       {"Cellulare 2:", "CELLULARE2"},
      {"E-mail PEC:", "PEC"},             {"E-mail 1:", "EMAIL1"},              {"E-mail 2:", "EMAIL2"},
      {"Sito web:", "SITOWEB"}};
  for (const auto& [etichetta, campo] : recapiti) rigaSe(QString::fromUtf8(etichetta), t(campo));

  const QString tipoPA = t("TIPOFATTURAPA");
  // Needs the accounting right, a subject marked as client and an invoice type. PA prints
  // CODICEIPA and PR prints CODICEIPAPRIVATI; another type prints no code, just the PEC, which
  // also stands among the contacts.
  if (d_.datiContabili && t("CLIENTI") == QLatin1String("SI") && !tipoPA.isEmpty()) {
    sezioneStaccata(5, QStringLiteral("DATI FATTURAZIONE ELETTRONICA"));
    if (tipoPA == QLatin1String("PA")) rigaSe(QStringLiteral("Codice Univoco ufficio:"), t("CODICEIPA"));
    if (tipoPA == QLatin1String("PR")) rigaSe(QStringLiteral("Codice destinatario:"), t("CODICEIPAPRIVATI"));
    rigaSe(QStringLiteral("PEC:"), t("PEC"));
  }
  if (!t("TIPODOC").isEmpty()) {
    sezioneStaccata(8, QStringLiteral("DOCUMENTO DI RICONOSCIMENTO"));
    rigaSe(QStringLiteral("Tipo di documento:"), t("TIPODOC"));
    rigaSe(QStringLiteral("Rilasciato da:"), t("RILASCIATARIODOC"));
    rigaSe(QStringLiteral("In data:"), t("DATADOC"));
    rigaSe(QStringLiteral("Num. documento:"), t("NUMDOC"));
    rigaSe(QStringLiteral("Valido fino al:"), t("VALIDITADOC"));
  }
  if (t("PROFESSIONISTI") == QLatin1String("SI")) {
    sezioneStaccata(6, QStringLiteral("DATI PROFESSIONALI ISCRIZIONE"));
    rigaSe(QStringLiteral("Tipologia:"), t("ALBO"));
    rigaSe(QStringLiteral("Numero:"), t("NUMEROALBO"));
    rigaSe(QStringLiteral("Data:"), t("DATAALBO"));
    r_.nuovaRiga();
  }
  // The five texts are collected before printing, because the heading is wanted only when at least
  // one of them is filled in.
  QStringList liberi;
  bool qualcuno = false;
  for (int i = 1; i <= 5; ++i) {
    liberi << s.testo(QStringLiteral("TESTOLIBERO%1").arg(i));
    qualcuno = qualcuno || !liberi.last().isEmpty();
  }
  if (qualcuno) {
    sezioneStaccata(8, QStringLiteral("ALTRI DATI"));
    // TESTOLIBERO3 sits in liberi[2] and takes etichette[2], read from CAMPO3. value(i) gives an
    // empty string past the end of the list, so texts still print when no captions were loaded.
    for (int i = 0; i < 5; ++i) rigaSe(d_.etichette.value(i).trimmed(), liberi[i]);
  }
  ruoli(codice);
}

}  // namespace

report::Documento SchedeSoggetti(const db::Table& soggetti, const QList<qint64>& chiavi, const DatiScheda& dati) {
  report::Report r;
  r.setTitolo(QStringLiteral("Scheda soggetto"));
  r.setFormato(QPageSize::A4);
  r.setMargini(15, 15, 15, 15);
  // The callback runs during esegui(), while the objects it captures by reference are still alive.
  // The Scheda is built inside it because its constructor reads the page measures set above.
  r.Stampa = [&](report::Report& rr) {
    Scheda scheda(rr, dati);
    PerOgniSoggetto(rr, soggetti, chiavi, [&](const RigaTabella& s, qint64 k) { scheda.stampa(s, k); });
  };
  r.esegui();
  return r.documento();
}

// Returns false without printing when there is no main form or no subjects table; otherwise the
// result is that of ScriviEApriStampa.
bool EseguiStampaScheda(const SoggettiStampa& soggetti) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !soggetti.soggetti) return false;
  db::Table& t = *soggetti.soggetti;
  DatiScheda d;
  d.datiContabili = shared::UtenteAbilitato(2, 1);
  d.dati = &m->SessionDATA;
  // The archive may have no LABEL table, and of its rows only the first is read. With no table or
  // no row, etichette stays empty.
  if (m->SessionDATA.tableExists(QStringLiteral("LABEL"))) {
    db::Query q(&m->SessionDATA);
    q.setSql(QStringLiteral("SELECT CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5 FROM LABEL ORDER BY IDUNICO"));
    if (q.open() && !q.eof())
      for (int i = 0; i < 5; ++i) d.etichette << q.value(i).toString();
  }
  d.decimaliCapitale = DecimaliDichiarati(QStringLiteral("SOGGETTI"), QStringLiteral("CAPSOC"));
  // The file takes its name from the page's current subject, while the cards follow the selection.
  RigaTabella corrente(t);
  corrente.setPosizione(t.positionOfKey(soggetti.corrente));
  const bool ok = ScriviEApriStampa(SchedeSoggetti(t, soggetti.selezionati, d), QStringLiteral("Scheda ") + Nominativo(corrente));
  // The table stands on the last card's subject.
  if (!soggetti.selezionati.isEmpty()) t.moveToKey(soggetti.selezionati.last());
  // The result was taken before the move, so the table changes position even when the PDF could
  // not be written.
  return ok;
}

}  // namespace subjects::prints
