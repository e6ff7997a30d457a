/*
 * Takes a document through electronic invoicing: one query gives a snapshot of the document and
 * its client, and the command then becomes an operation that either has the wizard write a file or
 * shows, opens or mails the one on disk. The archive folder is derived from recipient type, year
 * and progressive, so the snapshot is read again after registration and after the wizard. The
 * caller supplies the callbacks; an unset one skips its step or ends the command. The folder menu
 * relies on the same snapshot and folder rule for earlier transmissions.
 */
#include "feenotes/gestione/AzioniFatturaPA.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/FileSistema.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace feenotes {

namespace {

// Snapshot of one document joined with its client. It does not follow later changes to the row:
// whoever changes the database must call leggi again.
struct Documento {
  bool trovato = false;
  qint64 numero = 0;
  QDate data;
  qint64 progressivo = 0;
  bool cliente = false;
  bool completi = false;
  QString tipo;  // TIPOFATTURAPA
  QString nome, codiceFiscale, partitaIva;
};

// The LEFT JOIN keeps a document whose client is missing: trovato is then true while cliente and
// completi stay false. A failed query and an unknown id both give trovato false.
Documento leggi(db::Session& dati, qint64 id) {
  Documento d;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.NUMDOCUMENTO, F.DATA, F.PROGRESSIVOINVIO, S.CODICE, S.TIPOFATTURAPA, S.CODICEIPA, "
                          "S.CODICEIPAPRIVATI, S.PEC, S.COGNOME_RAGSOC, S.NOME, S.CODFIS, S.PIVA FROM FATTURE F "
                          "LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE WHERE F.IDUNICO = ?"));
  q.addBind(id);
  if (!q.open() || q.eof()) return d;
  d.trovato = true;
  d.numero = q.value(0).toLongLong();
  d.data = q.value(1).toDate();
  d.progressivo = q.value(2).toLongLong();
  // S.CODICE comes from the joined table, so it is null when CODICECLIENTE matches nobody, even if
  // the document holds a client code.
  d.cliente = !q.value(3).isNull() && q.value(3).toLongLong() > 0;
  d.tipo = q.value(4).toString();
  d.completi = d.cliente && shared::VerificaDestinatarioFatturaPA(d.tipo, q.value(5).toString(), q.value(6).toString(),
                                                                  q.value(7).toString());
  d.nome = QString(q.value(8).toString() + QLatin1Char(' ') + q.value(9).toString()).trimmed();
  d.codiceFiscale = q.value(10).toString().trimmed();
  d.partitaIva = q.value(11).toString().trimmed();
  return d;
}

// The year is that of the document date, not of the transmission, so changing the date of a
// document leads to another folder.
QString cartella(const Documento& d) {
  return shared::CartellaProtocollo(CodiceProtocolloFatturaPA(d.tipo, d.data.year(), d.progressivo));
}

QString domandaRegistrazione(AzioneFatturaPA a) {
  switch (a) {
    case AzioneFatturaPA::Esporta:
      return QStringLiteral("Per esportare la parcella in formato XML è necessario procedere alla registrazione della "
                            "stessa. Continuare?");
    case AzioneFatturaPA::Visualizza:
      return QStringLiteral("Per visualizzare la parcella in formato XML è necessario procedere alla registrazione della "
                            "stessa e alla successiva esportazione del file. Continuare?");
    case AzioneFatturaPA::Cartella:
      return QStringLiteral("Per visualizzare la cartella di archiviazione è necessario procedere alla registrazione della "
                            "parcella e alla successiva esportazione del file. Continuare?");
    default:
      return QStringLiteral("Per inviare la parcella tramite PEC è necessario procedere alla registrazione della stessa e "
                            "alla successiva esportazione in formato XML. Continuare?");
  }
}

// A folder that does not exist is passed over without a message.
void apri(const ContestoFatturaPA& c, const QString& cartellaDoc) {
  if (!cartellaDoc.isEmpty() && QDir(cartellaDoc).exists() && c.apriCartella) c.apriCartella(cartellaDoc);
}

