/*
 * Spreads the subjects of a permit over as many copies of an annex template as they need.
 * PagineSoggetti is the engine: it fills a page with the unplaced subjects the rules allow, marks
 * them, has the closing rows written, saves, and starts again until none is left. The rules come
 * in a RegolePagine, which StampaAllegatoSoggetti builds from the slots found in the title tables.
 * The shared state is c.campi, emptied for every page, and each subject's stampato mark. The block
 * writers send every field they know and drop those without a row in the tables, so one routine
 * serves different templates.
 */
#include "permits/AllegatoSoggetti.h"

#include "permits/RichiedentiModello.h"
#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <climits>

namespace permits {

namespace {

const QString BloccoPagina = QStringLiteral("allegato_pagina");
const QString BloccoRichiedente = QStringLiteral("allegato_richiedente");
const QString BloccoProfessionisti = QStringLiteral("allegato_professionisti");
const QString BloccoImpresa = QStringLiteral("allegato_impresa");

bool haRiga(const QString& blocco, const QString& riga) { return RigheBlocco(blocco).contains(riga); }

// Whether any row of a block whose name matches has a field (known or not) in the family.
bool conCampi(const QString& blocco, const QRegularExpression& righe, int famiglia) {
  for (const QString& r : RigheBlocco(blocco))
    if (righe.match(r).hasMatch() && !TitoliRiga(blocco, r)[std::size_t(famiglia)].isEmpty()) return true;
  return false;
}

// Slot 2 matches SOGGETTI_CODFIS2 and SOGGETTI_DATANASCITA2#barre. Letters alone before the digit,
// and "#" or the end after it, keep a longer number such as 12 from matching.
bool slotRichiedente(int slot, int famiglia) {
  return conCampi(BloccoRichiedente, QRegularExpression(QStringLiteral("^SOGGETTI_[A-Z]+%1(#|$)").arg(slot)), famiglia);
}
// Firm rows carry the slot at the very end, after any variant, as in IMPRESA_CODFIS#caselle@2.
bool slotImpresa(int slot, int famiglia) {
  return conCampi(BloccoImpresa, QRegularExpression(QStringLiteral("@%1$").arg(slot)), famiglia);
}
const char* prefissoProfessionista(int ruolo) {
  switch (ruolo) {
    case 3: return "PROG_OPERE_ARCH_";
    case 4: return "DIR_OPERE_ARCH_";
    case 5: return "PROG_OPERE_STRUT_";
    case 6: return "DIR_OPERE_STRUT_";
    default: return "ALTRI_TEC_";
  }
}
// One row with a title under the role's prefix is enough. Roles 7 to 16 share one prefix and so
// get the same answer.
bool bloccoProfessionista(int ruolo, int famiglia) {
  return conCampi(BloccoProfessionisti, QRegularExpression(QLatin1Char('^') + QLatin1String(prefissoProfessionista(ruolo))),
                  famiglia);
}

// Box number of character i (1-based) in the runs whose order is not plain.
using OrdineCaselle = int (*)(int);
int casellaDiritta(int i) { return i; }

// Writes the rows of one block: the key is the row's name up to "#" or "@".
struct Righe {
  Campi& campi;
  QString blocco;
  QString suffisso;  // "@n" of the company slots
  void operator()(const QString& riga, const QString& valore, bool su) const {
    // The suffix selects the titles of the firm's slot but stays out of the key.
    campi.aggiungi(ChiaveRiga(riga), TitoliRiga(blocco, riga + suffisso), valore, su);
  }
  // The Lazio and Campania boxes of a field, from its "#caselle" rows: a known run
  // "prefix|first" gives one row per character, an unknown one ("?") a single place.
  void caselle(const QString& riga, const QString& testo, int massimo, OrdineCaselle ordine = casellaDiritta,
               const QString& variante = QStringLiteral("#caselle"), int da = 1) const {
    const QString nome = riga + variante + suffisso;
    // A field without boxes in the block ends here, so callers need not ask first.
    if (!haRiga(blocco, nome)) return;
    const Titoli t = TitoliRiga(blocco, nome);
    const QString chiave = ChiaveRiga(riga);
    // da is 1-based: with da 13 and massimo 4, characters 13 to 16 are taken. A shorter text gives
    // fewer rows or none, and a longer one is cut.
    const QString parte = testo.mid(da - 1, massimo);
    for (const int f : {int(LAZ), int(CAM)}) {
      const QString cella = t[std::size_t(f)];
      if (cella.isEmpty()) continue;
      // A fresh set of titles with only this family's filled keeps the other families from
      // receiving single characters.
      Titoli ti;
      // Without "|" the box numbers are not known, and the whole piece goes under the one title.
      if (!cella.contains(QLatin1Char('|'))) {
        ti[std::size_t(f)] = cella;
        campi.aggiungi(chiave, ti, parte, true);
        continue;
      }
      const QString prefisso = cella.section(QLatin1Char('|'), 0, 0);
      const int primo = cella.section(QLatin1Char('|'), 1).toInt();
      for (int i = 1; i <= parte.size(); ++i) {
        // The run is shifted to start at its first box: with "x_|5" the text "AB" puts A in x_5
        // and B in x_6. The order function works on the character's place, before the shift.
        const int n = ordine(i) + primo - 1;
        ti[std::size_t(f)] = prefisso + QString::number(n);
        // The key takes the box number too, so the characters of one datum do not all share the
        // same key.
        campi.aggiungi(chiave + QString::number(n), ti, parte.mid(i - 1, 1), true);
      }
    }
  }
};

void richiedente(Campi& campi, const SoggettoPratica& s, int slot) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const Righe r{campi, BloccoRichiedente, {}};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const QString n = QString::number(slot);
  // The slot comes before the variant: slot 2 with "#barre" gives SOGGETTI_DATANASCITA2#barre. A
  // row the block does not have is skipped, so every field can be sent whatever the block holds.
  const auto w = [&](const char* campo, const QString& valore, bool su = true, const char* variante = "") {
    const QString riga = QStringLiteral("SOGGETTI_") + QLatin1String(campo) + n + QLatin1String(variante);
    if (haRiga(BloccoRichiedente, riga)) r(riga, valore, su);
  };
  const auto b = [&](const char* campo, const QString& valore, int massimo) {
    r.caselle(QStringLiteral("SOGGETTI_") + QLatin1String(campo) + n, valore, massimo);
  };
  w("NOMINATIVO", s.nominativo());
  w("COGNOME", t("COGNOME-RAGSOC"));
  w("NOME", t("NOME"));
  w("CODFIS", t("CODFIS"));
  if (slot == 1) {
    // This call writes characters 1 to 12 for either family that has the run, Lazio included,
    // which is why Lazio's last four are added by hand below. The next call takes characters 13 to
    // 16 and numbers them from the first box its own row gives.
    b("CODFIS", t("CODFIS"), 12);  // Campania's boxes come in two runs
    r.caselle(QStringLiteral("SOGGETTI_CODFIS1"), t("CODFIS"), 4, casellaDiritta, QStringLiteral("#caselle2"), 13);
    // Lazio's run is the first one, all sixteen boxes
    const Titoli laz = TitoliRiga(BloccoRichiedente, QStringLiteral("SOGGETTI_CODFIS1#caselle"));
    // The box number is the character's own place, so this supposes a Lazio run that begins at box
    // 1. An eleven-digit code ends before character 13 and adds nothing.
    if (const QString cella = laz[LAZ]; cella.contains(QLatin1Char('|')))
      for (int i = 13; i <= std::min<int>(16, int(t("CODFIS").size())); ++i) {
        Titoli ti;
        ti[LAZ] = cella.section(QLatin1Char('|'), 0, 0) + QString::number(i);
        campi.aggiungi(QStringLiteral("SOGGETTI_CODFIS1") + QString::number(i), ti, t("CODFIS").mid(i - 1, 1), true);
      }
  } else {
    b("CODFIS", t("CODFIS"), 16);
  }
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  b("PROVNASCITA", t("PDINAS"), 2);
  w("NAZIONENASCITA", d.nazioneNascita);
  // An invalid date leaves its plain row, its boxes and the variant with slashes out altogether.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    b("DATANASCITA", DataCompatta(nascita), 8);
    w("DATANASCITA", DataConBarre(nascita), true, "#barre");
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  b("PROVRESIDENZA", t("PDIRES"), 2);
  w("CAPRESIDENZA", t("CAPDIRES"));
  b("CAPRESIDENZA", t("CAPDIRES"), 5);
  w("PEC", t("PEC"), false);
  w("TEL", d.telefonoUfficio, false);
  w("EMAIL", d.email, false);
  w("CELL", d.cellulare, false);
  // One phone field: the office's, else the mobile.
  const QString riga = QStringLiteral("SOGGETTI_TEL") + n + QStringLiteral("#telefono");
  // The key is chosen together with the value, bypassing the writer: the one derived from the row
  // name would call a mobile number an office one.
  if (haRiga(BloccoRichiedente, riga))
    campi.aggiungi(!d.telefonoUfficio.isEmpty() ? QStringLiteral("SOGGETTI_TEL") + n : QStringLiteral("SOGGETTI_CELL") + n,
                   TitoliRiga(BloccoRichiedente, riga), !d.telefonoUfficio.isEmpty() ? d.telefonoUfficio : d.cellulare, false);
}

// Lazio's irregular runs: the architectural designer's tenth character in box "110",
// the architectural director's characters 12 to 16 in boxes 13 to 17.
int casellaProgettista(int i) { return i == 10 ? 110 : i; }
// Character 11 stays in box 11 and character 12 goes to box 13, so box 12 is left unused.
int casellaDirettore(int i) { return i >= 12 ? i + 1 : i; }

void professionista(Campi& campi, const SoggettoPratica& s) {
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const Righe r{campi, BloccoProfessionisti, {}};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const QString pre = QLatin1String(prefissoProfessionista(s.tipo));
  const auto w = [&](const char* campo, const QString& valore, bool su = true) {
    const QString riga = pre + QLatin1String(campo);
    if (haRiga(BloccoProfessionisti, riga)) r(riga, valore, su);
  };
  const auto b = [&](const char* campo, const QString& valore, int massimo) { r.caselle(pre + QLatin1String(campo), valore, massimo); };
  // Only the designer roles tick the box; it speaks for the director as well, whose flagged
  // subject is not sent here. Lazio's row takes "On" where the plain one takes "Yes".
  if (s.progettistaDirettore && (s.tipo == 3 || s.tipo == 5)) {
    w("CHECK", QStringLiteral("Yes"), false);
    w("CHECK#laz", QStringLiteral("On"), false);
  }
  // Roles 7 to 16 fill the same block, so the task is written out in words.
  if (s.tipo >= 7) {
    QString incarico;
    DescrizioneRuoloTecnico(s.tipo, incarico);
    w("INCARICO", incarico);
  }
  w("NOMINATIVO", s.nominativo());
  w("COGNOME", t("COGNOME-RAGSOC"));
  w("NOME", t("NOME"));
  const QString cf = t("CODFIS");
  w("CODFIS", cf);
  if (s.tipo == 3 || s.tipo == 4) {
    // The irregular orders are laid out for a full sixteen-character code, so one of another
    // length leaves the boxes blank and appears only in the plain row. The other roles have
    // straight runs and take a shorter code as it is.
    if (cf.size() == 16) r.caselle(pre + QStringLiteral("CODFIS"), cf, 16, s.tipo == 3 ? casellaProgettista : casellaDirettore);
  } else {
    b("CODFIS", cf, 16);
  }
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  b("PROVNASCITA", t("PDINAS"), 2);
  w("NAZIONENASCITA", d.nazioneNascita);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    b("DATANASCITA", DataCompatta(nascita), 8);
    w("DATANASCITA#barre", DataConBarre(nascita));
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  b("PROVRESIDENZA", t("PDIRES"), 2);
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  b("CAPRESIDENZA", t("CAPDIRES"), 5);
  w("LUOGOSTUDIO", t("LSEDELEG"));
  w("PROVSTUDIO", t("PSEDELEG"));
  b("PROVSTUDIO", t("PSEDELEG"), 2);
  w("NAZIONESTUDIO", d.nazioneSede);
  w("INDIRIZZOSTUDIO", t("ISEDELEG"));
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"));
  w("CAPSTUDIO", t("CAPSEDELEG"));
  b("CAPSTUDIO", t("CAPSEDELEG"), 5);
  // The name of the register and its province are both worked out from the one ALBO field.
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")));
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")));
  w("NUMORDINE", t("NUMEROALBO"));
  b("NUMORDINE", t("NUMEROALBO"), 5);
  w("TELEFONO", d.telefonoUfficio);
  w("FAX", t("FAXUFF"));
  w("CELLULARE", d.cellulare);
  w("EMAIL", d.email, false);
  w("PEC", t("PEC"), false);
}

// Lazio's third slot puts the representative's seventh character in box 17.
int casellaLegaleTerzo(int i) { return i == 7 ? 17 : i; }

void impresa(Campi& campi, SoggettiPratica& l, const SoggettoPratica& s, int slot) {
  const Righe r{campi, BloccoImpresa, QStringLiteral("@%1").arg(slot)};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const QString& campo, const QString& valore, bool su = true) {
    // The test has to add the slot suffix itself, while the writer adds it on its own: passing it
    // to both would look for a row ending in "@2@2".
    if (haRiga(BloccoImpresa, QStringLiteral("IMPRESA_") + campo + r.suffisso)) r(QStringLiteral("IMPRESA_") + campo, valore, su);
  };
  const auto b = [&](const char* campo, const QString& valore, int massimo, OrdineCaselle ordine = casellaDiritta) {
    r.caselle(QStringLiteral("IMPRESA_") + QLatin1String(campo), valore, massimo, ordine);
  };
  w(QStringLiteral("RAGSOC"), t("COGNOME-RAGSOC"));
  w(QStringLiteral("CODFIS"), t("CODFIS"));
  b("CODFIS", t("CODFIS"), 16);
  w(QStringLiteral("PIVA"), t("PIVA"));
  w(QStringLiteral("CCIAA"), t("TRIBUNALE"));
  // The chamber is given as a town name and its province is looked up; an unknown name leaves both
  // the row and the boxes out.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) {
    w(QStringLiteral("CCIAAPROV"), c->provincia);
    b("CCIAAPROV", c->provincia, 5);
  }
  w(QStringLiteral("CCIAANUM"), t("REGIMP"));
  b("CCIAANUM", t("REGIMP"), 7);
  w(QStringLiteral("LSEDELEG"), t("LSEDELEG"));
  w(QStringLiteral("PSEDELEG"), t("PSEDELEG"));
  b("PSEDELEG", t("PSEDELEG"), 2);
  w(QStringLiteral("NAZIONESEDELEG"), t("NAZIONESEDELEG"));
  w(QStringLiteral("ISEDELEG"), t("ISEDELEG"));
  w(QStringLiteral("NCIVICOSEDELEG"), t("NCIVICOSEDELEG"));
  w(QStringLiteral("CAPSEDELEG"), t("CAPSEDELEG"));
  b("CAPSEDELEG", t("CAPSEDELEG"), 5);

  // The representative: the first row not yet placed with its code, whatever its role.
  const SoggettoPratica* legale = nullptr;
  // Without a positive code there is no search. The firm itself is excluded in case the code is
  // its own, and a person already placed is passed over, which leaves the representative's rows
  // out.
  if (const qint64 codice = s.intero(QStringLiteral("IDLEGALE")); codice > 0)
    for (const SoggettoPratica* x : l.ordineStampato())
      if (x->stampato == 0 && x->codice == codice && x != &s) {
        legale = x;
        break;
      }
  if (legale) {
    const auto lt = [legale](const char* f) { return legale->testo(QLatin1String(f)); };
    w(QStringLiteral("NOMINATIVOLEGALE"), legale->nominativo());
    w(QStringLiteral("COGNOMELEGALE"), lt("COGNOME-RAGSOC"));
    w(QStringLiteral("NOMELEGALE"), lt("NOME"));
    w(QStringLiteral("CODFISLEGALE"), lt("CODFIS"));
    b("CODFISLEGALE", lt("CODFIS"), 16, slot == 3 ? casellaLegaleTerzo : casellaDiritta);
    w(QStringLiteral("LUOGONASCITALEGALE"), lt("LDINAS"));
    w(QStringLiteral("PROVNASCITALEGALE"), lt("PDINAS"));
    b("PROVNASCITALEGALE", lt("PDINAS"), 2);
    w(QStringLiteral("NAZIONENASCITALEGALE"), PreparaDatiSoggetto(*legale).nazioneNascita);
    if (const QDate nascita = legale->data(QStringLiteral("DDINAS")); nascita.isValid()) {
      w(QStringLiteral("DATANASCITALEGALE"), DataCompatta(nascita));
      b("DATANASCITALEGALE", DataCompatta(nascita), 8);
      w(QStringLiteral("DATANASCITALEGALE#barre"), DataConBarre(nascita));
    }
    w(QStringLiteral("TELEFONOLEGALE"), lt("TELUFF1"));
    w(QStringLiteral("FAXLEGALE"), lt("FAXUFF"));
    w(QStringLiteral("CELLULARELEGALE"), lt("CELLULARE1"));
    // With a certified address the plain row takes it and the ordinary one goes to "#email".
    // Without it the ordinary address goes to "#senzapec" alone, so a template can tell the two
    // cases apart by row.
    if (!lt("PEC").isEmpty()) {
      w(QStringLiteral("EMAILLEGALE"), lt("PEC"), false);
      w(QStringLiteral("EMAILLEGALE#email"), lt("EMAIL1"), false);
    } else {
      w(QStringLiteral("EMAILLEGALE#senzapec"), lt("EMAIL1"), false);
    }
  }

  // The registrations, each only when its office is given.
  for (const auto& [gruppo, elenco] : RegistrazioniImpresa) {
    // An empty first field skips the whole group, tick and details alike. It is read without a
    // check, so a group needs at least one field.
    if (t(*elenco.begin()).isEmpty()) continue;
    const QString casella = QLatin1String(gruppo) + QStringLiteral("_CHECK");
    // The same tick is offered in three spellings, each under its own variant row, and only the
    // rows this slot has are written. The accented one is why the values are read as UTF-8.
    for (const auto& [variante, valore] : {std::pair{"", "Yes"}, std::pair{"#laz", "On"}, std::pair{"#cal", "Sì"}}) {
      const QString riga = QStringLiteral("IMPRESA") + casella + QLatin1String(variante);
      if (haRiga(BloccoImpresa, riga + r.suffisso)) r(riga, QString::fromUtf8(valore), false);
    }
    for (const char* c : elenco) w(QLatin1String(c), t(c));
  }
}

}  // namespace

