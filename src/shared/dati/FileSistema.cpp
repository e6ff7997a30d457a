/*
 * Wraps files, folders, the desktop and processes so that callers get back a plain bool, path or
 * text. Opening goes through one replaceable opener: ApriFile tells web addresses from local
 * paths, turns away missing, unreadable and executable files, and explains each refusal in a box.
 * The base folders come from the IMPOSTAZIONI row, read through the main form's data session, and
 * from program-wide globals such as ModalitaServer and CartellaDocumenti. Copies and text writes
 * are handed to the scrittura functions, while reading and decoding text is done here.
 */
#include "shared/dati/FileSistema.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/file/FileSicuro.h"
#include "platform/settings/Registro.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QStandardPaths>

#ifndef QUORLEN_VERSIONE_FILE
#define QUORLEN_VERSIONE_FILE "0"
#endif

namespace shared {

namespace {
// Process-wide: an opener stays in force until the next ImpostaApritoreUrl, and an empty one means
// the desktop.
ApritoreUrl gApritore;

bool apriUrl(const QUrl& url) { return gApritore ? gApritore(url) : QDesktopServices::openUrl(url); }

const QString kImpossibile = QStringLiteral("Impossibile avviare il file");

void spiegaErrore(const QString& motivo) { MessaggioErrore(kImpossibile + QLatin1Char('\n') + motivo); }

// Extensions of programs, scripts and launchers on the systems our users meet.
const QStringList& estensioniEseguibili() {
  // Compared with the lower-cased last suffix, so entries must be lower case and without the dot:
  // "listino.pdf.EXE" is looked up as "exe".
  static const QStringList l{
      QStringLiteral("exe"), QStringLiteral("com"),  QStringLiteral("bat"),     QStringLiteral("cmd"),
      QStringLiteral("msi"), QStringLiteral("scr"),  QStringLiteral("pif"),     QStringLiteral("vbs"),
      QStringLiteral("vbe"), QStringLiteral("js"),   QStringLiteral("jse"),     QStringLiteral("wsf"),
      QStringLiteral("wsh"), QStringLiteral("ps1"),  QStringLiteral("hta"),     QStringLiteral("cpl"),
      QStringLiteral("msc"), QStringLiteral("lnk"),  QStringLiteral("reg"),     QStringLiteral("jar"),
      QStringLiteral("jnlp"), QStringLiteral("sh"),  QStringLiteral("bash"),    QStringLiteral("zsh"),
      QStringLiteral("csh"), QStringLiteral("ksh"),  QStringLiteral("run"),     QStringLiteral("bin"),
      QStringLiteral("appimage"), QStringLiteral("desktop"), QStringLiteral("py"), QStringLiteral("pl"),
      QStringLiteral("rb"),  QStringLiteral("php"),  QStringLiteral("so"),      QStringLiteral("deb"),
      QStringLiteral("rpm"), QStringLiteral("apk"),  QStringLiteral("command"), QStringLiteral("app"),
      QStringLiteral("out"), QStringLiteral("elf"),
  };
  return l;
}

// Matched with inherits(), so a type that the MIME database derives from one of these is caught
// without being listed.
const QStringList& tipiEseguibili() {
  static const QStringList l{
      QStringLiteral("application/x-executable"),      QStringLiteral("application/x-pie-executable"),
      QStringLiteral("application/x-sharedlib"),       QStringLiteral("application/x-shellscript"),
      QStringLiteral("application/x-desktop"),         QStringLiteral("application/x-ms-dos-executable"),
      QStringLiteral("application/x-msdownload"),      QStringLiteral("application/x-msi"),
      QStringLiteral("application/x-java-archive"),    QStringLiteral("application/x-perl"),
      QStringLiteral("text/x-python"),                 QStringLiteral("application/x-ruby"),
      QStringLiteral("application/x-php"),             QStringLiteral("application/vnd.microsoft.portable-executable"),
      QStringLiteral("application/x-csh"),             QStringLiteral("application/javascript"),
  };
  return l;
}

// Removes the characters no file name may hold.
QString nomeValido(QString s) {
  // Both separators are in the set, so the result cannot span folders. Dots pass, and a name made
  // only of these characters comes out empty.
  static const QString vietati = QStringLiteral("\\/:*?\"<>|");
  s.removeIf([](QChar c) { return vietati.contains(c); });
  return s;
}

// The extension comes without its dot: "/d/Lettera", 2 and "pdf" give "/d/Lettera (2).pdf".
QString nomeNumerato(const QString& base, int n, const QString& ext) {
  return base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").") + ext;
}

// UTF-8 goes first because accented text in a single-byte code page is rarely valid UTF-8, so a
// decoding error is the sign to fall back. The Stateless flag makes a sequence cut off at the end
// count as an error too.
QString decodifica(const QByteArray& b) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = utf8(b);
  if (!utf8.hasError()) return s;
  return AnsiInTesto(b);
}

