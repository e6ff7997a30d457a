#include "shared/moduli/AzioniCampo.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Controlli.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/dati/ValoreImmobile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>

namespace shared {

namespace {

enum class Momento { Entrata, Uscita };

bool comeBooleano(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("SI") || t == QLatin1String("TRUE") || t == QLatin1String("1");
  }
  return v.toBool();
}

QDate comeData(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return LeggiData(v.toString());
}

// A reference table the actions need and cannot read is said once, not at every
// field the user enters; the field keeps what the user typed.
QSet<QString>& tabelleAvvisate() {
  static QSet<QString> avvisate;
  return avvisate;
}

void avvisaTabellaMancante(const QString& tabella, const QString& testo) {
  if (tabelleAvvisate().contains(tabella)) return;
  tabelleAvvisate().insert(tabella);
  MessaggioAvviso(testo);
}

db::Table* comuni() {
  DatiMainForm* m = MainForm();
  if (m && m->TableCOMUNI.isActive()) return &m->TableCOMUNI;
  avvisaTabellaMancante(QStringLiteral("COMUNI"),
                        QStringLiteral("La tabella dei comuni non è disponibile: provincia, C.A.P. e codice del comune "
                                       "vanno scritti a mano"));
  return nullptr;
}

// The value of a COMUNI field at the row found, empty when the table lacks the field.
QString valoreComune(db::Table& c, const QString& campo) {
  if (c.hasField(campo)) return c.text(campo).trimmed();
  avvisaTabellaMancante(QStringLiteral("COMUNI.") + campo,
                        QStringLiteral("La tabella dei comuni non ha il campo %1: il dato va scritto a mano").arg(campo));
  return {};
}

// The municipality's row in COMUNI, found by its name on the primary index. The
// table keeps ceased municipalities too (with their end date): the current row of
// that name is preferred, whatever order the engine gives to missing end dates.
bool trovaComune(const QString& comune) {
  if (comune.trimmed().isEmpty()) return false;
  db::Table* c = comuni();
  if (!c || !c->findKey({comune})) return false;
  const QString fine = QStringLiteral("DATAFINE");
  if (!c->hasField(fine) || c->value(fine).isNull()) return true;
  const int primo = c->recNo();
  const QString nome = c->text(QStringLiteral("COMUNE"));
  while (c->next() && !c->eof() && c->text(QStringLiteral("COMUNE")) == nome)
    if (c->value(fine).isNull()) return true;
  c->moveTo(primo);
  return true;
}

// The editor of the window that names itself after the field, nullptr when none does.
QWidget* editorDelCampo(QWidget* finestra, const QString& campo) {
  if (!finestra || campo.isEmpty()) return nullptr;
  for (QWidget* w : finestra->findChildren<QWidget*>())
    if (w->property(ProprietaNomeCampo).toString() == campo) return w;
  return nullptr;
}

// The value an unbound editor shows: a date, a list's code (its text when it has none), or the text.
QVariant valoreEditore(const QWidget* w) {
  if (const auto* d = qobject_cast<const EditorData*>(w)) return d->valore();
  if (const auto* c = qobject_cast<const QComboBox*>(w))
    return c->currentData().toString().isEmpty() ? c->currentText() : c->currentData().toString();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  return {};
}

struct Contesto {
  QWidget* editor;
  LegameCampo* legame;  // nullptr for an unbound editor
  db::Table* riga;      // the bound dataset
  QStringList voci;
  QWidget* finestra = nullptr;  // an unbound editor named after its field: the window holding the others

