/*
 * Builds the bar as a column of groups, each a header button above a content widget, and reports
 * clicks through signals. A header's click leaves the group as premuto and the bar as
 * gruppoPremuto, and only then does the group toggle. A link's click first moves the check mark,
 * then emits linkCliccato. The functions at the end work out which groups a low screen should
 * collapse; applying the answer is left to the caller.
 */
#include "shell/BarraNavigazione.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

namespace {
int altezzaProva = 0;
}

GruppoNavigazione::GruppoNavigazione(const QString& nome, const QString& titolo, QWidget* parent) : QWidget(parent) {
  setObjectName(nome);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  intestazione_ = new QToolButton(this);
  intestazione_->setObjectName(nome + QStringLiteral("Intestazione"));
  intestazione_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  intestazione_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  intestazione_->setArrowType(Qt::DownArrow);
  intestazione_->setText(titolo);
  QFont f = intestazione_->font();
  f.setBold(true);
  intestazione_->setFont(f);
  contenuto_ = new QWidget(this);
  righe_ = new QVBoxLayout(contenuto_);
  righe_->setContentsMargins(8, 2, 2, 6);
  righe_->setSpacing(1);
  l->addWidget(intestazione_);
  l->addWidget(contenuto_);
  connect(intestazione_, &QToolButton::clicked, this, [this] {
    // The state is read again after the slots have run: if a slot collapses this group, the next
    // line expands it.
    Q_EMIT premuto(this);
    if (comprimibile_) impostaEspanso(!espanso());
  });
}

QString GruppoNavigazione::titolo() const { return intestazione_->text(); }
void GruppoNavigazione::impostaTitolo(const QString& titolo) { intestazione_->setText(titolo); }
// isHidden, not isVisible: before the window is shown isVisible is false for every group, and all
// would seem collapsed.
bool GruppoNavigazione::espanso() const { return !contenuto_->isHidden(); }

void GruppoNavigazione::impostaEspanso(bool espanso) {
  if (!comprimibile_) espanso = true;
  contenuto_->setHidden(!espanso);
  intestazione_->setArrowType(!comprimibile_ ? Qt::NoArrow : espanso ? Qt::DownArrow : Qt::RightArrow);
}

void GruppoNavigazione::impostaComprimibile(bool comprimibile) {
  comprimibile_ = comprimibile;
  // Applies the current state again under the new rule: a collapsed group made non-collapsible
  // opens and loses its arrow.
  impostaEspanso(espanso());
}

void GruppoNavigazione::aggiungi(QWidget* w) { righe_->addWidget(w); }

void GruppoNavigazione::aggiungiLink(QToolButton* b) {
  // Selection and lookup go through this list, so a button added with aggiungi alone is not found
  // as a link.
  link_ << b;
  aggiungi(b);
}

BarraNavigazione::BarraNavigazione(QWidget* parent) : QWidget(parent) {
  colonna_ = new QVBoxLayout(this);
  colonna_->setContentsMargins(0, 0, 0, 0);
  colonna_->setSpacing(2);
  colonna_->addStretch(1);
}

GruppoNavigazione* BarraNavigazione::aggiungiGruppo(const QString& nome, const QString& titolo) {
  auto* g = new GruppoNavigazione(nome, titolo, this);
  // Inserted before the closing stretch, which keeps the groups at the top: with two groups the
  // count is 3 and the new one goes to index 2.
  colonna_->insertWidget(colonna_->count() - 1, g);
  gruppi_ << g;
  connect(g, &GruppoNavigazione::premuto, this, &BarraNavigazione::gruppoPremuto);
  return g;
}

QToolButton* BarraNavigazione::aggiungiLink(GruppoNavigazione* gruppo, const QString& nome, const QString& testo) {
  auto* b = new QToolButton(gruppo->contenuto());
  b->setObjectName(nome);
  b->setText(testo);
  b->setCheckable(true);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  gruppo->aggiungiLink(b);
  connect(b, &QToolButton::clicked, this, [this, b] {
    // The click has already toggled the button; this checks it again, so clicking the selected
    // link leaves it selected.
    selezionaLink(b);
    Q_EMIT linkCliccato(b);
  });
  return b;
}

QTreeWidget* BarraNavigazione::aggiungiAlbero(GruppoNavigazione* gruppo, const QString& nome, const QStringList& nodi) {
  auto* t = new QTreeWidget(gruppo->contenuto());
  t->setObjectName(nome);
  t->setHeaderHidden(true);
  t->setRootIsDecorated(false);
  for (const QString& n : nodi) new QTreeWidgetItem(t, {n});
  gruppo->aggiungi(t);
  return t;
}

// Null when no group has the name; with duplicates the first one added wins.
GruppoNavigazione* BarraNavigazione::gruppo(const QString& nome) const {
  for (GruppoNavigazione* g : gruppi_)
    if (g->objectName() == nome) return g;
  return nullptr;
}

GruppoNavigazione* BarraNavigazione::gruppoDi(const QToolButton* link) const {
  for (GruppoNavigazione* g : gruppi_)
    if (g->link().contains(const_cast<QToolButton*>(link))) return g;
  return nullptr;
}

QToolButton* BarraNavigazione::link(const QString& nome) const {
  for (GruppoNavigazione* g : gruppi_)
    for (QToolButton* b : g->link())
      if (b->objectName() == nome) return b;
  return nullptr;
}

void BarraNavigazione::selezionaLink(QToolButton* link) {
  // Covers every group, so the check is unique across the bar; nullptr matches no button and
  // clears them all.
  for (GruppoNavigazione* g : gruppi_)
    for (QToolButton* b : g->link()) b->setChecked(b == link);
}

void BarraNavigazione::deselezionaLink() { selezionaLink(nullptr); }

const QStringList& GruppiAree() {
  static const QStringList g = {
      QStringLiteral("NavBarMAINGroupPRATICHE"),   QStringLiteral("NavBarMAINGroupREPERTORIO"),
      QStringLiteral("NavBarMAINGroupMODULISTICA"), QStringLiteral("NavBarMAINGroupPARCELLAZIONE"),
      QStringLiteral("NavBarMAINGroupCONTABILITA"), QStringLiteral("NavBarMAINGroupONERI"),
      QStringLiteral("NavBarMAINGroupIMPOSTE")};
  return g;
}

QStringList GruppiDaComprimere(const QString& premuto, bool compresso, int altezzaSchermo) {
  // With NavBarMAINGroupONERI pressed while collapsed, height 768 gives the other six groups and
  // 769 gives none. `compresso` is the state before the click toggles it.
  if (!compresso || altezzaSchermo > 768 || !GruppiAree().contains(premuto)) return {};
  QStringList altri = GruppiAree();
  altri.removeAll(premuto);
  return altri;
}

int AltezzaSchermo() {
  if (altezzaProva > 0) return altezzaProva;
  const QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen the height is 0, which GruppiDaComprimere counts as low.
  return s ? s->geometry().height() : 0;
}

void ImpostaAltezzaSchermo(int pixel) { altezzaProva = pixel; }

}  // namespace shell
