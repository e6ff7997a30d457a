/*
 * Builds the annex by handing the shared pager a placement test by role alone and a writer for one
 * subject. The writer puts the page's header rows in first, then branches on the role: applicant,
 * firm or professional. Company applicants and firms hold only a code for their representative, so
 * both look for that person among the subjects not yet placed. Because the search depends on the
 * placed marks, the order in which subjects are placed decides whether the representative is
 * found. Every row passes through riga, and the "#cal" names give Calabria's form its own values
 * beside the plain ones.
 */
#include "permits/AllegatoSCIAAlternativa.h"

#include "permits/AllegatoSoggetti.h"
#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

namespace permits {

namespace {

const QString Blocco = QStringLiteral("allegato_scia_alternativa");

// The full name, variant included, selects the titles; the key is derived from it by ChiaveRiga.
void riga(Campi& campi, const QString& nome, const QString& valore, bool maiuscolo) {
  campi.aggiungi(ChiaveRiga(nome), TitoliRiga(Blocco, nome), valore, maiuscolo);
}

// The first row not yet placed with a subject code, whatever its role.
const SoggettoPratica* nonCollocato(SoggettiPratica& l, qint64 codice, const SoggettoPratica* escluso) {
  // A code of zero or less means that no representative is given; without this test it could match
  // a row whose own code is unset.
  if (codice <= 0) return nullptr;
  // The exclusion keeps a company whose representative code equals its own from being taken for
  // its own representative. A subject already placed is passed over, so callers must cope with
  // null.
  for (const SoggettoPratica* x : l.ordineStampato())
    if (x->stampato == 0 && x->codice == codice && x != escluso) return x;
  return nullptr;
}

// Serves a natural person and a company's representative alike: for the latter the caller passes
// the representative's row, and the same SOGGETTI_ rows are written.
void persona(Campi& campi, const SoggettoPratica& s) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const char* k, const QString& v, bool su = true) { riga(campi, QStringLiteral("SOGGETTI_") + QLatin1String(k), v, su); };
  w("NOMINATIVO", s.nominativo());
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  w("NAZIONENASCITA", d.nazioneNascita);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    w("DATANASCITA#cal", DataConBarre(nascita));
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  w("PEC", d.email, false);
  w("TELEFONO", d.telefono);
}

void professionista(Campi& campi, const SoggettoPratica& s) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const QString pre = s.tipo == 3   ? QStringLiteral("PROG_OPERE_ARCH_")
                      : s.tipo == 4 ? QStringLiteral("DIR_OPERE_ARCH_")
                      : s.tipo == 5 ? QStringLiteral("PROG_OPERE_STRUT_")
                      : s.tipo == 6 ? QStringLiteral("DIR_OPERE_STRUT_")
                                    : QStringLiteral("ALTRI_TEC_");
  const auto w = [&](const char* k, const QString& v, bool su = true) { riga(campi, pre + QLatin1String(k), v, su); };
  // The tick on the designer's block replaces the director's: flagged subjects of role 4 or 6 do
  // not reach this function.
  if ((s.tipo == 3 || s.tipo == 5) && s.progettistaDirettore) {
    w("CHECK", QStringLiteral("Yes"), false);
    // The structural box of Calabria's form takes "Yes", the architectural one "Sì".
    w("CHECK#cal", s.tipo == 3 ? QStringLiteral("Sì") : QStringLiteral("Yes"), false);
  }
  // Roles 7 to 16 share the ALTRI_TEC_ block, so the task is spelled out to tell them apart.
  if (s.tipo >= 7) {
    QString incarico;
    DescrizioneRuoloTecnico(s.tipo, incarico);
    w("INCARICO", incarico);
  }
  w("NOMINATIVO", s.nominativo());
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  w("NAZIONENASCITA", d.nazioneNascita);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    // Both rows are compact here, unlike the applicant's, whose Calabria row has slashes.
    w("DATANASCITA#cal", DataCompatta(nascita));
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  w("LUOGOSTUDIO", t("LSEDELEG"));
  w("PROVSTUDIO", t("PSEDELEG"));
  w("NAZIONESTUDIO", d.nazioneSede);
  w("INDIRIZZOSTUDIO", t("ISEDELEG"));
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"));
  w("CAPSTUDIO", t("CAPSEDELEG"));
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")));
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")));
  w("NUMORDINE", t("NUMEROALBO"));
  w("TELEFONO", d.telefonoUfficio);
  w("FAX", t("FAXUFF"));
  w("CELLULARE", d.cellulare);
  w("EMAIL", d.email, false);
}

