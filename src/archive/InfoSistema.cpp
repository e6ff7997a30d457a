/*
 * Collects facts about the workstation as label and value rows, shown in a dialog or joined into
 * one text. VociInfoSistema reads the system files, passes their whole text to small parsers and
 * puts "Non disponibile" where a parser finds nothing. The dialog and the text functions both
 * start from that list, so a row added there appears in both. Nothing is kept between calls: the
 * files are read again each time.
 */
#include "archive/InfoSistema.h"

#include "shared/dati/Globali.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace archive {

namespace {
// A file that cannot be opened gives an empty text. The parsers find no match in it, so the
// failure ends as "Non disponibile" rows and not as an error.
QString leggi(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}
QString nd() { return QString::fromLatin1(NonDisponibile); }
}  // namespace

QString DescriviSeparatore(QChar c) {
  if (c == QLatin1Char('.')) return QStringLiteral(". (punto)");
  if (c == QLatin1Char(',')) return QStringLiteral(", (virgola)");
  // The code makes separators visible that look like nothing on the screen: a no-break space is
  // followed by "(160)".
  return QString(c) + QStringLiteral(" (") + QString::number(c.unicode()) + QLatin1Char(')');
}

// The division drops the remainder: 8589934592 bytes give "8192 Mb.", and anything under 1048576
// bytes gives "0 Mb.".
QString MemoriaInMb(qint64 byte) { return QString::number(byte / 1048576) + QStringLiteral(" Mb."); }

QString CampoOsRelease(const QString& testo, const QString& chiave) {
  // Multiline mode lets ^ and $ match at each line; without it just the first line of the file
  // could match. The anchor also keeps the key ID from matching inside VERSION_ID=.
  const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(chiave) + QStringLiteral("=(.*)$"),
                              QRegularExpression::MultilineOption);
  QString v = re.match(testo).captured(1).trimmed();
  // Quotes are dropped only as a pair of the same kind. The size test keeps a lone quote, which
  // both starts and ends the text, from being taken for a pair.
  if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))) && v.endsWith(v[0]))
    v = v.mid(1, v.size() - 2);
  return v;
}

QString ModelloCpu(const QString& cpuinfo) {
  // The file repeats the line for each logical processor; the first match is enough. The
  // expression is static, so it is compiled once.
  static const QRegularExpression re(QStringLiteral("^model name\\s*:\\s*(.*)$"), QRegularExpression::MultilineOption);
  return re.match(cpuinfo).captured(1).trimmed();
}

qint64 MemoriaDaMeminfo(const QString& meminfo, const QString& chiave) {
  const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(chiave) + QStringLiteral(":\\s*(\\d+)\\s*kB"),
                              QRegularExpression::MultilineOption);
  const auto m = re.match(meminfo);
  // The file counts in units of 1024 bytes: "MemTotal: 16384000 kB" gives 16777216000, which
  // MemoriaInMb shows as "16000 Mb.". A missing key gives -1 and not 0, so that a true zero stays
  // distinct.
  return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}

