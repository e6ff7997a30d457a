// The fee-note designer's inspector as a studio works it, on a model made from the
// factory one (File > Tabelle > Parcelle > "Visual designer parcelle ..."): a page for
// every element kind, what each editor writes into the working copy and shows on the
// view, the lists it offers (colours, conditional fields, memo fields), the caption's
// "..." and the picture's buttons.
#include "PercorsoDesigner.h"

#include "printing/ModelloStampa.h"
#include "printing/designer/EditorDidascalia.h"
#include "printing/designer/Mover.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

using printing::DesignParcellaForm;

namespace {

QByteArray bmp(int w, int h, Qt::GlobalColor colore) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(colore);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  i.save(&buf, "BMP");
  return b;
}

// The factory model's elements used here (MODELLOBASEPARCELLA): the addressee's panel,
// the document's title label, the details grid, the first line, the regime memo and the
// totals' manual table.
enum : qint64 { kPannello = 5, kEtichetta = 11, kDettagli = 13, kLinea = 4, kMemo = 17, kTotali = 16 };

class PercorsoIspettoreDesigner : public prova::DalDesigner {
 protected:
  void nelDesigner(const std::function<void(DesignParcellaForm&)>& azione) {
    nelDesignerParcelle(QStringLiteral("ISPETTORE"), QStringLiteral("Ispettore"), azione);
  }
  // Every field of every row of a table, as text.
  static QStringList righe(const QString& tabella) {
    QStringList l;
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" ORDER BY IDUNICO"));
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next()) {
      QStringList c;
      for (int i = 0; i < q.fieldNames().size(); ++i)
        c << (q.value(i).typeId() == QMetaType::QByteArray ? QString::fromLatin1(q.value(i).toByteArray().toHex()) : q.value(i).toString());
      l << c.join(QLatin1Char('|'));
    }
    return l;
  }
  // A new picture from its tool on a bare spot of the page; its IDUNICO.
  qint64 nuovaImmagine(DesignParcellaForm& f) {
    if (!selezionaPagina(f) || !u.doppioClic(f.strumento("SpeedButtonIMAGE"))) return 0;
    return ultimo(f.tabellaLavoro());
  }
  // The user's ways with each kind of editor, the editor scrolled into the inspector's view.
  bool digita(QWidget* w, const QString& testo) {
    return inVista(w, QPoint(5, 5)) && u.compila(w, testo, false) && u.premi(Qt::Key_Return);
  }
  bool spunta(QWidget* w) { return inVista(w, QPoint(5, 5)) && u.clicca(w); }
  bool scegliTesto(QWidget* w, const QString& testo) {
    return inVista(w, QPoint(5, 5)) && u.scegli(qobject_cast<QComboBox*>(w), testo);
  }
  // A list's entry by its place, for the swatches that show no name: the list opened
  // with the mouse and the row clicked.
  bool scegliRiga(QWidget* w, int riga) {
    auto* c = qobject_cast<QComboBox*>(w);
    return c && inVista(w, QPoint(5, 5)) && u.clicca(c) && u.cliccaCella(c->view(), c->model()->index(riga, 0));
  }
};

