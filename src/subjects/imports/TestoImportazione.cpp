/*
 * Turns a text file or pasted text into a table of values, and that table into new subjects. The
 * bytes are read with a limit on line length, decoded and split into rows; ProceduraTesto then
 * cuts the rows by delimiter or by fixed widths and keeps the map from source columns to subject
 * fields. The import takes table and map together, joins the columns that share a target, checks
 * each value against the field's definition and writes all rows in one transaction. The first row
 * that fails ends the run with nothing imported.
 */
#include "subjects/imports/TestoImportazione.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/CategorieSoggetto.h"
#include "shared/dati/FileEsterni.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Password.h"
#include "subjects/imports/ScritturaSoggetti.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace subjects::imports {

QString TestoFile(const QByteArray& contenuto) {
  // A byte-order mark says UTF-8; so do bytes that are valid UTF-8 and hold at least
  // one multi-byte sequence (what spreadsheets export). Anything else is the 8-bit
  // Windows code page the studio's other programs write.
  if (contenuto.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(contenuto.constData() + 3, contenuto.size() - 3);
  // Plain ASCII skips the UTF-8 attempt. With high bytes present the decoder decides: C3 A8 is a
  // valid pair and reads as "è", while a lone E8 before an ordinary letter is an error and sends
  // the whole text to the code page.
  const bool otto = std::any_of(contenuto.cbegin(), contenuto.cend(), [](char c) { return quint8(c) >= 0x80; });
  if (otto) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString testo = utf8(contenuto);
    if (!utf8.hasError()) return testo;
  }
  return shared::AnsiInTesto(contenuto);
}

QStringList RigheFile(const QByteArray& contenuto) { return RigheTesto(TestoFile(contenuto)); }

// Reads block by block and measures lines as it goes, so an overlong line is refused before the
// rest of the file is loaded. The contents are left empty unless the result is Letto.
EsitoLettura LeggiFileTesto(QIODevice& in, const QString& nome, QByteArray* contenuto, QString* errore,
                            const std::function<bool(qint64, qint64)>& progresso) {
  constexpr qint64 kBlocco = 256 * 1024;
  contenuto->clear();
  const qint64 totale = in.size();
  qint64 lunghezza = 0;  // bytes of the line being read
  qint64 riga = 1;
  bool ritorno = false;  // the last byte was a CR (a CR LF is one break)
  for (;;) {
    // Never more than one byte past the limit of the line being read.
    const qint64 chiesti = qMin(kBlocco, kRigaMassimaTesto + 1 - lunghezza);
    const qsizetype inizio = contenuto->size();
    contenuto->resize(inizio + chiesti);
    const qint64 letti = in.read(contenuto->data() + inizio, chiesti);
    if (letti < 0) {
      contenuto->clear();
      if (errore) *errore = shared::FileNonValido(nome, in.errorString()) + QLatin1Char('.');
      return EsitoLettura::Rifiutato;
    }
    contenuto->resize(inizio + letti);
    // The breaks are found by memchr, which reads a long line as fast as a copy does.
    const char* p = contenuto->constData() + inizio;
    const char* const fine = p + letti;
    const char* lf = nullptr;
    const char* cr = nullptr;
    while (p < fine) {
      // A break found ahead is kept until p passes it, and fine stands for "none left in this
      // block". Without this, a file with a single kind of break would be searched to the block's
      // end again for each line.
      if (!lf || lf < p) lf = static_cast<const char*>(std::memchr(p, '\n', size_t(fine - p)));
      if (!lf) lf = fine;
      if (!cr || cr < p) cr = static_cast<const char*>(std::memchr(p, '\r', size_t(fine - p)));
      if (!cr) cr = fine;
      const char* a = std::min(lf, cr);
      // Any byte between a CR and an LF makes them two breaks. The flag outlives the block, so a
      // pair split between two reads still counts once.
      if (a > p) ritorno = false;
      lunghezza += a - p;
      // Tested before the end of the block is considered, so a line with no break yet is refused
      // as well.
      if (lunghezza > kRigaMassimaTesto) {
        contenuto->clear();
        if (errore) *errore = shared::FileNonValido(nome, QStringLiteral("riga %1 troppo lunga").arg(riga)) + QLatin1Char('.');
        return EsitoLettura::Rifiutato;
      }
      if (a == fine) break;
      // In "a\r\nb" the count goes from 1 to 2 at the CR and stays 2 at the LF.
      if (!(*a == '\n' && ritorno)) ++riga;
      ritorno = *a == '\r';
      lunghezza = 0;
      p = a + 1;
    }
    if (letti == 0) break;
    if (progresso && !progresso(in.pos(), totale)) {
      contenuto->clear();
      return EsitoLettura::Annullato;
    }
  }
  return EsitoLettura::Letto;
}

