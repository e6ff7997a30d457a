/*
 * Writes the field table into PDF templates and joins the resulting parts. CompilaModelloMUE loads
 * one template, places the logo, writes the rows of one family's column and gathers in
 * EsitoModello what could not be written; TestoCampiNonTrovati turns that result into a message.
 * UnisciModelliMUE works afterwards on the saved parts, first renaming their fields on disk and
 * then loading them again to join them. Both paths share the same document stamp and file naming.
 */
#include "permits/CompilaMUE.h"

#include "platform/pdf/DocumentoPdf.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

namespace permits {

namespace {

const QString Autore = QStringLiteral("Roviv Srl");

void informazioni(pdf::DocumentoPdf& d, const QString& documento) {
  d.impostaInformazione(pdf::Informazione::Autore, Autore);
  d.impostaInformazione(pdf::Informazione::Titolo, documento);
  d.impostaInformazione(pdf::Informazione::Creatore, shared::TitoloProgramma);
  d.impostaInformazione(pdf::Informazione::Produttore, ProduttorePdf());
}

// The path depends on folder and document name alone, so parts that are to be joined need
// different document names or the later one takes the place of the earlier.
QString nomeFile(const QString& cartella, const QString& documento) {
  return QDir(cartella).filePath(shared::RendiNomeFileValido(documento, QStringLiteral("_")) + QStringLiteral(".PDF"));
}

}  // namespace

// A blank site setting leaves the maker alone, without empty brackets.
QString ProduttorePdf() {
  const QString sito = settings::leggi(settings::Chiave::SitoProduttore).toString().trimmed();
  return sito.isEmpty() ? Autore : Autore + QStringLiteral(" (") + sito + QLatin1Char(')');
}

std::optional<RettangoloLogo> PosizioneLogo(const QString& tipo, const QString& famiglia, const QString& file,
                                            const LogoPratica& logo) {
  if (famiglia != QLatin1String("LAZ") || logo.immagine.isNull()) return std::nullopt;
  // The file name is compared without regard to case; kind and family must match exactly.
  const QString f = file.toUpper();
  const bool modello = f == QLatin1String("MODELLO.PDF");
  // A personal logo is settled entirely in this branch: it uses its own measures or is not drawn,
  // and never falls through to the fixed positions.
  if (logo.personale) {
    const bool ammesso = ((tipo == QLatin1String("CIL") || tipo == QLatin1String("CILA")) && modello) ||
                         tipo == QLatin1String("SCIA") || tipo == QLatin1String("PDC");
    if (!ammesso) return std::nullopt;
    // The top margin becomes a height from the bottom edge: `dallAlto` 20 gives 277.
    return RettangoloLogo{logo.sinistra, 297.0 - logo.dallAlto, logo.larghezza, logo.altezza};
  }
  if (tipo == QLatin1String("PDC")) return RettangoloLogo{157, 271.3, 33, 33};
  if (tipo == QLatin1String("SCIA")) {
    if (modello) return RettangoloLogo{157, 253.6, 33, 33};
    if (f == QLatin1String("SOGGETTI.PDF")) return RettangoloLogo{158, 266.1, 31.5, 31.5};
    if (f == QLatin1String("ASSEVERAZIONE.PDF")) return RettangoloLogo{158, 266.5, 31.5, 31.5};
    return std::nullopt;
  }
  if ((tipo == QLatin1String("CIL") || tipo == QLatin1String("CILA")) && modello) return RettangoloLogo{160, 285.3, 33, 33};
  return std::nullopt;
}

bool CompilaModelloMUE(const Campi& campi, const QString& modello, const QString& tipo, const QString& documento,
                       const QString& colonna, const LogoPratica& logo, const QString& cartella, EsitoModello& esito) {
  // Clears what an earlier call left, so the same result object can be used for several templates.
  esito = EsitoModello();
  pdf::DocumentoPdf d;
  QString errore;
  if (!d.carica(modello, &errore)) {
    esito.errore = QStringLiteral("Impossibile aprire il modello ") + QDir::toNativeSeparators(modello) +
                   (d.protettoDaPassword() ? QStringLiteral(": il file è protetto da una password.") : QString());
    return false;
  }
  // Asks the PDF viewer to draw the fields from their values, which are changed here without
  // touching their stored appearance.
  d.impostaNeedAppearances(true);
  // An unknown column gives -1: no logo and no field is written, yet the part is still stamped and
  // saved.
  const int famiglia = IndiceColonna(colonna);
  const QString codice = famiglia >= 0 ? CodiciFamiglia()[std::size_t(famiglia)] : QString();
  if (const auto r = PosizioneLogo(tipo, codice, QFileInfo(modello).fileName(), logo))
    d.disegnaImmagine(1, logo.immagine, r->sinistra, r->alto, r->larghezza, r->altezza);

  if (famiglia >= 0) {
    // Titles looked up once: a form has hundreds of fields, and a title search walks them all.
    QHash<QString, int> indici;
    // insert() replaces an existing entry, hence the downward count: for a title on fields 3 and
    // 8, field 3 is the one that stays.
    for (int i = d.numeroCampi(); i >= 1; --i) indici.insert(d.titoloCampo(i), i);  // the first of a title wins
    // Spreads with at least one known title in this family. The set must be complete before the
    // second pass, since an untitled line may come before a titled one.
    QSet<int> gruppiConTitolo;
    for (const RigaCampi& r : campi.righe()) {
      const QString& titolo = r.titoli[std::size_t(famiglia)];
      if (r.gruppo && TitoloNoto(titolo)) gruppiConTitolo.insert(r.gruppo);
      if (titolo == QLatin1String("?") && !r.valore.isEmpty()) ++esito.senzaTitolo;
      if (!TitoloNoto(titolo)) continue;
      // Fields count from 1, so a title the template lacks is looked up as 0, which is no field. A
      // write that returns false lists the title as missing.
      if (!d.impostaValoreCampo(indici.value(titolo), r.valore)) esito.mancanti << titolo;
    }
    // Lines of a spread text that found no field in this template, or none at all, told
    // as the datum and the words lost; a spread the template has no field for is not told.
    QMap<int, QStringList> persi;
    // If a spread has four lines and this family titles only two, the other two are collected
    // here. A "?" line of such a spread is also counted in `senzaTitolo`.
    for (const RigaCampi& r : campi.righe())
      if (r.gruppo && gruppiConTitolo.contains(r.gruppo) && !r.valore.isEmpty() && !TitoloNoto(r.titoli[std::size_t(famiglia)]))
        persi[r.gruppo] << r.valore;
    const auto dice = [](const QString& dato, const QString& perso) -> QString {
      return dato + QStringLiteral(": \u00AB") + perso + QStringLiteral("\u00BB");
    };
    // These cuts come after the untitled rows, so the lost words of a spread read in their
    // original order. A spread's cut concerns each family that has a field for it; a cut of group
    // 0 concerns just the family it names.
    for (const Campi::Troncamento& t : campi.troncamenti()) {
      if (t.gruppo) {
        if (gruppiConTitolo.contains(t.gruppo)) persi[t.gruppo] << t.perso;
      } else if (t.famiglia == famiglia) {
        if (const QString riga = dice(t.dato, t.perso); !esito.troncati.contains(riga)) esito.troncati << riga;
      }
    }
    // QMap walks the groups by number, so the messages follow the order in which the spreads were
    // created. Identical messages are kept once, as when a form spreads the same text twice.
    for (auto g = persi.cbegin(); g != persi.cend(); ++g)
      if (const QString riga = dice(campi.datoGruppo(g.key()), g.value().join(QLatin1Char(' '))); !esito.troncati.contains(riga))
        esito.troncati << riga;
  }
  informazioni(d, documento);
  const QString file = nomeFile(cartella, documento);
  if (!d.salva(file, &errore)) {
    esito.errore = QStringLiteral("Impossibile salvare il documento ") + QDir::toNativeSeparators(file);
    return false;
  }
  // Set only after a successful save, so a failed call leaves it empty.
  esito.file = file;
  return true;
}

QString TestoCampiNonTrovati(const EsitoModello& esito) {
  QStringList parti;
  auto elenco = [](const QStringList& righe) {
    QStringList r;
    for (const QString& t : righe) r << QStringLiteral("- ") + t;
    return r.join(QStringLiteral("\r\n"));
  };
  // Sections with nothing to tell are left out, so the blank lines appear only between real ones
  // and a clean result gives an empty text.
  if (!esito.mancanti.isEmpty()) parti << QStringLiteral("Campi non trovati:\r\n\r\n") + elenco(esito.mancanti);
  if (!esito.troncati.isEmpty()) parti << QStringLiteral("Testi non riportati per intero:\r\n\r\n") + elenco(esito.troncati);
  if (esito.senzaTitolo > 0)
    parti << QStringLiteral("Campi del modello non compilati per mancanza del titolo: %1.").arg(esito.senzaTitolo);
  return parti.join(QStringLiteral("\r\n\r\n"));
}

bool UnisciModelliMUE(const QStringList& parti, const QString& documento, const QString& cartella, QString& risultato,
                      QString* errore) {
  // No parts counts as success, with `risultato` left as it came.
  if (parti.isEmpty()) return true;
  // Counted across the parts and not restarted: if the first has 120 fields, the second begins at
  // 0000121. In a PDF form, fields with the same full name are one field with one value, so
  // repeated names would tie the parts together.
  int contatore = 0;
  for (const QString& parte : parti) {
    pdf::DocumentoPdf d;
    if (!d.carica(parte, errore)) return false;
    d.impostaNeedAppearances(true);
    for (int i = 1; i <= d.numeroCampi(); ++i) {
      const QString prefisso =
          d.tipoCampo(i) == pdf::TipoCampo::CasellaSpunta ? QStringLiteral("CHECK_") : QStringLiteral("TESTO_");
      d.impostaTitoloCampo(i, prefisso + QStringLiteral("%1").arg(++contatore, 7, 10, QLatin1Char('0')));
    }
    // Each part is saved over itself before the next is opened; a failure further on leaves the
    // earlier ones already renamed.
    if (!d.salva(parte, errore)) return false;
  }
  // The joining reads the parts from disk again, so it must follow the renaming loop. The first
  // part is the base, which is why the next loop starts at 1.
  pdf::DocumentoPdf unito;
  if (!unito.carica(parti.first(), errore)) return false;
  unito.impostaNeedAppearances(true);
  for (int i = 1; i < parti.size(); ++i) {
    pdf::DocumentoPdf altro;
    if (!altro.carica(parti[i], errore) || !unito.unisci(altro, errore)) return false;
  }
  informazioni(unito, documento);
  const QString file = nomeFile(cartella, documento);
  if (!unito.salva(file, errore)) return false;
  risultato = file;
  return true;
}

}  // namespace permits