void impresa(Campi& campi, SoggettiPratica& l, const SoggettoPratica& s) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const QString& k, const QString& v, bool su = true) { riga(campi, QStringLiteral("IMPRESA_") + k, v, su); };
  w(QStringLiteral("RAGSOC"), t("COGNOME-RAGSOC"));
  w(QStringLiteral("CODFIS"), t("CODFIS"));
  w(QStringLiteral("CCIAA"), t("TRIBUNALE"));
  // The province comes from looking the chamber's town up by name; an unknown name leaves the row
  // out.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) w(QStringLiteral("CCIAAPROV"), c->provincia);
  w(QStringLiteral("CCIAANUM"), t("REGIMP"));
  for (const char* k : {"LSEDELEG", "PSEDELEG", "NAZIONESEDELEG", "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG"})
    w(QLatin1String(k), t(k));
  // When the representative is not found, the firm's block is simply written without these rows.
  if (const SoggettoPratica* r = nonCollocato(l, s.intero(QStringLiteral("IDLEGALE")), &s)) {
    const auto lt = [r](const char* f) { return r->testo(QLatin1String(f)); };
    w(QStringLiteral("NOMINATIVOLEGALE"), r->nominativo());
    w(QStringLiteral("CODFISLEGALE"), lt("CODFIS"));
    w(QStringLiteral("LUOGONASCITALEGALE"), lt("LDINAS"));
    w(QStringLiteral("PROVNASCITALEGALE"), lt("PDINAS"));
    w(QStringLiteral("NAZIONENASCITALEGALE"), PreparaDatiSoggetto(*r).nazioneNascita);
    if (const QDate nascita = r->data(QStringLiteral("DDINAS")); nascita.isValid()) {
      w(QStringLiteral("DATANASCITALEGALE"), DataCompatta(nascita));
      w(QStringLiteral("DATANASCITALEGALE#cal"), DataCompatta(nascita));
    }
    w(QStringLiteral("TELEFONOLEGALE"), lt("TELUFF1"));
    w(QStringLiteral("FAXLEGALE"), lt("FAXUFF"));
    w(QStringLiteral("CELLULARELEGALE"), lt("CELLULARE1"));
    w(QStringLiteral("EMAILLEGALE"), !lt("PEC").isEmpty() ? lt("PEC") : lt("EMAIL1"), false);
  }
  for (const auto& [gruppo, elenco] : RegistrazioniImpresa) {
    // The first field of a group decides for all of it: when it is empty, neither the tick nor the
    // other fields are written. It is read without a check, so a group needs at least one field.
    if (t(*elenco.begin()).isEmpty()) continue;
    const QString casella = QStringLiteral("IMPRESA") + QLatin1String(gruppo) + QStringLiteral("_CHECK");
    riga(campi, casella, QStringLiteral("Yes"), false);
    riga(campi, casella + QStringLiteral("#cal"), QStringLiteral("Sì"), false);
    for (const char* k : elenco) w(QLatin1String(k), t(k));
  }
}

}  // namespace

void CompilaSoggettoSCIAAlternativa(ContestoModello& c, SoggettoPratica& s, const SoggettoPratica* firmatario) {
  Campi& campi = *c.campi;
  const db::Table& p = *c.pratiche;
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  // The building's town fills in when the technical office has no name of its own.
  riga(campi, QStringLiteral("COMUNE"), !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE")), true);
  if (firmatario)
    riga(campi, QStringLiteral("LUOGO"), LuogoFirmatario(*firmatario) + QStringLiteral(", li ") + shared::DataEstesa(shared::Oggi()),
         false);
  if (s.tipo == 1) {
    // A representative code of 1 or more marks the applicant as a company: its name and tax code
    // go to the firm's rows, and the personal rows describe the representative. If that person has
    // been placed already, only the firm's rows appear.
    if (const qint64 legale = s.intero(QStringLiteral("IDLEGALE")); legale >= 1) {
      riga(campi, QStringLiteral("SOGGETTI_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
      riga(campi, QStringLiteral("SOGGETTI_DITTA_RAGIONE"), s.testo(QStringLiteral("COGNOME-RAGSOC")), true);
      const QString cf = s.testo(QStringLiteral("CODFIS"));
      // The tax code goes first in this row, and the VAT number is used only when the tax code is
      // empty.
      riga(campi, QStringLiteral("TITOLARE_DITTA_PIVA"), !cf.isEmpty() ? cf : s.testo(QStringLiteral("PIVA")), true);
      if (const SoggettoPratica* r = nonCollocato(*c.soggetti, legale, &s)) persona(campi, *r);
    } else {
      persona(campi, s);
    }
  } else if (s.tipo == 17) {
    impresa(campi, *c.soggetti, s);
  } else if (s.tipo >= 3 && s.tipo <= 16 && !((s.tipo == 4 || s.tipo == 6) && s.progettistaDirettore)) {
    professionista(campi, s);
  }
}

void StampaAllegatoSoggettiSCIAAlternativa(ContestoModello& c) {
  RegolePagine regole;
  regole.richiedenti = std::max(c.conteggi[0], 1);
  regole.imprese = 1;
  // Roles 1 and 3 to 17 are exactly those the pager has a branch for, so whatever is accepted here
  // is placed in the end. The template's titles are not consulted.
  regole.collocabile = [](const SoggettoPratica& s) { return s.tipo == 1 || (s.tipo >= 3 && s.tipo <= 17); };
  const SoggettoPratica* firmatario = FirmatarioAllegato(*c.soggetti);
  // The slots are dropped because the row names here carry no number. No closing writer is set
  // either: the header goes in with each subject.
  regole.compila = [&](SoggettoPratica& s, int, int) { CompilaSoggettoSCIAAlternativa(c, s, firmatario); };
  PagineSoggetti(c, regole);
}

}  // namespace permits
