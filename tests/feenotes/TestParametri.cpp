// "Parametri" in general and document mode, "Quote cassa previdenza" and the
// series and yearly-counter dialogs.
#include "ArchivioParcelle.h"

#include "feenotes/Parametri.h"
#include "feenotes/ParametriParcelle.h"
#include "feenotes/Sezionali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using feenotes::ParametriForm;
using shared::RisponditoreMessaggi;

namespace {

class Parametri : public prova::ArchivioParcelle {
 protected:
  QCheckBox* casella(ParametriForm& f, const char* campo) {
    return qobject_cast<QCheckBox*>(f.controllo(QString::fromLatin1(campo)));
  }
  QVariant parametro(const char* campo) {
    return valore(QStringLiteral("SELECT ") + QString::fromLatin1(campo) + QStringLiteral(" FROM PARAMETRI"));
  }
};

}  // namespace

TEST_P(Parametri, RitenuteECassaGenerali) {
  ParametriForm f(0);
  ASSERT_TRUE(f.FormShow());
  f.show();
  // The bank withholding and the ordinary one exclude each other.
  casella(f, "CALCOLARA")->setChecked(true);
  casella(f, "RITENUTABANCARIA")->setChecked(true);
  EXPECT_FALSE(casella(f, "CALCOLARA")->isChecked());
  EXPECT_FALSE(f.controllo(QStringLiteral("ALIQUOTARA"))->isEnabled());
  casella(f, "CALCOLARA")->setChecked(true);
  EXPECT_FALSE(casella(f, "RITENUTABANCARIA")->isChecked());
  EXPECT_TRUE(f.controllo(QStringLiteral("ALIQUOTARA"))->isEnabled());
  // An associated studio computes its rate; a single fund needs its kind.
  casella(f, "ASSOCIATO")->setChecked(true);
  EXPECT_FALSE(f.SpeedButtonCALCOLAALIQUOTA->isHidden());
  EXPECT_TRUE(f.controllo(QStringLiteral("TIPOCASSA"))->isHidden());
  EXPECT_TRUE(qobject_cast<QLineEdit*>(f.controllo(QStringLiteral("ALIQUOTACASSA")))->isReadOnly());
  casella(f, "ASSOCIATO")->setChecked(false);
  casella(f, "CALCOLACASSA")->setChecked(true);
  auto* tipo = qobject_cast<QComboBox*>(f.controllo(QStringLiteral("TIPOCASSA")));
  tipo->setCurrentIndex(-1);
  shared::ImpostaValoreCampo(f.TablePARAMETRI, QStringLiteral("TIPOCASSA"), QString());
  f.grab().save(QStringLiteral("parametri_generali.png"));
  f.ButtonCHIUDIClick();
  EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Indicare la tipologia della cassa di previdenza."));
  EXPECT_TRUE(f.isVisible());
  tipo->setCurrentIndex(1);
  Q_EMIT tipo->activated(1);
  f.ButtonCHIUDIClick();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(parametro("TIPOCASSA").toString(), QStringLiteral("TC04"));
  EXPECT_TRUE(parametro("CALCOLARA").toBool());
  EXPECT_FALSE(parametro("RITENUTABANCARIA").toBool());
  // The "Socio unico" box was left as shown: the studio's empty value stays empty.
  EXPECT_TRUE(valore(QStringLiteral("SELECT REASOCIOUNICO FROM INTESTAZIONE")).toString().isEmpty());
}

