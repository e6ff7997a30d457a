/*
 * Keeps three small services of the main window. The history routines turn a tab-separated string
 * into a list, change the list and join it again, so nothing is stored between calls. The mail
 * routines count unread rows for the signed-in user and write the count on the navigation link,
 * which also remembers it for the next comparison. The invoice viewer works on a copy in a new
 * folder: it settles the style sheet reference, writes the copy, puts the sheet and the
 * attachments beside it, then opens the result.
 */
#include "shared/servizi/ServiziMain.h"

#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>
#include <QTemporaryDir>

namespace shared {

QStringList VociCronologia(const QString& elenco) { return elenco.split(QLatin1Char('\t'), Qt::SkipEmptyParts); }

namespace {
// Ends each entry with a tab, the last one too: A and B give "A\tB\t", and an empty list gives an
// empty string. VociCronologia skips the empty part after the last tab, so the two undo each
// other.
QString componi(const QStringList& voci) {
  QString t;
  for (const QString& v : voci) t += v + QLatin1Char('\t');
  return t;
}
}  // namespace

// The duplicate test ignores case: with "C:\Dati" in the list, "c:\dati" is not added and the
// stored spelling and position stay. New entries go to the end.
QString AggiungiACronologia(const QString& voce, const QString& elenco) {
  QStringList voci = VociCronologia(elenco);
  if (!voce.isEmpty() && !voci.contains(voce, Qt::CaseInsensitive)) voci << voce;
  return componi(voci);
}

QString RimuoviDaCronologia(const QString& voce, const QString& elenco) {
  QStringList voci = VociCronologia(elenco);
  voci.removeAll(voce);
  return componi(voci);
}

int ContaMessaggiNonLetti() {
  // The session and the user table are both tested first, because the user's CODICE is read from
  // the table's current row.
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen() || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return 0;
  const qint64 utente = m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();
  return int(db::scalar(m->SessionDATA, QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE LETTO = ? AND TIPO = ? AND IDUTENTE = ?"),
                        {false, 8, utente})
                 .toLongLong());
}

bool AggiornaVocePosta() {
  DatiMainForm* m = MainForm();
  auto* link = m && m->finestra ? m->finestra->findChild<QToolButton*>(QStringLiteral("NavBarMAINItemPOSTA")) : nullptr;
  if (!link) return false;
  const int n = ContaMessaggiNonLetti();
  // The count last shown is kept on the link itself.
  const QVariant prima = link->property("nonLette");
  // Overwrites the old count, so it must come after the read into prima, which the return value
  // needs.
  link->setProperty("nonLette", n);
  link->setText(n > 0 ? QStringLiteral("Posta interna (") + QString::number(n) + QLatin1Char(')') : QStringLiteral("Posta interna"));
  QFont f = link->font();
  f.setBold(n > 0);
  link->setFont(f);
  // On the first call the property does not exist and prima is invalid, so the result is true even
  // when the count is 0.
  return !prima.isValid() || prima.toInt() != n;
}

QString FoglioPerFatturaXML(const QString& riferimento, int tipoXsl) {
  const bool standard = riferimento == QLatin1String(FoglioFatturaPA) || riferimento == QLatin1String(FoglioFatturaOrdinaria);
  if (!standard) return riferimento;
  // Reached only for the two standard names; both give the same variant for 1. An empty result
  // makes the viewer put no sheet beside the invoice.
  switch (tipoXsl) {
    case 0: return riferimento;
    case 1: return QStringLiteral("fatturapa_v1.2.1 QXP.xsl");
    default: return {};
  }
}

namespace {

const QRegularExpression& istruzioneFoglio() {
  // The body may not contain a question mark, so a match cannot run past the end of its own
  // instruction into later ones.
  static const QRegularExpression re(QStringLiteral(R"(<\?xml-stylesheet\b[^?]*\?>)"));
  return re;
}

// The href of the style-sheet instruction, read as text: the file is never parsed
// with its instruction followed.
QString riferimentoFoglio(const QByteArray& testo) {
  const QRegularExpressionMatch pi = istruzioneFoglio().match(QString::fromUtf8(testo));
  if (!pi.hasMatch()) return {};
  static const QRegularExpression href(QStringLiteral(R"(href\s*=\s*["']([^"']*)["'])"));
  // Searches only the matched instruction, so an href elsewhere in the invoice is not taken for
  // the sheet.
  const QRegularExpressionMatch h = href.match(pi.captured(0));
  return h.hasMatch() ? h.captured(1) : QString();
}

// Replaces the whole instruction, not just its href. Without one, the new instruction goes on its
// own line after the XML declaration, which XML requires to come first, or at the very start when
// there is no declaration.
QByteArray conFoglio(const QByteArray& testo, const QString& foglio) {
  QString t = QString::fromUtf8(testo);
  const QString pi = QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"%1\"?>").arg(foglio);
  const QRegularExpressionMatch m = istruzioneFoglio().match(t);
  if (m.hasMatch()) {
    t.replace(m.capturedStart(), m.capturedLength(), pi);
  } else {
    static const QRegularExpression dichiarazione(QStringLiteral(R"(^\s*<\?xml\b[^?]*\?>)"));
    const QRegularExpressionMatch d = dichiarazione.match(t);
    t.insert(d.hasMatch() ? d.capturedEnd() : 0, (d.hasMatch() ? QStringLiteral("\n") : QString()) + pi + QLatin1Char('\n'));
  }
  return t.toUtf8();
}

