// The designers' dialogs on both engines: the caption editor of either kind, the
// element tree that aligns several elements at once, the font replacement; and the
// designer rebuilt after them, the alignment undone with Ctrl+Z.
#include "ProvaDesigner.h"

#include "printing/designer/AlberoElementi.h"
#include "printing/designer/EditorDidascalia.h"
#include "printing/designer/SostituzioneFont.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QAction>
#include <QMessageBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace printing;

namespace {

const QString M = prova::ArchivioDesigner::M;

class DialoghiDesigner : public prova::ArchivioDesigner {
 protected:
  // Three labels on the page, a line and a panel already there (with its label).
  void SetUp() override {
    ArchivioDesigner::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The dialogs' boxes are real: the driver answers them.
    shared::RisponditoreMessaggi::disattiva();
    for (int i = 0; i < 3; ++i) etichette << etichetta(M, 400 + 30 * i, QStringLiteral("Riga %1").arg(i), {{QStringLiteral("LEFT"), 20 + 7 * i},
                                                                                                     {QStringLiteral("WIDTH"), 120 + i}});
    linea = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Linea}, {QStringLiteral("LEFT"), 10}, {QStringLiteral("TOP"), 600},
                         {QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 11}, {QStringLiteral("ORIENTAMENTO"), QStringLiteral("Orizzontale")}});
  }
  // The user types a value in an editor and leaves it for the tree.
  static void scriviELascia(TreeInspectorForm& f, QSpinBox* s, const QString& testo) {
    s->setFocus();
    s->selectAll();
    QTest::keyClicks(s, testo);
    QTest::keyClick(s, Qt::Key_Return);
    f.TreeSTRUTTURA->setFocus();
  }
  static void scegli(TreeInspectorForm& f, const QList<qint64>& ids) {
    f.TreeSTRUTTURA->selectionModel()->clearSelection();
    f.TreeSTRUTTURA->selectionModel()->setCurrentIndex(f.indice(ids.first()), QItemSelectionModel::NoUpdate);
    for (const qint64 id : ids) f.TreeSTRUTTURA->selectionModel()->select(f.indice(id), QItemSelectionModel::Select);
  }
  // The caption editor shown and active, as the designer's "..." shows it.
  bool mostra(EditVariabileForm& f) {
    f.show();
    return u.attendiFinestra(QStringLiteral("Modifica titolo etichetta"));
  }
  // A variable picked from the "Variabili" button's menu, its table's submenu first.
  bool variabile(const QString& tabella, const QString& voce) { return u.menuPulsante(QStringLiteral("Variabili"), {tabella, voce}); }
  QList<qint64> etichette;
  qint64 linea = 0;
  testsupport::Utente u;
};

