// The event editor as a studio meets it: the deadline of practice 0002/2018 on
// 19 October double-clicked in the day view, its program fields shown (the practice,
// the step's code, its activity, the "Prestazioni" button), a new subject typed and
// "Privato" ticked, saved with its link to the step untouched.
#include "PercorsoAgenda.h"

#include "agenda/editor/EditorEvento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class PercorsoEditori : public prova::PercorsoAgenda {};

const QString kVoltura = QStringLiteral("Esame attività (Pratica 0002/2018) - Presentazione della domanda di voltura");

}  // namespace

TEST_P(PercorsoEditori, CampiDelProgrammaCaricatiESalvati) {
  ASSERT_TRUE(giorno(QDate(2018, 10, 19)));
  agenda::SchedulerControlEvent* voltura = mostrato(kVoltura);
  ASSERT_NE(voltura, nullptr);
  const QRect r = pagina->Scheduler1->rettangoloEvento(voltura);
  ASSERT_FALSE(r.isEmpty());
  u.quandoAppare(
      [=, this] {
        auto* f = qobject_cast<agenda::EditorEventoForm*>(u.finestra());
        if (!f) {
          ADD_FAILURE() << "no event editor";
          return;
        }
        u.fotografa(QStringLiteral("editor-evento"));
        EXPECT_EQ(f->teSubject->text(), kVoltura);
        EXPECT_EQ(f->teLocation->text(), QStringLiteral("UdT (CATASTO)"));
        EXPECT_FALSE(f->cxCheckBoxDONE->isChecked());
        EXPECT_FALSE(f->cxCheckBoxPRIVATO->isChecked());
        EXPECT_EQ(f->cxImageComboBoxCATEGORIE->currentText(), QString());
        EXPECT_EQ(f->cxButtonEditPRATICA->text(), QStringLiteral("0002/2018"));
        EXPECT_EQ(f->cxButtonEditIDLINK->text(), QStringLiteral("ITER.47"));
        EXPECT_TRUE(f->SpeedButtonSPESE->isVisible());
        EXPECT_TRUE(f->cxButtonEditPRATICA->isEnabled());
        EXPECT_FALSE(f->cxMemoATTIVITA->toPlainText().isEmpty());
        u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Presentazione della voltura"));
        u.clicca(QStringLiteral("Privato"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Evento"));
  // The day opens on the working hours: the all-day strip is the one pinned at the top.
  const int cima = pagina->ScrollScheduler->verticalScrollBar()->value();
  ASSERT_TRUE(u.doppioClic(pagina->Scheduler1, r.center() + QPoint(0, cima)));
  ASSERT_TRUE(u.attendiRisposte());
  const auto campo = [&](const char* nome) { return leggi(QStringLiteral("SELECT %1 FROM SCHEDULER WHERE ID = 2").arg(QLatin1String(nome))); };
  EXPECT_EQ(campo("CAPTION"), QStringLiteral("Presentazione della voltura"));
  EXPECT_EQ(campo("CASE WHEN PRIVATE THEN 1 ELSE 0 END"), QStringLiteral("1"));
  EXPECT_EQ(campo("COALESCE(CATEGORIA, '')"), QString());
  EXPECT_EQ(campo("LABELCOLOR"), QStringLiteral("536870912"));
  EXPECT_EQ(campo("TIPOLINK"), QStringLiteral("6"));
  EXPECT_EQ(campo("IDLINK"), QStringLiteral("47"));
  EXPECT_EQ(campo("IDLINK2"), QStringLiteral("2"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoEditori);
