#pragma once
// The subjects page over the factory tables on each engine, for the registry's
// prints: the main window's action list, a temporary folder for the PDF files, an
// opener that records which file the program handed to the viewer, the studio's
// letterhead, and the PDF read back through pdf::TestoPdf.

#include "archive/CreaArchivio.h"
#include "elenco_soggetti/Ambiente.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/prints/UscitaStampa.h"

#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace prova {

class Stampe : public Soggetti {
 protected:
  void SetUp() override {
    Soggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    shared::ImpostaOggi(QDate(2026, 5, 4));
    QString errore;
    for (const char* t : {"INTESTAZIONE"})
      ASSERT_EQ(archive::CreaTabelleArchivio(main->SessionDATA, main->SessionSYSTEM, cartellaFile.path(),
                                             QString::fromLatin1(t), false, &errore),
                archive::EsitoCreazione::Eseguita)
          << errore.toStdString();
    if (conta(QStringLiteral("INTESTAZIONE")) == 0) esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('x')"));
    esegui(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA1 = ?"), {QStringLiteral("Studio Tecnico Bassi")});
    azioni = std::make_unique<shared::ElencoAzioni>(nullptr, &shared::NomeAzioneMain, shared::NumeroAzioniMain);
    shared::ImpostaActionListMAIN(azioni.get());
    apri(main->TableGRUPPI, "GRUPPI");
    apri(main->TableLABEL, "LABEL");
    apri(main->TableFATTURE, "FATTURE");
    apri(main->TableRUOLI, "RUOLI");
  }
  void TearDown() override {
    pagina.reset();
    shared::ImpostaActionListMAIN(nullptr);
    azioni.reset();
    shared::ImpostaApritoreUrl(nullptr);
    shared::ImpostaOggi(QDate());
    shared::TempPath.clear();
    Soggetti::TearDown();
  }
  // The subjects page on show, as the main window hosts it.
  subjects::PaginaSoggetti& mostraPagina() {
    main->TableSOGGETTI.refresh();
    pagina = std::make_unique<subjects::PaginaSoggetti>();
    pagina->resize(1000, 640);
    pagina->dopoAccesso();
    pagina->show();
    return *pagina;
  }
  // Selects the page's subjects in this order; with `corrente` that one becomes the current row first.
  void seleziona(subjects::PaginaSoggetti& p, std::initializer_list<qint64> chiavi, qint64 corrente = 0) {
    auto* g = p.GridSOGGETTIDBTableView1;
    if (corrente) g->setCurrentIndex(p.modello()->index(p.modello()->rigaDi(corrente), 0));
    g->selectionModel()->clearSelection();
    for (qint64 k : chiavi)
      g->selectionModel()->select(p.modello()->index(p.modello()->rigaDi(k), 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  void esegui(const QString& sql, const QVariantList& valori = {}) { Soggetti::esegui(sql, valori); }
  void esegui(const char* azione) {
    QAction* a = azioni->perNome(QString::fromLatin1(azione));
    ASSERT_TRUE(a) << azione;
    a->trigger();
  }
  // A document of FATTURE for the subject.
  void documento(qint64 cliente, const char* tipo, const QDate& data, double imponibile, double iva, double totale,
                 double esente = 0, double escluso = 0, double nonImponibile = 0) {
    esegui(QStringLiteral("INSERT INTO FATTURE (CODICECLIENTE, TIPODOCUMENTO, DATA, ANNO, IMPONIBILE_IVA, TOTALEIVA, "
                          "TOTALEDOCUMENTO, TOTALEESENTE, TOTALEESCLUSO, TOTALENONIMPONIBILE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {cliente, QString::fromUtf8(tipo), data, data.year(), imponibile, iva, totale, esente, escluso, nonImponibile});
  }
  // The PDF the program opened last, read back; its pages' texts.
  QStringList pagineAperte(pdf::TestoPdf* pdf = nullptr) {
    QStringList out;
    if (aperti.isEmpty()) return out;
    pdf::TestoPdf proprio;
    pdf::TestoPdf& p = pdf ? *pdf : proprio;
    QString errore;
    EXPECT_TRUE(p.apri(aperti.last(), &errore)) << errore.toStdString();
    for (int i = 1; i <= p.numeroPagine(); ++i) out << p.testoPagina(i, pdf::FormaTesto::Semplice);
    return out;
  }

  QTemporaryDir temp;
  QStringList aperti;
  std::unique_ptr<shared::ElencoAzioni> azioni;
  std::unique_ptr<subjects::PaginaSoggetti> pagina;
};

// The left edge (mm from the page's left) of the first run that is the text, -1 when none.
inline double sinistraMm(const pdf::TestoPdf& p, int pagina, const QString& testo) {
  for (const pdf::Frammento& f : p.frammenti(pagina))
    if (f.testo.trimmed() == testo) return f.sinistra * 25.4 / 72;
  return -1;
}

// A page of the PDF as a picture beside the screenshots, for a person to look at.
inline void salvaPagina(const pdf::TestoPdf& p, int pagina, const char* nome) {
  const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(cartella);
  p.immaginePagina(pagina, 110).save(cartella + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

// Each line with its runs of blanks made one, empty lines dropped.
inline QString righeSemplici(const QString& testo) {
  QStringList out;
  for (const QString& r : testo.split(QStringLiteral("\r\n")))
    if (!r.trimmed().isEmpty()) out << r.simplified();
  return out.join(QStringLiteral("\r\n"));
}

}  // namespace prova
