// The fee-note designer's own dialogs as a studio works them, on a model made from
// the factory one (File > Tabelle > Parcelle > "Visual designer parcelle ..."): the
// label's caption editor behind its "...", the element tree behind "Struttura" that
// aligns several elements at once (the designer rebuilt after it, the alignment
// undone with Ctrl+Z), and the font replacement behind "Carattere".
#include "PercorsoDesigner.h"

#include "printing/ModelloStampa.h"
#include "printing/designer/AlberoElementi.h"
#include "printing/designer/EditorDidascalia.h"
#include "printing/designer/Mover.h"
#include "printing/designer/SostituzioneFont.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>

using printing::DesignParcellaForm;
using printing::EditVariabileForm;
using printing::ModificaFontForm;
using printing::TreeInspectorForm;

namespace {

class PercorsoDialoghiDesigner : public prova::DalDesigner {
 protected:
  void nelDesigner(const std::function<void(DesignParcellaForm&)>& azione) {
    nelDesignerParcelle(QStringLiteral("DIALOGHI"), QStringLiteral("Dialoghi"), azione);
  }
  // A label made with its tool on a bare spot of the page, then placed, sized and
  // captioned in the inspector; its IDUNICO.
  qint64 nuovaEtichetta(DesignParcellaForm& f, int left, int top, int width, const QString& didascalia) {
    if (!selezionaPagina(f) || !u.doppioClic(f.strumento("SpeedButtonLABEL"))) return 0;
    const qint64 id = ultimo(f.tabellaLavoro());
    if (campo(f.tabellaLavoro(), id, "TIPO").toInt() != printing::Etichetta) return 0;
    if (!u.compila(f.SpinLEFT, QString::number(left)) || !u.compila(f.SpinTOP, QString::number(top)) ||
        !u.compila(f.SpinWIDTH, QString::number(width)) || !u.compila(f.EditCAPTION, didascalia))
      return 0;
    return id;
  }
  // The selected label's caption editor (its "..."); `azione` acts in it.
  void editorTitolo(DesignParcellaForm& f, const std::function<void(EditVariabileForm&)>& azione) {
    u.quandoAppare(
        [&] {
          auto* e = qobject_cast<EditVariabileForm*>(u.finestra());
          ASSERT_NE(e, nullptr);
          azione(*e);
        },
        QStringLiteral("Modifica titolo etichetta"));
    ASSERT_TRUE(u.clicca(f.findChild<QToolButton*>(QStringLiteral("ButtonCAPTION"))));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // A variable picked from the "Variabili" button's menu, its table's submenu first.
  bool variabile(const QString& tabella, const QString& voce) { return u.menuPulsante(QStringLiteral("Variabili"), {tabella, voce}); }
};

// What a variable does to the caption: after a blank when empty or at the end, in place
// of a selection; a caption kept to its 200 characters; the fee-note kind's tables;
// "Chiudi" gives the caption back as it was, "OK" the edited one.
TEST_P(PercorsoDialoghiDesigner, EditorDelTitoloDellEtichetta) {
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
  QStringList sottomenu;
  QStringList voci;
  QString lungoDopo, conCampo, campoScelto;
  QStringList didascalie;
  const QString lungo(190, QLatin1Char('x'));
  nelDesigner([&](DesignParcellaForm& f) {
    const qint64 id = nuovaEtichetta(f, 20, 400, 300, QStringLiteral("Totale"));
    ASSERT_GT(id, 0);
    const auto svuota = [this](EditVariabileForm& e) {
      ASSERT_TRUE(u.clicca(e.MemoTESTO));
      ASSERT_TRUE(u.premi(Qt::Key_End));
      ASSERT_TRUE(u.premi(Qt::Key_Home, Qt::ShiftModifier));
      ASSERT_TRUE(u.premi(Qt::Key_Delete));
    };
    for (const Caso& c : casi) {
      SCOPED_TRACE(c.nome);
      editorTitolo(f, [&](EditVariabileForm& e) {
        EXPECT_FALSE(e.ButtonOK->isEnabled());
        svuota(e);
        ASSERT_TRUE(u.scrivi(QString::fromUtf8(c.testo)));
        if (c.inizioSelezione >= 0) {
          // Selected with the keyboard: Home, the caret moved on, Shift+arrows over the text.
          ASSERT_TRUE(u.premi(Qt::Key_Home));
          for (int i = 0; i < c.inizioSelezione; ++i) ASSERT_TRUE(u.premi(Qt::Key_Right));
          for (int i = 0; i < c.lunghezzaSelezione; ++i) ASSERT_TRUE(u.premi(Qt::Key_Right, Qt::ShiftModifier));
        }
        // The computed entry of the FATTURE submenu, as the user picks it.
        ASSERT_TRUE(variabile(QStringLiteral("FATTURE"), QStringLiteral("$FATTURE.ALIQUOTAIVA$")));
        EXPECT_EQ(e.MemoTESTO->text(), QString::fromUtf8(c.atteso));
        EXPECT_TRUE(e.ButtonOK->isEnabled());
        u.clicca(QStringLiteral("Chiudi"));
      });
    }
    // A caption keeps to its 200 characters: a variable that would pass them is refused, the text left whole.
    editorTitolo(f, [&](EditVariabileForm& e) {
      svuota(e);
      ASSERT_TRUE(u.scrivi(lungo));
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Il titolo non può superare i 200 caratteri."));
      ASSERT_TRUE(variabile(QStringLiteral("FATTURE"), QStringLiteral("$FATTURE.ALIQUOTAIVA$")));
      ASSERT_TRUE(u.attendiRisposte());
      lungoDopo = e.MemoTESTO->text();
      u.clicca(QStringLiteral("Chiudi"));
    });
    // The fee-note kind: FATTURE, INTESTAZIONE and SOGGETTI; computed first, then the
    // fields; a field entry writes its variable whole. Then "Chiudi" after typing, and "OK".
    editorTitolo(f, [&](EditVariabileForm& e) {
      for (const char* t : {"PRATICHE", "INTESTAZIONE", "FATTURE", "SOGGETTI"})
        if (e.sottomenu(QString::fromLatin1(t))) sottomenu << QString::fromLatin1(t);
      if (QMenu* m = e.sottomenu(QStringLiteral("FATTURE")))
        for (QAction* a : m->actions()) voci << (a->isSeparator() ? QStringLiteral("-") : a->text());
      ASSERT_GT(voci.size(), 26);
      campoScelto = voci.at(25);
      ASSERT_TRUE(u.clicca(e.MemoTESTO));
      ASSERT_TRUE(u.premi(Qt::Key_End));
      ASSERT_TRUE(variabile(QStringLiteral("FATTURE"), campoScelto));
      conCampo = e.MemoTESTO->text();
      u.fotografa(QStringLiteral("dialogo-titolo"));
      u.clicca(QStringLiteral("Chiudi"));
    });
    didascalie << campo(f.tabellaLavoro(), id, "CAPTION").toString();
    for (const bool conferma : {false, true}) {
      editorTitolo(f, [&](EditVariabileForm& e) {
        ASSERT_TRUE(u.clicca(e.MemoTESTO));
        ASSERT_TRUE(u.premi(Qt::Key_End));
        ASSERT_TRUE(u.scrivi(QStringLiteral(" netto")));
        u.clicca(conferma ? QStringLiteral("OK") : QStringLiteral("Chiudi"));
      });
      didascalie << campo(f.tabellaLavoro(), id, "CAPTION").toString();
    }
  });
  EXPECT_EQ(lungoDopo, lungo);
  EXPECT_EQ(sottomenu, (QStringList{QStringLiteral("INTESTAZIONE"), QStringLiteral("FATTURE"), QStringLiteral("SOGGETTI")}));
  ASSERT_GT(voci.size(), 26);
  EXPECT_EQ(voci.at(0), QStringLiteral("$FATTURE.CALCOLOINPS$"));
  EXPECT_EQ(voci.at(23), QStringLiteral("$FATTURE.DESCRIZIONESEZIONALE$"));
  EXPECT_EQ(voci.at(24), QStringLiteral("-"));
  EXPECT_EQ(conCampo, QStringLiteral("Totale $FATTURE.") + campoScelto + QLatin1Char('$'));
  // Nothing the closed editors held reached the label; "OK" did.
  EXPECT_EQ(didascalie, (QStringList{QStringLiteral("Totale"), QStringLiteral("Totale"), QStringLiteral("Totale netto")}));
}

// The tree of the working copy: a panel holds its label, the page the rest, a label
// shows its caption; focusing an element shows its place and size, leaving an editor
// unchanged writes nothing; three labels chosen get " Sinistro:" 100 and then a width,
// nothing else. Back in the designer the views are rebuilt where the rows say, the
// mover still moves them (Ctrl+Down), and Ctrl+Z gives the move and then the alignment back.
TEST_P(PercorsoDialoghiDesigner, AlberoAllineaEIlDesignerAnnulla) {
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    // The factory model's first panel that holds something, and what it holds.
    const qint64 figlio = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + lavoro + QStringLiteral(" WHERE PADRE IN (SELECT IDUNICO FROM ") +
                                 lavoro + QStringLiteral(" WHERE TIPO = ?)"),
                                 {printing::Pannello})
                              .toLongLong();
    ASSERT_GT(figlio, 0);
    const qint64 pannello = campo(lavoro, figlio, "PADRE").toLongLong();
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonLINEA")));
    const qint64 linea = ultimo(lavoro);
    ASSERT_EQ(campo(lavoro, linea, "TIPO").toInt(), printing::Linea);
    QList<qint64> etichette;
    for (int i = 0; i < 3; ++i) etichette << nuovaEtichetta(f, 20 + 7 * i, 400 + 30 * i, 120 + i, QStringLiteral("Riga %1").arg(i));
    ASSERT_FALSE(etichette.contains(0));
    const int sinistraLinea = campo(lavoro, linea, "LEFT").toInt();
    QList<int> altezze;
    for (const qint64 id : etichette) altezze << campo(lavoro, id, "HEIGHT").toInt();