QStringList RigheTesto(const QString& testo) {
  static const QRegularExpression fineRiga(QStringLiteral("\r\n|\n|\r"));
  // The pair comes first in the pattern, or CR LF would give an extra empty row. "A\r\nB\r\n"
  // yields A and B; just one trailing empty row is removed, and an empty text yields no rows.
  QStringList righe = testo.split(fineRiga);
  // A file that ends with a line break has no empty line after it.
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  return righe;
}

QStringList RigheAppunti(const QString& testo) {
  static const QRegularExpression fineRiga(QStringLiteral("\r\n|\n|\r"));
  // Unlike RigheTesto this drops every blank line, so row numbers count the filled lines.
  return testo.split(fineRiga, Qt::SkipEmptyParts);
}

namespace {

// The index of the start row as the wizard reaches it: the first row, then start
// row - 1 rows on, stopping at the last.
int indiceColonne(const QStringList& righe, int rigaIniziale) {
  // With 10 rows, a start of 0 or 1 gives index 0, 5 gives 4 and 50 gives 9; with no rows it is 0,
  // which the caller reads as an empty row.
  return qBound(0, rigaIniziale - 1, qMax(0, int(righe.size()) - 1));
}

QStringList dividi(const QString& riga, const QString& delimitatore, const QString& qualificatore) {
  // Without a delimiter the whole row is one value.
  QStringList valori = delimitatore.isEmpty() ? QStringList{riga} : riga.split(delimitatore);
  if (qualificatore.isEmpty() || qualificatore == QLatin1String("NESSUNO")) return valori;
  for (QString& v : valori) {
    // Each end is stripped on its own, once: "A" loses both quotes, and a value with just an
    // opening quote loses that one.
    if (v.startsWith(qualificatore)) v.remove(0, qualificatore.size());
    if (v.endsWith(qualificatore)) v.chop(qualificatore.size());
  }
  return valori;
}

}  // namespace

TabellaValori DividiTestoDelimitato(const QStringList& righe, int rigaIniziale, const QString& delimitatore,
                                    const QString& qualificatore) {
  TabellaValori t;
  t.primaRiga = qMax(1, rigaIniziale);
  // The start row fixes the number of columns. Later rows are cut or padded to it, so a column
  // index is valid in every row. A start past the end takes its columns from the last row and
  // yields no data rows.
  const int n = int(dividi(righe.value(indiceColonne(righe, rigaIniziale)), delimitatore, qualificatore).size());
  for (int i = 0; i < n; ++i) t.campi << QStringLiteral("CAMPO") + QString::number(i);
  for (int r = qMax(0, rigaIniziale - 1); r < righe.size(); ++r) {
    QStringList v = dividi(righe[r], delimitatore, qualificatore);
    while (v.size() > n) v.removeLast();
    while (v.size() < n) v.append(QString());
    t.righe.append(v);
  }
  return t;
}

QVector<CampoMappa> PreparaCampiLarghezzaFissa(int colonne) {
  QVector<CampoMappa> c;
  // Names start at CAMPO1 here but at CAMPO0 for delimited text; the import finds columns by these
  // names, so map and table must come from the same path.
  for (int i = 1; i <= colonne; ++i) c.append({QStringLiteral("CAMPO") + QString::number(i), {}, {}, 20});
  return c;
}

bool ImpostaDimensione(CampoMappa& campo, const QString& testo) {
  bool ok = false;
  const int n = testo.trimmed().toInt(&ok);
  if (!ok) return false;
  // "0" and "-5" both become 1, so each field moves the cut forward; text that is no number leaves
  // the width as it was.
  campo.dimensione = n > 0 ? n : 1;
  return true;
}

