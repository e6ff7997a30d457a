/*
 * Lays out the subjects of a permit form, applicants, technicians and building firms, on a generic
 * annex. CompilaSoggettoAllegato writes one subject, choosing the row prefix from its role, and
 * StampaAllegatoSoggettiGenerico gathers the page limits and callbacks into RegolePagine and
 * passes them to PagineSoggetti. Through those callbacks collocabile decides whether the template
 * has room for a subject, and chiudiPagina adds the office, place and date rows. All rows end up
 * in the Campi of the context, and the signatory is chosen once so that each page carries the same
 * one.
 */
#include "permits/AllegatoGenerico.h"

#include "permits/AllegatoRegionale.h"
#include "permits/AllegatoSoggetti.h"
#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

namespace permits {

namespace {

const QString Blocco = QStringLiteral("allegato_generico");
// Page rows live in their own block, so collocabile, which searches Blocco, does not mistake them
// for a subject's rows.
const QString BloccoPagina = QStringLiteral("allegato_generico_pagina");

using Righe = ScriviRighe;

// Emilia-Romagna and Veneto have no structural blocks: those professionals are written
// as other technicians there.
bool strutturaliComeAltri(const QString& famiglia) { return famiglia == QLatin1String("EMR") || famiglia == QLatin1String("VEN"); }

// Maps a role to the prefix of its rows. Role 5 gives "PROG_OPERE_STRUT_", but "ALTRI_TEC_" when
// comeAltri is set, which is also the result for any role not listed. collocabile and
// CompilaSoggettoAllegato both depend on this choice, so they agree on where a technician goes.
QString prefisso(int ruolo, bool comeAltri) {
  if (ruolo == 3) return QStringLiteral("PROG_OPERE_ARCH_");
  if (ruolo == 4) return QStringLiteral("DIR_OPERE_ARCH_");
  if (ruolo == 5 && !comeAltri) return QStringLiteral("PROG_OPERE_STRUT_");
  if (ruolo == 6 && !comeAltri) return QStringLiteral("DIR_OPERE_STRUT_");
  return QStringLiteral("ALTRI_TEC_");
}

void tecnico(const Righe& r, const SoggettoPratica& s, const QString& pre) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const char* campo, const QString& valore, bool su) { r(pre + QLatin1String(campo), valore, su); };
  // The common technician rows come first, under the prefix passed in; the rows below add the
  // regional variants under that same prefix.
  RigheTecnico(s, w);
  // Friuli's split name and its two mails; Tuscany's and Calabria's slashed birth date.
  w("COGNOME", t("COGNOME-RAGSOC").trimmed(), true);
  w("NOME", t("NOME").trimmed(), true);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) w("DATANASCITA#barre", DataConBarre(nascita), true);
  w("EMAILNOPEC", PreparaDatiSoggetto(s, true).emailOrdinaria, false);
  w("PEC", t("PEC"), false);
}

