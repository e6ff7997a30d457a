// The industrial experts' calculator driven as a user would, on each engine: every
// item of the shipped PERTARIFFE reaches its page (each page saved as a picture), a
// fee priced, imported into a fee note and reopened with its inputs, the mine rows
// kept by the line, the missing-figures message on the factory tables, and bad input
// typed into the real widgets. Limits, rates and entries are TEST DATA written here.
#include "ProvaTariffari.h"

#include "feenotes/Ingressi.h"
#include "feenotes/RigheSorelle.h"
#include "feenotes/RisultatiTariffa.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Utente.h"
#include "tariffs/PaginePeriti.h"
#include "tariffs/TariffarioPeriti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSet>
#include <QTest>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using shared::RisponditoreMessaggi;
using tariffs::TariffarioPeritiForm;

namespace {

class Periti : public prova::ProvaCollegata {
 protected:
  void SetUp() override {
    ProvaCollegata::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RisponditoreMessaggi::azzera();
  }
  QString ultimoMessaggio() const {
    return RisponditoreMessaggi::testi().isEmpty() ? QString() : RisponditoreMessaggi::testi().last();
  }
  bool calcolatore(qint64 id, bool nuovo, std::function<void(TariffarioPeritiForm*)> azione) {
    return apri<TariffarioPeritiForm>([=] { return feenotes::CallTariffario(3, id, nuovo, false); }, azione);
  }
  // TEST DATA: 3.E00 with 5,000 at 4 % and 20,000 at 3 %.
  void contabilita() {
    sistemaSql(QStringLiteral("INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.E00.01', 5000)"));
    sistemaSql(QStringLiteral("INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.E00.02', 20000)"));
    sistemaSql(QStringLiteral("INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.E00.01.01', 0, 4)"));
    sistemaSql(QStringLiteral("INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.E00.01.02', 0, 3)"));
  }
  // TEST DATA: 3.P01 at 2.00 per unit, item 122's surcharges 20 % and 10 %.
  void cave() {
    sistemaSql(QStringLiteral("INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.P01.01', 1000000)"));
    sistemaSql(QStringLiteral("INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.P01.01.01', 2, 0)"));
    sistemaSql(QStringLiteral("INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, PERC, PERCAUM) VALUES (122, 1, 'Cava di prova', 10, 20)"));
  }
  bool modifica(qint64 riga, std::function<void(TariffarioPeritiForm*)> azione) { return calcolatore(riportaRiga(riga), false, azione); }
  qint64 importa() {
    QString e;
    const qint64 riga = feenotes::ImportaRisultatoTariffa(dati(), {documento(), false}, feenotes::ingressi().risultati(), &e);
    EXPECT_GT(riga, 0) << e.toStdString();
    return riga;
  }
  QVariant diRiga(qint64 riga, const char* campo) {
    return db::scalar(dati(), QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"),
                      {riga});
  }
};

QStackedWidget* pagine(QWidget* f) { return figlio<QStackedWidget>(f, "PageControlTARIFFARIO"); }
// Typed key by key, as a user types.
void digita(QWidget* f, const char* nome, const QString& testo) {
  auto* e = figlio<QLineEdit>(f, nome);
  e->clear();
  QTest::keyClicks(e, testo);
}

TEST_P(Periti, OgniVoceRaggiungeLaSuaPagina) {
  ASSERT_EQ(tariffs::PaginePeriti().size(), 101);
  struct V {
    int id, padre;
    bool figli;
  };
  QVector<V> voci;
  db::Query q(&sistemaSessione());
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, (SELECT COUNT(*) FROM PERTARIFFE F WHERE F.PADRE = T.IDUNICO) FROM PERTARIFFE T "
                          "ORDER BY IDUNICO"));
  ASSERT_TRUE(q.open());
  for (; !q.eof(); q.next()) voci.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() > 0});
  ASSERT_EQ(voci.size(), 122);
  calcolatore(0, true, [&](TariffarioPeritiForm* f) {
    QSet<int> viste;
    for (const V& v : voci) {
      SCOPED_TRACE(v.id);
      ASSERT_TRUE(f->selezionaVoce(v.id));
      const int attesa = tariffs::PaginaVocePeriti(v.id, v.padre, v.figli);
      EXPECT_EQ(pagine(f)->currentIndex(), attesa);
      EXPECT_EQ(pagine(f)->currentWidget()->objectName(), tariffs::PaginePeriti().at(attesa).nome);
      if (!viste.contains(attesa)) {
        viste.insert(attesa);
        prova::fotografa(f, pagine(f), QStringLiteral("periti"));
      }
    }
    // A new calculation starts with the partial engagement ticked.
    ASSERT_TRUE(f->selezionaVoce(9));
    EXPECT_TRUE(figlio<QCheckBox>(f, "cxDBCheckBoxMAGGINCARICOPARZIALE")->isChecked());
  });
}

