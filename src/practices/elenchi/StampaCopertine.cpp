/*
 * Prints the four covers of a practice: folder cover with spine label, A4, reduced and inner.
 * LeggiDatiCopertina gathers the practice, the studio heading and the parties into one
 * DatiCopertina; a Copertina object then draws the chosen type through the body and footer events.
 * The parties keep their order from the query, and the first one stands for the client wherever a
 * cover shows a single name. Positions are mostly absolute millimetres, while the framed covers
 * are built line by line and depend on how many lines are left on the page.
 */
#include "practices/elenchi/StampaCopertine.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "practices/elenchi/PaginaStampa.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/TestoReport.h"

namespace practices {

namespace {

using report::Allineamento;

const QString kArial = QStringLiteral("Arial");
// Sides without top or bottom, so that lines printed one after another join into a single tall
// frame.
constexpr unsigned kLati = report::BordoSinistro | report::BordoDestro;

QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Compared in upper case, so the case stored in NATURA does not matter. A blank or unknown value
// counts as not a natural person.
bool personaFisica(const SoggettoCopertina& s) { return s.testo("NATURA").toUpper() == QLatin1String("PERSONA FISICA"); }

// One cell of the current line at an absolute position, then the line goes on.
void cella(report::Report& p, double x, double larghezza, const QString& testo, Allineamento a = Allineamento::Sinistra,
           unsigned bordi = report::NessunBordo, double margine = -1) {
  // Columns set earlier are dropped, otherwise the text would go to one of them. The caller ends
  // the line with nuovaRiga.
  p.cancellaColonne();
  p.aggiungiColonna(x, a, larghezza, margine, bordi);
  p.stampaColonna(testo);
}

// The frames of covers 1 and 3: one column 184 mm wide at 13 mm from the page's edge.
void rigaCornice(report::Report& p, const QString& testo, unsigned bordi = kLati) {
  // The break comes before the line is drawn. A frame that runs over a page goes on with its side
  // borders and gets no new top edge.
  if (p.righeRimaste() < 1) p.nuovaPagina();
  cella(p, 13, 184, testo, Allineamento::Sinistra, bordi, 2);
  p.nuovaRiga();
}
// Opening a frame uses up an empty line; closing one also uses a line, which can carry text.
void apriCornice(report::Report& p) { rigaCornice(p, QString(), kLati | report::BordoSuperiore); }
void chiudiCornice(report::Report& p, const QString& testo = {}) { rigaCornice(p, testo, kLati | report::BordoInferiore); }

// The extended description in its own frame, Arial 9, wrapped between 15 and 182 mm.
void corniceDescrizione(report::Report& p, const QString& testo, double puntiCornice) {
  // A blank description prints nothing, not even an empty frame.
  if (testo.trimmed().isEmpty()) return;
  p.setFont(kArial, 9);
  apriCornice(p);
  // The text is split with the report's current font, so the 9 points must be set before this. The
  // limit of 167 mm leaves room inside the 184 mm column.
  for (const report::Memo::Riga& r : report::Memo::spezza(testo, p.carattere(), 182 - 15)) rigaCornice(p, r.testo);
  chiudiCornice(p);
  // The caller's size comes back as a parameter: 11 on the folder cover, 13 on the reduced one.
  p.setFont(kArial, puntiCornice);
}

// Holds a reference to the data, which must outlive the run of the report. One object draws one
// type of cover.
class Copertina {
 public:
  Copertina(const DatiCopertina& d, int tipo) : d_(d), tipo_(tipo) {}

  void corpo(report::Report& p) {
    switch (tipo_) {
      case 1: dorsino(p); break;
      case 2: a4(p); break;
      case 3: ridotta(p); break;
      // Reached by type 4, since StampaCopertinaPdf lets through just 1 to 4.
      default: interna(p); break;
    }
  }

