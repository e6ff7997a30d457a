// The fee-note designer's inspector: one page per element kind, made of collapsible
// groups of editors that show the selected element's row. What the user changes is
// written into the row at once and mirrored onto the element's view; the refresh from
// the row runs with the handler detached, so it never comes back as an edit.
#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/ImmaginiDesigner.h"
#include "printing/designer/VariabiliDesigner.h"
#include "printing/designer/VisteElementi.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace printing {

namespace {

db::Session& dati() { return shared::MainForm()->SessionDATA; }

// The sixteen colours of HTML 4, offered as swatches; rows keep them as 0x00BBGGRR.
const QRgb kColori[] = {0x000000, 0xC0C0C0, 0x808080, 0xFFFFFF, 0x800000, 0xFF0000, 0x800080, 0xFF00FF,
                        0x008000, 0x00FF00, 0x808000, 0xFFFF00, 0x000080, 0x0000FF, 0x008080, 0x00FFFF};

// The page names of the objects, by kind.
const char* const kPagine[] = {"PAGINA", "PANNELLO", "ETICHETTA", "TABELLADETTAGLI", "LINEA", "MEMO", "IMMAGINE", "TABELLARIEPILOGATIVA"};

// A group of the inspector: a bold header that folds and unfolds its editors.
class GruppoIspettore : public QWidget {
 public:
  // Builds the header button and the body under it. The header is a checkable tool button that
  // starts checked, so a group opens unfolded; toggling it shows or hides the body and turns the
  // arrow.
  GruppoIspettore(const QString& titolo, QWidget* parent) : QWidget(parent) {
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 2);
    colonna->setSpacing(0);
    auto* testa = new QToolButton(this);
    testa->setText(titolo);
    testa->setCheckable(true);
    testa->setChecked(true);
    testa->setArrowType(Qt::DownArrow);
    testa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    testa->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    testa->setAutoRaise(true);
    QFont f = testa->font();
    f.setBold(true);
    testa->setFont(f);
    testa->setBackgroundRole(QPalette::Mid);
    testa->setAutoFillBackground(true);
    colonna->addWidget(testa);
    auto* corpo = new QWidget(this);
    m_righe = new QFormLayout(corpo);
    m_righe->setContentsMargins(4, 2, 2, 2);
    m_righe->setRowWrapPolicy(QFormLayout::DontWrapRows);
    colonna->addWidget(corpo);
    connect(testa, &QToolButton::toggled, this, [testa, corpo](bool aperto) {
      corpo->setVisible(aperto);
      testa->setArrowType(aperto ? Qt::DownArrow : Qt::RightArrow);
    });
  }
  // The form that CostruttoreIspettore adds its editors to.
  QFormLayout* righe() const { return m_righe; }

 private:
  QFormLayout* m_righe;
};

// The memo field list: filled again from its table whenever it drops down.
class ComboRiempita : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Called before the list opens, so that new entries are already there when the popup measures
  // and draws itself.
  std::function<void()> primaDiAprire;
  void showPopup() override {
    if (primaDiAprire) primaDiAprire();
    QComboBox::showPopup();
  }
};

// The editor's value in the row's terms.
QVariant valoreEditore(const QWidget* w) {
  if (auto* s = qobject_cast<const QSpinBox*>(w)) return s->value();
  if (auto* x = qobject_cast<const QCheckBox*>(w)) return x->isChecked();
  if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    // A colour's item has an icon and no text, so its value is the item's data.
    if (w->property("colori").toBool()) return c->currentIndex() < 0 ? QVariant() : c->currentData();
    return c->currentIndex() < 0 ? QVariant() : QVariant(c->currentText());
  }
  return {};
}

// The reverse of valoreEditore, from the row's value to the editor. Setting a spin box or a check
// box this way emits their signals, so callers detach the handler first.
void mostraValore(QWidget* w, const QVariant& v) {
  if (auto* s = qobject_cast<QSpinBox*>(w)) {
    s->setValue(v.toInt());
  } else if (auto* x = qobject_cast<QCheckBox*>(w)) {
    x->setChecked(shared::VariantInBooleano(v));
  } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
    l->setText(v.toString());
    // A long text is shown from its beginning; setText alone leaves the cursor, and so the visible
    // part, at the end.
    l->setCursorPosition(0);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (w->property("colori").toBool()) {
      // A colour that isn't one of the swatches is not found and the list shows nothing chosen;
      // the row keeps its colour until the user picks another.
      c->setCurrentIndex(v.isNull() ? -1 : c->findData(v.toLongLong()));
      return;
    }
    const QString t = v.toString();
    int i = t.isEmpty() ? -1 : c->findText(t);
    // A font this computer lacks is still the row's: it shows as written.
    if (i < 0 && !t.isEmpty() && w->property("fonts").toBool()) {
      c->addItem(t);
      i = c->count() - 1;
    }
    c->setCurrentIndex(i);
  }
}

