#pragma once
// The program's own panel widgets: the caption bar that heads form sections, a
// group box with an information button that toggles a balloon of explanations, a
// label-like panel for captions and totals, and a plain marker panel. They only set
// defaults at construction; each publishes the read-only Versione "1.08a".

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>

class QTimer;
class QToolButton;

namespace shared {

inline constexpr const char* VersionePannelli = "1.08a";

// A balloon of text pointing at a widget, gone after a timeout or when cancelled.
// One is usually shared by a whole window (the main window's BalloonHintMAIN).
class BalloonHint : public QObject {
  Q_OBJECT
 public:
  explicit BalloonHint(QObject* parent = nullptr);
  ~BalloonHint() override;
  void mostra(QWidget* ancora, const QString& testo, int millisecondi);
  void annulla();
  bool attivo() const;
  QString testo() const;
  QWidget* fumetto() const;  // the balloon window, while shown

 private:
  QPointer<QLabel> fumetto_;
  QTimer* timer_;
};

class TitoloPanelRoviv : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Versione READ Versione CONSTANT)
 public:
  explicit TitoloPanelRoviv(QWidget* parent = nullptr);
  QString Versione() const { return QString::fromLatin1(VersionePannelli); }
};

class GroupBoxInfoRoviv : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(QString Versione READ Versione CONSTANT)
  Q_PROPERTY(QStringList Messaggio READ Messaggio WRITE setMessaggio)
 public:
  explicit GroupBoxInfoRoviv(QWidget* parent = nullptr);
  explicit GroupBoxInfoRoviv(const QString& titolo, QWidget* parent = nullptr);
  QString Versione() const { return QString::fromLatin1(VersionePannelli); }

  const QStringList& Messaggio() const { return messaggio_; }
  void setMessaggio(const QStringList& righe) { messaggio_ = righe; }
  BalloonHint* BalloonHintINFO() const { return balloon_; }
  void setBalloonHintINFO(BalloonHint* b) { balloon_ = b; }
  QToolButton* ButtonINFO() const { return ButtonINFO_; }

  static constexpr int DurataFumetto = 10000;  // ms

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void clicInfo();
  void posizionaPulsante();
  QStringList messaggio_;
  QPointer<BalloonHint> balloon_;
  QToolButton* ButtonINFO_;
};

class LabelPanelRoviv : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Versione READ Versione CONSTANT)
 public:
  explicit LabelPanelRoviv(QWidget* parent = nullptr);
  QString Versione() const { return QString::fromLatin1(VersionePannelli); }
};

// A panel that the cover-page layout designer creates for its layout elements,
// so that they can be told apart from its other panels.
class NessunPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString Versione READ Versione CONSTANT)
 public:
  explicit NessunPanel(QWidget* parent = nullptr);
  QString Versione() const { return QString::fromLatin1(VersionePannelli); }
};

}  // namespace shared
