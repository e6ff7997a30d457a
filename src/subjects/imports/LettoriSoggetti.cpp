/*
 * Reads subjects out of other programs' archives and writes the selected ones into SOGGETTI.
 * LeggiOrigine picks the reader by source type; the readers unpack or copy into a temporary
 * folder, or cut fixed columns from text, and all deliver RigaPrelievo rows keyed by SOGGETTI
 * field names. ImportaPrelievo then takes such rows, skips subjects already present and saves the
 * rest through ScritturaSoggetti. Binary tables need a reader registered with
 * ImpostaLettoreTabelle beforehand, otherwise opening them fails with a message. Failures are
 * reported as false plus a text in `errore`, which must not be null.
 */
#include "subjects/imports/LettoriSoggetti.h"

#include "platform/db/Definizioni.h"
#include "platform/settings/Registro.h"
#include "platform/xml/Documento.h"
#include "platform/zip/Zip.h"
#include "shared/dati/CategorieSoggetto.h"
#include "shared/dati/FileEsterni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Password.h"
#include "subjects/imports/TestoImportazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace subjects::imports {

const char* const kFormatoNonSupportato = "Formato di archivio non supportato";

namespace {

const QString kSoftware = QStringLiteral("\\SOFTWARE\\Roviv\\");

// The program has no reader of the earlier engine's tables.
class LettoreNonDisponibile : public LettoreTabelle {
 public:
  // Always fails, so leggiTabella stops here with the message and never asks this class for a row.
  bool apri(const QString&, const QString&, bool, QString* errore) override {
    *errore = QString::fromUtf8(kFormatoNonSupportato);
    return false;
  }
  bool prossimaRiga(QHash<QString, QVariant>*) override { return false; }
};

// Holds the one registered factory. Being a local static, it is built on first use, so it can be
// set during another file's static initialisation whatever the order. It starts out empty, which
// nuovoLettore tests.
FabbricaLettoreTabelle& fabbrica() {
  static FabbricaLettoreTabelle f;
  return f;
}

std::unique_ptr<LettoreTabelle> nuovoLettore() {
  if (fabbrica()) return fabbrica()();
  return std::make_unique<LettoreNonDisponibile>();
}

// A folder of this run only, below the installation's temporary folder.
std::unique_ptr<QTemporaryDir> cartellaLavoro(QString* errore) {
  // QTemporaryDir replaces the XXXXXX with random characters and deletes the folder with its
  // contents when destroyed, so callers must hold the pointer until they have finished reading.
  // The folder is not valid when its parent does not exist, and that ends in the error below.
  auto d = shared::TempPath.isEmpty() ? std::make_unique<QTemporaryDir>()
                                      : std::make_unique<QTemporaryDir>(shared::TempPath + QStringLiteral("/importazione-XXXXXX"));
  if (!d->isValid()) {
    *errore = QStringLiteral("Impossibile creare la cartella temporanea di lavoro");
    return nullptr;
  }
  return d;
}

// A source field and the SOGGETTI field it goes to.
struct Corrispondenza {
  const char* origine;
  const char* destinazione;
};

// Accepts a real date, a date with time, or text in one of three layouts, and gives a null date
// for anything else. The text is cut to the length of the layout being tried, so a trailing time
// does no harm: "2010-05-31T00:00:00" fails as yyyyMMdd, then its first 10 characters match
// yyyy-MM-dd.
QDate dataDaValore(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString t = v.toString().trimmed();
  for (const char* f : {"yyyyMMdd", "yyyy-MM-dd", "dd/MM/yyyy"}) {
    const QDate d = QDate::fromString(t.left(QString::fromLatin1(f).size()), QLatin1String(f));
    if (d.isValid()) return d;
  }
  return {};
}

// Builds a row that holds every destination in `campi`, with a null value where the source lacks
// the field. One source may feed several destinations. The `origine` names must be written in
// capitals, since only the source's own keys are converted before the lookup.
RigaPrelievo mappa(const QHash<QString, QVariant>& origine, std::initializer_list<Corrispondenza> campi) {
  RigaPrelievo r;
  // Field names of the sources are compared without regard to case.
  QHash<QString, QVariant> maiuscole;
  for (auto it = origine.cbegin(); it != origine.cend(); ++it) maiuscole.insert(it.key().toUpper(), it.value());
  for (const Corrispondenza& c : campi) {
    const QVariant v = maiuscole.value(QLatin1String(c.origine));
    const QString d = QLatin1String(c.destinazione);
    // DDINAS is the one field kept as a date; the others become text. A date that cannot be read
    // is left null and does not stop the import, unlike in LeggiRecordModello4.
    if (d == QLatin1String("DDINAS")) {
      const QDate data = dataDaValore(v);
      r.campi.insert(d, data.isValid() ? QVariant(data) : QVariant());
    } else {
      r.campi.insert(d, v.isNull() ? QVariant() : QVariant(v.toString()));
    }
  }
  return r;
}

// The archive's files whose base name is `base` (any case), inside `cartella`.
QStringList fileConNome(const QString& cartella, const QString& base) {
  // completeBaseName drops only the last extension, so "soggetti.dat" matches SOGGETTI while
  // "SOGGETTI.OLD.DAT" does not. Subfolders are not searched, and no match gives an empty list.
  QStringList trovati;
  for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files))
    if (f.completeBaseName().compare(base, Qt::CaseInsensitive) == 0) trovati << f.absoluteFilePath();
  return trovati;
}

