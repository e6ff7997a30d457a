/*
 * Builds the rows for technicians, designers and contractor registrations that several models
 * share. Some functions append straight to the field list under a given block, while RigheTecnico
 * and RigheEntiImpresa hand name, value and case flag to a callback, so the caller can prefix,
 * filter or redirect them. Values come from the subject's raw fields or from PreparaDatiSoggetto,
 * and the choice differs between the functions, so they are not interchangeable.
 */
#include "permits/Professionisti.h"

#include "permits/DatiSoggetto.h"
#include "permits/SoggettiPratica.h"
#include "permits/TitoliModelli.h"

namespace permits {

namespace {

// The key comes from ChiaveRiga, but the titles are looked up under the full name, suffix
// included.
void riga(Campi& campi, const QString& blocco, const QString& nome, const QString& valore, bool maiuscolo) {
  campi.aggiungi(ChiaveRiga(nome), TitoliRiga(blocco, nome), valore, maiuscolo);
}

}  // namespace

// Roles 4 and 5 have their own rows, while roles 7 to 16 share one set, filled by the lowest role
// present. The subjects are only read here, not marked as placed.
void RigheAltriProfessionisti(Campi& campi, SoggettiPratica& l, const QString& blocco) {
  const QString yes = QStringLiteral("Yes");
  if (const SoggettoPratica* s = l.primoDelRuolo(4)) {
    riga(campi, blocco, QStringLiteral("DIR_OPERE_ARCH_CHECK"), yes, false);
    riga(campi, blocco, QStringLiteral("DIR_OPERE_ARCH_NOMINATIVO"), s->nominativo(), true);
  }
  if (const SoggettoPratica* s = l.primoDelRuolo(5)) {
    riga(campi, blocco, QStringLiteral("PROG_OPERE_STRUT_CHECK"), yes, false);
    riga(campi, blocco, QStringLiteral("PROG_OPERE_STRUT_NOMINATIVO"), s->nominativo(), true);
  }
  for (int ruolo = 7; ruolo <= 16; ++ruolo)
    if (const SoggettoPratica* s = l.primoDelRuolo(ruolo)) {
      QString incarico;
      DescrizioneRuoloTecnico(ruolo, incarico);
      riga(campi, blocco, QStringLiteral("ALTRI_TEC_CHECK"), yes, false);
      riga(campi, blocco, QStringLiteral("ALTRI_TEC_INCARICO"), incarico, true);
      riga(campi, blocco, QStringLiteral("ALTRI_TEC_NOMINATIVO"), s->nominativo(), true);
      return;
    }
}

// Names reach the callback without a prefix. Empty values are passed on too; the birth date is the
// exception and is skipped when invalid.
void RigheTecnico(const SoggettoPratica& s, const ScriviRigaTecnico& w) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  w("NOMINATIVO", s.nominativo(), true);
  w("CODFIS", t("CODFIS"), true);
  w("LUOGONASCITA", t("LDINAS"), true);
  w("PROVNASCITA", t("PDINAS"), true);
  w("NAZIONENASCITA", d.nazioneNascita, true);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) w("DATANASCITA", DataCompatta(nascita), true);
  const std::pair<const char*, const char*> campi[] = {
      {"LUOGORESIDENZA", "LDIRES"},     {"PROVRESIDENZA", "PDIRES"},         {"NAZIONERESIDENZA", "NAZIONEDIRES"},
      {"INDIRIZZORESIDENZA", "IDIRES"}, {"CIVICORESIDENZA", "NCIVICODIRES"}, {"CAPRESIDENZA", "CAPDIRES"},
      {"LUOGOSTUDIO", "LSEDELEG"},      {"PROVSTUDIO", "PSEDELEG"}};
  for (const auto& [campo, fonte] : campi) w(campo, t(fonte), true);
  // Nation, phones and mail come from the prepared data, unlike RigheProgettista, which reads the
  // raw fields for the studio nation, phones and mail.
  w("NAZIONESTUDIO", d.nazioneSede, true);
  w("INDIRIZZOSTUDIO", t("ISEDELEG"), true);
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"), true);
  w("CAPSTUDIO", t("CAPSEDELEG"), true);
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")), true);
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")), true);
  w("NUMORDINE", t("NUMEROALBO"), true);
  w("TELEFONO", d.telefonoUfficio, true);
  w("FAX", t("FAXUFF"), true);
  w("CELLULARE", d.cellulare, true);
  w("EMAIL", d.email, false);
}

