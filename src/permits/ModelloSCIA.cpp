/*
 * Fills the SCIA model by appending titled rows to the context's field list, one numbered step
 * after another. CompilaModelloSCIA passes the same Blocco through the office, property and works
 * steps, while applicants, designer and executing companies use blocks of their own. Those three
 * go through scriviSegnando, which sets `stampato` on a subject whose rows reach the template; the
 * applicant loop reads that mark, so it must be current when the loop runs. The parcels depend on
 * the row the user has selected in the property dataset, and that row is left where it is.
 */
#include "permits/ModelloSCIA.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

namespace permits {

namespace {

const QString Si = QStringLiteral("Sì");
const QString Yes = QStringLiteral("Yes");
const QString On = QStringLiteral("On");

// Appends the rows of one block; the FVG titles hold for the first slot only.
struct Blocco {
  Campi& campi;
  QString nome;
  int posizioneFvg = 1;
  void operator()(const QString& riga, const QString& valore, bool maiuscolo) const {
    Titoli t = TitoliRiga(nome, riga);
    // Clears one family's title and leaves the rest: the row is appended for position 2 as for
    // position 1, but with no Friuli field to land in.
    if (posizioneFvg > 1) t[FVG].clear();
    campi.aggiungi(ChiaveRiga(riga), t, valore, maiuscolo);
  }
};

bool proprietario(const SoggettoPratica& s) {
  static const QStringList q{QStringLiteral("proprietario"), QStringLiteral("proprietaria"),
                             QStringLiteral("comproprietario"), QStringLiteral("comproprietaria")};
  // Both conditions count: the subject must sign, and the quality must match one of the four words
  // exactly, in lower case.
  return s.firmatario && q.contains(s.qualita);
}

// The owner's tick stands outside the `firma` test, so applicants after the first can get it
// although they have no place and date rows.
void righeFirma(Campi& campi, const SoggettoPratica& s, const QString& citta, int posizione, bool firma) {
  const Blocco r{campi, QStringLiteral("scia_firma"), posizione};
  if (firma) {
    const QDate oggi = shared::Oggi();
    const QString luogo = MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi);
    r(QStringLiteral("TITOLARE_QUALITA"), s.qualita, true);
    r(QStringLiteral("LUOGO"), luogo, false);
    r(QStringLiteral("LUOGO#data"), shared::DataEstesa(oggi), false);
    // The same place and date are repeated under other row names, each with titles of its own. The
    // city is put in capitals here and the row's flag is off, so ", li " and the month keep their
    // case.
    r(QStringLiteral("LUOGO#secondo"), luogo, false);
    r(QStringLiteral("DATA"), DataCompatta(oggi), false);
    r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
    r(QStringLiteral("DATA#secondo"), DataCompatta(oggi), false);
    r(QStringLiteral("LUOGO#terzo"), MaiuscoloItaliano(citta), false);
  }
  if (proprietario(s)) r(QStringLiteral("TITOLARE_QUALITA#proprietario"), Yes, false);
}

// The province of the chamber of commerce's town, when COMUNI knows the town.
std::optional<QString> provinciaCamera(const SoggettoPratica& s) {
  // No result, rather than an empty text, lets the callers leave the province row out.
  if (const auto c = ComunePerNome(s.testo(QStringLiteral("TRIBUNALE")))) return c->provincia;
  return std::nullopt;
}

// Writes a subject's rows and marks it printed when at least one of them reaches
// the template in use: a subject with no field in the template waits for the annex.
template <typename F>
void scriviSegnando(ContestoModello& c, SoggettoPratica& s, F&& scrivi) {
  // Taken before `scrivi`, so that only the rows this subject adds are counted. The mark is set
  // but not cleared here: a subject already marked stays so.
  const int da = c.campi->numeroRighe();
  scrivi();
  if (c.campi->righeScritte(da, c.famiglia) > 0) s.stampato = 1;
}

}  // namespace