// Extracts the archive and keeps, in `cartella`, only the files named base.* (any case).
bool estrai(const QString& fileZip, const QString& cartella, const QString& base, QString* errore) {
  // Everything is unpacked into a subfolder, so that unrelated entries stay out of the folder the
  // table reader opens. It lies inside the working folder and is deleted with it.
  const QString tutto = cartella + QStringLiteral("/zip");
  QString perche;
  if (!compressione::EstraiZip(fileZip, tutto, &perche)) {
    *errore = QStringLiteral("Il file non è un archivio valido: ") + perche;
    return false;
  }
  // The engine's files are named in capitals on the machines that wrote them.
  for (const QString& f : fileConNome(tutto, base))
    QFile::rename(f, cartella + QLatin1Char('/') + base.toUpper() + QLatin1Char('.') + QFileInfo(f).suffix().toUpper());
  // An archive without any matching file still counts as extracted. LeggiSoggettiXML checks for
  // its file itself; the table readers' callers rely on `apri` to report it.
  return true;
}

bool leggiTabella(const QString& cartella, const QString& nome, bool aggiorna, std::initializer_list<Corrispondenza> campi,
                  const std::function<void(RigaPrelievo&, const QHash<QString, QVariant>&)>& completa,
                  QVector<RigaPrelievo>* righe, QString* errore) {
  // The reader is local to this function and so is destroyed before the caller's temporary folder.
  // That order matters on Windows, where a file still open cannot be deleted.
  std::unique_ptr<LettoreTabelle> lettore = nuovoLettore();
  if (!lettore->apri(cartella, nome, aggiorna, errore)) return false;
  QHash<QString, QVariant> riga;
  while (lettore->prossimaRiga(&riga)) {
    RigaPrelievo r = mappa(riga, campi);
    // Runs after the mapping and receives the source row too, so it can add fields or replace
    // mapped ones. An empty function is allowed.
    if (completa) completa(r, riga);
    righe->append(r);
  }
  return true;
}

}  // namespace

// Takes effect from the next table opened. Passing an empty function brings back the reader that
// refuses every table.
void ImpostaLettoreTabelle(FabbricaLettoreTabelle f) { fabbrica() = std::move(f); }

