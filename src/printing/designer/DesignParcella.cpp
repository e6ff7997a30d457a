#include "printing/designer/DesignParcella.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "printing/DatiDocumento.h"
#include "printing/GestioneModelli.h"
#include "printing/ModelloStampa.h"
#include "printing/StampaParcella.h"
#include "printing/designer/DialogoColonne.h"
#include "printing/designer/DialogoGrigliaManuale.h"
#include "printing/designer/DialogoPosizionamento.h"
#include "printing/designer/ImmaginiDesigner.h"
#include "printing/designer/VariabiliDesigner.h"
#include "printing/designer/VisteCopertina.h"
#include "printing/designer/VisteElementi.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace printing {

namespace {

db::Session& dati() { return shared::MainForm()->SessionDATA; }

const QString DomandaSalva = QStringLiteral("Salvare le modifiche effettuate al modello?");

// A table's definition, whether it is the archive's or the session's memory's.
bool Descrivi(const QString& tabella, db::TableDef* def, QString* errore) {
  return dati().tableExists(tabella) ? dati().describeTable(tabella, def, errore) : dati().describeMemoryTable(tabella, def, errore);
}

// Copies every row of `origine` into `destinazione` (an archive table or a memory
// table of the same session) with one INSERT ... SELECT over the fields both tables
// have: values travel as stored, IDUNICO included, with no round trip per row. Run
// inside the caller's transaction.
bool CopiaRigheInArchivio(const QString& origine, const QString& destinazione, QString* errore) {
  db::TableDef da, a;
  if (!Descrivi(origine, &da, errore) || !Descrivi(destinazione, &a, errore)) return false;
  QStringList campi;
  for (const db::FieldDef& f : a.fields)
    if (da.field(f.name)) campi << db::nomeSql(f.name);
  const QString elenco = campi.join(QLatin1Char(','));
  const auto nome = [](const QString& t) { return dati().tableExists(t) ? db::nomeSql(t) : dati().memoryTableSql(t); };
  return dati().execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(nome(destinazione), elenco, nome(origine)), {},
                        errore) &&
         dati().syncAutoInc(destinazione, errore);
}

// The toolbox: button, hint, element kind (0 for the commands).
struct Strumento {
  const char* nome;
  const char* suggerimento;
  int tipo;
  const char* breve;  // the button's own text, a short form of its hint
};
const Strumento kStrumenti[] = {
    {"SpeedButtonSELEZIONE", "Selezione", 0, "Selezione"},
    {"SpeedButtonPANEL", "Pannello", Pannello, "Pannello"},
    {"SpeedButtonLABEL", "Etichetta", Etichetta, "Etichetta"},
    {"SpeedButtonSTRINGGRID", "Tabella dettagli (specifiche, riepilogo I.V.A. e Cassa di Previdenza)", GrigliaDati, "Tabella"},
    {"SpeedButtonLINEA", "Linea", Linea, "Linea"},
    {"SpeedButtonMEMO", "Testo multilinea", MemoCampo, "Testo"},
    {"SpeedButtonIMAGE", "Immagine", Immagine, "Immagine"},
    {"SpeedButtonGRIDMANUALE", "Tabella riepilogativa importi", GrigliaManuale, "Riepilogo"},
};