// Used for a person who applies and for a company's legal representative; the latter comes with
// `firma` false and so without quality, place and date rows in the signature block.
void CompilaTitolarePersonaSCIA(Campi& campi, const SoggettoPratica& s, int posizione, bool firma) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const Blocco r{campi, QStringLiteral("scia_titolare_persona"), posizione};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  r(QStringLiteral("TITOLARE_NOMINATIVO"), s.nominativo(), true);
  r(QStringLiteral("QUALITA"), s.qualita, true);
  r(QStringLiteral("TITOLARE_COGNOME"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("TITOLARE_NOME"), t("NOME"), true);
  r(QStringLiteral("TITOLARE_CF"), t("CODFIS"), true);
  r(QStringLiteral("TITOLARE_LDINAS"), t("LDINAS"), true);
  r(QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), true);
  if (!d.nazioneNascita.isEmpty()) r(QStringLiteral("TITOLARE_NAZDINAS"), d.nazioneNascita, true);
  // Without a valid birth date neither form of it is appended.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    r(QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), true);
    r(QStringLiteral("TITOLARE_DDINAS#barre"), DataConBarre(nascita), true);
  }
  r(QStringLiteral("TITOLARE_LDIRES"), t("LDIRES"), true);
  r(QStringLiteral("TITOLARE_PDIRES"), t("PDIRES"), true);
  r(QStringLiteral("TITOLARE_NAZDIRES"), t("NAZIONEDIRES"), true);
  r(QStringLiteral("TITOLARE_IDIRES"), t("IDIRES"), true);
  r(QStringLiteral("TITOLARE_NDIRES"), t("NCIVICODIRES"), true);
  r(QStringLiteral("TITOLARE_CAPDIRES"), t("CAPDIRES"), true);
  // One row lets the ordinary mail stand in for a missing PEC; the #fvg row keeps the PEC alone,
  // as the ordinary mail has its own row next.
  r(QStringLiteral("TITOLARE_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_PEC#fvg"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_TEL"), d.telefono, true);
  // Differs from the row above in its source: the office telephone instead of the general one that
  // PreparaDatiSoggetto worked out.
  r(QStringLiteral("TITOLARE_TEL#fvg"), d.telefonoUfficio, true);
  r(QStringLiteral("TITOLARE_CELL"), t("CELLULARE1"), true);
  righeFirma(campi, s, t("LDIRES"), posizione, firma);
}

void CompilaTitolareDittaSCIA(Campi& campi, const SoggettoPratica& s, int posizione, bool firma) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const Blocco r{campi, QStringLiteral("scia_titolare_ditta"), posizione};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  QString via = t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG");
  QString civico, tipo;
  // Joining street and number first lets one split serve both ways of entering them. From here on
  // `via` is the bare street name.
  DividiIndirizzo(via, civico, tipo);
  r(QStringLiteral("TITOLARE_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
  r(QStringLiteral("TITOLARE_DITTA_RAGIONE"), t("COGNOME-RAGSOC"), true);
  // The tax code wins and the VAT number fills in for it; the next two rows give each one as it
  // is.
  r(QStringLiteral("TITOLARE_DITTA_PIVA"), !t("CODFIS").isEmpty() ? t("CODFIS") : t("PIVA"), true);
  r(QStringLiteral("TITOLARE_DITTA_PIVA#piva"), t("PIVA"), true);
  r(QStringLiteral("TITOLARE_DITTA_CODFIS"), t("CODFIS"), true);
  r(QStringLiteral("TITOLARE_DITTA_CCIAA"), t("TRIBUNALE"), true);
  if (const auto p = provinciaCamera(s)) r(QStringLiteral("TITOLARE_DITTA_CCIAAPROV"), *p, true);
  r(QStringLiteral("TITOLARE_DITTA_CCIAANUM"), t("REGIMP"), true);
  r(QStringLiteral("TITOLARE_DITTA_LSEDELEG"), t("LSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_PSEDELEG"), t("PSEDELEG"), true);
  // Parts VIA, ROMA and 12 give VIA ROMA 12 here and VIA ROMA in the #tipovia row. trimmed()
  // removes the spaces left at the ends when type or number is missing.
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG"), QString(tipo + QLatin1Char(' ') + via + QLatin1Char(' ') + civico).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#tipo"), tipo, true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#via"), via, true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#tipovia"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_NAZIONE_SEDELEGALE"), t("NAZIONESEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_NCIVICOSEDELEG"), civico, true);
  r(QStringLiteral("TITOLARE_DITTA_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_DITTA_CAPSEDELEG"), t("CAPSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_PEC#fvg"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_DITTA_TEL"), d.telefonoUfficio, true);
  r(QStringLiteral("TITOLARE_DITTA_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_DITTA_CELL"), d.cellulare, true);
  // The place of signature is the town of the registered seat, where the person block uses the
  // town of residence.
  righeFirma(campi, s, t("LSEDELEG"), posizione, firma);
}

namespace {

// An applicant and, for a company, its legal representative before it.
void richiedente(ContestoModello& c, SoggettoPratica& s, int posizione, bool firma, bool righeDitta) {
  // Rows of the representative and of the company count together, and the company is the one
  // marked. The return for a person leaves the lambda only, so the marking still follows.
  scriviSegnando(c, s, [&] {
    if (s.testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA")) {
      CompilaTitolarePersonaSCIA(*c.campi, s, posizione, firma);
      return;
    }
    // The representative shares the company's position, so from position 2 on its Friuli titles
    // are cleared as well. A code that matches no subject adds nothing.
    if (const qint64 legale = s.intero(QStringLiteral("IDLEGALE")); legale > 0)
      if (const SoggettoPratica* l = c.soggetti->perCodice(legale)) CompilaTitolarePersonaSCIA(*c.campi, *l, posizione, false);
    // Past the last position allowed a company block, a company is shown by its representative
    // alone; with no representative found it adds no rows and is not marked.
    if (righeDitta) CompilaTitolareDittaSCIA(*c.campi, s, posizione, firma);
  });
}

void progettista(ContestoModello& c) {
  // Without a subject in role 3 nothing is appended and nothing is marked.
  if (SoggettoPratica* p = c.soggetti->primoDelRuolo(3))
    scriviSegnando(c, *p, [&] { RigheProgettista(*c.campi, *p, QStringLiteral("scia_professionisti"), Yes, false); });
}

void imprese(ContestoModello& c, int quante) {
  int posizione = 1;
  for (SoggettoPratica& s : c.soggetti->righe()) {
    if (s.tipo != 17) continue;
    // Tested after the role, so only executing companies use up positions. With `quante` 2 and
    // three companies, the loop stops at the third, which stays unmarked.
    if (posizione > quante) break;
    // The position serves the Friuli titles alone: they are kept for the first company and cleared
    // for the next ones.
    const Blocco r{*c.campi, QStringLiteral("scia_impresa"), posizione};
    const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
    scriviSegnando(c, s, [&] {
      // Adds the common IMPRESA_ prefix; `su` is switched off for values that must keep their
      // case, such as mail addresses.
      const auto w = [&](const char* riga, const QString& valore, bool su = true) {
        r(QStringLiteral("IMPRESA_") + QLatin1String(riga), valore, su);
      };
      w("RAGSOC", t("COGNOME-RAGSOC"));
      w("CODFIS", t("CODFIS"));
      w("PIVA", t("PIVA"));
      w("CCIAA", t("TRIBUNALE"));
      if (const auto p = provinciaCamera(s)) w("CCIAAPROV", *p);
      w("CCIAANUM", t("REGIMP"));
      w("LSEDELEG", t("LSEDELEG"));
      w("PSEDELEG", t("PSEDELEG"));
      w("NAZIONESEDELEG", t("NAZIONESEDELEG"));
      w("ISEDELEG", t("ISEDELEG"));
      w("NCIVICOSEDELEG", t("NCIVICOSEDELEG"));
      w("CAPSEDELEG", t("CAPSEDELEG"));
      w("PEC", t("PEC"), false);
      w("TEL", t("TELUFF1"), false);
      const qint64 legale = s.intero(QStringLiteral("IDLEGALE"));
      // A code of zero or less is not looked up, and gives the same null as a code without a
      // subject.
      const SoggettoPratica* l = legale > 0 ? c.soggetti->perCodice(legale) : nullptr;
      // The company's own rows are already in the list at this point. The return ends the lambda,
      // not the loop, so the company is still marked and counted.
      if (!l) return;
      const auto lt = [l](const char* f) { return l->testo(QLatin1String(f)); };
      w("COGNOME", lt("COGNOME-RAGSOC"));
      w("NOME", lt("NOME"));
      w("CODFISLEGALE", lt("CODFIS"));
      w("LUOGONASCITALEGALE", lt("LDINAS"));
      w("PROVNASCITALEGALE", lt("PDINAS"));
      // A representative without a birth province is taken as born in Italy here.
      w("NAZIONENASCITALEGALE", lt("PDINAS") != QLatin1String("EE") ? QStringLiteral("ITALIA")
                                                                     : PreparaDatiSoggetto(*l).nazioneNascita);
      // The birth date is written with bars, and left out when it is missing or invalid.
      if (const QDate d = l->data(QStringLiteral("DDINAS")); d.isValid()) w("DATANASCITALEGALE", DataConBarre(d));
      w("TELEFONOLEGALE", lt("TELUFF1"));
      w("CELLULARELEGALE", lt("CELLULARE1"));
      w("PECLEGALE", lt("PEC"), false);
      w("EMAILLEGALE", lt("EMAIL1"), false);
    });
    ++posizione;
  }
}

// Steps 1 to 3: the office addressed, the one-stop desks, the office's address and mail.
void ufficio(const Blocco& r, const db::Table& p) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  // The province follows the municipality field.
  const bool conUfficio = !t("UFFICIOTECNICOCOMUNE").isEmpty();
  // Without an office municipality both names come from the property. Address and mail have no
  // such substitute and stay those of the office, even if empty.
  const QString comune = conUfficio ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString provincia = conUfficio ? t("UFFICIOTECNICOPROVINCIA") : t("PROVINCIAIMMOBILE");
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO");
  const QString pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#privacy"), comune, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  r(QStringLiteral("COMUNE#sic"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("PROVINCIA"), provincia, true);
  r(QStringLiteral("COMUNE#tos"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("COMUNE#tos2"), comune, true);

  // The two desks are tested separately, so both can be ticked, each with its own copy of address
  // and mail.
  if (p.value(QStringLiteral("UFFICIOTECNICOSUAP")).toBool()) {
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUAP"), Yes, false);
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUAP#cal"), Si, false);
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUAP#pug"), Si, false);
    r(QStringLiteral("COMUNE_INDIRIZZO#suap"), indirizzo, true);
    r(QStringLiteral("COMUNE_PEC#suap"), pec, false);
  }
  if (p.value(QStringLiteral("UFFICIOTECNICOSUE")).toBool()) {
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUE"), Yes, false);
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUE#cal"), Si, false);
    // On here, where the matching row of the other desk has Sì: the tick values go by row and
    // cannot be merged into one.
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUE#pug"), On, false);
    r(QStringLiteral("COMUNE_INDIRIZZO#sue"), indirizzo, true);
    r(QStringLiteral("COMUNE_PEC#sue"), pec, false);
  }
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#ufficio"), pec, false);
  r(QStringLiteral("COMUNE_INDIRIZZO#tos"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#tos"), pec, false);
  r(QStringLiteral("COMUNE_PEC#tos2"), pec, false);
}

// Step 4: the principal applicant (the first who signs, else the first), then the others.
void richiedenti(ContestoModello& c) {
  SoggettiPratica& l = *c.soggetti;
  // With no signatory the first subject of role 1 takes the place; without that one either, no
  // applicant rows are written and the other steps go on.
  SoggettoPratica* a = l.primoFirmatario() ? l.primoFirmatario() : l.primoDelRuolo(1);
  if (!a) return;
  richiedente(c, *a, 1, true, true);
  int posizione = 2;
  for (SoggettoPratica& s : l.righe()) {
    // Position 1 is taken, so a first count of 3 leaves room for two more. The principal is
    // written even with a count of 0.
    if (posizione > c.conteggi[0]) break;
    // A principal that reached no field is not marked, so the mark would not keep it out here; the
    // comparison with `a` does.
    if (s.tipo != 1 || s.stampato != 0 || &s == a) continue;
    // With a third count of 2, a company in position 2 has its own block and one in position 3 has
    // its representative's rows only.
    richiedente(c, s, posizione, false, posizione <= c.conteggi[2]);
    ++posizione;
  }
}

// Carries the split address from step 5 to step 6, so that it is divided once.
struct Indirizzo {
  QString strada, civico;
};

// Step 5: the property's address.
Indirizzo indirizzoImmobile(const Blocco& r, const db::Table& p) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  QString via = t("INDIRIZZOIMMOBILE");
  QString civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  // Type and street without the number, which goes to a row of its own.
  const QString strada = QString(tipo + QLatin1Char(' ') + via).trimmed();
  r(QStringLiteral("IMMOBILE_INDIRIZZO#comune"), t("COMUNEIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#tipo"), tipo, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#via"), via, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), strada, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO"), civico, true);
  r(QStringLiteral("IMMOBILE_SCALA"), t("SCALAIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_PIANO"), t("PIANOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INT"), t("INTERNOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), true);
  return {strada, civico};
}

// Step 6: the cadastral unit the user has selected, and the designated use.
void particella(const Blocco& r, const db::Table& p, const db::Table* im, const Indirizzo& indirizzo) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const bool conImmobile = im && im->isActive() && !im->isEmpty();
  // Reads the dataset's current row, not the first one. With no row to read it returns empty text,
  // so the sheet and parcel rows are appended without a value.
  const auto ti = [&](const char* f) { return conImmobile ? im->text(QLatin1String(f)) : QString(); };
  const QString destinazione = t("DESTINAZIONEIMMOBILE");
  const QString& strada = indirizzo.strada;
  r(QStringLiteral("IMMOBILE_FOGLIO1"), ti("FOGLIO"), true);
  r(QStringLiteral("IMMOBILE_MAPPALE1"), ti("MAPPALE"), true);
  r(QStringLiteral("IMMOBILE_SUB1"), ti("SUB"), true);
  r(QStringLiteral("IMMOBILE_SEZIONE1"), ti("SEZIONE"), true);
  r(QStringLiteral("IMMOBILE_DESTINAZIONE1"), destinazione, true);
  // Both uses are compared as exact text; any other leaves the two boxes alone.
  if (destinazione == QLatin1String("civile abitazione")) r(QStringLiteral("IMMOBILE_DESTINAZIONE1#abitazione"), Yes, false);
  if (destinazione == QLatin1String("fondo commerciale")) r(QStringLiteral("IMMOBILE_DESTINAZIONE1#commerciale"), Yes, false);
  // An empty register, as when no property row exists, takes the else branch and ticks the land
  // register. The fields repeated here belong to one register's columns, so the other register's
  // stay untouched.
  if (ti("CATASTO") == QLatin1String("CF")) {
    r(QStringLiteral("IMMOBILE_CF1"), Yes, false);
    r(QStringLiteral("IMMOBILE_CF1#pug"), On, false);
    r(QStringLiteral("IMMOBILE_CF1#cal"), Si, false);
    r(QStringLiteral("IMMOBILE_INDIRIZZO#cf"), strada, true);
    r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO#cf"), indirizzo.civico, true);
    r(QStringLiteral("IMMOBILE_SCALA#cf"), t("SCALAIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_PIANO#cf"), t("PIANOIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_INT#cf"), t("INTERNOIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_CAP#cf"), t("CAPIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_FOGLIO1#cf"), ti("FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE1#cf"), ti("MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_SUB1#cf"), ti("SUB"), true);
    r(QStringLiteral("IMMOBILE_SEZIONE1#cf"), ti("SEZIONE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1#cf"), destinazione, true);
  } else {
    r(QStringLiteral("IMMOBILE_CT1"), Yes, false);
    r(QStringLiteral("IMMOBILE_CT1#pug"), On, false);
    r(QStringLiteral("IMMOBILE_CT1#cal"), Si, false);
    r(QStringLiteral("IMMOBILE_INDIRIZZO#ct"), strada, true);
    r(QStringLiteral("IMMOBILE_FOGLIO1#ct"), ti("FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE1#ct"), ti("MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1#ct"), destinazione, true);
  }
}

// Step 7: a second unit of the buildings register (read without moving the user's row).
void secondaParticella(const Blocco& r, const db::Table* im) {
  if (!im || !im->isActive() || im->isEmpty()) return;
  // The row after the selected one, counted from 0 as `valueAt` does: with row 0 selected out of
  // two this is 1, and with row 1 selected it is 2, past the end.
  const int dopo = im->recNo() + 1;
  const auto campo = [&](const char* f) {
    const QVariant v = im->valueAt(dopo, im->fieldIndex(QLatin1String(f)));
    return v.isNull() ? QString() : db::Table::plainText(im->fieldType(QLatin1String(f)), v);
  };
  // The range test must come first, as `campo` reads row `dopo`. The search does not go on: if the
  // next row is not in the buildings register, a later one that is gets ignored.
  if (dopo >= im->recordCount() || campo("CATASTO") != QLatin1String("CF")) return;
  r(QStringLiteral("IMMOBILE_FOGLIO1#secondo"), campo("FOGLIO"), true);
  r(QStringLiteral("IMMOBILE_MAPPALE1#secondo"), campo("MAPPALE"), true);
  r(QStringLiteral("IMMOBILE_SUB1#secondo"), campo("SUB"), true);
  r(QStringLiteral("IMMOBILE_SEZIONE1#secondo"), campo("SEZIONE"), true);
}

// Step 8: the works description, spread over line fields, or whole.
void descrizione(const Blocco& r, Campi& campi, const db::Table& p) {
  std::array<QStringList, NumeroFamiglie> righe;
  // Six titles per family, in line order and with empty ones kept, to match the 6 passed to
  // DistribuisciTestoSuCampi.
  for (int k = 1; k <= 6; ++k) {
    const Titoli tk = TitoliRiga(QStringLiteral("scia_modello"), QStringLiteral("DESCRIZIONESINTETICA@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  const QString testo = p.value(QStringLiteral("DESCRIZIONEESTESA")).toString();
  DistribuisciTestoSuCampi(campi, 6, 89, QStringLiteral("DESCRIZIONESINTETICA"), righe, testo);
  // The undivided text goes in a row of its own, for templates that have one field in place of
  // lines.
  r(QStringLiteral("DESCRIZIONESINTETICA"), testo, false);
}

}  // namespace

void CompilaModelloSCIA(ContestoModello& c) {
  const db::Table& p = *c.pratiche;
  const Blocco r{*c.campi, QStringLiteral("scia_modello")};
  ufficio(r, p);
  richiedenti(c);
  // The address rows are appended while this argument is evaluated, hence before those of the
  // parcel, which reuse the street and number returned.
  particella(r, p, c.immobili, indirizzoImmobile(r, p));
  secondaParticella(r, c.immobili);
  descrizione(r, *c.campi, p);
  // Steps 9 to 11: the professionals' summary, the designer, the executing companies.
  RigheAltriProfessionisti(*c.campi, *c.soggetti, QStringLiteral("scia_professionisti"));
  // The second count works as a switch, while the fourth is both a switch and the highest number
  // of companies written.
  if (c.conteggi[1] > 0) progettista(c);
  if (c.conteggi[3] > 0) imprese(c, c.conteggi[3]);
}

}  // namespace permits
