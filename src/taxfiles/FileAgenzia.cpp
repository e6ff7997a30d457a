/*
 * Checks XML bytes against an XSD schema, puts the first refusal into one Italian sentence, and
 * settles the name under which a file may be written. ValidaFileAgenzia takes its schema from a
 * cache that lives as long as the program, parses the bytes and passes the first validation error
 * to MotivoSchema, which rewrites English messages in the form libxml2 gives them.
 * ScriviSottoIlNome and ProgressivoLibero look at the folder as it is at that moment, so their
 * answer holds only until its files change.
 */
#include "taxfiles/FileAgenzia.h"

#include "platform/xml/Documento.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <memory>

namespace taxfiles {

namespace {

// Each schema compiled once per run, again when the system folder changes.
const xml::Schema* schema(const QString& relativo, QString* errore) {
  // The key is the full path, so a new SystemPath finds no entry and loads its own schema. Entries
  // are not removed, which keeps the raw pointer returned from here valid.
  static QHash<QString, std::shared_ptr<xml::Schema>> caricati;
  const QString file = QDir(shared::SystemPath).filePath(QStringLiteral("agenzia/") + relativo);
  if (auto s = caricati.value(file)) return s.get();
  auto s = std::make_shared<xml::Schema>();
  // A failed load is not cached, so the next call tries again.
  if (!s->carica(file, errore)) return nullptr;
  caricati.insert(file, s);
  return s.get();
}

// Reduces a qualified name to its local part: {urn:x}Cap and p:Cap both give Cap. The brace goes
// first because a namespace URI usually has colons of its own.
QString locale(QString nome) {
  const qsizetype graffa = nome.lastIndexOf(QLatin1Char('}'));
  if (graffa >= 0) nome = nome.mid(graffa + 1);
  const qsizetype due = nome.indexOf(QLatin1Char(':'));
  return due >= 0 ? nome.mid(due + 1) : nome;
}

}  // namespace

QString MotivoSchema(const xml::ErroreXml& errore) {
  const QString m = errore.messaggio;
  static const QRegularExpression elemento(QStringLiteral("^Element '([^']+)'(?:, attribute '([^']+)')?: (.*)$"));
  const QRegularExpressionMatch e = elemento.match(m);
  // A message of another shape has no element to name, so it is returned unchanged.
  if (!e.hasMatch()) return m;
  const QString nome = locale(e.captured(1));
  const QString resto = e.captured(3);
  static const QRegularExpression valore(QStringLiteral("The value '([^']*)'"));
  const QString v = valore.match(resto).captured(1);
  QString motivo;
  // Matches a length range only where it closes the quoted pattern; from one ending in {1,80} it
  // captures 1 and 80.
  static const QRegularExpression lunghezza(QStringLiteral("\\{(\\d+),(\\d+)\\}'"));
  static const QRegularExpression massimo(QStringLiteral("maximum length of '(\\d+)'"));
  static const QRegularExpression atteso(QStringLiteral("Expected is (?:one of )?\\( ?([^)]*?) ?\\)"));
  // The specific facets come before the general [facet test, which would match them too. With a
  // pattern ending in {1,80}, a value of 90 characters is reported as too long and an empty one as
  // too short; a length inside the range puts the blame on the characters or the form.
  if (resto.contains(QLatin1String("[facet 'pattern']"))) {
    const QRegularExpressionMatch l = lunghezza.match(resto);
    if (l.hasMatch() && v.size() > l.captured(2).toInt())
      motivo = QStringLiteral("il testo ha %1 caratteri, ne sono ammessi al massimo %2").arg(v.size()).arg(l.captured(2));
    else if (l.hasMatch() && v.size() < l.captured(1).toInt())
      motivo = QStringLiteral("il testo è vuoto o troppo corto");
    else
      motivo = QStringLiteral("il valore «%1» ha caratteri o una forma che l'Agenzia non accetta").arg(v);
  } else if (resto.contains(QLatin1String("[facet 'maxLength']"))) {
    motivo = QStringLiteral("il testo ha %1 caratteri, ne sono ammessi al massimo %2").arg(v.size()).arg(massimo.match(resto).captured(1));
  } else if (resto.contains(QLatin1String("[facet 'enumeration']"))) {
    motivo = QStringLiteral("il valore «%1» non è tra quelli ammessi").arg(v);
  } else if (resto.contains(QLatin1String("[facet"))) {
    motivo = QStringLiteral("il valore «%1» non è ammesso").arg(v);
  } else if (resto.startsWith(QLatin1String("Missing child element"))) {
    // Several expected names are alternatives: ( {ns}Nome, {ns}Denominazione ) becomes "Nome o
    // Denominazione".
    QStringList mancanti;
    for (const QString& x : atteso.match(resto).captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
      mancanti << locale(x.trimmed());
    motivo = QStringLiteral("manca l'elemento ") + mancanti.join(QStringLiteral(" o "));
  } else if (resto.startsWith(QLatin1String("This element is not expected"))) {
    motivo = QStringLiteral("l'elemento non è previsto in questa posizione");
  } else {
    motivo = resto;
  }
  if (motivo.endsWith(QLatin1Char('.'))) motivo.chop(1);
  const QString dove = e.captured(2).isEmpty()
                          ? QString(QStringLiteral("Elemento ") + nome)
                          : QString(QStringLiteral("Attributo ") + e.captured(2) + QStringLiteral(" dell'elemento ") + nome);
  return dove + QStringLiteral(": ") + motivo;
}

// Passes three steps in order: the schema loads, the bytes parse, the document validates. frase
// and dettagli may be null, and both stay untouched on success.
bool ValidaFileAgenzia(const QByteArray& contenuto, const QString& relativo, QString* frase, QString* dettagli) {
  QString errore;
  const xml::Schema* s = schema(relativo, &errore);
  if (!s) {
    if (frase) *frase = QStringLiteral("Lo schema dell'Agenzia delle Entrate non è leggibile");
    if (dettagli) *dettagli = errore;
    return false;
  }
  // The very bytes to be written, read back as the agency will read them.
  xml::Documento letto;
  QList<xml::ErroreXml> errori;
  if (!letto.caricaDati(contenuto, &errore)) {
    if (frase) *frase = QStringLiteral("Il contenuto del file non è un documento XML leggibile");
    if (dettagli) *dettagli = errore;
    return false;
  }
  if (s->valida(letto, &errori)) return true;
  // first() is not allowed on an empty list, so a refusal that comes without errors gets the
  // general phrase.
  if (frase) *frase = errori.isEmpty() ? QStringLiteral("Il file non rispetta lo schema") : MotivoSchema(errori.first());
  if (dettagli) {
    QStringList righe;
    for (const xml::ErroreXml& x : std::as_const(errori)) righe << x.testo();
    *dettagli = righe.join(QLatin1Char('\n'));
  }
  return false;
}

bool ScriviSottoIlNome(const QString& file) {
  const QFileInfo info(file);
  return !info.exists() ||
         shared::ChiediConferma(QStringLiteral("Il file ") + info.fileName() + QStringLiteral(" esiste già. Sostituirlo?"));
}

// Tries 34 characters in order and returns the first free candidate: from 1AB the search runs 2AB,
// 3AB and so on. An empty progressive has no first character to change and gives an empty result
// too.
QString ProgressivoLibero(const QString& cartella, const QString& progressivo, const QString& prima, const QString& dopo) {
  if (progressivo.isEmpty()) return {};
  const QDir d(cartella);
  static const QString iniziali = QStringLiteral("23456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  for (const QChar c : iniziali) {
    const QString candidato = c + progressivo.mid(1);
    // Hidden files are listed because they occupy a name as well. QDir's name filters ignore case
    // by default, so a file differing only in case counts as taken.
    if (d.entryList({QStringLiteral("*") + prima + candidato + dopo}, QDir::Files | QDir::Hidden).isEmpty()) return candidato;
  }
  return {};
}

}  // namespace taxfiles
