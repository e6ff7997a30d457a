/*
 * Shows the booking grid and carries its rows between the table's cells and RigaInputMultiplo.
 * GrigliaInput does the conversion both ways; the filters feed RigheDaAgenda, whose rows replace
 * the grid's content, and "OK" hands all rows to ScriviInputMultiplo. Edits come in through
 * itemChanged, which applies the price list and refreshes totals, while writes made by the code
 * mute that signal and refresh the row themselves where needed. The filters must be built before
 * the grid, because the grid takes its user names from the filter's combo, and every cell must be
 * filled before a row can be refreshed.
 */
#include "practices/registro/InputMultiplo.h"

#include "platform/db/Session.h"
#include "practices/registro/Listino.h"
#include "practices/registro/PulsantiDialogo.h"
#include "practices/registro/Scrittura.h"
#include "practices/registro/SelezioniIter.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace practices {

namespace {

// The order must match the header labels in costruisciGriglia; cN, kept last, is the number of
// columns.
enum Colonna { cData, cFattoDa, cTipo, cPratica, cIter, cFatto, cDescrizione, cUnita, cQuantita, cUnitario, cTotale, cN };
// The smallest size of the grid; a search that finds more rows enlarges it.
constexpr int kRighe = 50;

// Zero becomes an empty cell, so unused rows look blank.
QString importo(double v) { return v == 0 ? QString() : shared::LocaleItaliano().toString(v, 'f', 2); }
// Reports no error for a text that is no number; conferma checks the same cells separately before
// anything is written.
double numero(const QTableWidgetItem* i) {
  return i ? shared::ValoreDaTesto(QLatin1Char('#'), i->text()).toDouble() : 0;
}

// The grid's rows: the cells hold the texts, the row's hidden values ride on the first cell.
class GrigliaInput {
 public:
  explicit GrigliaInput(QTableWidget* t) : t_(t) {}
  RigaInputMultiplo riga(int r) const {
    RigaInputMultiplo x;
    const QTableWidgetItem* d = t_->item(r, cData);
    x.fattoIl = shared::ValoreDaTesto(QLatin1Char('D'), d ? d->text() : QString()).toDate();
    // The offsets from UserRole are a private layout shared with scrivi: 1 user, 2 practice, 3
    // step, 4 kind of source, 5 key of the source. Change both methods together.
    x.fattoDa = d ? d->data(Qt::UserRole + 1).toLongLong() : 0;
    x.pratica = d ? d->data(Qt::UserRole + 2).toLongLong() : 0;
    x.iter = d ? d->data(Qt::UserRole + 3).toLongLong() : 0;
    x.tipoScadenzario = d ? d->data(Qt::UserRole + 4).toInt() : 0;
    x.idScadenzario = d ? d->data(Qt::UserRole + 5).toLongLong() : 0;
    x.tipo = testo(r, cTipo);
    x.descPratica = testo(r, cPratica);
    x.descIter = testo(r, cIter);
    x.fatto = t_->item(r, cFatto) && t_->item(r, cFatto)->checkState() == Qt::Checked;
    x.descrizione = testo(r, cDescrizione);
    x.unita = testo(r, cUnita);
    x.quantita = numero(t_->item(r, cQuantita));
    x.unitario = numero(t_->item(r, cUnitario));
    x.totale = numero(t_->item(r, cTotale));
    // "Fatto da" shows the user's login: the code follows what the cell reads.
    const QString login = testo(r, cFattoDa);
    // A cell with a login costs one query for each call of riga(), which matters when looping over
    // the grid. An empty cell gives 0 whatever code is still hidden on the row.
    x.fattoDa = login.isEmpty() ? 0
                                : db::scalar(*shared::SessioneDati(), QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {login})
                                      .toLongLong();
    return x;
  }
  void scrivi(int r, const RigaInputMultiplo& x) {
    // Without the block each cell written would reach cellaCambiata, and the description could
    // pull price list amounts over those of x.
    const QSignalBlocker b(t_);
    // Must come first: it creates the item that the next line fetches and that carries the hidden
    // values.
    imposta(r, cData, x.fattoIl.isValid() ? x.fattoIl.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    QTableWidgetItem* d = t_->item(r, cData);
    d->setData(Qt::UserRole + 1, x.fattoDa);
    d->setData(Qt::UserRole + 2, x.pratica);
    d->setData(Qt::UserRole + 3, x.iter);
    d->setData(Qt::UserRole + 4, x.tipoScadenzario);
    d->setData(Qt::UserRole + 5, x.idScadenzario);
    imposta(r, cFattoDa, x.fattoDa ? db::scalar(*shared::SessioneDati(), QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = ?"),
                                                {x.fattoDa})
                                         .toString()
                                   : QString());
    imposta(r, cTipo, x.tipo);
    imposta(r, cPratica, x.descPratica);
    imposta(r, cIter, x.descIter);
    // A fresh item replaces the old one, which the table deletes. Its flags leave out editing, so
    // the cell offers just the tick box.
    auto* f = new QTableWidgetItem;
    f->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    f->setCheckState(x.fatto ? Qt::Checked : Qt::Unchecked);
    t_->setItem(r, cFatto, f);
    imposta(r, cDescrizione, x.descrizione);
    imposta(r, cUnita, x.unita);
    imposta(r, cQuantita, importo(x.quantita));
    imposta(r, cUnitario, importo(x.unitario));
    imposta(r, cTotale, importo(x.totale));
    // New items are editable by default, so the flags are set after the cell exists. The total is
    // worked out, and the practice and step come from pickers that keep the hidden ids in line
    // with the text.
    t_->item(r, cTotale)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (int c : {cPratica, cIter}) t_->item(r, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  QString testo(int r, int c) const { return t_->item(r, c) ? t_->item(r, c)->text().trimmed() : QString(); }
  void imposta(int r, int c, const QString& v) {
    // The item is created once and then reused, so later changes of text keep its flags, colours
    // and hidden values.
    if (!t_->item(r, c)) t_->setItem(r, c, new QTableWidgetItem);
    t_->item(r, c)->setText(v);
  }

 private:
  QTableWidget* t_;
};

// The drop-downs of the grid's cells: each item's text shown, its value written into
// the cell; a free one also takes a typed text.
class DelegatoInput : public QStyledItemDelegate {
 public:
  using Voci = std::function<QList<QPair<QString, QString>>(int riga)>;
  // Each entry is a pair of shown text and stored value. The function is asked again whenever an
  // editor opens, so the list can depend on the row's present content.
  DelegatoInput(Voci voci, bool libera, QObject* parent) : QStyledItemDelegate(parent), voci_(std::move(voci)), libera_(libera) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("EditorScelta"));
    c->setEditable(libera_);
    // Keeps a typed text from being added to the drop-down when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& v : voci_(index.row())) c->addItem(v.first, v.second);
    return c;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* c = static_cast<QComboBox*>(editor);
    const QString v = index.data(Qt::EditRole).toString();
    // A free cell shows its text as it is. In a closed one a value missing from the list selects
    // nothing, and setModelData then leaves the cell untouched.
    if (libera_) c->setEditText(v);
    else c->setCurrentIndex(c->findData(v));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* c = static_cast<QComboBox*>(editor);
    // The match ignores case, so "telefonata" typed against an entry "Telefonata" is stored with
    // the list's spelling.
    const int i = c->findText(c->currentText(), Qt::MatchFixedString);
    if (libera_) model->setData(index, i >= 0 ? c->itemData(i).toString() : c->currentText());
    else if (c->currentIndex() >= 0) model->setData(index, c->currentData().toString());
  }

 private:
  Voci voci_;
  bool libera_;
};

// The multi-practice input: the diary filters on top, the grid of rows, OK/Annulla.
struct DialogoInputMultiplo {
  // These first four members are filled by position in EseguiInputMultiploOre, so their order
  // matters.
  QDialog& d;
  db::Session& dati;
  qint64 utente;
  bool importi;
  QCheckBox *preleva = nullptr, *todo = nullptr;
  shared::EditorData *dal = nullptr, *al = nullptr;
  QLineEdit* luogo = nullptr;
  QComboBox *categoria = nullptr, *utenti = nullptr;
  QPushButton* ricerca = nullptr;
  QTableWidget* griglia = nullptr;
  // Has no table until costruisciGriglia binds it; its methods must not be called before that.
  GrigliaInput g{nullptr};