// Tells whether an edit really changes the row. A null equals only another null, so null against
// an empty text or against false is a change. Truth values are compared by meaning, since a row
// may keep them in another form than the check box, and the rest as text, so 12 equals "12".
bool uguali(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() && a.toString().isEmpty() == b.toString().isEmpty();
  if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) return shared::VariantInBooleano(a) == shared::VariantInBooleano(b);
  return a.toString() == b.toString();
}

// A line view whose property is empty or holds something else counts as horizontal.
bool verticale(const QWidget* v) { return v->property("orientamento").toString() == QLatin1String("Verticale"); }

}  // namespace

void DesignParcellaForm::RiempiColori(QComboBox* lista) {
  // The swatches are the same in every list of every designer: drawn once.
  static const QVector<QIcon> campioni = [] {
    QVector<QIcon> v;
    for (const QRgb rgb : kColori) {
      QPixmap campione(48, 12);
      campione.fill(QColor(rgb));
      // The outline makes the white swatch visible on a white list. A one-unit pen draws a
      // rectangle of 47 by 11 over 48 by 12 points, which is the whole pixmap. The painter lives
      // only for this statement, so it has let go of the pixmap before the icon takes it.
      QPainter(&campione).drawRect(0, 0, 47, 11);
      v << QIcon(campione);
    }
    return v;
  }();
  lista->setIconSize(QSize(48, 12));
  int i = 0;
  // The data is converted to the row's byte order, so that findData can compare it with the stored
  // number: red, 0xFF0000 here, is 0x0000FF in a row.
  for (const QRgb rgb : kColori) lista->addItem(campioni.at(i++), QString(), ColoreWindows(QColor(rgb)));
}

// Builds the inspector's pages: one per element kind, each a column of groups whose
// editors are bound to the fields of the selected element's row.
class CostruttoreIspettore {
 public:
  explicit CostruttoreIspettore(DesignParcellaForm* f) : f_(f) {}

  // Starts the page of kind t; the calls that follow add groups and editors to it, and fine()
  // closes it. It must come first, since gruppo needs the sheet made here and the editors' names
  // and bindings use tipo_.
  void pagina(int t) {
    tipo_ = t;
    auto* scorri = new QScrollArea(f_->PageControlOBJECTINSPECTOR);
    scorri->setObjectName(QStringLiteral("Pagina") + QLatin1String(kPagine[t]));
    scorri->setWidgetResizable(true);
    scorri->setFrameShape(QFrame::NoFrame);
    // A sheet wider than the column (its vertical bar showing) is scrolled sideways when
    // an editor on its right takes the focus: its bar lets the person scroll back.
    scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    foglio_ = new QWidget;
    gruppi_ = new QVBoxLayout(foglio_);
    gruppi_->setContentsMargins(0, 0, 0, 0);
    gruppi_->setSpacing(2);
    scorri->setWidget(foglio_);
    // In the place the empty stand-in kept for it.
    QStackedWidget* pagine = f_->PageControlOBJECTINSPECTOR;
    QWidget* segnaposto = pagine->widget(t);
    const bool mostrato = pagine->currentWidget() == segnaposto;
    pagine->insertWidget(t, scorri);
    // Done before the removal: taking away the page on show would make the stack pass to another
    // one by itself.
    if (mostrato) pagine->setCurrentWidget(scorri);
    pagine->removeWidget(segnaposto);
    delete segnaposto;
    // From here on the kind counts as built, so costruisciPaginaIspettore won't make it a second
    // time.
    f_->m_pagine[t] = scorri;
  }
  // The stretch takes the height left over and keeps the groups packed at the top, folded ones
  // included.
  void fine() { gruppi_->addStretch(); }
  int tipo() const { return tipo_; }