QList<VoceInfo> VociInfoSistema() {
  const QString os = leggi(QStringLiteral("/etc/os-release"));
  const QString mem = leggi(QStringLiteral("/proc/meminfo"));
  QString nome = CampoOsRelease(os, QStringLiteral("PRETTY_NAME"));
  if (nome.isEmpty()) nome = QSysInfo::prettyProductName();
  QString versione = CampoOsRelease(os, QStringLiteral("VERSION_ID"));
  // The separator is added only after a version number: "12" becomes "12 - kernel ...", while an
  // empty VERSION_ID leaves "kernel ..." alone. The row is therefore not tested for being empty
  // below.
  versione += (versione.isEmpty() ? QString() : QStringLiteral(" - ")) + QStringLiteral("kernel ") + QSysInfo::kernelVersion();
  const QString cpu = ModelloCpu(leggi(QStringLiteral("/proc/cpuinfo")));
  const qint64 totale = MemoriaDaMeminfo(mem, QStringLiteral("MemTotal"));
  const qint64 libera = MemoriaDaMeminfo(mem, QStringLiteral("MemAvailable"));
  QString schermo = nd();
  if (const QScreen* s = QGuiApplication::primaryScreen())
    schermo = QString::number(s->geometry().width()) + QStringLiteral(" x ") + QString::number(s->geometry().height());
  const QLocale regionale = QLocale::system();
  // The empty pairs are the blank rows of the dialog; TestoInfoSistema leaves them out of the
  // text.
  return {
      {QStringLiteral("Sistema operativo"), nome.isEmpty() ? nd() : nome},
      {QStringLiteral("Versione"), versione},
      {},
      {QStringLiteral("CPU"), cpu.isEmpty() ? nd() : cpu},
      {QStringLiteral("Memoria totale"), totale < 0 ? nd() : MemoriaInMb(totale)},
      {QStringLiteral("Memoria disponibile"), libera < 0 ? nd() : MemoriaInMb(libera)},
      {},
      {QStringLiteral("Risoluzione schermo"), schermo},
      {},
      {QStringLiteral("Internet Explorer"), nd()},
      {QStringLiteral("BDE"), nd()},
      {QStringLiteral("ADO"), nd()},
      {},
      {QStringLiteral("Cartella temporanea utente"), QDir::toNativeSeparators(QDir::tempPath())},
      {QStringLiteral("Cartella eseguibile (BinPath)"), shared::BinPath},
      {QStringLiteral("Cartella common (CommonPath)"), shared::CommonPath},
      {},
      {QStringLiteral("Separatore decimale"), DescriviSeparatore(regionale.decimalPoint().at(0))},
      {QStringLiteral("Separatore migliaia"), regionale.groupSeparator().isEmpty() ? nd() : DescriviSeparatore(regionale.groupSeparator().at(0))},
  };
}

QString TestoInfoSistema(const QList<VoceInfo>& voci, int modo) {
  // Any modo other than 1 gives the plain line ending. The other one is the same CR LF in percent
  // form, as a link needs it.
  const QString a_capo = modo == 1 ? QStringLiteral("%0D%0A") : QStringLiteral("\r\n");
  QString testo;
  for (const VoceInfo& v : voci)
    if (!v.etichetta.isEmpty() || !v.valore.isEmpty()) testo += v.etichetta + QStringLiteral(": ") + v.valore + a_capo;
  return testo;
}

QString TestoInfoSistema(int modo) { return TestoInfoSistema(VociInfoSistema(), modo); }

InfoSistemaForm::InfoSistemaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InfoSistemaForm"));
  setWindowTitle(QStringLiteral("Informazioni di sistema"));
  auto* l = new QVBoxLayout(this);
  ListViewInfoSistema = new QTreeWidget;
  ListViewInfoSistema->setObjectName(QStringLiteral("ListViewInfoSistema"));
  ListViewInfoSistema->setRootIsDecorated(false);
  ListViewInfoSistema->setHeaderHidden(true);
  ListViewInfoSistema->setColumnCount(2);
  ListViewInfoSistema->setColumnWidth(0, 210);
  ListViewInfoSistema->setMinimumSize(500, 380);
  l->addWidget(ListViewInfoSistema);
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  riga->addWidget(chiudi);
  l->addLayout(riga);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // A double click copies the value of the row.
  connect(ListViewInfoSistema, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* i) {
    if (i && QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(i->text(1));
  });
}

void InfoSistemaForm::AggiungiVoceInfo(const QString& etichetta, const QString& valore) {
  // The tree given to the constructor owns the new item, and clear() deletes it.
  new QTreeWidgetItem(ListViewInfoSistema, {etichetta, valore});
}

void InfoSistemaForm::showEvent(QShowEvent* e) {
  // The rows are read anew at each showing, so the available memory is current. Without the clear
  // a second showing would list everything twice.
  ListViewInfoSistema->clear();
  for (const VoceInfo& v : VociInfoSistema()) AggiungiVoceInfo(v.etichetta, v.valore);
  QDialog::showEvent(e);
}

void EseguiInfoSistema() {
  shared::DatiMainForm* m = shared::MainForm();
  InfoSistemaForm f(m ? m->finestra : nullptr);
  f.exec();
}

}  // namespace archive