TEST_P(Parametri, SplitPaymentEAliquotaDelDocumento) {
  const qint64 d = documento();
  imposta(d, {{"SPLITPAYMENT", true}, {"ANNOTAZIONI", QStringLiteral("Pagamento a 30 giorni")}});
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, CASSA1_ALIQUOTA = 5, CASSA1_QUOTA = 60, CASSA1_TIPO = 'TC03', "
                        "CASSA2_ALIQUOTA = 4, CASSA2_QUOTA = 40, CASSA2_TIPO = 'TC04'"),
         {true});
  ParametriForm f(d);
  ASSERT_TRUE(f.FormShow());
  // Opening adds the sentence at once, at the top.
  const QString note = valore(QStringLiteral("SELECT ANNOTAZIONI FROM FATTURE WHERE IDUNICO = ?"), {d}).toString();
  EXPECT_TRUE(note.startsWith(QString::fromUtf8(feenotes::TestoSplitPayment))) << note.toStdString();
  EXPECT_TRUE(note.endsWith(QStringLiteral("Pagamento a 30 giorni")));
  casella(f, "SPLITPAYMENT")->setChecked(false);
  EXPECT_EQ(valore(QStringLiteral("SELECT ANNOTAZIONI FROM FATTURE WHERE IDUNICO = ?"), {d}).toString(),
            QStringLiteral("Pagamento a 30 giorni"));
  // "Calcola aliquota" writes the document's rate and the general one: 5 % of 60 + 4 % of 40.
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  testsupport::quandoAperto([](QDialog* q) { q->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
  f.SpeedButtonCALCOLAALIQUOTAClick();
  EXPECT_NEAR(valore(QStringLiteral("SELECT ALIQUOTACASSA FROM FATTURE WHERE IDUNICO = ?"), {d}).toDouble(), 4.6, 1e-9);
  EXPECT_NEAR(parametro("ALIQUOTACASSA").toDouble(), 4.6, 1e-9);
}

TEST_P(Parametri, QuoteCassaPrevidenza) {
  struct Caso {
    const char* nome;
    double quote[3];
    const char* messaggio;  // empty when accepted
  } casi[] = {
      {"terzi esatti", {33.33, 33.33, 33.34}, ""},
      {"manca un centesimo", {33.33, 33.33, 33.33},
       "La somma delle quote delle aliquote (99,99%) deve essere uguale a 100,00%."},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    esegui(QStringLiteral("UPDATE PARAMETRI SET CASSA1_ALIQUOTA = 4, CASSA2_ALIQUOTA = 4, CASSA3_ALIQUOTA = 4, "
                          "CASSA1_TIPO = 'TC03', CASSA2_TIPO = 'TC03', CASSA3_TIPO = 'TC04', CASSA1_QUOTA = ?, "
                          "CASSA2_QUOTA = ?, CASSA3_QUOTA = ?"),
           {c.quote[0], c.quote[1], c.quote[2]});
    feenotes::QuoteCassaPrevForm q(false);
    ASSERT_TRUE(q.FormShow());
    q.show();
    q.ButtonOKClick();
    if (*c.messaggio) {
      EXPECT_EQ(RisponditoreMessaggi::testi().last(), QString::fromUtf8(c.messaggio));
      EXPECT_EQ(q.nResult, -1);
    } else {
      EXPECT_NEAR(q.nResult, 4.0, 1e-9);
    }
  }
  // Only the kinds of the shares in use can change.
  feenotes::QuoteCassaPrevForm t(true);
  ASSERT_TRUE(t.FormShow());
  EXPECT_FALSE(t.findChild<QLineEdit*>(QStringLiteral("DBCASSA1_QUOTA"))->isEnabled());
  EXPECT_TRUE(t.findChild<QComboBox*>(QStringLiteral("DBCASSA1_TIPO"))->isEnabled());
  EXPECT_FALSE(t.findChild<QComboBox*>(QStringLiteral("DBCASSA4_TIPO"))->isEnabled());
  t.grab().save(QStringLiteral("quote_cassa.png"));
}

TEST(Sezionali, EsempioEAnno) {
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(1, 1, QStringLiteral("PA"), 2026), QStringLiteral(" Es. 1/PA/PA"));
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(2, 1, QStringLiteral("PA"), 2019), QStringLiteral(" Es. 1/2019/PA"));
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(1, 0, QString(), 2019), QStringLiteral(" Es. 1"));
  int anno = 0;
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("2001"), &anno));
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("2100"), &anno));
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("20x2"), &anno));
  ASSERT_TRUE(feenotes::AnnoContabileValido(QStringLiteral(" 2002 "), &anno));
  EXPECT_EQ(anno, 2002);
}

TEST_P(Parametri, SezionaliEProgressivi) {
  esegui(QStringLiteral("UPDATE SEZIONALI SET SIGLA = 'AF', DESCRIZIONE = 'Autofatture' WHERE IDUNICO = 3"));
  esegui(QStringLiteral("UPDATE SEZIONALI SET PRDEFAULT = 1 WHERE IDUNICO = 2"));
  {
    feenotes::TabellaSezionaliForm s;
    // Series 2 is never offered as the default for private parties.
    EXPECT_EQ(s.ImageComboBoxSEZIONALE->findData(2), -1);
    EXPECT_EQ(s.ImageComboBoxSEZIONALE->currentData().toInt(), 1);
    EXPECT_NE(s.ImageComboBoxSEZIONALE->findData(3), -1);
    s.ImageComboBoxSEZIONALE->setCurrentIndex(s.ImageComboBoxSEZIONALE->findData(3));
    ASSERT_TRUE(s.salva());
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT IDUNICO FROM SEZIONALI WHERE PRDEFAULT = 1")).toInt(), 3);
  feenotes::TabellaProgressiviAnnualiForm p;
  p.show();
  EXPECT_FALSE(p.Grid->isColumnHidden(4));  // series 3 is in use
  EXPECT_TRUE(p.Grid->isColumnHidden(5));
  EXPECT_EQ(p.Grid->horizontalHeaderItem(4)->text(), QStringLiteral("Autofatture"));
  const int prima = p.Grid->rowCount();
  for (const char* anno : {"2001", "2100", "2002", "2002"}) {
    shared::RisponditoreInput::accoda({QString::fromLatin1(anno)});
    p.appendiAnno();
  }
  EXPECT_EQ(p.Grid->rowCount(), prima + 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2002")).toInt(), 1);
  // A counter typed in is written at once.
  p.Grid->item(0, 2)->setText(QStringLiteral("41"));
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2002")).toInt(), 41);
  p.grab().save(QStringLiteral("progressivi_annuali.png"));
}

QUORLEN_SU_OGNI_MOTORE(Parametri);