  // The object name joins the page's name and the key, for example GruppoLINEAMARGINI, and
  // AggiornaIspettore finds the position group by it.
  GruppoIspettore* gruppo(const char* chiave, const char* titolo) {
    auto* g = new GruppoIspettore(QString::fromUtf8(titolo), foglio_);
    g->setObjectName(QStringLiteral("Gruppo") + QLatin1String(kPagine[tipo_]) + QLatin1String(chiave));
    gruppi_->addWidget(g);
    return g;
  }
  QSpinBox* spin(GruppoIspettore* g, const char* campo, const char* testo, int minimo = -9999, int massimo = 9999) {
    auto* s = new QSpinBox(g);
    s->setObjectName(nomeEditore(campo));
    // Set before the signal is connected: a minimum above zero, such as 1 for a width, moves the
    // value from 0 at once, and that must not reach the handler.
    s->setRange(minimo, massimo);
    s->setKeyboardTracking(false);  // the value counts once typed and confirmed
    // The number returned by legame is what the slot carries; the handler uses it to find kind,
    // field and editor.
    const int i = f_->legame(tipo_, QString::fromLatin1(campo), s);
    QObject::connect(s, &QSpinBox::valueChanged, f_, [f = f_, i] { f->cxDBTextEditValueChanged(i); });
    g->righe()->addRow(QString::fromUtf8(testo), s);
    return s;
  }
  QCheckBox* casella(GruppoIspettore* g, const char* campo, const char* testo) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), g);
    c->setObjectName(nomeEditore(campo));
    const int i = f_->legame(tipo_, QString::fromLatin1(campo), c);
    QObject::connect(c, &QCheckBox::toggled, f_, [f = f_, i] { f->cxDBTextEditValueChanged(i); });
    g->righe()->addRow(c);
    return c;
  }
  QComboBox* lista(GruppoIspettore* g, const char* campo, const char* testo, const QStringList& voci, QComboBox* c = nullptr) {
    if (!c) c = new QComboBox(g);
    // A list handed in ready-made, for colours or memo fields, goes the same way as one made here.
    c->setParent(g);
    c->setObjectName(nomeEditore(campo));
    c->addItems(voci);
    // The width follows a minimum of six characters and not the longest entry, since the font
    // names would otherwise make the column too wide.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    const int i = f_->legame(tipo_, QString::fromLatin1(campo), c);
    // activated comes only from the user's choice. Filling the list or setting its index in code
    // doesn't call the handler.
    QObject::connect(c, &QComboBox::activated, f_, [f = f_, i] { f->cxDBTextEditValueChanged(i); });
    g->righe()->addRow(QString::fromUtf8(testo), c);
    return c;
  }
  QComboBox* colore(GruppoIspettore* g, const char* campo, const char* testo) {
    auto* c = new QComboBox(g);
    // The mark has to be there before values are read or shown, since valoreEditore and
    // mostraValore use it to work with the item's data instead of its text.
    c->setProperty("colori", true);
    DesignParcellaForm::RiempiColori(c);
    return lista(g, campo, testo, {}, c);
  }
  QPushButton* pulsante(GruppoIspettore* g, const char* nome, const char* testo, void (DesignParcellaForm::*fn)()) {
    auto* b = new QPushButton(QString::fromUtf8(testo), g);
    b->setObjectName(QString::fromLatin1(nome));
    // In a dialog a push button would otherwise become the one that Enter presses, and confirming
    // a value in an editor could open a dialog.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, f_, fn);
    g->righe()->addRow(b);
    return b;
  }

  // Groups that several pages share.
  void margini() {
    auto* g = gruppo("MARGINI", "Distanza dai margini");
    spin(g, "LEFT", " Sinistro:");
    spin(g, "TOP", " Superiore:");
  }
  void dimensione(bool altezza) {
    auto* g = gruppo("DIMENSIONE", "Dimensione");
    spin(g, "WIDTH", " Larghezza:", 1);
    if (altezza) spin(g, "HEIGHT", " Altezza:", 1);
  }
  void carattere(bool maiuscolo) {
    auto* g = gruppo("CARATTERE", "Carattere");
    // The mark lets mostraValore add a font missing from this computer to the list, instead of
    // showing none.
    lista(g, "FONTNAME", " Tipo:", QFontDatabase::families())->setProperty("fonts", true);
    spin(g, "FONTSIZE", " Dimensione:", 1, 200);
    colore(g, "FONTCOLOR", " Colore:");
    casella(g, "FONTBOLD", "Grassetto");
    casella(g, "FONTITALIC", "Corsivo");
    casella(g, "FONTUNDERLINE", "Sottolineato");
    if (maiuscolo) casella(g, "MAIUSCOLO", "Maiuscolo");
  }
  void pagine(GruppoIspettore* g) {
    casella(g, "PRIMAPAGINA", "Stampa solo su prima pagina");
    casella(g, "ULTIMAPAGINA", "Stampa solo su ultima pagina");
  }
  // Header and footer go with their heights as a set: AggiornaIspettore reads the check box
  // whenever the height's editor exists, so a page must have both.
  void bande(GruppoIspettore* g) {
    casella(g, "HEADER", "Stampa header");
    spin(g, "HEADERHEIGHT", " Altezza:", 6, 100);
    casella(g, "FOOTER", "Stampa footer");
    spin(g, "FOOTERHEIGHT", " Altezza:", 6, 100);
  }
  void bordi(GruppoIspettore* g) {
    casella(g, "TOPBORDER", "Stampa bordo superiore");
    casella(g, "BOTTOMBORDER", "Stampa bordo inferiore");
    casella(g, "LEFTBORDER", "Stampa bordo sinistro");
    casella(g, "RIGHTBORDER", "Stampa bordo destro");
  }

  // The pages, one per element kind.
  void paginaPannello() {
    pagina(Pannello);
    margini();
    dimensione(true);
    auto* g = gruppo("OPZIONI", "Opzioni");
    casella(g, "ROUNDEDBORDER", "Bordi arrotondati");
    bordi(g);
    bande(g);
    pagine(g);
    casella(g, "TRASPARENTE", "Trasparente");
    colore(g, "FONTCOLOR", " Colore:");
    colore(g, "BORDERCOLOR", " Bordo:");
    fine();
  }
  void paginaEtichetta() {
    pagina(Etichetta);
    titoloEtichetta(gruppo("TITOLO", "Titolo"));
    margini();
    // No height: a label's follows its font, as rispecchia sets it.
    dimensione(false);
    f_->ComboALLINEAMENTO = lista(gruppo("ALLINEAMENTO", "Allineamento"), "ALLINEAMENTO", " Allineamento:",
                                  {QStringLiteral("Sinistra"), QStringLiteral("Centro"), QStringLiteral("Destra")});
    // Replaces the name given by lista, so this editor is found as ComboALLINEAMENTO.
    f_->ComboALLINEAMENTO->setObjectName(QStringLiteral("ComboALLINEAMENTO"));
    carattere(true);
    auto* g = gruppo("OPZIONI", "Opzioni");
    pagine(g);
    casella(g, "MULTIPAGINA", "Stampa solo se multipagina");
    // For a label the field TABELLA holds the conditional field, not a table. The list starts
    // empty and AggiornaIspettore fills it from m_campiCondizionali.
    auto* c = lista(gruppo("CONDIZIONE", "Campo condizionale"), "TABELLA", " Campo:", {});
    c->setToolTip(QStringLiteral("Non stampa l'etichetta se il valore del campo è vuoto o uguale a zero"));
    c->installEventFilter(f_);  // Delete clears it
    fine();
  }
  void paginaGrigliaDati() {
    pagina(GrigliaDati);
    // This page writes out its position group instead of calling margini(), to put the button and
    // the size in it. The key stays MARGINI so that GroupPOSIZIONE finds it as on the other pages.
    auto* g = gruppo("MARGINI", "Dimensioni e margini");
    pulsante(g, "ButtonGESTIONEAVANZATA", "Gestione avanzata", &DesignParcellaForm::GestioneAvanzata);
    spin(g, "LEFT", " Margine sinistro:");
    spin(g, "TOP", " Margine superiore:");
    spin(g, "WIDTH", " Larghezza:", 1);
    spin(g, "HEIGHT", " Altezza:", 1);
    carattere(false);
    g = gruppo("COLONNE", "Colonne");
    pulsante(g, "ButtonGESTIONECOLONNE", "Gestione colonne", &DesignParcellaForm::GestioneColonne);
    lista(g, "TABELLA", " Tabella:", {QStringLiteral("DETTAGLI"), QStringLiteral("RIEPILOGOIVA"), QStringLiteral("CASSAPREVIDENZA")});
    casella(g, "PRINTBORDER", "Stampa bordi intermedi");
    g = gruppo("OPZIONI", "Opzioni");
    casella(g, "ROUNDEDBORDER", "Bordi arrotondati");
    bande(g);
    pagine(g);
    casella(g, "STAMPADIRAPP", "Stampa diritti app. parcella")
        ->setToolTip(QStringLiteral("Stampa della specifica relativa ai diritti di approvazione parcella nella grid"));
    casella(g, "STAMPABOLLO", "Stampa marca da bollo");
    fine();
  }
  void paginaLinea() {
    pagina(Linea);
    margini();
    f_->ComboORIENTAMENTO = lista(gruppo("ORIENTAMENTO", "Orientamento"), "ORIENTAMENTO", " Tipo:",
                                  {QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
    f_->ComboORIENTAMENTO->setObjectName(QStringLiteral("ComboORIENTAMENTO"));
    // LUNGHEZZA isn't a field of the row: it stands for the width or the height, according to how
    // the line lies, and the handler and the refresh treat it apart.
    f_->SpinLUNGHEZZA = spin(gruppo("DIMENSIONE", "Dimensione"), "LUNGHEZZA", " Lunghezza:", 1);
    pagine(gruppo("OPZIONI", "Opzioni"));
    fine();
  }
  void paginaMemoCampo() {
    pagina(MemoCampo);
    margini();
    dimensione(true);
    auto* g = gruppo("TESTO", "Testo");
    lista(g, "TABELLA", " Tabella:", {QStringLiteral("FATTURE"), QStringLiteral("INTESTAZIONE")});
    auto* campi = new ComboRiempita(g);
    // The element selected when the list opens decides the table, not the one selected when the
    // page was built.
    campi->primaDiAprire = [f = f_] {
      if (QWidget* v = f->oControlloCorrente; v && TipoVista(v) == MemoCampo)
        f->riempiCampiMemo(Valore(&f->m_righe[f->idCorrente()], QStringLiteral("TABELLA")).toString(), true);
    };
    // A memo element has no caption of its own: its CAPTION names the field it shows, taken from
    // the table chosen above.
    lista(g, "CAPTION", " Campo:", {}, campi);
    carattere(false);
    pagine(gruppo("OPZIONI", "Opzioni"));
    fine();
  }
  void paginaImmagine() {
    pagina(Immagine);
    margini();
    dimensione(true);
    auto* g = gruppo("IMMAGINE", "Immagine");
    pulsante(g, "ButtonCARICAIMMAGINE", "Carica immagine", &DesignParcellaForm::CaricaImmagineDaFile);
    pulsante(g, "ButtonELIMINAIMMAGINE", "Elimina immagine", &DesignParcellaForm::EliminaImmagine);
    casella(g, "AUTOLOGO", "Preleva da logo intestazione");
    g = gruppo("OPZIONI", "Opzioni");
    bordi(g);
    pagine(g);
    fine();
  }
  void paginaGrigliaManuale() {
    pagina(GrigliaManuale);
    margini();
    dimensione(true);
    carattere(false);
    pulsante(gruppo("COLONNE", "Colonne"), "ButtonGESTIONECOLONNEEDATI", "Gestione colonne e dati",
             &DesignParcellaForm::GestioneColonneEDati);
    pagine(gruppo("OPZIONI", "Opzioni"));
    fine();
  }

 private:
  QString nomeEditore(const char* campo) const {
    return QStringLiteral("Edit") + QLatin1String(kPagine[tipo_]) + QLatin1Char('_') + QLatin1String(campo);
  }
  // The caption's editor with its "..." button for the long text.
  void titoloEtichetta(GruppoIspettore* g) {
    auto* riga = new QWidget(g);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    f_->EditCAPTION = new QLineEdit(riga);
    f_->EditCAPTION->setObjectName(QStringLiteral("EditCAPTION"));
    f_->EditCAPTION->setMaxLength(200);  // the size of CAPTION
    // The caption is bound by hand because its editor shares a row with the button, which the
    // ready-made helpers don't provide for.
    const int i = f_->legame(tipo_, QStringLiteral("CAPTION"), f_->EditCAPTION);
    // Stored when the editor is left, not at every key.
    QObject::connect(f_->EditCAPTION, &QLineEdit::editingFinished, f_, [f = f_, i] { f->cxDBTextEditValueChanged(i); });
    auto* puntini = new QToolButton(riga);
    puntini->setObjectName(QStringLiteral("ButtonCAPTION"));
    puntini->setText(QStringLiteral("..."));
    QObject::connect(puntini, &QToolButton::clicked, f_, &DesignParcellaForm::ModificaTitolo);
    l->addWidget(f_->EditCAPTION, 1);
    l->addWidget(puntini);
    g->righe()->addRow(riga);
  }

  DesignParcellaForm* f_;
  int tipo_ = 0;
  QWidget* foglio_ = nullptr;
  QVBoxLayout* gruppi_ = nullptr;
};

void DesignParcellaForm::costruisciIspettore(QBoxLayout* colonna) {
  PageControlOBJECTINSPECTOR = new QStackedWidget(this);
  PageControlOBJECTINSPECTOR->setObjectName(QStringLiteral("PageControlOBJECTINSPECTOR"));
  PageControlOBJECTINSPECTOR->setFixedWidth(220);
  colonna->addWidget(PageControlOBJECTINSPECTOR, 1);
  // A kind's page is built the first time it is needed (an element of that kind
  // selected, one of its editors asked for): a layout opened to be printed or moved
  // about seldom shows more than two or three of them, and building all eight cost
  // more than the views of a whole layout. Until then an empty stand-in keeps its place.
  m_pagine = QVector<QWidget*>(std::size(kPagine), nullptr);
  for (size_t t = 0; t < std::size(kPagine); ++t) PageControlOBJECTINSPECTOR->addWidget(new QWidget);
  // The page surface's inspector is built now, as kind 0 is the one shown while no element is
  // selected.
  costruisciPaginaIspettore(0);
  // A chooser given before this point, as a test does, is kept.
  if (!scegliImmagine)
    scegliImmagine = [this] {
      return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("File immagine (*.jpg *.bmp *.dxf *.dwg)"));
    };
}

