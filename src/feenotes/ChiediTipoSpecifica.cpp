/*
 * Offers the kinds of line that can be added and then carries out the choice.
 * EseguiChiediTipoSpecifica preselects kind and tariff from the current line's code, runs the form
 * and returns the kind with the tariff code; AggiungiSpecifica takes both and dispatches to a
 * plain line, a decree wizard, the tariff calculator or an automatic line. The numbers of
 * TipoSpecifica differ from the tariff codes stored on lines, and PreselezioneDallaRiga translates
 * from the second to the first.
 */
#include "feenotes/ChiediTipoSpecifica.h"

#include "feenotes/ComandiRighe.h"
#include "feenotes/Ingressi.h"
#include "feenotes/RisultatiTariffa.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace feenotes {

namespace {

// Rows stand in display order, while the number is the TipoSpecifica value kept as item data;
// lookups go through findData and currentData, so rows can be reordered without changing what the
// form returns.
const QVector<QPair<int, const char*>>& voci() {
  static const QVector<QPair<int, const char*>> v{
      {1, "Onorario libero"},
      {2, "Onorario da D.M. 140/2012"},
      {3, "Onorario da D.M. 143/2013"},
      {9, "Onorario da D.M. 17/06/2016"},
      {8, "Onorario da tariffario"},
      {4, "Spesa"},
      {5, "Spesa esclusa art. 15 (anticipazione)"},
      {6, "Spesa rimborsabile (in percentuale)"},
      {7, "Diritti per approvazione parcella"},
      {10, "Marca da bollo"}};
  return v;
}

// The column name is joined into the SQL text, so it must be a fixed name from the code, as the
// callers here pass, and not user input.
QString parametro(db::Session& dati, const char* campo) {
  return db::scalar(dati, QStringLiteral("SELECT ") + QString::fromLatin1(campo) + QStringLiteral(" FROM PARAMETRI")).toString();
}

}  // namespace

// Code 5 gives the tariff kind at position 4; code 10 gives the D.M. 143/2013 kind at position 0;
// code 0 or 15 gives a free fee at the default position.
PreselezioneSpecifica PreselezioneDallaRiga(int tariffario, int predefinito) {
  // A code the program never writes (above 11) is treated as a free line.
  const int codice = tariffario > 11 ? 0 : tariffario;
  PreselezioneSpecifica p;
  if (codice <= 0) p.tariffa = predefinito;
  else if (codice == 9) p.tipo = TipoSpecifica::OnorarioDM1402012;
  else if (codice == 10) p.tipo = TipoSpecifica::OnorarioDM1432013;
  else if (codice == 11) p.tipo = TipoSpecifica::OnorarioDM17062016;
  else {
    p.tipo = TipoSpecifica::OnorarioTariffario;
    p.tariffa = codice - 1;
  }
  // Only the archive's default can fall outside the list of eight, since codice - 1 is already 0
  // to 7 here; a default of 12 becomes 7.
  p.tariffa = qBound(0, p.tariffa, 7);
  return p;
}

ChiediTipoSpecificaForm::ChiediTipoSpecificaForm(int tariffario, int predefinito, QWidget* parent)
    : QDialog(parent), nTariffario(tariffario) {
  setObjectName(QStringLiteral("ChiediTipoSpecificaForm"));
  setWindowTitle(QStringLiteral("Nuova specifica"));
  auto* layout = new QFormLayout(this);
  tipo_ = new QComboBox(this);
  tipo_->setObjectName(QStringLiteral("ComboBoxTIPO"));
  tipo_->setMaxVisibleItems(10);
  for (const auto& [valore, testo] : voci()) tipo_->addItem(QString::fromUtf8(testo), valore);
  tariffa_ = new QComboBox(this);
  tariffa_->setObjectName(QStringLiteral("ComboBoxTARIFFARIO"));
  for (int i = 1; i <= 8; ++i) tariffa_->addItem(NomeTariffario(i));
  layout->addRow(QStringLiteral(" Tipologia specifica:"), tipo_);
  layout->addRow(QStringLiteral(" Tariffario:"), tariffa_);
  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
  pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
  connect(pulsanti, &QDialogButtonBox::accepted, this, &ChiediTipoSpecificaForm::conferma);
  connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addRow(pulsanti);
  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] {
    tariffa_->setEnabled(tipo_->currentData().toInt() == int(TipoSpecifica::OnorarioTariffario));
  });
  const PreselezioneSpecifica p = PreselezioneDallaRiga(tariffario, predefinito);
  tariffa_->setCurrentIndex(p.tariffa);
  tipo_->setCurrentIndex(tipo_->findData(int(p.tipo)));
  // Set by hand because choosing the entry that is already current emits no currentIndexChanged: a
  // free fee sits at index 0, where the filled combo already stands.
  tariffa_->setEnabled(p.tipo == TipoSpecifica::OnorarioTariffario);
}