// Item 3 on 30,000.00, repairs, 25 % urgency, increases one after the other:
// 950 x 1.20 x 1.25; imported, reopened with its inputs, imported again unchanged.
TEST_P(Periti, ContabilitaImportataERiaperta) {
  contabilita();
  esegui(QStringLiteral("UPDATE PARAMETRI SET TOTINCR = ?"), {true});
  ASSERT_TRUE(calcolatore(0, true, [](TariffarioPeritiForm* f) {
    ASSERT_TRUE(f->selezionaVoce(3));
    EXPECT_EQ(pagine(f)->currentWidget()->objectName(), QStringLiteral("TabSheetCONTABILITA"));
    digita(f, "cxDBTextEditIMPORTOCONTABILITA", QStringLiteral("30000"));
    auto* tipo = figlio<QComboBox>(f, "cxDBComboBoxTIPOLAVORICONTABILITA");
    tipo->setCurrentIndex(tipo->findText(QStringLiteral("Riparazioni e trasformazioni")));
    f->ComboClick(tipo);
    premi(f, "cxDBCheckBoxURGENZA");
    figlio<QDoubleSpinBox>(f, "cxDBSpinEditURGENZA")->setValue(25);
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("1.425,00 "));
    prova::fotografa(f, pagine(f), QStringLiteral("periti-calcolata"));
    premi(f, "ButtonIMPORTA");
  }));
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 3);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), 3);
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 1425.00);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("URGENZA")).toDouble(), 25);
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE2")).toString(), QStringLiteral("Riparazioni e trasformazioni"));
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString().split(QStringLiteral("\r\n")),
            QStringList({QStringLiteral("Onorario applicabile: 950,00"), QString(), QStringLiteral("Aumento per tipologia dei lavori: 20%"),
                         QStringLiteral("Aumento per urgenza: 25%"), QString()}));
  const qint64 riga = importa();
  EXPECT_EQ(diRiga(riga, "TIPO").toInt(), 3);
  EXPECT_DOUBLE_EQ(cent(diRiga(riga, "COMPENSOLORDO").toDouble()), 1425.00);
  // The item's urgency changed since: the line brings its own back.
  sistemaSql(QStringLiteral("UPDATE PERTARIFFE SET PERC2 = 0 WHERE IDUNICO = 3"));
  ASSERT_TRUE(modifica(riga, [](TariffarioPeritiForm* f) {
    EXPECT_EQ(f->voceCorrente(), 3);
    EXPECT_EQ(totale(f), QStringLiteral("1.425,00 "));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditIMPORTOCONTABILITA")->text(), QStringLiteral("30.000,00"));
    EXPECT_EQ(figlio<QComboBox>(f, "cxDBComboBoxTIPOLAVORICONTABILITA")->currentText(), QStringLiteral("Riparazioni e trasformazioni"));
    EXPECT_TRUE(figlio<QCheckBox>(f, "cxDBCheckBoxURGENZA")->isChecked());
    prova::fotografa(f, pagine(f), QStringLiteral("periti-riaperta"));
    premi(f, "ButtonIMPORTA");
  }));
  EXPECT_DOUBLE_EQ(cent(risultati().value(QStringLiteral("TOTALE")).toDouble()), 1425.00);
}

