/*
 * Fills the applicant's fields for one person or one company, row by row, from the fields of a
 * SoggettoPratica. Both entry points build a Righe bound to the caller's Campi, a block name and
 * the position, then call it once per row with a value; Righe looks up the titles and appends.
 * Rows that differ only after "#" share a logical key, so the tables decide which template family
 * takes which form of a value. A row name used here therefore needs its own entry in the block's
 * table, suffix included.
 */
#include "permits/TitolareGenerale.h"

#include "permits/DatiSoggetto.h"
#include "permits/SoggettiPratica.h"
#include "permits/TitoliModelli.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

// A row's fixed titles; Emilia-Romagna's and Friuli's only from its "@position" row.
struct Righe {
  Campi& campi;
  QString blocco;
  int posizione;
  // Starts from the plain row's titles, then overrides by position: for "TITOLARE_CF" at position
  // 2 it looks for "TITOLARE_CF@2". In the person block a position without such a row loses its
  // Emilia-Romagna and Friuli titles, so a further applicant does not land in the first one's
  // fields. In the company block it keeps the plain row's titles.
  void operator()(const QString& riga, const QString& valore, bool su, const QString& chiave = {}) const {
    Titoli t = TitoliRiga(blocco, riga);
    const QString perPosizione = riga + QLatin1Char('@') + QString::number(posizione);
    const bool persona = blocco == QLatin1String("generale_titolare_persona");  // Friuli's company titles are fixed
    // Asks RigheBlocco first because TitoliRiga would record an absent "@position" row as missing,
    // though its absence is normal.
    if (RigheBlocco(blocco).contains(perPosizione)) {
      const Titoli p = TitoliRiga(blocco, perPosizione);
      t[EMR] = p[EMR];
      if (persona) t[FVG] = p[FVG];
    } else if (persona) {
      t[EMR].clear();
      t[FVG].clear();
    }
    campi.aggiungi(chiave.isEmpty() ? ChiaveRiga(riga) : chiave, t, valore, su);
  }
};

void luogoEData(const Righe& r, const QString& citta) {
  // Read once, so that the place line and the date row carry the same day even around midnight.
  const QDate oggi = shared::Oggi();
  // Only the city is put in capitals, here and not by the flag: "Parma" gives "PARMA, li " and the
  // long date, with "li" left small.
  const QString luogo = MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi);
  r(QStringLiteral("LUOGO"), luogo, false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
  r(QStringLiteral("LUOGO#tos"), luogo, false);
}

}  // namespace

