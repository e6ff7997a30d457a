/*
 * Builds a default mapping for SOGGETTI and runs the import that the mapping describes.
 * ImportaSoggetti checks the mapping before it opens the transaction, prepares one INSERT whose
 * columns are the mapped fields followed by the group columns, and executes it for each source
 * row. Values are collected by field name and then bound in the column order, so both lists must
 * stay in step. Leaving early skips the commit, and the user-code counter is written back just
 * before it.
 */
#include "archive/importazione/ImportaSoggetti.h"

#include "archive/importazione/CopiaRighe.h"

#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QSet>
#include <algorithm>

namespace archive::importazione {

// Soft breaks go first: their 0x8D is also the code of ì, and the replacement loop would turn each
// one into a stray ì before a line feed. The codes are sought as characters of the same number, so
// text must arrive with its DOS bytes unconverted: "citt" followed by 0x85 becomes "città".
QString ConvertiAccentiDOS(QString t) {
  t.remove(QStringLiteral("\u008D\n"));
  const std::pair<char16_t, char16_t> lettere[] = {{0x82, u'é'}, {0x85, u'à'}, {0x8A, u'è'}, {0x8D, u'ì'}, {0x95, u'ò'}, {0x97, u'ù'}};
  for (const auto& [da, a] : lettere) t.replace(QChar(da), QChar(a));
  return t;
}

bool MappaturaPredefinita(db::Session& dati, const QStringList& campiOrigine, QVector<Corrispondenza>* mappa, QString* errore) {
  db::TableDef def;
  if (!dati.describeTable(QStringLiteral("SOGGETTI"), &def, errore)) return false;
  // ImportaSoggetti appends the columns from CLIENTI to TIPOLOGIA itself; if they were offered for
  // mapping too, the INSERT could name them twice.
  static const QSet<QString> esclusi{QStringLiteral("CODICE"), QStringLiteral("CLIENTI"), QStringLiteral("FORNITORI"),
                                     QStringLiteral("PROFESSIONISTI"), QStringLiteral("UTENTI"), QStringLiteral("IMPRESE"),
                                     QStringLiteral("GRUPPOLIBERO1"), QStringLiteral("GRUPPOLIBERO2"), QStringLiteral("ALTRISOGGETTI"),
                                     QStringLiteral("TIPOLOGIA")};
  mappa->clear();
  for (const db::FieldDef& f : def.fields) {
    const QString nome = f.name.toUpper();
    if (f.type == QLatin1Char('+') || esclusi.contains(nome)) continue;
    Corrispondenza c{nome, {}};
    // The three fixed defaults are tested first and win over a source field of the same name. A
    // field without a match still gets a row, with an empty mapping that the user can fill.
    if (nome == QLatin1String("NATURA"))
      c.corrispondenza = QStringLiteral("\"PERSONA FISICA\"");
    else if (nome == QLatin1String("CALCCODICE"))
      c.corrispondenza = QStringLiteral("\"True\"");
    else if (nome == QLatin1String("CODICEUTENTE"))
      c.corrispondenza = QLatin1String(ValoreAutoincrementante);
    else if (campiOrigine.contains(nome, Qt::CaseInsensitive))
      c.corrispondenza = nome;
    mappa->append(c);
  }
  return true;
}

// Looks for each word anywhere in the upper-cased text, so separators do not matter. "Cliente,
// Impresa" sets clienti and imprese to SI and, with positions 1 and 4, tipologia to "10010000";
// the last two digits stay 0 here.
Gruppi GruppiDaTesto(const QString& gruppiScelti) {
  const QString t = gruppiScelti.toUpper();
  Gruppi g;
  const struct { const char* parola; QString Gruppi::*flag; int posizione; } regole[] = {
      {"CLIENTE", &Gruppi::clienti, 1},       {"FORNITORE", &Gruppi::fornitori, 2}, {"PROFESSIONISTA", &Gruppi::professionisti, 3},
      {"IMPRESA", &Gruppi::imprese, 4},       {"UTENTE", &Gruppi::utenti, 5},       {"ALTRO SOGGETTO", &Gruppi::altri, 6}};
  for (const auto& r : regole)
    if (t.contains(QLatin1String(r.parola))) {
      g.*(r.flag) = QStringLiteral("SI");
      g.tipologia[r.posizione - 1] = QLatin1Char('1');
    }
  return g;
}

// The count is raised row by row and is not reset on failure, so after false the caller must
// ignore it.
bool ImportaSoggetti(db::Session& dati, TabellaEsterna& origine, const QVector<Corrispondenza>& mappa, const QString& gruppiScelti,
                     int* importati, QString* errore) {
  *importati = 0;
  db::TableDef def;
  if (!dati.describeTable(QStringLiteral("SOGGETTI"), &def, errore)) return false;
  QVector<Corrispondenza> usate;
  for (const Corrispondenza& c : mappa)
    if (!c.corrispondenza.isEmpty()) usate.append(c);
  if (usate.isEmpty()) return true;
  const QStringList campiOrigine = NomiCampiMaiuscoli(origine);
  // Checked before any write, so a mistyped field name fails at once. The list is upper-cased,
  // hence the toUpper on the mapping.
  for (const Corrispondenza& c : std::as_const(usate))
    if (!c.corrispondenza.startsWith(QLatin1Char('"')) && c.corrispondenza != QLatin1String(ValoreAutoincrementante) &&
        !campiOrigine.contains(c.corrispondenza.toUpper())) {
      *errore = QStringLiteral("Il campo ") + c.corrispondenza + QStringLiteral(" non esiste nella tabella di origine");
      return false;
    }
  const Gruppi g = GruppiDaTesto(gruppiScelti);
  // The statement: the mapped fields (CODICEUTENTE once), then the groups.
  QStringList campi;
  for (const Corrispondenza& c : std::as_const(usate)) {
    // The marker leads to CODICEUTENTE whatever row it stands on. If CODICEUTENTE is also mapped
    // to a source field, the column appears once and the later mapping supplies the value.
    const QString campo = c.corrispondenza == QLatin1String(ValoreAutoincrementante) ? QStringLiteral("CODICEUTENTE") : c.contenuto;
    if (!campi.contains(campo)) campi.append(campo);
  }
  // This order is repeated by the group values bound for each row; changing one without the other
  // would put flags in the wrong columns.
  campi << QStringLiteral("CLIENTI") << QStringLiteral("FORNITORI") << QStringLiteral("PROFESSIONISTI") << QStringLiteral("IMPRESE")
        << QStringLiteral("UTENTI") << QStringLiteral("ALTRISOGGETTI") << QStringLiteral("TIPOLOGIA");
  QStringList nomi, segnaposto;
  for (const QString& c : std::as_const(campi)) {
    nomi << db::nomeSql(c);
    segnaposto << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO SOGGETTI (") + nomi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');

  db::Transaction tr(dati, QStringLiteral("importazione soggetti"));
  if (!tr.ok()) return false;
  // The user-code counter is taken once under the row lock the first UPDATE holds until
  // the end of the transaction, counted here and written back at the end.
  qint64 contatore = 0;
  const bool numera = std::any_of(usate.cbegin(), usate.cend(),
                                  [](const Corrispondenza& c) { return c.corrispondenza == QLatin1String(ValoreAutoincrementante); });
  // With the counter at 41, two rows get "42" and "43", and 43 is written back.
  if (numera) {
    if (!db::AggiornaContatore(dati, QStringLiteral("SOGGETTI"), 0, db::ModoContatore::Almeno, 0, &contatore, errore)) return false;
  }
  db::Query q(&dati);
  q.setSql(sql);
  QVariantList riga;
  while (origine.prossimaRiga(&riga)) {
    QHash<QString, QVariant> valori;
    for (const Corrispondenza& c : std::as_const(usate)) {
      if (c.corrispondenza == QLatin1String(ValoreAutoincrementante)) {
        // Drawn inside the import's transaction: a failed import gives the numbers back.
        valori.insert(QStringLiteral("CODICEUTENTE"), QString::number(++contatore));
      } else if (c.corrispondenza.startsWith(QLatin1Char('"'))) {
        // Drops the first and last characters, so a constant needs its closing quote: "True" with
        // quotes has size 6, and mid(1, 4) gives True.
        valori.insert(c.contenuto, c.corrispondenza.mid(1, c.corrispondenza.size() - 2));
      } else {
        // The check above guarantees that the name is found; its position in the list is also its
        // position in the row.
        QVariant v = riga.value(campiOrigine.indexOf(c.corrispondenza.toUpper()));
        const db::FieldDef* f = def.field(c.contenuto);
        if (f && (f->type == QLatin1Char('M') || f->type == QLatin1Char('F'))) v = ConvertiAccentiDOS(v.toString());
        // A text longer than the field stops the import instead of being cut: with size 30, 30
        // characters pass and 31 fail. Constants do not go through this check.
        if (f && f->type == QLatin1Char('A') && v.toString().size() > f->size) {
          *errore = QStringLiteral("Il valore \"") + v.toString() + QStringLiteral("\" è troppo lungo per il campo ") + c.contenuto;
          return false;
        }
        valori.insert(c.contenuto, v);
      }
    }
    // One query serves all rows, so the previous row's values must be cleared before binding
    // again.
    q.clearBinds();
    for (const QString& c : std::as_const(campi)) {
      // CLIENTI marks the end of the mapped fields; from there on the values come from the groups.
      if (c == QLatin1String("CLIENTI")) break;
      // A logical field gets the engine's boolean, whether the source gave a logical
      // value or a constant such as "True".
      const db::FieldDef* f = def.field(c);
      q.addBind(f && f->type == QLatin1Char('L') ? ConvertiValore(f->type, f->size, valori.value(c)) : valori.value(c));
    }
    for (const QString& v : {g.clienti, g.fornitori, g.professionisti, g.imprese, g.utenti, g.altri, g.tipologia}) q.addBind(v);
    if (!q.exec(errore)) return false;
    ++*importati;
  }
  // prossimaRiga returns false both at the end and on a read error. Without this test a source
  // that breaks off halfway would be committed as complete.
  if (!origine.errore().isEmpty()) {
    *errore = origine.errore();
    return false;
  }
  if (numera && !db::AggiornaContatore(dati, QStringLiteral("SOGGETTI"), 0, db::ModoContatore::Imposta, contatore, nullptr, errore))
    return false;
  return tr.commit(errore);
}

}  // namespace archive::importazione
