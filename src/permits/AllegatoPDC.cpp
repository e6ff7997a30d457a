/*
 * Turns each subject handed out by the shared pager into rows of titled fields for the page being
 * built. The entry point fills a set of rules with the room per page, a placement test and two
 * writers, then leaves the loop, the marking and the saving to PagineSoggetti. The subject writer
 * picks one of three block writers by role, and they all put their rows in c.campi through the
 * small Righe functor, which finds the titles by row name. The closing writer adds place and date
 * once the page's subjects are in.
 */
#include "permits/AllegatoPDC.h"

#include "permits/AllegatoSoggetti.h"
#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("allegato_pdc");

struct Righe {
  Campi& campi;
  QString slot;  // "@n" of the firm rows
  void operator()(const QString& riga, const QString& valore, bool maiuscolo) const {
    // The slot goes into the title lookup only: firm 2's tax code takes the titles of
    // "IMPRESA_CODFIS@2" while its key comes from the plain name. For applicants the slot is
    // already part of the row name and this suffix is empty.
    campi.aggiungi(ChiaveRiga(riga), TitoliRiga(Blocco, riga + slot), valore, maiuscolo);
  }
  // Lazio's boxes: one row per character, "prefix" + position (+ suffix).
  void caselle(const QString& chiave, const QString& testo, int massimo, const char* prefisso, const char* suffisso = "",
               const QString& dato = {}) const {
    AggiungiCampiCarattere(campi, chiave, testo, massimo, QLatin1String(prefisso), 1, {}, QLatin1String(suffisso), dato);
  }
};

// Lazio's box prefixes of a technician block: tax code, province of birth, birth date,
// province and postcode of residence, studio province and postcode, register number.
struct CaselleTecnico {
  const char *cf, *prNascita, *data, *prResidenza, *capResidenza, *prStudio, *capStudio, *numero;
};
// Each of the five blocks has its own run numbers, so blocks on the same page do not share a box:
// the residence postcode of role 4 fills the cap9_ run from position 1 to 5. Roles 7 to 16 all
// land in the default block.
CaselleTecnico caselleTecnico(int ruolo) {
  switch (ruolo) {
    case 3: return {"cf6_", "pr11_", "data18_", "pr12_", "cap7_", "pr13_", "cap8_", "num2_"};
    case 4: return {"cf7_", "pr14_", "data19_", "pr15_", "cap9_", "pr16_", "cap10_", "num3_"};
    case 5: return {"cf8_", "pr17_", "data20_", "pr18_", "cap11_", "pr19_", "cap12_", "num4_"};
    case 6: return {"cf9_", "pr20_", "data21_", "pr21_", "cap13_", "pr22_", "cap14_", "num5_"};
    default: return {"cf10_", "pr23_", "data22_", "pr24_", "cap15_", "pr25_", "cap16_", "num6_"};
  }
}

// collocabile tests the same prefixes that tecnico writes with, so a new role block has to be
// added here, in caselleTecnico and among the rows of Blocco together.
QString prefisso(int ruolo) {
  switch (ruolo) {
    case 3: return QStringLiteral("PROG_OPERE_ARCH_");
    case 4: return QStringLiteral("DIR_OPERE_ARCH_");
    case 5: return QStringLiteral("PROG_OPERE_STRUT_");
    case 6: return QStringLiteral("DIR_OPERE_STRUT_");
    default: return QStringLiteral("ALTRI_TEC_");
  }
}

// The slot must be 1 to 3: it numbers the row names and, less one, indexes the box tables without
// a check.
void richiedente(const Righe& r, const SoggettoPratica& s, int slot) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const QString n = QString::number(slot);
  const auto w = [&](const char* campo, const QString& valore, bool su = true, const char* variante = "") {
    r(QStringLiteral("SOGGETTI_") + QLatin1String(campo) + n + QLatin1String(variante), valore, su);
  };
  // Slot 2 reads element 1, so its tax code goes to the cf4_ run. Taking the table as an array of
  // exactly three makes the compiler refuse one that lacks a slot.
  const auto b = [&](const char* campo, const QString& valore, int massimo, const char* const (&prefissi)[3]) {
    r.caselle(QStringLiteral("SOGGETTI_") + QLatin1String(campo) + n, valore, massimo, prefissi[slot - 1]);
  };
  static const char* const cf[] = {"cf3_", "cf4_", "cf5_"}, *prN[] = {"pr5_", "pr7_", "pr9_"},
                           *data[] = {"data15_", "data16_", "data17_"}, *prR[] = {"pr6_", "pr8_", "pr10_"},
                           *cap[] = {"cap4_", "cap5_", "cap6_"};
  w("NOMINATIVO", s.nominativo());
  w("CODFIS", t("CODFIS"));
  b("CODFIS", t("CODFIS"), 16, cf);
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  b("PROVNASCITA", t("PDINAS"), 2, prN);
  w("NAZIONENASCITA", d.nazioneNascita);
  // Without a valid date all three rows are left out. The plain row is compact and the "#barre"
  // one has slashes, each with its own titles.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    b("DATANASCITA", DataCompatta(nascita), 8, data);
    w("DATANASCITA", DataConBarre(nascita), true, "#barre");
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  b("PROVRESIDENZA", t("PDIRES"), 2, prR);
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  b("CAPRESIDENZA", t("CAPDIRES"), 5, cap);
  w("EMAIL", d.email, false);
  w("PEC", t("PEC"), false);
  w("TEL", d.telefonoUfficio, false);
  w("CELL", d.cellulare, false);
}