// Each kind's view clicked shows its own inspector page with the view's place; showing
// the rows is no edit. A group folds from its heading.
TEST_P(PercorsoIspettoreDesigner, UnaPaginaPerTipoESelezionareNonScriveNulla) {
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const QStringList prima = righe(lavoro);
    const std::pair<int, qint64> elementi[] = {{printing::Pannello, kPannello}, {printing::Etichetta, kEtichetta},
                                               {printing::GrigliaDati, kDettagli}, {printing::Linea, kLinea},
                                               {printing::MemoCampo, kMemo},       {printing::GrigliaManuale, kTotali}};
    for (const auto& [tipo, fabbrica] : elementi) {
      SCOPED_TRACE(tipo);
      const qint64 e = id(lavoro, fabbrica);
      ASSERT_EQ(campo(lavoro, e, "TIPO").toInt(), tipo);
      ASSERT_TRUE(seleziona(f, e));
      EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), tipo);
      ASSERT_TRUE(f.SpinLEFT);
      EXPECT_EQ(f.SpinLEFT->value(), f.vista(e)->x());
    }
    u.fotografa(QStringLiteral("ispettore-tabella-riepilogativa"));
    EXPECT_FALSE(f.lModificato);
    EXPECT_EQ(righe(lavoro), prima);
    // A picture, made with its tool, has its page too.
    const qint64 immagine = nuovaImmagine(f);
    ASSERT_GT(immagine, 0);
    EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), int(printing::Immagine));
    EXPECT_EQ(f.SpinLEFT->value(), f.vista(immagine)->x());
    // The label's options fold and unfold from the group's heading.
    ASSERT_TRUE(seleziona(f, id(lavoro, kEtichetta)));
    auto* opzioni = f.paginaIspettore(printing::Etichetta)->findChild<QWidget*>(QStringLiteral("GruppoETICHETTAOPZIONI"));
    ASSERT_TRUE(opzioni);
    auto* testa = opzioni->findChild<QToolButton*>();
    QWidget* multipagina = f.editoreIspettore(printing::Etichetta, QStringLiteral("MULTIPAGINA"));
    ASSERT_TRUE(testa && multipagina);
    ASSERT_TRUE(inVista(testa, QPoint(5, 5)) && u.clicca(testa));
    EXPECT_FALSE(multipagina->isVisibleTo(f.paginaIspettore(printing::Etichetta)));
    ASSERT_TRUE(u.clicca(testa));
    EXPECT_TRUE(multipagina->isVisibleTo(f.paginaIspettore(printing::Etichetta)));
  });
}

