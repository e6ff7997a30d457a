/*
 * Fills and saves the pages of the annex that lists the applicants of an "agibilita" form,
 * together with its certifying technician. StampaAllegatoSoggettiAgibilita takes the unplaced
 * applicants one at a time, writes their rows into the shared Campi, marks them through
 * SegnaCollocato, and closes the page when it is full or nobody is left. The certifier goes on the
 * first page, or on a page of its own when there are no applicants to place. Rows are addressed by
 * name within one block, and the family index decides whether the template has a title for them.
 * The field list is cleared at the start and after each page, so nothing carries over.
 */
#include "permits/AllegatoSoggetti.h"
#include "permits/RichiedentiModello.h"
#include "permits/DatiSoggetto.h"
#include "permits/ModelloAgibilita.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QFileInfo>

namespace permits {

namespace {

// Row names written below are looked up in this block, and conCampi searches the same block, so a
// renamed row must change in both places.
const QString Blocco = QStringLiteral("allegato_agibilita");

using Righe = ScriviRighe;

// An applicant in place 1 to 3 of the page, a represented party with its own data.
void richiedente(const Righe& r, const SoggettoPratica& s, int indice) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const QString n = QString::number(indice);
  // The place number comes before the variant, as in "SOGGETTI_DATANASCITA2#barre". conCampi
  // relies on this order: it cuts the name at "#" and then looks at the final digit.
  const auto w = [&](const char* campo, const QString& valore, bool su = true, const char* variante = "") {
    r(QStringLiteral("SOGGETTI_") + QLatin1String(campo) + n + QLatin1String(variante), valore, su);
  };
  w("NOMINATIVO", s.nominativo());
  w("NOME", t("NOME"));
  w("COGNOME", t("COGNOME-RAGSOC"));
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  w("NAZIONENASCITA", d.nazioneNascita);
  // An invalid or missing birth date writes neither form, leaving both fields out of the list.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    w("DATANASCITA", DataConBarre(nascita), true, "#barre");
  }
  const std::pair<const char*, const char*> residenza[] = {{"LUOGORESIDENZA", "LDIRES"},    {"PROVRESIDENZA", "PDIRES"},
                                                           {"NAZIONERESIDENZA", "NAZIONEDIRES"}, {"INDIRIZZORESIDENZA", "IDIRES"},
                                                           {"CIVICORESIDENZA", "NCIVICODIRES"}, {"CAPRESIDENZA", "CAPDIRES"}};
  for (const auto& [campo, fonte] : residenza) w(campo, t(fonte));
  // Only the first place uses the EMAILPEC row; places 2 and 3 use EMAIL for the same value.
  // Likewise CELL is written for places 1 and 2 alone.
  w(indice == 1 ? "EMAILPEC" : "EMAIL", d.email, false);
  w("PEC", t("PEC"), false);
  w("EMAIL", t("EMAIL1"), false, "#ordinaria");
  w("TEL", d.telefonoUfficio, false);
  if (indice < 3) w("CELL", d.cellulare, false);
}

// The certifying technician: the architectural designer, else the first of roles 4 to 6.
SoggettoPratica* tecnico(SoggettiPratica& l) {
  for (int ruolo = 3; ruolo <= 6; ++ruolo)
    if (SoggettoPratica* s = l.primoDelRuolo(ruolo)) return s;
  return nullptr;
}

void righeTecnico(const Righe& r, SoggettoPratica& s) {
  // One of two boxes is ticked. A designer who also directs the works (progettistaDirettore)
  // counts as director here, even though tecnico may have found that person under role 3.
  const bool direttore = s.tipo == 4 || s.tipo == 6 || s.progettistaDirettore;
  r(direttore ? QStringLiteral("TEC_ASSEVER_CHECK#direttore") : QStringLiteral("TEC_ASSEVER_CHECK#progettista"), QStringLiteral("Yes"),
    false);
  const auto w = [&](const char* campo, const QString& valore, bool su) { r(QStringLiteral("TEC_ASSEVER_") + QLatin1String(campo), valore, su); };
  w("COGNOME", s.testo(QStringLiteral("COGNOME-RAGSOC")), true);
  w("NOME", s.testo(QStringLiteral("NOME")), true);
  // RigheTecnico hands its rows to this callback. The full name is dropped because the surname and
  // first name have just been written separately.
  RigheTecnico(s, [&](const char* campo, const QString& valore, bool su) {
    if (qstrcmp(campo, "NOMINATIVO") != 0) w(campo, valore, su);
  });
  // This annex's contacts have no fallback.
  w("TELEFONO", s.testo(QStringLiteral("TELUFF1")), true);
  w("CELLULARE", s.testo(QStringLiteral("CELLULARE1")), true);
  w("EMAIL", s.testo(QStringLiteral("EMAIL1")), false);
  w("PEC", s.testo(QStringLiteral("PEC")), false);
}

