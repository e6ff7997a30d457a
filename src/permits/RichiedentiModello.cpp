/*
 * Writes the applicants of a building-permit form and marks those whose fields reached the page.
 * The two Compila routines pick the leading applicant and pass it, after its legal representative
 * if it is a company, to the person and company blocks of the calling model. Both work through
 * ScriviSegnando, which looks at the rows added to the field table. The marks stay on the shared
 * subject list, where the steps that follow read them. The remaining helpers turn registry fields
 * and property rows into text.
 */
#include "permits/RichiedentiModello.h"

#include "permits/DatiSoggetto.h"
#include "platform/db/Table.h"

namespace permits {

void ScriviSegnando(ContestoModello& c, SoggettoPratica& s, const std::function<void()>& scrivi) {
  // Placed only where a field of known title took it: a "?" slot reaches no page.
  const int da = int(c.campi->righe().size());
  scrivi();
  if (c.campi->righeScritte(da, c.famiglia) > 0) s.stampato = 1;
}

void SegnaCollocato(ContestoModello& c, SoggettoPratica& s, int da) {
  // A director of role 4 or 6 has the matching designer one role below, 3 or 5, under the same
  // code. That mark is copied, so a designer set aside at -1 sets the director aside too; a
  // designer still at 0 leaves the decision to the row count below.
  if ((s.tipo == 4 || s.tipo == 6) && s.progettistaDirettore) {
    for (const SoggettoPratica& x : c.soggetti->righe())
      if (x.tipo == s.tipo - 1 && x.codice == s.codice && x.stampato != 0) {
        s.stampato = x.stampato;
        return;
      }
  }
  s.stampato = c.campi->righeScritte(da, c.famiglia) > 0 ? 1 : -1;
}

namespace {

// The representative's rows count towards the company `s`, because the mark goes to the subject
// ScriviSegnando was given; the representative's own row in the list keeps its mark.
void richiedente(ContestoModello& c, SoggettoPratica& s, bool firma, int posizione, bool righeDitta, BloccoTitolare persona,
                 BloccoTitolare ditta) {
  ScriviSegnando(c, s, [&] {
    if (s.testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA")) {
      persona(*c.campi, s, firma, posizione);
      return;
    }
    if (const qint64 legale = s.intero(QStringLiteral("IDLEGALE")); legale > 0)
      if (const SoggettoPratica* l = c.soggetti->perCodice(legale)) persona(*c.campi, *l, false, posizione);
    if (righeDitta) ditta(*c.campi, s, firma, posizione);
  });
}

}  // namespace

SoggettoPratica* CompilaRichiedentiModello(ContestoModello& c, BloccoTitolare persona, BloccoTitolare ditta) {
  SoggettiPratica& l = *c.soggetti;
  // The pointer leads into the list's vector, so no subject may be added while the form is being
  // filled.
  SoggettoPratica* primo = l.primoFirmatario() ? l.primoFirmatario() : l.primoDelRuolo(1);
  if (!primo) return nullptr;
  richiedente(c, *primo, true, 1, true, persona, ditta);
  int posizione = 2;
  for (SoggettoPratica& s : l.righe()) {
    // With a first count of 1 the loop ends at once, because position 1 is already taken.
    if (posizione > c.conteggi[0]) break;
    if (s.tipo != 1 || s.stampato != 0 || &s == primo) continue;
    // With a first count of 4 and a third of 2, companies at positions 3 and 4 get only their
    // representative's rows.
    richiedente(c, s, false, posizione, posizione <= c.conteggi[2], persona, ditta);
    ++posizione;
  }
  return primo;
}

SoggettoPratica* CompilaRichiedentePrincipale(ContestoModello& c, BloccoRichiedente persona, BloccoRichiedente ditta) {
  SoggettiPratica& l = *c.soggetti;
  SoggettoPratica* s = l.primoFirmatario() ? l.primoFirmatario() : l.primoDelRuolo(1);
  if (!s) return nullptr;
  ScriviSegnando(c, *s, [&] {
    if (s->testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA")) {
      persona(*c.campi, *s, true);
      return;
    }
    if (const qint64 legale = s->intero(QStringLiteral("IDLEGALE")); legale > 0)
      if (const SoggettoPratica* rappresentante = l.perCodice(legale)) persona(*c.campi, *rappresentante, false);
    ditta(*c.campi, *s, true);
  });
  return s;
}

void RigheTitolarePersona(const SoggettoPratica& s, const ScriviRigaTitolare& w) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  w(QStringLiteral("TITOLARE_NOMINATIVO"), t("COGNOME-RAGSOC") + QLatin1Char(' ') + t("NOME"), true);
  w(QStringLiteral("TITOLARE_COGNOME"), t("COGNOME-RAGSOC"), true);
  w(QStringLiteral("TITOLARE_NOME"), t("NOME"), true);
  w(QStringLiteral("TITOLARE_CF"), t("CODFIS"), true);
  w(QStringLiteral("TITOLARE_LDINAS"), t("LDINAS"), true);
  w(QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), true);
  if (!t("PDINAS").isEmpty()) w(QStringLiteral("TITOLARE_NAZDINAS"), d.nazioneNascita, true);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w(QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), true);
    w(QStringLiteral("TITOLARE_DDINAS#cal"), DataCompatta(nascita), true);
  }
  for (const auto& [riga, campo] : {std::pair{"TITOLARE_LDIRES", "LDIRES"}, std::pair{"TITOLARE_PDIRES", "PDIRES"},
                                    std::pair{"TITOLARE_NAZDIRES", "NAZIONEDIRES"}, std::pair{"TITOLARE_IDIRES", "IDIRES"},
                                    std::pair{"TITOLARE_NDIRES", "NCIVICODIRES"}, std::pair{"TITOLARE_CAPDIRES", "CAPDIRES"}})
    w(QLatin1String(riga), t(campo), true);
  // The certified address wins and EMAIL1 stands in only when it is empty; the last argument keeps
  // the letters as typed.
  w(QStringLiteral("TITOLARE_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  w(QStringLiteral("TITOLARE_TEL"), d.telefono, true);
  w(QStringLiteral("TITOLARE_CELL"), d.cellulare, true);
}

void RigheTitolareDitta(const SoggettoPratica& s, const ScriviRigaTitolare& w) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  w(QStringLiteral("TITOLARE_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
  w(QStringLiteral("TITOLARE_DITTA_RAGIONE"), t("COGNOME-RAGSOC"), true);
  w(QStringLiteral("TITOLARE_DITTA_PIVA#uno"), !t("CODFIS").isEmpty() ? t("CODFIS") : t("PIVA"), true);
  w(QStringLiteral("TITOLARE_DITTA_CODFIS"), t("CODFIS"), true);
  w(QStringLiteral("TITOLARE_DITTA_PIVA"), t("PIVA"), true);
  w(QStringLiteral("TITOLARE_DITTA_CCIAA"), t("TRIBUNALE"), true);
  // The field holds a town name, so the province is looked up from it and left unwritten when no
  // such town is found.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) w(QStringLiteral("TITOLARE_DITTA_CCIAAPROV"), c->provincia, true);
  w(QStringLiteral("TITOLARE_DITTA_CCIAANUM"), t("REGIMP"), true);
  w(QStringLiteral("TITOLARE_DITTA_LSEDELEG"), t("LSEDELEG"), true);
  w(QStringLiteral("TITOLARE_DITTA_PSEDELEG"), t("PSEDELEG"), true);
}

QString CampoParticella(const db::Table* t, int riga, const char* nome) {
  // A null or closed table and a row past the end all give empty text, so a caller can ask for a
  // fixed number of rows without counting first.
  if (!t || !t->isActive() || riga >= t->recordCount()) return {};
  const QString f = QLatin1String(nome);
  const QVariant v = t->valueAt(riga, t->fieldIndex(f));
  return v.isNull() ? QString() : db::Table::plainText(t->fieldType(f), v);
}

int NumeroParticelle(const db::Table* t) { return t && t->isActive() ? t->recordCount() : 0; }

}  // namespace permits
