#include "printing/designer/AlberoElementi.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "printing/ModelloStampa.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace printing {

namespace {

db::Session& dati() { return shared::MainForm()->SessionDATA; }
const char* const kCampi[] = {"LEFT", "TOP", "WIDTH", "HEIGHT"};

}  // namespace

QString DescrizioneElemento(int tipo, qint64 idunico, const QString& caption, bool lDesignCopertina) {
  static const char* const nomi[] = {"", "Pannello", "Etichetta", "Tabella dettagli", "Linea", "Testo multilinea", "Immagine"};
  QString nome = tipo >= 1 && tipo <= 6 ? QString::fromLatin1(nomi[tipo]) : QString();
  if (tipo == 7) nome = lDesignCopertina ? QStringLiteral("Tabella riepilogativa delle parti") : QStringLiteral("Tabella riepilogativa");
  QString s = nome + QStringLiteral(" (%1)").arg(idunico);
  if (tipo == Etichetta) s += QStringLiteral(" \"") + caption + QLatin1Char('"');
  return s;
}

TreeInspectorForm::TreeInspectorForm(const QString& cTableName, bool lDesignCopertina, QWidget* parent)
    : QDialog(parent), m_copertina(lDesignCopertina) {
  setObjectName(QStringLiteral("TreeInspectorForm"));
  setWindowTitle(QStringLiteral("Tree inspector"));
  // The designer hands the working copy's full name; the table lives in the archive's session.
  m_tabella = cTableName.mid(std::max(cTableName.lastIndexOf(QLatin1Char('\\')), cTableName.lastIndexOf(QLatin1Char('/'))) + 1);
  auto* principale = new QHBoxLayout(this);
  TreeSTRUTTURA = new QTreeView(this);
  TreeSTRUTTURA->setObjectName(QStringLiteral("TreeSTRUTTURA"));
  TreeSTRUTTURA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeSTRUTTURA->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TreeSTRUTTURA->setMinimumSize(360, 420);
  m_modello = new QStandardItemModel(this);
  TreeSTRUTTURA->setModel(m_modello);
  principale->addWidget(TreeSTRUTTURA, 1);

  auto* colonna = new QVBoxLayout;
  struct Editore {
    const char* campo;
    const char* testo;
    QSpinBox** spin;
  };
  auto gruppo = [&](const char* titolo, std::initializer_list<Editore> editori) {
    auto* g = new QGroupBox(QString::fromUtf8(titolo), this);
    auto* righe = new QFormLayout(g);
    for (const Editore& ed : editori) {
      auto* s = *ed.spin = new QSpinBox(g);
      s->setObjectName(QStringLiteral("Spin") + QLatin1String(ed.campo));
      s->setRange(-9999, 9999);
      s->setKeyboardTracking(false);
      s->installEventFilter(this);
      const QString nome = QString::fromLatin1(ed.campo);
      connect(s, &QSpinBox::valueChanged, this, [this, nome](int v) {
        if (!m_caricamento) m_sospesi.insert(nome, v);
      });
      righe->addRow(QString::fromUtf8(ed.testo), s);
    }
    return g;
  };
  auto* margini = gruppo("Distanza dai margini", {{"LEFT", " Sinistro:", &SpinLEFT}, {"TOP", " Superiore:", &SpinTOP}});
  auto* dimensione = gruppo("Dimensione", {{"WIDTH", " Larghezza:", &SpinWIDTH}, {"HEIGHT", " Altezza:", &SpinHEIGHT}});
  colonna->addWidget(margini);
  colonna->addWidget(dimensione);
  colonna->addStretch();
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  chiudi->setAutoDefault(false);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
  colonna->addWidget(chiudi);
  principale->addLayout(colonna);

  // Enter moves on to the next editor, which leaves this one and writes its value.
  shared::InstallaGestoriForm(this);
  CaricaAlbero();
  connect(TreeSTRUTTURA->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { CaricaValori(); });
  if (m_modello->rowCount() > 0) TreeSTRUTTURA->setCurrentIndex(m_modello->index(0, 0));
}

QSpinBox* TreeInspectorForm::editore(const QString& campo) const {
  return campo == QLatin1String("LEFT") ? SpinLEFT : campo == QLatin1String("TOP") ? SpinTOP : campo == QLatin1String("WIDTH") ? SpinWIDTH : SpinHEIGHT;
}