  QString voce(int i) const { return i < voci.size() ? voci[i] : QString(); }
  QWidget* campo(int i) const { return editorDelCampo(finestra, voce(i)); }
  QVariant valore(int i) const { return riga ? riga->value(voce(i)) : valoreEditore(campo(i)); }
  QString testo(int i) const { return riga ? riga->text(voce(i)) : valore(i).toString(); }
  bool scrivi(int i, const QVariant& v) const {
    if (riga) return ImpostaValoreCampo(*riga, voce(i), v);
    auto* e = qobject_cast<QLineEdit*>(campo(i));
    if (!e || e->isReadOnly()) return false;
    e->setText(v.toString());
    return true;
  }
  bool solaLettura() const {
    if (riga) return riga->isReadOnly();
    const auto* e = qobject_cast<const QLineEdit*>(editor);
    return e && e->isReadOnly();
  }
};

bool testoLegato(const Contesto& c) { return (c.riga || c.finestra) && qobject_cast<QLineEdit*>(c.editor); }
bool comboLegata(const Contesto& c) { return c.riga && qobject_cast<QComboBox*>(c.editor) && c.legame->elenco(); }

void calcolaCodiceFiscale(const Contesto& c) {
  if (!testoLegato(c) || c.solaLettura() || c.voci.size() < 6) return;
  if (!c.voce(6).isEmpty() && !comeBooleano(c.valore(6))) return;  // automatic computation switched off
  DatiCodiceFiscale d;
  d.cognome = c.testo(0).toUpper();
  d.nome = c.testo(1).toUpper();
  d.luogoNascita = c.testo(2).toUpper();
  d.sesso = c.testo(3).toUpper();
  if (d.sesso == QLatin1String("M")) d.sesso = QStringLiteral("MASCHILE");
  else if (d.sesso == QLatin1String("F")) d.sesso = QStringLiteral("FEMMINILE");
  d.dataNascita = comeData(c.valore(4));
  d.comuni = comuni();
  const QString codice = ServiziAree::calcolaCodiceFiscale(d).trimmed();
  if (codice.size() == 16) c.scrivi(5, codice);
}

bool duplicato(const Contesto& c, const QString& codiceFiscale, const QString& partitaIva) {
  DatiMainForm* m = MainForm();
  // A form that edits subjects in a table of its own may not have posted its row:
  // count the subjects other than its own instead of relying on the main window's.
  if (m && c.riga != &m->TableSOGGETTI && c.riga->tableName().compare(QLatin1String("SOGGETTI"), Qt::CaseInsensitive) == 0 &&
      c.riga->hasField(QStringLiteral("CODICE")))
    return EsisteAltroSoggetto(codiceFiscale, partitaIva, c.riga->value(QStringLiteral("CODICE")).toLongLong());
  return EsisteSoggettoDuplicato(codiceFiscale, partitaIva);
}

void verificaCodiceFiscale(const Contesto& c) {
  if (!testoLegato(c) || c.solaLettura() || c.voci.size() < 6) return;
  const QString codice = c.testo(5).toUpper().trimmed();
  if (codice.size() != 16) return;
  if (!ServiziAree::verificaCodiceFiscale(codice)) {
    MessaggioErrore(QStringLiteral("Attenzione! Codice fiscale non valido"));
    return;
  }
  // Only a form that edits subjects has a duplicate to fear.
  if (c.voce(7) == QLatin1String("NO") || !c.riga) return;
  if (duplicato(c, codice, QString()))
    MessaggioAvviso(QStringLiteral("Attenzione! Esiste già un soggetto con il codice fiscale ") + codice);
}

// "TROVAPROVINCIA;" (name as typed), "TROVACAP;" and "TROVACODICECOMUNE;" (upper-cased).
// Only a value found and not empty is written: a municipality COMUNI does not know,
// or one with several postal codes, leaves the field as the user typed it.
void trovaDaComune(const Contesto& c, const QString& campoComuni, bool maiuscolo) {
  if (c.riga || c.finestra) {
    if (!testoLegato(c) || c.solaLettura()) return;
    const QString comune = maiuscolo ? c.testo(0).toUpper() : c.testo(0);
    if (!trovaComune(comune)) return;
    const QString trovato = valoreComune(*comuni(), campoComuni);
    if (!trovato.isEmpty()) c.scrivi(1, trovato);
    return;
  }
  // Unbound: the municipality is the text of a combo box of the same form.
  auto* e = qobject_cast<QLineEdit*>(c.editor);
  if (!e || c.voce(2).isEmpty()) return;
  auto* combo = c.editor->window()->findChild<QComboBox*>(c.voce(2));
  if (!combo || !trovaComune(combo->currentText())) return;
  const QString trovato = valoreComune(*comuni(), campoComuni);
  if (!trovato.isEmpty()) e->setText(trovato);
}

void calcolaValoreImmobile(const Contesto& c) {
  if (!c.riga || c.voci.size() < 10) return;
  if (!(qobject_cast<QLineEdit*>(c.editor) || qobject_cast<QComboBox*>(c.editor) || qobject_cast<QCheckBox*>(c.editor)))
    return;
  if (!comeBooleano(c.valore(8))) return;
  EsitoValoreImmobile esito = EsitoValoreImmobile::Calcolato;
  const std::optional<double> valore =
      ValoreImmobileDaCampi(c.testo(0), c.testo(1), c.valore(2).toDouble(), c.testo(3), c.valore(4).toDouble(),
                            c.valore(5).toDouble(), c.valore(6).toInt(), comeBooleano(c.valore(7)), &esito);
  if (esito == EsitoValoreImmobile::TabellaMancante)
    avvisaTabellaMancante(QStringLiteral("MULTI"),
                          QStringLiteral("Le tabelle dei moltiplicatori catastali non sono disponibili: il valore "
                                         "dell'immobile va scritto a mano"));
  // A category or share not known yet is no value: what the user typed stays.
  if (!valore) return;
  c.scrivi(9, *valore);
}

void calcolaImportoRata(const Contesto& c) {
  if (!testoLegato(c) || c.voci.size() < 3) return;
  const double annuo = c.valore(0).toDouble();
  const int rate = RateAnnue(c.testo(1));
  if (annuo != 0 && rate != 0) c.scrivi(2, annuo / rate);
}

void calcolaImportoDeposito(const Contesto& c) {
  if (!testoLegato(c) || c.voci.size() < 3) return;
  c.scrivi(2, c.valore(0).toInt() * c.valore(1).toDouble());
}

void trovaCodiceUfficio(const Contesto& c) {
  if (!comboLegata(c) || c.voci.size() < 2) return;
  db::Table* elenco = c.legame->elenco();
  if (elenco->locate(QStringLiteral("CITTA;SOPPRESSO"), {c.valore(0), false}))
    c.scrivi(1, elenco->value(QStringLiteral("CODICE")));
}

void verificaPartitaIva(const Contesto& c) {
  if (!testoLegato(c) || c.voci.isEmpty()) return;
  if (!ControllaPartitaIVA(c.testo(0))) {
    MessaggioErrore(QStringLiteral("Attenzione! Partita IVA non valida"));
    return;
  }
  if (!c.riga) return;
  const QString codFis = c.riga->hasField(QStringLiteral("CODFIS")) ? c.riga->text(QStringLiteral("CODFIS")) : QString();
  const QString pIva = c.riga->hasField(QStringLiteral("PIVA")) ? c.riga->text(QStringLiteral("PIVA")) : QString();
  if (duplicato(c, codFis, pIva)) MessaggioAvviso(QStringLiteral("Attenzione! Soggetto già esistente"));
}

void verificaIban(const Contesto& c) {
  if (!testoLegato(c) || c.voci.isEmpty()) return;
  const QString iban = c.testo(0);
  if (!iban.isEmpty() && !ControllaIBAN(iban)) MessaggioErrore(QStringLiteral("Il codice IBAN inserito non è corretto"));
}

void esegui(QWidget* editor, Momento momento) {
  const DichiarazioneAzione d = LeggiAzioneCampo(editor);
  if (d.parolaChiave.isEmpty()) return;
  LegameCampo* l = LegameCampo::di(editor);
  Contesto c{editor, l, l && l->tabella() && l->tabella()->isActive() ? l->tabella() : nullptr, d.voci};
  if (!l && !editor->property(ProprietaNomeCampo).toString().isEmpty()) c.finestra = editor->window();
  const QString& k = d.parolaChiave;
  const bool entrata = momento == Momento::Entrata;
  if (k == QLatin1String("CALCOLACF;")) entrata ? calcolaCodiceFiscale(c) : verificaCodiceFiscale(c);
  else if (k == QLatin1String("TROVAPROVINCIA;") && entrata) trovaDaComune(c, QStringLiteral("PROVINCIA"), false);
  else if (k == QLatin1String("TROVACAP;") && entrata) trovaDaComune(c, QStringLiteral("CAP"), true);
  else if (k == QLatin1String("TROVACODICECOMUNE;") && entrata && c.riga) trovaDaComune(c, QStringLiteral("CODICE"), true);
  else if (k == QLatin1String("CALCOLAVALOREIMMOBILE;")) calcolaValoreImmobile(c);
  else if (k == QLatin1String("CALCOLAIMPORTORATA;") && entrata) calcolaImportoRata(c);
  else if (k == QLatin1String("CALCOLAIMPORTODEPOSITO;") && entrata) calcolaImportoDeposito(c);
  else if (k == QLatin1String("TROVACODICEUFFICIO;") && !entrata) trovaCodiceUfficio(c);
  else if (k == QLatin1String("TROVADESCRIZIONETRIBUTO;") && !entrata && comboLegata(c))
    TrovaDescrizioneTributo(*c.riga, *l->elenco(), editor->property(ProprietaAzioneCampo).toString());
  else if (k == QLatin1String("VERIFICAPIVA;") && !entrata) verificaPartitaIva(c);
  else if (k == QLatin1String("CHECKIBAN;") && !entrata) verificaIban(c);
}

// The subjects other than `escluso` whose field holds the value, whatever its case
// and surrounding blanks (a tax code typed in lower case is the same code).
int contaAltriSoggetti(const QString& campo, const QString& valore, qint64 escluso) {
  DatiMainForm* m = MainForm();
  const QString cercato = valore.trimmed().toUpper();
  if (!m || !m->SessionDATA.isOpen() || cercato.isEmpty()) return 0;
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UPPER(TRIM(%1)) = ? AND CODICE <> ?").arg(campo);
  return db::scalar(m->SessionDATA, sql, {cercato, escluso}).toInt();
}

}  // namespace