  // The spine label of the folder cover closes every page.
  void pie(report::Report& p) {
    // The footer event is connected for all four types, but the others have no footer.
    if (tipo_ != 1) return;
    p.setFont(kArial, 12);
    p.setGrassetto(true);
    p.nuovaRiga(2);
    // When the two line feeds leave no room, the label goes on the page's last line instead.
    if (p.righeRimaste() < 1) p.vaiAPiePagina();
    const QString nome = d_.parti.isEmpty() ? QString() : d_.parti.first().nome().toUpper();
    const unsigned tb = report::BordoSuperiore | report::BordoInferiore;
    p.cancellaColonne();
    // Four cells of 8, 23, 30 and 76 mm make one box from 13 to 150 mm. The bordering cells
    // without text still have to be consumed with colonnaVuota, or the number and the name would
    // slip one cell to the left.
    p.aggiungiColonna(13, Allineamento::Sinistra, 8, -1, tb | report::BordoSinistro);
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, 23, -1, tb);
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 30, -1, tb);
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 76, -1, tb | report::BordoDestro);
    p.colonnaVuota();
    p.stampaColonna(d_.archivioPratica);
    p.colonnaVuota();
    p.stampaColonna(nome);
    p.setGrassetto(false);
  }

 private:
  // The caption of the drawings differs between covers and brings its own separator. Number 120
  // opened on 5 March 2020 with drawings 7 gives "Pratica: 120 del 05/03/2020 - Archivio Disegni:
  // 7"; an invalid date leaves its place blank.
  QString intestazionePratica(const char* disegni) const {
    return QStringLiteral("Pratica: ") + d_.archivioPratica + QStringLiteral(" del ") + data(d_.apertura) +
           QString::fromLatin1(disegni) + d_.archivioDisegni;
  }

  // Stacks the frames from the top, then feeds blank lines so that the archive box sits at a fixed
  // distance from the bottom, whatever the number of parties.
  void dorsino(report::Report& p) {
    p.setFont(kArial, 11);
    apriCornice(p);
    p.setGrassetto(true);
    rigaCornice(p, intestazionePratica(" - Archivio Disegni/Lucidi: "));
    p.setGrassetto(false);
    rigaCornice(p, d_.descrizioneBreve);
    chiudiCornice(p);
    corniceDescrizione(p, d_.descrizioneEstesa, 11);
    // The parties that fit above the archive box and the spine label.
    for (const SoggettoCopertina& s : d_.parti) {
      // Parties are printed in order until ten lines or fewer remain; those after that point are
      // left off, and no second page is started for them.
      if (p.righeRimaste() <= 10) break;
      apriCornice(p);
      p.setGrassetto(true);
      rigaCornice(p, s.nome());
      p.setGrassetto(false);
      // A party that is neither of the two kinds gets just its name and the fiscal line, without
      // an address.
      const QString natura = s.testo("NATURA").toUpper();
      if (natura == QLatin1String("PERSONA FISICA")) {
        rigaCornice(p, s.residenza());
        rigaCornice(p, s.localitaResidenza());
      } else if (natura == QLatin1String("PERSONA GIURIDICA")) {
        rigaCornice(p, s.sede());
        rigaCornice(p, s.localitaSede());
      }
      const QString cf = CodiceFiscaleRaggruppato(s.testo("CODFIS")), piva = s.testo("PIVA");
      QString fiscale;
      // Three outcomes: both codes joined by a dash, the one that exists with its own caption, or
      // an empty text. The frame is closed with this line in all cases, so it must be printed even
      // when empty.
      if (!cf.isEmpty()) fiscale = QStringLiteral("Codice Fiscale: ") + cf + (piva.isEmpty() ? QString() : QStringLiteral(" - Partita IVA: ") + piva);
      else if (!piva.isEmpty()) fiscale = QStringLiteral("Partita IVA: ") + piva;
      chiudiCornice(p, fiscale);
      // The contact cells are 21 and 25 mm wide, hence the small font; the 11 points return before
      // the next party.
      p.setFont(kArial, 7);
      recapiti(p, {"Tel. Ufficio:", "TELUFF1", "Fax Ufficio:", "FAXUFF", "Tel. Abitazione:", "TELABI1", "Fax. Abitazione:", "FAXABI"}, s);
      recapiti(p, {"Cellulare:", "CELLULARE1", "E-Mail1:", "EMAIL1", "E-Mail2:", "EMAIL2", "pec:", "PEC"}, s);
      p.setFont(kArial, 11);
      p.nuovaRiga(2);
    }
    while (p.righeRimaste() > 9) p.nuovaRiga();
    p.setGrassetto(true);
    // From 63 mm, 134 wide: the right edge falls at 197, the same as the frames above (13 + 184).
    cella(p, 63, 134, TestoArchivioStorico(d_.archivioStorico, d_.chiusura), Allineamento::Sinistra, report::TuttiIBordi);
    p.setGrassetto(false);
    p.nuovaRiga();
  }

  // Eight boxed cells from 13 mm: caption, value, caption, value …
  static void recapiti(report::Report& p, const QList<const char*>& voci, const SoggettoCopertina& s) {
    // Four pairs of 21 + 25 mm add up to 184, the width of the frames.
    static const double larghezze[] = {21, 25, 21, 25, 21, 25, 21, 25};
    p.cancellaColonne();
    for (int i = 0; i < 8; ++i)
      p.aggiungiColonna(i == 0 ? 13 : report::Colonna::Segue, Allineamento::Sinistra, larghezze[i], -1, report::TuttiIBordi);
    // Even entries are captions printed as they stand, odd entries are field names looked up in
    // the party. The list must hold eight.
    for (int i = 0; i < 8; ++i) p.stampaColonna(i % 2 == 0 ? QString::fromUtf8(voci[i]) : s.testo(voci[i]));
    p.nuovaRiga();
  }

  // The heading and the number's box stand at fixed heights; from the client's name on, the text
  // flows line by line. Without parties the client part is skipped, and without a description that
  // part is too.
  void a4(report::Report& p) {
    p.setFont(kArial, 10);
    p.setGrassetto(true);
    p.setCorsivo(true);
    cella(p, 12, 188, d_.intesta1 + QLatin1Char(' ') + d_.intesta2 + QLatin1Char(' ') + d_.intesta3);
    p.setCorsivo(false);
    p.linea(10, p.fondoRiga(), 200, p.fondoRiga());
    // The number's box with its black shadow along the right side and the bottom.
    p.setSpessorePenna(p.spessoreMinimo());
    p.rettangolo(150, 25, 197, 35);
    p.ombreggia(197, 25, 198.2, 35, 100);
    // Both strips are 1.2 mm thick. This one starts 2 mm inside the box's left edge and runs on to
    // 198.2, closing the corner with the strip on the right.
    p.ombreggia(152, 34.9, 198.2, 36.1, 100);
    p.setFont(kArial, 19);
    // 30 is the middle of the box, between 25 and 35. Half the text height less 22% of it is
    // added: for a height of 6 mm, 30 + 3 - 1.32 = 31.68.
    shared::StampaTestoRave(p, d_.archivioPratica, 2, 150, 197, 30 + (p.altezzaTesto() / 2) - p.altezzaTesto() * 0.22, false);
    p.setFont(kArial, 10);
    // Resumes the flow below the shadow, whose lower edge is at 36.1.
    p.setYPos(36.1 + p.altezzaRiga());
    p.nuovaRiga(2);
    if (!d_.parti.isEmpty()) {
      const SoggettoCopertina& s = d_.parti.first();
      // Chooses one set of fields for the whole block: residence and tax code, or registered
      // office and VAT number. A party of unknown kind is treated as a company here.
      const bool fisica = personaFisica(s);
      p.setFont(kArial, 16);
      p.setGrassetto(true);
      cella(p, 12, 188, QString(s.testo("COGNOME").toUpper() + QLatin1Char(' ') + s.testo("NOME")).trimmed());
      p.nuovaRiga();
      p.setGrassetto(false);
      cella(p, 12, 188, fisica ? s.residenza() : s.sede());
      p.nuovaRiga();
      const QString localita = s.testo(fisica ? "LDIRES" : "LSEDELEG"), provincia = s.testo(fisica ? "PDIRES" : "PSEDELEG"),
                    cap = s.testo(fisica ? "CAPDIRES" : "CAPSEDELEG");
      p.cancellaColonne();
      p.aggiungiColonna(12, Allineamento::Sinistra, 143);
      p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 47);
      p.stampaColonna(localita);
      // The dash appears when both parts are filled, as in "MI  -  20100"; otherwise four spaces
      // take its place.
      p.stampaColonna(provincia + (!provincia.isEmpty() && !cap.isEmpty() ? QStringLiteral("  -  ") : QStringLiteral("    ")) + cap);
      p.nuovaRiga();
      p.setFont(kArial, 14);
      const QString didascalia = QStringLiteral("P. IVA - CF: ");
      // Measured after the 14 point font is set, so that the underlined cell begins 3 mm past the
      // caption's end.
      const double w = p.larghezzaTesto(didascalia) + 3;
      p.cancellaColonne();
      p.aggiungiColonna(12, Allineamento::Sinistra, w);
      p.aggiungiColonna(report::Colonna::Segue, Allineamento::Centro, 60, -1, report::BordoInferiore);
      p.stampaColonna(didascalia);
      p.stampaColonna(fisica ? CodiceFiscaleRaggruppato(s.testo("CODFIS")) : s.testo("PIVA"));
      p.nuovaRiga(2);
      p.setFont(kArial, 11);
      // The null entries keep their cells empty, which puts the mobile number in the third pair,
      // directly above the fax.
      contatti(p, {nullptr, nullptr, nullptr, nullptr, "CELL:", "CELLULARE1"}, s);
      contatti(p, {"TEL:", "TELABI1", "TEL UFF:", "TELUFF1", "FAX:", "FAXUFF"}, s);
    }
    if (!d_.descrizioneEstesa.trimmed().isEmpty()) {
      p.nuovaRiga();
      p.setFont(kArial, 10);
      p.setGrassetto(true);
      cella(p, 12, 188, QStringLiteral("DESCRIZIONE:"));
      p.setGrassetto(false);
      p.nuovaRiga();
      p.setFont(kArial, 9);
      report::Memo m;
      m.setTesto(d_.descrizioneEstesa);
      // Edges in millimetres on the page: the text wraps within 180 mm.
      m.inizio = 15;
      m.fine = 195;
      p.stampaMemo(m);
    }
  }

  // Six cells (10, 35, 25, 35, 25, 35 mm): bold captions, centred values with a line under them.
  static void contatti(report::Report& p, const QList<const char*>& voci, const SoggettoCopertina& s) {
    static const double larghezze[] = {10, 35, 25, 35, 25, 35};
    p.cancellaColonne();
    for (int i = 0; i < 6; ++i) {
      const bool valore = i % 2 == 1;
      // A null field name gets no underline, so an unused pair leaves no trace on the page.
      p.aggiungiColonna(i == 0 ? 12 : report::Colonna::Segue, valore ? Allineamento::Centro : Allineamento::Sinistra, larghezze[i],
                        0.3, valore && voci[i] ? report::BordoInferiore : report::NessunBordo);
    }
    for (int i = 0; i < 6; ++i) {
      p.setGrassetto(i % 2 == 0);
      // The null test has to come first: a null entry must not reach testo(), which looks a field
      // up by name.
      p.stampaColonna(!voci[i] ? QString() : i % 2 == 0 ? QString::fromUtf8(voci[i]) : s.testo(voci[i]));
    }
    p.setGrassetto(false);
    p.nuovaRiga(2);
  }

  // A single frame for the practice and its first party, followed by the description in another.
  // The name is left out when ten lines or fewer remain.
  void ridotta(report::Report& p) {
    p.setFont(kArial, 13);
    apriCornice(p);
    p.setGrassetto(true);
    rigaCornice(p, intestazionePratica(" - Archivio Disegni: "));
    p.setGrassetto(false);
    rigaCornice(p, d_.descrizioneBreve);
    if (!d_.parti.isEmpty() && p.righeRimaste() > 10) {
      p.setGrassetto(true);
      rigaCornice(p, d_.parti.first().nome());
      p.setGrassetto(false);
    }
    chiudiCornice(p);
    corniceDescrizione(p, d_.descrizioneEstesa, 13);
  }

  // Draws a form to be completed by hand. The two tables come first because they follow the line
  // position; the client box is placed last, with absolute coordinates that do not disturb them.
  // On A4 with 15 mm margins w is 180 and h 267, so the box runs from 15 to 135 mm across and is
  // about 59 mm high.
  void interna(report::Report& p) {
    const double sx = p.margineSinistro(), top = p.margineSuperiore(), w = p.larghezzaStampabile();
    const double h = p.altezzaPagina() - p.margineSuperiore() - p.margineInferiore();
    const double destraRiquadro = sx + w * 2 / 3;
    p.setSpessorePenna(p.spessoreMinimo());
    // The advances, at the right of the client box.
    p.setFont(kArial, 9);
    p.setYPos(top + 35);
    // The first call puts the line's own position at top + 35; the second lowers it by the
    // distance to the line's upper edge, so that it is the edge of the heading cells that lies
    // there.
    p.setYPos(top + 35 + (p.yPos() - p.cimaRiga()));
    // With w = 180 the table starts at 146 mm and its columns are 18, 15 and about 16.4 mm wide.
    tabella(p, destraRiquadro + 11, {w / 10, w / 12, w / 11}, {"ACCONTI", "DATA", "PARC. N°"}, 4);
    // The log of the work, across the page.
    p.setFont(kArial, 9);
    p.setYPos(p.yPos() + 10);
    // The description takes what the fixed columns leave: 25 + 30 + 30 + 15 = 100, so 80 mm out of
    // 180.
    tabella(p, sx, {25, w - 100, 30, 30, 15}, {"DATA", "DESCRIZIONE", "SPESE", "ANTICIPAZIONI", "ORE"}, 35);
    // The client box.
    p.setSpessorePenna(0.6);
    p.rettangolo(sx, top, destraRiquadro, top + h / 4.5);
    p.setSpessorePenna(p.spessoreMinimo());
    // Without parties the pointer is null and `t` answers with empty texts: the captions are still
    // printed and the values stay blank.
    const SoggettoCopertina* s = d_.parti.isEmpty() ? nullptr : &d_.parti.first();
    const auto t = [s](const char* campo) { return s ? s->testo(campo) : QString(); };
    const double fine = destraRiquadro - 1;
    p.setFont(kArial, 11);
    if (s) shared::StampaTestoRave(p, s->nome(), 1, sx + 1, fine, top + 5, false);
    p.setFont(kArial, 7);
    // Captions occupy the strip from sx + 1 to sx + 32 and values start at sx + 32. A limit of 0
    // for `da` or `a` stands for the default edge, and `y` is measured from the top margin.
    const auto voce = [&](const char* didascalia, double y, const QString& valore, double da = 0, double a = 0) {
      shared::StampaTestoRave(p, QString::fromUtf8(didascalia), 1, sx + 1, sx + 32, top + y, false);
      if (!valore.isEmpty()) shared::StampaTestoRave(p, valore, 1, da ? da : sx + 32, a ? a : fine, top + y, false);
    };
    // The brackets are added when there is a province to put in them.
    const auto conProvincia = [&](const char* luogo, const char* provincia) -> QString {
      return t(luogo) + (t(provincia).isEmpty() ? QString() : QString(QLatin1Char('(') + t(provincia) + QLatin1Char(')')));
    };
    shared::StampaTestoRave(p, QStringLiteral("DATA DI NASCITA"), 1, sx + 1, sx + 32, top + 10.5, false);
    // Taken from the raw field rather than through testo(), because the date is needed as a date
    // to be formatted; an invalid one prints as empty.
    if (s) shared::StampaTestoRave(p, data(s->campi.value(QStringLiteral("DDINAS")).toDate()), 1, sx + 32, fine, top + 11, false);
    voce("LUOGO DI NASCITA", 16.5, conProvincia("LDINAS", "PDINAS"));
    // The tax code must end at sx + 71, where the VAT caption begins on the same line.
    voce("CODICE FISCALE", 22, CodiceFiscaleRaggruppato(t("CODFIS"), true), sx + 32, sx + 71);
    shared::StampaTestoRave(p, QStringLiteral("P.IVA"), 1, sx + 71, sx + 87, top + 22, false);
    if (!t("PIVA").isEmpty()) shared::StampaTestoRave(p, t("PIVA"), 1, sx + 87, fine, top + 22, false);
    voce("COMUNE DI RESIDENZA", 27.5, conProvincia("LDIRES", "PDIRES"));
    voce("VIA", 33, t("IDIRES"), sx + 32, destraRiquadro - 11);
    shared::StampaTestoRave(p, QStringLiteral("N."), 1, destraRiquadro - 21, destraRiquadro - 15, top + 33, false);
    if (!t("NCIVICODIRES").isEmpty()) shared::StampaTestoRave(p, t("NCIVICODIRES"), 1, destraRiquadro - 14, fine, top + 33, false);
    QString telefono;
    // The list is a priority: the first home number, then the first office number, and so on; once
    // one is found the rest are passed over.
    for (const char* c : {"TELABI1", "TELUFF1", "TELABI2", "TELUFF2", "TELUFF3"})
      if (telefono.isEmpty()) telefono = t(c);
    voce("TELEFONO", 38.5, telefono);
    voce("CELLULARE", 44, t("CELLULARE1").isEmpty() ? t("CELLULARE2") : t("CELLULARE1"));
    voce("NUMERO PRATICA", 49.5, d_.archivioPratica);
    voce("DESCRIZIONE PRATICA", 55, d_.descrizioneBreve);
  }

  // Boxed columns from `x`: bold centred headings, then empty 12-point rows, the last closed below.
  static void tabella(report::Report& p, double x, const QList<double>& larghezze, const QList<const char*>& titoli, int righe) {
    // Called again for each row because the borders are part of the column definition.
    const auto colonne = [&](unsigned bordi) {
      p.cancellaColonne();
      for (int i = 0; i < larghezze.size(); ++i)
        p.aggiungiColonna(i == 0 ? x : report::Colonna::Segue, Allineamento::Centro, larghezze[i], 0.5, bordi);
    };
    colonne(report::TuttiIBordi);
    p.setGrassetto(true);
    for (const char* t : titoli) p.stampaColonna(QString::fromUtf8(t));
    p.setGrassetto(false);
    p.nuovaRiga();
    // The rows follow the heading without a gap, whatever their font.
    const double cima = p.cimaRiga();
    p.setDimensioneFont(12);
    // A larger font moves the line's upper edge, so the position is corrected by the new distance:
    // the edge returns to `cima`, measured before the change.
    p.setYPos(cima + (p.yPos() - p.cimaRiga()));
    for (int r = 0; r < righe; ++r) {
      colonne(r == righe - 1 ? kLati | report::BordoInferiore : kLati);
      // Empty cells are printed all the same, since the borders belong to them.
      for (int i = 0; i < larghezze.size(); ++i) p.colonnaVuota();
      p.nuovaRiga();
    }
  }

  const DatiCopertina& d_;
  int tipo_;
};

}  // namespace