// `campo` goes into the SQL text as it stands, so it must be a column name fixed in the code.
// Without a main form or an open session the result is an invalid QVariant, which toInt() turns
// into 0: callers then act as if choice 0 were set.
QVariant valoreImpostazioni(const QString& campo) {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return {};
  return db::scalar(m->SessionDATA, QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM IMPOSTAZIONI"));
}
}  // namespace

void ImpostaApritoreUrl(ApritoreUrl apritore) { gApritore = std::move(apritore); }

bool ApriUrl(const QUrl& url) { return apriUrl(url); }

QString MessaggioNessunProgramma(const QString& file) {
  return QStringLiteral("Nessun programma è impostato su questo computer per aprire il file \"") +
         QFileInfo(file).fileName() + QStringLiteral("\".");
}

bool FileEseguibile(const QString& percorso) {
  const QFileInfo fi(percorso);
  // Folders leave before the suffix test, which a folder named "backup.bin" would otherwise fail.
  if (fi.isDir()) return false;
  if (estensioniEseguibili().contains(fi.suffix().toLower())) return true;
  // The MIME lookup can go by the contents when the name says too little, so a program saved
  // without a suffix can be recognised here.
  const QMimeType tipo = QMimeDatabase().mimeTypeForFile(fi);
  for (const QString& t : tipiEseguibili())
    if (tipo.inherits(t)) return true;
  // An executable bit alone proves little (removable drives set it on every file);
  // with a program's or a script's first bytes it does.
  if (fi.isExecutable()) {
    QFile f(percorso);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray testa = f.read(4);
      // The ELF literal is split because "E" would otherwise be read as one more digit of the hex
      // escape. A file shorter than four bytes gives a shorter array, which the comparisons
      // handle.
      if (testa.startsWith("#!") || testa == QByteArray("\x7f" "ELF", 4) || testa.startsWith("MZ")) return true;
    }
  }
  return false;
}

bool ApriFile(const QString& percorso) {
  const QString t = percorso.trimmed();
  // In strict mode a text that is no valid address gives an empty scheme and is treated as a path.
  // So is "C:/x.pdf", whose scheme reads as "c", and so is an address with a scheme not handled
  // here, which ends as "File non trovato" unless such a file exists.
  const QUrl url(t, QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
    if (apriUrl(url)) return true;
    spiegaErrore(QStringLiteral("Nessun programma associato a questo tipo di indirizzo (") + schema + QLatin1Char(')'));
    return false;
  }
  QString file = t;
  if (schema == QLatin1String("file")) file = url.toLocalFile();
  const QFileInfo fi(file);
  if (!fi.exists()) {
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return ApriFile(QStringLiteral("http://") + t);
    spiegaErrore(QStringLiteral("File non trovato"));
    return false;
  }
  if (!fi.isReadable()) {
    spiegaErrore(QStringLiteral("Accesso al file non consentito"));
    return false;
  }
  // Comes after the existence and access tests because it may have to read the file's first bytes.
  if (FileEseguibile(file)) {
    spiegaErrore(QStringLiteral("Per sicurezza i programmi e gli script non vengono avviati"));
    return false;
  }
  // fromLocalFile encodes characters such as "#" and "%", which would otherwise be read as parts
  // of an address.
  if (apriUrl(QUrl::fromLocalFile(fi.absoluteFilePath()))) return true;
  spiegaErrore(MessaggioNessunProgramma(fi.absoluteFilePath()));
  return false;
}