void TreeInspectorForm::CaricaAlbero() {
  m_modello->clear();
  m_modello->setHorizontalHeaderLabels({QStringLiteral("STRUTTURA DEL DOCUMENTO")});
  struct Nodo {
    qint64 id, padre;
    int tipo;
    QString caption;
    QRect box;
  };
  QVector<Nodo> nodi;
  db::Query q(&dati());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, TIPO, CAPTION, LEFT_, TOP, WIDTH, HEIGHT FROM ") + db::nomeSql(m_tabella) +
           QStringLiteral(" ORDER BY IDUNICO"));
  QString e;
  if (!q.open(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere gli elementi del modello."), e);
    return;
  }
  for (; !q.eof(); q.next())
    nodi.append({q.value(0).toLongLong(), q.value(1).isNull() ? -1 : q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toString(),
                 QRect(q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt())});
  QHash<qint64, QStandardItem*> voci;
  auto voce = [&](const Nodo& n) {
    auto* i = new QStandardItem(DescrizioneElemento(n.tipo, n.id, n.caption, m_copertina));
    i->setData(n.id, Qt::UserRole);
    i->setData(n.box, Qt::UserRole + 1);
    voci.insert(n.id, i);
    return i;
  };
  // Containers before their contents, whatever the table's order.
  QVector<qint64> coda{-1};
  for (int k = 0; k < coda.size(); ++k)
    for (const Nodo& n : nodi)
      if (n.padre == coda.at(k) && !voci.contains(n.id)) {
        QStandardItem* i = voce(n);
        if (coda.at(k) == -1) m_modello->appendRow(i);
        else voci.value(coda.at(k))->appendRow(i);
        coda.append(n.id);
      }
  // Elements whose container is missing (or a loop of containers) stay reachable at the top.
  for (const Nodo& n : nodi)
    if (!voci.contains(n.id)) m_modello->appendRow(voce(n));
  TreeSTRUTTURA->expandAll();
}

QModelIndex TreeInspectorForm::indice(qint64 idunico) const {
  const QModelIndexList l = m_modello->match(m_modello->index(0, 0), Qt::UserRole, idunico, 1, Qt::MatchExactly | Qt::MatchRecursive);
  return l.isEmpty() ? QModelIndex() : l.first();
}

void TreeInspectorForm::CaricaValori() {
  const QRect box = TreeSTRUTTURA->currentIndex().data(Qt::UserRole + 1).toRect();
  m_caricamento = true;
  SpinLEFT->setValue(box.x());
  SpinTOP->setValue(box.y());
  SpinWIDTH->setValue(box.width());
  SpinHEIGHT->setValue(box.height());
  m_caricamento = false;
  m_sospesi.clear();
}

void TreeInspectorForm::ScriviSospeso(const QString& campo) {
  if (!m_sospesi.contains(campo)) return;
  const int valore = m_sospesi.value(campo);
  QList<qint64> scelti;
  for (const QModelIndex& i : TreeSTRUTTURA->selectionModel()->selectedIndexes()) scelti << i.data(Qt::UserRole).toLongLong();
  m_sospesi.clear();
  if (scelti.isEmpty()) return;
  QString e;
  db::Transaction tr(dati(), QStringLiteral("allineamento degli elementi del modello"));
  bool ok = true;
  for (const qint64 id : scelti)
    ok = ok && dati().execute(QStringLiteral("UPDATE ") + db::nomeSql(m_tabella) + QStringLiteral(" SET ") + db::nomeSql(campo) +
                                  QStringLiteral(" = ? WHERE IDUNICO = ?"),
                              {valore, id}, &e);
  if (!ok || !tr.commit(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare gli elementi selezionati."), e);
    return;
  }
  lResult = true;
  // The tree again, with the same elements selected and focused.
  const qint64 corrente = TreeSTRUTTURA->currentIndex().data(Qt::UserRole).toLongLong();
  const QSignalBlocker b(TreeSTRUTTURA->selectionModel());
  CaricaAlbero();
  for (const qint64 id : scelti) TreeSTRUTTURA->selectionModel()->select(indice(id), QItemSelectionModel::Select);
  TreeSTRUTTURA->selectionModel()->setCurrentIndex(indice(corrente), QItemSelectionModel::NoUpdate);
}

bool TreeInspectorForm::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::FocusOut)
    for (const char* c : kCampi)
      if (oggetto == editore(QString::fromLatin1(c))) {
        // The spin box confirms what was typed as it loses the focus; then it is written.
        static_cast<QSpinBox*>(oggetto)->interpretText();
        ScriviSospeso(QString::fromLatin1(c));
      }
  return QDialog::eventFilter(oggetto, evento);
}

bool EseguiTreeInspector(const QString& cTableName, bool lDesignCopertina, QWidget* parent) {
  TreeInspectorForm f(cTableName, lDesignCopertina, parent ? parent : QApplication::activeModalWidget());
  f.exec();
  return f.lResult;
}

}  // namespace printing
