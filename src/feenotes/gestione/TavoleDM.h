#pragma once
// The tables Z-1 and Z-2 of a decree fee wizard, read once from the system folder
// into the session: the destinations, the services with their Q by column, the band
// rows of the services priced by value bands, and the user's choices (selected,
// further fulfilments), which never go back to the shared tables.

#include "feenotes/gestione/CalcoliDM.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace feenotes::dm {

enum class Decreto { DM1402012, DM1432013, DM17062016 };

// The system table of a folder's table: ("DM1432013", "TAVOLAZ1") → "DM1432013_TAVOLAZ1".
QString TabellaSistemaDM(Decreto d, const QString& tabella);

struct Destinazione {
  qint64 id = 0;
  qint64 padre = 0;  // 0: a category heading
  QString descrizione;
  QString codice;    // IDDESTINAZIONEFUNZIONALE
  double grado = 0;  // G (D.M. 143/2013)
  double gradoMinimo = 0, gradoMassimo = 0;  // D.M. 140/2012
  int tipoCategoria = 0;
  int tipoCampo = 0;  // the Q column's suffix (D.M. 143/2013; for 140/2012 tipoCategoria)
  bool abitanti() const { return tipoCategoria == 7 || tipoCategoria == 8; }
};

struct RigaZ2 {
  qint64 id = 0;  // IDPRESTAZIONE
  QString codice;
  QString descrizione;
  int fase = 0;
  QMap<int, double> campi;  // CAMPOn that hold a value
  bool moltiplicatore = false;
  bool dettagliato = false;
  int articolo = 0;
  // The session's own state.
  bool selezionata = false;
  int num = 0;
  double parziale = 0;
  std::optional<double> q(int campo) const {
    const auto i = campi.constFind(campo);
    return i == campi.constEnd() ? std::nullopt : std::optional<double>(*i);
  }
};

struct RigaFascia {
  QString codice;
  double limite1 = 0, limite2 = 0;
  QMap<int, double> campi;
};

class TavoleDM {
 public:
  bool carica(db::Session& sistema, Decreto d, QString* errore = nullptr);
  Decreto decreto() const { return decreto_; }
  bool vuote() const { return destinazioni_.isEmpty() || prestazioni_.isEmpty(); }

  const QList<Destinazione>& destinazioni() const { return destinazioni_; }
  const Destinazione* destinazione(qint64 id) const;
  const Destinazione* destinazionePerCodice(const QString& codice) const;
  QList<RigaZ2>& prestazioni() { return prestazioni_; }
  const QList<RigaZ2>& prestazioni() const { return prestazioni_; }
  RigaZ2* prestazione(qint64 id);

  // CalcolaQDettagliate: the Q of every banded service in each column, on the
  // inhabitants for "Qa.0.01" and "Qa.0.02", else on V. A column where a band the
  // walk reaches has no value gets none.
  void calcolaQDettagliate(double valore, int abitanti);
  void azzeraQDettagliate();
  // AzzeraSceltePrestazioni.
  void azzeraScelte();

  // The services of a phase tab for the destination's kind, in table order; with
  // `schema` only the codes starting so ("Qb.I." / "QbI.").
  QList<int> righeFase(int fase, int tipoCategoria, const QString& schema = {}) const;

  // The chosen services as the arithmetic takes them, with the Q of column `campo`.
  QList<Prestazione> perCalcolo(int campo) const;

 private:
  Decreto decreto_ = Decreto::DM1432013;
  QList<Destinazione> destinazioni_;
  QList<RigaZ2> prestazioni_;
  QMap<qint64, QList<RigaFascia>> fasce_;  // by the service's IDPRESTAZIONE
};

// The services' codes the wizards treat apart.
inline constexpr const char* CodiceAbitanti1 = "Qa.0.01";
inline constexpr const char* CodiceAbitanti2 = "Qa.0.02";

}  // namespace feenotes::dm