// Settles the name and may delete old files, but creates nothing: the caller writes the document.
// With "Nota.pdf" and "Nota (1).pdf" present, NuovoNome gives "Nota (2).pdf".
QString NomeDocumentoUscita(const QString& base, const QString& estensione, DocumentoEsistente seEsiste) {
  const bool sovrascrivi = seEsiste == DocumentoEsistente::Sovrascrivi;
  const bool chiedi = seEsiste == DocumentoEsistente::Chiedi;
  const QString principale = base + QLatin1Char('.') + estensione;
  if (sovrascrivi) QFile::remove(principale);
  if (!sovrascrivi && QFile::exists(principale) && chiedi) {
    // Finds the number to show in the question; after a No the search further down starts again
    // from 1.
    int i = 1;
    while (QFile::exists(nomeNumerato(base, i, estensione))) ++i;
    QString proposto = QFileInfo(nomeNumerato(base, i, estensione)).fileName();
    // Drops the extension and its dot, so the question shows "Nota (1)".
    proposto.chop(estensione.size() + 1);
    const int r = ChiediConfermaSiNoAnnulla(
        QStringLiteral("Documento già esistente. Sovrascrivere? (Premendo NO verrà creato il documento \"") + proposto +
        QStringLiteral("\")"));
    if (r == static_cast<int>(Pulsante::Cancel)) return {};
    if (r == static_cast<int>(Pulsante::Yes)) QFile::remove(principale);
  }
  QString scelto = principale;
  // The file is still there after a No, with NuovoNome, or when its deletion failed; a numbered
  // name is taken in each case.
  if (QFile::exists(principale)) {
    for (int j = 1;; ++j) {
      const QString n = nomeNumerato(base, j, estensione);
      // When overwriting, a numbered file is removed and its name reused, so `j` moves on only
      // past files that cannot be deleted.
      if (QFile::exists(n) && sovrascrivi) QFile::remove(n);
      if (!QFile::exists(n)) {
        scelto = n;
        break;
      }
    }
  }
  const QFileInfo fi(scelto);
  // Folder and name are split because nomeValido would strip the separators of a whole path.
  QString cartella = fi.path();
  while (cartella.size() > 1 && cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
  return cartella + QLatin1Char('/') + nomeValido(fi.fileName());
}

// Server mode needs no main form; otherwise the result is empty as long as there is none.
QString CartellaArchivio() {
  if (ModalitaServer) return PercorsoDatabaseServer;
  DatiMainForm* m = MainForm();
  return m ? m->DatabaseDati() : QString();
}

// With tipoDirBase 1, tipoSaveDoc 1 and the code "12/2024" the result is CartellaDocumenti +
// "/Pratiche/12-2024/". Without a usable code the base comes back with no "/" added, and an
// unknown tipoDirBase starts from an empty base.
QString CartellaPraticheDa(int tipoDirBase, const QString& cartellaPersonale, int tipoSaveDoc,
                           const QString* archivioPratica) {
  QString base;
  switch (tipoDirBase) {
    case 0: base = CartellaDocumenti; break;
    case 1: base = CartellaDocumenti + QStringLiteral("/Pratiche"); break;
    case 2: base = CartellaArchivio() + QStringLiteral("/Pratiche"); break;
    case 3: base = cartellaPersonale; break;
    default: break;
  }
  // "/" becomes "-" before nomeValido can drop it, so the codes "1/23" and "12/3" keep separate
  // folders, "1-23" and "12-3".
  if (tipoSaveDoc == 1 && archivioPratica) {
    // The practice's archive code is typed by users: it becomes one folder name, nothing more.
    QString nome = nomeValido(QString(*archivioPratica).replace(QLatin1Char('/'), QLatin1Char('-'))).trimmed();
    // nomeValido lets dots through, and these two names would mean the base folder itself or its
    // parent.
    if (nome == QLatin1String(".") || nome == QLatin1String("..")) nome.clear();
    if (!nome.isEmpty()) base += QLatin1Char('/') + nome + QLatin1Char('/');
  }
  return base;
}

QString CartellaPratiche(const db::Table* pratica) {
  QString archivio;
  // The code is read from the table's current row, so the caller positions the table first. An
  // inactive or empty table counts as no practice.
  const bool conPratica = pratica && pratica->isActive() && !pratica->isEmpty();
  if (conPratica) archivio = pratica->value(QStringLiteral("ARCHIVIOPRATICA")).toString();
  return CartellaPraticheDa(valoreImpostazioni(QStringLiteral("TIPODIRBASE")).toInt(),
                            valoreImpostazioni(QStringLiteral("CUSTOMDIRBASE")).toString(),
                            valoreImpostazioni(QStringLiteral("TIPOSAVEDOC")).toInt(), conPratica ? &archivio : nullptr);
}

QString CartellaProtocolli() {
  // A missing setting reads as 0 and so selects the archive's own PROTOCOLLI folder.
  switch (valoreImpostazioni(QStringLiteral("TIPODIRBASEPROT")).toInt()) {
    case 0: return CartellaArchivio() + QStringLiteral("/PROTOCOLLI");
    case 1: return valoreImpostazioni(QStringLiteral("PROTOCOLLIPATH")).toString();
    default: return {};
  }
}

bool EliminaCartella(const QString& cartella) {
  if (cartella.trimmed().isEmpty() || QDir::isRelativePath(cartella)) return false;
  // Cleaned before the comparison so that "/tmp/.." is recognised as the root.
  const QString pulita = QDir::cleanPath(cartella);
  if (QDir(pulita).isRoot() || pulita == QDir::cleanPath(QDir::homePath())) return false;
  QDir d(pulita);
  if (!d.exists()) return true;
  // removeRecursively carries on past entries it cannot delete, so false may mean a folder already
  // partly emptied.
  return d.removeRecursively();
}

bool CopiaFileShell(const QString& origine, const QString& destinazione) {
  const QFileInfo src(origine);
  if (!src.isFile()) return false;
  QString dst = destinazione;
  if (QFileInfo(dst).isDir()) dst += QLatin1Char('/') + src.fileName();
  // Tested after the folder case has been resolved, so copying a file into its own folder also
  // ends here, reported as done with the file untouched.
  if (QFileInfo(dst).absoluteFilePath() == src.absoluteFilePath()) return true;
  return scrittura::CopiaFileSicuro(origine, dst);
}

void ElencaFileRicorsivo(const QString& cartella, const QString& maschera, QStringList& elenco, bool ricorsivo) {
  QDir d(cartella);
  if (!d.exists()) return;
  const QFileInfoList voci = d.entryInfoList(QStringList{maschera}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
  for (const QFileInfo& fi : voci) elenco.append(cartella + QLatin1Char('/') + fi.fileName());
  if (!ricorsivo) return;
  // Listed again without the mask, since a folder "2024" does not match "*.pdf" but may hold files
  // that do. Symbolic links are not entered: one pointing back to a parent would make the
  // recursion go round in circles.
  const QFileInfoList sotto = d.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& fi : sotto) ElencaFileRicorsivo(cartella + QLatin1Char('/') + fi.fileName(), maschera, elenco, true);
}

void ElencaCartella(const QString& cartella, QStringList& elenco) {
  ElencaFileRicorsivo(cartella, QStringLiteral("*"), elenco, false);
}

bool EsisteCartella(const QString& cartella) { return !cartella.isEmpty() && QFileInfo(cartella).isDir(); }

bool CreaCartella(const QString& cartella) {
  if (cartella.isEmpty()) return false;
  QDir().mkpath(cartella);
  // The outcome is judged by what is on disk: an existing folder is a success, a file with that
  // name a failure.
  return EsisteCartella(cartella);
}

bool EsisteFile(const QString& file) { return !file.isEmpty() && QFileInfo(file).isFile(); }

// Lines are added to what `righe` already holds, and a failed read adds none.
bool LeggiFileTesto(const QString& file, QStringList& righe) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray b = f.readAll();
  if (f.error() != QFile::NoError) return false;
  QString testo = decodifica(b);
  // The pairs go first; replacing "\r" alone before them would turn each Windows line end into two
  // breaks.
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (testo.isEmpty()) return true;
  // The final break ends the last line and opens no new one: "a\nb\n" gives two lines, "a\n\n"
  // gives "a" and an empty one.
  if (testo.endsWith(QLatin1Char('\n'))) testo.chop(1);
  righe.append(testo.split(QLatin1Char('\n')));
  return true;
}