// Trimmed because a company may have no NOME, which would leave a space at the end.
QString SoggettoCopertina::nome() const { return QString(testo("COGNOME") + QLatin1Char(' ') + testo("NOME")).trimmed(); }
QString SoggettoCopertina::residenza() const { return QString(testo("IDIRES") + QLatin1Char(' ') + testo("NCIVICODIRES")).trimmed(); }
QString SoggettoCopertina::localitaResidenza() const {
  // The punctuation is fixed and does not depend on which parts are filled, giving for example
  // "20100 - MILANO (MI)".
  return testo("CAPDIRES") + QStringLiteral(" - ") + testo("LDIRES") + QStringLiteral(" (") + testo("PDIRES") + QLatin1Char(')');
}
QString SoggettoCopertina::sede() const { return QString(testo("ISEDELEG") + QLatin1Char(' ') + testo("NCIVICOSEDELEG")).trimmed(); }
QString SoggettoCopertina::localitaSede() const {
  return testo("CAPSEDELEG") + QStringLiteral(" - ") + testo("LSEDELEG") + QStringLiteral(" (") + testo("PSEDELEG") + QLatin1Char(')');
}

// Groups of 3, 3, 5 and 5: "ABCDEF12G34H567I" becomes "ABC DEF 12G34 H567I", or "ABC DEF 12G34
// H567 I" with the fifth group. A code that does not have 16 characters, such as an 11-digit one,
// is returned trimmed and ungrouped.
QString CodiceFiscaleRaggruppato(const QString& codice, bool quintoGruppo) {
  const QString c = codice.trimmed();
  if (c.size() != 16) return c;
  const QString r = c.left(3) + QLatin1Char(' ') + c.mid(3, 3) + QLatin1Char(' ') + c.mid(6, 5) + QLatin1Char(' ');
  return quintoGruppo ? QString(r + c.mid(11, 4) + QLatin1Char(' ') + c.mid(15)) : QString(r + c.mid(11));
}

