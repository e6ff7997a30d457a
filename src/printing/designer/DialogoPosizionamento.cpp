#include "printing/designer/DialogoPosizionamento.h"

#include "printing/DatiDocumento.h"
#include "printing/designer/DialogoColonne.h"
#include "shared/moduli/GestoriForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace printing {

namespace {

const QString TitoloSingola = QStringLiteral(" Singola pagina: ");
const QString TitoloTutte = QStringLiteral(" Tutte le pagine: ");

// A stored boolean: SQLite gives 0/1, PostgreSQL a bool, an older row a null.
bool vero(const QVariant& v) { return !v.isNull() && v.toBool(); }

}  // namespace

DesignParcellaGestAdvForm::DesignParcellaGestAdvForm(const QVariantMap& riga, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DesignParcellaGestAdvForm"));
  setWindowTitle(QStringLiteral("Gestione avanzata margini e dimensioni"));
  for (auto it = riga.cbegin(); it != riga.cend(); ++it) m_riga.insert(it.key().toUpper(), it.value());
  m_copia = m_riga;

  auto* l = new QVBoxLayout(this);
  auto gruppo = [&](QGroupBox*& g, const char* nome, const QString& titolo, const char* campoTop, const char* campoAltezza) {
    g = new QGroupBox(titolo, this);
    g->setObjectName(QString::fromLatin1(nome));
    auto* f = new QFormLayout(g);
    for (const auto& [campo, etichetta] : {std::pair{campoTop, " Margine superiore:"}, std::pair{campoAltezza, " Altezza:"}}) {
      const QString c = QString::fromLatin1(campo);
      auto* s = new QSpinBox(g);
      s->setObjectName(QStringLiteral("Spin") + c);
      s->setRange(-99999, 99999);
      s->setValue(Valore(&m_riga, c).toInt());
      // Bound to the copy: every change is there at once.
      connect(s, &QSpinBox::valueChanged, this, [this, c](int v) { m_copia.insert(c, v); });
      f->addRow(QString::fromLatin1(etichetta), s);
      m_editori.insert(c, s);
    }
    l->addWidget(g);
  };
  gruppo(GroupSINGOLA, "GroupSINGOLA", TitoloSingola, "TOP", "HEIGHT");
  gruppo(GroupPRIMA, "GroupPRIMA", QStringLiteral(" Prima pagina: "), "TOPFIRST", "HEIGHTFIRST");
  gruppo(GroupCENTRALI, "GroupCENTRALI", QStringLiteral(" Pagine centrali: "), "TOPOTHERS", "HEIGHTOTHERS");
  gruppo(GroupULTIMA, "GroupULTIMA", QStringLiteral(" Ultima pagina: "), "TOPLAST", "HEIGHTLAST");

  CheckUGUALEPERTUTTE = new QCheckBox(QStringLiteral("Margini e dimensioni uguali per tutte le pagine"), this);
  CheckUGUALEPERTUTTE->setObjectName(QStringLiteral("CheckUGUALEPERTUTTE"));
  CheckUGUALEPERTUTTE->setChecked(vero(Valore(&m_riga, QStringLiteral("UGUALEPERTUTTE"))));
  connect(CheckUGUALEPERTUTTE, &QCheckBox::toggled, this, [this](bool v) {
    m_copia.insert(QStringLiteral("UGUALEPERTUTTE"), v);
    applicaUguali();
  });
  l->insertWidget(0, CheckUGUALEPERTUTTE);

  auto* piede = new QHBoxLayout;
  piede->addStretch(1);
  PulsantiConfermaAnnulla(this, piede, ButtonCONFERMA, ButtonANNULLA);
  l->addStretch(1);
  l->addLayout(piede);
  applicaUguali();
  shared::InstallaGestoriForm(this);
}

DesignParcellaGestAdvForm::~DesignParcellaGestAdvForm() = default;

void DesignParcellaGestAdvForm::applicaUguali() {
  const bool uguali = CheckUGUALEPERTUTTE->isChecked();
  GroupSINGOLA->setTitle(uguali ? TitoloTutte : TitoloSingola);
  for (QGroupBox* g : {GroupPRIMA, GroupCENTRALI, GroupULTIMA}) g->setEnabled(!uguali);
}

QVariantMap DesignParcellaGestAdvForm::cambi() const {
  QVariantMap r;
  for (auto it = m_copia.cbegin(); it != m_copia.cend(); ++it) {
    const QVariant prima = m_riga.value(it.key());
    const bool diverso = it.key() == QLatin1String("UGUALEPERTUTTE") ? vero(prima) != it.value().toBool()
                                                                     : prima.isNull() != it.value().isNull() || prima.toInt() != it.value().toInt();
    if (diverso && (it.key() == QLatin1String("UGUALEPERTUTTE") || m_editori.contains(it.key()))) r.insert(it.key(), it.value());
  }
  return r;
}

bool EseguiDesignParcellaGestAdv(QWidget* parent, const QVariantMap& riga, QVariantMap& cambi) {
  cambi.clear();
  DesignParcellaGestAdvForm f(riga, parent);
  if (f.exec() != QDialog::Accepted) return false;
  cambi = f.cambi();
  return true;
}

}  // namespace printing