void legaleImpresa(const Righe& r, const SoggettoPratica& l) {
  const auto t = [&l](const char* f) { return l.testo(QLatin1String(f)); };
  const auto w = [&](const char* campo, const QString& valore, bool su = true) {
    r(QStringLiteral("IMPRESA_") + QLatin1String(campo), valore, su);
  };
  w("NOMINATIVOLEGALE", l.nominativo());
  w("COGNOMELEGALE", t("COGNOME-RAGSOC").trimmed());
  w("NOMELEGALE", t("NOME").trimmed());
  w("CODFISLEGALE", t("CODFIS"));
  w("LUOGONASCITALEGALE", t("LDINAS"));
  w("PROVNASCITALEGALE", t("PDINAS"));
  w("NAZIONENASCITALEGALE", PreparaDatiSoggetto(l).nazioneNascita);
  // Neither form of the birth date is written when it is invalid.
  if (const QDate nascita = l.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITALEGALE", DataCompatta(nascita));
    w("DATANASCITALEGALE#barre", DataConBarre(nascita));
  }
  w("TELEFONOLEGALE", t("TELUFF1"));
  w("FAXLEGALE", t("FAXUFF"));
  w("CELLULARELEGALE", t("CELLULARE1"));
  w("EMAILLEGALE", !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  // Friuli's own fields: the certified mail and the ordinary one.
  w("PECLEGALE", t("PEC"), false);
  w("EMAILLEGALE#fvg", t("EMAIL1"), false);
}

// Writes the firm's rows and, when it has a representative, that person's too. Both sets share the
// "IMPRESA_" prefix and are told apart by the LEGALE ending.
void impresa(const Righe& r, SoggettiPratica& l, const SoggettoPratica& s) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto w = [&](const char* campo, const QString& valore, bool su = true) {
    r(QStringLiteral("IMPRESA_") + QLatin1String(campo), valore, su);
  };
  w("RAGSOC", t("COGNOME-RAGSOC"));
  // The "#uno" rows serve a single box for either code: the tax code if there is one, otherwise
  // the VAT number. The two rows after it carry both codes separately, even when empty.
  if (!t("CODFIS").isEmpty()) w("CODFIS#uno", t("CODFIS"));
  else w("PIVA#uno", t("PIVA"));
  w("CODFIS", t("CODFIS"));
  w("PIVA", t("PIVA"));
  w("CCIAA", t("TRIBUNALE"));
  // The province is derived by looking up the TRIBUNALE text as a municipality; if the lookup
  // finds none, the row is not written.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) w("CCIAAPROV", c->provincia);
  w("CCIAANUM", t("REGIMP"));
  // Here the subject's field and the annex row share the same name, so one list serves both.
  for (const char* campo : {"LSEDELEG", "PSEDELEG", "NAZIONESEDELEG", "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG"})
    w(campo, t(campo));
  w("PEC", d.email, false);
  w("TELEFONO", d.telefono);
  // Both steps must succeed: a positive code, and a subject found under it. Otherwise the firm
  // appears without a representative.
  if (const qint64 legale = s.intero(QStringLiteral("IDLEGALE")); legale > 0)
    if (const SoggettoPratica* rappresentante = l.perCodice(legale)) legaleImpresa(r, *rappresentante);
  RigheEntiImpresa(s, r, true);
}

void parte(ContestoModello& c, const Righe& r, const SoggettoPratica& s, int slot) {
  // Below 1 there is no representative and the applicant's own data fill the slot. Otherwise the
  // company gets its quality, name and code rows, and the representative takes the slot in its
  // place.
  const qint64 legale = s.intero(QStringLiteral("IDLEGALE"));
  if (legale < 1) {
    CompilaRichiedenteAllegato(c, *c.campi, s, slot);
    return;
  }
  r(QStringLiteral("SOGGETTI_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
  r(QStringLiteral("SOGGETTI_DITTA_RAGIONE"), s.testo(QStringLiteral("COGNOME-RAGSOC")), true);
  const QString cf = s.testo(QStringLiteral("CODFIS"));
  // The tax code comes first and the VAT number stands in when it is empty.
  r(QStringLiteral("TITOLARE_DITTA_PIVA"), !cf.isEmpty() ? cf : s.testo(QStringLiteral("PIVA")), true);
  if (const SoggettoPratica* rappresentante = c.soggetti->perCodice(legale))
    CompilaRichiedenteAllegato(c, *c.campi, *rappresentante, slot);
}

// Whether a subject's block has a place in the family's template (a title still unknown counts).
bool collocabile(const ContestoModello& c, const SoggettoPratica& s) {
  const bool comeAltri = strutturaliComeAltri(c.codiceModello);
  QString pre;
  // Applicants return before the search because their rows are not in the block scanned below.
  if (s.tipo == 1) return true;  // the applicant rows of the regional block
  if (s.tipo == 17) pre = QStringLiteral("IMPRESA_");
  else pre = prefisso(s.tipo, comeAltri);
  // One titled row with the prefix is enough. For a structural designer in Veneto the prefix is
  // "ALTRI_TEC_", so the answer depends on the rows for other technicians.
  for (const QString& riga : RigheBlocco(Blocco))
    if (riga.startsWith(pre) && !TitoliRiga(Blocco, riga)[std::size_t(c.famiglia)].isEmpty()) return true;
  return false;
}

void chiudiPagina(const ContestoModello& c, const SoggettoPratica* firmatario) {
  const Righe r{*c.campi, BloccoPagina};
  // The box for the document type is ticked only if the type is set and the block really lists a
  // row for it, so a type without a box writes nothing.
  if (const QString tipo = QStringLiteral("TIPO_DOCUMENTO#") + c.tipo; !c.tipo.isEmpty() && RigheBlocco(BloccoPagina).contains(tipo))
    r(tipo, QStringLiteral("Yes"), false);
  const db::Table& p = *c.pratiche;
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  const QString comune = !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE"));
  r(QStringLiteral("SUE_COMUNE"), comune, true);
  r(QStringLiteral("SUE_COMUNE#2"), comune, true);
  r(QStringLiteral("COMUNE_EMAIL"), p.text(QStringLiteral("UFFICIOTECNICOPEC")), true);
  // The municipality rows are written in any case; those below need a signatory.
  if (!firmatario) return;
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), LuogoFirmatario(*firmatario) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  const bool persona = firmatario->testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA");
  // The residence town goes into one of two alternative rows, depending on whether the signatory
  // is a natural person.
  r(persona ? QStringLiteral("LUOGO#persona") : QStringLiteral("LUOGO#altro"), firmatario->testo(QStringLiteral("LDIRES")), true);
  r(QStringLiteral("TITOLARE_NOMINATIVO"), firmatario->nominativo(), true);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
}

}  // namespace