void DesignParcellaForm::abilitaPulsantiImmagine(bool si) {
  // The buttons are looked up by name, so the call does nothing while the image page isn't built
  // yet.
  for (const char* n : {"ButtonCARICAIMMAGINE", "ButtonELIMINAIMMAGINE"})
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(n))) b->setEnabled(si);
}

// Records which editor edits which field and returns its position. The slots keep that number, so
// m_legami may grow but must not be reordered or shortened.
int DesignParcellaForm::legame(int tipo, const QString& campo, QWidget* editore) {
  m_legami.append({tipo, campo, editore});
  return int(m_legami.size()) - 1;
}

void DesignParcellaForm::costruisciPaginaIspettore(int tipo) {
  // Makes the call free to repeat: a kind out of range or already built is left alone, and callers
  // needn't check first.
  if (tipo < 0 || tipo >= m_pagine.size() || m_pagine.at(tipo)) return;
  CostruttoreIspettore c(this);
  switch (tipo) {
    case Pannello: c.paginaPannello(); break;
    case Etichetta: c.paginaEtichetta(); break;
    case GrigliaDati: c.paginaGrigliaDati(); break;
    case Linea: c.paginaLinea(); break;
    case MemoCampo: c.paginaMemoCampo(); break;
    case Immagine: c.paginaImmagine(); break;
    case GrigliaManuale: c.paginaGrigliaManuale(); break;
    default:  // the page surface: nothing to show
      c.pagina(tipo);
      c.fine();
      break;
  }
}

