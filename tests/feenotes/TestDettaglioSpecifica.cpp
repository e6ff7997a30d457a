// "Dettaglio specifica" on a line gone from the archive and without the right to
// change lines, with a stand-in calculator; and the text of the other management data.
// The detail on every kind of line, its discounts, VAT code, tariffs, refused expense
// lines, template lines and its two small dialogs are walked from the sign-in.
#include "ArchivioParcelle.h"

#include "RisultatoLavoriPubblici.h"
#include "feenotes/AltriDatiGestionali.h"
#include "feenotes/ChiediTipoSpecifica.h"
#include "feenotes/DettaglioSpecifica.h"
#include "feenotes/Ingressi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using feenotes::DettaglioSpecificaForm;
using prova::cent;
using shared::RisponditoreMessaggi;

namespace {

class DettaglioSpecifica : public prova::ArchivioParcelle {
 protected:
  void TearDown() override {
    feenotes::ingressi() = {};
    ArchivioParcelle::TearDown();
  }

  // The form on a line, shown; the line's key in *id.
  std::unique_ptr<DettaglioSpecificaForm> apri(qint64 doc, qint64 id, bool schema = false) {
    auto f = std::make_unique<DettaglioSpecificaForm>();
    f->nIDParcella = doc;
    f->nIDSpecifica = id;
    f->nOrdine = valore(QStringLiteral("SELECT ORDINE FROM ") +
                            (schema ? QStringLiteral("SCHEMIPARCELLEDETTAGLI") : QStringLiteral("DETTAGLI")) +
                            QStringLiteral(" WHERE IDUNICO = ?"),
                        {id})
                     .toInt();
    f->lSchemaParcella = schema;
    EXPECT_TRUE(f->FormShow());
    f->show();
    return f;
  }
  // A free fee line as "Appendi" adds it.
  qint64 AppendiNuova(qint64 doc) {
    const qint64 id = feenotes::AggiungiSpecifica(dati(), {doc, false}, 1, 0, 0, false);
    EXPECT_GT(id, 0);
    return id;
  }
  QString testoRiga(qint64 id, const char* campo) {
    return valore(QStringLiteral("SELECT ") + QString::fromLatin1(campo) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"),
                  {id})
        .toString();
  }
  double importoRiga(qint64 id, const char* campo) { return cent(testoRiga(id, campo).toDouble()); }
  void imposta(qint64 id, const char* assegna, const QVariantList& valori) {
    QVariantList v = valori;
    v.append(id);
    esegui(QStringLiteral("UPDATE DETTAGLI SET ") + QString::fromLatin1(assegna) + QStringLiteral(" WHERE IDUNICO = ?"), v);
  }
};


}  // namespace

// A line gone from the archive (another workstation deleted it): the message, and the
// editor does not open. The buttons by kind of line are walked from the sign-in.
TEST_P(DettaglioSpecifica, RigaMancante) {
  const qint64 d = documento();
  EXPECT_FALSE(feenotes::EseguiDettaglioSpecifica(d, 1, 999999, false));
  EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("ID non trovato."));
}

TEST_P(DettaglioSpecifica, SenzaDirittoSolaLettura) {
  const qint64 d = documento();
  const qint64 r = riga(d, 100, "22");
  permessi("7777777727777777");
  auto f = apri(d, r);
  EXPECT_TRUE(f->TableDETTAGLI.isReadOnly());
  EXPECT_TRUE(f->DBTextEditCOMPENSOLORDO->isReadOnly());
  int chiamate = 0;
  feenotes::ingressi().tariffario = [&](int, qint64, bool, bool) { return ++chiamate, true; };
  f->CallTariffario(1);
  f->modificaVacazione();
  EXPECT_EQ(chiamate, 0);
  EXPECT_TRUE(shared::RisponditoreInput::titoli().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(DettaglioSpecifica);

// The other management data's text and rows (the dialog is walked from the sign-in).
TEST(AltriDatiGestionali, TestoERighe) {
  const QString due = QStringLiteral("CIG\tLotto 1\t1.234,50\t01/02/2024\r\nNOTA\t\t\t");
  const QList<QStringList> r = feenotes::RigheAltriDati(due);
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[1], (QStringList{QStringLiteral("NOTA"), {}, {}, {}}));
  EXPECT_EQ(feenotes::TestoAltriDati(r), due);
  EXPECT_EQ(feenotes::RigheAltriDati(QStringLiteral("A")).value(0).size(), 4);
  EXPECT_TRUE(feenotes::TestoAltriDati({}).isEmpty());
}