    u.quandoAppare(
        [&] {
          auto* t = qobject_cast<TreeInspectorForm*>(u.finestra());
          ASSERT_NE(t, nullptr);
          const QModelIndex p = t->indice(pannello);
          ASSERT_TRUE(p.isValid());
          EXPECT_EQ(p.data().toString(), QStringLiteral("Pannello (%1)").arg(pannello));
          EXPECT_EQ(t->indice(figlio).parent(), p);
          EXPECT_EQ(t->indice(etichette.at(1)).data().toString(), QStringLiteral("Etichetta (%1) \"Riga 1\"").arg(etichette.at(1)));
          EXPECT_EQ(t->indice(linea).data().toString(), QStringLiteral("Linea (%1)").arg(linea));
          EXPECT_FALSE(t->indice(linea).parent().isValid());
          // The fee-note kind names its manual table so, not as the cover's parties table.
          const qint64 totali = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + lavoro + QStringLiteral(" WHERE TIPO = ?"),
                                       {printing::GrigliaManuale})
                                    .toLongLong();
          EXPECT_EQ(t->indice(totali).data().toString(), QStringLiteral("Tabella riepilogativa (%1)").arg(totali));
          // Focusing an element shows its place and size.
          ASSERT_TRUE(u.cliccaCella(t->TreeSTRUTTURA, t->indice(etichette.at(2))));
          EXPECT_EQ(t->SpinLEFT->value(), 34);
          EXPECT_EQ(t->SpinTOP->value(), 460);
          EXPECT_EQ(t->SpinWIDTH->value(), 122);
          // Leaving an editor that was not changed writes nothing.
          ASSERT_TRUE(u.clicca(t->SpinLEFT));
          ASSERT_TRUE(u.cliccaCella(t->TreeSTRUTTURA, t->indice(etichette.at(0))));
          EXPECT_FALSE(t->lResult);
          // The three labels, made one after the other, chosen with Shift+Down.
          ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
          ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
          ASSERT_EQ(t->TreeSTRUTTURA->selectionModel()->selectedIndexes().size(), 3);
          ASSERT_TRUE(u.compila(t->SpinLEFT, QStringLiteral("100")));
          EXPECT_TRUE(t->lResult);
          for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(campo(lavoro, etichette.at(i), "LEFT").toInt(), 100);
            EXPECT_EQ(campo(lavoro, etichette.at(i), "TOP").toInt(), 400 + 30 * i);
            EXPECT_EQ(campo(lavoro, etichette.at(i), "WIDTH").toInt(), 120 + i);
            EXPECT_EQ(campo(lavoro, etichette.at(i), "HEIGHT").toInt(), altezze.at(i));
          }
          EXPECT_EQ(campo(lavoro, linea, "LEFT").toInt(), sinistraLinea);
          // The selection stays for the next editor; Enter moves on, which leaves the editor.
          ASSERT_TRUE(u.compila(t->SpinWIDTH, QStringLiteral("150"), false));
          ASSERT_TRUE(u.premi(Qt::Key_Return));
          EXPECT_TRUE(t->SpinHEIGHT->hasFocus());
          for (const qint64 id : etichette) EXPECT_EQ(campo(lavoro, id, "WIDTH").toInt(), 150);
          EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 185);
          u.fotografa(QStringLiteral("dialogo-albero"));
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Tree inspector"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Struttura")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    for (const qint64 id : etichette) {
      ASSERT_TRUE(f.vista(id));
      EXPECT_EQ(f.vista(id)->x(), 100);
    }
    EXPECT_TRUE(f.lModificato);
    // The model waits for "Salva": the factory's 27 rows, none of the new ones.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM _DIALOGHI")).toInt(), 27);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM _DIALOGHI WHERE CAPTION = 'Riga 0'")).toInt(), 0);
    // Views rebuilt: the panel's label is still inside it, and the mover still moves them.
    ASSERT_TRUE(f.vista(figlio) && f.vista(pannello));
    EXPECT_EQ(f.vista(figlio)->parentWidget(), f.vista(pannello));
    const int top = campo(lavoro, linea, "TOP").toInt();
    QWidget* vl = f.vista(linea);
    ASSERT_TRUE(u.clicca(vl, QPoint(vl->width() / 2, 0)));
    ASSERT_EQ(f.oControlloCorrente, vl);
    ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, linea, "TOP").toInt(), top + 1);
    EXPECT_TRUE(f.mover().nodo(3)->isVisible());
    // Ctrl+Z: the move back; again: the alignment back, row and view.
    ASSERT_TRUE(u.premi(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, linea, "TOP").toInt(), top);
    ASSERT_TRUE(u.premi(Qt::Key_Z, Qt::ControlModifier));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(campo(lavoro, etichette.at(i), "LEFT").toInt(), 20 + 7 * i);
      EXPECT_EQ(f.vista(etichette.at(i))->x(), 20 + 7 * i);
    }
  });
}

