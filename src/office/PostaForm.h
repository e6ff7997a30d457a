#pragma once
// The mailbox page ("Posta"), hosted by the main window as page kind 18: the
// signed-in user's folders on the left, the messages of the focused folder and
// the reading pane on the right. Dwelling on an unread message marks it read.

#include "shared/moduli/Pagina.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace office {

class PostaForm : public shared::Pagina {
  Q_OBJECT
 public:
  explicit PostaForm(QWidget* parent = nullptr);
  ~PostaForm() override;

  qint64 nIDCestino = 0;
  qint64 nIDPostaInviata = 0;
  qint64 nOldIDUnico = 0;

  QTreeWidget* TreeCATPOSTA = nullptr;
  QTableWidget* GridPOSTA = nullptr;
  QLabel* LabelDESTINATARIO = nullptr;
  QLabel* LabelMITTENTE = nullptr;
  QLabel* LabelDATA = nullptr;
  QLabel* LabelOGGETTO = nullptr;
  QTextBrowser* MemoTESTO = nullptr;
  QMenu* PopupMenuPOSTA = nullptr;
  QMenu* PopupMenuCATPOSTA = nullptr;
  QTimer* TimerLETTURA = nullptr;

  bool carica() override;
  void aggiorna() override;
  QWidget* focusPredefinito() const override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  QMenu* menuOperazioni() override { return PopupMenuPOSTA; }

  // (Re)loads the folders, creating the missing default ones on the first load.
  void Inizializza();
  qint64 cartellaCorrente() const;
  qint64 messaggioCorrente() const;
  QList<qint64> messaggiSelezionati() const;
  bool FocusCartella(qint64 cartella);

  void SegnaSelezionati(bool letti);
  void Elimina();
  void NuovoMessaggio(int tipo);
  void NuovaCategoriaUtente(bool sottocategoria);
  void Rinomina();
  void TickLettura();
  // "Stampa messaggio": the focused message as a PDF, opened; its path, empty when none.
  QString StampaMessaggio();
  // The selected messages dropped on a folder of the tree.
  void SpostaSuCartella(qint64 cartella);
  bool eventFilter(QObject* o, QEvent* e) override;
  // "Posta interna (N)" on the main window's link.
  static void AggiornaVocePosta();

 private:
  void costruisciCartelle(QWidget* split);
  void costruisciElenco(QWidget* destra);
  void costruisciLettura(QWidget* destra);
  void menuMessaggi();
  void menuCartelle();
  void collegaEventi();
  void caricaCartelle(qint64 fuoco);
  void caricaMessaggi(qint64 fuoco = 0);
  void mostraMessaggio();
  void dopoModifica(qint64 fuocoMessaggio = 0);
  QPoint DragDropPointPosta;
  bool caricato_ = false;
  qint64 utente_ = 0;
};

void registraPaginaPosta();

}  // namespace office