// What a new element of a kind starts with, besides PADRE, LEFT and TOP.
QVariantMap predefiniti(int tipo) {
  const QVariantMap carattere{{QStringLiteral("FONTNAME"), QStringLiteral("Arial")}, {QStringLiteral("FONTSIZE"), 10},
                              {QStringLiteral("FONTBOLD"), false}, {QStringLiteral("FONTITALIC"), false},
                              {QStringLiteral("FONTUNDERLINE"), false}, {QStringLiteral("FONTCOLOR"), 0}};
  QVariantMap m{{QStringLiteral("PRIMAPAGINA"), false}};
  auto unisci = [&m](const QVariantMap& altri) {
    for (auto it = altri.cbegin(); it != altri.cend(); ++it) m.insert(it.key(), it.value());
  };
  switch (tipo) {
    case Pannello:
      unisci({{QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 41}, {QStringLiteral("ROUNDEDBORDER"), false},
              {QStringLiteral("TOPBORDER"), true}, {QStringLiteral("BOTTOMBORDER"), true}, {QStringLiteral("LEFTBORDER"), true},
              {QStringLiteral("RIGHTBORDER"), true}, {QStringLiteral("HEADER"), false}, {QStringLiteral("FOOTER"), false},
              {QStringLiteral("HEADERHEIGHT"), 15}, {QStringLiteral("FOOTERHEIGHT"), 15}, {QStringLiteral("TRASPARENTE"), true},
              {QStringLiteral("FONTCOLOR"), 16777215}, {QStringLiteral("BORDERCOLOR"), 0}});
      break;
    case Etichetta:
      unisci(carattere);
      unisci({{QStringLiteral("WIDTH"), 55}, {QStringLiteral("CAPTION"), QStringLiteral("Etichetta")},
              {QStringLiteral("ALLINEAMENTO"), QStringLiteral("Sinistra")}});
      break;
    case GrigliaDati:
      unisci(carattere);
      unisci({{QStringLiteral("WIDTH"), 320}, {QStringLiteral("HEIGHT"), 120}, {QStringLiteral("ROUNDEDBORDER"), false},
              {QStringLiteral("HEADER"), false}, {QStringLiteral("FOOTER"), false}, {QStringLiteral("HEADERHEIGHT"), 15},
              {QStringLiteral("FOOTERHEIGHT"), 15}, {QStringLiteral("PRINTBORDER"), true}, {QStringLiteral("TABELLA"), QStringLiteral("DETTAGLI")},
              {QStringLiteral("STAMPADIRAPP"), false}, {QStringLiteral("STAMPABOLLO"), false}});
      break;
    case Linea:
      unisci({{QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 11}, {QStringLiteral("ORIENTAMENTO"), QStringLiteral("Orizzontale")}});
      break;
    case MemoCampo:
      unisci(carattere);
      unisci({{QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 90}});
      break;
    case Immagine:
      unisci({{QStringLiteral("WIDTH"), 140}, {QStringLiteral("HEIGHT"), 100}, {QStringLiteral("TOPBORDER"), false},
              {QStringLiteral("BOTTOMBORDER"), false}, {QStringLiteral("LEFTBORDER"), false}, {QStringLiteral("RIGHTBORDER"), false}});
      break;
    case GrigliaManuale:
      unisci(carattere);
      unisci({{QStringLiteral("WIDTH"), 320}, {QStringLiteral("HEIGHT"), 120}});
      break;
    default:
      break;
  }
  return m;
}

// The rows of a model table by IDUNICO, keys in upper case. A field left empty (NULL)
// is not in its row's map: Valore() reads it as null all the same, and most of an
// element's fields are those of other kinds, so its map is a fifth of the size.
QVector<QVariantMap> righe(db::Session& s, const QString& tabella, QString* errore = nullptr) {
  QVector<QVariantMap> r;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(tabella) + QStringLiteral(" ORDER BY IDUNICO"));
  if (!q.open(errore)) return r;
  // The columns in the map's own order, so that each row's map is built from its end
  // with no search for the place of every name.
  const QStringList campi = q.fieldNames();
  QVector<std::pair<QString, int>> nomi;
  for (int i = 0; i < campi.size(); ++i) nomi.append({campi.at(i).toUpper(), i});
  std::sort(nomi.begin(), nomi.end());
  for (; !q.eof(); q.next()) {
    QVariantMap m;
    for (const auto& [nome, i] : nomi)
      if (QVariant v = q.value(i); !v.isNull()) m.insert(m.cend(), nome, std::move(v));
    r.append(m);
  }
  return r;
}

qint64 id(const QVariantMap& r) { return Valore(&r, QStringLiteral("IDUNICO")).toLongLong(); }
qint64 padre(const QVariantMap& r) {
  const QVariant p = Valore(&r, QStringLiteral("PADRE"));
  return p.isNull() ? -1 : p.toLongLong();
}

}  // namespace