TEST_P(DialoghiDesigner, EditorDelTitoloPerTipoDiDesigner) {
  struct Caso {
    const char* nome;
    const char* testo;
    int inizioSelezione, lunghezzaSelezione;  // -1: nothing selected
    const char* atteso;
  };
  const Caso casi[] = {
      {"vuoto: un blank prima della variabile", "", -1, 0, " $FATTURE.ALIQUOTAIVA$"},
      {"in coda, dopo un blank", "IVA", -1, 0, "IVA $FATTURE.ALIQUOTAIVA$"},
      {"al posto della selezione", "IVA 20% su", 4, 3, "IVA $FATTURE.ALIQUOTAIVA$ su"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EditVariabileForm f(QString::fromUtf8(c.testo), false);
    ASSERT_TRUE(mostra(f));
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    if (c.inizioSelezione >= 0) {
      // Selected with the keyboard: Home, the caret moved on, Shift+arrows over the text.
      ASSERT_TRUE(u.clicca(f.MemoTESTO));
      ASSERT_TRUE(u.premi(Qt::Key_Home));
      for (int i = 0; i < c.inizioSelezione; ++i) ASSERT_TRUE(u.premi(Qt::Key_Right));
      for (int i = 0; i < c.lunghezzaSelezione; ++i) ASSERT_TRUE(u.premi(Qt::Key_Right, Qt::ShiftModifier));
    }
    // The computed entry of the FATTURE submenu, as the user picks it.
    ASSERT_TRUE(variabile(QStringLiteral("FATTURE"), QStringLiteral("$FATTURE.ALIQUOTAIVA$")));
    EXPECT_EQ(f.MemoTESTO->text(), QString::fromUtf8(c.atteso));
    EXPECT_TRUE(f.ButtonOK->isEnabled());
  }

  // A caption keeps to its 200 characters: a variable that would pass them is refused, the text left whole.
  {
    const QString lungo(190, QLatin1Char('x'));
    EditVariabileForm f(lungo, false);
    ASSERT_TRUE(mostra(f));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il titolo non può superare i 200 caratteri."));
    ASSERT_TRUE(variabile(QStringLiteral("FATTURE"), QStringLiteral("$FATTURE.ALIQUOTAIVA$")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(f.MemoTESTO->text(), lungo);
  }

  // The fee-note kind: FATTURE, INTESTAZIONE and SOGGETTI; computed first, then the fields.
  EditVariabileForm parcella(QStringLiteral("Totale"), false);
  EXPECT_TRUE(parcella.sottomenu(QStringLiteral("SOGGETTI")));
  EXPECT_TRUE(parcella.sottomenu(QStringLiteral("INTESTAZIONE")));
  EXPECT_FALSE(parcella.sottomenu(QStringLiteral("PRATICHE")));
  const QList<QAction*> voci = parcella.sottomenu(QStringLiteral("FATTURE"))->actions();
  ASSERT_GT(voci.size(), 26);
  EXPECT_EQ(voci.at(0)->text(), QStringLiteral("$FATTURE.CALCOLOINPS$"));
  EXPECT_EQ(voci.at(23)->text(), QStringLiteral("$FATTURE.DESCRIZIONESEZIONALE$"));
  EXPECT_TRUE(voci.at(24)->isSeparator());
  // A field entry writes its variable whole.
  const QString campo = voci.at(25)->text();
  ASSERT_TRUE(mostra(parcella));
  ASSERT_TRUE(variabile(QStringLiteral("FATTURE"), campo));
  EXPECT_EQ(parcella.MemoTESTO->text(), QStringLiteral("Totale $FATTURE.") + campo + QLatin1Char('$'));
  fotografia(parcella, QStringLiteral("dialogo-titolo"));
  // The cover kind: PRATICHE and INTESTAZIONE only.
  EditVariabileForm copertina(QString(), true);
  EXPECT_FALSE(copertina.sottomenu(QStringLiteral("FATTURE")));
  EXPECT_FALSE(copertina.sottomenu(QStringLiteral("SOGGETTI")));
  ASSERT_TRUE(copertina.sottomenu(QStringLiteral("PRATICHE")));
  EXPECT_EQ(copertina.sottomenu(QStringLiteral("PRATICHE"))->actions().first()->text(), QStringLiteral("$PRATICHE.DATAARCHIVIO$"));
  EXPECT_EQ(copertina.sottomenu(QStringLiteral("INTESTAZIONE"))->actions().first()->text(), QStringLiteral("$INTESTAZIONE.IBANSPAZIATO$"));

  // "Chiudi" after typing gives the caption back as it was; "OK" the edited one.
  for (const bool conferma : {false, true}) {
    u.quandoAppare([this, conferma] {
      auto* f = qobject_cast<EditVariabileForm*>(u.finestra());
      ASSERT_TRUE(f);
      ASSERT_TRUE(u.clicca(f->MemoTESTO));
      ASSERT_TRUE(u.premi(Qt::Key_End));
      ASSERT_TRUE(u.scrivi(QStringLiteral(" netto")));
      u.clicca(conferma ? QStringLiteral("OK") : QStringLiteral("Chiudi"));
    });
    EXPECT_EQ(EseguiEditVariabile(QStringLiteral("Totale"), false), conferma ? QStringLiteral("Totale netto") : QStringLiteral("Totale"));
    EXPECT_TRUE(u.attendiRisposte());
  }
}

TEST_P(DialoghiDesigner, AlberoAllineaGliElementiScelti) {
  // An element whose container is gone stays reachable, at the top.
  const qint64 orfana = etichetta(M, 800, QStringLiteral("Orfana"), {{QStringLiteral("PADRE"), 9999}});
  TreeInspectorForm f(QStringLiteral("C:\\ARCHIVIO\\") + M, false);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The tree: the panel holds its label, the page the rest; a label shows its caption.
  const QModelIndex p = f.indice(pannello);
  ASSERT_TRUE(p.isValid());
  EXPECT_EQ(p.data().toString(), QStringLiteral("Pannello (%1)").arg(pannello));
  EXPECT_EQ(f.indice(etichettaInterna).parent(), p);
  EXPECT_EQ(f.indice(etichette.at(1)).data().toString(), QStringLiteral("Etichetta (%1) \"Riga 1\"").arg(etichette.at(1)));
  EXPECT_EQ(f.indice(linea).data().toString(), QStringLiteral("Linea (%1)").arg(linea));
  EXPECT_FALSE(f.indice(linea).parent().isValid());
  ASSERT_TRUE(f.indice(orfana).isValid());
  EXPECT_FALSE(f.indice(orfana).parent().isValid());
  // Focusing an element shows its place and size.
  scegli(f, {etichette.at(2)});
  EXPECT_EQ(f.SpinLEFT->value(), 34);
  EXPECT_EQ(f.SpinTOP->value(), 460);
  EXPECT_EQ(f.SpinWIDTH->value(), 122);
  // Leaving an editor that was not changed writes nothing.
  f.SpinLEFT->setFocus();
  f.TreeSTRUTTURA->setFocus();
  EXPECT_FALSE(f.lResult);

  // Three labels get " Sinistro:" 100; their TOP, WIDTH and HEIGHT stay.
  scegli(f, etichette);
  scriviELascia(f, f.SpinLEFT, QStringLiteral("100"));
  EXPECT_TRUE(f.lResult);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(campo(M, etichette.at(i), "LEFT").toInt(), 100);
    EXPECT_EQ(campo(M, etichette.at(i), "TOP").toInt(), 400 + 30 * i);
    EXPECT_EQ(campo(M, etichette.at(i), "WIDTH").toInt(), 120 + i);
  }
  EXPECT_EQ(campo(M, linea, "LEFT").toInt(), 10);
  EXPECT_EQ(campo(M, pannello, "LEFT").toInt(), 100);
  // The selection stays for the next editor; Enter moves on, which leaves the editor.
  f.SpinWIDTH->setFocus();
  f.SpinWIDTH->selectAll();
  QTest::keyClicks(f.SpinWIDTH, QStringLiteral("150"));
  QTest::keyClick(f.SpinWIDTH, Qt::Key_Return);
  EXPECT_TRUE(f.SpinHEIGHT->hasFocus());
  for (const qint64 id : etichette) EXPECT_EQ(campo(M, id, "WIDTH").toInt(), 150);
  EXPECT_EQ(campo(M, linea, "WIDTH").toInt(), 185);
  fotografia(f, QStringLiteral("dialogo-albero"));

  // The cover kind names its parties table.
  EXPECT_EQ(DescrizioneElemento(7, 9, {}, true), QStringLiteral("Tabella riepilogativa delle parti (9)"));
  EXPECT_EQ(DescrizioneElemento(7, 9, {}, false), QStringLiteral("Tabella riepilogativa (9)"));
}

TEST_P(DialoghiDesigner, SostituzioneDeiFont) {
  const qint64 nero = etichetta(M, 700, QStringLiteral("Nero"));
  sql(QStringLiteral("UPDATE ") + M + QStringLiteral(" SET FONTNAME = 'Arial Black' WHERE IDUNICO = ?"), {nero});
  const qint64 memo = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), MemoCampo}, {QStringLiteral("LEFT"), 10},
                                   {QStringLiteral("TOP"), 750}, {QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 90},
                                   {QStringLiteral("FONTNAME"), QStringLiteral("Arial")}});
  // "FONT SELEZIONATO" is the default; the same font twice, or none new, keeps "OK" off.
  {
    ModificaFontForm f(M);
    EXPECT_EQ(f.ComboTIPOLOGIA->currentText(), QStringLiteral("FONT SELEZIONATO"));
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    // The model's own fonts can be chosen even where this computer lacks them.
    ASSERT_GE(f.ComboORIGINARIO->findText(QStringLiteral("Arial Black")), 0);
    f.ComboORIGINARIO->setCurrentText(QStringLiteral("Arial"));
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    f.ComboNUOVO->setCurrentText(QStringLiteral("Arial"));
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    f.ComboNUOVO->setCurrentText(QStringLiteral("Arial Black"));
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    f.ComboTIPOLOGIA->setCurrentIndex(0);
    EXPECT_FALSE(f.ComboORIGINARIO->isEnabled());
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    fotografia(f, QStringLiteral("dialogo-font"));
  }
  // "Arial" exactly becomes "Courier": "Arial Black" and the line stay.
  testsupport::quandoAperto([](QDialog* d) {
    auto* f = qobject_cast<ModificaFontForm*>(d);
    ASSERT_TRUE(f);
    f->ComboORIGINARIO->setCurrentIndex(f->ComboORIGINARIO->findText(QStringLiteral("Arial")));
    f->ComboNUOVO->addItem(QStringLiteral("Courier"));
    f->ComboNUOVO->setCurrentText(QStringLiteral("Courier"));
    f->ButtonOK->click();
  });
  EXPECT_TRUE(EseguiModificaFont(M));
  EXPECT_EQ(campo(M, memo, "FONTNAME").toString(), QStringLiteral("Courier"));
  EXPECT_EQ(campo(M, etichette.first(), "FONTNAME").toString(), QStringLiteral("Courier"));
  EXPECT_EQ(campo(M, nero, "FONTNAME").toString(), QStringLiteral("Arial Black"));
  // "TUTTI I FONT": every named font, never the rows without one.
  testsupport::quandoAperto([](QDialog* d) {
    auto* f = qobject_cast<ModificaFontForm*>(d);
    f->ComboTIPOLOGIA->setCurrentIndex(0);
    f->ComboNUOVO->setCurrentText(QStringLiteral("Arial Black"));
    f->ButtonOK->click();
  });
  EXPECT_TRUE(EseguiModificaFont(M));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + M + QStringLiteral(" WHERE FONTNAME = 'Arial Black'")).toInt(), 6);
  EXPECT_TRUE(campo(M, linea, "FONTNAME").isNull());
  EXPECT_TRUE(campo(M, pannello, "FONTNAME").isNull());
  // "Annulla": false, nothing written.
  testsupport::quandoAperto([](QDialog* d) { qobject_cast<ModificaFontForm*>(d)->ButtonANNULLA->click(); });
  EXPECT_FALSE(EseguiModificaFont(M));
}