  void costruisciFiltri(QVBoxLayout* radice);
  void abilitaFiltri(bool v);
  void costruisciGriglia(QVBoxLayout* radice);
  QList<VoceListino> listino(int r) const;
  bool servizio(int r) const { return g.testo(r, cTipo).startsWith(QLatin1Char('P')); }
  void aggiornaRiga(int r);
  void cellaCambiata(QTableWidgetItem* i);
  void sceltaCella(int r, int c);
  void azioniRiga();
  void cercaInAgenda();
  void conferma();
};

void DialogoInputMultiplo::costruisciFiltri(QVBoxLayout* radice) {
  auto* filtri = new QGridLayout;
  preleva = new QCheckBox(QStringLiteral("Preleva dati da scadenzario"), &d);
  preleva->setObjectName(QStringLiteral("CheckBoxPRELEVA"));
  dal = new shared::EditorData(shared::Oggi(), &d);
  dal->setObjectName(QStringLiteral("DateEditDAL"));
  al = new shared::EditorData(shared::Oggi(), &d);
  al->setObjectName(QStringLiteral("DateEditAL"));
  for (shared::EditorData* e : {dal, al}) e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  luogo = new QLineEdit(&d);
  luogo->setObjectName(QStringLiteral("ComboBoxLUOGO"));
  categoria = new QComboBox(&d);
  categoria->setObjectName(QStringLiteral("ComboBoxCATEGORIA"));
  categoria->addItem(QString());
  for (const QVariantList& c : LeggiRighe(dati, QStringLiteral("SELECT DESCRIZIONE FROM CATEGORIE WHERE TIPO = 11 ORDER BY DESCRIZIONE"), {}, 1))
    categoria->addItem(c.at(0).toString());
  utenti = new QComboBox(&d);
  utenti->setObjectName(QStringLiteral("ComboBoxUTENTE"));
  // The value 0 is what FiltroAgenda takes as every user.
  utenti->addItem(QStringLiteral("TUTTI"), 0);
  for (const QVariantList& u : LeggiRighe(dati, QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE LOGIN IS NOT NULL AND LOGIN <> '' "
                                                               "ORDER BY LOGIN"),
                                          {}, 2))
    utenti->addItem(u.at(1).toString(), u.at(0));
  // findData gives -1 for a user who is not in the list, and the combo then falls back to entry 0,
  // "TUTTI".
  utenti->setCurrentIndex(std::max(0, utenti->findData(utente)));
  todo = new QCheckBox(QStringLiteral("Inserisci anche eventi in to-do-list"), &d);
  todo->setObjectName(QStringLiteral("CheckBoxTODO"));
  ricerca = new QPushButton(QStringLiteral("Ricerca"), &d);
  ricerca->setObjectName(QStringLiteral("ButtonRICERCA"));
  filtri->addWidget(preleva, 0, 0, 1, 2);
  filtri->addWidget(new QLabel(QStringLiteral("Dalla data:"), &d), 1, 0);
  filtri->addWidget(dal, 1, 1);
  filtri->addWidget(new QLabel(QStringLiteral("Alla data:"), &d), 1, 2);
  filtri->addWidget(al, 1, 3);
  filtri->addWidget(new QLabel(QStringLiteral("Luogo:"), &d), 2, 0);
  filtri->addWidget(luogo, 2, 1);
  filtri->addWidget(new QLabel(QStringLiteral("Categoria:"), &d), 2, 2);
  filtri->addWidget(categoria, 2, 3);
  filtri->addWidget(new QLabel(QStringLiteral("Utente:"), &d), 3, 0);
  filtri->addWidget(utenti, 3, 1);
  filtri->addWidget(todo, 3, 2);
  filtri->addWidget(ricerca, 3, 3);
  radice->addLayout(filtri);
  // Has to follow the creation of all the filter widgets, since it touches each of them. They stay
  // off until "Preleva dati da scadenzario" is ticked.
  abilitaFiltri(false);
  QObject::connect(preleva, &QCheckBox::toggled, &d, [this](bool v) { abilitaFiltri(v); });
  QObject::connect(ricerca, &QPushButton::clicked, &d, [this] { cercaInAgenda(); });
}

void DialogoInputMultiplo::abilitaFiltri(bool v) {
  for (QWidget* w : std::initializer_list<QWidget*>{dal, al, luogo, categoria, todo, ricerca}) w->setEnabled(v);
  // Without right 14/1 the combo stays locked on the entry chosen at the start, which the search
  // still reads.
  utenti->setEnabled(v && shared::UtenteAbilitato(14, 1));
}

QList<VoceListino> DialogoInputMultiplo::listino(int r) const {
  const TipoInputMultiplo* t = TipoInput(g.testo(r, cTipo));
  // The kind's TIPODSP selects the group: "PA" asks for 3, the same list as "PG" and "PI". A row
  // without a known kind asks for -1.
  return LeggiListino(dati, t ? QString::fromLatin1(t->tipoDsp).toInt() : -1);
}

void DialogoInputMultiplo::costruisciGriglia(QVBoxLayout* radice) {
  griglia = new QTableWidget(kRighe, cN, &d);
  griglia->setObjectName(QStringLiteral("GridINPUTMULTIPLO"));
  griglia->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Fatto da"), QStringLiteral("Tipo"),
                                      QStringLiteral("Pratica"), QStringLiteral("Adempimento/Incombenza"), QStringLiteral("Fatto"),
                                      QStringLiteral("Descrizione spesa/prestazione/anticipazione"), QStringLiteral("U.M."),
                                      QStringLiteral("Q.tà"), QStringLiteral("Importo unitario"), QStringLiteral("Importo totale")});
  // Each column opens as wide as its title, so that the description, which takes
  // the rest, keeps room for its own.
  QHeaderView* h = griglia->horizontalHeader();
  for (int c = 0; c < cN; ++c)
    if (c != cDescrizione) h->resizeSection(c, h->sectionSizeHint(c));
  // A date reads whole.
  h->resizeSection(cData, std::max(h->sectionSize(cData), griglia->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"))));
  h->setSectionResizeMode(cDescrizione, QHeaderView::Stretch);
  radice->addWidget(griglia, 1);
  g = GrigliaInput(griglia);
  // Creates the items of all rows. It runs before itemChanged is connected, and aggiornaRiga
  // counts on it because it uses the items without a null test.
  for (int r = 0; r < kRighe; ++r) g.scrivi(r, {});
  // "Fatto da" from the users' logins, "Tipo" from the nine kinds, the description
  // from the price list of the row's kind group (none without a kind).
  QList<QPair<QString, QString>> logins;
  // Starts at 1 to leave out "TUTTI", which is no login.
  for (int i = 1; i < utenti->count(); ++i) logins.append({utenti->itemText(i), utenti->itemText(i)});
  // The view does not take ownership of a column's delegate; the grid given as parent frees it.
  griglia->setItemDelegateForColumn(cFattoDa, new DelegatoInput([logins](int) { return logins; }, false, griglia));
  for (int c : {cQuantita, cUnitario}) griglia->setItemDelegateForColumn(c, new shared::DelegatoImporto(2, griglia));
  griglia->setItemDelegateForColumn(cTipo, new DelegatoInput(
                                               [](int) {
                                                 QList<QPair<QString, QString>> v;
                                                 for (const TipoInputMultiplo& t : TipiInputMultiplo())
                                                   v.append({QString::fromUtf8(t.titolo), QLatin1String(t.codice)});
                                                 return v;
                                               },
                                               false, griglia));
  griglia->setItemDelegateForColumn(cDescrizione, new DelegatoInput(
                                                      [this](int r) {
                                                        QList<QPair<QString, QString>> v;
                                                        // Text and stored value are the same here, so
                                                        // choosing an entry and typing its description have
                                                        // the same effect.
                                                        for (const VoceListino& x : listino(r)) v.append({x.descrizione, x.descrizione});
                                                        return v;
                                                      },
                                                      true, griglia));
  QObject::connect(griglia, &QTableWidget::itemChanged, &d, [this](QTableWidgetItem* i) { cellaCambiata(i); });
  QObject::connect(griglia, &QTableWidget::cellDoubleClicked, &d, [this](int r, int c) { sceltaCella(r, c); });
  azioniRiga();
}

// Who may type the amounts: every row with right 13/7, otherwise rows that are no services.
void DialogoInputMultiplo::aggiornaRiga(int r) {
  // Changing the flags of the unit price item counts as a change of that cell, so without the
  // block itemChanged would call this method again without end.
  const QSignalBlocker b(griglia);
  // Text and background get the same grey, so the amount cannot be read in the cell. The value
  // stays there, counts in the total and is saved with the row.
  const bool nascosti = !importi && servizio(r);
  for (int c : {cUnitario, cTotale}) {
    QTableWidgetItem* i = griglia->item(r, c);
    i->setForeground(nascosti ? QColor(Qt::lightGray) : griglia->palette().text().color());
    i->setBackground(nascosti ? QColor(Qt::lightGray) : QColor(Qt::transparent));
  }
  QTableWidgetItem* u = griglia->item(r, cUnitario);
  u->setFlags(nascosti ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
  // Fills the unit only when it is blank, so one typed by the user or brought by the price list is
  // kept.
  if (servizio(r) && g.testo(r, cUnita).isEmpty()) g.imposta(r, cUnita, QStringLiteral("ore"));
  // The total is derived afresh on each refresh: quantity 2 at 35,50 gives 71,00, and a missing
  // factor gives an empty cell.
  g.imposta(r, cTotale, importo(shared::Arrotonda(2, numero(griglia->item(r, cQuantita)) * numero(griglia->item(r, cUnitario)))));
}

void DialogoInputMultiplo::cellaCambiata(QTableWidgetItem* i) {
  const int r = i->row();
  if (i->column() == cDescrizione && shared::UtenteAbilitato(13, 1)) {
    // A description of the price list brings its unit and amounts, as in the register's panel.
    const QList<VoceListino> voci = listino(r);
    if (const VoceListino* v = TrovaVoceListino(voci, i->text())) {
      const ImportiSpesa x = ApplicaVoceListino(*v, {g.testo(r, cUnita), numero(griglia->item(r, cQuantita)),
                                                     numero(griglia->item(r, cUnitario)), numero(griglia->item(r, cTotale))});
      // Quantity and unit price would otherwise raise itemChanged here and have the total worked
      // out again halfway through the four writes.
      const QSignalBlocker b(griglia);
      g.imposta(r, cUnita, x.unita);
      g.imposta(r, cQuantita, importo(x.quantita));
      g.imposta(r, cUnitario, importo(x.unitario));
      g.imposta(r, cTotale, importo(x.totale));
    }
  }
  // A changed description does not pass here, so the total that came with the price list entry
  // stands until the kind, the quantity or the unit price is next edited.
  if (i->column() == cTipo || i->column() == cQuantita || i->column() == cUnitario) aggiornaRiga(r);
}

// The practice and step pickers on a double click of their cells.
void DialogoInputMultiplo::sceltaCella(int r, int c) {
  // The whole row is read, altered and written back, so the visible text and its hidden id change
  // together.
  RigaInputMultiplo x = g.riga(r);
  if (c == cPratica) {
    const auto& registro = shared::ServiziAree::registroPratiche().registroPratiche;
    // The register is opened through a function that another area may not have supplied; without
    // it, as after a cancelled choice, the row is left as it was.
    const qint64 p = registro ? registro(0, 0, true, false) : 0;
    if (p <= 0) return;
    x.pratica = p;
    x.descPratica = QString(db::scalar(dati, QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {p}).toString() +
                            QLatin1Char(' ') +
                            db::scalar(dati, QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {p}).toString())
                        .trimmed();
    // The old step belongs to the previous practice, so it must not stay with the new one.
    x.iter = 0;
    x.descIter.clear();
  } else if (c == cIter) {
    const TipoInputMultiplo* t = TipoInput(x.tipo);
    // A general kind hangs from the practice and a row without a kind has no level yet, so a
    // double click does nothing.
    if (!t || t->livello == 0) return;
    if (x.pratica <= 0) return shared::MostraMessaggio(QStringLiteral("Per proseguire è necessario selezionare una Pratica di riferimento"));
    // The third argument follows the level: true for a step kind such as "SA", false for a
    // sub-step kind such as "SI".
    const qint64 k = EseguiSelezionaIter(x.pratica, true, t->livello == 1, false, false);
    if (k <= 0) return;
    x.iter = k;
    x.descIter = db::scalar(dati, QStringLiteral("SELECT DESCRIZIONE FROM ITER WHERE IDUNICO = ?"), {k}).toString();
  } else {
    return;
  }
  g.scrivi(r, x);
  // scrivi ran with signals muted, so the colours, the default unit and the total need this
  // explicit call.
  aggiornaRiga(r);
}

void DialogoInputMultiplo::azioniRiga() {
  auto* duplica = new QAction(QStringLiteral("Duplica valori"), &d);
  duplica->setObjectName(QStringLiteral("ActionDUPLICAVALORI"));
  duplica->setShortcut(Qt::Key_F7);
  auto* azzera = new QAction(QStringLiteral("Azzera valori"), &d);
  azzera->setObjectName(QStringLiteral("ActionAZZERAVALORI"));
  griglia->addActions({duplica, azzera});
  // Makes the grid show the actions added to it as its context menu.
  griglia->setContextMenuPolicy(Qt::ActionsContextMenu);
  QObject::connect(duplica, &QAction::triggered, &d, [this] {
    const int r = griglia->currentRow();
    if (r < 0) return;
    // The copy goes to the first free row from the top, which may lie above the current one; when
    // no row is free nothing happens. vuota() decides by date, user, kind and practice.
    for (int v = 0; v < griglia->rowCount(); ++v)
      if (g.riga(v).vuota()) {
        RigaInputMultiplo x = g.riga(r);
        // The copy drops its link to the agenda, so its "Fatto" tick has no effect and the item is
        // marked done by the original row alone.
        x.tipoScadenzario = 0;
        x.idScadenzario = 0;
        g.scrivi(v, x);
        aggiornaRiga(v);
        return;
      }
  });
  QObject::connect(azzera, &QAction::triggered, &d, [this] {
    // A default row also clears the hidden ids, so the row no longer points to an agenda item.
    if (griglia->currentRow() >= 0) g.scrivi(griglia->currentRow(), {});
  });
}

void DialogoInputMultiplo::cercaInAgenda() {
  FiltroAgenda f;
  f.dal = dal->date();
  f.al = al->date();
  f.luogo = luogo->text().trimmed();
  f.categoria = categoria->currentText();
  f.utente = utenti->currentData().toLongLong();
  f.utenteCorrente = utente;
  f.todo = todo->isChecked();
  const QList<RigaInputMultiplo> trovate = RigheDaAgenda(dati, f);
  // The grid grows to hold every item found.
  griglia->setRowCount(std::max<int>(kRighe, int(trovate.size())));
  for (int r = 0; r < griglia->rowCount(); ++r) {
    // Comes before aggiornaRiga because rows just added have no items until scrivi creates them.
    g.scrivi(r, r < trovate.size() ? trovate.at(r) : RigaInputMultiplo{});
    aggiornaRiga(r);
  }
  griglia->setCurrentCell(0, cData);
}

void DialogoInputMultiplo::conferma() {
  QList<RigaInputMultiplo> righe;
  // All rows are checked before the first is written, and a bad number stops the booking even in a
  // row that would be skipped for lack of a practice.
  for (int r = 0; r < griglia->rowCount(); ++r) {
    for (int c : {cQuantita, cUnitario}) {
      QString errore;
      shared::ValoreDaTesto(QLatin1Char('#'), g.testo(r, c), &errore);
      if (!errore.isEmpty()) {
        griglia->setCurrentCell(r, c);
        // Rows count from 0 in the code and from 1 for the user.
        return shared::MostraMessaggio(QStringLiteral("Il valore della riga %1 non è un numero valido").arg(r + 1));
      }
    }
    // Blank rows are passed on too; ScriviInputMultiplo leaves them out.
    righe << g.riga(r);
  }
  const EsitoInputMultiplo e = ScriviInputMultiplo(dati, righe);
  // The dialog stays open after a failure, with the rows as the user left them.
  if (!e.ok) return shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare le imputazioni: nulla è stato scritto"), e.errore);
  if (e.scritte > 0) {
    shared::MostraMessaggio(MessaggioInputMultiplo(e.scritte));
    d.accept();
  } else if (shared::ChiediConferma(QStringLiteral("Attenzione! Non verrà inserito alcun record. Proseguire?"))) {
    d.accept();
  } else {
    griglia->setCurrentCell(0, cData);
  }
}

}  // namespace

void EseguiInputMultiploOre() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("InputMultiploOreForm"));
  d.setWindowTitle(QStringLiteral("Imputazione multi-pratica di spese, prestazioni ed anticipazioni"));
  d.resize(1200, 700);
  auto* radice = new QVBoxLayout(&d);
  // Declared here so that it lasts until exec() returns, as the slots capture its address.
  DialogoInputMultiplo s{d, m->SessionDATA, utente, shared::UtenteAbilitato(13, 7)};
  s.costruisciFiltri(radice);
  s.costruisciGriglia(radice);
  QPushButton* ok = AggiungiOkAnnulla(d, radice).first;
  // "OK" does not close the dialog directly; conferma accepts it when the outcome allows.
  QObject::connect(ok, &QPushButton::clicked, &d, [&s] { s.conferma(); });
  d.exec();
}

}  // namespace practices