DesignParcellaForm::DesignParcellaForm(qint64 documento, const QString& tabella, QWidget* parent)
    : QDialog(parent), nIDParcella(documento), cTableNameModello(tabella.toUpper()) {
  setObjectName(QStringLiteral("DesignParcellaForm"));
  m_mover = std::make_unique<Mover>(*this);
  const QString codice = shared::MainForm() && shared::MainForm()->TableUTENTECORRENTE.isActive()
                             ? shared::MainForm()->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toString()
                             : QStringLiteral("0");
  m_lavoro = TabellaLavoro(codice, cTableNameModello);
  setWindowTitle(QStringLiteral("Design parcelle [") + cTableNameModello.mid(1) + QLatin1Char(']'));
  // The grid elements' own dialogs; tests may put stand-ins in their place.
  EseguiGridColonne = [this](const QString& cTabella, QString& cMemo) { return printing::EseguiGridColonne(this, cTabella, cMemo); };
  EseguiGridDati = [this](QString& cMemo1, QString& cMemo2, QString& cMemo3, int nWidth) {
    return printing::EseguiGridDati(this, cMemo1, cMemo2, cMemo3, nWidth);
  };
  EseguiDesignParcellaGestAdv = [](DesignParcellaForm& designer) {
    const qint64 id = designer.idCorrente();
    QVariantMap cambi;
    if (printing::EseguiDesignParcellaGestAdv(&designer, designer.riga(id), cambi) && !cambi.isEmpty())
      designer.scriviCampiElemento(id, cambi);
  };
  costruisci();
}

DesignParcellaForm::~DesignParcellaForm() {
  // The views go before the mover that filters their events.
  delete PanelPAGINA;
  PanelPAGINA = nullptr;
  m_mover.reset();
  if (!m_chiusa) dati().dropMemoryTable(m_lavoro);
}