// Without an archive number the text is a ruled blank to fill in by hand, even if a closing date
// exists. With a number but no valid date, the date part is dropped.
QString TestoArchivioStorico(const QString& archivio, const QDate& chiusura) {
  if (archivio.trimmed().isEmpty())
    return QStringLiteral(" Archivio n. _________________ / ________ in data ________________ ");
  if (!chiusura.isValid()) return QStringLiteral(" Archivio n. ") + archivio;
  return QStringLiteral(" Archivio n. ") + archivio + QStringLiteral(" in data ") + shared::DataEstesa(chiusura);
}

// Used as file name and as document title, and also as the test for a valid type:
// EseguiStampaCopertine stops when it is empty.
QString NomeFileCopertina(int tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("STAMPA COPERTINA A4 DORSINO");
    case 2: return QStringLiteral("STAMPA COPERTINA A4");
    case 3: return QStringLiteral("STAMPA COPERTINA RIDOTTO");
    case 4: return QStringLiteral("STAMPA COPERTINA INTERNA");
    default: return {};
  }
}

// The output is cleared first, so nothing survives from an earlier use. On false it may be partly
// filled and should not be printed.
bool LeggiDatiCopertina(db::Session& s, qint64 pratica, DatiCopertina* d, QString* errore) {
  *d = {};
  {
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT ARCHIVIOPRATICA, DATAAPERTURA, ARCHIVIODISEGNI, ARCHIVIOSTORICO, DATACHIUSURA, DESCRIZIONEBREVE, "
                            "DESCRIZIONEESTESA FROM PRATICHE WHERE IDUNICO = ?"));
    q.addBind(pratica);
    if (!q.open(errore)) return false;
    // A practice that is gone is an error with its own message, while a missing studio heading or
    // a practice without parties is accepted.
    if (q.eof()) {
      if (errore) *errore = QStringLiteral("La pratica non esiste più");
      return false;
    }
    d->archivioPratica = q.value(0).toString();
    d->apertura = q.value(1).toDate();
    d->archivioDisegni = q.value(2).toString();
    d->archivioStorico = q.value(3).toString().trimmed();
    d->chiusura = q.value(4).toDate();
    d->descrizioneBreve = q.value(5).toString();
    d->descrizioneEstesa = q.value(6).toString();
  }
  {
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT INTESTA1, INTESTA2, INTESTA3 FROM INTESTAZIONE ORDER BY IDUNICO"));
    if (!q.open(errore)) return false;
    if (!q.eof()) {
      d->intesta1 = q.value(0).toString();
      d->intesta2 = q.value(1).toString();
      d->intesta3 = q.value(2).toString();
    }
  }
  // The order here fixes the order of the selected columns and the reading loop relies on it; a
  // field can be added at any place, as both sides use this same list.
  static const QStringList campi = {"NOME",     "NATURA",    "IDIRES",     "NCIVICODIRES", "CAPDIRES", "LDIRES",     "PDIRES",
                                    "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG", "CODFIS",     "PIVA",
                                    "TELUFF1",  "FAXUFF",    "TELABI1",    "FAXABI",       "CELLULARE1", "EMAIL1",   "EMAIL2",
                                    "PEC",      "DDINAS",    "LDINAS",     "PDINAS",       "TELABI2",  "TELUFF2",    "TELUFF3",
                                    "CELLULARE2"};
  db::Query q(&s);
  // The column's name contains a hyphen, which SQL would read as a minus, so it goes through
  // nomeSql.
  q.setSql(QStringLiteral("SELECT S.") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) + QStringLiteral(", S.") +
           campi.join(QStringLiteral(", S.")) +
           QStringLiteral(" FROM PARTI P JOIN SOGGETTI S ON S.CODICE = P.IDSOGGETTO WHERE P.IDPRATICA = ? ORDER BY P.ORDINE, P.IDUNICO"));
  q.addBind(pratica);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    SoggettoCopertina sc;
    sc.campi.insert(QStringLiteral("COGNOME"), q.value(0));
    // Shifted by one because result column 0 is the surname or company name, stored under the
    // shorter key COGNOME that the covers ask for.
    for (int i = 0; i < campi.size(); ++i) sc.campi.insert(campi[i], q.value(i + 1));
    d->parti.append(sc);
  }
  return true;
}