// The braces fill OrigineSoggetti by position, so the values must keep this order. In the last
// list the sequence counts as well: CartellaDatiProgramma stops at the first key it can open,
// which is why the higher years come first.
OrigineSoggetti Origine(int tipo) {
  switch (tipo) {
    case Ombrisca:
      return {tipo, QStringLiteral("Importazione soggetti da Ombrisca"), QStringLiteral("SOGGETTI.DAT"),
              QStringLiteral("Archivio soggetti Ombrisca | SOGGETTI.DAT"),
              {QStringLiteral("Ombrisca2009"), QStringLiteral("Ombrisca2008"), QStringLiteral("Ombrisca2007")}};
    case Kopr:
      return {tipo, QStringLiteral("Importazione soggetti da pratica di KO.P.R II"), QStringLiteral("*.KOPR;*.KOPRX"),
              QStringLiteral("Tutti i documenti di KO.P.R.|*.KOPR;*.KOPRX|Documenti di KO.P.R. - Modello 4 (*.KOPR)|*.KOPR|"
                             "Documenti di KO.P.R. - Modello Telematico (*.KOPRX)|*.KOPRX"),
              {QStringLiteral("KOPR")}};
    case Dravenio:
      return {tipo, QStringLiteral("Importazione imprese da pratica di Dravenio Sicurezza Cantieri"), QStringLiteral("*.DRS"),
              QStringLiteral("Documento Sicurezza Cantieri | *.DRS"),
              {QStringLiteral("Dravenio Sicurezza Cantieri 2010"), QStringLiteral("Dravenio Sicurezza Cantieri")}};
    case SarveltTrasferimenti:
      return {tipo, QStringLiteral("Importazione soggetti da pratica di Sarvelt Trasferimenti Immobiliari"), QStringLiteral("*.SV1"),
              QStringLiteral("Documento Sarvelt Trasferimenti Immobiliari | *.SV1"), {QStringLiteral("SarveltTrasferimenti")}};
    case SarveltLocazioni:
      return {tipo, QStringLiteral("Importazione soggetti da pratica di Sarvelt Locazioni Immobiliari"), QStringLiteral("*.SV2"),
              QStringLiteral("Documento Sarvelt Locazioni Immobiliari | *.SV2"), {QStringLiteral("Sarveltlocazioni")}};
    case SarveltStime:
      return {tipo, QStringLiteral("Importazione soggetti da pratica di Sarvelt Stime Immobiliari"), QStringLiteral("*.SV3"),
              QStringLiteral("Documento Sarvelt Stime Immobiliari | *.SV3"), {QStringLiteral("SarveltStime")}};
    case SarveltImu:
      return {tipo, QStringLiteral("Importazione soggetti da Sarvelt IMU & TASI"), QStringLiteral("SOGGETTI.DAT"),
              QStringLiteral("Archivio soggetti Sarvelt IMU & TASI | SOGGETTI.DAT"),
              {QStringLiteral("SarveltIMU2015"), QStringLiteral("SarveltIMU2014"), QStringLiteral("SarveltIMU2013")}};
    default:
      return {};
  }
}

QString CartellaDatiProgramma(const OrigineSoggetti& origine) {
  settings::Registro registro(true);
  // The first key that opens decides, even if its DataPath is empty; later keys are then not
  // tried. For SarveltImu, SarveltIMU2014 is read only when SarveltIMU2015 cannot be opened. With
  // no key found the result is empty.
  for (const QString& k : origine.chiavi)
    if (registro.openKey(kSoftware + k)) return registro.readString(QStringLiteral("DataPath"));
  return {};
}