// Item 122 with three mine rows of 10, 20 and 30 typed through the grid's editor (each
// way a person opens it): 2 x q x q each, 2,800.00, + 20 %.
TEST_P(Periti, MineRiaperteConLaRiga) {
  cave();
  ASSERT_TRUE(calcolatore(0, true, [](TariffarioPeritiForm* f) {
    ASSERT_TRUE(f->selezionaVoce(122));
    testsupport::Utente u;
    ASSERT_TRUE(u.compila(QStringLiteral("Mine (n°):"), QStringLiteral("3")));
    auto* g = qobject_cast<shared::VistaGriglia*>(u.griglia(QStringLiteral("Quantità di roccia (m³)")));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 3);
    const testsupport::Utente::Avvio avvii[] = {testsupport::Utente::Avvio::DoppioClic, testsupport::Utente::Avvio::F2,
                                                testsupport::Utente::Avvio::Digitando};
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(u.scriviCella(g, g->model()->index(i, 1), QString::number(10 * (i + 1)), avvii[i], i == 1 ? Qt::Key_Tab : Qt::Key_Return));
    premi(f, "cxDBCheckBoxVOLATESOTT");
    premi(f, "ButtonIMPORTA");
  }));
  EXPECT_DOUBLE_EQ(cent(risultati().value(QStringLiteral("TOTALE")).toDouble()), 3360.00);
  EXPECT_EQ(risultati().value(QStringLiteral("DESCRIZIONE2")).toString(), QStringLiteral("Volate in sotterraneo"));
  const qint64 riga = importa();
  EXPECT_FALSE(diRiga(riga, "MEMO2").toString().isEmpty());
  modifica(riga, [](TariffarioPeritiForm* f) {
    EXPECT_EQ(f->voceCorrente(), 122);
    auto* g = figlio<shared::VistaGriglia>(f, "cxGridBILANCIO");
    ASSERT_EQ(g->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(g->model()->index(i, 1).data(Qt::EditRole).toDouble(), 10.0 * (i + 1)) << i;
    EXPECT_EQ(totale(f), QStringLiteral("3.360,00 "));
    // Moving away resets the rows; coming back restores the line's.
    ASSERT_TRUE(f->selezionaVoce(123));
    EXPECT_EQ(figlio<shared::VistaGriglia>(f, "cxGridGALLERIE")->model()->rowCount(), 0);
    ASSERT_TRUE(f->selezionaVoce(122));
    EXPECT_EQ(g->model()->rowCount(), 3);
  });
}

// Item 43 with two of its four services ticked (TEST DATA rates 10, 20, 30, 40):
// 10 workers, 3 work places: (10 x 5 + 10) + (20 x 3 + 20 / 2) = 130.00; the line
// brings both ticks back.
TEST_P(Periti, SpunteRiaperteConLaRiga) {
  int ordine = 0;
  for (const char* d : {"Valutazione dei rischi", "Piano di emergenza", "Formazione", "Consulenza"})
    sistemaSql(QStringLiteral("INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO3) VALUES (43, ?, ?, ?, ?)"),
               {++ordine, QString::fromLatin1(d), 10.0 * ordine, 10.0 * ordine});
  ASSERT_TRUE(calcolatore(0, true, [](TariffarioPeritiForm* f) {
    ASSERT_TRUE(f->selezionaVoce(43));
    auto* l = figlio<QListWidget>(f, "cxCheckListBoxLEGGE626");
    ASSERT_EQ(l->count(), 4);
    for (int i : {0, 1}) l->item(i)->setCheckState(Qt::Checked);
    digita(f, "cxDBTextEditPARTE1", QStringLiteral("10"));
    digita(f, "cxDBTextEditPARTE2", QStringLiteral("3"));
    premi(f, "ButtonIMPORTA");
  }));
  EXPECT_DOUBLE_EQ(cent(risultati().value(QStringLiteral("TOTALE")).toDouble()), 130.00);
  EXPECT_EQ(risultati().value(QStringLiteral("DESCRIZIONE2")).toString(), QStringLiteral("Valutazione dei rischi\r\nPiano di emergenza"));
  const qint64 riga = importa();
  modifica(riga, [](TariffarioPeritiForm* f) {
    EXPECT_EQ(f->voceCorrente(), 43);
    auto* l = figlio<QListWidget>(f, "cxCheckListBoxLEGGE626");
    ASSERT_EQ(l->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l->item(i)->checkState() == Qt::Checked, i < 2) << i;
    EXPECT_EQ(totale(f), QStringLiteral("130,00 "));
  });
}