QToolButton* DesignParcellaForm::strumento(const char* nome) const { return findChild<QToolButton*>(QString::fromLatin1(nome)); }
QAction* DesignParcellaForm::azione(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

void DesignParcellaForm::costruisci() {
  auto* principale = new QHBoxLayout(this);
  auto* colonnaStrumenti = new QVBoxLayout;
  m_strumenti = new QButtonGroup(this);
  m_strumenti->setExclusive(true);
  QList<QToolButton*> pulsanti;
  for (const Strumento& s : kStrumenti) {
    auto* b = new QToolButton(this);
    pulsanti << b;
    b->setObjectName(QString::fromLatin1(s.nome));
    b->setToolTip(QString::fromUtf8(s.suggerimento));
    b->setText(QString::fromLatin1(s.breve));
    b->setCheckable(true);
    b->setAutoRaise(true);
    m_strumenti->addButton(b, s.tipo);
    colonnaStrumenti->addWidget(b);
    if (s.tipo) b->installEventFilter(this);  // a double-click creates at once
  }
  m_strumenti->button(0)->setChecked(true);
  auto comando = [&](const char* nome, const char* testo, const char* breve, QKeySequence tasto, auto fn) {
    auto* a = new QAction(QString::fromUtf8(testo), this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    addAction(a);
    connect(a, &QAction::triggered, this, fn);
    auto* b = new QToolButton(this);
    pulsanti << b;
    b->setObjectName(QStringLiteral("SpeedButton") + QString::fromLatin1(nome).mid(6));
    b->setDefaultAction(a);
    b->setText(QString::fromLatin1(breve));
    b->setAutoRaise(true);
    colonnaStrumenti->addWidget(b);
  };
  comando("ActionFONT", "Modifica font intero modello", "Carattere", QKeySequence(), [this] { ModificaFont(); });
  comando("ActionTREE", "Tree inspector", "Struttura", QKeySequence(), [this] { TreeInspector(); });
  comando("ActionSALVA", "Salva", "Salva", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Salva(); });
  comando("ActionSTAMPA", "Anteprima di stampa (PDF)", "Anteprima", QKeySequence(), [this] { Anteprima(); });
  // The tools have no pictures: every button as wide as the longest caption, so none is cut.
  int larghezza = 32;
  for (QToolButton* b : pulsanti) larghezza = std::max(larghezza, b->sizeHint().width());
  for (QToolButton* b : pulsanti) b->setFixedSize(larghezza, 32);
  colonnaStrumenti->addStretch();
  principale->addLayout(colonnaStrumenti);

  ScrollBoxMAIN = new QScrollArea(this);
  ScrollBoxMAIN->setObjectName(QStringLiteral("ScrollBoxMAIN"));
  ScrollBoxMAIN->setBackgroundRole(QPalette::Mid);
  ScrollBoxMAIN->setFocusPolicy(Qt::StrongFocus);
  auto* fondo = new QWidget;
  fondo->setFixedSize(641 + 2 + 50, 907 + 2);
  PanelPAGINA = new QWidget(fondo);
  PanelPAGINA->setObjectName(QStringLiteral("PanelPAGINA"));
  PanelPAGINA->setGeometry(1, 1, 641, 907);
  PanelPAGINA->setAutoFillBackground(true);
  PanelPAGINA->setBackgroundRole(QPalette::Window);  // not the scroll box's grey
  QPalette p = PanelPAGINA->palette();
  p.setColor(QPalette::Window, Qt::white);
  PanelPAGINA->setPalette(p);
  PanelPAGINA->installEventFilter(this);
  ScrollBoxMAIN->setWidget(fondo);
  principale->addWidget(ScrollBoxMAIN, 1);

  auto* ispettore = new QVBoxLayout;
  costruisciIspettore(ispettore);
  principale->addLayout(ispettore);
  costruisciMenu();
  resize(1000, 695);
}

QByteArray DesignParcellaForm::statoModello() const {
  // Straight from the query, field by field, with no row map in between: opening
  // and saving both pay for this read.
  QCryptographicHash h(QCryptographicHash::Blake2b_256);  // fast, and never kept past the session
  db::Query q(&dati());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(cTableNameModello) + QStringLiteral(" ORDER BY IDUNICO"));
  if (!q.open()) return {};
  // The names once, then each row's values in their order: the names are the same on
  // every row, and hashing them again for each one cost more than the values.
  const QStringList nomi = q.fieldNames();
  h.addData(nomi.join(QLatin1Char('\n')).toUpper().toUtf8());
  QByteArray riga;
  for (; !q.eof(); q.next()) {
    riga.clear();
    for (int i = 0; i < nomi.size(); ++i) {
      const QVariant v = q.value(i);
      // Each value by its kind and its bytes as held, with no text made of it: the
      // fingerprint is only ever compared with another one of this session.
      const auto byte = [&](const auto& x) { riga.append(reinterpret_cast<const char*>(&x), sizeof x); };
      if (v.isNull()) {
        riga += '\0';
      } else {
        switch (v.typeId()) {
          case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            riga += 's';
            riga.append(reinterpret_cast<const char*>(t.constData()), t.size() * qsizetype(sizeof(QChar)));
            break;
          }
          case QMetaType::LongLong: riga += 'i'; byte(v.toLongLong()); break;
          case QMetaType::Int: riga += 'i'; byte(qint64(v.toInt())); break;
          case QMetaType::Double: riga += 'd'; byte(v.toDouble()); break;
          case QMetaType::Bool: riga += v.toBool() ? 'T' : 'F'; break;
          case QMetaType::QByteArray: riga += 'b'; riga += v.toByteArray(); break;
          default: riga += 't'; riga += v.toString().toUtf8(); break;
        }
      }
      riga += '\n';
    }
    h.addData(riga);
  }
  return h.result();
}

bool DesignParcellaForm::Apri(QString* errore) {
  if (!dati().tableExists(cTableNameModello)) {
    if (errore) *errore = QStringLiteral("Il modello %1 non esiste.").arg(cTableNameModello.mid(1));
    return false;
  }
  // The working copy is a memory table of the session: it is this user's alone and
  // lives as long as the designer, so making it, editing it and dropping it never
  // waits on the archive's disk. SQL texts name it as a table of the archive, and the
  // engines find it under that name. A copy that an interrupted session of an earlier
  // version left in the archive would hide it: it goes first.
  if (dati().tableExists(m_lavoro) && !dati().dropTable(m_lavoro, errore)) return false;
  {
    db::Transaction tr(dati(), QStringLiteral("copia di lavoro del modello ") + cTableNameModello);
    dati().dropMemoryTable(m_lavoro);
    if (!dati().createMemoryTable(DefinizioneModello(m_lavoro), errore) ||
        !CopiaRigheInArchivio(cTableNameModello, m_lavoro, errore) || !tr.commit(errore))
      return false;
  }
  m_connessione = dati().generation();
  m_statoIniziale = statoModello();
  // The label's conditional field: the computed names of the fee note, then its text and amount fields.
  m_campiCondizionali = NomiCalcolatiFatture() + CampiTabellaArchivio(QStringLiteral("FATTURE"), {.memo = true, .stringa = true, .decimale = true});
  m_campiCondizionali.removeDuplicates();
  m_campiCondizionali.sort();
  oControlloCorrente = PanelPAGINA;
  CaricaModello();
  lModificato = false;
  return true;
}