void DesignParcellaForm::costruisciPagineIspettore() {
  for (int t = 0; t < m_pagine.size(); ++t) costruisciPaginaIspettore(t);
}

QWidget* DesignParcellaForm::editoreIspettore(int tipo, const QString& campo) {
  // Asking for an editor builds its page, as showing it would: nothing else changes.
  costruisciPaginaIspettore(tipo);
  // Kind and field together identify an editor, since LEFT, for instance, has one on several
  // pages.
  for (const LegameIspettore& l : m_legami)
    if (l.tipo == tipo && l.campo == campo) return l.editore;
  return nullptr;
}

QWidget* DesignParcellaForm::paginaIspettore(int tipo) {
  costruisciPaginaIspettore(tipo);
  return m_pagine.value(tipo);
}

// A counter and not a flag, so a function that detaches can call another that does the same: after
// false, false, true it stands at 1 and the handler is still off. Each detach needs its attach on
// every way out.
void DesignParcellaForm::SettaEventi(bool lAttacca) { m_eventiStaccati += lAttacca ? -1 : 1; }

// 0 stands for the page or for no selection, and callers take it as no element.
qint64 DesignParcellaForm::idCorrente() const {
  QWidget* v = oControlloCorrente;
  return v && v != PanelPAGINA ? v->property("idunico").toLongLong() : 0;
}