// The first two places are the room for applicants and firms; the other two are left without a
// limit.
std::array<int, 4> PostiAllegatoSoggetti(int famiglia) {
  std::array<int, 4> p{0, 0, INT_MAX, INT_MAX};
  for (int slot = 1; slot <= 3; ++slot) {
    // The highest slot with a field wins: a template with slots 1 and 3 gives 3, and one with none
    // stays at 0.
    if (slotRichiedente(slot, famiglia)) p[0] = slot;
    if (slotImpresa(slot, famiglia)) p[1] = slot;
  }
  return p;
}

void CompilaPaginaSoggetti(ContestoModello& c, SoggettoPratica& s, int slotR, int slotI) {
  Campi& campi = *c.campi;
  // The slot is checked here because the pager passes 0 for the kind that a subject is not; a slot
  // out of range writes nothing.
  if (s.tipo == 1 && slotR >= 1 && slotR <= 3) {
    richiedente(campi, s, slotR);
  } else if (s.tipo == 17 && slotI >= 1 && slotI <= 3) {
    impresa(campi, *c.soggetti, s, slotI);
  } else if (s.tipo >= 3 && s.tipo <= 16 && !((s.tipo == 4 || s.tipo == 6) && s.progettistaDirettore)) {
    // A works director who also designs is covered by the designer's box.
    professionista(campi, s);
  }
}