TabellaValori TagliaTestoLarghezzaFissa(const QStringList& righe, int rigaIniziale, const QVector<CampoMappa>& campi) {
  TabellaValori t;
  t.primaRiga = qMax(1, rigaIniziale);
  for (const CampoMappa& c : campi) t.campi << c.nomeCampoOrigine;
  for (int r = qMax(0, rigaIniziale - 1); r < righe.size(); ++r) {
    QStringList v;
    int da = 0;
    for (const CampoMappa& c : campi) {
      // Widths 5 and 3 cut "ROSSIABC" into ROSSI and ABC. A row that ends early gives empty values
      // for the remaining fields.
      v << righe[r].mid(da, c.dimensione).trimmed();
      da += c.dimensione;
    }
    t.righe.append(v);
  }
  return t;
}

QVector<CampoMappa> PreparaAssociazioneDelimitata(const TabellaValori& valori) {
  QVector<CampoMappa> c;
  for (int i = 0; i < valori.campi.size(); ++i)
    c.append({valori.campi[i], valori.righe.isEmpty() ? QString() : valori.righe.first().value(i), {}, 0});
  return c;
}

void AggiornaCampioni(QVector<CampoMappa>& campi, const TabellaValori& valori) {
  // Samples are matched by position and refreshed alone, so the targets and widths already chosen
  // survive.
  for (int i = 0; i < campi.size(); ++i) campi[i].campoOrigine = valori.righe.isEmpty() ? QString() : valori.righe.first().value(i);
}

QStringList CampiDestinazione(const db::TableDef& soggetti) {
  QStringList c;
  // Fields of type '+' are left out because the import refuses them as targets.
  for (const db::FieldDef& f : soggetti.fields)
    if (f.type != QLatin1Char('+') && !c.contains(f.name, Qt::CaseInsensitive)) c << f.name;
  return c;
}

Categorie CategorieDaTesto(const QString& testo) {
  static const char* const parole[] = {"CLIENTE", "FORNITORE", "PROFESSIONISTA", "IMPRESA", "UTENTE", "ALTRO SOGGETTO"};
  const QString t = testo.toUpper();
  // The order of the words is the order of the flags, and the import pairs them by index with
  // CampiCategoriaSoggetto. "Cliente, fornitore" sets the first two to SI and the other four to
  // NO.
  Categorie c;
  for (int i = 0; i < 6; ++i) {
    const bool si = t.contains(QLatin1String(parole[i]));
    if (si) c.tipologia[i] = QLatin1Char('1');
    c.flag << (si ? QStringLiteral("SI") : QStringLiteral("NO"));
  }
  return c;
}

bool ProceduraTesto::avanti(Tipo tipo, int riga, int colonne) {
  // Returning to a step with the same choices keeps the table, the widths and the targets.
  // Delimiter and qualifier are not compared, so a change to them takes effect through dividi().
  if (tipo == nTipo && riga == nRiga && colonne == nColonna) return false;
  nTipo = tipo;
  nRiga = riga;
  nColonna = colonne;
  if (tipo == Delimitato) {
    dividi();
  } else {
    campi = PreparaCampiLarghezzaFissa(colonne);
    valori = TagliaTestoLarghezzaFissa(righe_, nRiga, campi);
  }
  return true;
}

void ProceduraTesto::dividi() { valori = DividiTestoDelimitato(righe_, nRiga, delimitatore, qualificatore); }

bool ProceduraTesto::impostaDimensione(int indice, const QString& testo) {
  // A bad index or text leaves everything as it was; an accepted width shifts all the fields after
  // it, so every row is cut again.
  if (indice < 0 || indice >= campi.size() || !ImpostaDimensione(campi[indice], testo)) return false;
  valori = TagliaTestoLarghezzaFissa(righe_, nRiga, campi);
  return true;
}