bool LeggiArchivioSoggetti(const QString& file, int tipo, QVector<RigaPrelievo>* righe, QString* errore) {
  auto cartella = cartellaLavoro(errore);
  if (!cartella) return false;
  const QFileInfo info(file);
  // Assumes an extension of three letters plus the dot: "SOGGETTI.DAT" has 12 characters, and the
  // first 8 give "SOGGETTI".
  const QString base = info.fileName().left(info.fileName().size() - 4);
  // The table is read from copies, so the other program's archive is not opened in place.
  // Companion files are found in any case, but the copies always get the capital extensions listed
  // here.
  for (const char* est : {".DAT", ".IDX", ".BLB"})
    for (const QString& f : fileConNome(info.absolutePath(), base))
      if (f.endsWith(QLatin1String(est), Qt::CaseInsensitive)) QFile::copy(f, cartella->filePath(base + QLatin1String(est)));
  const bool ombrisca = tipo == Ombrisca;
  return leggiTabella(
      cartella->path(), base, ombrisca,
      {{"COGNOME-RAGSOC", "COGNOME-RAGSOC"}, {"NOME", "NOME"}, {"NATURA", "NATURA"}, {"LDINAS", "LDINAS"}, {"PDINAS", "PDINAS"},
       {"DDINAS", "DDINAS"}, {"SESSO", "SESSO"}, {"CODFIS", "CODFIS"}, {"PIVA", "PIVA"}, {"LDIRES", "LDIRES"},
       {"PDIRES", "PDIRES"}, {"CAPDIRES", "CAPDIRES"}, {"IDIRES", "IDIRES"}, {"NCIVICODIRES", "NCIVICODIRES"},
       {"LSEDELEG", "LSEDELEG"}, {"PSEDELEG", "PSEDELEG"}, {"CAPSEDELEG", "CAPSEDELEG"}, {"ISEDELEG", "ISEDELEG"},
       {"NCIVICOSEDELEG", "NCIVICOSEDELEG"}},
      [ombrisca](RigaPrelievo& r, const QHash<QString, QVariant>& origine) {
        // The two archives name their contact fields differently, while both sets end in the same
        // four destinations. For example, FAXABI comes from FAXUFF in one and from FAX in the
        // other. Inserting the whole hash merges these fields into the row already mapped.
        const RigaPrelievo contatti =
            ombrisca ? mappa(origine, {{"TELABI1", "TELABI1"}, {"FAXUFF", "FAXABI"}, {"CELLULARE1", "CELLULARE1"}, {"EMAIL1", "EMAIL1"}})
                     : mappa(origine, {{"TELEFONO", "TELABI1"}, {"FAX", "FAXABI"}, {"CELLULARE", "CELLULARE1"}, {"EMAIL", "EMAIL1"}});
        r.campi.insert(contatti.campi);
      },
      righe, errore);
}