// Fills the memo page's field list for a table and shows the row's CAPTION in it. The names are
// kept by table and read again only when rileggi asks for it, as the opening of the list does.
void DesignParcellaForm::riempiCampiMemo(const QString& tabella, bool rileggi) {
  if (rileggi || !m_campiMemo.contains(tabella)) {
    // Only the tables the list offers are read: a model made elsewhere may name any text here.
    auto* tabelle = qobject_cast<QComboBox*>(editoreIspettore(MemoCampo, QStringLiteral("TABELLA")));
    const bool offerta = !tabella.isEmpty() && tabelle && tabelle->findText(tabella) >= 0;
    QStringList campi = offerta ? CampiTabellaArchivio(tabella, {.memo = true}) : QStringList();
    campi.sort();
    m_campiMemo.insert(tabella, campi);
  }
  auto* c = qobject_cast<QComboBox*>(editoreIspettore(MemoCampo, QStringLiteral("CAPTION")));
  SettaEventi(false);
  const QString scelto = Valore(&m_righe[idCorrente()], QStringLiteral("CAPTION")).toString();
  c->clear();
  c->addItems(m_campiMemo.value(tabella));
  // If the table has no such field the index is -1 and the list shows nothing; rispecchia tests
  // for this after a change of table.
  c->setCurrentIndex(c->findText(scelto));
  SettaEventi(true);
}