bool ScriviFileTesto(const QString& testo, const QString& file) {
  // Adds the final break that LeggiFileTesto takes off again.
  return scrittura::ScriviFileSicuro(file, (testo + QLatin1Char('\n')).toUtf8());
}

// The prefix is matched with its letter case at the very start of the line: "Porta=" on "Porta=
// 80" gives "80". An unreadable file gives an empty text too.
QString LeggiValoreDaFileTesto(const QString& file, const QString& prefisso) {
  QStringList righe;
  if (!LeggiFileTesto(file, righe)) return {};
  for (const QString& r : righe)
    if (r.startsWith(prefisso)) return r.mid(prefisso.size()).trimmed();
  return {};
}

// "abcde" against "abXde" compares "ab", "cd" and "e": two of three blocks agree, so 66. A file
// that cannot be opened also gives 0.
int ConfrontaFile(const QString& file1, const QString& file2) {
  QFile a(file1), b(file2);
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return 0;
  if (a.size() != b.size()) return 0;
  // Without this exit two empty files would reach the division with no blocks counted.
  if (a.size() == 0) return 100;
  qint64 blocchi = 0, uguali = 0;
  while (!a.atEnd()) {
    // The read size is even, so a 2-byte block does not straddle two full reads.
    const QByteArray x = a.read(65536), y = b.read(65536);
    for (qsizetype i = 0; i < x.size(); i += 2) {
      ++blocchi;
      if (x.mid(i, 2) == y.mid(i, 2)) ++uguali;
    }
  }
  return static_cast<int>(uguali * 100 / blocchi);
}

