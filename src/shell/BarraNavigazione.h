#pragma once
// The main page's navigation bar: groups with a header that collapses them, links
// (checkable tool buttons, one checked at a time at most) and embedded trees. Every
// group, link and tree carries its object name, so the main window and the tests
// find them by name. The bar only shows and reports; what a link does is the main
// window's.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace shell {

class GruppoNavigazione : public QWidget {
  Q_OBJECT
 public:
  GruppoNavigazione(const QString& nome, const QString& titolo, QWidget* parent = nullptr);
  QToolButton* intestazione() const { return intestazione_; }
  QWidget* contenuto() const { return contenuto_; }
  QString titolo() const;
  void impostaTitolo(const QString& titolo);
  bool espanso() const;
  void impostaEspanso(bool espanso);
  // A group that cannot collapse stays expanded and shows no expand button.
  void impostaComprimibile(bool comprimibile);
  bool comprimibile() const { return comprimibile_; }
  QList<QToolButton*> link() const { return link_; }
  void aggiungi(QWidget* w);
  void aggiungiLink(QToolButton* b);

 Q_SIGNALS:
  void premuto(GruppoNavigazione* gruppo);  // before the group expands or collapses

 private:
  QToolButton* intestazione_;
  QWidget* contenuto_;
  QVBoxLayout* righe_;
  QList<QToolButton*> link_;
  bool comprimibile_ = true;
};

class BarraNavigazione : public QWidget {
  Q_OBJECT
 public:
  explicit BarraNavigazione(QWidget* parent = nullptr);
  GruppoNavigazione* aggiungiGruppo(const QString& nome, const QString& titolo);
  QToolButton* aggiungiLink(GruppoNavigazione* gruppo, const QString& nome, const QString& testo);
  QTreeWidget* aggiungiAlbero(GruppoNavigazione* gruppo, const QString& nome, const QStringList& nodi);

  GruppoNavigazione* gruppo(const QString& nome) const;
  GruppoNavigazione* gruppoDi(const QToolButton* link) const;
  QToolButton* link(const QString& nome) const;
  QList<GruppoNavigazione*> gruppi() const { return gruppi_; }
  GruppoNavigazione* gruppoAttivo() const { return attivo_; }
  void impostaGruppoAttivo(GruppoNavigazione* g) { attivo_ = g; }
  // The checked link, and none (DeselezionaLinkNavBar).
  void selezionaLink(QToolButton* link);
  void deselezionaLink();

 Q_SIGNALS:
  void linkCliccato(QToolButton* link);
  void gruppoPremuto(GruppoNavigazione* gruppo);

 private:
  QVBoxLayout* colonna_;
  QList<GruppoNavigazione*> gruppi_;
  GruppoNavigazione* attivo_ = nullptr;
};

// The seven area groups that collapse one another on a low screen.
const QStringList& GruppiAree();
// The groups to collapse when `premuto` is pressed: the other area groups when the
// pressed one is an area group, collapsed, and the screen at most 768 pixels high.
QStringList GruppiDaComprimere(const QString& premuto, bool compresso, int altezzaSchermo);

// The screen height the bar's rules use; a test sets it (0 = the real screen).
int AltezzaSchermo();
void ImpostaAltezzaSchermo(int pixel);

}  // namespace shell