// Shows the page of the selected element's kind and fills its editors from the row. The public
// pointers are set to the editors of that page and become null for the fields it doesn't have.
void DesignParcellaForm::AggiornaIspettore() {
  QWidget* v = oControlloCorrente;
  const int tipo = v && v != PanelPAGINA ? TipoVista(v) : 0;
  costruisciPaginaIspettore(tipo);
  PageControlOBJECTINSPECTOR->setCurrentIndex(tipo);
  auto spinDi = [this, tipo](const char* campo) { return qobject_cast<QSpinBox*>(editoreIspettore(tipo, QString::fromLatin1(campo))); };
  SpinLEFT = spinDi("LEFT");
  SpinTOP = spinDi("TOP");
  SpinWIDTH = spinDi("WIDTH");
  SpinHEIGHT = spinDi("HEIGHT");
  SpinHEADERHEIGHT = spinDi("HEADERHEIGHT");
  SpinFOOTERHEIGHT = spinDi("FOOTERHEIGHT");
  CheckHEADER = qobject_cast<QCheckBox*>(editoreIspettore(tipo, QStringLiteral("HEADER")));
  CheckFOOTER = qobject_cast<QCheckBox*>(editoreIspettore(tipo, QStringLiteral("FOOTER")));
  GroupPOSIZIONE = tipo ? m_pagine.value(tipo)->findChild<QWidget*>(QStringLiteral("Gruppo") + QLatin1String(kPagine[tipo]) + QStringLiteral("MARGINI"))
                        : nullptr;
  // The page has no row to show, so the refresh ends before the handler is detached and the count
  // stays even.
  if (!tipo) return;
  const QVariantMap r = m_righe.value(idCorrente());
  SettaEventi(false);
  // The lists are filled before the loop below, because mostraValore can only choose an entry that
  // is already there.
  if (tipo == MemoCampo) riempiCampiMemo(Valore(&r, QStringLiteral("TABELLA")).toString(), false);
  if (tipo == Etichetta) {
    auto* c = qobject_cast<QComboBox*>(editoreIspettore(Etichetta, QStringLiteral("TABELLA")));
    if (c->count() != m_campiCondizionali.size()) {
      c->clear();
      c->addItems(m_campiCondizionali);
    }
  }
  for (const LegameIspettore& l : m_legami) {
    if (l.tipo != tipo) continue;
    // Length and orientation are read from the view: the first isn't a field, and the second may
    // be empty in the row of a horizontal line.
    if (l.campo == QLatin1String("LUNGHEZZA")) mostraValore(l.editore, verticale(v) ? v->height() : v->width());
    else if (l.campo == QLatin1String("ORIENTAMENTO")) mostraValore(l.editore, verticale(v) ? QStringLiteral("Verticale") : QStringLiteral("Orizzontale"));
    else mostraValore(l.editore, Valore(&r, l.campo));
  }
  if (SpinHEADERHEIGHT) SpinHEADERHEIGHT->setEnabled(CheckHEADER->isChecked());
  if (SpinFOOTERHEIGHT) SpinFOOTERHEIGHT->setEnabled(CheckFOOTER->isChecked());
  if (tipo == Immagine) abilitaPulsantiImmagine(!shared::VariantInBooleano(Valore(&r, QStringLiteral("AUTOLOGO"))));
  // The grid dialogs come from outside: without one its button stays off.
  auto abilita = [this](const char* nome, bool si) {
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome))) b->setEnabled(si);
  };
  // Looked up by name, so a button whose page isn't built yet is passed over and gets its state
  // when its kind is first selected.
  abilita("ButtonGESTIONECOLONNE", bool(EseguiGridColonne));
  abilita("ButtonGESTIONECOLONNEEDATI", bool(EseguiGridDati));
  abilita("ButtonGESTIONEAVANZATA", bool(EseguiDesignParcellaGestAdv));
  SettaEventi(true);
}

// The single handler of the editors. Place, size, length and orientation change the view first and
// are then stored from it; the other fields are written into the row and then mirrored by
// rispecchia.
void DesignParcellaForm::cxDBTextEditValueChanged(int indice) {
  QWidget* v = oControlloCorrente;
  // Leaves at once while the designer itself is filling the editors.
  if (m_eventiStaccati > 0 || !v || v == PanelPAGINA) return;
  // A copy, since the work below may build another page, which appends to m_legami and can move
  // its entries.
  const LegameIspettore l = m_legami.at(indice);
  // An editor can report late, for instance when it loses the focus to a click on an element of
  // another kind; its value isn't for that element.
  if (l.tipo != TipoVista(v)) return;
  const qint64 id = idCorrente();
  const QVariant valore = valoreEditore(l.editore);
  SettaEventi(false);
  const QString& c = l.campo;
  if (c == QLatin1String("LEFT") || c == QLatin1String("TOP")) {
    const QPoint p = c == QLatin1String("LEFT") ? QPoint(valore.toInt(), v->y()) : QPoint(v->x(), valore.toInt());
    // Without a real change nothing is written, so confirming the same number doesn't store the
    // position again.
    if (p != v->pos()) {
      v->move(p);
      WritePosFocusedControl();
      seleziona(v);
    }
  } else if (c == QLatin1String("WIDTH") || c == QLatin1String("HEIGHT")) {
    const QSize s = c == QLatin1String("WIDTH") ? QSize(valore.toInt(), v->height()) : QSize(v->width(), valore.toInt());
    if (s != v->size()) {
      v->resize(s);
      WriteDimFocusedControl();
      seleziona(v);
    }
  } else if (c == QLatin1String("LUNGHEZZA")) {
    if (valore.toInt() != (verticale(v) ? v->height() : v->width())) {
      ImpostaLunghezza(valore.toInt());
      seleziona(v);
    }
  } else if (c == QLatin1String("ORIENTAMENTO")) {
    ImpostaOrientamento(valore.toString());
  } else if (!uguali(Valore(&m_righe[id], c), valore) && scriviCampi(id, {{c, valore}})) {
    rispecchia(v, c);
  }
  SettaEventi(true);
}

