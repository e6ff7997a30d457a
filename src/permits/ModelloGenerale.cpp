/*
 * Fills the general permit model by appending rows to the context's field list. A row joins a key,
 * the titles (one per family) found under its name in the `generale_modello` block, and a value
 * from the practice, its subjects or its parcels. CompilaModelloGenerale runs the parts in order,
 * and the helpers share one Righe that writes to that list. No region is tested here: the rows
 * meant for one region are appended on each run, under whatever titles the table gives them. The
 * applicants are left to CompilaRichiedentiModello, which receives the two block writers as
 * callbacks.
 */
#include "permits/ModelloGenerale.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/RichiedentiModello.h"
#include "permits/TitolareGenerale.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

// A tick is appended as Yes, Sì or On, in rows of their own. They go with the upper-case flag off,
// so the spelling stays as given here.
const QString Yes = QStringLiteral("Yes");
const QString Si = QStringLiteral("Sì");
const QString On = QStringLiteral("On");
const QString Blocco = QStringLiteral("generale_modello");

// Titles are looked up by the full row name, variant suffix included, while the key goes through
// ChiaveRiga unless `chiave` is given. The list is held by reference and must outlive the Righe.
struct Righe {
  Campi& campi;
  void operator()(const QString& riga, const QString& valore, bool su, const QString& chiave = {}) const {
    campi.aggiungi(chiave.isEmpty() ? ChiaveRiga(riga) : chiave, TitoliRiga(Blocco, riga), valore, su);
  }
};