// The first field of each group must remain the seat, since RigheEntiImpresa tests it to decide
// whether the group is printed.
const RegistrazioneImpresa RegistrazioniImpresa[3] = {
    {"CASSAEDILE", {"CASSAEDILESEDE", "CASSAEDILECODICEIMPRESA", "CASSAEDILECODICECASSA"}},
    {"INPS", {"INPSSEDE", "INPSMATRICOLA"}},
    {"INAIL", {"INAILSEDE", "INAILCODICEIMPRESA", "INAILPOSIZIONEASSICURATIVA"}}};

void RigheEntiImpresa(const SoggettoPratica& s, const ScriviRigaImpresa& w, bool apulia) {
  for (const auto& [gruppo, campi] : RegistrazioniImpresa) {
    // An empty seat drops the whole group: an INPSMATRICOLA without INPSSEDE is not written. With
    // a seat, INPS yields IMPRESAINPS_CHECK, then IMPRESA_INPSSEDE and IMPRESA_INPSMATRICOLA.
    if (s.testo(QLatin1String(*campi.begin())).isEmpty()) continue;
    const QString casella = QStringLiteral("IMPRESA") + QLatin1String(gruppo) + QStringLiteral("_CHECK");
    w(casella, QStringLiteral("Yes"), false);
    if (apulia) w(casella + QStringLiteral("#on"), QStringLiteral("On"), false);
    for (const char* campo : campi) w(QStringLiteral("IMPRESA_") + QLatin1String(campo), s.testo(QLatin1String(campo)), true);
  }
}

// Everything after the first "Provincia di " is looked up whole as a municipality: "Ordine della
// Provincia di Verona" gives "Verona" if ComunePerNome knows it. A missing phrase or an unknown
// place gives an empty string.
QString ProvinciaOrdine(const QString& albo) {
  const QString chiave = QStringLiteral("Provincia di ");
  const qsizetype i = albo.indexOf(chiave, 0, Qt::CaseInsensitive);
  if (i < 0) return {};
  const QString luogo = albo.mid(i + chiave.size()).trimmed();
  return ComunePerNome(luogo) ? luogo : QString();
}

// casella is the text written in the designer-and-director box, so each caller can use its
// template's spelling.
void RigheProgettista(Campi& campi, const SoggettoPratica& s, const QString& blocco, const QString& casella,
                      bool emailSoloConPec) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const char* nome, const QString& valore, bool su = true) {
    riga(campi, blocco, QStringLiteral("PROG_OPERE_ARCH_") + QLatin1String(nome), valore, su);
  };
  if (s.progettistaDirettore) riga(campi, blocco, QStringLiteral("PROGETTISTADIRETTORE"), casella, false);
  w("COGNOME", t("COGNOME-RAGSOC"));
  w("NOME", t("NOME"));
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  // Birth nation and birth date are left out altogether when missing, while the other rows are
  // written even if empty.
  if (const QString n = PreparaDatiSoggetto(s).nazioneNascita; !n.isEmpty()) w("NAZIONENASCITA", n);
  if (const QDate d = s.data(QStringLiteral("DDINAS")); d.isValid()) w("DATANASCITA", DataConBarre(d));
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  w("LUOGOSTUDIO", t("LSEDELEG"));
  w("PROVSTUDIO", t("PSEDELEG"));
  // Province "EE" makes the seat's town field serve as the nation; any other value, an empty one
  // included, reads "ITALIA".
  w("NAZIONESTUDIO", t("PSEDELEG") != QLatin1String("EE") ? QStringLiteral("ITALIA") : t("LSEDELEG"));
  w("INDIRIZZOSTUDIO", t("ISEDELEG"));
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"));
  w("CAPSTUDIO", t("CAPSEDELEG"));
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")));
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")));
  w("NUMORDINE", t("NUMEROALBO"));
  w("TELEFONO", t("TELUFF1"));
  w("CELLULARE", t("CELLULARE1"));
  // With the flag set and no PEC, the ordinary mail takes the EMAIL row and no #email row follows.
  // Otherwise EMAIL holds the PEC, possibly empty, and the ordinary mail goes to #email.
  if (emailSoloConPec && t("PEC").isEmpty()) {
    w("EMAIL", t("EMAIL1"), false);
    return;
  }
  w("EMAIL", t("PEC"), false);
  w("EMAIL#email", t("EMAIL1"), false);
}

}  // namespace permits
