/*
 * Fills the building-permit request by appending titled rows to the context's field list, block by
 * block, and records on each subject whether it found a place there. CompilaModelloPDC goes from
 * the office to the applicants, the property, the works and the professionals. Applicants and
 * designer are written through scriviSegnando, which compares the list before and after and sets
 * `stampato`. That mark is shared state: the applicant loop reads it to skip subjects already
 * placed, and those left unmarked wait for the annex. Values for single-character boxes are
 * appended next to the ordinary row of the same key.
 */
#include "permits/ModelloPDC.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Si = QStringLiteral("Sì");
const QString Yes = QStringLiteral("Yes");

// Appends the rows of one block. The Friuli titles of the person block depend on the
// applicant's ordinal: the table's own for the first, its "@2" rows for the second,
// none after that.
struct Blocco {
  Campi& campi;
  QString nome;
  int ordinale = 1;
  // Changes the Friuli title alone; the other families keep the table's titles for any ordinal.
  // For TITOLARE_CF, ordinal 2 takes the Friuli title of TITOLARE_CF@2 if the block has that row
  // and an empty one if not, and ordinal 3 gets an empty one. The `contains` test comes first so
  // that a missing "@2" row is not looked up.
  Titoli titoli(const QString& riga) const {
    Titoli t = TitoliRiga(nome, riga);
    if (ordinale != 1) {
      const QString secondo = riga + QStringLiteral("@2");
      t[FVG] = ordinale == 2 && RigheBlocco(nome).contains(secondo) ? TitoliRiga(nome, secondo)[FVG] : QString();
    }
    return t;
  }
  void operator()(const QString& riga, const QString& valore, bool maiuscole) const {
    campi.aggiungi(ChiaveRiga(riga), titoli(riga), valore, maiuscole);
  }
};

// One character per Lazio box.
void caselleLazio(Campi& campi, const QString& chiave, const QString& testo, int massimo, const char* prefisso) {
  // `massimo` is the number of boxes and `prefisso` the start of their names, so both belong to
  // one group of boxes: cf1_ has 16, pr1_ has 2.
  AggiungiCampiCarattere(campi, chiave, testo, massimo, QLatin1String(prefisso), 1, {}, {});
}

bool proprietario(const SoggettoPratica& s) {
  static const QStringList q{QStringLiteral("proprietario"), QStringLiteral("proprietaria"),
                             QStringLiteral("comproprietario"), QStringLiteral("comproprietaria")};
  // The match is exact and lower case, and a subject who does not sign gets no tick even when the
  // quality is that of an owner.
  return s.firmatario && q.contains(s.qualita);
}

// `citta` comes from the caller because it differs by kind of applicant: the town of residence for
// a person, that of the registered seat for a company.
void righeFirma(Campi& campi, const SoggettoPratica& s, const QString& citta) {
  const Blocco r{campi, QStringLiteral("pdc_firma")};
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("TITOLARE_QUALITA"), s.qualita, true);
  r(QStringLiteral("LUOGO"), MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
}

// Writes a subject's rows and marks it printed when at least one of them reaches the
// template in use: a subject with no field there waits for the annex.
template <typename F>
void scriviSegnando(ContestoModello& c, SoggettoPratica& s, F&& scrivi) {
  // The count must be taken before `scrivi` runs, because righeScritte looks at the rows from this
  // index on. Counting from 0 would credit this subject with rows of earlier blocks.
  const int da = c.campi->numeroRighe();
  scrivi();
  if (c.campi->righeScritte(da, c.famiglia) > 0) s.stampato = 1;
}

}  // namespace