void CompilaTitolarePersonaGenerale(Campi& campi, const SoggettoPratica& s, bool firma, int posizione) {
  const Righe r{campi, QStringLiteral("generale_titolare_persona"), posizione};
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  r(QStringLiteral("TITOLARE_COGNOME"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("TITOLARE_NOME"), t("NOME"), true);
  r(QStringLiteral("TITOLARE_NOMINATIVO"), t("COGNOME-RAGSOC") + QLatin1Char(' ') + t("NOME"), true);  // as it is, not trimmed
  r(QStringLiteral("QUALITA#umb"), s.qualita, true);
  r(QStringLiteral("TITOLARE_CF"), t("CODFIS"), true);
  r(QStringLiteral("TITOLARE_LDINAS"), t("LDINAS"), true);
  r(QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), true);
  // The nation of birth is written only when a province of birth is filled in.
  if (!t("PDINAS").isEmpty()) r(QStringLiteral("TITOLARE_NAZDINAS"), d.nazioneNascita, true);
  // An invalid or empty birth date appends none of the three rows, so no template gets a broken
  // date.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    r(QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), true);
    r(QStringLiteral("TITOLARE_DDINAS#barre"), DataConBarre(nascita), true);
    r(QStringLiteral("TITOLARE_DDINAS#breve"), DataConBarre(nascita), true);
  }
  r(QStringLiteral("TITOLARE_LDIRES"), t("LDIRES"), true);
  r(QStringLiteral("TITOLARE_PDIRES"), t("PDIRES"), true);
  r(QStringLiteral("TITOLARE_NAZDIRES"), t("NAZIONEDIRES"), true);
  r(QStringLiteral("TITOLARE_IDIRES"), t("IDIRES"), true);
  r(QStringLiteral("TITOLARE_NDIRES"), t("NCIVICODIRES"), true);
  r(QStringLiteral("TITOLARE_CAPDIRES"), t("CAPDIRES"), true);
  r(QStringLiteral("TITOLARE_PEC"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL"), t("EMAIL1"), false);
  // The single contact field takes the PEC when there is one, otherwise the ordinary e-mail; one
  // of the two rows is appended, never both.
  if (!t("PEC").isEmpty()) r(QStringLiteral("TITOLARE_PEC#contatto"), t("PEC"), false);
  else r(QStringLiteral("TITOLARE_EMAIL#contatto"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_TELCEL"), d.telefono, true);
  r(QStringLiteral("TITOLARE_TEL"), t("TELABI1"), true);
  r(QStringLiteral("TITOLARE_CEL"), d.cellulare, true);
  // Rows placed below this line reach only the applicant who signs; a row meant for everyone
  // belongs above it.
  if (!firma) return;
  r(QStringLiteral("QUALITA"), s.qualita, true);
  luogoEData(r, t("LDIRES"));
}

void CompilaTitolareDittaGenerale(Campi& campi, const SoggettoPratica& s, bool firma, int posizione) {
  const Righe r{campi, QStringLiteral("generale_titolare_ditta"), posizione};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const QString cf = t("CODFIS"), piva = t("PIVA");
  r(QStringLiteral("TITOLARE_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
  r(QStringLiteral("TITOLARE_DITTA_RAGIONE"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("TITOLARE_DITTA_CODFIS"), cf, true);
  // For templates with one box for either number: the tax code wins, and the VAT number stands in
  // when it is empty.
  r(QStringLiteral("TITOLARE_DITTA_CODFIS#opiva"), !cf.isEmpty() ? cf : piva, true);
  // Here the two numbers have separate rows, and just one is appended, so the row itself tells
  // which kind of number was given.
  if (!cf.isEmpty()) r(QStringLiteral("TITOLARE_DITTA_CODFIS#abrcf"), cf, true);
  else r(QStringLiteral("TITOLARE_DITTA_CODFIS#abrpiva"), piva, true);
  r(QStringLiteral("TITOLARE_DITTA_PIVA"), piva, true);
  if (firma) {
    r(QStringLiteral("TITOLARE_QUALITA"), s.qualita, true);
    // Place and date go in once, with the first company; a signing company at position 2 adds only
    // its title to act.
    if (posizione == 1) {
      r(QStringLiteral("TITOLARE_PROPRIETARIO"), s.qualita, true);
      luogoEData(r, t("LSEDELEG"));
    }
  }
  r(QStringLiteral("TITOLARE_DITTA_CCIAA"), t("TRIBUNALE"), true);
  // The province comes from looking up the TRIBUNALE text as a municipality name; when nothing
  // matches, the row is left out.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) r(QStringLiteral("TITOLARE_DITTA_CCIAAPROV"), c->provincia, true);
  r(QStringLiteral("TITOLARE_DITTA_CCIAANUM"), t("REGIMP"), true);
  r(QStringLiteral("TITOLARE_DITTA_PEC#fvg"), t("PEC"), true);
  r(QStringLiteral("TITOLARE_DITTA_TEL_FISSO"), t("TELUFF1"), true);
  r(QStringLiteral("TITOLARE_DITTA_CELLULARE"), t("CELLULARE1"), true);
  r(QStringLiteral("TITOLARE_DITTA_EMAIL"), t("EMAIL1"), true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE"), t("LSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE_PROVINCIA"), t("PSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE_CAP"), t("CAPSEDELEG"), true);
  const QString sede = t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG");
  r(QStringLiteral("IMMOBILE_INDIRIZZO_TIPO"), sede, true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE#nazione"), t("NAZIONESEDELEG"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_TIPO#via"), t("ISEDELEG"), true);
  // The split works on a copy, since the joined address in sede has its own row above.
  QString via = sede, civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_TIPO#tipo"), tipo, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), via, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_CIVICO"), civico, true);
  r(QStringLiteral("TITOLARE_DITTA_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), true);
  QString telefono = t("TELUFF1");
  // The dash appears only between two numbers: "111" and "222" give "111 - 222", while "222" alone
  // stays "222".
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  r(QStringLiteral("TITOLARE_DITTA_TEL"), telefono, true);
  r(QStringLiteral("TITOLARE_DITTA_TEL#abr"), telefono, true);
  r(QStringLiteral("TITOLARE_DITTA_CEL"), telefono, true);
}

}  // namespace permits
