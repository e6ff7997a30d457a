// "Parametri" as a studio reaches it on the demonstration archive: the general
// defaults from File > Tabelle > Parcelle > "Parametri ...", a new note's own from the
// lines' pop-up; an associated studio's rate from "Calcola aliquota" and its
// "Quote cassa previdenza", which the e-invoice wizard opens for the kinds alone.
// Beside them in the same menu, the series, the yearly counters and the archive of
// stock annotations.
#include "PercorsoParcelle.h"

#include "feenotes/Parametri.h"
#include "feenotes/Parcella.h"
#include "feenotes/ParametriParcelle.h"
#include "feenotes/Sezionali.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QWizard>

namespace {

const QString kRitenuta = QStringLiteral("Applica ritenuta d'acconto");
const QString kBancaria = QStringLiteral("Art. 25, Legge 122/2010 e ss.mm.ii (ritenuta bancaria dell'8%)");
const QString kCassa = QStringLiteral("Applica cassa di previdenza");
const QString kAssociato = QStringLiteral("Studio associato");

class PercorsoParametri : public prova::PercorsoParcelle {
 protected:
  feenotes::ParametriForm* parametri() { return dynamic_cast<feenotes::ParametriForm*>(u.finestra()); }
  // The box of that caption clicked until it shows `si`.
  void spunta(const QString& didascalia, bool si) {
    auto* c = qobject_cast<QCheckBox*>(u.pulsante(didascalia));
    ASSERT_NE(c, nullptr) << didascalia.toStdString();
    if (c->isChecked() != si) {
      ASSERT_TRUE(u.clicca(c));
    }
    EXPECT_EQ(c->isChecked(), si) << didascalia.toStdString();
  }
  bool spuntata(const QString& didascalia) {
    auto* c = qobject_cast<QCheckBox*>(u.pulsante(didascalia));
    return c && c->isChecked();
  }
  // One share of "Quote cassa previdenza": rate, quota and kind typed and chosen.
  void quota(int n, const QString& aliquota, const QString& parte, const QString& tipo) {
    QWidget* q = u.finestra();
    auto* a = q->findChild<QLineEdit*>(QStringLiteral("DBCASSA%1_ALIQUOTA").arg(n));
    auto* p = q->findChild<QLineEdit*>(QStringLiteral("DBCASSA%1_QUOTA").arg(n));
    auto* t = q->findChild<QComboBox*>(QStringLiteral("DBCASSA%1_TIPO").arg(n));
    ASSERT_TRUE(a && p && t);
    ASSERT_TRUE(u.compila(a, aliquota));
    ASSERT_TRUE(u.compila(p, parte));
    if (!tipo.isEmpty()) {
      ASSERT_TRUE(u.scegli(t, tipo));
    }
  }
  // In "Parametri": the fund and "Studio associato" ticked, then "Calcola aliquota" with
  // two shares, 5 % on 60 of TC03 and 4 % on 40 of TC04.
  void associatoConDueQuote() {
    spunta(kCassa, true);
    spunta(kAssociato, true);
    u.quandoAppare(
        [=, this] {
          quota(1, QStringLiteral("5"), QStringLiteral("60"), tipo("TC03"));
          quota(2, QStringLiteral("4"), QStringLiteral("40"), tipo("TC04"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Quote cassa previdenza"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Calcola aliquota")));
    ASSERT_TRUE(u.attendiRisposte());
  }
  double parametro(const char* campo) {
    return shared::Arrotonda(2, leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM PARAMETRI")).toDouble());
  }
  // A flag as either engine reads it back.
  bool vero(const char* sql) {
    const QString v = leggi(QString::fromLatin1(sql));
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  }
  static QString tipo(const char* codice) {
    for (const auto& [c, descrizione] : feenotes::TipiCassaPrevidenza())
      if (c == QLatin1String(codice)) return descrizione;
    return {};
  }
};

}  // namespace

// The general defaults: the bank withholding and the ordinary one exclude each other;
// an associated studio computes its rate from its shares (three of 4 %: 33,33 each is
// 99,99 % and refused, 33,34 on the third makes 100 % and a rate of
// 4/100 × (33,33 + 33,33 + 33,34) = 4,00); a single fund needs its kind. The window
// fits the screen: "Chiudi" is clicked where a person sees it.
TEST_P(PercorsoParametri, GeneraliRitenuteCassaEQuote) {
  const QString socio = leggi(QStringLiteral("SELECT REASOCIOUNICO FROM INTESTAZIONE"));
  u.quandoAppare(
      [=, this] {
        feenotes::ParametriForm* f = parametri();
        ASSERT_NE(f, nullptr);
        spunta(kRitenuta, true);
        spunta(kBancaria, true);
        EXPECT_FALSE(spuntata(kRitenuta));
        EXPECT_FALSE(f->controllo(QStringLiteral("ALIQUOTARA"))->isEnabled());
        spunta(kRitenuta, true);
        EXPECT_FALSE(spuntata(kBancaria));
        EXPECT_TRUE(f->controllo(QStringLiteral("ALIQUOTARA"))->isEnabled());

        spunta(kCassa, true);
        spunta(kAssociato, true);
        EXPECT_TRUE(f->SpeedButtonCALCOLAALIQUOTA->isVisible());
        EXPECT_FALSE(f->controllo(QStringLiteral("TIPOCASSA"))->isVisible());
        auto* aliquota = qobject_cast<QLineEdit*>(f->controllo(QStringLiteral("ALIQUOTACASSA")));
        EXPECT_TRUE(aliquota->isReadOnly());
        u.quandoAppare(
            [=, this] {
              quota(1, QStringLiteral("4"), QStringLiteral("33,33"), tipo("TC03"));
              quota(2, QStringLiteral("4"), QStringLiteral("33,33"), tipo("TC03"));
              quota(3, QStringLiteral("4"), QStringLiteral("33,33"), tipo("TC04"));
              u.rispondi(QStringLiteral("OK"),
                         QStringLiteral("La somma delle quote delle aliquote (99,99%) deve essere uguale a 100,00%"));
              ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
              ASSERT_TRUE(u.attendiRisposte());
              EXPECT_EQ(u.titolo(), QStringLiteral("Quote cassa previdenza"));
              u.fotografa(QStringLiteral("quote-cassa-") + motore());
              quota(3, QStringLiteral("4"), QStringLiteral("33,34"), {});
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Quote cassa previdenza"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Calcola aliquota")));
        ASSERT_TRUE(u.attendiRisposte());
        EXPECT_EQ(aliquota->text(), QStringLiteral("4"));

        spunta(kAssociato, false);
        auto* tipoCassa = qobject_cast<QComboBox*>(f->controllo(QStringLiteral("TIPOCASSA")));
        ASSERT_TRUE(tipoCassa && tipoCassa->isVisible());
        ASSERT_TRUE(u.scegli(tipoCassa, tipo("TC04")));
        u.fotografa(QStringLiteral("parametri-generali-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Parametri"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Parametri ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPOCASSA FROM PARAMETRI")), QStringLiteral("TC04"));
  EXPECT_TRUE(vero("SELECT CALCOLARA FROM PARAMETRI"));
  EXPECT_FALSE(vero("SELECT RITENUTABANCARIA FROM PARAMETRI"));
  EXPECT_FALSE(vero("SELECT ASSOCIATO FROM PARAMETRI"));
  EXPECT_EQ(parametro("ALIQUOTACASSA"), 4.0);
  EXPECT_EQ(parametro("CASSA3_QUOTA"), 33.34);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CASSA3_TIPO FROM PARAMETRI")), QStringLiteral("TC04"));
  // The "Socio unico" box was left as shown: the studio's value stays as it was.
  EXPECT_EQ(leggi(QStringLiteral("SELECT REASOCIOUNICO FROM INTESTAZIONE")), socio);
}

// A new note's parameters: the split-payment box puts its sentence at the top of the
// annotation typed before and takes it away again; "Calcola aliquota" asks first here,
// then writes 5 % of 60 + 4 % of 40 = 3,00 + 1,60 = 4,60 into the note and into the
// general parameters.
TEST_P(PercorsoParametri, DocumentoSplitPaymentEAliquota) {
  feenotes::ParcellaForm* p = nuovaParcella();
  ASSERT_NE(p, nullptr) << messaggi();
  const qint64 d = documento;
  auto* nota = p->findChild<QPlainTextEdit*>(QStringLiteral("DBMemoANNOTAZIONI1"));
  ASSERT_NE(nota, nullptr);
  ASSERT_TRUE(u.clicca(nota->viewport()));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Pagamento a 30 giorni")));
  auto annotazioni = [=, this] { return leggi(QStringLiteral("SELECT ANNOTAZIONI FROM FATTURE WHERE IDUNICO = ?"), {d}); };
  const QString split = QString::fromUtf8(feenotes::TestoSplitPayment);

  u.quandoAppare(
      [=, this] {
        ASSERT_NE(parametri(), nullptr);
        spunta(QStringLiteral("Parcella emessa in \"Split Payment\" (art. 17 ter DPR 633/1972)"), true);
        const QString con = annotazioni();
        EXPECT_TRUE(con.startsWith(split)) << con.toStdString();
        EXPECT_TRUE(con.endsWith(QStringLiteral("Pagamento a 30 giorni"))) << con.toStdString();
        spunta(QStringLiteral("Parcella emessa in \"Split Payment\" (art. 17 ter DPR 633/1972)"), false);
        EXPECT_EQ(annotazioni(), QStringLiteral("Pagamento a 30 giorni"));

        u.rispondi(QStringLiteral("Sì"), QStringLiteral("andrà ad influire anche sui parametri generali"));
        associatoConDueQuote();
        u.fotografa(QStringLiteral("parametri-documento-associato-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Parametri"));
  ASSERT_TRUE(voceRighe(p, QStringLiteral("Parametri ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT ALIQUOTACASSA FROM FATTURE WHERE IDUNICO = ?"), {d}).toDouble()),
            4.6);
  EXPECT_EQ(parametro("ALIQUOTACASSA"), 4.6);
  EXPECT_TRUE(vero("SELECT ASSOCIATO FROM PARAMETRI"));
  EXPECT_EQ(annotazioni(), QStringLiteral("Pagamento a 30 giorni"));
}

// An associated studio's shares (5 % on 60 of TC03, 4 % on 40 of TC04, from the
// general "Parametri"), then fee note 1 exported from its register's pop-up (its
// client a private recipient): on the
// wizard's fifth page "Definizione tipologie" opens "Quote cassa previdenza" for the
// kinds alone: the quotas and rates take no typing, the kinds of the two shares in use
// can change, those of the unused third and fourth cannot.
TEST_P(PercorsoParametri, QuoteCassaSoloTipologieDalWizard) {
  u.quandoAppare(
      [=, this] {
        ASSERT_NE(parametri(), nullptr);
        associatoConDueQuote();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Parametri"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Parametri ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(vero("SELECT ASSOCIATO FROM PARAMETRI"));
  // Note 1's client, Fabbri Elisabetta, made a private recipient on her card, as the
  // export asks before it starts.
  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  const QString cognome = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* clienti = u.griglia(cognome);
  ASSERT_NE(clienti, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return clienti->model()->rowCount() > 3; }));
  ASSERT_TRUE(u.cliccaCella(clienti, u.cella(clienti, cognome, QStringLiteral("Fabbri"))));
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
  ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia di cliente per fatturazione elettronica:"), QStringLiteral("Privato")));
  ASSERT_TRUE(u.compila(QStringLiteral(" Codice destinatario (fatturazione elettronica privati):"), QStringLiteral("0000000")));

  QAbstractItemView* g = registroParcelle();
  ASSERT_NE(g, nullptr);
  const QModelIndex nota = u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"));
  ASSERT_TRUE(u.cliccaCella(g, nota));
  bool viste = false;
  u.quandoAppare(
      [=, this, &viste] {
        auto* w = qobject_cast<QWizard*>(u.finestra());
        ASSERT_NE(w, nullptr);
        for (int pagina = 1; pagina <= 4 && w->currentId() < 4; ++pagina) {
          ASSERT_TRUE(u.clicca(QStringLiteral("Avanti")));
        }
        ASSERT_EQ(w->currentId(), 4) << u.fotografa(QStringLiteral("wizard-fermo-") + motore()).toStdString();
        u.quandoAppare(
            [=, this, &viste] {
              QWidget* q = u.finestra();
              auto* quota1 = q->findChild<QLineEdit*>(QStringLiteral("DBCASSA1_QUOTA"));
              auto* aliquota1 = q->findChild<QLineEdit*>(QStringLiteral("DBCASSA1_ALIQUOTA"));
              ASSERT_TRUE(quota1 && aliquota1);
              EXPECT_FALSE(quota1->isEnabled() && !quota1->isReadOnly());
              EXPECT_FALSE(aliquota1->isEnabled() && !aliquota1->isReadOnly());
              for (int n = 1; n <= 4; ++n) {
                auto* t = q->findChild<QComboBox*>(QStringLiteral("DBCASSA%1_TIPO").arg(n));
                ASSERT_NE(t, nullptr) << n;
                EXPECT_EQ(t->isEnabled(), n <= 2) << n;
              }
              viste = true;
              u.fotografa(QStringLiteral("quote-cassa-tipologie-") + motore());
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Quote cassa previdenza"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Definizione tipologie")));
        ASSERT_TRUE(u.attendiRisposte());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Fatturazione Elettronica"));
  ASSERT_TRUE(u.menuContestuale(g, nota, {QStringLiteral("Fatturazione elettronica"), QStringLiteral("Esporta parcella in formato XML ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(viste);
  // The kinds kept, the quotas untouched.
  EXPECT_EQ(parametro("CASSA1_QUOTA"), 60.0);
  EXPECT_EQ(parametro("CASSA2_QUOTA"), 40.0);
}

// A third series named and tagged ("af" is written "AF") becomes the default for
// private parties; series 2 is never offered. Its counters then show as a column of
// their own (the fourth and fifth series, untagged, stay hidden); a year is appended
// from the grid's pop-up, where 2001 and 2100 are refused and 2002 only once; a
// counter typed in is written at once.
TEST_P(PercorsoParametri, SezionaliEProgressivi) {
  const QStringList tabelle{QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle")};
  u.quandoAppare(
      [=, this] {
        auto* s = dynamic_cast<feenotes::TabellaSezionaliForm*>(u.finestra());
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(u.compila(s->findChild<QLineEdit*>(QStringLiteral("TextEditDESC3")), QStringLiteral("Autofatture")));
        ASSERT_TRUE(u.compila(s->findChild<QLineEdit*>(QStringLiteral("TextEditSIGLA3")), QStringLiteral("af")));
        EXPECT_EQ(s->ImageComboBoxSEZIONALE->findData(2), -1);
        ASSERT_TRUE(u.scegli(QStringLiteral("Sezionale di default per fatture a privati:"), QStringLiteral("Autofatture")));
        u.clicca(QStringLiteral("Salva"));
      },
      QStringLiteral("Tabella sezionali"));
  ASSERT_TRUE(u.menu(tabelle + QStringList{QStringLiteral("Sezionali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT SIGLA FROM SEZIONALI WHERE IDUNICO = 3")), QStringLiteral("AF"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDUNICO FROM SEZIONALI WHERE PRDEFAULT = 1")).toInt(), 3);

  const int anni = leggi(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI")).toInt();
  u.quandoAppare(
      [=, this] {
        auto* p = dynamic_cast<feenotes::TabellaProgressiviAnnualiForm*>(u.finestra());
        ASSERT_NE(p, nullptr);
        QTableWidget* g = p->Grid;
        EXPECT_FALSE(g->isColumnHidden(4));
        EXPECT_TRUE(g->isColumnHidden(5));
        EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QStringLiteral("Autofatture"));
        for (const char* anno : {"2001", "2100", "2002", "2002"}) {
          SCOPED_TRACE(anno);
          u.quandoAppare(
              [=, this] {
                u.compila(QStringLiteral("Anno contabile:"), QString::fromLatin1(anno), false);
                u.clicca(QStringLiteral("OK"));
              },
              QStringLiteral("Inserimento nuovo anno contabile"));
          ASSERT_TRUE(u.menuContestuale(g->viewport(), QPoint(40, 10), {QStringLiteral("Appendi nuovo anno contabile")}));
          ASSERT_TRUE(u.attendiRisposte());
        }
        EXPECT_EQ(g->rowCount(), anni + 1);
        const QList<QTableWidgetItem*> righe = g->findItems(QStringLiteral("2002"), Qt::MatchExactly);
        ASSERT_FALSE(righe.isEmpty());
        ASSERT_TRUE(u.scriviCella(g, g->model()->index(righe.first()->row(), 2), QStringLiteral("41")));
        u.fotografa(QStringLiteral("progressivi-annuali-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella progressivi annuali"));
  ASSERT_TRUE(u.menu(tabelle + QStringList{QStringLiteral("Anni contabili e progressivi annuali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2002")).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2002")).toInt(), 41);
}

// The stock annotations kept from the menu (no "Importa", "Chiudi" to leave), then
// chosen beside a new note's annotation: the stored one is imported; a new empty one
// is a choice too, and empties the annotation.
TEST_P(PercorsoParametri, ArchivioAnnotazioni) {
  const QString titolo = QStringLiteral("Archivio \"annotazione parcella\"");

  u.quandoAppare(
      [=, this] {
        u.falliscoSuRifiuto(false);
        EXPECT_EQ(u.pulsante(QStringLiteral("Importa")), nullptr);
        u.falliscoSuRifiuto(true);
        appendiTestoArchivio(QStringLiteral("Pagamento a 60 giorni"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      titolo);
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Annotazioni parcelle ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ANNOTAZIONIPARCELLE WHERE TIPO = 1 AND DESCRIZIONE = ?"),
                  {QStringLiteral("Pagamento a 60 giorni")})
                .toInt(),
            1);

  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  auto* nota = qobject_cast<QAbstractButton*>(u.senzaTesto(QStringLiteral("ButtonPRELEVAANNOTAZIONE")));
  ASSERT_NE(nota, nullptr);
  auto annotazione = [=, this] { return leggi(QStringLiteral("SELECT ANNOTAZIONI FROM FATTURE WHERE IDUNICO = ?"), {documento}); };
  u.quandoAppare(
      [=, this] {
        QAbstractItemView* a = u.griglia(QStringLiteral("Descrizione"));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(u.cliccaCella(a, u.cella(a, QStringLiteral("Descrizione"), QStringLiteral("Pagamento a 60 giorni"))));
        u.clicca(QStringLiteral("Importa"));
      },
      titolo);
  ASSERT_TRUE(u.menuPulsante(nota, {QStringLiteral("Preleva da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(annotazione(), QStringLiteral("Pagamento a 60 giorni"));
  u.quandoAppare(
      [=, this] {
        appendiTestoArchivio({});
        u.clicca(QStringLiteral("Importa"));
      },
      titolo);
  ASSERT_TRUE(u.menuPulsante(nota, {QStringLiteral("Preleva da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(annotazione().isEmpty()) << annotazione().toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoParametri);
