// The template archive as a studio reaches it: File > Tabelle > Parcelle > "Schemi di
// parcella ..." to keep the templates (appended, named, duplicated, deleted from the
// list's pop-up), then the fee note's "Importa schema di parcella ..." choosing one.
#include "digitazione/DallAccesso.h"

#include "feenotes/Parcella.h"
#include "feenotes/gestione/SchemiParcelle.h"

#include <QListWidget>

namespace {

class PercorsoSchemi : public prova::DallAccesso {
 protected:
  // The archive's list, on the dialog that is up.
  QListWidget* elenco() {
    auto* f = dynamic_cast<feenotes::SchemiParcelleForm*>(u.finestra());
    return f ? f->GridSCHEMIPARCELLE : nullptr;
  }
  QModelIndex voce(QListWidget* l, const QString& testo) {
    const QList<QListWidgetItem*> v = l->findItems(testo, Qt::MatchExactly);
    return v.isEmpty() ? QModelIndex() : l->model()->index(l->row(v.first()), 0);
  }
  int schemi() { return leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEMIPARCELLE")).toInt(); }
};

TEST_P(PercorsoSchemi, ArchivioComeGestioneEComeScelta) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  // Kept from the tables' menu: no "OK", the template's lines in the editor below.
  u.quandoAppare(
      [&] {
        auto* f = dynamic_cast<feenotes::SchemiParcelleForm*>(u.finestra());
        ASSERT_NE(f, nullptr);
        QListWidget* l = f->GridSCHEMIPARCELLE;
        EXPECT_FALSE(f->ButtonOK->isVisible());
        ASSERT_EQ(l->count(), 0);  // the demonstration has none
        ASSERT_TRUE(u.menuContestuale(l->viewport(), QPoint(40, 20), {QStringLiteral("Appendi")}));
        ASSERT_EQ(l->count(), 1);
        ASSERT_TRUE(u.compila(QStringLiteral("Descrizione schema di parcella:"), QStringLiteral("Base")));
        EXPECT_EQ(l->currentItem()->text(), QStringLiteral("Base"));
        ASSERT_NE(f->editor, nullptr);
        EXPECT_TRUE(f->editor->modoSchema());
        ASSERT_TRUE(u.menuContestuale(l, voce(l, QStringLiteral("Base")), {QStringLiteral("Duplica")}));
        EXPECT_EQ(l->count(), 2);
        ASSERT_NE(l->currentItem(), nullptr);
        EXPECT_EQ(l->currentItem()->text(), QStringLiteral("Copia di Base"));
        u.fotografa(QStringLiteral("schemi-parcella-") + motore());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare lo schema di parcella selezionato"));
        ASSERT_TRUE(u.menuContestuale(l, voce(l, QStringLiteral("Copia di Base")), {QStringLiteral("Elimina")}));
        EXPECT_EQ(l->count(), 1);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Archivio schemi di parcella"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Schemi di parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(schemi(), 1);

  // Chosen from note 1: "OK" shows and takes the current template, whose empty head and
  // no lines replace the note's subject and its two lines.
  ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"))));
  QAbstractItemView* righe = righeDellaParcella();
  ASSERT_NE(righe, nullptr);
  ASSERT_GT(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 1")).toInt(), 0);
  u.quandoAppare(
      [&] {
        QListWidget* l = elenco();
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->count(), 1);
        ASSERT_TRUE(u.cliccaCella(l, voce(l, QStringLiteral("Base"))));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Archivio schemi di parcella"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Sovrascrivere tutti i dati della parcella"));
  // The note is in the journal: rewriting its figures is asked too.
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("è registrata in contabilità"));
  ASSERT_TRUE(u.menuContestuale(righe, righe->model()->index(0, 0), {QStringLiteral("Importa schema di parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 1")).toInt(), 0);
  EXPECT_TRUE(leggi(QStringLiteral("SELECT OGGETTO FROM FATTURE WHERE IDUNICO = 1")).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSchemi);

}  // namespace