void DesignParcellaForm::CaricaModello() {
  m_mover->SwitchEnabled(false);
  m_righe.clear();
  QHash<qint64, QVector<QVariantMap>> figli;
  QVariant logo;  // read once, for the pictures that take the letterhead's
  for (QVariantMap r : righe(dati(), m_lavoro)) {
    if (Valore(&r, QStringLiteral("TIPO")).toInt() == Immagine && shared::VariantInBooleano(Valore(&r, QStringLiteral("AUTOLOGO")))) {
      if (!logo.isValid()) logo = LogoIntestazione(dati());
      if (logo.toByteArray() != Valore(&r, QStringLiteral("IMAGE")).toByteArray() &&
          dati().execute(QStringLiteral("UPDATE ") + m_lavoro + QStringLiteral(" SET IMAGE = ? WHERE IDUNICO = ?"), {logo.toByteArray(), id(r)}))
        r.insert(QStringLiteral("IMAGE"), logo.toByteArray());
    }
    m_righe.insert(id(r), r);
    figli[padre(r)].append(r);
  }
  // Containers before their contents, whatever the table's order; an element whose
  // container is missing gets no view.
  QVector<qint64> coda{-1};
  for (int i = 0; i < coda.size(); ++i)
    for (const QVariantMap& r : figli.value(coda.at(i))) {
      if (CreaElemento(r)) coda.append(id(r));
    }
  m_mover->SwitchEnabled(true);
}

QWidget* DesignParcellaForm::CreaElemento(const QVariantMap& r) {
  const qint64 p = padre(r);
  QWidget* contenitore = p == -1 ? PanelPAGINA : m_viste.value(p);
  if (!contenitore) return nullptr;
  const QVariantMap& riga = m_righe.contains(id(r)) ? m_righe[id(r)] : r;
  QWidget* v = lIsDesignCopertina ? CreaVistaCopertina(riga, contenitore) : CreaVistaElemento(riga, contenitore);
  if (!v) return nullptr;
  // A view made before its page is shown appears with it; one added later is shown here.
  if (contenitore->isVisible()) v->show();
  v->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& punto) {
    aggiornaMenu();
    PopupMenuMAIN->popup(v->mapToGlobal(punto));
  });
  m_viste.insert(id(r), v);
  m_mover->Add(v);
  return v;
}

QWidget* DesignParcellaForm::ContenitoreDi(QWidget* v) const {
  while (v && v != PanelPAGINA && TipoVista(v) != Pannello && !VistaContenitore(v)) v = v->parentWidget();
  return v ? v : PanelPAGINA;
}

int DesignParcellaForm::strumentoAttivo() const { return std::max(0, m_strumenti->checkedId()); }

void DesignParcellaForm::ScrollBoxMAINSetFocus() { ScrollBoxMAIN->setFocus(); }

void DesignParcellaForm::PanelClick(QWidget* v, const QPoint& punto) {
  if (strumentoAttivo() == 0) {
    ChangePage();
    return;
  }
  // The point goes into the clicked element's container.
  QWidget* c = ContenitoreDi(v);
  const QPoint q = v == c ? punto : v->mapTo(c, punto);
  nXPos = q.x();
  nYPos = q.y();
  creaElemento(strumentoAttivo());
}

