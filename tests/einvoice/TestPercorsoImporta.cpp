// Received e-invoices dropped from the file manager on the purchases register, as a
// studio imports them (double entry, the demonstration's mode): each document of each
// XML file opens the purchase editor in turn with its supplier, number and lines; a PDF
// is passed over, a file without the supplier's VAT number too, a broken one is told;
// the work tables are gone at the end. A user who may only look at the accounting
// (function 10 cut to view) gets nothing from the drop.
#include "PercorsoEditoriPassivi.h"
#include "digitazione/AccessoConDiritti.h"

#include "einvoice/ImportaFattureRicevute.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QHash>
#include <QTimer>

namespace {

// The public administration's sample files: FPA03 holds two documents of ALPHA SRL (VAT
// 01234567890, which the demonstration lacks), FPR01 one.
const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples");

class PercorsoImporta : public prova::PercorsoEditoriPassivi {
 protected:
  QString file(const QString& nome, const QByteArray& testo) {
    const QString p = cartella.filePath(nome);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size()) << p.toStdString();
    return p;
  }
  static QByteArray esempio(const QString& nome) {
    QFile f(kEsempi + u'/' + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The files dropped on the purchases register: what showed, in order ("editor" and
  // the supplier, number and taxable amount it shows; another box's text to its first
  // line, and its "OK"). Each editor is left by "Annulla" once its `domande` questions
  // ("Continuare?", asked as it shows, before or after it is read) got their "Sì";
  // `*chieste` counts them.
  QStringList lascia(const QStringList& trascinati, int domande = 0, int* chieste = nullptr) {
    QAbstractItemView* registro = registroAcquisti();
    EXPECT_NE(registro, nullptr);
    if (!registro) return {};
    QStringList visti;
    int risposte = 0, daUsare = 0;
    QPointer<DettaglioFatturaPassivaForm> aperto;
    QList<QPointer<QWidget>> risposta;  // the questions answered
    QHash<QWidget*, QString> letti;      // each editor's last document read
    // The editor is left once its questions got their answers and it is on top again,
    // whichever came first.
    QTimer turno;
    turno.setInterval(20);
    QObject::connect(&turno, &QTimer::timeout, [&, this] {
      if (!aperto || daUsare < domande || QApplication::activeModalWidget() != aperto) return;
      daUsare -= domande;
      DettaglioFatturaPassivaForm* f = aperto;
      aperto.clear();
      u.clicca(f->ButtonANNULLA);
    });
    turno.start();
    // Whatever is on top gets its answer; an editor that showed is read first, even
    // when its first question already covers it.
    std::function<void()> guarda = [&, this] {
      u.quandoAppare(guarda);
      if (!aperto)
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* f = qobject_cast<DettaglioFatturaPassivaForm*>(w); f && f->isVisible()) {
            const QString riga = QStringLiteral("editor|%1|%2|%3")
                                     .arg(f->ButtonEditINTESTAZIONE->text().trimmed(), f->TextEditNUMEROFATTURAPASSIVA->text(),
                                          f->TextEditIMPONIBILEIVA->text());
            // An editor left by "Annulla" may still be on show, under load, when the next
            // window is looked for: the same document is read once.
            if (letti.value(f) == riga) continue;
            letti.insert(f, riga);
            visti << riga;
            if (visti.size() == 1) foto(QStringLiteral("importata"));
            aperto = f;
          }
      const QString t = u.testoMessaggio();
      if (t.isEmpty()) return;
      if (!t.contains(QStringLiteral("Continuare?"))) {
        visti << t.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(": "), 1);
        u.clicca(QStringLiteral("OK"));
        return;
      }
      // A question already answered but still on show (the click's close not through
      // yet under load) is answered again, and counted once.
      QWidget* domanda = u.finestra();
      if (!risposta.contains(domanda)) {
        risposta << domanda;
        ++risposte;
        ++daUsare;
      }
      u.clicca(QStringLiteral("Sì"));
    };
    u.quandoAppare(guarda);
    EXPECT_TRUE(u.lasciaFile(registro, trascinati));
    EXPECT_GE(u.lasciaAttese(), 1);  // the watch said after the last window
    if (chieste) *chieste = risposte;
    return visti;
  }
  QTemporaryDir cartella;
};

TEST_P(PercorsoImporta, PiuFileTrascinatiSulRegistroAcquisti) {
  // FPR01 made to come from TELEFONIA ALPINA S.R.L. (VAT 09026815374), a supplier of
  // the demonstration.
  const QByteArray senzaPartitaIva =
      "<?xml version=\"1.0\"?><FatturaElettronica><FatturaElettronicaHeader/></FatturaElettronica>";
  const QStringList trascinati{
      file(QStringLiteral("LOTTO.XML"), esempio(QStringLiteral("IT01234567890_FPA03.xml"))),
      file(QStringLiteral("nota.pdf"), "%PDF-1.4"),
      file(QStringLiteral("rotto.xml"), "<FatturaElettronica><non chiuso>"),
      file(QStringLiteral("senza.xml"), senzaPartitaIva),
      file(QStringLiteral("singola.xml"), esempio(QStringLiteral("IT01234567890_FPR01.xml")).replace("01234567890", "09026815374"))};
  const int documenti = this->documenti();
  // Every document asks twice as its editor shows: the studio (VAT 04812030965) is not
  // the buyer the files name (FPA03 an administration without VAT number, FPR01
  // 09876543210), and the files carry no total (0 against the lines' 25 + 22 % = 30,50;
  // 2.000 + 22 % = 2.440,00; 5 + 22 % = 6,10). The taxable amounts are the lines':
  // 5 + 20 = 25, 2.000 and 5.
  int chieste = 0;
  EXPECT_EQ(lascia(trascinati, 2, &chieste),
            (QStringList{QStringLiteral("editor|ALPHA SRL|12|25,00"), QStringLiteral("editor|ALPHA SRL|456|2.000,00"),
                         QStringLiteral("Impossibile importare il file rotto.xml."),
                         QStringLiteral("editor|TELEFONIA ALPINA S.R.L.|123|5,00")}));
  EXPECT_EQ(chieste, 6);
  EXPECT_EQ(this->documenti(), documenti);  // every editor left by "Annulla"
  for (const char* t : {einvoice::TabellaFornitoreXml, einvoice::TabellaDocumentoXml, einvoice::TabellaRigheXml})
    EXPECT_FALSE(dati().memoryTableExists(QString::fromLatin1(t))) << t;
}

TEST_P(PercorsoImporta, SoloVisioneDellaContabilitaNullaSiApre) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("CONTABILE"), 10, true, false, false))
      << u.messaggi().join(QLatin1Char('|')).toStdString();
  const QStringList visti = lascia({file(QStringLiteral("singola.xml"), esempio(QStringLiteral("IT01234567890_FPR01.xml")))});
  EXPECT_TRUE(visti.isEmpty()) << visti.join(QLatin1Char('|')).toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImporta);

}  // namespace