void PagineSoggetti(ContestoModello& c, const RegolePagine& regole) {
  Campi& campi = *c.campi;
  SoggettiPratica& l = *c.soggetti;
  // Rows left over from earlier work would otherwise be saved into the first page.
  campi.svuota();
  const auto rimasti = [&] {
    std::vector<SoggettoPratica*> r;
    // The list is worked out anew at each call, so a subject marked in between is gone from the
    // next one. Roles 2 and 18 are never given a page place.
    for (SoggettoPratica* s : l.ordineStampato())
      if (s->stampato == 0 && s->tipo != 2 && s->tipo != 18 && regole.collocabile(*s)) r.push_back(s);
    return r;
  };
  int pagina = 0;
  const auto salva = [&] {
    // The number moves on and the rows are emptied even when nothing gets saved, so a failed save
    // loses its own page but does not mix its rows with the next.
    ++pagina;
    if (c.salvaPagina) {
      const QString file = c.salvaPagina(c.modelloAllegato, c.titoloDocumento + QStringLiteral(" (Soggetti %1)").arg(pagina));
      // A page joins the document's parts only when its file is really there; an empty name or a
      // missing file is passed over.
      if (!file.isEmpty() && QFileInfo::exists(file) && c.parti) c.parti->append(file);
    }
    campi.svuota();
  };
  if (rimasti().empty()) {
    // The blank page goes out without the closing rows, since intestazione is not called for it.
    if (regole.paginaVuota) salva();
    return;
  }
  // This ends only if every page places someone. So collocabile must refuse any subject whose room
  // is 0 or whose role has no branch below, or that subject would be left over for ever.
  while (!rimasti().empty()) {
    int richiedenti = 0, imprese = 0;
    bool altroTecnico = false;
    // One pass: after every placement it starts again from the first subject left.
    for (bool collocato = true; collocato;) {
      collocato = false;
      for (SoggettoPratica* s : rimasti()) {
        const int t = s->tipo;
        // Taken before the subject writes, so that SegnaCollocato is told where the subject's rows
        // begin.
        const int da = campi.numeroRighe();
        if (t == 1 && richiedenti < regole.richiedenti) {
          // Slots count from 1. With room for two and three applicants left, the first two take
          // slots 1 and 2 and the third waits for slot 1 of the next page.
          regole.compila(*s, ++richiedenti, 0);
        } else if (t == 17 && imprese < regole.imprese) {
          regole.compila(*s, 0, ++imprese);
        } else if (t >= 3 && t <= (regole.strutturaliComeAltri ? 4 : 6)) {
          // No count limits these roles on a page. With strutturaliComeAltri, roles 5 and 6 fall
          // through to the next branch and compete for its single place.
          regole.compila(*s, 0, 0);
        } else if (t >= 3 && t <= 16 && !altroTecnico) {
          altroTecnico = true;
          regole.compila(*s, 0, 0);
        } else {
          // There is no room for this subject on the page, but a later one of another role may
          // still fit, so the pass goes on.
          continue;
        }
        // Called even when the writer added no row, as for a director covered by the designer's
        // box; the loops rely on it to take the subject out of rimasti().
        SegnaCollocato(c, *s, da);
        collocato = true;
        // The list being walked dates from before the mark, so it is dropped and a fresh one is
        // asked for.
        break;
      }
    }
    // This has to come after the subjects and before salva, which empties the rows.
    if (regole.intestazione) regole.intestazione();
    salva();
  }
}