// Adds the rows of one subject to the current page. slotRichiedente matters for applicants only;
// the municipality row is written for each subject, before the role is looked at.
void CompilaSoggettoAllegato(ContestoModello& c, const SoggettoPratica& s, int slotRichiedente) {
  const Righe r{*c.campi, Blocco};
  const db::Table& p = *c.pratiche;
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  r(QStringLiteral("COMUNE"), !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE")), true);
  const bool comeAltri = strutturaliComeAltri(c.codiceModello);
  const int t = s.tipo;
  if (t == 1) {
    parte(c, r, s, slotRichiedente);
  } else if (t == 17) {
    impresa(r, *c.soggetti, s);
  } else if (t >= 3 && t <= 6 && prefisso(t, comeAltri) != QLatin1String("ALTRI_TEC_")) {
    // Roles 3 to 6 arrive here only if they have a prefix of their own. Role 6 in Emilia-Romagna
    // resolves to "ALTRI_TEC_", so it skips this branch and is written with the other technicians
    // below.
    const QString pre = prefisso(t, comeAltri);
    const bool progettista = t == 3 || t == 5;
    if (!progettista && s.progettistaDirettore) return;  // the designer's box says it
    // For a person who is both designer and director, the rows under role 3 or 5 carry the mark,
    // and the call for role 4 or 6 has already returned above. Two rows hold it because templates
    // may expect "Yes" or "On" as the value.
    if (progettista && s.progettistaDirettore) {
      r(pre + QStringLiteral("CHECK"), QStringLiteral("Yes"), false);
      r(pre + QStringLiteral("CHECK#on"), QStringLiteral("On"), false);
    }
    tecnico(r, s, pre);
  } else if (t != 2 && t != 18) {
    // Other technicians share one group of rows, so the description of the role, filled in by
    // DescrizioneRuoloTecnico, tells what each was engaged for. Types 2 and 18 are excluded and
    // get nothing beyond the municipality.
    QString incarico;
    DescrizioneRuoloTecnico(t, incarico);
    r(QStringLiteral("ALTRI_TEC_INCARICO"), incarico, true);
    tecnico(r, s, QStringLiteral("ALTRI_TEC_"));
  }
}

void StampaAllegatoSoggettiGenerico(ContestoModello& c) {
  const bool comeAltri = strutturaliComeAltri(c.codiceModello);
  const SoggettoPratica* firmatario = FirmatarioAllegato(*c.soggetti);  // once for every page
  RegolePagine regole;
  // At least one applicant per page, even if the configured count is zero, and one firm per page.
  regole.richiedenti = std::max(c.conteggi[0], 1);
  regole.imprese = 1;
  regole.strutturaliComeAltri = comeAltri;
  regole.paginaVuota = c.codiceModello == QLatin1String("FVG");
  // The callbacks hold c by reference, so the context must outlive their use; regole is local and
  // c belongs to the caller, which covers the call below.
  regole.collocabile = [&c](const SoggettoPratica& s) { return collocabile(c, s); };
  regole.compila = [&c](SoggettoPratica& s, int slotRichiedente, int) { CompilaSoggettoAllegato(c, s, slotRichiedente); };
  // The signatory pointer is copied into the callback, so each page closes with the one chosen
  // above, whatever is marked as placed in the meantime.
  regole.intestazione = [&c, firmatario] { chiudiPagina(c, firmatario); };
  PagineSoggetti(c, regole);
}

}  // namespace permits
