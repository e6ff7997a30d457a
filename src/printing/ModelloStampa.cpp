/*
 * Holds the fields of an element row in one constant table, and creates, reads, copies and
 * upgrades model tables from it. Columns are found by name, so a table that lacks some fields
 * still loads, with the defaults of ElementoModello, and still copies with the fields it has.
 * Elements form a tree through PADRE, which PosizioneAssoluta climbs by searching the loaded
 * vector. AggiornaStrutturaModello recognises an older table by the fields it lacks, has it
 * rebuilt by a service of the shared layer, then gives the new fields their starting values and
 * rewrites old captions, in one transaction.
 */
#include "printing/ModelloStampa.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

#include <QHash>

namespace printing {

namespace {

// One field as db::FieldDef takes it: name, one-letter type code and size. In the table below only
// the text fields ('A') carry a size.
struct Campo {
  const char* nome;
  char tipo;
  int misura;
};

// The element row, in table order.
constexpr Campo campiModello[] = {
    {"IDUNICO", '+', 0},       {"PADRE", 'I', 0},        {"TIPO", 'I', 0},          {"LEFT", 'I', 0},
    {"TOP", 'I', 0},           {"WIDTH", 'I', 0},        {"HEIGHT", 'I', 0},        {"CAPTION", 'A', 200},
    {"TABELLA", 'A', 30},      {"FONTNAME", 'A', 60},    {"FONTSIZE", 'N', 0},      {"FONTCOLOR", 'I', 0},
    {"FONTBOLD", 'L', 0},      {"FONTITALIC", 'L', 0},   {"FONTUNDERLINE", 'L', 0}, {"ALLINEAMENTO", 'A', 10},
    {"MAIUSCOLO", 'L', 0},     {"TOPBORDER", 'L', 0},    {"BOTTOMBORDER", 'L', 0},  {"LEFTBORDER", 'L', 0},
    {"RIGHTBORDER", 'L', 0},   {"ROUNDEDBORDER", 'L', 0}, {"PRINTBORDER", 'L', 0},  {"BORDERCOLOR", 'I', 0},
    {"TRASPARENTE", 'L', 0},   {"HEADER", 'L', 0},       {"HEADERHEIGHT", 'I', 0},  {"FOOTER", 'L', 0},
    {"FOOTERHEIGHT", 'I', 0},  {"PRIMAPAGINA", 'L', 0},  {"ULTIMAPAGINA", 'L', 0},  {"MULTIPAGINA", 'L', 0},
    {"UGUALEPERTUTTE", 'L', 0}, {"TOPFIRST", 'I', 0},    {"HEIGHTFIRST", 'I', 0},   {"TOPOTHERS", 'I', 0},
    {"HEIGHTOTHERS", 'I', 0},  {"TOPLAST", 'I', 0},      {"HEIGHTLAST", 'I', 0},    {"COLONNE", 'M', 0},
    {"RIGHE", 'M', 0},         {"ALLINEAMENTI", 'M', 0}, {"ORIENTAMENTO", 'A', 12}, {"IMAGE", 'G', 0},
    {"AUTOLOGO", 'L', 0},      {"STAMPADIRAPP", 'L', 0}, {"STAMPABOLLO", 'L', 0},
};

// An unknown name gives an empty definition, so the names listed in AggiornaStrutturaModello must
// be spelled as in campiModello.
db::FieldDef campo(const char* nome) {
  for (const Campo& c : campiModello)
    if (qstrcmp(c.nome, nome) == 0) return {QString::fromLatin1(c.nome), QLatin1Char(c.tipo), c.misura};
  return {};
}

// A column the table does not have leaves the element's default untouched. A column that is there
// but null still reaches assegna, which has to deal with it.
void imposta(const db::Query& q, const QHash<QString, int>& col, const char* nome, auto&& assegna) {
  const int i = col.value(QString::fromLatin1(nome), -1);
  if (i >= 0) assegna(q.value(i));
}

}  // namespace

// IDUNICO is the unique primary key, so copying rows into a table that already holds the same ids
// fails.
db::TableDef DefinizioneModello(const QString& tabella) {
  db::TableDef d;
  d.name = tabella;
  for (const Campo& c : campiModello) d.fields.append({QString::fromLatin1(c.nome), QLatin1Char(c.tipo), c.misura});
  db::IndexDef primario;
  primario.name = QStringLiteral("Primario");
  primario.fields = QStringList{QStringLiteral("IDUNICO")};
  primario.primary = true;
  primario.unique = true;
  d.indexes.append(primario);
  return d;
}

// Red is the lowest byte and blue the third: 65280 (0x00FF00) is pure green, 16711680 (0xFF0000)
// pure blue. The masks ignore the fourth byte.
QColor ColoreDaWindows(qint64 valore) {
  const quint32 v = quint32(valore);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The inverse of ColoreDaWindows: red and green both at 255 give 255 + 65280 = 65535. The alpha of
// the colour is not kept.
qint64 ColoreWindows(const QColor& colore) {
  return qint64(colore.red()) | (qint64(colore.green()) << 8) | (qint64(colore.blue()) << 16);
}

// The full width of 641 units gives 210 mm; 100 units give about 32.76 mm.
double PixelInMm(double unita) { return unita * 210 / 641.0; }

bool CaricaModello(db::Session& sessione, const QString& tabella, Modello* modello, QString* errore) {
  // Cleared before the query, so after a failed open the caller holds an empty model and not the
  // previous one.
  modello->clear();
  db::Query q(&sessione);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(tabella) + QStringLiteral(" ORDER BY IDUNICO"));
  if (!q.open(errore)) return false;
  QHash<QString, int> col;
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) col.insert(nomi.at(i).toUpper(), i);
  // SQL names of the fields the engine may have renamed (LEFT, TOP ...).
  for (const Campo& c : campiModello) {
    // The dictionary name is added beside the renamed column, so the reads below can use the names
    // of campiModello whatever the engine calls the column.
    const QString sql = db::nomeSql(QString::fromLatin1(c.nome));
    if (col.contains(sql) && !col.contains(QString::fromLatin1(c.nome))) col.insert(QString::fromLatin1(c.nome), col.value(sql));
  }
  for (; !q.eof(); q.next()) {
    ElementoModello e;
    // The unary plus turns the reference into a plain value type, so one lambda serves both the
    // int and the qint64 members. A null column reads as 0.
    auto intero = [&](const char* n, auto& dest) { imposta(q, col, n, [&](const QVariant& v) { dest = decltype(+dest)(v.toLongLong()); }); };
    auto booleano = [&](const char* n, bool& dest) { imposta(q, col, n, [&](const QVariant& v) { dest = v.toBool(); }); };
    auto testo = [&](const char* n, QString& dest) { imposta(q, col, n, [&](const QVariant& v) { dest = v.toString(); }); };
    intero("IDUNICO", e.id);
    // A null parent must become -1, the mark of an element with no container; read through intero
    // it would become 0 and be searched for as an id.
    imposta(q, col, "PADRE", [&](const QVariant& v) { e.padre = v.isNull() ? -1 : v.toLongLong(); });
    intero("TIPO", e.tipo);
    intero("LEFT", e.left);
    intero("TOP", e.top);
    intero("WIDTH", e.width);
    intero("HEIGHT", e.height);
    testo("CAPTION", e.caption);
    testo("TABELLA", e.tabella);
    testo("FONTNAME", e.fontName);
    testo("ALLINEAMENTO", e.allineamento);
    testo("ORIENTAMENTO", e.orientamento);
    // A null size falls back to 10, the same value the element has when the column is missing.
    imposta(q, col, "FONTSIZE", [&](const QVariant& v) { e.fontSize = v.isNull() ? 10 : v.toDouble(); });
    intero("FONTCOLOR", e.fontColor);
    intero("BORDERCOLOR", e.borderColor);
    booleano("FONTBOLD", e.fontBold);
    booleano("FONTITALIC", e.fontItalic);
    booleano("FONTUNDERLINE", e.fontUnderline);
    booleano("MAIUSCOLO", e.maiuscolo);
    booleano("TOPBORDER", e.topBorder);
    booleano("BOTTOMBORDER", e.bottomBorder);
    booleano("LEFTBORDER", e.leftBorder);
    booleano("RIGHTBORDER", e.rightBorder);
    booleano("ROUNDEDBORDER", e.roundedBorder);
    booleano("PRINTBORDER", e.printBorder);
    booleano("TRASPARENTE", e.trasparente);
    booleano("HEADER", e.header);
    booleano("FOOTER", e.footer);
    intero("HEADERHEIGHT", e.headerHeight);
    intero("FOOTERHEIGHT", e.footerHeight);
    booleano("PRIMAPAGINA", e.primaPagina);
    booleano("ULTIMAPAGINA", e.ultimaPagina);
    booleano("MULTIPAGINA", e.multiPagina);
    booleano("UGUALEPERTUTTE", e.ugualePerTutte);
    intero("TOPFIRST", e.topFirst);
    intero("HEIGHTFIRST", e.heightFirst);
    intero("TOPOTHERS", e.topOthers);
    intero("HEIGHTOTHERS", e.heightOthers);
    intero("TOPLAST", e.topLast);
    intero("HEIGHTLAST", e.heightLast);
    testo("COLONNE", e.colonne);
    testo("RIGHE", e.righe);
    testo("ALLINEAMENTI", e.allineamenti);
    imposta(q, col, "IMAGE", [&](const QVariant& v) { e.image = v.toByteArray(); });
    booleano("AUTOLOGO", e.autoLogo);
    booleano("STAMPADIRAPP", e.stampaDirApp);
    booleano("STAMPABOLLO", e.stampaBollo);
    modello->append(e);
  }
  return true;
}