const SoggettoPratica* FirmatarioAllegato(SoggettiPratica& l) {
  // The result may be null, and callers test it before writing the place.
  return l.primoFirmatario() ? l.primoFirmatario() : l.primoDelRuolo(1);
}

QString LuogoFirmatario(const SoggettoPratica& s) {
  // Only the exact words PERSONA FISICA lead to the town of residence; any other value, an empty
  // one included, gives the town of the seat.
  return MaiuscoloItaliano(s.testo(s.testo(QStringLiteral("NATURA")) != QLatin1String("PERSONA FISICA") ? QStringLiteral("LSEDELEG")
                                                                                                 : QStringLiteral("LDIRES")));
}

void StampaAllegatoSoggetti(ContestoModello& c) {
  Campi& campi = *c.campi;
  const db::Table& p = *c.pratiche;
  const int f = c.famiglia;
  // Room per page: what the caller asks, at least one, at most the slots the template has.
  const std::array<int, 4> posti = PostiAllegatoSoggetti(f);
  RegolePagine regole;
  // With three slots in the template, a request for 5 gives 3 and a request for 0 gives 1. A
  // template without slots gives 0, which collocabile below turns into a refusal.
  regole.richiedenti = std::min(std::max(c.conteggi[0], 1), posti[0]);
  regole.imprese = std::min(std::max(c.conteggi[1], 1), posti[1]);
  regole.paginaVuota = c.regione == QLatin1String("FVG");
  // Seventeen places let a role from 3 to 16 be its own index. The answers are worked out once
  // because collocabile runs for the subjects at every round, while the test scans a block's rows
  // with a pattern.
  std::array<bool, 17> professionisti{};
  for (int ruolo = 3; ruolo <= 16; ++ruolo) professionisti[std::size_t(ruolo)] = bloccoProfessionista(ruolo, f);
  regole.collocabile = [&](const SoggettoPratica& s) {
    if (s.tipo == 1) return regole.richiedenti > 0;
    if (s.tipo == 17) return regole.imprese > 0;
    // Accepted even where the template has no director's block: this subject needs no rows, only
    // to be marked as placed.
    if ((s.tipo == 4 || s.tipo == 6) && s.progettistaDirettore) return true;
    return s.tipo >= 3 && s.tipo <= 16 && professionisti[std::size_t(s.tipo)];
  };
  regole.compila = [&](SoggettoPratica& s, int slotR, int slotI) { CompilaPaginaSoggetti(c, s, slotR, slotI); };

  // The signatory, once for the whole annex: the first applicant who signs, else the first applicant.
  const SoggettoPratica* firmatario = FirmatarioAllegato(*c.soggetti);
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  const QString comune = !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE"));
  // The same datum goes out under several row names, since templates print it differently: LUOGO
  // is place and date together, "#umb" and "#citta" the place alone, and the DATA rows three forms
  // of the date.
  regole.intestazione = [&] {
    const Righe r{campi, BloccoPagina, {}};
    r(QStringLiteral("SOGGETTI_COMUNE"), comune, true);
    r(QStringLiteral("SOGGETTI_COMUNE#lom"), comune, true);
    r(QStringLiteral("COMUNE_EMAIL"), p.text(QStringLiteral("UFFICIOTECNICOPEC")), true);
    // The municipality's rows stand on their own; all those below are left out when there is no
    // signatory.
    if (!firmatario) return;
    const QString luogo = LuogoFirmatario(*firmatario);
    const QDate oggi = shared::Oggi();
    r(QStringLiteral("LUOGO"), luogo + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
    r(QStringLiteral("LUOGO#umb"), luogo, false);
    r(QStringLiteral("DATA"), DataCompatta(oggi), false);
    r(QStringLiteral("LUOGO#citta"), luogo, false);
    r(QStringLiteral("TITOLARE_NOMINATIVO"), firmatario->nominativo(), true);
    r(QStringLiteral("DATA#iso"), oggi.toString(QStringLiteral("yyyyMMdd")), false);
    r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
  };
  PagineSoggetti(c, regole);
}

}  // namespace permits