// Every editor writes its field into the working copy's row and shows on the view. The
// expected values worked out from the factory rows: a toggled box flips the factory's
// value (the panel's top border and transparency are on), a swatch is the 16-colour
// list's entry (5 red, 255 as COLORREF; 12 navy, 0x800000).
TEST_P(PercorsoIspettoreDesigner, OgniModificaNellaRigaESullaVista) {
  const QString serif = QStringLiteral("DejaVu Serif");
  QStringList offerti;
  int colori = 0;
  QString primoColore;
  qlonglong nero = -1, acqua = -1;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 immagine = nuovaImmagine(f);
    ASSERT_GT(immagine, 0);
    auto etichetta = [&] { return qobject_cast<QLabel*>(f.vista(id(lavoro, kEtichetta))); };
    struct Caso {
      const char* nome;
      qint64 elemento;  // the factory's IDUNICO, 0 for the new picture
      int tipo;
      const char* campo;
      std::function<bool(QWidget*)> azione;
      QVariant atteso;
      std::function<bool(QWidget*)> vista;  // what the view shows afterwards
    };
    const QColor rosso(255, 0, 0), blu(0, 0, 128);
    const auto spunta = [this](QWidget* w) { return this->spunta(w); };
    const auto riga = [this](int r) { return [this, r](QWidget* w) { return scegliRiga(w, r); }; };
    const auto testo = [this](const QString& t) { return [this, t](QWidget* w) { return scegliTesto(w, t); }; };
    const auto digitato = [this](const QString& t) { return [this, t](QWidget* w) { return digita(w, t); }; };
    const Caso casi[] = {
        {"font dell'etichetta", kEtichetta, printing::Etichetta, "FONTNAME", testo(serif), serif,
         [&](QWidget* v) { return v->font().family() == serif; }},
        {"dimensione: l'altezza segue", kEtichetta, printing::Etichetta, "FONTSIZE", digitato(QStringLiteral("20")), 20,
         [](QWidget* v) { return v->height() == QFontMetrics(v->font()).height() && v->font().pointSize() == 20; }},
        {"grassetto tolto", kEtichetta, printing::Etichetta, "FONTBOLD", spunta, false, [](QWidget* v) { return !v->font().bold(); }},
        {"colore rosso come COLORREF", kEtichetta, printing::Etichetta, "FONTCOLOR", riga(5), 255,
         [&](QWidget* v) { return v->palette().color(QPalette::WindowText) == rosso; }},
        {"allineamento", kEtichetta, printing::Etichetta, "ALLINEAMENTO", testo(QStringLiteral("Centro")), QStringLiteral("Centro"),
         [&](QWidget*) { return bool(etichetta()->alignment() & Qt::AlignHCenter); }},
        {"maiuscolo: solo la riga", kEtichetta, printing::Etichetta, "MAIUSCOLO", spunta, true,
         [](QWidget* v) { return v->font().capitalization() == QFont::MixedCase; }},
        {"solo se multipagina", kEtichetta, printing::Etichetta, "MULTIPAGINA", spunta, true, nullptr},
        {"sfondo del pannello blu marino", kPannello, printing::Pannello, "FONTCOLOR", riga(12), 0x800000,
         [&](QWidget* v) { return v->palette().color(QPalette::Window) == blu; }},
        {"bordo del pannello", kPannello, printing::Pannello, "BORDERCOLOR", riga(5), 255, nullptr},
        {"bordo superiore tolto", kPannello, printing::Pannello, "TOPBORDER", spunta, false, nullptr},
        {"trasparenza tolta", kPannello, printing::Pannello, "TRASPARENTE", spunta, false, nullptr},
        {"solo su ultima pagina", kPannello, printing::Pannello, "ULTIMAPAGINA", spunta, true, nullptr},
        {"larghezza del pannello", kPannello, printing::Pannello, "WIDTH", digitato(QStringLiteral("200")), 200,
         [](QWidget* v) { return v->width() == 200; }},
        {"tabella della griglia", kDettagli, printing::GrigliaDati, "TABELLA", testo(QStringLiteral("RIEPILOGOIVA")),
         QStringLiteral("RIEPILOGOIVA"), nullptr},
        {"corsivo della griglia", kDettagli, printing::GrigliaDati, "FONTITALIC", spunta, true, [](QWidget* v) { return v->font().italic(); }},
        {"header della griglia tolto: la sua altezza spenta", kDettagli, printing::GrigliaDati, "HEADER", spunta, false,
         [&](QWidget*) { return f.SpinHEADERHEIGHT && !f.SpinHEADERHEIGHT->isEnabled(); }},
        {"header della griglia rimesso: la sua altezza accesa", kDettagli, printing::GrigliaDati, "HEADER", spunta, true,
         [&](QWidget*) { return f.SpinHEADERHEIGHT && f.SpinHEADERHEIGHT->isEnabled(); }},
        {"altezza dell'header: al più 100", kDettagli, printing::GrigliaDati, "HEADERHEIGHT", digitato(QStringLiteral("120")), 12, nullptr},
        {"marca da bollo", kDettagli, printing::GrigliaDati, "STAMPABOLLO", spunta, true, nullptr},
        {"colore della griglia: solo la riga", kDettagli, printing::GrigliaDati, "FONTCOLOR", riga(5), 255, nullptr},
        {"altezza della griglia", kDettagli, printing::GrigliaDati, "HEIGHT", digitato(QStringLiteral("150")), 150,
         [](QWidget* v) { return v->height() == 150; }},
        {"dimensione della tabella riepilogativa", kTotali, printing::GrigliaManuale, "FONTSIZE", digitato(QStringLiteral("12")), 12,
         [](QWidget* v) { return v->font().pointSize() == 12; }},
        {"sottolineato del testo multilinea", kMemo, printing::MemoCampo, "FONTUNDERLINE", spunta, true,
         [](QWidget* v) { return v->font().underline(); }},
        {"tabella del testo multilinea", kMemo, printing::MemoCampo, "TABELLA", testo(QStringLiteral("FATTURE")), QStringLiteral("FATTURE"),
         nullptr},
        {"campo del testo multilinea", kMemo, printing::MemoCampo, "CAPTION", testo(QStringLiteral("ANNOTAZIONI")),
         QStringLiteral("ANNOTAZIONI"), [](QWidget* v) { return qobject_cast<QLabel*>(v)->text() == QLatin1String("$FATTURE.ANNOTAZIONI$"); }},
        // INTESTAZIONE has no ANNOTAZIONI: its first memo field by name, ALTRIIBAN.
        {"di nuovo l'intestazione", kMemo, printing::MemoCampo, "TABELLA", testo(QStringLiteral("INTESTAZIONE")),
         QStringLiteral("INTESTAZIONE"), [](QWidget* v) { return qobject_cast<QLabel*>(v)->text() == QLatin1String("$INTESTAZIONE.ALTRIIBAN$"); }},
        {"bordo destro dell'immagine", 0, printing::Immagine, "RIGHTBORDER", spunta, true, nullptr},
        {"linea più lunga", kLinea, printing::Linea, "LUNGHEZZA", digitato(QStringLiteral("300")), QVariant(),
         [](QWidget* v) { return v->width() == 300 && printing::TrattoLinea(v)->width() == 298; }},
    };
    for (const Caso& c : casi) {
      SCOPED_TRACE(c.nome);
      const qint64 e = c.elemento ? id(lavoro, c.elemento) : immagine;
      ASSERT_TRUE(seleziona(f, e));
      QWidget* editore = f.editoreIspettore(c.tipo, QString::fromLatin1(c.campo));
      ASSERT_TRUE(editore);
      ASSERT_TRUE(editore->isEnabled());
      ASSERT_TRUE(c.azione(editore));
      if (c.atteso.isValid()) {
        EXPECT_EQ(campo(lavoro, e, c.campo).toString(), c.atteso.toString());
      }
      if (c.vista) {
        EXPECT_TRUE(c.vista(f.vista(e)));
      }
    }
    EXPECT_EQ(campo(lavoro, id(lavoro, kMemo), "CAPTION").toString(), QStringLiteral("ALTRIIBAN"));
    EXPECT_EQ(campo(lavoro, id(lavoro, kLinea), "WIDTH").toInt(), 300);
    EXPECT_TRUE(f.lModificato);
    // The memo's field list holds the memo fields of its table only, by name.
    ASSERT_TRUE(seleziona(f, id(lavoro, kMemo)));
    auto* campiMemo = qobject_cast<QComboBox*>(f.editoreIspettore(printing::MemoCampo, QStringLiteral("CAPTION")));
    ASSERT_TRUE(campiMemo);
    for (int i = 0; i < campiMemo->count(); ++i) offerti << campiMemo->itemText(i);
    // The sixteen swatches, without names, black first and aqua last.
    ASSERT_TRUE(seleziona(f, id(lavoro, kPannello)));
    auto* lista = qobject_cast<QComboBox*>(f.editoreIspettore(printing::Pannello, QStringLiteral("BORDERCOLOR")));
    ASSERT_TRUE(lista);
    colori = lista->count();
    primoColore = lista->itemText(0);
    nero = lista->itemData(0).toLongLong();
    acqua = lista->itemData(15).toLongLong();
  });
  EXPECT_EQ(offerti, (QStringList{QStringLiteral("ALTRIIBAN"), QStringLiteral("DICITURACOPIAFATTURA"), QStringLiteral("REGIMEFISCALE")}));
  EXPECT_EQ(colori, 16);
  EXPECT_TRUE(primoColore.isEmpty());
  EXPECT_EQ(nero, 0);
  EXPECT_EQ(acqua, 0xFFFF00);  // aqua, 0x00FFFF as RGB
}

