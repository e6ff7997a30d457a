#pragma once
// "Prima nota": the page of the cash-book mode. Its first tab is the cash book of
// the accounting year, edited in place (date, description, cash and five bank
// columns, each row carrying its running balances); the other two are the VAT
// registers. Every change of a date or an amount is posted at once and the running
// balances recomputed, so the grid never holds unsaved rows. Users who may only read
// the accounts (function 10 below level 3) see the cash book read-only.

#include "accounting/pagine/PaginaContabile.h"

class QLabel;

namespace accounting::pagine {

namespace AzionePrimaNota {
inline constexpr int Numero = 29;
}

class PrimaNotaForm : public PaginaContabile {
  Q_OBJECT
 public:
  explicit PrimaNotaForm(QWidget* parent = nullptr);
  ~PrimaNotaForm() override;

  bool carica() override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  void ricaricaScheda() override;
  void FormDestroy() override;
  void importaFatture(const QStringList& file) override;

  // The print variant of the double-entry page's table mapped to this page's command, 0 when none.
  static int ComandoDaVariante(int variante);

  db::Table TablePRIMANOTA;
  shared::VistaGriglia* GridPRIMANOTA = nullptr;
  QLabel* FooterPRIMANOTA = nullptr;
  QMenu* PopupMenuPRIMANOTA = nullptr;
  QAction* MenuItemBANCA[5] = {};

  void Appendi(bool lAppend);
  void Sposta(bool lSpostaSu);
  void AggiornaTotali();
  void RicalcolaProgressivi();
  void AperturaConti();
  // The bank columns: captions from PRIMANOTABANCHE, shown as the menu's ticks say.
  void preparaBanche();
  void salvaBancheVisibili();

 protected:
  void vaiANumeroProprio(qint64 numero) override;
  void vaiADataProprio(const QDate& giorno) override;
  void dopoCambioAnno() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void esegui(int n);
  QString scegliFileXml();
  bool disponibile(int n) const;
  void stampa(const char* nome, int argomento, bool aggiornaPrima);
  void impostaAnno();
  void aggiornaPiede();
  void tornaARiga(qint64 id, int colonna = 0);
  bool scriviCella(int riga, const QString& campo, const QVariant& valore);
  qint64 rigaCorrente() const;
  void duplica();
  void elimina();
  shared::ModelloTabella* modello_ = nullptr;
  QStringList descrizioni_;
};

}  // namespace accounting::pagine