bool StampaCopertinaPdf(const DatiCopertina& d, int tipo, const QString& file, QString* errore) {
  // Refused without filling `errore`; types outside 1 to 4 have no layout.
  if (tipo < 1 || tipo > 4) return false;
  Copertina c(d, tipo);
  // Left, top, right, bottom as each cover has them.
  const std::array<double, 4> margini = tipo == 2   ? std::array<double, 4>{25, 15, 25, 15}
                                        : tipo == 4 ? std::array<double, 4>{15, 15, 15, 15}
                                                    : std::array<double, 4>{25, 20, 25, 20};
  // No new-page event: the covers have no repeated heading, and the body draws everything from the
  // top.
  return StampaA4Pdf(QPageLayout::Portrait, NomeFileCopertina(tipo),
                     {{}, [&c](report::Report& x) { c.corpo(x); }, [&c](report::Report& x) { c.pie(x); }}, file, errore, margini);
}

QString EseguiStampaCopertine(qint64 pratica, int tipo) {
  db::Session* s = shared::SessioneDati();
  if (!s || NomeFileCopertina(tipo).isEmpty()) return {};
  DatiCopertina d;
  QString errore;
  // All data is read before a file is named, so a failed query leaves an older PDF untouched.
  if (!LeggiDatiCopertina(*s, pratica, &d, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere i dati della copertina"), errore);
    return {};
  }
  return ScriviEApriPdf(
      NomeFileCopertina(tipo), [&](const QString& f, QString* e) { return StampaCopertinaPdf(d, tipo, f, e); },
      QStringLiteral("Non è stato possibile scrivere la copertina"));
}

}  // namespace practices
