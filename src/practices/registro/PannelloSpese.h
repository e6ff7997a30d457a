#pragma once
// The panel under the register's list: the practice-wide expenses, services and
// advances of the selected practice (ITER rows under minus its id, kinds 2, 3 and 4),
// edited in place. A user edits his own rows only unless he may book for everyone
// (right 13 at level 7); without that right the amounts of services are hidden and
// left out of the footer's total. The register routes its commands here while the
// panel's grid has the focus.

#include "platform/db/Table.h"
#include "practices/registro/Listino.h"

#include <QWidget>

class QLabel;
class QMenu;

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace practices {

class PannelloSpeseRegistro : public QWidget {
  Q_OBJECT
 public:
  explicit PannelloSpeseRegistro(QWidget* parent = nullptr);
  ~PannelloSpeseRegistro() override;

  // Ranges the rows on the practice (0: none); the session is the archive's.
  void impostaPratica(db::Session* dati, qint64 pratica, const QString& archivioPratica);
  qint64 pratica() const { return pratica_; }
  bool haFocus() const;

  // The panel's commands; each checks its rights.
  bool Appendi(bool inserisci);
  bool Duplica();
  bool Elimina();
  bool Sposta(bool su);
  bool PassaSpesaEsente();
  bool abilitatoAppendi() const;
  bool abilitatoDuplica() const;
  bool abilitatoElimina() const;
  bool abilitatoSposta() const;
  bool abilitatoPassaSpesaEsente() const;

  // The footer's sum: kinds 2, 3 and 4 with right 13 at level 7, otherwise 2 and 4.
  double totalePiede() const;
  void aggiornaPiede();

  db::Table TableSPESE;
  QLabel* TitoloPanelSPESE;
  shared::VistaGriglia* GridSPESE;
  QLabel* FooterTOTALE;
  QMenu* PopupMenuSPESE;  // filled by the register with its actions

 private:
  bool scriviCella(int riga, const QString& campo, const QVariant& valore);
  bool propria() const;  // the current row is the user's own
  qint64 utente() const;
  void selezionaSolo(qint64 chiave);
  bool mostraNuova(qint64 chiave);  // re-reads the rows and selects only the new one
  shared::ModelloTabella* modello_ = nullptr;
  qint64 pratica_ = 0;
  QString archivio_;
};

}  // namespace practices