// nResult keeps its initial 0 unless OK is pressed, which is how cancelling is told from a choice.
// The tariff goes from list position to code: index 4 becomes 5.
void ChiediTipoSpecificaForm::conferma() {
  nResult = tipo_->currentData().toInt();
  nTariffario = tariffa_->currentIndex() + 1;
  accept();
}

int EseguiChiediTipoSpecifica(db::Session& dati, int* tariffario) {
  if (shared::RisponditoreInput::attivo()) {
    const auto r = shared::RisponditoreInput::prossima(QStringLiteral("Nuova specifica"));
    if (!r) return 0;
    if (r->size() > 1) *tariffario = r->value(1).toInt();
    return r->value(0).toInt();
  }
  const int predefinito =
      int(db::scalar(dati, QStringLiteral("SELECT TARIFFARIODEFAULT FROM IMPOSTAZIONI ORDER BY IDUNICO")).toDouble());
  ChiediTipoSpecificaForm f(*tariffario, predefinito, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.exec();
  if (f.nResult > 0) *tariffario = f.nTariffario;
  return f.nResult;
}

// rigaCorrente and inserisci matter just for the kinds stored through AppendiDettagli; the
// calculator and the automatic lines do not receive them.
qint64 AggiungiSpecifica(db::Session& dati, const Contenitore& c, int tipo, int tariffario, qint64 rigaCorrente,
                         bool inserisci) {
  NuovaRiga n;
  n.inserisci = inserisci;
  n.rigaCorrente = rigaCorrente;
  n.conto = parametro(dati, "CONTOCOMPENSI");
  auto decreto = [&](int codice) -> qint64 {
    n.tipo = codice;
    n.descrizione = QStringLiteral("Nuova specifica");
    return AppendiDettagli(dati, c, n);
  };
  switch (TipoSpecifica(tipo)) {
    case TipoSpecifica::OnorarioLibero:
      n.descrizione = QStringLiteral("Nuova specifica");
      return AppendiDettagli(dati, c, n);
    case TipoSpecifica::Spesa:
      n.tipoRiga = TipoRiga::Spesa;
      n.descrizione = QStringLiteral("Nuova spesa");
      return AppendiDettagli(dati, c, n);
    case TipoSpecifica::SpesaEsclusa:
      n.tipoRiga = TipoRiga::Anticipazione;
      n.descrizione = QStringLiteral("Nuova anticipazione (esclusa art. 15)");
      n.conto = parametro(dati, "CONTOSPESEART15");
      return AppendiDettagli(dati, c, n);
    case TipoSpecifica::OnorarioDM1402012: {
      const qint64 id = decreto(int(CodiceTariffa::DM1402012));
      // The wizard is given the key of a stored line, so the line is added first. That key is
      // returned whatever the wizard answers, and with no line the wizard is not opened.
      if (id > 0) EseguiWizardDM1402012(c.id, id, c.schema);
      return id;
    }
    case TipoSpecifica::OnorarioDM1432013:
    case TipoSpecifica::OnorarioDM17062016: {
      const bool variante = tipo == int(TipoSpecifica::OnorarioDM17062016);
      const qint64 id = decreto(int(variante ? CodiceTariffa::DM17062016 : CodiceTariffa::DM1432013));
      if (id > 0) EseguiWizardDM1432013(c.id, id, c.schema, variante);
      return id;
    }
    case TipoSpecifica::OnorarioTariffario:
      // Nothing is imported unless the calculator reports success and a source for its result is
      // set.
      if (!CallTariffario(tariffario, 0, true, false) || !ingressi().risultati) return 0;
      return ImportaRisultatoTariffa(dati, c, ingressi().risultati());
    case TipoSpecifica::SpesaRimborsabile: AppendiSpeseRimborsabili(dati, c); return 0;
    case TipoSpecifica::DirittiApprovazione: AppendiDirittiLiquidazioneParcella(dati, c); return 0;
    case TipoSpecifica::MarcaDaBollo: AppendiBollo(dati, c); return 0;
    default: return 0;
  }
}

}  // namespace feenotes