TEST_P(DialoghiDesigner, IlDesignerSiRicostruisceEAnnullaLAllineamento) {
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  ASSERT_TRUE(u.attendiFinestra(f.windowTitle()));
  const QString lavoro = f.tabellaLavoro();
  // The tree on the working copy ("Tree" in the tool column): three labels aligned at 100.
  u.quandoAppare([this] {
    auto* t = qobject_cast<TreeInspectorForm*>(u.finestra());
    ASSERT_TRUE(t);
    scegli(*t, etichette);
    scriviELascia(*t, t->SpinLEFT, QStringLiteral("100"));
    u.clicca(QStringLiteral("Chiudi"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Struttura")));
  ASSERT_TRUE(u.attendiRisposte());
  for (const qint64 id : etichette) {
    EXPECT_EQ(campo(lavoro, id, "LEFT").toInt(), 100);
    ASSERT_TRUE(f.vista(id));
    EXPECT_EQ(f.vista(id)->x(), 100);
  }
  EXPECT_EQ(campo(M, etichette.first(), "LEFT").toInt(), 20);  // the model waits for "Salva"
  EXPECT_TRUE(f.lModificato);
  // Views rebuilt: the panel's label is still inside it, and the mover still moves them.
  EXPECT_EQ(f.vista(etichettaInterna)->parentWidget(), f.vista(pannello));
  f.seleziona(f.vista(linea));
  f.Sposta(0, 1);
  EXPECT_EQ(campo(lavoro, linea, "TOP").toInt(), 601);
  EXPECT_TRUE(f.mover().nodo(3)->isVisible());
  f.AnnullaSpostamento();
  // Ctrl+Z gives the alignment back, row and view.
  f.AnnullaSpostamento();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(campo(lavoro, etichette.at(i), "LEFT").toInt(), 20 + 7 * i);
    EXPECT_EQ(f.vista(etichette.at(i))->x(), 20 + 7 * i);
  }
  // The font dialog: every view with the new font.
  u.quandoAppare([this] {
    auto* m = qobject_cast<ModificaFontForm*>(u.finestra());
    ASSERT_TRUE(m);
    m->ComboTIPOLOGIA->setCurrentIndex(0);
    m->ComboNUOVO->addItem(QStringLiteral("Courier"));
    m->ComboNUOVO->setCurrentText(QStringLiteral("Courier"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Carattere")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(campo(lavoro, etichette.first(), "FONTNAME").toString(), QStringLiteral("Courier"));
  EXPECT_EQ(f.vista(etichette.first())->font().family(), QStringLiteral("Courier"));
  // Closed unsaved: "No" to the question leaves the model as it was.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
  ASSERT_TRUE(u.chiudi(&f));
  ASSERT_TRUE(u.attendiRisposte());
}

QUORLEN_SU_OGNI_MOTORE(DialoghiDesigner);

}  // namespace
