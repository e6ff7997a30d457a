#pragma once
// The multi-purpose communication of VAT-relevant operations of 2016 as the agency's
// "NSP00" supply: header A, frontispiece B, the data records C (aggregated frames
// FA, SA, BL) or D (analytic frames FE to TU) of coded fields packed by module, the
// summary E and the trailer Z, each record 1,898 Windows-1252 characters ending in
// "A", then CR LF. The rows come as the work tables hold them; the writer numbers
// their modules (PAGINA) and reads them module by module.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace taxfiles {

// One row of AGGREGATI or ANALITICI (or the frontispiece), values by field name.
using RigaNSP00 = QHash<QString, QVariant>;

struct FrontespizioNSP00 {
  RigaNSP00 valori;              // the ANAGSPESOMETRO row
  bool intermediario = false;    // "Invio tramite intermediario"
  bool soggettoDiverso = false;  // the obliged subject differs from the taxpayer
  bool datiAggregati = false;
  bool datiAnalitici = false;
  QString produttore;            // the software producer's tax code
  QDate oggi;
};

// Rows per module of each frame, by table ("1" FA ... for AGGREGATI, "1" FE ... for ANALITICI).
int RighePerModulo(bool analitici, const QString& tipo);

// PAGINA of every row: its position within its frame, in the table's primary
// order, divided by the frame's rows per module, rounded up. Rows come back in the
// primary order.
void NumeraModuli(QVector<RigaNSP00>* righe, bool analitici);

// One coded field: 8 characters of code, 16 of value.
QByteArray CampoCodificato(const QString& codice, const QString& valore, bool destra);
// A long text split into at most `parti` fields of one code ("+" before each continuation).
QByteArray CampiLunghi(const QString& codice, const QString& testo, int parti);

struct EsitoNSP00 {
  QByteArray file;
  int recordC = 0, recordD = 0;
  QVector<int> conteggi = QVector<int>(15, 0);  // TA001001 ... TA011001 in record E's order
  QStringList avvisi;                            // information boxes shown while writing
  QString errore;                                // why nothing was written
};

// The whole supply; on a row that cannot be written (a selected BL row without its
// kind of operations) `errore` says which and `file` stays empty.
EsitoNSP00 ScriviNSP00(const FrontespizioNSP00& f, QVector<RigaNSP00> aggregati, QVector<RigaNSP00> analitici);

// folder/<tax code>_NSP00.nsp
QString NomeFileNSP00(const QString& cartella, const QString& codiceFiscale);

// Asks before replacing, writes under a temporary name, tells the user; true when written.
bool CreaFileNSP00(const QString& cartella, const FrontespizioNSP00& f, const QVector<RigaNSP00>& aggregati,
                   const QVector<RigaNSP00>& analitici);

}  // namespace taxfiles