// Cuts each record starting with "04" at fixed columns and ignores the other lines. A bad date
// ends the reading with false, leaving the rows already appended in the list; LeggiOrigine clears
// them.
bool LeggiRecordModello4(const QStringList& righe, QVector<RigaPrelievo>* righe4, QString* errore) {
  for (int i = 0; i < righe.size(); ++i) {
    const QString& l = righe[i];
    if (!l.startsWith(QLatin1String("04"))) continue;
    // Positions count from 1, as in a record layout, while `mid` counts from 0: campo(13, 28)
    // takes columns 13 to 40, and the next field starts at 41. Past the end of a short line it
    // returns an empty or shortened text, so no length check is needed for the text fields.
    auto campo = [&l](int posizione, int lunghezza) { return l.mid(posizione - 1, lunghezza); };
    RigaPrelievo r;
    r.campi.insert(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
    r.campi.insert(QStringLiteral("COGNOME-RAGSOC"), campo(13, 28));
    r.campi.insert(QStringLiteral("NOME"), campo(41, 31));
    r.campi.insert(QStringLiteral("LDINAS"), campo(72, 40));
    r.campi.insert(QStringLiteral("PDINAS"), campo(112, 2));
    // Set to null first, so that the field is present in the row even when the line is too short
    // or the date is blank.
    r.campi.insert(QStringLiteral("DDINAS"), QVariant());
    if (l.size() >= 114) {
      const QString data = campo(114, 8);
      // The writer spells an empty date as the engine's day zero, 30/12/1899.
      if (!data.trimmed().isEmpty() && data != QLatin1String("30121899")) {
        // The eight digits are day, month and year: "31052010" is 31 May 2010, while "31022010" is
        // no real day and stops the reading. The message counts lines from 1, hence i + 1.
        const QDate d = QDate::fromString(data, QStringLiteral("ddMMyyyy"));
        if (!d.isValid()) {
          *errore = QStringLiteral("Riga %1: la data di nascita \"%2\" non è una data valida").arg(i + 1).arg(data);
          return false;
        }
        r.campi.insert(QStringLiteral("DDINAS"), d);
      }
    }
    // Only "1" gives MASCHILE; any other character, a blank or a line that ends before column 122
    // gives FEMMINILE.
    r.campi.insert(QStringLiteral("SESSO"), campo(122, 1) == QLatin1String("1") ? QStringLiteral("MASCHILE") : QStringLiteral("FEMMINILE"));
    r.campi.insert(QStringLiteral("CODFIS"), campo(124, 16));
    r.campi.insert(QStringLiteral("LDIRES"), campo(140, 40));
    r.campi.insert(QStringLiteral("PDIRES"), campo(180, 2));
    r.campi.insert(QStringLiteral("IDIRES"), campo(182, 46));
    r.campi.insert(QStringLiteral("NCIVICODIRES"), campo(228, 6));
    r.campi.insert(QStringLiteral("CAPDIRES"), campo(234, 5));
    righe4->append(r);
  }
  return true;
}

bool LeggiSoggettiSuccessione(const QString& file, QVector<RigaPrelievo>* righe, QString* errore) {
  // "X.KOPRX" does not end in ".KOPR", so the newer documents fall through to the zip branch
  // below. The text branch checks the size before readAll, so that an oversized file is never
  // loaded into memory.
  if (file.endsWith(QLatin1String(".KOPR"), Qt::CaseInsensitive)) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
      *errore = QStringLiteral("Impossibile leggere il file ") + file;
      return false;
    }
    // A declaration is a few hundred records of a few hundred bytes.
    if (f.size() > DimensioneMassimaModello4) {
      *errore = shared::FileNonValido(file, QStringLiteral("troppo grande per una dichiarazione"));
      return false;
    }
    // The records' positions are those of the single-byte code page they are written in.
    return LeggiRecordModello4(RigheTesto(shared::AnsiInTesto(f.readAll())), righe, errore);
  }
  auto cartella = cartellaLavoro(errore);
  // The test order matters: when the folder could not be created, `errore` is already set and
  // `cartella` must not be dereferenced.
  if (!cartella || !estrai(file, cartella->path(), QStringLiteral("SOGGETTI"), errore)) return false;
  return leggiTabella(cartella->path(), QStringLiteral("SOGGETTI"), true,
                      {{"COGNOME", "COGNOME-RAGSOC"}, {"NOME", "NOME"}, {"LDINAS", "LDINAS"}, {"PDINAS", "PDINAS"},
                       {"DDINAS", "DDINAS"}, {"CODFIS", "CODFIS"}, {"LDIRES", "LDIRES"}, {"PDIRES", "PDIRES"},
                       {"IDIRES", "IDIRES"}, {"NCIVICO", "NCIVICODIRES"}, {"CAP", "CAPDIRES"}},
                      [](RigaPrelievo& r, const QHash<QString, QVariant>& origine) {
                        r.campi.insert(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
                        QVariant sesso;
                        // The source row still has its original key case, because mappa converts a
                        // copy, so SESSO is searched for without regard to case. It holds a number
                        // here, not the text SOGGETTI wants: 1 becomes MASCHILE, and a missing or
                        // non-numeric value converts to 0 and becomes FEMMINILE.
                        for (auto it = origine.cbegin(); it != origine.cend(); ++it)
                          if (it.key().compare(QLatin1String("SESSO"), Qt::CaseInsensitive) == 0) sesso = it.value();
                        r.campi.insert(QStringLiteral("SESSO"),
                                       sesso.toInt() == 1 ? QStringLiteral("MASCHILE") : QStringLiteral("FEMMINILE"));
                      },
                      righe, errore);
}