void DesignParcellaForm::creaElemento(int tipo) {
  m_mover->SwitchEnabled(false);
  QWidget* c = ContenitoreDi(oControlloCorrente);
  QVariantMap campi = predefiniti(tipo);
  if (lIsDesignCopertina) campi.remove(QStringLiteral("PRIMAPAGINA"));  // a cover has one page
  campi.insert(QStringLiteral("TIPO"), tipo);
  campi.insert(QStringLiteral("PADRE"), c == PanelPAGINA ? qint64(-1) : c->property("idunico").toLongLong());
  campi.insert(QStringLiteral("LEFT"), nXPos);
  campi.insert(QStringLiteral("TOP"), nYPos);
  QStringList nomi, segni;
  db::Query q(&dati());
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
    nomi << db::nomeSql(it.key());
    segni << QStringLiteral("?");
    q.addBind(it.value());
  }
  q.setSql(QStringLiteral("INSERT INTO ") + m_lavoro + QStringLiteral(" (") + nomi.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
           segni.join(QLatin1Char(',')) + QStringLiteral(") RETURNING IDUNICO"));
  QString e;
  QWidget* nuova = nullptr;
  if (q.exec(&e)) {
    const qint64 nuovo = q.lastInsertId().toLongLong();
    for (const QVariantMap& r : righe(dati(), m_lavoro))
      if (id(r) == nuovo) {
        m_righe.insert(nuovo, r);
        nuova = CreaElemento(r);
      }
    lModificato = true;
  } else {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare l'elemento."), e);
  }
  // Tools are one-shot: back to selection whatever happened.
  m_strumenti->button(0)->setChecked(true);
  m_mover->SwitchEnabled(true);
  if (nuova) seleziona(nuova);
}

void DesignParcellaForm::seleziona(QWidget* v) {
  oControlloCorrente = v;
  if (v && v != PanelPAGINA) m_mover->PositionGrabNodes(v);
  else m_mover->SetNodesVisible(false);
  ChangePage();
}

void DesignParcellaForm::ChangePage() {
  AggiornaIspettore();
  IspettoreMostrato();
}

bool DesignParcellaForm::scriviCampi(qint64 idunico, const QVariantMap& campi) {
  QStringList assegna;
  QVariantList valori;
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
    assegna << db::nomeSql(it.key()) + QStringLiteral(" = ?");
    valori << it.value();
  }
  valori << idunico;
  QString e;
  if (!dati().execute(QStringLiteral("UPDATE ") + m_lavoro + QStringLiteral(" SET ") + assegna.join(QLatin1Char(',')) +
                          QStringLiteral(" WHERE IDUNICO = ?"),
                      valori, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare l'elemento."), e);
    return false;
  }
  QVariantMap& r = m_righe[idunico];
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) r.insert(db::nomeSql(it.key()).toUpper(), it.value());
  lModificato = true;
  if (QWidget* v = m_viste.value(idunico); v && TipoVista(v) != GrigliaDati) v->setToolTip(SuggerimentoElemento(r));
  if (oControlloCorrente && oControlloCorrente->property("idunico").toLongLong() == idunico) AggiornaIspettore();
  return true;
}

void DesignParcellaForm::WritePosFocusedControl() {
  QWidget* v = oControlloCorrente;
  if (!v || v == PanelPAGINA) return;
  const qint64 i = v->property("idunico").toLongLong();
  const QVariantMap& r = m_righe[i];
  if (Valore(&r, QStringLiteral("LEFT")).toInt() == v->x() && Valore(&r, QStringLiteral("TOP")).toInt() == v->y()) return;
  m_annulla.append({{i, QRect(Valore(&r, QStringLiteral("LEFT")).toInt(), Valore(&r, QStringLiteral("TOP")).toInt(),
                              Valore(&r, QStringLiteral("WIDTH")).toInt(), Valore(&r, QStringLiteral("HEIGHT")).toInt())}});
  scriviCampi(i, {{QStringLiteral("LEFT"), v->x()}, {QStringLiteral("TOP"), v->y()}});
}

