#pragma once
// The electronic-invoice wizard, its small dialogs and the mailer as the fee notes'
// e-invoice commands call them; filled by the electronic-invoicing area at start-up.
// An entry left empty means that area is not there: the command says so and writes
// nothing.

#include <QString>
#include <functional>

class QWidget;

namespace shared {

struct IngressiFatturaElettronica {
  // Writes the document's FatturaPA file (a new transmission progressive or the
  // current one); the path written, empty when nothing was.
  std::function<QString(qint64 documento, bool nuovaTrasmissione)> wizard;
  // For a document whose file exists: "NEW", "RENEW", "VIEW", "VIEWDIR", "INVIAPEC" or empty.
  std::function<QString()> chiediFatturaPA;
  // After a file was written: "INVIA", "VIEW", "VIEWDIR" or empty.
  std::function<QString(const QString& file, const QString& tipoDestinatario, bool prova)> chiediFatturaPAInvio;
  // The mail composer with the file attached; true when sent.
  std::function<bool(const QString& allegato, const QString& testo, bool fatturaElettronica, qint64 soggetto,
                     const QString& destinatario, bool pec)>
      mailer;
  // The studio's bank accounts in editing mode, written to the studio's row on OK.
  std::function<void(QWidget* parent)> altreCoordinateBancarie;
};

IngressiFatturaElettronica& ingressiFatturaElettronica();

}  // namespace shared