void chiusura(const Righe& r, const db::Table& p, const SoggettoPratica* firmatario) {
  // The municipality of the technical office wins; the property's own is used when that is empty.
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  const QString comune = !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE"));
  r(QStringLiteral("SUE_COMUNE"), comune, true);
  r(QStringLiteral("SUE_COMUNE#2"), comune, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), p.text(QStringLiteral("UFFICIOTECNICOINDIRIZZO")), true);
  r(QStringLiteral("COMUNE_PEC"), p.text(QStringLiteral("UFFICIOTECNICOPEC")), false);
  r(QStringLiteral("COMUNE_PEC#2"), p.text(QStringLiteral("UFFICIOTECNICOPEC")), false);
  // The office rows above do not depend on a signatory, while place and date do, so without one
  // the page closes here.
  if (!firmatario) return;
  const QString luogo = LuogoFirmatario(*firmatario);
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), luogo + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), luogo, false);
  // The long date goes into one of two alternative rows, chosen by whether the signatory is a
  // natural person.
  const bool persona = firmatario->testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA");
  r(persona ? QStringLiteral("DATA#persona") : QStringLiteral("DATA#altro"), shared::DataEstesa(oggi), false);
}

// Whether the family's annex has fields for the rows of that name start and, when given,
// end (before any "#"); a title still unknown counts.
bool conCampi(int famiglia, const QString& inizio, const QString& fine = {}) {
  // With the default fine the end test passes for every row, since each string ends with the empty
  // one. With "1", "SOGGETTI_DATANASCITA1#barre" matches because the part after "#" is cut off
  // first.
  for (const QString& riga : RigheBlocco(Blocco))
    if (riga.startsWith(inizio) && riga.section(QLatin1Char('#'), 0, 0).endsWith(fine) &&
        !TitoliRiga(Blocco, riga)[std::size_t(famiglia)].isEmpty())
      return true;
  return false;
}

}  // namespace

void StampaAllegatoSoggettiAgibilita(ContestoModello& c) {
  Campi& campi = *c.campi;
  campi.svuota();
  const Righe r{campi, Blocco};
  const SoggettoPratica* firmatario = FirmatarioAllegato(*c.soggetti);  // once for every page
  SoggettoPratica* certificatore = conCampi(c.famiglia, QStringLiteral("TEC_ASSEVER_")) ? tecnico(*c.soggetti) : nullptr;
  // A technician already placed elsewhere is not repeated, and then no longer justifies a page
  // without applicants.
  if (certificatore && certificatore->stampato) certificatore = nullptr;
  const bool conRichiedenti = conCampi(c.famiglia, QStringLiteral("SOGGETTI_"), QStringLiteral("1"));
  // Scans from the start on each call, so progress depends on SegnaCollocato having changed
  // stampato for the last subject; without that mark the loop below would keep receiving the same
  // person.
  const auto prossimo = [&]() -> SoggettoPratica* {
    if (!conRichiedenti) return nullptr;  // named at the end instead
    for (SoggettoPratica* s : c.soggetti->ordineStampato())
      if (s->stampato == 0 && s->tipo == 1) return s;
    return nullptr;
  };
  int pagina = 0;
  // The closing rows must be added before saving and the list cleared after it. A file joins
  // c.parti only if the callback returned a name and the file exists.
  const auto salva = [&] {
    chiusura(r, *c.pratiche, firmatario);
    if (c.salvaPagina) {
      const QString file = c.salvaPagina(c.modelloAllegato, c.titoloDocumento + QStringLiteral(" (Soggetti %1)").arg(++pagina));
      if (!file.isEmpty() && QFileInfo::exists(file) && c.parti) c.parti->append(file);
    }
    campi.svuota();
  };
  // Without parties, a page only for Friuli or for the certifying technician.
  if (!prossimo()) {
    if (certificatore) {
      // The row count before writing marks where this subject's rows begin, which SegnaCollocato
      // needs; it must be read before the first row is added.
      const int da = campi.numeroRighe();
      righeTecnico(r, *certificatore);
      SegnaCollocato(c, *certificatore, da);
    }
    if (certificatore || c.codiceModello == QLatin1String("FVG")) salva();
    return;
  }
  const int perPagina = std::max(c.conteggi[0], 1);
  int sullaPagina = 0;
  while (SoggettoPratica* s = prossimo()) {
    const int da = campi.numeroRighe();
    richiedente(r, *s, ++sullaPagina);
    SegnaCollocato(c, *s, da);
    // Clearing the pointer after use keeps the certifier to the first page, whatever the number of
    // applicants.
    if (certificatore) {
      const int daTecnico = campi.numeroRighe();
      righeTecnico(r, *certificatore);
      SegnaCollocato(c, *certificatore, daTecnico);
      certificatore = nullptr;
    }
    // The page stays open only while there is room and someone is waiting. With three places and
    // five applicants, this saves pages of three and two.
    if (sullaPagina < perPagina && prossimo()) continue;
    salva();
    sullaPagina = 0;
  }
}

}  // namespace permits
