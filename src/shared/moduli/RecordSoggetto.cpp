/*
 * Fills and reads single rows of the subject table for forms: category items for a combo, defaults
 * for an appended row, city completers and the text of an insurance policy. The routines keep no
 * state of their own; they work on the tables and widgets passed in, except the city look-up,
 * which takes its table from the main form and leaves its list of names attached to that table for
 * later editors.
 */
#include "shared/moduli/RecordSoggetto.h"

#include "platform/db/Table.h"
#include "platform/db/Query.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Numeri.h"

#include <QCompleter>
#include <QDate>
#include <QLineEdit>
#include <QStringListModel>
#include <algorithm>

namespace shared {

namespace {
const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");
}  // namespace

// With the groups table closed or empty the combo is given an empty list.
void CaricaVociCategorie(CaselleCombo& combo, db::Table& gruppi) {
  QStringList voci;
  QList<int> disabilitate;
  if (gruppi.isActive() && !gruppi.isEmpty()) {
    // The loop moves the table's cursor, so the row number is kept and restored for whoever else
    // is using the table.
    const int posizione = gruppi.recNo();
    for (gruppi.first(); !gruppi.eof(); gruppi.next()) {
      const QString plurale = gruppi.value(QStringLiteral("DESCRIZIONEPLURALE")).toString();
      if (plurale == QLatin1String("TUTTI I SOGGETTI")) continue;
      // The size before the append is the index this item will get. With rows "TUTTI I SOGGETTI",
      // "CLIENTI", "UTENTI" the first is skipped, the second becomes item 0, and 1 is recorded as
      // disabled.
      if (plurale == QLatin1String("UTENTI")) disabilitate << voci.size();
      voci << gruppi.value(QStringLiteral("DESCRIZIONESINGOLARE")).toString();
    }
    gruppi.moveTo(posizione);
  }
  // Read before the items are replaced and put back last, on the new list.
  const QString stato = combo.stato();
  combo.impostaVoci(voci);
  for (int i : disabilitate) combo.impostaAbilitata(i, false);
  combo.impostaStato(stato);
}

bool AppendiNuovoSoggetto(db::Table& soggetti, int gruppo) {
  // On false no default has been written.
  if (!soggetti.isActive() || soggetti.isReadOnly() || !soggetti.append()) return false;
  const QString italia = QStringLiteral("ITALIA");
  const std::pair<const char*, QVariant> valori[] = {
      {"TIPOLOGIA", TipologiaNuovoSoggetto(gruppo)},
      {"COGNOME-RAGSOC", QStringLiteral("Nuovo soggetto")},
      {"NATURA", QStringLiteral("PERSONA FISICA")},
      {"SESSO", QStringLiteral("MASCHILE")},
      {"CALCCODICE", true},
      {"NAZIONEDIRES", italia},
      {"NAZIONESEDELEG", italia},
      {"NAZIONESEDEOPE", italia},
      {"GRUPPOLIBERO1", gruppo == 7 ? kSi : kNo},
      {"GRUPPOLIBERO2", gruppo == 8 ? kSi : kNo},
  };
  // A field the table lacks is skipped and the remaining defaults are still written. Group 7 gives
  // "SI" in GRUPPOLIBERO1 and "NO" in GRUPPOLIBERO2, group 8 the reverse, other groups "NO" in
  // both.
  for (const auto& [campo, valore] : valori)
    if (soggetti.hasField(QString::fromLatin1(campo))) ImpostaValoreCampo(soggetti, QString::fromLatin1(campo), valore);
  // Comes after the loop because the category flags follow from the TIPOLOGIA just set.
  ImpostaCategorieSoggetto(soggetti);
  return true;
}

void CompletamentoComuni(QLineEdit* editor) {
  DatiMainForm* m = MainForm();
  if (!editor || editor->completer() || !m || !m->TableCOMUNIFORLOOKUP.isActive() || !m->TableCOMUNIFORLOOKUP.session()) return;
  db::Table& comuni = m->TableCOMUNIFORLOOKUP;
  const QString nome = QStringLiteral("NomiComuni");
  // The model is found again by its object name among the table's direct children, so editors
  // share one list, which is freed with the table. Names added to COMUNI after the first read do
  // not appear in it.
  auto* nomi = comuni.findChild<QStringListModel*>(nome, Qt::FindDirectChildrenOnly);
  if (!nomi) {
    QStringList elenco;
    db::Query q(comuni.session());
    q.setSql(QStringLiteral("SELECT DISTINCT COMUNE FROM COMUNI"));
    if (q.open())
      for (; !q.eof(); q.next()) elenco << q.value(0).toString();
    // The completer is told below that the model is sorted without regard to case and searches it
    // on that assumption; in another order it would miss matches.
    std::sort(elenco.begin(), elenco.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    nomi = new QStringListModel(elenco, &comuni);
    nomi->setObjectName(nome);
  }
  auto* c = new QCompleter(nomi, editor);
  c->setCaseSensitivity(Qt::CaseInsensitive);
  c->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
  editor->setCompleter(c);
}

void CompletamentoComuniSoggetto(QWidget* form) {
  if (!form) return;
  static const QStringList citta{QStringLiteral("LDINAS"), QStringLiteral("LDIRES"), QStringLiteral("LSEDELEG"),
                                 QStringLiteral("LSEDEOPE")};
  for (QLineEdit* e : form->findChildren<QLineEdit*>())
    if (const LegameCampo* l = LegameCampo::di(e); l && citta.contains(l->campo(), Qt::CaseInsensitive))
      CompletamentoComuni(e);
}

QString ComponiTestoAssicurazione(const db::Table& soggetti, bool secondaPolizza) {
  if (!soggetti.isActive()) return {};
  // The second policy uses the same field names with an ending: ASSICURAZIONENUMERO becomes
  // ASSICURAZIONENUMEROSP110.
  const QString suffisso = secondaPolizza ? QStringLiteral("SP110") : QString();
  auto campo = [&](const char* nome) -> QString { return QString::fromLatin1(nome) + suffisso; };
  // The values come from the table's current row.
  QString testo = soggetti.value(campo("ASSICURAZIONEPRESSO")).toString();
  const QString numero = soggetti.value(campo("ASSICURAZIONENUMERO")).toString();
  if (!numero.isEmpty()) testo += QStringLiteral(", Num. ") + numero;
  const QDate data = soggetti.value(campo("ASSICURAZIONEDATA")).toDate();
  if (data.isValid()) testo += QStringLiteral(", Data ") + data.toString(QStringLiteral("dd/MM/yyyy"));
  const QString massimale = campo("ASSICURAZIONEMASSIMALE");
  const double importo = soggetti.value(massimale).toDouble();
  if (importo > 0) {
    const db::FieldDef* f = soggetti.definition().field(massimale);
    // The decimals follow the field's defined size when it is above 0, otherwise 2: a size of 4
    // asks for four decimals.
    const int decimali = f && f->size > 0 ? f->size : 2;
    testo += QStringLiteral(", Massimale € ") + FormattaNumero(decimali, false, importo);
  }
  return testo;
}

}  // namespace shared