void ProceduraTesto::preparaAssociazione() {
  // Delimited text gets a new map with empty targets, while fixed-width text keeps its map and has
  // its samples refreshed.
  if (nTipo == Delimitato)
    campi = PreparaAssociazioneDelimitata(valori);
  else
    AggiornaCampioni(campi, valori);
}

bool ImportaSoggettiDaTesto(db::Session& dati, const TabellaValori& valori, const QVector<CampoMappa>& campi,
                            const QString& testoCategorie, int* importati, QString* errore) {
  *importati = 0;
  db::TableDef def;
  if (!dati.describeTable(QStringLiteral("SOGGETTI"), &def, errore)) return false;
  // The targets in map order, each once; the columns that feed each.
  QStringList destinazioni;
  // Runs parallel to destinazioni: entry k lists the table columns that feed target k.
  QVector<QVector<int>> origini;
  for (int i = 0; i < campi.size(); ++i) {
    const QString d = campi[i].campoDestinazione.trimmed();
    if (d.isEmpty()) continue;
    const db::FieldDef* f = def.field(d);
    if (!f || f->type == QLatin1Char('+')) {
      *errore = QStringLiteral("Il campo ") + d + QStringLiteral(" non esiste nell'archivio soggetti");
      return false;
    }
    // The dictionary's spelling serves as the key, so the name written in the map does not decide
    // whether two columns share a target.
    int k = int(destinazioni.indexOf(f->name));
    if (k < 0) {
      destinazioni << f->name;
      origini.append(QVector<int>());
      k = int(destinazioni.size()) - 1;
    }
    // A source name the table lacks gives -1, which riga.value() later reads as an empty text.
    origini[k].append(int(valori.campi.indexOf(campi[i].nomeCampoOrigine)));
  }
  const Categorie cat = CategorieDaTesto(testoCategorie);
  // Opened once the map has passed its checks; from here any early return undoes the rows already
  // written.
  ScritturaSoggetti scrittura(dati, QStringLiteral("importazione soggetti da testo"));
  if (!scrittura.prepara(destinazioni, errore)) return false;
  for (int r = 0; r < valori.righe.size(); ++r) {
    const QStringList& riga = valori.righe[r];
    NuovoSoggetto s;
    for (int k = 0; k < destinazioni.size(); ++k) {
      const QString& campo = destinazioni[k];
      // The field's text so far, a blank and the value: only the code has one yet.
      QString testo = campo.compare(QLatin1String("CODICEUTENTE"), Qt::CaseInsensitive) == 0 ? scrittura.prossimoCodice() : QString();
      // Columns join in map order: "Rossi", an empty value and "Mario" give "Rossi Mario". For the
      // code the drawn number comes first, so 57 and "A12" give "57 A12".
      for (int o : std::as_const(origini[k])) testo = QString(testo + QLatin1Char(' ') + riga.value(o)).trimmed();
      const db::FieldDef* f = def.field(campo);
      QString perche;
      const QVariant v = shared::ValoreDaTesto(f->type, testo, &perche);
      const bool troppoLungo = f->type == QLatin1Char('A') && f->size > 0 && testo.size() > f->size;
      // An invalid value is an error just when there was text to convert, so empty cells pass. The
      // length limit concerns fields of type 'A' that have a size.
      if ((!v.isValid() && !testo.isEmpty()) || troppoLungo) {
        *errore = QStringLiteral("Riga %1: il valore \"%2\" non è valido per il campo %3")
                      .arg(valori.primaRiga + r)
                      .arg(testo, campo) +
                  (troppoLungo ? QStringLiteral(" (al massimo %1 caratteri)").arg(f->size) : QString()) +
                  QStringLiteral(". Nessun soggetto è stato importato");
        return false;
      }
      s.insert(campo, v);
    }
    // The import sets nature and categories over whatever a column gave them.
    s.insert(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
    s.insert(QStringLiteral("TIPOLOGIA"), cat.tipologia);
    for (int i = 0; i < 6; ++i) s.insert(shared::CampiCategoriaSoggetto()[i], cat.flag[i]);
    if (!scrittura.scrivi(s, errore)) return false;
    ++*importati;
  }
  // The count in importati stands only if this commit succeeds.
  return scrittura.concludi(errore);
}

}  // namespace subjects::imports