// Serves both an applicant and a company's legal representative. The representative comes with
// `principale` false, because the place, date and quality rows are then left to the company's own
// block.
void CompilaTitolarePersonaPDC(Campi& campi, const SoggettoPratica& s, bool principale, int ordinale) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const Blocco r{campi, QStringLiteral("pdc_titolare_persona"), ordinale};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  r(QStringLiteral("TITOLARE_NOME#nominativo"), s.nominativo(), true);
  r(QStringLiteral("TITOLARE_COGNOME"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("TITOLARE_NOME"), t("NOME"), true);
  r(QStringLiteral("TITOLARE_CF"), t("CODFIS"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_CF"), t("CODFIS"), 16, "cf1_");
  r(QStringLiteral("TITOLARE_LDINAS"), t("LDINAS"), true);
  r(QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), 2, "pr1_");
  if (!d.nazioneNascita.isEmpty()) r(QStringLiteral("TITOLARE_NAZDINAS"), d.nazioneNascita, true);
  // A missing or invalid birth date appends no row at all, rather than empty ones. The eight boxes
  // take the compact form, since the one with bars would need more.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    r(QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), true);
    caselleLazio(campi, QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), 8, "data1_");
    r(QStringLiteral("TITOLARE_DDINAS#barre"), DataConBarre(nascita), true);
  }
  r(QStringLiteral("TITOLARE_LDIRES"), t("LDIRES"), true);
  r(QStringLiteral("TITOLARE_PDIRES"), t("PDIRES"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_PDIRES"), t("PDIRES"), 2, "pr2_");
  r(QStringLiteral("TITOLARE_NAZDIRES"), t("NAZIONEDIRES"), true);
  r(QStringLiteral("TITOLARE_IDIRES"), t("IDIRES"), true);
  r(QStringLiteral("TITOLARE_NDIRES"), t("NCIVICODIRES"), true);
  r(QStringLiteral("TITOLARE_CAPDIRES"), t("CAPDIRES"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_CAPDIRES"), t("CAPDIRES"), 5, "cap1_");
  // The plain row falls back on the ordinary mail when there is no PEC. The #fvg row does not, so
  // a missing PEC stays empty there and the ordinary mail is found in its own row.
  r(QStringLiteral("TITOLARE_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_PEC#fvg"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_TEL"), d.telefono, true);
  r(QStringLiteral("TITOLARE_CELL"), t("CELLULARE1"), true);
  if (principale) righeFirma(campi, s, t("LDIRES"));
  // Stands outside the `principale` test: a further applicant who signs as owner gets the tick
  // too. The row lives in the signature block, hence the temporary Blocco, whose ordinal is 1.
  if (proprietario(s)) Blocco{campi, QStringLiteral("pdc_firma")}(QStringLiteral("TITOLARE_QUALITA#proprietario"), Yes, false);
}

// The ordinal is not used, so the Friuli titles are the table's own whichever applicant the
// company is.
void CompilaTitolareDittaPDC(Campi& campi, const SoggettoPratica& s, bool principale, int /*ordinale*/) {
  const Blocco r{campi, QStringLiteral("pdc_titolare_ditta")};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  // Street and number are joined first and then split, so a number typed inside the street field
  // and one in its own field are treated alike. After the call `via` holds the street name by
  // itself.
  QString via = t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG");
  QString civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  r(QStringLiteral("TITOLARE_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
  r(QStringLiteral("TITOLARE_DITTA_RAGIONE"), t("COGNOME-RAGSOC"), true);
  // This row shows the tax code and falls back on the VAT number; the two rows that follow carry
  // each of them without a fallback.
  r(QStringLiteral("TITOLARE_DITTA_PIVA"), !t("CODFIS").isEmpty() ? t("CODFIS") : t("PIVA"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_DITTA_CF"), t("CODFIS"), 16, "cf2_");
  r(QStringLiteral("TITOLARE_DITTA_PIVA#piva"), t("PIVA"), true);
  r(QStringLiteral("TITOLARE_DITTA_CODFIS"), t("CODFIS"), true);
  r(QStringLiteral("TITOLARE_DITTA_CCIAA"), t("TRIBUNALE"), true);
  // If the town is not found, the province row and its boxes are left out.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) {
    r(QStringLiteral("TITOLARE_DITTA_CCIAAPROV"), c->provincia, true);
    caselleLazio(campi, QStringLiteral("TITOLARE_DITTA_CCIAAPROV"), c->provincia, 2, "pr3_");
  }
  r(QStringLiteral("TITOLARE_DITTA_CCIAANUM"), t("REGIMP"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_DITTA_CCIAANUM"), t("REGIMP"), 7, "num1_");
  r(QStringLiteral("TITOLARE_DITTA_LSEDELEG"), t("LSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_PSEDELEG"), t("PSEDELEG"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_DITTA_PSEDELEG"), t("PSEDELEG"), 2, "pr4_");
  r(QStringLiteral("TITOLARE_DITTA_NAZIONESEDELEG"), t("NAZIONESEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#civico"),
    QString(tipo + QLatin1Char(' ') + via + QStringLiteral(" n.") + civico).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#tipo"), tipo, true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#via"), via, true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#numero"), civico, true);
  // Friuli has a field for each mail: the ordinary one goes there also when it stands in for the PEC.
  const QString pec = t("PEC");
  Titoli titoliPec = r.titoli(QStringLiteral("TITOLARE_DITTA_PEC"));
  // With a PEC, two rows are appended, the PEC and the ordinary mail, each under its own Friuli
  // title. Without one, a single row carries the ordinary mail, and its Friuli title is swapped
  // for that of the #email row. The second row is then skipped, so that the same Friuli field is
  // not written twice.
  if (pec.isEmpty()) titoliPec[FVG] = r.titoli(QStringLiteral("TITOLARE_DITTA_PEC#email"))[FVG];
  campi.aggiungi(QStringLiteral("TITOLARE_DITTA_PEC"), titoliPec, !pec.isEmpty() ? pec : t("EMAIL1"), false);
  if (!pec.isEmpty()) r(QStringLiteral("TITOLARE_DITTA_PEC#email"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_DITTA_CAPSEDELEG"), t("CAPSEDELEG"), true);
  caselleLazio(campi, QStringLiteral("TITOLARE_DITTA_CAPSEDELEG"), t("CAPSEDELEG"), 5, "cap2_");
  QString telefono = t("TELUFF1");
  // Both numbers give "office - mobile"; a mobile by itself is written without the dash.
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  r(QStringLiteral("TITOLARE_DITTA_TEL"), telefono, true);
  r(QStringLiteral("TITOLARE_DITTA_TEL#cell"), t("CELLULARE1"), true);
  r(QStringLiteral("TITOLARE_DITTA_TELFISSO"), t("TELUFF1"), true);
  if (principale) righeFirma(campi, s, t("LSEDELEG"));
}

namespace {

// An applicant, with its legal representative's person block before a company's own.
void richiedente(ContestoModello& c, SoggettoPratica& s, bool principale, int ordinale, bool righeDitta) {
  // The representative's rows are counted for the company: if they reach the template, `s` is
  // marked and the representative, passed as const, is not. A company with neither a
  // representative found nor `righeDitta` appends nothing and stays unmarked. The return inside
  // leaves the lambda only, so the marking still takes place.
  scriviSegnando(c, s, [&] {
    if (s.testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA")) {
      CompilaTitolarePersonaPDC(*c.campi, s, principale, ordinale);
      return;
    }
    // An IDLEGALE of zero or less means no representative, and a code without a subject is passed
    // over. The ordinal is the company's, so the person block lands in the same Friuli slot.
    if (const qint64 legale = s.intero(QStringLiteral("IDLEGALE")); legale > 0)
      if (const SoggettoPratica* l = c.soggetti->perCodice(legale)) CompilaTitolarePersonaPDC(*c.campi, *l, false, ordinale);
    if (righeDitta) CompilaTitolareDittaPDC(*c.campi, s, principale, ordinale);
  });
}

// The parcels of the practice in the dataset's order, read without moving its row.
struct Particelle {
  const db::Table* t = nullptr;
  int numero() const { return t && t->isActive() ? t->recordCount() : 0; }
  QString campo(int riga, const char* nome) const {
    // Covers a missing or closed dataset too, since `numero` is then 0, and so keeps `t` from
    // being used when null.
    if (riga >= numero()) return {};
    const QString f = QLatin1String(nome);
    const QVariant v = t->valueAt(riga, t->fieldIndex(f));
    return v.isNull() ? QString() : db::Table::plainText(t->fieldType(f), v);
  }
};

void immobile(ContestoModello& c, const Blocco& r) {
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  QString via = t("INDIRIZZOIMMOBILE");
  QString civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  const QString strada = QString(tipo + QLatin1Char(' ') + via).trimmed();
  const Particelle im{c.immobili};
  // Row 0 stands for the practice's first parcel. Without property rows each of these fields is
  // empty.
  const auto prima = [&](const char* f) { return im.campo(0, f); };
  const QString destinazione = t("DESTINAZIONEIMMOBILE");
  r(QStringLiteral("IMMOBILE_COMUNE"), t("COMUNEIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_FULL"), strada, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_TIPOVIA"), tipo, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), via, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZONUM"), civico, true);
  r(QStringLiteral("IMMOBILE_SCALA"), t("SCALAIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_PIANO"), t("PIANOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INT"), t("INTERNOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), true);
  caselleLazio(*c.campi, QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), 5, "cap3_");
  r(QStringLiteral("IMMOBILE_FOGLIO1"), prima("FOGLIO"), true);
  r(QStringLiteral("IMMOBILE_MAPPALE1"), prima("MAPPALE"), true);
  r(QStringLiteral("IMMOBILE_DESTINAZIONE1"), destinazione, true);
  r(QStringLiteral("IMMOBILE_SUB1"), prima("SUB"), true);
  r(QStringLiteral("IMMOBILE_SEZIONE1"), prima("SEZIONE"), true);
  // The rows above go to fields common to both registers; these go to the columns of one register,
  // so only the matching branch is filled. An empty CATASTO falls to the land register.
  if (prima("CATASTO") == QLatin1String("CF")) {
    r(QStringLiteral("IMMOBILE_CF1"), Yes, false);
    r(QStringLiteral("IMMOBILE_CF1#si"), Si, false);
    r(QStringLiteral("IMMOBILE_INDIRIZZO_FULL#cf"), strada, true);
    r(QStringLiteral("IMMOBILE_INDIRIZZONUM#cf"), civico, true);
    r(QStringLiteral("IMMOBILE_SCALA#cf"), t("SCALAIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_PIANO#cf"), t("PIANOIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_INT#cf"), t("INTERNOIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_CAP#cf"), t("CAPIMMOBILE"), true);
    r(QStringLiteral("IMMOBILE_FOGLIO1#cf"), prima("FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE1#cf"), prima("MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1#cf"), destinazione, true);
    r(QStringLiteral("IMMOBILE_SUB1#cf"), prima("SUB"), true);
    r(QStringLiteral("IMMOBILE_SEZIONE1#cf"), prima("SEZIONE"), true);
    // Row 1 exists only with two parcels or more, hence the count in the test.
    if (c.regione == QLatin1String("SIC") && im.numero() > 1) {
      r(QStringLiteral("IMMOBILE_FOGLIO2"), im.campo(1, "FOGLIO"), true);
      r(QStringLiteral("IMMOBILE_MAPPALE2"), im.campo(1, "MAPPALE"), true);
      r(QStringLiteral("IMMOBILE_SUB2"), im.campo(1, "SUB"), true);
    }
  } else {
    r(QStringLiteral("IMMOBILE_CT1"), Yes, false);
    r(QStringLiteral("IMMOBILE_CT1#si"), Si, false);
    r(QStringLiteral("IMMOBILE_INDIRIZZO_FULL#ct"), strada, true);
    r(QStringLiteral("IMMOBILE_FOGLIO1#ct"), prima("FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE1#ct"), prima("MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1#ct"), destinazione, true);
  }
  // Exact comparisons: another use, or the same words in another case, ticks neither box.
  if (destinazione == QLatin1String("civile abitazione")) r(QStringLiteral("IMMOBILE_DESTINAZIONE1#abitazione"), Yes, false);
  if (destinazione == QLatin1String("fondo commerciale")) r(QStringLiteral("IMMOBILE_DESTINAZIONE1#commerciale"), Yes, false);
  // Puglia: up to five parcels, each in the columns of its own register (the first even without rows).
  for (int n = 0; n < 5 && (n == 0 || n < im.numero()); ++n) {
    // The first parcel has no number in its key and the others count from 2. A first parcel on
    // land gives IMMOBILE_FOGLIO#ct and a third one in the buildings register IMMOBILE_FOGLIO3#cf.
    // These names differ from the FOGLIO1 rows above, so both sets can stand together.
    const QString suffisso = n == 0 ? QString() : QString::number(n + 1);
    const bool fabbricati = im.campo(n, "CATASTO") == QLatin1String("CF");
    const QString registro = fabbricati ? QStringLiteral("#cf") : QStringLiteral("#ct");
    const auto w = [&](const char* chiave, const char* campo) {
      r(QLatin1String(chiave) + suffisso + registro, im.campo(n, campo), true);
    };
    w("IMMOBILE_FOGLIO", "FOGLIO");
    w("IMMOBILE_MAPPALE", "MAPPALE");
    w("IMMOBILE_SUB", "SUB");
    // The category is a column of the buildings register alone.
    if (fabbricati) w("IMMOBILE_CAT", "CATEGORIA");
  }
}

void descrizione(ContestoModello& c, const Blocco& r) {
  std::array<QStringList, NumeroFamiglie> righe;
  // Ten lines are gathered and ten are passed to DistribuisciTestoSuCampi; the two numbers must
  // change together. Empty titles are kept to hold the line order.
  for (int k = 1; k <= 10; ++k) {
    const Titoli tk = TitoliRiga(r.nome, QStringLiteral("DESCRIZIONESINTETICA@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  const QString testo = c.pratiche->value(QStringLiteral("DESCRIZIONEESTESA")).toString();
  DistribuisciTestoSuCampi(*c.campi, 10, 89, QStringLiteral("DESCRIZIONESINTETICA"), righe, testo);
  r(QStringLiteral("DESCRIZIONESINTETICA"), testo, false);
}

void progettista(ContestoModello& c) {
  if (SoggettoPratica* p = c.soggetti->primoDelRuolo(3))
    scriviSegnando(c, *p, [&] { RigheProgettista(*c.campi, *p, QStringLiteral("pdc_professionisti"), Si, true); });
}

}  // namespace

void CompilaModelloPDC(ContestoModello& c) {
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const Blocco r{*c.campi, QStringLiteral("pdc_modello")};

  // Step 1: the office addressed, or the property's municipality in its place.
  const bool ufficio = !t("UFFICIOTECNICOCOMUNE").isEmpty();
  const QString comune = ufficio ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString provincia = ufficio ? t("UFFICIOTECNICOPROVINCIA") : t("PROVINCIAIMMOBILE");
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO");
  const QString pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#privacy"), comune, true);
  r(QStringLiteral("COMUNE#tos"), comune, true);
  r(QStringLiteral("COMUNE#comunedi"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("PROVINCIA"), provincia, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  r(QStringLiteral("COMUNE_INDIRIZZO#tos"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#tos"), pec, false);
  r(QStringLiteral("COMUNE_PEC#tos2"), pec, false);
  for (const auto& [campo, sportello] : {std::pair{"UFFICIOTECNICOSUAP", "suap"}, std::pair{"UFFICIOTECNICOSUE", "sue"}}) {
    // The desks are independent: with both flags set, both boxes are ticked and address and mail
    // are repeated under each desk's suffix.
    if (!p.value(QLatin1String(campo)).toBool()) continue;
    const QString casella = QStringLiteral("COMUNE_") + QLatin1String(campo);
    const QString variante = QStringLiteral("#") + QLatin1String(sportello);
    r(casella, Yes, false);
    r(QStringLiteral("COMUNE_INDIRIZZO") + variante, indirizzo, true);
    r(QStringLiteral("COMUNE_PEC") + variante, pec, false);
    r(casella + QStringLiteral("#si"), Si, false);
  }

  // Steps 2 and 3: the principal applicant (the first who signs, else the first), then the others.
  SoggettiPratica& l = *c.soggetti;
  // Without any applicant the whole step is skipped, and the property and works are still written.
  if (SoggettoPratica* a = l.primoFirmatario() ? l.primoFirmatario() : l.primoDelRuolo(1)) {
    // The principal gets the signature rows and, if a company, its own block whatever the third
    // count says.
    richiedente(c, *a, true, 1, true);
    int ordinale = 2;
    for (SoggettoPratica& s : l.righe()) {
      // The principal already holds position 1, so a count of 3 admits two more applicants and a
      // count of 0 or 1 none.
      if (ordinale > c.conteggi[0]) break;
      // The address comparison is needed besides the mark: a principal whose rows reached no field
      // is still unmarked and would be written again as the second applicant.
      if (s.tipo != 1 || s.stampato != 0 || &s == a) continue;
      richiedente(c, s, false, ordinale, ordinale <= c.conteggi[2]);
      // The position is used up even if the subject's rows reached no field and it stays unmarked.
      ++ordinale;
    }
  }

  // Steps 4 and 5: the property, its parcels, the works.
  immobile(c, r);
  descrizione(c, r);

  // Steps 6 and 7: the other professionals and, in Friuli, the designer in full.
  RigheAltriProfessionisti(*c.campi, *c.soggetti, QStringLiteral("pdc_professionisti"));
  if (c.conteggi[1] > 0) progettista(c);
}

}  // namespace permits