// Chooses the file first and looks for the mailer last, so the user may be asked to pick a file
// before learning that mailing is unavailable. With one candidate no question is asked.
void inviaPec(const Documento& d, qint64 id, const QString& file, const ContestoFatturaPA& c) {
  const QString dir = cartella(d);
  const bool privato = d.tipo == QLatin1String("PR");
  const QStringList candidati = FileInvioPec(dir, file, privato);
  QString scelto;
  if (candidati.size() == 1) {
    scelto = candidati.first();
  } else if (candidati.size() > 1) {
    QStringList nomi;
    for (const QString& f : candidati) nomi.append(QFileInfo(f).fileName());
    const int i = shared::EseguiStringListSelection(nomi, QStringLiteral("Selezionare il file da inviare"), {}, false);
    // Covers a cancelled choice as well as an index outside the list; nothing is sent.
    if (i < 0 || i >= candidati.size()) return;
    scelto = candidati[i];
  }
  if (scelto.isEmpty()) {
    if (d.tipo == QLatin1String("PA")) {
      if (shared::ChiediConferma(QStringLiteral("Il file da inviare tramite PEC deve essere firmato digitalmente e deve "
                                                "avere l'estensione P7M. Aprire la cartella di archiviazione?")))
        apri(c, dir);
    } else if (privato) {
      if (shared::ChiediConferma(QStringLiteral("Nessun file trovato. Aprire la cartella di archiviazione?"))) apri(c, dir);
    }
    return;
  }
  QString testo = d.nome;
  // The tax code wins over the VAT number: the latter is written just when the former is empty,
  // never both.
  if (!d.codiceFiscale.isEmpty()) testo += QStringLiteral("\r\nCodice Fiscale: ") + d.codiceFiscale;
  else if (!d.partitaIva.isEmpty()) testo += QStringLiteral("\r\nPartita IVA: ") + d.partitaIva;
  const auto& mailer = shared::ingressiFatturaElettronica().mailer;
  if (!mailer) {
    shared::MostraMessaggio(QStringLiteral("L'invio tramite PEC non è ancora disponibile in questa versione del programma"));
    return;
  }
  Q_UNUSED(id);
  mailer(scelto, testo, true, 0, QString(), true);
}

}  // namespace

// Any type other than "PR", the empty one included, gets the "PA-" prefix. The progressive is
// padded to six digits but not cut: 12 gives 000012, while 1234567 keeps its seven digits.
QString CodiceProtocolloFatturaPA(const QString& tipoDestinatario, int anno, qint64 progressivo) {
  return (tipoDestinatario == QLatin1String("PR") ? QStringLiteral("PR-") : QStringLiteral("PA-")) + QString::number(anno) +
         QLatin1Char('-') + QStringLiteral("%1").arg(progressivo, 6, 10, QLatin1Char('0'));
}

QStringList FileInvioPec(const QString& dir, const QString& fileCorrente, bool privato) {
  // The signed copy is the current name with ".p7m" appended, so "a.xml" is looked for as
  // "a.xml.p7m". When it exists the folder is not searched and the user has nothing to choose.
  if (!fileCorrente.isEmpty() && QFileInfo::exists(fileCorrente + QStringLiteral(".p7m")))
    return {fileCorrente + QStringLiteral(".p7m")};
  auto cerca = [&](const QString& filtro) {
    QStringList l;
    if (dir.isEmpty()) return l;
    QDirIterator it(dir, {filtro}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) l.append(it.next());
    // QDirIterator promises no order; sorting keeps the choice list stable between calls.
    l.sort();
    return l;
  };
  QStringList l = cerca(QStringLiteral("*.p7m"));
  // A private recipient may take the unsigned file itself.
  if (l.isEmpty() && privato) l = cerca(QStringLiteral("*.xml"));
  return l;
}

QString TestoCartellaAttuale(qint64 progressivo) {
  return progressivo <= 0 ? QStringLiteral("Non presente")
                          : QStringLiteral("Progressivo invio n. ") + QString::number(progressivo) + QStringLiteral(" (Attuale) ...");
}

// Splits on tabs and drops what is not a positive whole number: the fields 10, x, -3 and 11 give
// 10 and 11. Order and duplicates stay as stored.
QList<qint64> ProgressiviPrecedenti(const QString& storico) {
  QList<qint64> l;
  for (const QString& p : storico.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 v = p.trimmed().toLongLong(&ok);
    if (ok && v > 0) l.append(v);
  }
  return l;
}

