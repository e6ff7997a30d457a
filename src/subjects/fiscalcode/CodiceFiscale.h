#pragma once
// Computes and checks the Italian tax code of a natural person. The caller fills
// the properties, then asks Calcola or Verifica, and frees the object. The
// birthplace is looked up in the municipalities dataset the caller hands over
// (not owned), which Calcola leaves on the birthplace's row.

#include <QDate>
#include <QString>

namespace db {
class Table;
}

namespace subjects {

class CodiceFiscale {
 public:
  CodiceFiscale();

  const QString& Cognome() const { return cognome_; }
  void setCognome(const QString& v) { cognome_ = v; }
  const QString& Nome() const { return nome_; }
  void setNome(const QString& v) { nome_ = v; }
  // Municipality or foreign state; "NOME (PR)" also names the province.
  const QString& LuogodiNascita() const { return luogo_; }
  void setLuogodiNascita(const QString& v) { luogo_ = v; }
  // Optional: tells apart namesake municipalities of different provinces.
  const QString& ProvinciadiNascita() const { return provincia_; }
  void setProvinciadiNascita(const QString& v) { provincia_ = v; }
  // Birth date as text, kept as dd/mm/yyyy; a text that is no date shows
  // "Data non valida" and clears the date.
  const QString& DatadiNascita() const { return data_; }
  void setDatadiNascita(const QString& v);
  const QString& Sesso() const { return sesso_; }  // "MASCHILE" or "FEMMINILE", any case
  void setSesso(const QString& v) { sesso_ = v; }
  const QString& Codice() const { return codice_; }  // the CodiceFiscale property
  void setCodice(const QString& v) { codice_ = v; }
  db::Table* DataSetCOMUNI() const { return comuni_; }
  void setDataSetCOMUNI(db::Table* t) { comuni_ = t; }
  static QString Versione() { return QStringLiteral("1.08a"); }

  const QString& CodiceComune() const { return codiceComune_; }
  void setCodiceComune(const QString& v) { codiceComune_ = v; }
  bool Valido() const { return valido_; }
  // Why the last Calcola left the code incomplete; empty when it is complete.
  const QString& Esito() const { return esito_; }

  // Sixteen characters; blanks where data are missing or unusable, and a blank in
  // place of the check letter then.
  QString Calcola();
  // Checks CodiceFiscale and sets Valido.
  void Verifica();

 private:
  QString cercaCodiceComune(const QDate& nascita);

  QString cognome_, nome_, luogo_, provincia_, data_, sesso_ = QStringLiteral("Femminile"), codice_;
  QString codiceComune_, esito_;
  db::Table* comuni_ = nullptr;
  bool valido_ = true;
};

}  // namespace subjects
