#pragma once
// One party's registry data as the succession file and the lease forms take it: a
// copy of the party's SOGGETTI row (and, for the signatory, the party's role), read
// from the practice form's PARTI and SOGGETTI datasets. The readers leave PARTI on
// the row it was on (a pending edit of PARTI is posted first) and never write SOGGETTI.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Table;
}

namespace practices {

struct TAnagrafica {
  bool lPersonaFisica = false;
  QString cCognomeRagSoc;
  QString cNome;
  QDate dDDiNas;
  QString cLDiNas, cPDiNas;
  QString cCodFis, cPIVA;
  QString cSesso;
  QString cLDiRes, cPDiRes, cIDiRes, cCapDiRes, cNCivicoDiRes;
  QString cLSedeLeg, cPSedeLeg, cISedeLeg, cCapSedeLeg, cNCivicoSedeLeg;
  QString cTelUff, cTelAbi;
  QString cStatoCivile;
  QString cQualita;
  qint64 nIDUnico = 0;
  bool lCalcCod = false;
  bool lEmpty = true;
};

// Walks a dataset from its first row while `prosegui` answers true, and makes the
// row it was on current again afterwards (a pending edit is posted first).
void PercorriTabella(db::Table& tabella, const std::function<bool()>& prosegui);
// Copies the current SOGGETTI row into the record (cQualita and lEmpty untouched).
void LeggiAnagraficaSoggetto(const db::Table& soggetti, TAnagrafica& anagrafica);
// Makes SOGGETTI current on the party's subject; false when it is not there.
bool TrovaSoggettoParte(const db::Table& parti, db::Table& soggetti);
// The first party of the role (QUALITA compared exactly) whose subject exists.
void LeggiAnagraficaPerQualita(db::Table& parti, db::Table& soggetti, TAnagrafica& anagrafica, const QString& qualita);
// The first signatory party whose subject exists, else the first party whose
// subject exists; cQualita takes that party's role.
void LeggiAnagraficaFirmatario(db::Table& parti, db::Table& soggetti, TAnagrafica& anagrafica);

}  // namespace practices
