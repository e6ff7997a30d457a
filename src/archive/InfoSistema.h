#pragma once
// Facts about the workstation that support staff ask for (system, processor,
// memory, screen, folders, separators), as a dialog and as text for a ticket or a
// mail link. On this system they come from /etc/os-release, /proc/cpuinfo,
// /proc/meminfo and the screen; rows with no meaning here read "Non disponibile".

#include <QDialog>
#include <QList>
#include <QString>

class QTreeWidget;

namespace archive {

struct VoceInfo {
  QString etichetta;  // empty with an empty value: a blank separator row
  QString valore;
};

inline constexpr const char* NonDisponibile = "Non disponibile";

// The rows, in their order.
QList<VoceInfo> VociInfoSistema();
// One line per non-blank row, "label: value", ended by CR LF (modo 0) or "%0D%0A" (modo 1).
QString TestoInfoSistema(int modo);
QString TestoInfoSistema(const QList<VoceInfo>& voci, int modo);

// The pieces, for the tests.
QString DescriviSeparatore(QChar c);             // ". (punto)", ", (virgola)", "; (59)"
QString MemoriaInMb(qint64 byte);                 // "8192 Mb."
QString CampoOsRelease(const QString& testo, const QString& chiave);  // PRETTY_NAME="..." without the quotes
QString ModelloCpu(const QString& cpuinfo);
qint64 MemoriaDaMeminfo(const QString& meminfo, const QString& chiave);  // bytes; -1 when missing

class InfoSistemaForm : public QDialog {
  Q_OBJECT
 public:
  explicit InfoSistemaForm(QWidget* parent = nullptr);
  QTreeWidget* ListViewInfoSistema = nullptr;
  void AggiungiVoceInfo(const QString& etichetta, const QString& valore);

 protected:
  void showEvent(QShowEvent* e) override;
};

void EseguiInfoSistema();

}  // namespace archive