bool LeggiImpreseSicurezza(const QString& file, QVector<RigaPrelievo>* righe, QString* errore) {
  auto cartella = cartellaLavoro(errore);
  if (!cartella || !estrai(file, cartella->path(), QStringLiteral("IMPRESE"), errore)) return false;
  // The source has one address per firm, so CITTA, PROVINCIA, CAP and INDIRIZZO are each listed
  // twice to fill both the SEDELEG and the SEDEOPE fields.
  return leggiTabella(cartella->path(), QStringLiteral("IMPRESE"), true,
                      {{"RAGIONESOCIALE", "COGNOME-RAGSOC"}, {"CODFIS", "CODFIS"}, {"PIVA", "PIVA"}, {"CITTA", "LSEDELEG"},
                       {"CITTA", "LSEDEOPE"}, {"PROVINCIA", "PSEDELEG"}, {"PROVINCIA", "PSEDEOPE"}, {"CAP", "CAPSEDELEG"},
                       {"CAP", "CAPSEDEOPE"}, {"INDIRIZZO", "ISEDELEG"}, {"INDIRIZZO", "ISEDEOPE"}, {"TEL1", "TELUFF1"},
                       {"TEL2", "TELUFF2"}, {"FAX", "FAXUFF"}, {"CELLULARE", "CELLULARE1"}, {"EMAIL", "EMAIL1"}},
                      [](RigaPrelievo& r, const QHash<QString, QVariant>&) {
                        r.campi.insert(QStringLiteral("NATURA"), QStringLiteral("PERSONA GIURIDICA"));
                      },
                      righe, errore);
}

// Reads an XML data packet in two steps: the field names declared under METADATA, then the
// attributes of each ROW with those names. Attributes that are not declared are dropped.
bool LeggiPacchettoDati(const QByteArray& contenuto, QVector<QHash<QString, QString>>* righe, QString* errore) {
  xml::Documento doc;
  const QString nome = QStringLiteral("SOGGETTI.XML");
  QString motivo;
  if (!doc.caricaDati(contenuto, &motivo, nome)) {
    *errore = shared::FileNonValido(nome, motivo);
    return false;
  }
  const xml::Nodo radice = doc.radice();
  if (radice.nomeLocale().compare(QLatin1String("DATAPACKET"), Qt::CaseInsensitive) != 0) {
    *errore = shared::FileNonValido(nome, QStringLiteral("non è un pacchetto di dati"));
    return false;
  }
  QStringList campi;
  for (const xml::Nodo& f : radice.trovaTutti(QStringLiteral("METADATA/FIELDS/FIELD"))) campi << f.attributo(QStringLiteral("attrname"));
  for (const xml::Nodo& r : radice.trovaTutti(QStringLiteral("ROWDATA/ROW"))) {
    QHash<QString, QString> riga;
    // An attribute missing from the row leaves its key out instead of storing an empty text, so
    // mappa later turns it into null.
    for (const QString& c : std::as_const(campi))
      if (r.haAttributo(c)) riga.insert(c, r.attributo(c));
    righe->append(riga);
  }
  return true;
}