void tecnico(const Righe& r, const SoggettoPratica& s) {
  const QString pre = prefisso(s.tipo);
  const CaselleTecnico k = caselleTecnico(s.tipo);
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  // The designer's tick stands for the works director too: roles 4 and 6 with the same flag get no
  // block at all.
  if ((s.tipo == 3 || s.tipo == 5) && s.progettistaDirettore) r(pre + QStringLiteral("CHECK"), QStringLiteral("Yes"), false);
  // Roles 7 to 16 share one block, so the form has to say in words which task this technician has.
  if (s.tipo >= 7) {
    QString incarico;
    DescrizioneRuoloTecnico(s.tipo, incarico);
    r(QStringLiteral("ALTRI_TEC_INCARICO"), incarico, true);
  }
  // RigheTecnico supplies bare field names and the lambda puts the role's prefix in front, so one
  // list of fields serves all five blocks.
  RigheTecnico(s, [&](const char* campo, const QString& valore, bool su) { r(pre + QLatin1String(campo), valore, su); });
  const QDate nascita = s.data(QStringLiteral("DDINAS"));
  if (nascita.isValid()) r(pre + QStringLiteral("DATANASCITA#barre"), DataConBarre(nascita), true);
  // What does not fit is told with whose datum it was.
  const QString di = QStringLiteral(" di ") + QLocale(QLocale::Italian, QLocale::Italy).toUpper(s.nominativo());
  const auto b = [&](const char* campo, const QString& valore, int massimo, const char* lazio) {
    r.caselle(pre + QLatin1String(campo), valore, massimo, lazio, "", DatoCampo(QLatin1String(campo)) + di);
  };
  b("CODFIS", t("CODFIS"), 16, k.cf);
  b("PROVNASCITA", t("PDINAS"), 2, k.prNascita);
  if (nascita.isValid()) b("DATANASCITA", DataCompatta(nascita), 8, k.data);
  b("PROVRESIDENZA", t("PDIRES"), 2, k.prResidenza);
  b("CAPRESIDENZA", t("CAPDIRES"), 5, k.capResidenza);
  b("PROVSTUDIO", t("PSEDELEG"), 2, k.prStudio);
  b("CAPSTUDIO", t("CAPSEDELEG"), 5, k.capStudio);
  b("NUMORDINE", t("NUMEROALBO"), 5, k.numero);
}

// The representative is looked up in l, since the firm holds only a code. The slot must be 1 to 3,
// because it indexes the Lazio table below without a check.
void impresa(const Righe& r, SoggettiPratica& l, const SoggettoPratica& s, int slot) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const char* campo, const QString& valore, bool su = true) { r(QStringLiteral("IMPRESA_") + QLatin1String(campo), valore, su); };
  // Lazio's boxes of the slot: firm tax code, chamber province, register number, seat
  // province and postcode, representative's tax code, province of birth, birth date.
  static const char* const lazio[3][8] = {{"cf13_", "pr31_", "num9_", "pr32_", "cap20_", "cf14_", "pr33_", "data24_"},
                                          {"cf15_", "pr34_", "num10_", "pr35_", "cap21_", "cf16_", "pr36_", "data25_"},
                                          {"cf17_", "pr37_", "num11_", "pr38_", "cap22_", "cf18_", "pr39_", "data26_"}};
  const char* const* k = lazio[slot - 1];
  // i is the column of the table above, in the order its comment gives: 0 is the firm's tax code,
  // 5 the representative's. A wrong index would put the text in another datum's boxes.
  const auto b = [&](const char* campo, const QString& valore, int massimo, int i, const char* suffisso = "") {
    r.caselle(QStringLiteral("IMPRESA_") + QLatin1String(campo), valore, massimo, k[i], suffisso);
  };
  w("RAGSOC", t("COGNOME-RAGSOC"));
  w("CODFIS", t("CODFIS"));
  b("CODFIS", t("CODFIS"), 16, 0);
  w("CCIAA", t("TRIBUNALE"));
  // The chamber is stored as a town name, so its province comes from the municipality lookup; when
  // the name is not found both province rows are left out.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) {
    w("CCIAAPROV", c->provincia);
    b("CCIAAPROV", c->provincia, 5, 1);
  }
  w("CCIAANUM", t("REGIMP"));
  b("CCIAANUM", t("REGIMP"), 7, 2);
  // These fields have the same name in the subject and in the form's rows, so one list serves for
  // both.
  for (const char* campo : {"LSEDELEG", "PSEDELEG", "NAZIONESEDELEG", "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG"}) w(campo, t(campo));
  b("PSEDELEG", t("PSEDELEG"), 2, 3);
  b("CAPSEDELEG", t("CAPSEDELEG"), 5, 4);
  // A code of zero or less, or one that finds no subject, leaves rl null and the representative's
  // rows out.
  const qint64 legale = s.intero(QStringLiteral("IDLEGALE"));
  if (const SoggettoPratica* rl = legale > 0 ? l.perCodice(legale) : nullptr) {
    const auto lt = [rl](const char* f) { return rl->testo(QLatin1String(f)); };
    w("NOMINATIVOLEGALE", rl->nominativo());
    w("CODFISLEGALE", lt("CODFIS"));
    b("CODFISLEGALE", lt("CODFIS"), 16, 5);
    w("LUOGONASCITALEGALE", lt("LDINAS"));
    w("PROVNASCITALEGALE", lt("PDINAS"));
    // In the third slot the box name ends in B after the position, as in pr39_1B; the other two
    // slots have no suffix.
    b("PROVNASCITALEGALE", lt("PDINAS"), 2, 6, slot == 3 ? "B" : "");
    w("NAZIONENASCITALEGALE", PreparaDatiSoggetto(*rl).nazioneNascita);
    if (const QDate nascita = rl->data(QStringLiteral("DDINAS")); nascita.isValid()) {
      // Here the plain row is the one with slashes and "#compatta" the bare one, the reverse of
      // the applicant's block.
      w("DATANASCITALEGALE", DataConBarre(nascita));
      w("DATANASCITALEGALE#compatta", DataCompatta(nascita));
      b("DATANASCITALEGALE", DataCompatta(nascita), 8, 7);
    }
    w("TELEFONOLEGALE", lt("TELUFF1"));
    w("FAXLEGALE", lt("FAXUFF"));
    w("CELLULARELEGALE", lt("CELLULARE1"));
    // There is one address row: the certified address wins and the ordinary one is used when that
    // is empty.
    w("EMAILLEGALE", !lt("PEC").isEmpty() ? lt("PEC") : lt("EMAIL1"), false);
  }
  // The writer itself is handed over, so the rows sent through it take this slot's titles.
  RigheEntiImpresa(s, r, false);
}