int IndiceElemento(const Modello& modello, qint64 id) {
  for (int i = 0; i < modello.size(); ++i)
    if (modello.at(i).id == id) return i;
  return -1;
}

// The sum starts at the parent, so the element's own LEFT and TOP are not in it. A label in a
// panel at (10, 20), itself in a panel at (100, 50), gets (110, 70); an element with no parent
// gets (0, 0).
QPointF PosizioneAssoluta(const Modello& modello, const ElementoModello& elemento) {
  QPointF p;
  qint64 padre = elemento.padre;
  // The step limit ends the climb when PADRE values form a loop.
  for (int passi = 0; padre != -1 && passi < 500; ++passi) {
    const int i = IndiceElemento(modello, padre);
    if (i < 0) break;
    p += QPointF(modello.at(i).left, modello.at(i).top);
    padre = modello.at(i).padre;
  }
  return p;
}

bool CopiaRigheModello(db::Session& partenza, const QString& origine, const QString& nomeModello, db::Session& arrivo,
                       const QString& destinazione, QString* errore) {
  // The definition decides what is copied: a source column it does not name, such as NOMEMODELLO,
  // is left behind, and a field the source lacks is left out of the INSERT.
  const db::TableDef def = DefinizioneModello(destinazione);
  db::Query sorgente(&partenza);
  sorgente.setReadOnly(true);
  QString sql = QStringLiteral("SELECT * FROM ") + db::nomeSql(origine);
  if (!nomeModello.isEmpty()) {
    sql += QStringLiteral(" WHERE NOMEMODELLO = ?");
    sorgente.addBind(nomeModello);
  }
  sorgente.setSql(sql + QStringLiteral(" ORDER BY IDUNICO"));
  if (!sorgente.open(errore)) return false;
  QHash<QString, int> col;
  const QStringList nomi = sorgente.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) col.insert(nomi.at(i).toUpper(), i);
  QStringList campi, segni;
  QVector<int> indici;
  for (const db::FieldDef& f : def.fields) {
    const QString s = db::nomeSql(f.name);
    // The source may carry the engine's SQL name or the dictionary name of a field, so both are
    // tried, the SQL name first.
    const int i = col.value(s, col.value(f.name, -1));
    if (i < 0) continue;
    // The three lists grow together: the k-th column of the INSERT takes its value from source
    // column indici[k].
    campi << s;
    segni << QStringLiteral("?");
    indici << i;
  }
  db::Transaction tr(arrivo, QStringLiteral("copia del modello ") + destinazione);
  // A table already made, for example by preparaTabella, is used as it stands, and rows in it are
  // not removed.
  if (!arrivo.tableExists(destinazione) && !arrivo.createTable(def, errore)) return false;
  db::Query ins(&arrivo);
  ins.setSql(QStringLiteral("INSERT INTO ") + db::nomeSql(destinazione) + QStringLiteral(" (") + campi.join(QLatin1Char(',')) +
             QStringLiteral(") VALUES (") + segni.join(QLatin1Char(',')) + QLatin1Char(')'));
  for (; !sorgente.eof(); sorgente.next()) {
    // The same statement runs for every row, so the values of the previous row must be cleared
    // first.
    ins.clearBinds();
    for (int k = 0; k < indici.size(); ++k) {
      QVariant v = sorgente.value(indici.at(k));
      // The lookup is by SQL name; when the definition does not know it, the type stays null and
      // the value passes unchanged.
      const QChar tipo = def.field(campi.at(k)) ? def.field(campi.at(k))->type : QChar();
      // The two engines may hold a flag in different forms, so it is passed as a bool. A null flag
      // stays null and does not turn into false.
      if (tipo == QLatin1Char('L') && !v.isNull()) v = v.toBool();
      ins.addBind(v);
    }
    if (!ins.exec(errore)) return false;
  }
  // IDUNICO was inserted with explicit values, so the counter has to move past them, or the next
  // new element could get a number already in use.
  if (!arrivo.syncAutoInc(destinazione, errore)) return false;
  return tr.commit(errore);
}

