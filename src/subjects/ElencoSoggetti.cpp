/*
 * Turns the user's choices on the list of subjects into table state and text: a group becomes an
 * index with its range, a quick search a cursor position, a filter a condition with bound values.
 * Index, range, cursor and filter live in the db::Table passed in; nothing is remembered here
 * between calls. A typed filter goes through AnalizzaFiltroAvanzato and the stored criteria
 * through CostruisciFiltroRicerca, and both end in the same setFilter call. The order of the
 * column table also gives the characters of a layout record their meaning, so display and stored
 * layouts depend on it together.
 */
#include "subjects/ElencoSoggetti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "subjects/FiltroAvanzato.h"
#include "shared/dati/FiltroSoggetti.h"
#include "subjects/GetFilterForm.h"
#include "shared/dati/Messaggi.h"

namespace subjects {

namespace {
// Null and empty text both count as not filled; a lone space counts as filled, because the text is
// not trimmed.
bool pieno(const QVariant& v) { return !v.isNull() && !v.toString().isEmpty(); }

// Captions are decoded as UTF-8 because some carry accents ("Città"); field names are plain ASCII.
// The defaults describe a column that shows its own field unchanged.
ColonnaElenco c(const char* didascalia, const char* campo, bool visibile, int tag = 0,
                RegolaColonna regola = RegolaColonna::Nessuna, const char* sede = "") {
  return {QString::fromUtf8(didascalia), QString::fromLatin1(campo), visibile, tag, regola, QString::fromLatin1(sede)};
}
}  // namespace

const QVector<ColonnaElenco>& ColonneElencoSoggetti() {
  // Inserting or moving an entry with tag 0 shifts the meaning of saved layout flags. Entries with
  // tag -1 only carry fields that the display rules read, and take no flag: "Telefono" is the
  // eighth entry but owns the sixth flag.
  static const QVector<ColonnaElenco> k{
      c("Codice", "CODICEUTENTE", true),
      c("Cognome (o ragione sociale)", "COGNOME-RAGSOC", true),
      c("Nome", "NOME", true),
      c("Città", "LDIRES", true, 0, RegolaColonna::SedeLegale, "LSEDELEG"),
      c("Prov.", "PDIRES", true, 0, RegolaColonna::SedeLegale, "PSEDELEG"),
      c("", "LSEDELEG", false, -1),
      c("", "PSEDELEG", false, -1),
      c("Telefono", "TELABI1", true, 0, RegolaColonna::Telefono),
      c("Telefono abitazione", "TELABI1", false),
      c("Cellulare", "CELLULARE1", false),
      c("Telefono ufficio", "TELUFF1", false),
      c("Codice fiscale", "CODFIS", false),
      c("Fax", "FAXUFF", false),
      c("e-mail", "EMAIL1", false),
      c("Partita IVA", "PIVA", false),
      c("Campo libero n. 1", "TESTOLIBERO1", false),
      c("Campo libero n. 2", "TESTOLIBERO2", false),
      c("Campo libero n. 3", "TESTOLIBERO3", false),
      c("Campo libero n. 4", "TESTOLIBERO4", false),
      c("Campo libero n. 5", "TESTOLIBERO5", false),
      c("CAP", "CAPDIRES", false, 0, RegolaColonna::SedeLegale, "CAPSEDELEG"),
      c("Indirizzo", "IDIRES", false, 0, RegolaColonna::Indirizzo),
      c("", "CAPSEDELEG", false, -1),
      c("", "ISEDELEG", false, -1),
      c("", "NCIVICODIRES", false, -1),
      c("", "NCIVICOSEDELEG", false, -1),
  };
  return k;
}

QString TestoColonnaElenco(const ColonnaElenco& colonna, const std::function<QVariant(const QString&)>& valore) {
  const QString proprio = valore(colonna.campo).toString();
  switch (colonna.regola) {
    case RegolaColonna::Nessuna:
      return proprio;
    case RegolaColonna::SedeLegale: {
      const QVariant sede = valore(colonna.campoSedeLegale);
      // Each field is replaced on its own: a row with a legal-seat town but no legal-seat province
      // shows the first beside the residence province.
      return pieno(sede) ? sede.toString() : proprio;
    }
    case RegolaColonna::Telefono: {
      // Each later number wins: the office over the mobile, the mobile over home.
      QString t;
      for (const auto& [campo, prefisso] : {std::pair{"TELABI1", "(ab. "}, std::pair{"CELLULARE1", "(cell. "},
                                            std::pair{"TELUFF1", "(uff. "}}) {
        const QVariant v = valore(QString::fromLatin1(campo));
        // Assignment, not appending: with home 021 and mobile 333 filled and no office number, the
        // result is "(cell. 333)". With none filled the text stays empty.
        if (pieno(v)) t = QString::fromLatin1(prefisso) + v.toString() + QLatin1Char(')');
      }
      return t;
    }
    case RegolaColonna::Indirizzo: {
      const QVariant sede = valore(QStringLiteral("ISEDELEG"));
      const bool legale = pieno(sede);
      // The house number comes from the same address as the street, so a legal seat without a
      // number never borrows the residence one. "Via Roma" with number 5 gives "Via Roma, n. 5".
      const QVariant civico = valore(legale ? QStringLiteral("NCIVICOSEDELEG") : QStringLiteral("NCIVICODIRES"));
      QString t = legale ? sede.toString() : proprio;
      if (pieno(civico)) t += QStringLiteral(", n. ") + civico.toString();
      return t;
    }
  }
  return proprio;
}

QString IndiceGruppoSoggetti(int voce) {
  // The blank first entry lets the selector's item number index the array directly: 1 gives
  // "ClientiIndex", 8 "GruppoLibero2Index". The bound 8 below must follow the array's length.
  static const char* const k[] = {"",           "ClientiIndex", "FornitoriIndex", "ProfessionistiIndex", "ImpreseIndex",
                                  "UtentiIndex", "AltriIndex",  "GruppoLibero1Index", "GruppoLibero2Index"};
  return voce >= 0 && voce <= 8 ? QString::fromLatin1(k[voce]) : QString();
}

bool ImpostaGruppoSoggetti(db::Table& soggetti, int voce, const QString& testoVoce) {
  if (!soggetti.isActive()) return false;
  // Tested before the item number, so the nameless entry gets its message whatever its position,
  // and the index and range in force stay untouched.
  if (testoVoce == QLatin1String(GruppoSenzaNome)) {
    // No command of this program manages the studio's own groups: the message names none.
    shared::MostraMessaggio(QStringLiteral("E' stato selezionato un \"gruppo definibile dall'utente\"."));
    return false;
  }
  if (voce < 0 || voce > 8) return false;
  if (voce == 0) {
    // The "SI" range left by a previous group has to go, or item 0 would not list all the
    // subjects.
    soggetti.cancelRange();
    if (!soggetti.setIndexName(QString())) return false;
  } else {
    if (!soggetti.setIndexName(IndiceGruppoSoggetti(voce))) return false;
    // The range applies to the index just selected, hence it is set only after setIndexName has
    // succeeded.
    soggetti.setRange(QStringLiteral("SI"));
  }
  soggetti.first();
  return true;
}

void RicercaVeloceSoggetti(db::Table& soggetti, const QString& testo) {
  if (!soggetti.isActive()) return;
  if (testo.isEmpty()) {
    soggetti.first();
    return;
  }
  db::LocateOptions o;
  o.caseInsensitive = true;
  o.partialKey = true;
  // Only the cursor moves, no row is hidden. The outcome of locate is not passed on to the caller.
  soggetti.locate(QStringLiteral("COGNOME-RAGSOC"), {testo}, o);
}

QString TitoloElencoSoggetti(int quanti, bool ricercaAvanzata) {
  return QStringLiteral("     ") +
         (ricercaAvanzata ? QStringLiteral("Ricerche avanzate su elenco soggetti (") : QStringLiteral("Elenco soggetti (")) +
         QString::number(quanti) + QLatin1Char(')');
}

FiltroElenco ApplicaFiltroSoggetti(db::Table& soggetti, const QString& testo, bool soloParoleIntere, bool ignoraMaiuscole) {
  FiltroElenco esito;
  esito.didascaliaPulsante = QStringLiteral("Imposta filtro");
  esito.suggerimento = QStringLiteral("Imposta filtro su elenco soggetti");
  // Done before anything can fail, so each early return below leaves an unfiltered list and the
  // "Imposta filtro" caption.
  soggetti.clearFilter();
  QString condizione;
  QVariantList valori;
  if (testo.trimmed().isEmpty()) {
    db::Table criteri;
    if (shared::ApriTabellaFILTRO(criteri)) {
      const shared::FiltroRicerca f = shared::CostruisciFiltroRicerca(criteri, ignoraMaiuscole);
      if (!f.valido()) {
        // The criteria stay as they are in FILTRO, for the user to mend; the list is unfiltered.
        shared::MessaggioErrore(QStringLiteral("Il filtro impostato non può essere applicato.\n") + f.errore);
        return esito;
      }
      condizione = f.condizione;
      valori = f.valori;
      esito.mostrato = f.anteprima();
    }
  } else {
    const shared::FiltroAnalizzato f =
        shared::AnalizzaFiltroAvanzato(testo, soggetti.definition(), soloParoleIntere, ignoraMaiuscole);
    if (!f.ok) {
      shared::MessaggioErrore(f.errore);
      return esito;
    }
    condizione = f.condizione;
    valori = f.valori;
    esito.mostrato = testo.trimmed();
  }
  // Reached with no condition when FILTRO cannot be opened or its criteria produce none; this is
  // not treated as an error.
  if (condizione.isEmpty()) {
    esito.mostrato.clear();
    return esito;
  }
  if (!soggetti.setFilter(condizione, valori)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile applicare il filtro."), soggetti.lastError());
    // The parser accepted the expression but the table refused it, so the filter is cleared again
    // and the result agrees with what the list shows.
    soggetti.clearFilter();
    esito.mostrato.clear();
    return esito;
  }
  esito.attivo = true;
  esito.didascaliaPulsante = QStringLiteral("Modifica filtro");
  esito.suggerimento = QStringLiteral("Modifica filtro: ") + esito.mostrato;
  return esito;
}

QString AllargaSettaggiElencoSoggetti(const QString& settaggi) {
  if (settaggi.size() >= 12) return settaggi;
  // The nine-character record "111111010" becomes "111111" + "000" + "010": the old seventh to
  // ninth flags move to places ten to twelve, and the three telephone columns start hidden.
  return settaggi.left(6) + QStringLiteral("000") + settaggi.mid(6, 3);
}

LayoutGriglia LeggiLayoutGriglia(db::Session& sessione, int griglia, qint64 utente) {
  LayoutGriglia l;
  db::Query q(&sessione);
  q.setSql(QStringLiteral("SELECT SETTAGGI, DIM FROM GRIDLAYOUT WHERE IDGRID = ? AND IDUTENTE = ?"));
  q.addBind(griglia);
  q.addBind(utente);
  // A query that fails to open and a missing record give the same answer, `trovato` false with
  // empty texts.
  if (q.open() && !q.eof()) {
    l.trovato = true;
    l.settaggi = q.value(0).toString();
    l.dim = q.value(1).toString();
  }
  return l;
}

bool CreaLayoutProtocolliPredefinito(db::Session& sessione, qint64 utente) {
  // An existing record is left as the user saved it, so repeated calls change nothing.
  if (LeggiLayoutGriglia(sessione, GrigliaProtocolli, utente).trovato) return true;
  return sessione.execute(
      QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, LASTORDER) VALUES (?, ?, ?, ?)"),
      {GrigliaProtocolli, utente, QStringLiteral("11111110"), 0});
}

QStringList DidascalieCampiLiberi(db::Table& label) {
  QStringList out;
  if (!label.isActive() || label.isEmpty()) return out;
  label.first();
  // Blank captions are kept as empty strings, so a filled result has five entries and entry 0
  // belongs to CAMPO1.
  for (int i = 1; i <= 5; ++i) out << label.value(QStringLiteral("CAMPO%1").arg(i)).toString().trimmed();
  return out;
}

}  // namespace subjects