// The label's conditional field: the computed names and FATTURE's text, memo and
// amount fields, sorted; chosen, then cleared with Delete. The caption's "...": the
// fee-note kind's editor, its text stored. A new picture: loaded from a file, a file
// that is no picture refused, deleted after the question, then told to take the
// letterhead's logo (put in from "Impostazioni generali ..."): its buttons off.
TEST_P(PercorsoIspettoreDesigner, CampoCondizionaleTitoloEImmagine) {
  const QByteArray logo = bmp(50, 25, Qt::red), verde = bmp(30, 10, Qt::green);
  const QString fileLogo = temp.filePath(QStringLiteral("logo.bmp")), fileVerde = temp.filePath(QStringLiteral("verde.bmp")),
                finta = temp.filePath(QStringLiteral("finta.jpg"));
  for (const auto& [nome, byte] : {std::pair{fileLogo, logo}, std::pair{fileVerde, verde}, std::pair{finta, QByteArray("testo qualsiasi")}}) {
    QFile file(nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(byte);
  }
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Intestazione dello studio")));
        QWidget* figura = u.senzaTesto(QStringLiteral("ImageFIGURA"));
        ASSERT_TRUE(figura);
        scegliFile(fileLogo, [&] { ASSERT_TRUE(u.menuContestuale(figura, figura->rect().center(), {QStringLiteral("Inserisci immagine")})); });
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  QStringList voci;
  int indiceIniziale = 0, indiceDopo = 0;
  QVariant scelta, cancellata;
  bool pratiche = true;
  QString didascalia, vistaDidascalia, editDidascalia;
  QByteArray caricata, dopoFinta, dopoAnnulla, dopoLogo;
  QVariant dopoElimina, autologo;
  QSize mostrata, mostrataLogo;
  qsizetype detti = 0, dopoDetti = 0;
  bool caricaAcceso = false, spentiColLogo = true, spentoDiNuovo = true;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 e = id(lavoro, kEtichetta);
    ASSERT_TRUE(seleziona(f, e));
    auto* condizione = qobject_cast<QComboBox*>(f.editoreIspettore(printing::Etichetta, QStringLiteral("TABELLA")));
    ASSERT_TRUE(condizione);
    for (int i = 0; i < condizione->count(); ++i) voci << condizione->itemText(i);
    indiceIniziale = condizione->currentIndex();
    ASSERT_TRUE(scegliTesto(condizione, QStringLiteral("CALCOLOINPS")));
    scelta = campo(lavoro, e, "TABELLA");
    ASSERT_TRUE(u.premi(Qt::Key_Delete));
    cancellata = campo(lavoro, e, "TABELLA");
    indiceDopo = condizione->currentIndex();

    // The caption's ellipsis: the caption editor of the fee-note kind, its text stored.
    u.quandoAppare(
        [&] {
          auto* ed = qobject_cast<printing::EditVariabileForm*>(u.finestra());
          ASSERT_TRUE(ed);
          pratiche = ed->sottomenu(QStringLiteral("PRATICHE")) != nullptr;
          ASSERT_TRUE(u.clicca(ed->MemoTESTO));
          ASSERT_TRUE(u.premi(Qt::Key_End));
          ASSERT_TRUE(u.menuPulsante(QStringLiteral("Variabili"), {QStringLiteral("FATTURE"), QStringLiteral("$FATTURE.NUMPAGINA$")}));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Modifica titolo etichetta"));
    ASSERT_TRUE(u.clicca(f.paginaIspettore(printing::Etichetta)->findChild<QToolButton*>(QStringLiteral("ButtonCAPTION"))));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    didascalia = campo(lavoro, e, "CAPTION").toString();
    vistaDidascalia = qobject_cast<QLabel*>(f.vista(e))->text();
    editDidascalia = f.EditCAPTION->text();

    // Pictures: loaded from a file, a file that is no picture refused, deleted after the question.
    const qint64 immagine = nuovaImmagine(f);
    ASSERT_GT(immagine, 0);
    auto* carica = f.findChild<QPushButton*>(QStringLiteral("ButtonCARICAIMMAGINE"));
    auto* elimina = f.findChild<QPushButton*>(QStringLiteral("ButtonELIMINAIMMAGINE"));
    ASSERT_TRUE(carica && elimina);
    caricaAcceso = carica->isEnabled();
    scegliFile(fileVerde, [&] { ASSERT_TRUE(inVista(carica, QPoint(5, 5)) && u.clicca(carica)); });
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    caricata = campo(lavoro, immagine, "IMAGE").toByteArray();
    detti = u.messaggi().size();
    scegliFile(finta, [&] { ASSERT_TRUE(u.clicca(carica)); }, [&] { u.rispondi(QStringLiteral("OK")); });
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    dopoDetti = u.messaggi().size();
    dopoFinta = campo(lavoro, immagine, "IMAGE").toByteArray();
    mostrata = qobject_cast<QLabel*>(f.vista(immagine))->pixmap().size();
    u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare l'immagine associata?"));
    ASSERT_TRUE(inVista(elimina, QPoint(5, 5)) && u.clicca(elimina));
    ASSERT_TRUE(u.attendiRisposte());
    dopoAnnulla = campo(lavoro, immagine, "IMAGE").toByteArray();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'immagine associata?"));
    ASSERT_TRUE(u.clicca(elimina));
    ASSERT_TRUE(u.attendiRisposte());
    dopoElimina = campo(lavoro, immagine, "IMAGE");
    // The letterhead's logo.
    ASSERT_TRUE(spunta(f.editoreIspettore(printing::Immagine, QStringLiteral("AUTOLOGO"))));
    autologo = campo(lavoro, immagine, "AUTOLOGO");
    dopoLogo = campo(lavoro, immagine, "IMAGE").toByteArray();
    spentiColLogo = !carica->isEnabled() && !elimina->isEnabled();
    mostrataLogo = qobject_cast<QLabel*>(f.vista(immagine))->pixmap().size();
    u.fotografa(QStringLiteral("ispettore-immagine-logo"));
    // Selected again, the buttons stay as the flag says.
    ASSERT_TRUE(seleziona(f, e));
    ASSERT_TRUE(seleziona(f, immagine));
    spentoDiNuovo = !carica->isEnabled();
  });
  // Computed names and the text, memo and amount fields of FATTURE, sorted.
  for (const char* n : {"CALCOLOINPS", "DESCRIZIONESEZIONALE", "TIPODOCUMENTO", "OGGETTO", "TOTALEDOCUMENTO"})
    EXPECT_TRUE(voci.contains(QLatin1String(n))) << n;
  for (const char* n : {"IDUNICO", "NUMDOCUMENTO", "DATA", "STAMPATA"}) EXPECT_FALSE(voci.contains(QLatin1String(n))) << n;
  QStringList ordinate = voci;
  ordinate.sort();
  EXPECT_EQ(voci, ordinate);
  EXPECT_EQ(indiceIniziale, -1);  // the factory's title label has no condition
  EXPECT_EQ(scelta.toString(), QStringLiteral("CALCOLOINPS"));
  EXPECT_TRUE(cancellata.isNull());
  EXPECT_EQ(indiceDopo, -1);
  EXPECT_FALSE(pratiche);
  const QString attesa = QStringLiteral("$FATTURE.DESCTIPONUMDOC$ del $FATTURE.DATA$ $FATTURE.NUMPAGINA$");
  EXPECT_EQ(didascalia, attesa);
  EXPECT_EQ(vistaDidascalia, attesa);
  EXPECT_EQ(editDidascalia, attesa);
  EXPECT_TRUE(caricaAcceso);
  EXPECT_EQ(caricata, verde);
  EXPECT_EQ(dopoDetti, detti + 1) << messaggi();  // the refusal's one box
  EXPECT_EQ(dopoFinta, verde);
  EXPECT_EQ(mostrata, QSize(30, 10));
  EXPECT_EQ(dopoAnnulla, verde);
  EXPECT_TRUE(dopoElimina.isNull());
  EXPECT_TRUE(autologo.toBool());
  EXPECT_EQ(dopoLogo, logo);
  EXPECT_TRUE(spentiColLogo);
  EXPECT_EQ(mostrataLogo, QSize(50, 25));
  EXPECT_TRUE(spentoDiNuovo);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoIspettoreDesigner);

}  // namespace