// Case is ignored in the search, and the replacement brings its own capitals: "iva 20%" becomes
// "IVA $FATTURE.ALIQUOTAIVA$". No replacement contains a text searched for, so running it again
// changes nothing.
QString RiscriviCaption(const QString& caption) {
  QString c = caption;
  // The two spellings differ only in having one or two blanks around "n.".
  for (const char* vecchio : {"$FATTURE.DESCTIPODOC$ n. $FATTURE.NUMDOCUMENTO$", "$FATTURE.DESCTIPODOC$  n.  $FATTURE.NUMDOCUMENTO$"})
    c.replace(QString::fromLatin1(vecchio), QStringLiteral("$FATTURE.DESCTIPONUMDOC$"), Qt::CaseInsensitive);
  c.replace(QStringLiteral("I.V.A. 20%"), QStringLiteral("I.V.A. $FATTURE.ALIQUOTAIVA$"), Qt::CaseInsensitive);
  c.replace(QStringLiteral("IVA 20%"), QStringLiteral("IVA $FATTURE.ALIQUOTAIVA$"), Qt::CaseInsensitive);
  return c;
}

bool AggiornaStrutturaModello(db::Session& sessione, const QString& tabella, QString* errore) {
  db::TableDef def;
  if (!sessione.describeTable(tabella, &def, errore)) return false;
  // def stays as read and nuova takes the changes. The manca tests look at def, so a field added
  // by one step cannot hide the need for another.
  db::TableDef nuova = def;
  auto manca = [&](const char* nome) { return !def.field(QString::fromLatin1(nome)); };
  auto aggiungi = [&](std::initializer_list<const char*> nomi) {
    for (const char* n : nomi)
      if (!nuova.field(QString::fromLatin1(n))) nuova.fields.append(campo(n));
  };
  // Changes the size in the definition only; the column itself changes when the table is rebuilt
  // below.
  auto allarga = [&](const char* nome, int misura) {
    for (db::FieldDef& f : nuova.fields)
      if (f.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0) f.size = misura;
  };
  // Each step is recognised by one marker field. All the marks are read here because after the
  // rebuild the fields exist and the test would no longer tell.
  const bool passo1 = manca("UGUALEPERTUTTE"), passo2 = manca("STAMPADIRAPP"), passo3 = manca("BORDERCOLOR"),
             passo5 = manca("STAMPABOLLO");
  const db::FieldDef* caption = def.field(QStringLiteral("CAPTION"));
  const bool passo4 = caption && caption->size != 200;
  if (passo1) aggiungi({"HEIGHTFIRST", "HEIGHTOTHERS", "HEIGHTLAST", "TOPFIRST", "TOPOTHERS", "TOPLAST", "UGUALEPERTUTTE", "TRASPARENTE"});
  if (passo2) {
    aggiungi({"STAMPADIRAPP"});
    allarga("TABELLA", 30);
  }
  if (passo3) aggiungi({"BORDERCOLOR"});
  if (passo4) allarga("CAPTION", 200);
  if (passo5) aggiungi({"STAMPABOLLO"});

  db::Transaction tr(sessione, QStringLiteral("aggiornamento del modello ") + tabella);
  // All the steps share a single rebuild, skipped when the definition has not changed. The rebuild
  // is a function registered by another part of the program, so it is checked before the call.
  if (nuova.fields != def.fields) {
    auto& ricostruisci = shared::ServiziAree::stampe().ricostruisciTabella;
    if (!ricostruisci) {
      if (errore) *errore = QStringLiteral("Aggiornamento della struttura del modello non disponibile.");
      return false;
    }
    if (!ricostruisci(sessione, nuova, errore)) return false;
  }
  const QString t = db::nomeSql(tabella);
  // Values bind in the order of the question marks, those of SET before those of WHERE.
  auto esegui = [&](const QString& set, const QString& dove, const QVariantList& p) {
    return sessione.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + set + QStringLiteral(" WHERE ") + dove, p, errore);
  };
  // Starting values for the fields just added, by TipoElemento: both kinds of grid (3 and 7) get
  // the same-on-all-pages flag and panels (1) become transparent.
  if (passo1 && (!esegui(QStringLiteral("UGUALEPERTUTTE = ?"), QStringLiteral("TIPO IN (3, 7)"), {true}) ||
                 !esegui(QStringLiteral("TRASPARENTE = ?"), QStringLiteral("TIPO = 1"), {true})))
    return false;
  // Data grids (3) get the new flag, memos (5) are tied to FATTURE, and labels (2) lose their
  // table.
  if (passo2 && (!esegui(QStringLiteral("STAMPADIRAPP = ?"), QStringLiteral("TIPO = 3"), {true}) ||
                 !esegui(QStringLiteral("TABELLA = ?"), QStringLiteral("TIPO = 5"), {QStringLiteral("FATTURE")}) ||
                 !esegui(QStringLiteral("TABELLA = NULL"), QStringLiteral("TIPO = 2"), {})))
    return false;
  // 16777215 is 0xFFFFFF, white in ColoreDaWindows, and 0 is black: panels get a black border
  // colour and a white font colour.
  if (passo3 && !esegui(QStringLiteral("BORDERCOLOR = 0, FONTCOLOR = 16777215"), QStringLiteral("TIPO = 1"), {})) return false;
  if (passo5 && !esegui(QStringLiteral("STAMPABOLLO = ?"), QStringLiteral("TIPO = 3 AND STAMPABOLLO IS NULL"), {true}))
    return false;
  if (caption) {
    db::Query q(&sessione);
    q.setSql(QStringLiteral("SELECT IDUNICO, CAPTION FROM ") + t + QStringLiteral(" ORDER BY IDUNICO"));
    if (!q.open(errore)) return false;
    // Changes are gathered first and written after the query is closed, so the table is not
    // updated while it is being read. Only captions that really change are written.
    QVector<QPair<qint64, QString>> cambi;
    for (; !q.eof(); q.next()) {
      const QString vecchia = q.value(1).toString();
      const QString nuovaCaption = RiscriviCaption(vecchia);
      if (nuovaCaption != vecchia) cambi.append({q.value(0).toLongLong(), nuovaCaption});
    }
    q.close();
    for (const auto& [id, testo] : cambi)
      if (!esegui(QStringLiteral("CAPTION = ?"), QStringLiteral("IDUNICO = ?"), {testo, id})) return false;
  }
  return tr.commit(errore);
}

}  // namespace printing
