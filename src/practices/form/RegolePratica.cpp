/*
 * Turns a user's permission text and a practice's kind into plain flags that say what a practice
 * form shows and allows. Rights come first: utenteCorrente passes the current user's permission
 * field to daPermessi, and the resulting rights go into AspettoPerTipo together with the kind.
 * Flags start out false, so whatever is not granted or matched stays hidden or locked.
 * TestoPartiPratica stands apart and only shortens a joined list of names.
 */
#include "practices/form/RegolePratica.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Permessi.h"

namespace practices {

DirittiPratica DirittiPratica::daPermessi(const QString& permessi) {
  // No flag is derived from another here: each asks for its own function and level, and whether a
  // higher level includes a lower one is left to PermessoConcesso.
  auto p = [&](int funzione, int livello) { return shared::PermessoConcesso(permessi, funzione, livello); };
  using namespace shared;
  DirittiPratica d;
  d.modifica = p(FunzioneGestionePratiche, LivelloModifica);
  d.elimina = p(FunzioneGestionePratiche, LivelloElimina);
  d.contatti = p(FunzioneRegistroAzioni, LivelloVisualizza);
  d.contattiModifica = p(FunzioneRegistroAzioni, LivelloModifica);
  d.contattiElimina = p(FunzioneRegistroAzioni, LivelloElimina);
  d.protocolli = p(FunzioneRegistroProtocolli, LivelloModifica);
  d.parcelle = p(FunzioneGestioneParcelle, LivelloVisualizza);
  d.parcelleModifica = p(FunzioneGestioneParcelle, LivelloModifica);
  d.parcelleElimina = p(FunzioneGestioneParcelle, LivelloElimina);
  d.contabilita = p(FunzioneGestioneContabilita, LivelloModifica);
  d.analisi = p(FunzioneAnalisiEconomicaPratica, LivelloVisualizza);
  d.analisiModifica = p(FunzioneAnalisiEconomicaPratica, LivelloModifica);
  d.analisiElimina = p(FunzioneAnalisiEconomicaPratica, LivelloElimina);
  d.prestazioni = p(FunzioneImputazionePrestazioniIter, LivelloVisualizza);
  d.prestazioniElimina = p(FunzioneImputazionePrestazioniIter, LivelloElimina);
  d.repertorio = p(FunzioneRepertorioTelematico, LivelloVisualizza);
  return d;
}

DirittiPratica DirittiPratica::utenteCorrente() {
  const shared::DatiMainForm* m = shared::MainForm();
  // With no main form, or no current user record, the default rights come back with every flag
  // false. The pointer must be tested first, because the table is reached through it.
  if (!m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return {};
  return daPermessi(m->TableUTENTECORRENTE.value(QStringLiteral("PERMESSI")).toString());
}

AspettoPratica AspettoPerTipo(int tipo, bool conPraticheEdilizie, const DirittiPratica& d) {
  AspettoPratica a;
  const bool successione = tipo == TipoPratica::Successione || tipo == TipoPratica::SuccessioneTestamento;
  // The enum value is the array index, so a new page needs a larger NumeroPaginePratica and a line
  // below; without that line it stays hidden.
  auto metti = [&a](PaginaPratica p, bool v) { a.pagina[int(p)] = v; };
  metti(PaginaPratica::DatiGenerali, true);
  metti(PaginaPratica::Immobili, true);
  // Kind -6 with building practices still hides this page, since only kinds from 0 up can show it.
  metti(PaginaPratica::PraticheEdilizie, tipo >= 0 && conPraticheEdilizie);
  metti(PaginaPratica::DatiContratto, tipo == TipoPratica::Locazione);
  metti(PaginaPratica::Successione, successione);
  metti(PaginaPratica::Perizia, tipo == TipoPratica::Perizia);
  metti(PaginaPratica::Iter, true);
  metti(PaginaPratica::Documenti, true);
  metti(PaginaPratica::Repertorio, d.repertorio);
  metti(PaginaPratica::Contatti, d.contatti);
  metti(PaginaPratica::AnalisiEconomica, d.analisi);
  a.pannelloTestamento = tipo == TipoPratica::SuccessioneTestamento;
  a.colonnaGradoParentela = successione;
  a.colonnaPossesso = tipo == TipoPratica::Locazione;
  a.pannelloSpese = d.prestazioni;
  a.preventiviVisibili = d.analisi;
  a.preventiviAbilitati = d.analisiModifica;
  a.paginaParcelle = d.parcelle;
  if (tipo == TipoPratica::Locazione)
    a.qualita = {QStringLiteral("conduttore"), QStringLiteral("locatore")};
  else if (successione)
    a.qualita = {QStringLiteral("de cuius"), QStringLiteral("erede"), QStringLiteral("legatario")};
  else
    a.qualita = {QStringLiteral("affittuario"), QStringLiteral("coniuge"), QStringLiteral("comproprietaria"),
                 QStringLiteral("comproprietario"), QStringLiteral("de cuius"), QStringLiteral("erede"),
                 QStringLiteral("legatario"), QStringLiteral("proprietaria"), QStringLiteral("proprietario")};
  return a;
}

QString TestoPartiPratica(const QStringList& nomi) {
  const QString t = nomi.join(QStringLiteral("; "));
  // A text of exactly 250 characters is kept whole; one of 251 becomes 245 plus the 4 of the
  // ending, 249 in all.
  if (t.size() <= 250) return t;
  return t.left(245) + QStringLiteral(" ...");
}

}  // namespace practices