void EseguiAzioneCampo(QWidget* editor) { esegui(editor, Momento::Entrata); }
void VerificaCampo(QWidget* editor) { esegui(editor, Momento::Uscita); }

bool EsisteSoggettoDuplicato(const QString& codiceFiscale, const QString& partitaIva) {
  DatiMainForm* m = MainForm();
  if (!m) return false;
  db::Table& t = m->TableSOGGETTI;
  qint64 proprio = 0;
  if (t.isActive()) {
    if (t.state() != db::DataSetState::Browse) t.post();
    if (t.hasField(QStringLiteral("CODICE"))) proprio = t.value(QStringLiteral("CODICE")).toLongLong();
  }
  return EsisteAltroSoggetto(codiceFiscale, partitaIva, proprio);
}

bool EsisteAltroSoggetto(const QString& codiceFiscale, const QString& partitaIva, qint64 codiceSoggetto) {
  if (contaAltriSoggetti(QStringLiteral("CODFIS"), codiceFiscale, codiceSoggetto) > 0) return true;
  return contaAltriSoggetti(QStringLiteral("PIVA"), partitaIva, codiceSoggetto) > 0;
}

void AzzeraAvvisiTabelleMancanti() { tabelleAvvisate().clear(); }

void TrovaDescrizioneTributo(db::Table& riga, db::Table& elenco, const QString& dichiarazione) {
  const DichiarazioneAzione d = AnalizzaAzioneCampo(dichiarazione);
  if (d.voci.size() < 3 || !riga.isActive() || !elenco.isActive()) return;
  const QString campoCodice = d.voci[0] + d.voci[2];
  const QString campoDescrizione = d.voci[1] + d.voci[2];
  const bool trovato = elenco.findKey({riga.value(campoCodice)});
  ImpostaValoreCampo(riga, campoDescrizione, trovato ? elenco.value(QStringLiteral("DESCRIZIONE")) : QVariant(QString()));
}