// What an edit of the row shows on the element's view; fields the view does not
// show (borders, page flags, the grids' colour, "Maiuscolo") are only stored.
void DesignParcellaForm::rispecchia(QWidget* v, const QString& c) {
  // Works from the row as already written, so scriviCampi has to come first, as it does in the
  // handler and in ModificaTitolo.
  const int tipo = TipoVista(v);
  const qint64 id = idCorrente();
  // A reference and not a copy, so that a CAPTION written further down for a new table is the one
  // the displayed text uses.
  const QVariantMap& r = m_righe[id];
  const bool carattereCampo = c == QLatin1String("FONTNAME") || c == QLatin1String("FONTSIZE") || c == QLatin1String("FONTBOLD") ||
                              c == QLatin1String("FONTITALIC") || c == QLatin1String("FONTUNDERLINE");
  auto coloreTesto = [&] {
    QPalette p = v->palette();
    p.setColor(QPalette::WindowText, ColoreDaWindows(Valore(&r, QStringLiteral("FONTCOLOR")).toLongLong()));
    v->setPalette(p);
  };
  if (tipo == Etichetta) {
    auto* l = static_cast<QLabel*>(v);
    if (c == QLatin1String("CAPTION") || carattereCampo) {
      if (c == QLatin1String("CAPTION")) l->setText(Valore(&r, c).toString());
      else l->setFont(FontElemento(r));
      // The height follows the text's font, as the printed label's does.
      l->resize(l->width(), QFontMetrics(l->font()).height());
      // The height has just changed, so the label is selected again for the selection to fit it.
      seleziona(l);
    } else if (c == QLatin1String("FONTCOLOR")) {
      coloreTesto();
    } else if (c == QLatin1String("ALLINEAMENTO")) {
      l->setAlignment(AllineamentoEtichetta(Valore(&r, c).toString()));
    }
  } else if (tipo == Pannello || tipo == GrigliaDati) {
    // For a panel FONTCOLOR is the fill, so it goes to the background colour of the palette; for
    // labels and memos it is the colour of the text.
    if (tipo == Pannello && c == QLatin1String("FONTCOLOR")) {
      QPalette p = v->palette();
      p.setColor(QPalette::Window, ColoreDaWindows(Valore(&r, c).toLongLong()));
      v->setPalette(p);
    } else if (c == QLatin1String("HEADER") && SpinHEADERHEIGHT) {
      SpinHEADERHEIGHT->setEnabled(shared::VariantInBooleano(Valore(&r, c)));
    } else if (c == QLatin1String("FOOTER") && SpinFOOTERHEIGHT) {
      SpinFOOTERHEIGHT->setEnabled(shared::VariantInBooleano(Valore(&r, c)));
    } else if (tipo == GrigliaDati && carattereCampo) {
      v->setFont(FontElemento(r));
    }
  } else if (tipo == GrigliaManuale) {
    if (carattereCampo) v->setFont(FontElemento(r));
  } else if (tipo == MemoCampo) {
    if (c == QLatin1String("TABELLA")) {
      // The field list of the new table; a field it lacks gives way to its first memo field.
      riempiCampiMemo(Valore(&r, c).toString(), true);
      auto* campi = qobject_cast<QComboBox*>(editoreIspettore(MemoCampo, QStringLiteral("CAPTION")));
      if (campi->currentIndex() < 0 && campi->count() > 0) {
        campi->setCurrentIndex(0);
        // Setting the index in code doesn't call the handler, so the substituted field has to be
        // written here.
        scriviCampi(id, {{QStringLiteral("CAPTION"), campi->currentText()}});
      }
    }
    if (c == QLatin1String("TABELLA") || c == QLatin1String("CAPTION"))
      static_cast<QLabel*>(v)->setText(QLatin1Char('$') + Valore(&r, QStringLiteral("TABELLA")).toString() + QLatin1Char('.') +
                                       Valore(&r, QStringLiteral("CAPTION")).toString() + QLatin1Char('$'));
    else if (carattereCampo) v->setFont(FontElemento(r));
    else if (c == QLatin1String("FONTCOLOR")) coloreTesto();
  } else if (tipo == Immagine && c == QLatin1String("AUTOLOGO")) {
    const bool logo = shared::VariantInBooleano(Valore(&r, c));
    abilitaPulsantiImmagine(!logo);
    // Ticking the box replaces the picture; clearing it only gives the buttons back and leaves the
    // logo in place until another picture is loaded or it is deleted.
    if (logo) {
      // The letterhead's logo becomes the element's picture.
      QString e;
      const QByteArray figura = LogoIntestazione(dati(), &e);
      if (!e.isEmpty()) {
        shared::MessaggioErrore(QStringLiteral("Impossibile leggere il logo dell'intestazione."), e);
        return;
      }
      if (!scriviCampi(id, {{QStringLiteral("IMAGE"), figura}})) return;
      QPixmap px;
      px.loadFromData(figura);
      static_cast<QLabel*>(v)->setPixmap(px);
    }
  }
}

bool DesignParcellaForm::tastoCampoCondizionale(QObject* oggetto, QEvent* evento) {
  // Delete clears the label's conditional field.
  if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Delete ||
      oggetto != editoreIspettore(Etichetta, QStringLiteral("TABELLA")))
    return false;
  auto* c = static_cast<QComboBox*>(oggetto);
  // With no entry chosen valoreEditore gives a null, so the field is emptied in the row.
  c->setCurrentIndex(-1);
  for (int i = 0; i < m_legami.size(); ++i)
    if (m_legami.at(i).editore == c) cxDBTextEditValueChanged(i);
  // Tells the event filter that the key has been dealt with and needn't go on to the list.
  return true;
}

}  // namespace printing