bool LeggiSoggettiXML(const QString& file, QVector<RigaPrelievo>* righe, QString* errore) {
  auto cartella = cartellaLavoro(errore);
  if (!cartella || !estrai(file, cartella->path(), QStringLiteral("SOGGETTI"), errore)) return false;
  QString xmlFile;
  for (const QString& f : fileConNome(cartella->path(), QStringLiteral("SOGGETTI")))
    if (f.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive)) xmlFile = f;
  QFile f(xmlFile);
  if (xmlFile.isEmpty() || !f.open(QIODevice::ReadOnly)) {
    *errore = QStringLiteral("Il documento non contiene l'elenco dei soggetti (SOGGETTI.XML)");
    return false;
  }
  QVector<QHash<QString, QString>> pacchetto;
  if (!LeggiPacchettoDati(f.readAll(), &pacchetto, errore)) return false;
  for (const auto& riga : std::as_const(pacchetto)) {
    QHash<QString, QVariant> v;
    // The values are wrapped as QVariant because mappa works on variants. They are all text at
    // this point, so DDINAS goes through the text layouts of dataDaValore: "20100531" matches the
    // first one.
    for (auto it = riga.cbegin(); it != riga.cend(); ++it) v.insert(it.key(), it.value());
    righe->append(mappa(v, {{"COGNOME-RAGSOC", "COGNOME-RAGSOC"}, {"NOME", "NOME"}, {"NATURA", "NATURA"}, {"LDINAS", "LDINAS"},
                            {"PDINAS", "PDINAS"}, {"DDINAS", "DDINAS"}, {"SESSO", "SESSO"}, {"CODFIS", "CODFIS"}, {"PIVA", "PIVA"},
                            {"LDIRES", "LDIRES"}, {"PDIRES", "PDIRES"}, {"CAPDIRES", "CAPDIRES"}, {"IDIRES", "IDIRES"},
                            {"NCIVICODIRES", "NCIVICODIRES"}, {"LSEDELEG", "LSEDELEG"}, {"PSEDELEG", "PSEDELEG"},
                            {"CAPSEDELEG", "CAPSEDELEG"}, {"ISEDELEG", "ISEDELEG"}, {"NCIVICOSEDELEG", "NCIVICOSEDELEG"},
                            {"TELEFONO", "TELABI1"}, {"EMAIL", "EMAIL1"}}));
  }
  return true;
}

bool LeggiOrigine(int tipo, const QString& file, QVector<RigaPrelievo>* righe, QString* errore) {
  // `righe` is cleared before reading and again after a failure, so the caller gets either the
  // complete sorted list or an empty one, never the rows read before an error.
  righe->clear();
  bool ok = false;
  switch (tipo) {
    case Ombrisca:
    case SarveltImu:
      ok = LeggiArchivioSoggetti(file, tipo, righe, errore);
      break;
    case Kopr:
      ok = LeggiSoggettiSuccessione(file, righe, errore);
      break;
    case Dravenio:
      ok = LeggiImpreseSicurezza(file, righe, errore);
      break;
    case SarveltTrasferimenti:
    case SarveltLocazioni:
    case SarveltStime:
      ok = LeggiSoggettiXML(file, righe, errore);
      break;
    default:
      *errore = QString::fromUtf8(kFormatoNonSupportato);
  }
  if (!ok) righe->clear();
  OrdinaPrelievo(*righe);
  return ok;
}

void OrdinaPrelievo(QVector<RigaPrelievo>& righe) {
  // NOME is compared only when COGNOME-RAGSOC is equal. The comparison is case-sensitive and
  // follows character codes, so "ROSSI" comes before "Rossi". Rows with both fields equal keep the
  // order of the source.
  std::stable_sort(righe.begin(), righe.end(), [](const RigaPrelievo& a, const RigaPrelievo& b) {
    const int c = QString::compare(a.testo(QStringLiteral("COGNOME-RAGSOC")), b.testo(QStringLiteral("COGNOME-RAGSOC")));
    return c != 0 ? c < 0 : QString::compare(a.testo(QStringLiteral("NOME")), b.testo(QStringLiteral("NOME"))) < 0;
  });
}