void DichiaraAzioneCampo(QWidget* editor, const QString& dichiarazione) {
  if (editor) editor->setProperty(ProprietaAzioneCampo, dichiarazione);
}

DichiarazioneAzione AnalizzaAzioneCampo(const QString& dichiarazione) {
  DichiarazioneAzione d;
  const int fine = dichiarazione.indexOf(QLatin1Char(';'));
  if (fine <= 0) return d;
  d.parolaChiave = dichiarazione.left(fine + 1);
  d.voci = dichiarazione.mid(fine + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  return d;
}

DichiarazioneAzione LeggiAzioneCampo(const QWidget* editor) {
  return editor ? AnalizzaAzioneCampo(editor->property(ProprietaAzioneCampo).toString()) : DichiarazioneAzione{};
}

int RateAnnue(const QString& periodicita) {
  static const QList<QPair<QString, int>> kRate{
      {QStringLiteral("mensili"), 12},       {QStringLiteral("bimestrali"), 6}, {QStringLiteral("trimestrali"), 4},
      {QStringLiteral("quadrimestrali"), 3}, {QStringLiteral("semestrali"), 2}, {QStringLiteral("annuali"), 1}};
  for (const auto& r : kRate)
    if (r.first == periodicita) return r.second;
  return 0;
}

}  // namespace shared