// The hourly rate of item 1 is the studio's: shown read-only at level 1 of the fee
// notes, changed (and the row marked as the studio's) at level 3.
TEST_P(Periti, TariffeDelloStudioSoloConIlDiritto) {
  sistemaSql(QStringLiteral("INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO2) VALUES (1, 1, 'Perito', 30, 20)"));
  auto tariffaOraria = [this](bool solaLettura) {
    calcolatore(0, true, [solaLettura](TariffarioPeritiForm* f) {
      ASSERT_TRUE(f->selezionaVoce(1));
      auto* l = figlio<QListWidget>(f, "cxDBListBoxVACAZIONE");
      ASSERT_EQ(l->count(), 1);
      l->setCurrentRow(0);
      f->ListaClick(l);
      auto* tariffa = figlio<QLineEdit>(f, "cxDBTextEditTARIFFAORARIA");
      EXPECT_EQ(tariffa->isReadOnly(), solaLettura);
      if (tariffa->isReadOnly()) return;
      digita(f, "cxDBTextEditTARIFFAORARIA", QStringLiteral("35"));
      digita(f, "cxDBTextEditORE", QStringLiteral("2"));
      premi(f, "SpeedButtonCALCOLA");
      EXPECT_EQ(totale(f), QStringLiteral("70,00 "));
    });
  };
  auto tariffa = [this](const char* campo) {
    return db::scalar(sistemaSessione(), QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM PERVOCI WHERE IDTARIFFA = 1"));
  };
  permessi("7777777717777777");
  tariffaOraria(true);
  EXPECT_DOUBLE_EQ(tariffa("IMPORTO1").toDouble(), 30);
  permessi("7777777777777777");
  tariffaOraria(false);
  EXPECT_DOUBLE_EQ(tariffa("IMPORTO1").toDouble(), 35);
  EXPECT_TRUE(tariffa("PERSONALIZZATO").toBool());
}

// On the factory tables item 3 lacks 3.E00: the rule of the other tariffs, nothing written.
TEST_P(Periti, TabellaDiFabbricaMancante) {
  const QString titolo =
      db::scalar(sistemaSessione(), QStringLiteral("SELECT TITOLO FROM PERTARIFFE WHERE IDUNICO = 3")).toString();
  calcolatore(0, true, [](TariffarioPeritiForm* f) {
    ASSERT_TRUE(f->selezionaVoce(3));
    scrivi(f, "cxDBTextEditIMPORTOCONTABILITA", QStringLiteral("30000"));
    premi(f, "ButtonIMPORTA");
  });
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Tariffa non disponibile: mancano i valori della tabella E00 per ") + titolo + QLatin1Char('.'));
  EXPECT_TRUE(risultati().isEmpty());
}

// Letters in an amount and an impossible ISTAT date, typed: an Italian message, the
// text kept as typed, and the next "Calcola" computes.
TEST_P(Periti, ImmissioniErrate) {
  contabilita();
  calcolatore(0, true, [this](TariffarioPeritiForm* f) {
    ASSERT_TRUE(f->selezionaVoce(25));
    auto* importo = figlio<QLineEdit>(f, "cxDBTextEditIMPORTOPERIZIE");
    importo->setFocus();
    importo->clear();
    QTest::keyClicks(importo, QStringLiteral("abc"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_FALSE(ultimoMessaggio().isEmpty());
    EXPECT_EQ(importo->text(), QStringLiteral("abc"));
    RisponditoreMessaggi::azzera();
    ASSERT_TRUE(f->selezionaVoce(30));
    auto* data = figlio<QLineEdit>(f, "cxDateEditISTAT");
    data->clear();
    QTest::keyClicks(data, QStringLiteral("31/02/2020"));
    premi(f, "SpeedButtonCALCOLA");
    // The date editor's own message, the text kept for the user to mend.
    EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("«31/02/2020» non è una data valida")))
        << ultimoMessaggio().toStdString();
    EXPECT_EQ(data->text(), QStringLiteral("31/02/2020"));
    RisponditoreMessaggi::azzera();
    ASSERT_TRUE(f->selezionaVoce(3));
    auto* c = figlio<QLineEdit>(f, "cxDBTextEditIMPORTOCONTABILITA");
    c->clear();
    QTest::keyClicks(c, QStringLiteral("30000"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("1.140,00 "));  // 950.00 + 20 % for the first kind of works
    EXPECT_EQ(ultimoMessaggio(), QString());
  });
}

QUORLEN_SU_OGNI_MOTORE(Periti);

}  // namespace