// Whether the family's template has a place for the subject's block (a title still unknown counts).
bool collocabile(int famiglia, const SoggettoPratica& s) {
  // The role picks the row prefix, and one matching row with a title for this family is enough.
  // SOGGETTI_COMUNE is kept out of the test because it starts like an applicant's row yet belongs
  // to the page: counting it would accept applicants in a template without any applicant field.
  const QString pre = s.tipo == 1 ? QStringLiteral("SOGGETTI_") : s.tipo == 17 ? QStringLiteral("IMPRESA_") : prefisso(s.tipo);
  for (const QString& riga : RigheBlocco(Blocco))
    if (riga.startsWith(pre) && riga != QLatin1String("SOGGETTI_COMUNE") && !TitoliRiga(Blocco, riga)[std::size_t(famiglia)].isEmpty())
      return true;
  return false;
}

}  // namespace

void StampaAllegatoSoggettiPDC(ContestoModello& c) {
  const SoggettoPratica* firmatario = FirmatarioAllegato(*c.soggetti);  // once for every page
  const db::Table& p = *c.pratiche;
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  const QString comune = !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE"));
  RegolePagine regole;
  // The firms' count comes first here and the applicants' second, the reverse of
  // StampaAllegatoSoggetti. A count of 0 or less becomes 1, so that a page can take at least one
  // subject of either kind and the paging moves on.
  regole.imprese = std::max(c.conteggi[0], 1);
  regole.richiedenti = std::max(c.conteggi[1], 1);
  regole.collocabile = [&c](const SoggettoPratica& s) { return collocabile(c.famiglia, s); };
  regole.compila = [&c, &comune](SoggettoPratica& s, int slotRichiedente, int slotImpresa) {
    const Righe r{*c.campi, {}};
    // The town is written with each subject, even a director who then gets no block.
    r(QStringLiteral("SOGGETTI_COMUNE"), comune, true);
    // Roles 4 and 6 flagged as designers too return without a block, yet the pager still marks
    // them as placed; otherwise they would keep asking for another page.
    if (s.tipo == 1 && slotRichiedente <= 3) richiedente(r, s, slotRichiedente);
    else if (s.tipo == 17 && slotImpresa <= 3) impresa(Righe{*c.campi, QStringLiteral("@%1").arg(slotImpresa)}, *c.soggetti, s, slotImpresa);
    else if ((s.tipo == 4 || s.tipo == 6) && s.progettistaDirettore) return;  // the designer's box says it
    else if (s.tipo >= 3 && s.tipo <= 16) tecnico(r, s);
  };
  regole.intestazione = [&c, firmatario] {
    const Righe r{*c.campi, {}};
    // Without a signatory the place and the date stay blank on every page.
    if (!firmatario) return;
    const QString luogo = LuogoFirmatario(*firmatario);
    const QDate oggi = shared::Oggi();
    r(QStringLiteral("LUOGO"), luogo, false);
    r(QStringLiteral("LUOGO#estesa"), luogo + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
    r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  };
  PagineSoggetti(c, regole);
}

}  // namespace permits
