// The version steps of the releases 2.11a to 2.21 (positions 48 to 103 of the upgrade).

#include "archive/AggiornaTestiBase.h"
#include "archive/ImportaTipologiaPratica.h"
#include "archive/PassiComuni.h"
#include "archive/PassiVersione.h"
#include "archive/StudiSettore.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace archive {

namespace {
using namespace passi;
using Fn = std::function<bool(db::Session&, db::Session&, QString*)>;

constexpr auto passo = &passoVersione;

const QString kVuoto = QString(QLatin1String(""));
// Literals with accented letters, the degree sign or the en dash must pass through here.
// QLatin1String takes each byte for one character, so the two UTF-8 bytes of "à" would become two
// wrong letters, and a search by description would find no row.
QString t8(const char* s) { return QString::fromUtf8(s); }

// A set of statements, each with its values, as one step.
Fn istruzioni(QVector<QPair<QString, QVariantList>> l) {
  // The list is moved into the closure, so the step owns its statements and values and can run
  // long after the table of steps was built. The second session is ignored: these statements go to
  // the first one only.
  return [l = std::move(l)](db::Session& d, db::Session&, QString* e) { return eseguiTutte(d, l, e); };
}

// The name is appended to the system folder with a single slash, so callers pass a bare file name.
// The result and the error text of the import go back unchanged, which lets a step stop on them.
bool importa(db::Session& d, const char* file, QString* e) {
  return ImportaTipologiaPraticaSilenziosa(d, shared::SystemPath + QLatin1Char('/') + QLatin1String(file), e);
}

// A chart-of-accounts row under its parent, unless the code is taken.
bool contoSistema(db::Session& d, const char* codice, const char* descrizione, const char* padre, int natura, QString* e) {
  // The code alone decides whether the account exists. A row that has it is left as it is,
  // whatever its description, parent or nature.
  Righe r;
  if (!leggi(d, QStringLiteral("SELECT DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = ?"), {QLatin1String(codice)}, &r, e))
    return false;
  if (!r.isEmpty()) {
    // A code in use under another description is reported to the user but does not fail the step.
    // With 02.01.99 already present as something else, the message names that account, the row
    // stays and true is returned, so the upgrade isn't blocked by a customised chart of accounts.
    if (r.first().value(0).toString() != t8(descrizione))
      shared::MostraMessaggio(QStringLiteral("Errore aggiornamento piano dei conti \"Conto ") + QLatin1String(codice) +
                              QStringLiteral(" già esistente\""));
    return true;
  }
  QVariant idPadre;
  bool trovato = false;
  // The parent is looked up by code because its key differs from archive to archive. Should the
  // code occur twice, the lowest IDUNICO is taken, so the choice is repeatable.
  if (!valore(d, QStringLiteral("SELECT IDUNICO FROM PIANODEICONTI WHERE CODICEALFA = ? ORDER BY IDUNICO"), {QLatin1String(padre)},
              &idPadre, e, &trovato))
    return false;
  // A chart of accounts without the parent code gets no new account, and this counts as success. A
  // row without a valid parent would hang outside the tree.
  if (!trovato) return true;
  // LIVELLO is fixed at 3, which fits the three-part codes passed in, such as 02.01.99 under
  // 02.01. A caller with a code of another depth would need the level as a parameter.
  return inserisci(d, QStringLiteral("PIANODEICONTI"),
                   {QStringLiteral("PADRE"), QStringLiteral("CODICEALFA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("NATURA"),
                    QStringLiteral("LIVELLO"), QStringLiteral("MODIFICABILE")},
                   {idPadre, QLatin1String(codice), t8(descrizione), natura, 3, false}, e);
}

// Copies a row of TIPOLOGIEADEMPIMENTI with a new description and model.
bool copiaAdempimento(db::Session& s, const QVariant& id, const QString& descrizione, const QString& modello, QString* e) {
  // The column list is read from the live table instead of being written out, so the copy carries
  // over whatever columns this database has, and a column added to the table later is copied
  // without a change here.
  db::TableDef def;
  if (!s.describeTable(QStringLiteral("TIPOLOGIEADEMPIMENTI"), &def, e)) return false;
  QStringList campi, scelte;
  QVariantList valori;
  // Each column is either copied by name or replaced by a placeholder. With the fields IDUNICO,
  // PADRE, DESCRIZIONE and MODELLODSP the result is INSERT (PADRE, DESCRIZIONE, MODELLODSP) SELECT
  // PADRE, ?, ?. IDUNICO is left out because the copy must not repeat the key of its source. PADRE
  // and ORDINE are not changed, so the copy sits beside the original under the same parent.
  for (const db::FieldDef& f : def.fields) {
    const QString n = db::nomeSql(f.name);
    if (n == QLatin1String("IDUNICO")) continue;
    campi.append(n);
    if (n == QLatin1String("DESCRIZIONE") || n == QLatin1String("MODELLODSP")) {
      scelte.append(QStringLiteral("?"));
      valori.append(n == QLatin1String("DESCRIZIONE") ? descrizione : modello);
    } else {
      scelte.append(n);
    }
  }
  // The key goes in last because its placeholder is in the WHERE clause, after those of the SELECT
  // list. The two texts were appended in the field order of the table, whichever of them comes
  // first.
  valori.append(id);
  return s.execute(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (") + campi.join(QStringLiteral(", ")) +
                       QStringLiteral(") SELECT ") + scelte.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"),
                   valori, e);
}

// Adds the generic proxy task by cloning the privacy task of the same database. It works on
// whichever session it is given, and step 65 calls it for both the system tables and the archive.
bool delegaGenerica(db::Session& s, QString* e) {
  const QString nuovo = QStringLiteral("Modelli\\Common\\Delega generica.roviv");
  QVariant n, id;
  bool trovato = false;
  if (!valore(s, QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE MODELLODSP = ?"), {nuovo}, &n, e)) return false;
  // The model path identifies the task, not its description. A task that already uses this model,
  // even under another name, makes the call do nothing, so it can be repeated without adding a
  // second copy.
  if (n.toLongLong() > 0) return true;
  if (!valore(s, QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEADEMPIMENTI WHERE MODELLODSP = ? ORDER BY PADRE, ORDINE, IDUNICO"),
              {QStringLiteral("Modelli\\Common\\Privacy.roviv")}, &id, e, &trovato))
    return false;
  // Without a privacy task there is no row to clone. The proxy is then left out and the call still
  // succeeds.
  return !trovato || copiaAdempimento(s, id, QStringLiteral("Delega generica"), nuovo, e);
}

// The first row of a tree table with this description (and parent, when given).
bool trova(db::Session& d, const char* tabella, const QString& descrizione, qint64* id, QString* e, const QVariant& padre = {}) {
  // The return value tells only whether the query ran. A missing row gives true with *id set to 0,
  // so callers have to test both: false means stop, 0 means there is nothing to work on.
  QVariant v;
  bool trovato = false;
  // Descriptions are not unique in these tables, so the sort fixes which of several equal rows is
  // taken. The parent condition is added only for a valid variant, and its value must then follow
  // the description in the bound list.
  const QString sql = QStringLiteral("SELECT IDUNICO FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE DESCRIZIONE = ?") +
                      (padre.isValid() ? QStringLiteral(" AND PADRE = ?") : QString()) +
                      QStringLiteral(" ORDER BY PADRE, ORDINE, IDUNICO");
  QVariantList p{descrizione};
  if (padre.isValid()) p.append(padre);
  if (!valore(d, sql, p, &v, e, &trovato)) return false;
  *id = trovato ? v.toLongLong() : 0;
  return true;
}

// A row appended to a tree table that sorts after its brothers.
bool aggiungiNodo(db::Session& d, const char* tabella, const QStringList& campi, const QVariantList& valori, qint64* id, QString* e) {
  // The insert has to come first because it fills *id with the new key, which the update then
  // uses. The && guarantees that order, also for reading *id. A row with key 912 gets ORDINE 912,
  // which puts it after brothers whose ORDINE came from their own, lower keys.
  return inserisci(d, QLatin1String(tabella), campi, valori, e, id) &&
         esegui(d, QStringLiteral("UPDATE ") + QLatin1String(tabella) + QStringLiteral(" SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {*id}, e);
}

// Removes the first tree node with this description by deleting, one at a time, the keys that
// discendenti collects for it. Other nodes with the same description stay. A tree that isn't there
// counts as already removed, so repeating the call does no harm.
bool eliminaAlbero(db::Session& d, const char* tabella, const QString& descrizione, QString* e) {
  qint64 id = 0;
  if (!trova(d, tabella, descrizione, &id, e)) return false;
  if (id == 0) return true;
  QVector<qint64> chiavi;
  if (!discendenti(d, QLatin1String(tabella), id, &chiavi, e)) return false;
  for (const qint64 k : std::as_const(chiavi))
    if (!esegui(d, QStringLiteral("DELETE FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE IDUNICO = ?"), {k}, e)) return false;
  return true;
}

// Reworks the unified building forms in six parts, and their order matters. Tasks are prepared
// first, since the practice types link to their keys, and the final sort order comes after the
// import. Templates or practice types the user has deleted are skipped, while a failed query ends
// the step at once.
bool passo216f(db::Session& d, db::Session&, QString* e) {
  // These two lists fix the order of the values in the calls below: nodo is for a grouping row
  // with an office, foglia for a row that carries a document model. Changing a column here means
  // changing each value list that goes with it.
  const QStringList nodo{QStringLiteral("PADRE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("UFFICIO")};
  const QStringList foglia{QStringLiteral("PADRE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("TIPODSP"), QStringLiteral("MODELLODSP")};
  // 1. The end-of-works communication in the three unified-form templates.
  for (const char* t : {"PRATICA PER SCIA (MODELLI UNICI EDILIZIA)", "PRATICA PER CILA (MODELLI UNICI EDILIZIA)",
                        "RICHIESTA PERMESSO DI COSTRUIRE (MODELLI UNICI EDILIZIA)"}) {
    qint64 modello = 0, figlio = 0, nuovo = 0, foglio = 0;
    if (!trova(d, "TIPOLOGIEADEMPIMENTI", t8(t), &modello, e)) return false;
    if (modello == 0) continue;
    // The search is limited to the children of this template because the same description can
    // occur under several templates. Without the parent, each round of the loop could pick the
    // same row.
    if (!trova(d, "TIPOLOGIEADEMPIMENTI", QStringLiteral("Predisposizione elaborati architettonici"), &figlio, e, modello)) return false;
    // The rename just below also marks the template as done. On a second run the old description
    // is no longer found under it, so the loop moves on and adds no second end-of-works branch.
    if (figlio == 0) continue;
    // The conditions run from left to right and stop at the first failure. The leaf can therefore
    // use nuovo, which the call before it has filled with the key of the new group. The key of the
    // leaf itself isn't needed afterwards.
    if (!esegui(d, QStringLiteral("UPDATE TIPOLOGIEADEMPIMENTI SET DESCRIZIONE = ? WHERE IDUNICO = ?"),
                {QStringLiteral("Stesura elaborati (modulistica)"), figlio}, e) ||
        !aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI", nodo, {modello, QStringLiteral("Stesura comunicazione fine lavori"), 18}, &nuovo, e) ||
        !aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI", foglia,
                      {nuovo, QStringLiteral("Comunicazione fine lavori"), QStringLiteral("1"), QStringLiteral("Modello_FL.PDF")}, &foglio, e))
      return false;
  }
  // 2. The CIL template goes.
  if (!eliminaAlbero(d, "TIPOLOGIEADEMPIMENTI", QStringLiteral("PRATICA PER CIL (MODELLI UNICI EDILIZIA)"), e)) return false;
  // 3. The certified occupancy request, linked to the three practice types.
  const QString agibilita = t8("RICHIESTA DI AGIBILITÀ (MODELLI UNICI EDILIZIA)");
  qint64 esistente = 0;
  if (!trova(d, "TIPOLOGIEADEMPIMENTI", agibilita, &esistente, e)) return false;
  // The check guards the whole block, links included. If the task exists already, the practice
  // types are not touched, so links that a user has removed since then do not come back.
  if (esistente == 0) {
    qint64 radice = 0, predisposizione = 0, x = 0;
    // Builds the tree from the top: the root with PADRE 0, then the group under radice, then the
    // two documents under predisposizione, and last a second group under radice. Each call needs
    // the key returned by an earlier one. x only takes keys that nobody reads.
    if (!aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI",
                      {QStringLiteral("PADRE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("PRATICAEDILIZIA"), QStringLiteral("DIA"),
                       QStringLiteral("TIPOPRATICAEDILIZIA")},
                      {0, agibilita, true, false, t8("Richiesta di agibilità")}, &radice, e) ||
        !aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI", nodo,
                      {radice, t8("Predisposizione della segnalazione certificata per l'agibilità"), 4}, &predisposizione, e) ||
        !aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI", foglia,
                      {predisposizione, t8("Compilazione della segnalazione certificata per l'agibilità"), QStringLiteral("1"),
                       QStringLiteral("Modello_AGI.PDF")},
                      &x, e) ||
        !aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI", foglia,
                      {predisposizione, QStringLiteral("Compilazione della relazione tecnica di asseverazione"), QStringLiteral("1"),
                       QStringLiteral("Asseverazione_AGI.PDF")},
                      &x, e) ||
        !aggiungiNodo(d, "TIPOLOGIEADEMPIMENTI", nodo,
                      {radice, t8("Presentazione della segnalazione certificata per l'agibilità"), 18}, &x, e))
      return false;
    // This is the earlier request, spelt with A and an apostrophe instead of an accented À, so it
    // is a different description from the one just created. vecchio stays 0 when the archive
    // doesn't have it.
    qint64 vecchio = 0;
    if (!trova(d, "TIPOLOGIEADEMPIMENTI", QStringLiteral("RICHIESTA DI AGIBILITA'"), &vecchio, e)) return false;
    // The dictionary names the default-link flag SELECTED.
    const QString predefinito = haCampo(d, QStringLiteral("TIPOLOGIEPRATICHE"), QStringLiteral("DEFAULT")) ? QStringLiteral("DEFAULT")
                                                                                                           : QStringLiteral("SELECTED");
    // For each practice type that still exists, the new request takes the place of the old one if
    // that was linked, and is otherwise added as a new link marked as default.
    for (const char* tipo : {"S.C.I.A. (Segnalazione certificata di inizio attività) (MODELLI UNICI EDILIZIA)",
                             "Richiesta di permesso di costruire (MODELLI UNICI EDILIZIA)",
                             "C.I.L.A. (Comunicazione di inizio lavori asseverata in edilizia libera) (MODELLI UNICI EDILIZIA)"}) {
      qint64 id = 0;
      if (!trova(d, "TIPOLOGIEPRATICHE", t8(tipo), &id, e)) return false;
      if (id == 0) continue;
      // With vecchio at 0 the query is skipped and trovato stays false, which leads to the branch
      // that adds a link. Searching for task 0 could match rows that refer to no task.
      QVariant link;
      bool trovato = false;
      if (vecchio != 0 &&
          !valore(d, QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEPRATICHE WHERE PADRE = ? AND IDADEMPIMENTO = ? ORDER BY ORDINE, IDUNICO"),
                  {id, vecchio}, &link, e, &trovato))
        return false;
      if (trovato) {
        // Only the task reference changes. The link keeps its position and default flag, so what
        // the user set for the old request now applies to the new one. Of several links to the old
        // task, only the first is redirected.
        if (!esegui(d, QStringLiteral("UPDATE TIPOLOGIEPRATICHE SET IDADEMPIMENTO = ? WHERE IDUNICO = ?"), {radice, link}, e)) return false;
      } else if (!aggiungiNodo(d, "TIPOLOGIEPRATICHE", {QStringLiteral("PADRE"), QStringLiteral("IDADEMPIMENTO"), predefinito},
                               {id, radice, true}, &x, e)) {
        return false;
      }
    }
  }
  // 4. The CIL practice type goes; 5. the SCIA alternative to the permit comes.
  if (!eliminaAlbero(d, "TIPOLOGIEPRATICHE",
                     QStringLiteral("C.I.L. (Comunicazione di inizio lavori in edilizia libera) (MODELLI UNICI EDILIZIA)"), e) ||
      !importa(d, "AGGITER_216F_SCIANOPDC.ITR", e))
    return false;
  // 6. Their order.
  const struct { const char* tipo; int ordine; } ordini[] = {
      {"C.I.L.A. (Comunicazione di inizio lavori asseverata in edilizia libera) (MODELLI UNICI EDILIZIA)", 1},
      {"S.C.I.A. (Segnalazione certificata di inizio attività) (MODELLI UNICI EDILIZIA)", 2},
      {"S.C.I.A. alternativa al P.D.C. (Segnalazione certificata inizio attività alternativa al P.D.C.) (MODELLI UNICI EDILIZIA)", 3},
      {"Richiesta di permesso di costruire (MODELLI UNICI EDILIZIA)", 4}};
  // Runs after the import so that a row it brought in with one of these descriptions is placed
  // too. The NULL test is needed because NULL <> 1 is not true in SQL and a row without an order
  // would be missed. A C.I.L.A. row at 7 moves to 1, and one already at 1 is not written.
  for (const auto& o : ordini)
    if (!esegui(d, QStringLiteral("UPDATE TIPOLOGIEPRATICHE SET ORDINE = ? WHERE DESCRIZIONE = ? AND (ORDINE IS NULL OR ORDINE <> ?)"),
                {o.ordine, t8(o.tipo), o.ordine}, e))
      return false;
  return true;
}

// Text-model replacements, one call each, in order.
struct Sostituzione {
  // The path is relative and uses backslashes. It is handed to EseguiAggiornaTestiBase as written
  // here, without the conversion that modelliPrivacy does for its own file access.
  const char* modello;
  const char* cerca;
  const char* sostituisci;
};
template <size_t N>
Fn sostituzioni(const Sostituzione (&elenco)[N]) {
  // Copies the pointers, not the texts. That is enough because they point to string literals,
  // which live as long as the program; an entry built from a temporary string would dangle when
  // the step runs. The array length is deduced, so a table can grow without a count to update.
  QVector<Sostituzione> l(std::begin(elenco), std::end(elenco));
  return [l](db::Session&, db::Session&, QString*) {
    // Each entry is a call of its own, so a later entry sees the text left by the earlier ones for
    // the same model. Nothing is read back from these calls and the step reports success in any
    // case, also when a model doesn't contain the words sought.
    for (const Sostituzione& s : l) EseguiAggiornaTestiBase({t8(s.modello)}, t8(s.cerca), t8(s.sostituisci));
    return true;
  };
}

// The first three entries put the curriculum placeholder right after a fixed phrase, so the
// replacement repeats the phrase before adding to it. The last two change two separate rates in
// the same model and need one entry each.
constexpr Sostituzione k216z[] = {
    {"\\Disciplinari\\Incarico professionale geometri.roviv", "dell'incarico e si dichiara disponibile ad accettare",
     "dell'incarico(^VQT-CURRICULUM^) e si dichiara disponibile ad accettare"},
    {"\\Disciplinari\\Incarico professionale ingegneri (committenti privati).roviv", "di tutte le attività professionali",
     "di tutte le attività professionali(^VQT-CURRICULUM^)"},
    {"\\Disciplinari\\Incarico professionale ingegneri (committenti pubblici).roviv", "di tutte le attività professionali",
     "di tutte le attività professionali(^VQT-CURRICULUM^)"},
    {"\\VQT\\Incarico professionale.roviv", "attualmente del 20%", "attualmente del 22%"},
    {"\\VQT\\Incarico professionale.roviv", "attualmente il 4%", "attualmente il 5%"},
};

// The two models cite the old privacy law in different words, with other capitals, spacing and
// ending, so each has its own search text. Step 77 applies these entries before modelliPrivacy
// copies and renames files.
constexpr Sostituzione k218d[] = {
    {"\\Disciplinari\\Incarico professionale ingegneri (committenti privati).roviv",
     "ai sensi del codice della Privacy di cui al D. Lgs. 196/2003 e ss.mm.ii.",
     "ai sensi della normativa sulla privacy di cui al Regolamento UE 679/2016"},
    {"\\Disciplinari\\Incarico professionale ingegneri (committenti pubblici).roviv",
     "ai sensi del codice della privacy di cui al D.Lgs 196/2003", "ai sensi della normativa sulla privacy di cui al Regolamento UE 679/2016"},
};

#define SUPERBONUS "\\Disciplinari\\Incarico professionale Superbonus 110%.roviv"
// An empty replacement deletes the words sought, which is how four items leave the list of
// articles, and the last entry ends that list with a full stop. The Art. 15 heading is sought both
// alone and with a following semicolon. The shorter text is contained in the longer one, and a
// list item becomes the same text whichever of the two entries rewrites it.
constexpr Sostituzione k221[] = {
    {SUPERBONUS, "cui assume la piena responsabilità.",
     "cui assume la piena responsabilità anche economica con l'eccezione dell'ipotesi prevista dall'art. 5.7."},
    {SUPERBONUS, "l'espletamento dell'incarico stesso.",
     "l'espletamento dell'incarico stesso e a quant'altro necessario in funzione della realizzazione dell'oggetto del contratto."},
    {SUPERBONUS, "Art. 15) Responsabilità del Tecnico Abilitato",
     "Art. 15) Responsabilità del Tecnico Abilitato \u2013 Limitazione della responsabilità ai casi di dolo o colpa grave"},
    {SUPERBONUS, "cui all'incarico in oggetto.",
     "cui all'incarico in oggetto e, quindi, sarà limitata esclusivamente alla prestazione dedotta a contratto, non estendendosi alle "
     "attività svolte da altri professionisti terzi direttamente incaricati dal Committente senza che possa esserci alcun vincolo di "
     "solidarietà. Le Parti espressamente prevedono che la responsabilità del Tecnico Abilitato ai sensi e per gli effetti dell'art. "
     "1229 codice civile avvenga solo per dolo o colpa grave."},
    {SUPERBONUS, "presso la propria residenza.", "presso la propria residenza impegnandosi a comunicare tempestivamente ogni sua variazione."},
    {SUPERBONUS, "presso il proprio studio.",
     "presso il proprio studio in (^PROF-DATI-STUDIO^) impegnandosi a comunicare tempestivamente ogni sua variazione."},
    {SUPERBONUS, "Art. 2) Conferimento dell'incarico professionale; ", ""},
    {SUPERBONUS, "Art. 3) Accettazione dell'incarico professionale;", ""},
    {SUPERBONUS, "Art. 4) Oggetto della prestazione del Tecnico Abilitato; ", ""},
    {SUPERBONUS, "Art. 10) Obblighi del Tecnico Abilitato; ", ""},
    {SUPERBONUS, "Art. 15) Responsabilità del Tecnico Abilitato; ",
     "Art. 15) Responsabilità del Tecnico Abilitato \u2013 Limitazione della responsabilità ai casi di dolo o colpa grave; "},
    {SUPERBONUS, "; Art 19) Varie.", "."},
};
#undef SUPERBONUS

// Copies and renames of factory models; a failure is skipped without a word.
bool modelliPrivacy(db::Session&, db::Session&, QString*) {
  // The tables hold paths with backslashes, while QFile expects forward slashes on every platform.
  // Only the relative part is converted and the folder is taken as given: "/dati" with
  // "\\MODELLI\\Common\\Privacy.roviv" gives "/dati/MODELLI/Common/Privacy.roviv".
  const auto percorso = [](const QString& cartella, const char* relativo) -> QString {
    return cartella + QString::fromUtf8(relativo).replace(QLatin1Char('\\'), QLatin1Char('/'));
  };
  // These three models are replaced by the factory ones, so any change a user made to the copies
  // in the archive folder is lost.
  for (const char* m : {"\\MODELLI\\Common\\Incarico professionale con privacy.roviv", "\\MODELLI\\Common\\Privacy.roviv",
                        "\\MODELLI\\Privacy\\Informativa relativa al trattamento dei dati personali.roviv"}) {
    const QString da = percorso(shared::SystemPath, m), a = percorso(cartellaFile(), m);
    // Both tests come before the removal, so a model is not deleted when the system folder has
    // nothing to replace it with. The target folder is not created: an archive without it gets no
    // copy.
    if (!QFile::exists(da) || !QFileInfo(a).absoluteDir().exists()) continue;
    // QFile::copy refuses to overwrite an existing file, so the old model has to go first.
    QFile::remove(a);
    QFile::copy(da, a);
  }
  for (const char* m : {"\\MODELLI\\Privacy\\Documento interno per la sicurezza dei dati e dei sistemi.roviv",
                        "\\MODELLI\\Privacy\\Nomina del responsabile del trattamento dei dati personali.roviv",
                        "\\MODELLI\\Privacy\\Nomina di incaricato del trattamento dei dati personali.roviv"})
    for (const QString& cartella : {shared::SystemPath, cartellaFile()}) {
      // Unlike the copies above, the renaming is done in the system folder as well as in the
      // archive folder. Otherwise the old models would remain in one of the two under their usual
      // extension.
      const QString f = percorso(cartella, m);
      // The 6 is the length of ".roviv", so "Nomina.roviv" becomes "Nomina._roviv". The content is
      // kept on disk under the new name. A second run no longer finds the old name and does
      // nothing. An extension of another length would need another number here.
      if (QFile::exists(f)) QFile::rename(f, f.left(f.size() - 6) + QStringLiteral("._roviv"));
    }
  return true;
}

// This goes into the SQL as text, which is why the codes carry their own quotes; keep it a
// constant and never build it from input. NOT IN compares whole codes, so E15.2 and E15.3 must be
// listed beside E15.
const char* kCodiciNonForfetari = "'E08', 'E10', 'E15', 'E15.2', 'E15.3', '244'";

// A user's flat-rate code: zero rate, fund and flat-rate flags on, not one of the exempt codes.
bool codiceForfetario(db::Session& d, QVariant* id, bool* trovato, QString* e) {
  // Shared by steps 79 and 86, which must agree on what counts as a flat-rate code. All three
  // conditions have to hold, and the sort by code settles which row is returned when several
  // qualify. A row whose CODICEIVA is NULL never qualifies, since NOT IN gives no true result for
  // it.
  return valore(d, QStringLiteral("SELECT IDUNICO FROM TABELLAIVA WHERE PERCENTUALE = 0 AND CASSAPREVIDENZA = ? AND FORFETTONE = ? "
                                  "AND CODICEIVA NOT IN (") + QLatin1String(kCodiciNonForfetari) + QStringLiteral(") ORDER BY CODICEIVA"),
                {true, true}, id, e, trovato);
}

// Adds the variables of the telematic register under a heading that is itself a row of VARIABILI
// with CATEGORIA 0. The key of that row becomes the category of each variable, so it has to be
// known before the loop at the end.
bool variabiliRepertorio(db::Session& d, db::Session&, QString* e) {
  const QString nome = QStringLiteral("REPERTORIO TELEMATICO");
  QVariant id;
  bool trovata = false;
  if (!valore(d, QStringLiteral("SELECT IDUNICO FROM VARIABILI WHERE NOME = ? AND CATEGORIA = 0 ORDER BY IDUNICO"), {nome}, &id, e, &trovata))
    return false;
  // Without such a heading there are two cases. If the name is free, the heading is created and
  // its new key is used. If a variable in another category already has the name, that row serves
  // as the heading, so no second variable of the same name appears.
  if (!trovata) {
    bool esiste = false;
    if (!esisteVariabile(d, nome, &esiste, e)) return false;
    qint64 k = 0;
    if (!esiste) {
      if (!inserisci(d, QStringLiteral("VARIABILI"),
                     {QStringLiteral("CATEGORIA"), QStringLiteral("NOME"), QStringLiteral("VALORE"), QStringLiteral("CHIEDIVALORE"),
                      QStringLiteral("BOLD"), QStringLiteral("ITALICO"), QStringLiteral("SOTTOLINEATO"), QStringLiteral("DATAESTESA"),
                      QStringLiteral("COLORE")},
                     {0, nome, kVuoto, false, false, false, false, false, 0}, e, &k))
        return false;
      id = k;
    } else if (!valore(d, QStringLiteral("SELECT IDUNICO FROM VARIABILI WHERE NOME = ? ORDER BY IDUNICO"), {nome}, &id, e)) {
      return false;
    }
  }
  // The texts are stored as they are and nothing here evaluates them. Some refer to others by
  // name: IMMOBILE-I-REPERTORIO uses NUMERO-IMMOBILI-REPERTORIO, which comes later in the list.
  // Renaming an entry therefore means changing the texts that mention it.
  const struct { const char* nome; const char* valore; } variabili[] = {
      {"DELEGA-REPERTORIO", "(#SE# [(^NUMERO-PARTI^) > 1] [D E L E G A N O] [D E L E G A] #)"},
      {"DELEGA-REPERTORIO-MIN", "(#SE# [(^NUMERO-PARTI^) > 1] [I deleganti] [Il delegante] #)"},
      {"DISTINTO-A-REPERTORIO", "(#SE# [(|REPERTORIO.TIPO|) = 1] [distinto] [distinta] #)"},
      {"IMMOBILE-I-REPERTORIO", "(#SE# [(^NUMERO-IMMOBILI-REPERTORIO^) > 1] [agli immobili siti] [all'immobile sito] #)"},
      {"NUMERO-IMMOBILI-REPERTORIO", "(°CONTARECORD.IMMOBILIRICEVUTA° [] °)"},
      {"TIPO-ATTO", "(#SE# [(|REPERTORIO.TIPO|) = 1] [la DICHIARAZIONE DI (|REPERTORIO.TIPOATTO|)] [il (|REPERTORIO.TIPOATTO|)] #)"},
      {"TIPO-CATASTO-REPERTORIO",
       "(#SE# [(|REPERTORIO.TIPO|) = 1 ] [CATASTO FABBRICATI] [] #) (#SE# [(|REPERTORIO.TIPO|) = 2 ] [CATASTO TERRENI] [] #) "
       "(#SE# [(|REPERTORIO.TIPO|) = 3 ] [CATASTO FABBRICATI] [] #)"},
      {"TIPO-CATASTO-REPERTORIO-MIN",
       "(#SE# [(|REPERTORIO.TIPO|) = 1 ] [Catasto Fabbricati] [] #) (#SE# [(|REPERTORIO.TIPO|) = 2 ] [Catasto Terreni] [] #) "
       "(#SE# [(|REPERTORIO.TIPO|) = 3 ] [Catasto Fabbricati] [] #)"},
      {"TIPO-IMMOBILE-REPERTORIO", "(#SE# [(|REPERTORIO.TIPO|) = 1] [l'immobile sito] [la particella sita] #)"},
      {"TIPO-PROCEDURA", "(#SE# [(|REPERTORIO.TIPO|) = 1] [DOCFA] [PREGEO] #)"},
      {"HANNO-PRESENTATO", "(#SE# [(^NUMERO-PARTI^) > 1] [hanno presentato] [ha presentato] #)"},
  };
  // The second member is the category, here the key of the heading found or created above, whereas
  // qualificaProfessionale passes a fixed number.
  for (const auto& v : variabili)
    if (!inserisciVariabile(d, {QLatin1String(v.nome), id.toLongLong(), t8(v.valore)}, e)) return false;
  return true;
}

// Introduces one variable for the professional title and makes the existing variables use it in
// place of the direct profession field. The new variable is written first, so the rewritten texts
// refer to something that exists.
bool qualificaProfessionale(db::Session& d, db::Session&, QString* e) {
  const QString nome = QStringLiteral("PROF-QUALIFICA");
  if (!inserisciVariabile(d, {nome, 3,
                              QStringLiteral("(#SE# [(|UTENTI.PROFESSIONE|) !>< ] [(|UTENTI.PROFESSIONE|)] [(|UTENTI.TITOLOPROFESSIONALE|)] #)")},
                          e))
    return false;
  const QString vecchio = QStringLiteral("(|UTENTI.PROFESSIONE|)");
  Righe r;
  // PROF-QUALIFICA must be excluded because its own value contains the field being sought.
  // Otherwise the loop would put a reference to PROF-QUALIFICA inside PROF-QUALIFICA, and the
  // variable would refer to itself.
  if (!leggi(d, QStringLiteral("SELECT IDUNICO, VALORE FROM VARIABILI WHERE NOME <> ? AND VALORE LIKE ?"),
             {nome, QStringLiteral("%(|UTENTI.PROFESSIONE|)%")}, &r, e))
    return false;
  for (const QVariantList& v : std::as_const(r)) {
    QString testo = v.at(1).toString();
    if (!testo.contains(vecchio)) continue;  // LIKE ignores case on one engine
    while (testo.endsWith(QStringLiteral("\r\n"))) testo.chop(2);
    // By now the line breaks at the end are gone, but only in texts that do contain the field;
    // other variables keep theirs. For example, "Il (|UTENTI.PROFESSIONE|)" followed by two line
    // breaks is saved as "Il (^PROF-QUALIFICA^)". All occurrences in a text are replaced.
    testo.replace(vecchio, QStringLiteral("(^PROF-QUALIFICA^)"));
    if (!esegui(d, QStringLiteral("UPDATE VARIABILI SET VALORE = ? WHERE IDUNICO = ?"), {testo, v.at(0)}, e)) return false;
  }
  return true;
}

}  // namespace

// Returns the steps in position order, from 48 to 103 without a gap. passo takes position,
// release, name and function. Position 62 is built directly with a null function, since that
// release changes nothing but keeps its place in the count. In each function the first session is
// the archive being upgraded; step 65 also works on the second, the system one. Later steps rely
// on earlier ones, for instance 84 on 80 and 86 on 79, so positions must not be swapped.
QVector<PassoVersione> PassiDa211aA221() {
  return {
      passo(48, "2.11a", "numero-barra-anno",
            istruzioni({{QStringLiteral("UPDATE PARAMETRI SET NUMEROBARRAANNO = ?"), {true}}})),
      passo(49, "2.11d", "rubrica-uffici-soggetti",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant n;
              if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM RUBRICAUFFICISOGGETTI"), {}, &n, e)) return false;
              // One row in the new table is enough to treat the split as done. This avoids
              // doubling the contacts, and also means that offices are not completed one by one.
              if (n.toLongLong() > 0) return true;
              QStringList campi{QStringLiteral("IDUNICO")};
              // The office row holds up to six contacts side by side. The query reads the key and
              // then three columns for each contact, 19 in all, and the indexes below depend on
              // this order.
              for (int i = 1; i <= 6; ++i)
                campi << QStringLiteral("SOGGETTO%1").arg(i) << QStringLiteral("QUALIFICA%1").arg(i) << QStringLiteral("TELEFONO%1").arg(i);
              Righe uffici;
              if (!leggi(d, QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM RUBRICAUFFICI ORDER BY IDUNICO"),
                         {}, &uffici, e))
                return false;
              for (const QVariantList& u : std::as_const(uffici))
                for (int i = 1; i <= 6; ++i) {
                  // Column 0 is the key, so contact i starts at 3 * i - 2. The second contact is
                  // in columns 4, 5 and 6, the sixth in 16, 17 and 18.
                  const QVariant s = u.at(3 * i - 2), q = u.at(3 * i - 1), t = u.at(3 * i);
                  // A slot with all three fields blank or NULL makes no row. ORDINE still takes
                  // the slot number, so an office with contacts in slots 1 and 3 gets rows
                  // numbered 1 and 3, in the order the user knew.
                  if (s.toString().isEmpty() && q.toString().isEmpty() && t.toString().isEmpty()) continue;
                  if (!inserisci(d, QStringLiteral("RUBRICAUFFICISOGGETTI"),
                                 {QStringLiteral("IDUFFICIO"), QStringLiteral("ORDINE"), QStringLiteral("SOGGETTO"), QStringLiteral("QUALIFICA"),
                                  QStringLiteral("TELEFONO")},
                                 {u.at(0), i, s, q, t}, e))
                    return false;
                }
              return true;
            }),
      passo(50, "2.11d", "studi-settore-2012", Passo211d),
      passo(51, "2.11g", "studi-settore-attivita-2012", Passo211g),
      passo(52, "2.12e", "iva-22",
            [](db::Session& d, db::Session&, QString* e) {
              // The call for the rate 22 comes before the two that map 20 and 21 to it, and &&
              // stops the chain, so the older rates are not moved if it fails.
              return aggiungiAliquotaIva(d, QStringLiteral("22"), {QStringLiteral("20"), QStringLiteral("21")}, e) &&
                     portaAliquotaIva(d, QStringLiteral("20"), QStringLiteral("22"), e) &&
                     portaAliquotaIva(d, QStringLiteral("21"), QStringLiteral("22"), e);
            }),
      passo(53, "2.12h", "banche-4-e-5",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant n;
              if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE"), {}, &n, e)) return false;
              // The count is only a shortcut for the full set. Below five rows the decision is
              // made by name: with four rows, one of them BANCA4, only BANCA5 is added. The first
              // three banks are not created here even if they are missing.
              if (n.toLongLong() >= 5) return true;
              for (int i = 4; i <= 5; ++i) {
                const QString campo = QStringLiteral("BANCA%1").arg(i);
                QVariant c;
                // Only the bank that is missing: four rows may already hold bank 4 or 5.
                if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE WHERE NOMECAMPO = ?"), {campo}, &c, e)) return false;
                if (c.toLongLong() > 0) continue;
                const QString descrizione = QStringLiteral("Banca n. %1").arg(i);
                if (!inserisci(d, QStringLiteral("PRIMANOTABANCHE"),
                               {QStringLiteral("NOMECAMPO"), QStringLiteral("DESCBREVE"), QStringLiteral("DESCESTESA")},
                               {campo, descrizione, descrizione}, e))
                  return false;
              }
              return true;
            }),
      passo(54, "2.13", "layout-didascalie-200",
            [](db::Session& d, db::Session&, QString* e) {
              // Each print layout has a table of its own, so the same change must be made in all
              // of those listed by tabelleLayout. The first failure ends the step.
              for (const QString& t : tabelleLayout(d))
                if (!allargaCampoTesto(d, t, QStringLiteral("CAPTION"), 200, e)) return false;
              return true;
            }),
      passo(55, "2.13c", "formato-archivio-pratica",
            istruzioni({{QStringLiteral("UPDATE IMPOSTAZIONI SET FORMATOARCHIVIOPRATICA = ? WHERE FORMATOARCHIVIOPRATICA IS NULL"),
                         {QStringLiteral("$NUM-ZERI$/$ANNO$")}}})),
      passo(56, "2.13e", "studi-settore-2014", Passo213e),
      passo(57, "2.13f", "causali-repertorio",
            [](db::Session& d, db::Session&, QString* e) {
              // The rows go in without looking for existing ones, so the step counts on running
              // once per archive. The texts are plain ASCII, with apostrophes in place of accents,
              // which is why QLatin1String is enough here.
              for (const char* c : {"RICONGIUNGIMENTO DI USUFRUTTO", "ISTANZA INERENTE NASCITURI", "DECRETO TAVOLARE",
                                    "DECRETO (DISPOSIZIONI DELLA AUTORITA", "DELIBERA", "DENUNZIA (NEI PASSAGGI PER CAUSA DI MORTE)",
                                    "ISTRUMENTO (ATTO PUBBLICO)", "SENTENZA (ATTO DELL'AUTORITA' GIUDIZIARIA)",
                                    "SCRITTURA PRIVATA CON SOTTOSCRIZIONI AUTENT.", "TESTAMENTO OLOGRAFO", "TESTAMENTO PUBBLICO",
                                    "TESTAMENTO SEGRETO", "VERBALE", "VERBALE DI TRASFERIMENTO", "VERBALE DI UTILIZZAZIONE",
                                    "RETTIFICA DI INTESTAZIONE ALL'ATTUALITA'"})
                if (!inserisci(d, QStringLiteral("CAUSALIREPERTORIO"), {QStringLiteral("TIPO"), QStringLiteral("DESCRIZIONE")},
                               {4, QLatin1String(c)}, e))
                  return false;
              return true;
            }),
      passo(58, "2.13o", "modello-disciplinare-semplificato",
            [](db::Session&, db::Session&, QString*) {
              // The text sought contains a degree sign and has to go through t8, while the new one
              // is plain ASCII. The step returns true whether or not the model contained the text.
              EseguiAggiornaTestiBase({QStringLiteral("\\COMMON\\Disciplinare di incarico professionale semplificato.roviv")},
                                      t8("n°494/96"), QStringLiteral("n. 81/2008"));
              return true;
            }),
      passo(59, "2.13p", "conto-split-payment",
            [](db::Session& d, db::Session&, QString* e) { return contoSistema(d, "02.01.99", "Iva c/Split Payment", "02.01", 2, e); }),
      passo(60, "2.13q", "conto-autofattura",
            [](db::Session& d, db::Session&, QString* e) { return contoSistema(d, "04.03.99", "Ricavi da autofattura", "04.03", 4, e); }),
      passo(61, "2.14", "tipologie-modelli-unici",
            [](db::Session& d, db::Session&, QString* e) {
              // One file for each practice type. The loop stops at the first that fails, and the
              // error text comes from that import.
              for (const char* f : {"AGGITER_214_SCIA.ITR", "AGGITER_214_PDC.ITR", "AGGITER_214_CIL.ITR", "AGGITER_214_CILA.ITR"})
                if (!importa(d, f, e)) return false;
              return true;
            }),
      {QStringLiteral("2.14p-nessuna-modifica"), QStringLiteral("2.14p"), nullptr, 62},
      passo(63, "2.14q", "documenti-radice",
            istruzioni({{QStringLiteral("UPDATE DOCUMENTI SET PADRE = 0, ORDINE = IDUNICO WHERE PADRE IS NULL"), {}}})),
      passo(64, "2.14q", "etichette-documenti",
            istruzioni({{QStringLiteral("UPDATE IMPOSTAZIONI SET LABELPARCELLA = ? WHERE LABELPARCELLA IS NULL"), {QStringLiteral("PARCELLA")}},
                        {QStringLiteral("UPDATE IMPOSTAZIONI SET LABELNOTADICREDITO = ? WHERE LABELNOTADICREDITO IS NULL"),
                         {QStringLiteral("NOTA DI CREDITO")}},
                        {QStringLiteral("UPDATE IMPOSTAZIONI SET LABELAVVISOPARCELLA = ? WHERE LABELAVVISOPARCELLA IS NULL"),
                         {QStringLiteral("AVVISO DI PARCELLA")}},
                        {QStringLiteral("UPDATE IMPOSTAZIONI SET LABELPREVENTIVO = ? WHERE LABELPREVENTIVO IS NULL"),
                         {QStringLiteral("PREVENTIVO")}}})),
      passo(65, "2.15", "adempimento-delega-generica",
            [](db::Session& d, db::Session& sistema, QString* e) {
              // The factory templates first, when the system folder has them.
              if (sistema.tableExists(QStringLiteral("TIPOLOGIEADEMPIMENTI")) && !delegaGenerica(sistema, e)) return false;
              // The archive is handled even when the system tables are missing. Each database
              // looks up its own privacy task, because the key found in one means nothing in the
              // other.
              return delegaGenerica(d, e);
            }),
      passo(66, "2.15", "variabile-delega",
            [](db::Session& d, db::Session&, QString* e) {
              return inserisciVariabile(
                  d, {QStringLiteral("DELEGA"), 11, QStringLiteral("(#SE# [(^NUMERO-FIRMATARI^) > 1] [D E L E G A N O] [D E L E G A] #)"), true}, e);
            }),
      passo(67, "2.15e", "studi-settore-2015", Passo215e),
      passo(68, "2.15f", "sezionali",
            [](db::Session& d, db::Session&, QString* e) {
              // A null text stands for a column to be left NULL. The first two series belong to
              // the system and are described; the other three are open slots with just a
              // progressive field. The keys are part of the design: the update at the end of the
              // step refers to series 2 by number.
              const struct { int id; const char* sigla; const char* descrizione; const char* campo; bool sistema; } serie[] = {
                  {1, nullptr, "Parcelle emesse", "PARCELLE", true}, {2, "PA", "Fatture PA", "FATTUREPA", true},
                  {3, nullptr, nullptr, "FATTURE3", false},          {4, nullptr, nullptr, "FATTURE4", false},
                  {5, nullptr, nullptr, "FATTURE5", false}};
              for (const auto& s : serie) {
                QVariant n;
                // Only the series that are missing: their keys are fixed.
                if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM SEZIONALI WHERE IDUNICO = ?"), {s.id}, &n, e)) return false;
                if (n.toLongLong() > 0) continue;
                // Keeps NULL apart from an empty text: a null pointer becomes an invalid QVariant,
                // which is bound as NULL. Step 84 tests SIGLA for both.
                const auto testo = [](const char* x) { return x ? QVariant(QString::fromUtf8(x)) : QVariant(); };
                if (!inserisci(d, QStringLiteral("SEZIONALI"),
                               {QStringLiteral("IDUNICO"), QStringLiteral("SIGLA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("CAMPOPROGRESSIVO"),
                                QStringLiteral("SISTEMA")},
                               {s.id, testo(s.sigla), testo(s.descrizione), QLatin1String(s.campo), s.sistema}, e))
                  return false;
              }
              // The rows above were inserted with explicit keys, so the key generator of the table
              // is brought into line before anything is inserted without one. The invoices flagged
              // FATTURAPA are then assigned to series 2, which exists by this point.
              return d.syncAutoInc(QStringLiteral("SEZIONALI"), e) &&
                     esegui(d, QStringLiteral("UPDATE FATTURE SET SEZIONALE = 2 WHERE FATTURAPA = ?"), {true}, e);
            }),
      passo(69, "2.15l", "tipi-documento-identita",
            [](db::Session& d, db::Session&, QString* e) {
              for (const char* t : {"Carta d'identità", "Patente di guida", "Passaporto", "Tessera sanitaria"})
                if (!inserisci(d, QStringLiteral("TIPIDOCIDENTITA"), {QStringLiteral("DESCRIZIONE")}, {t8(t)}, e)) return false;
              return true;
            }),
      passo(70, "2.16a", "data-presentazione",
            [](db::Session& d, db::Session&, QString* e) {
              // Only blank variables get the current date; a value entered by the user stays. NULL
              // has to be tested apart, because comparing it with the empty text is never true in
              // SQL.
              for (const char* n : {"DATA-PRESENTAZIONE-DOC", "DOMANDA-DATA-PRESENTAZIONE-DOC"})
                if (!esegui(d, QStringLiteral("UPDATE VARIABILI SET VALORE = ? WHERE NOME = ? AND (VALORE IS NULL OR VALORE = ?)"),
                            {QStringLiteral("(~DATA-ODIERNA~)"), QLatin1String(n), kVuoto}, e))
                  return false;
              return true;
            }),
      passo(71, "2.16b", "soggetti-pa",
            istruzioni({{QStringLiteral("UPDATE SOGGETTI SET TIPOFATTURAPA = ? WHERE CODICEIPA IS NOT NULL AND CODICEIPA <> ?"),
                         {QStringLiteral("PA"), kVuoto}}})),
      passo(72, "2.16c", "cila-6-bis",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant id;
              bool trovato = false;
              // Several practices can share this type, but only the first in tree order gets the
              // new legal reference. If there is none, the step goes on to the task below.
              if (!valore(d, QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEPRATICHE WHERE TIPOPRATICAEDILIZIA = ? ORDER BY PADRE, ORDINE, IDUNICO"),
                          {QStringLiteral("C.I.L.A.")}, &id, e, &trovato))
                return false;
              if (trovato &&
                  !esegui(d, QStringLiteral("UPDATE TIPOLOGIEPRATICHE SET DESCRIZIONETIPOLOGIA = ? WHERE IDUNICO = ?"),
                          {QStringLiteral("Comunicazione di inizio lavori asseverata in edilizia libera, ai sensi dell'articolo 6 bis, "
                                          "D.P.R. 380/2001"),
                           id},
                          e))
                return false;
              qint64 a = 0;
              if (!trova(d, "TIPOLOGIEADEMPIMENTI", QStringLiteral("C.I.L.A., art. 6, comma 2, lettere a ed e-bis, D.P.R. 380/2001 (MUE)"), &a, e))
                return false;
              // The task is found by its complete old description, so one that a user has reworded
              // is left alone. After the rename the old text is gone and a second run changes
              // nothing.
              return a == 0 || esegui(d, QStringLiteral("UPDATE TIPOLOGIEADEMPIMENTI SET DESCRIZIONE = ? WHERE IDUNICO = ?"),
                                      {QStringLiteral("C.I.L.A., art. 6 bis, D.P.R. 380/2001 (MUE)"), a}, e);
            }),
      passo(73, "2.16f", "modelli-unici-edilizia", passo216f),
      passo(74, "2.16h", "studi-settore-2016", Passo216h),
      passo(75, "2.16s", "natura-iva",
            [](db::Session& d, db::Session&, QString* e) {
              Righe r;
              // Only rows without a nature are read, so a value set by hand survives.
              if (!leggi(d, QStringLiteral("SELECT IDUNICO, CODICEIVA FROM TABELLAIVA WHERE NATURA IS NULL OR NATURA = ?"), {kVuoto}, &r, e))
                return false;
              for (const QVariantList& c : std::as_const(r)) {
                const QString codice = c.at(1).toString();
                QString natura;  // the last match in this order wins
                // The code is searched for each part, so variants are covered too: E15.2 contains
                // E15 and gets N1. The loop doesn't stop at a match, so a code containing both FC
                // and E10 is first given N2 and ends with N4. Reordering the pairs would change
                // such cases.
                for (const auto& [parte, n] : {std::pair{"E15", "N1"}, std::pair{"FC", "N2"}, std::pair{"E08", "N3"}, std::pair{"E10", "N4"}})
                  if (codice.contains(QLatin1String(parte))) natura = QLatin1String(n);
                // A code that contains none of the four parts keeps its missing nature.
                if (!natura.isEmpty() && !esegui(d, QStringLiteral("UPDATE TABELLAIVA SET NATURA = ? WHERE IDUNICO = ?"), {natura, c.at(0)}, e))
                  return false;
              }
              return true;
            }),
      passo(76, "2.16z", "modelli-curriculum-aliquote", sostituzioni(k216z)),
      passo(77, "2.18d", "privacy",
            [](db::Session& d, db::Session& s, QString* e) { return sostituzioni(k218d)(d, s, e) && modelliPrivacy(d, s, e); }),
      passo(78, "2.18t", "sincronizzazione-google",
            istruzioni({{QStringLiteral("UPDATE SCHEDULER SET SYNC_ID_GOOGLE_STRING = SYNC_ID_GOOGLE"), {}},
                        {QStringLiteral("UPDATE TODOLIST SET SYNC_ID_GOOGLE_STRING = SYNC_ID_GOOGLE"), {}}})),
      passo(79, "2.18w", "iva-forfetario",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant id;
              bool trovato = false;
              if (!codiceForfetario(d, &id, &trovato, e)) return false;
              // A flat-rate code of the user's own is enough, and FORF is then not created. Step
              // 86 has to allow for this.
              if (trovato) return true;
              QVariant n;
              if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("FORF")}, &n, e)) return false;
              // FORF may exist without meeting the conditions of codiceForfetario, for example
              // with the flags off. It is then not inserted again but corrected by the update
              // below, which also completes a row just inserted with code and description alone.
              if (n.toLongLong() == 0 &&
                  !inserisci(d, QStringLiteral("TABELLAIVA"), {QStringLiteral("CODICEIVA"), QStringLiteral("DESCRIZIONECODICE")},
                             {QStringLiteral("FORF"), QStringLiteral("Forfetario")}, e))
                return false;
              // Sets the zero rate and the two flags that codiceForfetario looks for, so from here
              // on FORF counts as a flat-rate code and repeating the step ends at the first check.
              // The values are bound by position: false belongs to RITACCONTO, the three true
              // values to the columns after it.
              return esegui(d, QStringLiteral("UPDATE TABELLAIVA SET PERCENTUALE = 0, RITACCONTO = ?, CONTRIBUTOINPS = ?, CASSAPREVIDENZA = ?, "
                                              "FORFETTONE = ?, NATURA = ? WHERE CODICEIVA = ?"),
                            {false, true, true, true, QStringLiteral("N2"), QStringLiteral("FORF")}, e);
            }),
      passo(80, "2.18w", "sezionali-opzioni",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant n;
              // An option is set only where both are still 0 or NULL, so a numbering style already
              // chosen is kept. The PARCELLE series becomes the default only if no series is one
              // yet. Step 84 later looks for the OPZIONE1 = 1 written here.
              return esegui(d, QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = 1 WHERE CAMPOPROGRESSIVO = ? AND COALESCE(OPZIONE1, 0) = 0 "
                                              "AND COALESCE(OPZIONE2, 0) = 0"),
                            {QStringLiteral("FATTUREPA")}, e) &&
                     valore(d, QStringLiteral("SELECT COUNT(*) FROM SEZIONALI WHERE PRDEFAULT = 1"), {}, &n, e) &&
                     (n.toLongLong() > 0 ||
                      esegui(d, QStringLiteral("UPDATE SEZIONALI SET PRDEFAULT = 1 WHERE CAMPOPROGRESSIVO = ?"), {QStringLiteral("PARCELLE")}, e));
            }),
      passo(81, "2.18w", "dicitura-copia-cortesia",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET DICITURACOPIAFATTURA = ? WHERE DICITURACOPIAFATTURA IS NULL OR "
                                        "DICITURACOPIAFATTURA = ?"),
                         {QStringLiteral("\"Copia di cortesia\" di fattura elettronica, priva di valore ai fini fiscali e giuridici ai sensi "
                                         "dell'articolo 21 del D.P.R. 633/72"),
                          kVuoto}}})),
      passo(82, "2.18x", "layout-stampa-bollo",
            [](db::Session& d, db::Session&, QString* e) {
              for (const QString& t : tabelleLayout(d)) {
                // The column doubles as the sign that this table is done. If it is present, its
                // values are not touched either, so what the user chose to print is kept.
                if (haCampo(d, t, QStringLiteral("STAMPABOLLO"))) continue;
                // The column must exist before it can be filled, hence the order. The table name
                // is joined into the statement because SQL accepts placeholders for values, not
                // for identifiers. Rows of a TIPO other than 3 keep the NULL of the new column.
                if (!aggiungiCampi(d, t, {{QStringLiteral("STAMPABOLLO"), QLatin1Char('L'), 0}}, e) ||
                    !esegui(d, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET STAMPABOLLO = ? WHERE TIPO = 3 AND STAMPABOLLO IS NULL"),
                            {true}, e))
                  return false;
              }
              return true;
            }),
      passo(83, "2.18x", "intestazione-intermediario",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET INTERMEDIARIO = ?, INTERMEDIARIONATURA = ?, INTERMEDIARIOPAESE = ?"),
                         {false, QStringLiteral("PERSONA FISICA"), QStringLiteral("IT")}},
                        {QStringLiteral("UPDATE INTESTAZIONE SET COPIAFATTURAINANNOTAZIONI = ? WHERE COPIAFATTURAINANNOTAZIONI IS NULL"), {true}}})),
      passo(84, "2.18x", "sezionali-numero-barra-anno",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant n;
              if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM PARAMETRI WHERE NUMEROBARRAANNO = ?"), {true}, &n, e)) return false;
              // Step 48 turned this parameter on, but the user may have turned it off since. Where
              // no row has it on, the series keep their numbering.
              if (n.toLongLong() == 0) return true;
              // Selects the system series and those with a code of their own, leaving out unused
              // slots. The outer brackets are needed because an AND follows in both statements and
              // would otherwise bind only to the second half. Its two placeholders come first, so
              // each value list starts with true and the empty text.
              const QString serie = QStringLiteral("(SISTEMA = ? OR (SIGLA IS NOT NULL AND SIGLA <> ?))");
              // The first statement passes over PA, so the second still finds the 1 that step 80
              // wrote. With the rows of step 68, series 1 goes from 0 to OPZIONE1 = 2, PA goes
              // from 1 and 0 to 2 and 1, and series 3 to 5 stay as they are. COALESCE on SIGLA
              // keeps series 1 in, because NULL <> 'PA' is not true.
              return eseguiTutte(
                  d,
                  {{QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = 2 WHERE ") + serie +
                        QStringLiteral(" AND COALESCE(SIGLA, ?) <> ? AND COALESCE(OPZIONE1, 0) = 0 AND COALESCE(OPZIONE2, 0) = 0"),
                    {true, kVuoto, kVuoto, QStringLiteral("PA")}},
                   {QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = 2, OPZIONE2 = 1 WHERE ") + serie +
                        QStringLiteral(" AND SIGLA = ? AND OPZIONE1 = 1 AND COALESCE(OPZIONE2, 0) = 0"),
                    {true, kVuoto, QStringLiteral("PA")}}},
                  e);
            }),
      passo(85, "2.18z", "fatturazione-elettronica",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET FATTURAZIONEELETTRONICA = ? WHERE REGIMEFISCALEFATTURA IN (?, ?, ?)"),
                         {false, QStringLiteral("RF02"), QStringLiteral("RF03"), QStringLiteral("RF19")}},
                        {QStringLiteral("UPDATE INTESTAZIONE SET FATTURAZIONEELETTRONICA = ? WHERE REGIMEFISCALEFATTURA IS NULL OR "
                                        "REGIMEFISCALEFATTURA NOT IN (?, ?, ?)"),
                         {true, QStringLiteral("RF02"), QStringLiteral("RF03"), QStringLiteral("RF19")}}})),
      passo(86, "2.18z", "natura-forfetario",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant id;
              bool trovato = false;
              if (!valore(d, QStringLiteral("SELECT IDUNICO FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("FORF")}, &id, e, &trovato))
                return false;
              // FORF is tried first. It is missing when step 79 found a flat-rate code of the
              // user's own, and the same search then leads back to that row. If neither exists,
              // nothing is changed and the step succeeds.
              if (!trovato && !codiceForfetario(d, &id, &trovato, e)) return false;
              return !trovato || esegui(d, QStringLiteral("UPDATE TABELLAIVA SET NATURA = ? WHERE IDUNICO = ? AND (NATURA IS NULL OR NATURA <> ?)"),
                                        {QStringLiteral("N2"), id, QStringLiteral("N2")}, e);
            }),
      passo(87, "2.18z", "conto-bolli", istruzioni({{QStringLiteral("UPDATE PARAMETRI SET CONTOBOLLI = ?"), {QStringLiteral("04.01.01")}}})),
      passo(88, "2.19a", "trasmittente",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET TRASMITTENTE = ?, TRASMITTENTEPAESE = ?"), {false, QStringLiteral("IT")}}})),
      passo(89, "2.19c", "aliquota-bollo", istruzioni({{QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVABOLLO = ?"), {QStringLiteral("E15")}}})),
      passo(90, "2.19c", "dicitura-bollo",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET DICITURABOLLO = ? WHERE DICITURABOLLO IS NULL OR DICITURABOLLO = ?"),
                         {QStringLiteral("Imposta di bollo assolta sull'originale."), kVuoto}}})),
      passo(91, "2.19d", "studi-settore-isa-2018", Passo219d),
      passo(92, "2.19e", "layout-forfetario-marca-bollo",
            [](db::Session& d, db::Session&, QString* e) {
              const QString t = nomeTabellaLayout(QStringLiteral("_MODELLO A TRE COLONNE (REGIME FORFETARIO)"));
              // An archive without the factory layout has nothing to correct.
              if (!d.tableExists(t)) return true;
              // Only a TIPO 2 row whose caption is exactly the old field is switched to the stamp
              // duty field. A caption the user has edited no longer matches and is kept.
              return esegui(d, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET CAPTION = ? WHERE TIPO = 2 AND CAPTION = ?"),
                            {QStringLiteral("$FATTURE.MARCADABOLLO$"), QStringLiteral("$FATTURE.TOTALEESENTE$")}, e);
            }),
      passo(93, "2.19e", "ssl-posta",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET SSLMETHODPEC = 4, SSLMETHODMAIL = 4 WHERE SSLMETHODPEC = 0"), {}}})),
      passo(94, "2.20", "studi-settore-isa-2019", Passo220),
      passo(95, "2.20b", "cartella-protocolli",
            istruzioni({{QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASEPROT = 0 WHERE TIPODIRBASEPROT IS NULL"), {}}})),
      passo(96, "2.20f", "tempi-specifiche",
            istruzioni({{QStringLiteral("UPDATE DETTAGLI SET TEMPN29 = TEMPN4"), {}},
                        {QStringLiteral("UPDATE SCHEMIPARCELLEDETTAGLI SET TEMPN29 = TEMPN4"), {}}})),
      passo(97, "2.20f", "bollo-virtuale", istruzioni({{QStringLiteral("UPDATE FATTURE SET BOLLOVIRTUALEIMP = 2"), {}}})),
      passo(98, "2.20f", "natura-fattura",
            istruzioni({{QStringLiteral("UPDATE TABELLAIVA SET NATURAFATT = ? WHERE NATURA = ?"), {QStringLiteral("N2.2"), QStringLiteral("N2")}},
                        {QStringLiteral("UPDATE TABELLAIVA SET NATURAFATT = ? WHERE NATURA = ?"), {QStringLiteral("N3.1"), QStringLiteral("N3")}},
                        {QStringLiteral("UPDATE TABELLAIVA SET NATURAFATT = NATURA WHERE NATURA IS NOT NULL AND NATURA <> ? AND NATURA NOT IN (?, ?)"),
                         {kVuoto, QStringLiteral("N2"), QStringLiteral("N3")}}})),
      passo(99, "2.20i", "foglio-stile-fattura",
            istruzioni({{QStringLiteral("UPDATE INTESTAZIONE SET TIPOXSLFATTURAELETTRONICA = 0 WHERE TIPOXSLFATTURAELETTRONICA IS NULL"), {}}})),
      passo(100, "2.20n", "qualifica-professionale", qualificaProfessionale),
      passo(101, "2.21", "variabili-repertorio", variabiliRepertorio),
      passo(102, "2.21", "modello-superbonus", sostituzioni(k221)),
      passo(103, "2.21", "sottostati",
            [](db::Session& d, db::Session&, QString* e) {
              QVariant n;
              if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM SOTTOSTATI"), {}, &n, e)) return false;
              // As soon as one sub-status exists, the list is taken to be the user's own and none
              // of the defaults is added.
              if (n.toLongLong() > 0) return true;
              // Incremented before use, so the numbering starts at 1 and follows the order of the
              // texts: DA VALUTARE gets 1 and DA RIVEDERE gets 4. Moving a text in the list
              // changes its ORDINE.
              int i = 0;
              for (const char* s : {"DA VALUTARE", "PARZIALMENTE COMPLETATA", "IN ATTESA DI CONFERMA", "DA RIVEDERE"})
                if (!inserisci(d, QStringLiteral("SOTTOSTATI"), {QStringLiteral("ORDINE"), QStringLiteral("DESCRIZIONE")}, {++i, QLatin1String(s)}, e))
                  return false;
              return true;
            }),
  };
}

}  // namespace archive