// QSaveFile puts the file in place only at commit, so a failed or short write leaves no partial
// copy under the final name.
bool scrivi(const QString& percorso, const QByteArray& dati) {
  QSaveFile f(percorso);
  return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() && f.commit();
}

QString chiediFile() {
  return QFileDialog::getOpenFileName(FinestraPrincipale(), QString(), CartellaDocumenti,
                                      QStringLiteral("Fattura elettronica XML (*.XML *.xml)"));
}

}  // namespace

QString ApriFatturaXML(const QString& file) {
  return ApriFatturaXML(file, LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("TIPOXSLFATTURAELETTRONICA")).toInt());
}

QString ApriFatturaXML(const QString& file, int tipoXsl) {
  QString percorso = file;
  if (percorso.isEmpty() || !QFileInfo::exists(percorso)) percorso = chiediFile();
  // Covers a cancelled dialog, which leaves the path empty, and a folder, which passes the
  // existence test above.
  if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) return {};
  QFile origine(percorso);
  if (!origine.open(QIODevice::ReadOnly)) {
    MessaggioErrore(QStringLiteral("Impossibile leggere il file %1: %2").arg(percorso, origine.errorString()));
    return {};
  }
  const QByteArray testo = origine.readAll();
  origine.close();

  // A folder of its own for every view: an earlier file of the same name is never shown instead.
  const QString base = TempPath.isEmpty() ? QDir::tempPath() : TempPath;
  QTemporaryDir cartella(QDir(base).filePath(QStringLiteral("FatturaXML-XXXXXX")));
  if (!cartella.isValid()) {
    MessaggioErrore(QStringLiteral("Impossibile preparare la cartella temporanea per la fattura: ") + cartella.errorString());
    return {};
  }
  cartella.setAutoRemove(false);  // the viewer reads it after we return
  const QDir vista(cartella.path());
  const QString copia = vista.filePath(QFileInfo(percorso).fileName());

  // Only sheets of the system folder: one the file names that we do not have becomes the standard one.
  QString riferimento = riferimentoFoglio(testo);
  const QDir sistema(CartellaSistemaFatturaPA());
  QByteArray testoCopia = testo;
  // A reference with folder parts is replaced too: "stili/a.xsl" differs from its file name
  // "a.xsl". When the reference is accepted, the copy keeps the original bytes.
  if (riferimento.isEmpty() || QFileInfo(riferimento).fileName() != riferimento || !sistema.exists(riferimento)) {
    riferimento = QLatin1String(FoglioFatturaPA);
    testoCopia = conFoglio(testo, riferimento);
  }
  if (!scrivi(copia, testoCopia)) {
    MessaggioErrore(QStringLiteral("Impossibile copiare la fattura nella cartella temporanea: ") + copia);
    return {};
  }
  const QString foglio = FoglioPerFatturaXML(riferimento, tipoXsl);
  // The sheet is saved under the name the invoice refers to, not its own, or the instruction in
  // the copy would not find it. With tipoXsl 1 and "fatturapa_v1.2.1.xsl", the file
  // "fatturapa_v1.2.1 QXP.xsl" is copied as "fatturapa_v1.2.1.xsl".
  if (!foglio.isEmpty() && sistema.exists(foglio)) QFile::copy(sistema.filePath(foglio), vista.filePath(riferimento));

  QStringList allegati;
  EstraiAllegatiFatturaXML(copia, allegati);
  for (QString& a : allegati) {  // beside the copy, in the view's own folder
    const QString accanto = vista.filePath(QFileInfo(a).fileName());
    // The list takes the new path only if the move succeeded. QFile::rename does not overwrite, so
    // when the name is already taken the attachment stays where it was and is opened or deleted
    // from there.
    if (QFile::rename(a, accanto)) a = accanto;
  }
  QStringList daAprire{copia};
  if (!allegati.isEmpty()) {
    const QString domanda =
        allegati.size() == 1
            ? QStringLiteral("Nel file XML è presente un allegato alla fattura. Si desidera visualizzarlo?")
            : QStringLiteral("Nel file XML sono presenti %1 allegati alla fattura. Si desidera visualizzarli?").arg(allegati.size());
    if (ChiediConferma(domanda, Pulsante::No)) daAprire << allegati;
    else
      for (const QString& a : allegati) QFile::remove(a);
  }
  for (const QString& f : daAprire) ApriFile(f);
  return vista.path();
}

}  // namespace shared
