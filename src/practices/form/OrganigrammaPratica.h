#pragma once
// The organisation chart of the general page: the role fields hold a subject's code
// and show its name; each role edit and the firm's memo carry three buttons (a new
// subject, a subject from the list, removal), which write the practice row and post
// it. New and chosen subjects need the practices right at level 3, removal at level 7.

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class Table;
}

namespace practices {

class TPraticaForm;

// The shown text of a role field: a stored code becomes " " + the subject's name in
// upper case (empty when no subject has it); for IMPRESA and IMPRESEAGGIUNTIVE other
// text shows as stored, for the roles it shows empty.
QString TestoRuoloOrganigramma(db::Table* soggetti, const QString& campo, const QString& testo);

// The firm's descriptive text from its SOGGETTI row: a legal person by its legal seat,
// anyone else by residence; tax code and VAT number last.
QString TestoImpresaOrganigramma(const db::Table& soggetto);

// Button 0 a new subject, 1 one from the list (group 3, or 4 for the firm), 2 removal
// after the question. `campo` is a role field or "IMPRESA" for the firm.
void ScegliSoggettoOrganigramma(TPraticaForm& f, const QString& campo, int pulsante);

// The role edit of `campo`, read-only, with its three buttons; the firm's memo in a
// row with the same three buttons. Both follow the practice row and the user's rights.
QLineEdit* EditRuoloOrganigramma(TPraticaForm& f, const QString& campo);
QWidget* RigaImpresaOrganigramma(TPraticaForm& f, QPlainTextEdit* memo);

}  // namespace practices