// The checks run in a fixed order: document found, recipient data complete, number assigned. Only
// then is the operation chosen, starting from NEW and changed when the file of the current
// progressive is on disk.
void EseguiAzioneFatturaPA(db::Session& dati, qint64 id, AzioneFatturaPA azione, const ContestoFatturaPA& c) {
  Documento d = leggi(dati, id);
  if (!d.trovato) return;
  if (!d.completi) {
    shared::MostraMessaggio(QStringLiteral(
        "Per avviare la procedura di esportazione di una fattura elettronica è necessario specificare nei dati "
        "contabili del cliente il \"Codice Univoco ufficio\" (per fatture verso la Pubblica Amministrazione) oppure il "
        "\"Codice destinatario\" o indirizzo PEC (per fatture verso privati)"));
    return;
  }
  // Number 0 marks a document not yet registered. Registration goes through the caller's callback,
  // and a refusal, a missing callback or a false result ends the command.
  if (d.numero == 0) {
    if (!shared::ChiediConferma(domandaRegistrazione(azione), shared::Pulsante::Yes) || !c.registra || !c.registra()) return;
    // Registration changes the row, so the old snapshot is stale. The number is tested again
    // because a true result alone does not prove that one was assigned.
    d = leggi(dati, id);
    if (d.numero == 0) return;
  }
  const auto& fe = shared::ingressiFatturaElettronica();
  QString operazione = QStringLiteral("NEW");
  QString file;
  if (d.progressivo >= 1) {
    file = shared::NomeFileFatturaPA(cartella(d), QString::number(d.progressivo));
    // A progressive whose file is gone from disk leaves the operation at NEW, so even Visualizza,
    // Cartella and InviaPec go through the wizard.
    if (QFileInfo::exists(file)) {
      switch (azione) {
        case AzioneFatturaPA::Visualizza: operazione = QStringLiteral("VIEW"); break;
        case AzioneFatturaPA::Cartella: operazione = QStringLiteral("VIEWDIR"); break;
        case AzioneFatturaPA::InviaPec: operazione = QStringLiteral("INVIAPEC"); break;
        // Esporta with a file already there lets the user decide; without that dialog the file is
        // produced again.
        default: operazione = fe.chiediFatturaPA ? fe.chiediFatturaPA() : QStringLiteral("RENEW");
      }
    }
  }
  if (operazione == QLatin1String("NEW") || operazione == QLatin1String("RENEW")) {
    if (!fe.wizard) {
      shared::MostraMessaggio(QStringLiteral("La fatturazione elettronica non è ancora disponibile in questa versione del programma"));
      return;
    }
    // The second argument is true for NEW and false for RENEW. An empty path in return means there
    // is no file to go on with.
    const QString scritto = fe.wizard(id, operazione == QLatin1String("NEW"));
    if (scritto.isEmpty()) return;
    // Read again so that the mailing step derives the folder from the progressive the row holds
    // after the wizard.
    d = leggi(dati, id);
    // A file below TempPath counts as a trial. The test for an empty TempPath is needed because
    // startsWith is true for an empty prefix, which would turn every file into a trial.
    const bool prova = !shared::TempPath.isEmpty() && scritto.startsWith(shared::TempPath);
    // Viewing the file or its folder brings the question back, so the user can look first and send
    // afterwards. INVIA or any other answer leaves the loop, and without the dialog it is not
    // entered.
    while (fe.chiediFatturaPAInvio) {
      const QString r = fe.chiediFatturaPAInvio(scritto, d.tipo, prova);
      if (r == QLatin1String("INVIA")) {
        inviaPec(d, id, scritto, c);
        break;
      }
      if (r == QLatin1String("VIEW")) {
        if (c.visualizza) c.visualizza(scritto);
      } else if (r == QLatin1String("VIEWDIR")) {
        apri(c, QFileInfo(scritto).absolutePath());
      } else {
        break;
      }
    }
    return;
  }
  if (operazione == QLatin1String("VIEW")) {
    if (c.visualizza) c.visualizza(file);
  } else if (operazione == QLatin1String("VIEWDIR")) {
    apri(c, cartella(d));
  } else if (operazione == QLatin1String("INVIAPEC")) {
    inviaPec(d, id, file, c);
  }
}

// Keeps the recipient type and date of the document and swaps in the older progressive. The folder
// is therefore found by today's type and year, not by values stored with that transmission.
void ApriCartellaPrecedente(db::Session& dati, qint64 documento, qint64 progressivo, const ContestoFatturaPA& c) {
  Documento d = leggi(dati, documento);
  if (!d.trovato || !d.cliente || progressivo <= 0) return;
  d.progressivo = progressivo;
  apri(c, cartella(d));
}

// Can be called at each opening of the menu: entries of the previous call are removed before new
// ones are added. The context is taken by value because a default opener may be filled in and the
// entries keep their own copy.
void PreparaMenuCartelle(QMenu* menu, QAction* attuale, db::Session& dati, qint64 documento, ContestoFatturaPA c) {
  if (!menu) return;
  if (!c.apriCartella) c.apriCartella = [](const QString& d) { shared::ApriUrl(QUrl::fromLocalFile(d)); };
  // actions() returns a copy of the list, so removing entries while looping is fine. Those owned
  // by the menu, separators included, are also deleted; deleteLater puts that off until control is
  // back in the event loop.
  for (QAction* a : menu->actions())
    if (a != attuale) {
      menu->removeAction(a);
      if (a->parent() == menu) a->deleteLater();
    }
  if (attuale && !menu->actions().contains(attuale)) menu->addAction(attuale);
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT PROGRESSIVOINVIO, STORICOINVIOPA FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  // A failed query and a missing document are treated alike: progressive 0 and no history, hence a
  // disabled first entry and no others.
  const bool trovato = q.open() && !q.eof();
  const qint64 progressivo = trovato ? q.value(0).toLongLong() : 0;
  const QList<qint64> precedenti = trovato ? ProgressiviPrecedenti(q.value(1).toString()) : QList<qint64>();
  q.close();
  if (attuale) {
    attuale->setText(TestoCartellaAttuale(progressivo));
    attuale->setEnabled(progressivo > 0);
  }
  if (precedenti.isEmpty()) return;
  menu->addSeparator();
  for (qint64 p : precedenti) {
    auto* a = new QAction(QStringLiteral("Progressivo invio n. ") + QString::number(p) + QStringLiteral(" ..."), menu);
    a->setObjectName(QStringLiteral("MenuItemVIEWDIROLD"));
    a->setData(p);
    menu->addAction(a);
    // The session is captured by reference and must outlive these entries. The other values are
    // copied, so a click still works after this function has returned.
    QObject::connect(a, &QAction::triggered, menu, [&dati, documento, p, c] { ApriCartellaPrecedente(dati, documento, p, c); });
  }
}

}  // namespace feenotes