// Callers put their default in `valore` first; it is overwritten only once the key has been found
// and opened.
void LeggiStringaRegistro(const QString& chiave, const QString& nome, QString& valore) {
  settings::Registro r(!RegistroScrivibile);
  if (!r.keyExists(chiave) || !r.openKey(chiave)) return;
  valore = r.readString(nome);
}

void ElencaComputerRete(QStringList&) {}

bool ProcessoInEsecuzione(const QString& eseguibile) {
  QString cercato = eseguibile.trimmed().toUpper();
  if (cercato.isEmpty()) return false;
  // Lets a Windows-style name find a native process: "Soffice.exe" also matches "soffice".
  QString senzaExe = cercato;
  if (senzaExe.endsWith(QLatin1String(".EXE"))) senzaExe.chop(4);
  const auto uguale = [&](const QString& nome) {
    const QString n = nome.trimmed().toUpper();
    return !n.isEmpty() && (n == cercato || n == senzaExe);
  };
  // Numeric folders under /proc are the running processes; on a system without /proc the list is
  // empty and the answer false.
  const QStringList pid = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& p : pid) {
    bool numero = false;
    p.toInt(&numero);
    if (!numero) continue;
    const QString base = QStringLiteral("/proc/") + p;
    QFile comm(base + QStringLiteral("/comm"));
    // The kernel cuts this name to 15 characters, so longer ones depend on the two tests that
    // follow.
    if (comm.open(QIODevice::ReadOnly) && uguale(QString::fromLocal8Bit(comm.readAll()))) return true;
    QFile cmd(base + QStringLiteral("/cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
      // Arguments are separated by zero bytes and the first is the program as it was started.
      // Kernel threads have none, and `uguale` rejects the empty name.
      const QByteArray argv0 = cmd.readAll().split('\0').value(0);
      if (uguale(QFileInfo(QString::fromLocal8Bit(argv0)).fileName())) return true;
    }
    // The link of another user's process may not be readable; its target is then empty and the
    // test is skipped.
    const QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty() && uguale(QFileInfo(exe).fileName())) return true;
  }
  return false;
}

bool VerificaBDE() { return true; }

QString VersioneFileProgramma() {
  QStringList parti = QString::fromLatin1(QUORLEN_VERSIONE_FILE).split(QLatin1Char('.'));
  while (parti.size() < 4) parti.append(QStringLiteral("0"));
  return parti.mid(0, 4).join(QLatin1Char('.'));
}

bool ModalitaSviluppo() { return !qEnvironmentVariableIsEmpty("QUORLEN_SVILUPPO"); }

}  // namespace shared