void DesignParcellaForm::WriteDimFocusedControl() {
  QWidget* v = oControlloCorrente;
  if (!v || v == PanelPAGINA) return;
  const qint64 i = v->property("idunico").toLongLong();
  const QVariantMap& r = m_righe[i];
  // A label's height on the page follows its font: the row keeps the one it has.
  const int altezza = TipoVista(v) == Etichetta ? Valore(&r, QStringLiteral("HEIGHT")).toInt() : v->height();
  const QRect prima(Valore(&r, QStringLiteral("LEFT")).toInt(), Valore(&r, QStringLiteral("TOP")).toInt(), Valore(&r, QStringLiteral("WIDTH")).toInt(),
                    Valore(&r, QStringLiteral("HEIGHT")).toInt());
  if (prima == QRect(v->x(), v->y(), v->width(), altezza)) return;
  m_annulla.append({{i, prima}});
  scriviCampi(i, {{QStringLiteral("LEFT"), v->x()}, {QStringLiteral("TOP"), v->y()}, {QStringLiteral("WIDTH"), v->width()},
                  {QStringLiteral("HEIGHT"), altezza}});
}

bool DesignParcellaForm::copiaSulModello(QString* errore, bool chiudi) {
  if (statoModello() != m_statoIniziale &&
      !shared::ChiediConferma(QStringLiteral("Il modello è stato modificato da un altro utente dopo l'apertura. Sovrascrivere?"),
                              shared::Pulsante::No))
    return false;
  // A server connection made again since the opening has its memory tables again,
  // empty: the working copy is gone, and it must not empty the model.
  if (dati().generation() != m_connessione || !dati().memoryTableExists(m_lavoro)) {
    if (errore)
      *errore = QStringLiteral("La connessione all'archivio è stata ripristinata dopo l'apertura del modello: "
                               "le modifiche non salvate sono andate perse.");
    return false;
  }
  db::Transaction tr(dati(), QStringLiteral("salvataggio del modello ") + cTableNameModello);
  if (!dati().execute(QStringLiteral("DELETE FROM ") + cTableNameModello, {}, errore) ||
      !CopiaRigheInArchivio(m_lavoro, cTableNameModello, errore) || !tr.commit(errore))
    return false;
  if (chiudi) dati().dropMemoryTable(m_lavoro);
  if (chiudi) m_chiusa = true;
  m_statoIniziale = statoModello();
  lModificato = false;
  return true;
}

void DesignParcellaForm::Salva() {
  seleziona(PanelPAGINA);
  if (!lModificato || !shared::ChiediConferma(DomandaSalva, shared::Pulsante::No)) return;
  QString e;
  if (!copiaSulModello(&e) && !e.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile salvare il modello."), e);
}

void DesignParcellaForm::Anteprima() {
  // The print dialog renders the working copy at once, so the preview shows what is not saved yet.
  EseguiStampaParcella(nIDParcella, false, {}, m_lavoro, false, 1);
}

void DesignParcellaForm::done(int r) {
  if (!m_chiusa) {
    if (lModificato && shared::ChiediConferma(DomandaSalva, shared::Pulsante::No)) {
      QString e;
      if (!copiaSulModello(&e, true) && !e.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile salvare il modello."), e);
    }
    if (!m_chiusa) dati().dropMemoryTable(m_lavoro);
    m_chiusa = true;
  }
  QDialog::done(r);
}

bool DesignParcellaForm::eventFilter(QObject* oggetto, QEvent* evento) {
  if (tastoCampoCondizionale(oggetto, evento)) return true;
  if (oggetto == PanelPAGINA && evento->type() == QEvent::MouseButtonPress) {
    const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
    ScrollBoxMAINSetFocus();
    seleziona(PanelPAGINA);
    if (strumentoAttivo() != 0) {
      nXPos = p.x();
      nYPos = p.y();
      creaElemento(strumentoAttivo());
    }
    return true;
  }
  if (evento->type() == QEvent::MouseButtonDblClick)
    if (auto* b = qobject_cast<QToolButton*>(oggetto); b && m_strumenti->id(b) > 0) {
      creaElemento(m_strumenti->id(b));
      return true;
    }
  return QDialog::eventFilter(oggetto, evento);
}

bool EseguiDesignParcella(qint64 nIDParcella, const QString& cTableNameModello) {
  DesignParcellaForm f(nIDParcella, cTableNameModello, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  QString e;
  if (!f.Apri(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire il modello di stampa."), e);
    return false;
  }
  f.exec();
  return true;
}

}  // namespace printing