void immobile(ContestoModello& c, const Righe& r) {
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  r(QStringLiteral("IMMOBILE_COMUNE"), t("COMUNEIMMOBILE"), true);
  QString via = t("INDIRIZZOIMMOBILE");
  QString civico, tipo;
  // DividiIndirizzo works in place: `via` goes in as the whole address and is used afterwards as
  // the street without type and number. Parts VIA, ROMA and 12 give the rows VIA ROMA, VIA, ROMA
  // and 12.
  DividiIndirizzo(via, civico, tipo);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("IMMOBILE_TIPO_INDIRIZZO"), tipo, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#via"), via, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_CIVICO"), civico, true);
  r(QStringLiteral("IMMOBILE_SCALA"), t("SCALAIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_PIANO"), t("PIANOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INT"), t("INTERNOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), true);
  // The first parcel also without property rows (the land register, empty values); two more for Emilia-Romagna.
  const db::Table* im = c.immobili;
  const QString destinazione = t("DESTINAZIONEIMMOBILE");
  // Whatever is not exactly CF, an empty register included, counts as land register, so one of the
  // two boxes is ticked in either case.
  const bool cf = CampoParticella(im, 0, "CATASTO") == QLatin1String("CF");
  const QString registro = cf ? QStringLiteral("IMMOBILE_CF") : QStringLiteral("IMMOBILE_CT");
  r(registro, Yes, false);
  r(registro + QStringLiteral("#on"), On, false);
  r(QStringLiteral("IMMOBILE_FOGLIO1"), CampoParticella(im, 0, "FOGLIO"), true);
  r(QStringLiteral("IMMOBILE_MAPPALE1"), CampoParticella(im, 0, "MAPPALE"), true);
  r(QStringLiteral("IMMOBILE_SUB1"), CampoParticella(im, 0, "SUB"), true);
  r(QStringLiteral("IMMOBILE_SEZIONE1"), CampoParticella(im, 0, "SEZIONE"), true);
  r(QStringLiteral("IMMOBILE_DESTINAZIONE1"), destinazione, true);
  r(cf ? QStringLiteral("IMMOBILE_CF_ASS") : QStringLiteral("IMMOBILE_CT_ASS"), Si, false);
  const int righe = im && im->isActive() ? im->recordCount() : 0;
  // Starts at 1 because the first parcel is written above. Two property rows give just the fields
  // numbered 2; five give 2 and 3 and leave the rest out. The use belongs to the practice, so it
  // repeats unchanged.
  for (int n = 1; n < 3 && n < righe; ++n) {
    const QString k = QString::number(n + 1);
    r(QStringLiteral("IMMOBILE_FOGLIO") + k, CampoParticella(im, n, "FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE") + k, CampoParticella(im, n, "MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_SUB") + k, CampoParticella(im, n, "SUB"), true);
    r(QStringLiteral("IMMOBILE_SEZIONE") + k, CampoParticella(im, n, "SEZIONE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE") + k, destinazione, true);
    const bool fabbricati = CampoParticella(im, n, "CATASTO") == QLatin1String("CF");
    r((fabbricati ? QStringLiteral("IMMOBILE_CF_ASS2@") : QStringLiteral("IMMOBILE_CT_ASS2@")) + k, Si, false);
  }
}

void progettista(ContestoModello& c, const Righe& r) {
  const SoggettoPratica* s = c.soggetti->primoDelRuolo(3);
  // Without a subject in role 3 the place and date rows are left out too, since the place is the
  // town of the designer's seat.
  if (!s) return;
  const auto t = [s](const char* f) { return s->testo(QLatin1String(f)); };
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("PROG_OPERE_ARCH_COGNOME"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("PROG_OPERE_ARCH_COGNOME_ASS"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("PROG_OPERE_ARCH_NOME"), t("NOME"), true);
  r(QStringLiteral("PROG_OPERE_ARCH_NOME_ASS"), t("NOME"), true);
  r(QStringLiteral("PROG_OPERE_ARCH_NOMINATIVO"), s->nominativo(), true);
  r(QStringLiteral("PROG_OPERE_ARCH_ORDINE"), DescrizioneAlboProfessionale(t("ALBO")), true);
  r(QStringLiteral("PROG_OPERE_ARCH_PROVORDINE"), ProvinciaOrdine(t("ALBO")), true);
  r(QStringLiteral("PROG_OPERE_ARCH_NUMORDINE"), t("NUMEROALBO"), true);
  r(QStringLiteral("DATAELUOGO"), MaiuscoloItaliano(t("LSEDELEG")) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA#progettista"), DataCompatta(oggi), false);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
  r(QStringLiteral("LUOGO"), MaiuscoloItaliano(t("LSEDELEG")), false);
  r(QStringLiteral("PROG_OPERE_ARCH_TEL"), t("TELUFF1"), true);
  r(QStringLiteral("PROG_OPERE_ARCH_CELL"), t("CELLULARE1"), true);
  r(QStringLiteral("PROG_OPERE_ARCH_PEC"), t("PEC"), true);
}

void descrizione(ContestoModello& c, const Righe& r) {
  std::array<QStringList, NumeroFamiglie> campi;
  for (int k = 1; k <= 4; ++k) {
    const Titoli tk = TitoliRiga(Blocco, QStringLiteral("DESCRIZIONESINTETICA@%1").arg(k));
    // An empty title is kept as well, so that index k - 1 stays line k in each family's list.
    for (int f = 0; f < NumeroFamiglie; ++f) campi[std::size_t(f)] << tk[std::size_t(f)];
  }
  const QString testo = c.pratiche->text(QStringLiteral("DESCRIZIONEESTESA"));
  // The 4 must agree with the number of titles gathered above. The whole text follows in rows of
  // its own.
  DistribuisciTestoSuCampi(*c.campi, 4, 100, QStringLiteral("DESCRIZIONESINTETICA"), campi, testo);
  r(QStringLiteral("DESCRIZIONESINTETICA"), testo, false);
  r(QStringLiteral("DESCRIZIONESINTETICA_ASS"), testo, false);
}

// Friuli's boxes of the works director, the structural designer and one other technician.
void ruoliFriuli(ContestoModello& c, const Righe& r) {
  SoggettiPratica& l = *c.soggetti;
  if (const SoggettoPratica* s = l.primoDelRuolo(4)) {
    r(QStringLiteral("DIR_OPERE_ARCH_CHECK"), Yes, false);
    r(QStringLiteral("DIR_OPERE_ARCH_NOMINATIVO"), s->nominativo(), true);
  }
  if (const SoggettoPratica* s = l.primoDelRuolo(5)) {
    r(QStringLiteral("PROG_OPERE_STRUT_CHECK"), Yes, false);
    r(QStringLiteral("PROG_OPERE_STRUT_NOMINATIVO"), s->nominativo(), true);
  }
  // Takes the lowest role number present and stops: with roles 9 and 12 on the practice, 9 alone
  // fills the box. The return leaves the whole function, so code placed after the loop would be
  // skipped.
  for (int ruolo = 7; ruolo <= 16; ++ruolo)
    if (const SoggettoPratica* s = l.primoDelRuolo(ruolo)) {
      QString incarico;
      DescrizioneRuoloTecnico(ruolo, incarico);
      r(QStringLiteral("ALTRI_TEC_CHECK"), Yes, false);
      r(QStringLiteral("ALTRI_TEC_INCARICO"), incarico, true);
      r(QStringLiteral("ALTRI_TEC_NOMINATIVO"), s->nominativo(), true);
      return;
    }
}

}  // namespace

void CompilaModelloGenerale(ContestoModello& c) {
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const Righe r{*c.campi};

  if (!c.tipo.isEmpty()) r(QStringLiteral("TIPO_DOCUMENTO#") + c.tipo, Si, false);

  // The office: the property's municipality and province when the office has no municipality.
  const bool ufficio = !t("UFFICIOTECNICOCOMUNE").isEmpty();
  const QString comune = ufficio ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString provincia = ufficio ? t("UFFICIOTECNICOPROVINCIA") : t("PROVINCIAIMMOBILE");
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO");
  const QString pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("PROVINCIA"), provincia, true);
  r(QStringLiteral("COMUNE#comunedi"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  for (const char* campo : {"UFFICIOTECNICOSUAP", "UFFICIOTECNICOSUE"}) {
    if (!p.value(QLatin1String(campo)).toBool()) continue;
    const QString casella = QStringLiteral("COMUNE_") + QLatin1String(campo);
    r(casella, Yes, false);
    r(casella + QStringLiteral("#si"), Si, false);
    // The table is asked first, so a desk that has no such row is passed over before its titles
    // are looked up.
    if (RigheBlocco(Blocco).contains(casella + QStringLiteral("#on"))) r(casella + QStringLiteral("#on"), On, false);
  }
  r(QStringLiteral("DATA"), shared::DataEstesa(shared::Oggi()), false);

  // The applicants: the one who signs (else the first) at position 1, then the others.
  CompilaRichiedentiModello(c, CompilaTitolarePersonaGenerale, CompilaTitolareDittaGenerale);

  immobile(c, r);
  progettista(c, r);
  descrizione(c, r);

  // The privacy notice, four times over in Tuscany's form.
  for (int gruppo = 1; gruppo <= 4; ++gruppo) {
    const QString n = QString::number(gruppo);
    // The first copy of the municipality is plain SUE_COMUNE and the others run from #privacy2 to
    // #privacy4, while address and mail are numbered from #privacy1.
    r(gruppo == 1 ? QStringLiteral("SUE_COMUNE") : QStringLiteral("SUE_COMUNE#privacy") + n, comune, true);
    r(QStringLiteral("COMUNE_INDIRIZZO#privacy") + n, indirizzo, true);
    r(QStringLiteral("COMUNE_PEC#privacy") + n, pec, false);
  }

  ruoliFriuli(c, r);

  // The start of works, day/month/year, empty without a date.
  QDate inizio;
  // The dataset may be missing, closed or without rows; the date then stays null and the row is
  // still appended.
  if (c.praticheEdilizie && c.praticheEdilizie->isActive() && !c.praticheEdilizie->isEmpty())
    inizio = c.praticheEdilizie->value(QStringLiteral("DATAINIZIOLAVORI")).toDate();
  r(QStringLiteral("DATAINIZIOLAVORI"), DataConBarre(inizio), false);
}

}  // namespace permits
