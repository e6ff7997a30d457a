/*
 * Converts field values to editor text and back by the field's one-letter type, and settles which
 * file a package is written to. TestoEditore and ValoreEditore are a pair: both use the Italian
 * number format and dd/MM/yyyy, so a change to one needs the same change in the other.
 * FilePacchetto builds on CartellaDocumentiPratica and turns to ScegliFile when there is no
 * folder.
 */
#include "cadastre/EditoriDichiarazione.h"

#include "cadastre/Pacchetto.h"
#include "platform/db/Table.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

namespace cadastre {

namespace {
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);
}

QString TestoEditore(const db::Table& t, const QString& campo) {
  const QVariant v = t.value(campo);
  if (v.isNull()) return {};
  switch (t.fieldType(campo).unicode()) {
    case 'D': return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Zero is shown blank, like null; 12345.5 is shown as "12.345,50".
    case '#': return v.toDouble() == 0 ? QString() : kItaliano.toString(v.toDouble(), 'f', 2);
    case 'I': return QString::number(v.toLongLong());
    default: return v.toString();
  }
}

// Blank text gives a null value and true for types I, # and D. After false the caller must not use
// *valore, which may hold a leftover such as 0 or an invalid date.
bool ValoreEditore(QChar tipo, const QString& scritto, QVariant* valore) {
  const QString testo = scritto.trimmed();
  bool ok = true;
  *valore = QVariant();
  switch (tipo.unicode()) {
    case 'I':
      if (!testo.isEmpty()) *valore = testo.toLongLong(&ok);
      if (!ok) shared::MostraMessaggio(QStringLiteral("\"%1\" non è un numero intero valido.").arg(testo));
      return ok;
    case '#':
      if (!testo.isEmpty()) *valore = kItaliano.toDouble(testo, &ok);
      if (!ok) shared::MostraMessaggio(QStringLiteral("\"%1\" non è un importo valido.").arg(testo));
      return ok;
    case 'D':
      if (testo.isEmpty()) return true;
      *valore = QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
      if (!valore->toDate().isValid()) {
        shared::MostraMessaggio(QStringLiteral("La data \"%1\" non è valida: scriverla come gg/mm/aaaa.").arg(testo));
        return false;
      }
      return true;
    // Plain text is kept as typed, outer spaces included; blank text is stored as an empty string,
    // not as null.
    default: *valore = scritto; return true;
  }
}

QString CartellaDocumentiPratica(QWidget* praticaForm) {
  // The service is a hook that may be unset, so it is tested before the call.
  const auto& verifica = shared::ServiziAree::pratiche().verificaCartellaDocumenti;
  return verifica && praticaForm ? verifica(praticaForm) : QString();
}

QString ScegliFile(QWidget* padre, const char* nome, const QString& filtro, const QString& cartella, const QString& suffisso,
                   bool salva, const QString& proposto) {
  QFileDialog d(padre, QString(), cartella, filtro);
  d.setObjectName(QLatin1String(nome));
  d.setOption(QFileDialog::DontUseNativeDialog);
  if (salva) {
    d.setAcceptMode(QFileDialog::AcceptSave);
    if (!proposto.isEmpty()) d.selectFile(proposto);
  } else {
    d.setFileMode(QFileDialog::ExistingFile);
  }
  d.setDefaultSuffix(suffisso);
  return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

QString FilePacchetto(QWidget* praticaForm, QWidget* padre, const QString& descrizione, const QString& estensione,
                      const QString& programma) {
  const QString cartella = CartellaDocumentiPratica(praticaForm);
  // With no practice folder the user picks the file; mid(1) drops the dot, ".DOA" giving the
  // suffix "DOA".
  if (cartella.isEmpty())
    return ScegliFile(padre, "DialogSALVAPRATICA",
                      QStringLiteral("Documenti ") + programma + QStringLiteral(" VAZU Studio Tecnico (*") + estensione +
                          QLatin1Char(')'),
                      QString(), estensione.mid(1), true);
  const QString file = NomePacchetto(cartella, descrizione, estensione);
  if (file.isEmpty())
    shared::MessaggioErrore(QStringLiteral("La descrizione del documento ") + programma +
                            QStringLiteral(" non può essere usata come nome del file."));
  return file;
}

}  // namespace cadastre