// Writes the selected rows whose codes are not yet known and counts the outcome in `esito`, which
// is reset at the start. A failed write returns at once, without reaching `concludi`.
bool ImportaPrelievo(db::Session& dati, int tipo, const QVector<RigaPrelievo>& righe, EsitoPrelievo* esito, QString* errore,
                     const std::function<void(int fatti)>& progresso) {
  *esito = {};
  // The table definition is needed for the field sizes used when values are shortened below.
  db::TableDef def;
  if (!dati.describeTable(QStringLiteral("SOGGETTI"), &def, errore)) return false;
  static const char* const copiati[] = {
      "COGNOME-RAGSOC", "NOME",      "NATURA",     "LDINAS",     "PDINAS",   "DDINAS",   "SESSO",          "CODFIS",
      "PIVA",           "LDIRES",    "PDIRES",     "CAPDIRES",   "IDIRES",   "NCIVICODIRES", "LSEDELEG",   "PSEDELEG",
      "CAPSEDELEG",     "ISEDELEG",  "NCIVICOSEDELEG", "LSEDEOPE", "PSEDEOPE", "CAPSEDEOPE", "ISEDEOPE",   "NCIVICOSEDEOPE",
      "TELABI1",        "TELUFF1",   "TELUFF2",    "FAXABI",     "FAXUFF",   "CELLULARE1", "EMAIL1"};
  // The category goes into the record in two forms, the TIPOLOGIA text and the separate flags.
  // Both are chosen by the same test on `tipo`, so a new case has to be added to both lines.
  const QString tipologia = tipo == Dravenio ? QStringLiteral("00010000") : QStringLiteral("10000000");
  const Categorie cat = CategorieDaTesto(tipo == Dravenio ? QStringLiteral("IMPRESA") : QStringLiteral("CLIENTE"));
  ScritturaSoggetti scrittura(dati, QStringLiteral("importazione soggetti da applicazioni Roviv"));
  int fatti = 0;
  for (const RigaPrelievo& r : righe) {
    if (!r.selezionato) continue;
    bool nuovo = true;
    // One known code is enough to skip the row: with a blank CODFIS and a PIVA already present, it
    // is not written. Blank codes are not looked up, so a row without either code always counts as
    // new.
    for (const char* codice : {"CODFIS", "PIVA"}) {
      const QString v = r.testo(QLatin1String(codice));
      if (!v.trimmed().isEmpty() && scrittura.esiste(QLatin1String(codice), v)) nuovo = false;
    }
    if (nuovo) {
      NuovoSoggetto s;
      for (const char* c : copiati) {
        const QString campo = QLatin1String(c);
        // A field the source did not supply comes back as a null variant and is stored as such, so
        // every new record carries the full list of fields. Only type 'A' fields are shortened:
        // with a size of 40, a text of 45 characters keeps its first 40.
        QVariant v = r.campi.value(campo);
        // A value longer than its field keeps what fits, as the list's own fields did.
        if (const db::FieldDef* f = def.field(campo); f && f->type == QLatin1Char('A') && f->size > 0 && v.toString().size() > f->size)
          v = v.toString().left(f->size);
        s.insert(campo, v);
      }
      s.insert(QStringLiteral("CALCCODICE"), true);
      s.insert(QStringLiteral("TIPOLOGIA"), tipologia);
      // Names and flags are paired by index, so CampiCategoriaSoggetto and `cat.flag` must list
      // the six categories in the same order.
      for (int i = 0; i < 6; ++i) s.insert(shared::CampiCategoriaSoggetto()[i], cat.flag[i]);
      if (!scrittura.scrivi(s, errore)) return false;
      ++esito->inseriti;
    } else {
      ++esito->saltati;
    }
    // Counts skipped rows as well as inserted ones, but not unselected ones. With 10 rows, 7
    // selected and 2 of those already known, it runs from 1 to 7, and `esito` ends with 5 inserted
    // and 2 skipped.
    if (progresso) progresso(++fatti);
  }
  // The counts in `esito` are already filled in here, so they mean a finished import only if this
  // returns true.
  return scrittura.concludi(errore);
}

}  // namespace subjects::imports