// "Carattere": "FONT SELEZIONATO" by default, "OK" off for the same font twice or none
// new; the model's own fonts listed even where this computer lacks them. One font
// replaced exactly (a longer name that begins with it stays), then every named font,
// never a row without one; "Annulla" writes nothing. The views take the new font.
TEST_P(PercorsoDialoghiDesigner, SostituzioneDeiFont) {
  const QString sans = QStringLiteral("DejaVu Sans"), mono = QStringLiteral("DejaVu Sans Mono"), serif = QStringLiteral("Liberation Serif"),
                liberationMono = QStringLiteral("Liberation Mono");
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const auto quanti = [&](const QString& condizione, const QVariantList& v = {}) {
      return valore(QStringLiteral("SELECT COUNT(*) FROM ") + lavoro + QStringLiteral(" WHERE ") + condizione, v).toInt();
    };
    const qint64 conSans = nuovaEtichetta(f, 20, 400, 200, QStringLiteral("Sans"));
    ASSERT_GT(conSans, 0);
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipo:"), sans));
    const qint64 conMono = nuovaEtichetta(f, 20, 430, 200, QStringLiteral("Mono"));
    ASSERT_GT(conMono, 0);
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipo:"), mono));
    ASSERT_EQ(campo(lavoro, conSans, "FONTNAME").toString(), sans);
    ASSERT_EQ(campo(lavoro, conMono, "FONTNAME").toString(), mono);
    const int arial = quanti(QStringLiteral("FONTNAME = 'Arial'")), senza = quanti(QStringLiteral("FONTNAME IS NULL"));
    const int conNome = quanti(QStringLiteral("FONTNAME IS NOT NULL"));
    ASSERT_GT(arial, 0);
    ASSERT_GT(senza, 0);
    const auto carattere = [&](const std::function<void(ModificaFontForm&)>& azione) {
      u.quandoAppare(
          [&] {
            auto* m = qobject_cast<ModificaFontForm*>(u.finestra());
            ASSERT_NE(m, nullptr);
            azione(*m);
          },
          QStringLiteral("Modifica font"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Carattere")));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    };
    carattere([&](ModificaFontForm& m) {
      EXPECT_EQ(m.ComboTIPOLOGIA->currentText(), QStringLiteral("FONT SELEZIONATO"));
      EXPECT_FALSE(m.ButtonOK->isEnabled());
      // The factory model's "Arial" is there, installed or not.
      EXPECT_GE(m.ComboORIGINARIO->findText(QStringLiteral("Arial")), 0);
      ASSERT_TRUE(u.scegli(m.ComboORIGINARIO, sans));
      EXPECT_FALSE(m.ButtonOK->isEnabled());
      ASSERT_TRUE(u.scegli(m.ComboNUOVO, sans));
      EXPECT_FALSE(m.ButtonOK->isEnabled());
      ASSERT_TRUE(u.scegli(m.ComboNUOVO, serif));
      EXPECT_TRUE(m.ButtonOK->isEnabled());
      ASSERT_TRUE(u.scegli(m.ComboTIPOLOGIA, QStringLiteral("TUTTI I FONT")));
      EXPECT_FALSE(m.ComboORIGINARIO->isEnabled());
      EXPECT_TRUE(m.ButtonOK->isEnabled());
      u.fotografa(QStringLiteral("dialogo-font"));
      ASSERT_TRUE(u.scegli(m.ComboTIPOLOGIA, QStringLiteral("FONT SELEZIONATO")));
      // "DejaVu Sans" exactly becomes "Liberation Serif": "DejaVu Sans Mono" and "Arial" stay.
      ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    });
    EXPECT_EQ(campo(lavoro, conSans, "FONTNAME").toString(), serif);
    EXPECT_EQ(f.vista(conSans)->font().family(), serif);
    EXPECT_EQ(campo(lavoro, conMono, "FONTNAME").toString(), mono);
    EXPECT_EQ(quanti(QStringLiteral("FONTNAME = 'Arial'")), arial);
    // "TUTTI I FONT": every named font, never the rows without one.
    carattere([&](ModificaFontForm& m) {
      ASSERT_TRUE(u.scegli(m.ComboTIPOLOGIA, QStringLiteral("TUTTI I FONT")));
      ASSERT_TRUE(u.scegli(m.ComboNUOVO, liberationMono));
      ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    });
    EXPECT_EQ(quanti(QStringLiteral("FONTNAME = ?"), {liberationMono}), conNome);
    EXPECT_EQ(quanti(QStringLiteral("FONTNAME IS NULL")), senza);
    EXPECT_EQ(f.vista(conMono)->font().family(), liberationMono);
    // "Annulla": nothing written.
    carattere([&](ModificaFontForm& m) {
      ASSERT_TRUE(u.scegli(m.ComboTIPOLOGIA, QStringLiteral("TUTTI I FONT")));
      ASSERT_TRUE(u.scegli(m.ComboNUOVO, serif));
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    });
    EXPECT_EQ(quanti(QStringLiteral("FONTNAME = ?"), {liberationMono}), conNome);
  });
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDialoghiDesigner);

}  // namespace
