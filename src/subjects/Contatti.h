#pragma once
// The contact buttons of the subject card and of its roles: a number dialled through
// the telephony line or called with Skype, a mail or certified-mail address opened
// in a new message, a web address opened in the browser, a Skype contact called.
// Each button first posts the pending edit of its row, then acts on the stored value.
//
// This system has no telephony line control: LineaTelefonica is the little the dial
// button needs of one, and its only line hands a "tel:" address to the desktop.
// Tests put a fake line in its place.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {
class Table;
}

namespace subjects {

class LineaTelefonica {
 public:
  virtual ~LineaTelefonica();
  virtual QStringList nomiLinee() const = 0;  // a line is its index in this list
  // Each returns 0 on success, otherwise the line's error code.
  virtual int attiva(int linea) = 0;
  virtual int disattiva(int linea) = 0;
  virtual int componi(int linea, const QString& numero) = 0;
};

// The line of this system: "tel:" + the number, to the desktop's telephony program.
class LineaDesktop : public LineaTelefonica {
 public:
  QStringList nomiLinee() const override;
  int attiva(int) override { return 0; }
  int disattiva(int) override { return 0; }
  int componi(int linea, const QString& numero) override;
};

// The line in use (LineaDesktop until replaced); a test sets its fake, nullptr restores.
LineaTelefonica& lineaTelefonica();
void ImpostaLineaTelefonica(std::unique_ptr<LineaTelefonica> linea);

// Whether the desktop has a program for the URL scheme ("skype"): asked of the
// desktop's scheme handlers; a test sets its own answer, nullptr restores.
using VerificaSchemaUrl = std::function<bool(const QString& schema)>;
bool SchemaUrlGestito(const QString& schema);
void ImpostaVerificaSchemaUrl(VerificaSchemaUrl verifica);

// The telephone buttons: `numero` is the value stored in the field or cell.
// Button 0 dials through the line (IMPOSTAZIONI.NUMACCESSOESTERNO in front; the line
// chosen once into SETTAGGI.DISPOSITIVOTELEFONICO); button 1 calls with Skype.
void ComponiNumero(const QString& numero);
void ChiamaConSkype(const QString& numero);
// The Skype-contact button.
void ChiamaContattoSkype(const QString& contatto);
// The mail and PEC buttons ("mailto:"), and the web button: only "http" and "https"
// addresses, "http://" put before an address without a scheme; anything else (a
// file, a program) is refused with the message ApriFile gives.
void ApriPostaElettronica(const QString& indirizzo);
void ApriSitoWeb(const QString& indirizzo);
// The web address as it is opened; empty when it is no web address.
QString IndirizzoWeb(const QString& indirizzo);

// The button of field `campo` of the subject's row: posts the pending edit, then runs
// the button (`pulsante` 0 or 1 for telephones) on the stored value.
void EseguiPulsanteContatto(db::Table& soggetti, const QString& campo, int pulsante);
// The roles grid's buttons: the focused column's field decides the number
// (TELEFONO or CELLULARE) or the address (EMAIL); other columns do nothing.
void EseguiPulsanteRuolo(db::Table& ruoli, const QString& campoFocalizzato, int pulsante);

}  // namespace subjects
