#pragma once
// A workbook being written: sheets of cells kept in memory, so a cell can be
// written, merged over and re-bordered in any order, then saved at once as an
// .xlsx file (libxlsxwriter). Rows and columns count from 0.

#include "platform/sheet/Formato.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>

namespace sheet {

struct Cella {
  QVariant valore;  // QString, double, QDate / QDateTime; null: an empty formatted cell
  bool formula = false;  // valore is a formula text ("=SUM(A1:A3)")
  FormatoCella formato;
};

class Foglio {
 public:
  explicit Foglio(const QString& nome = QString()) : m_nome(nome) {}
  const QString& nome() const { return m_nome; }

  Cella& cella(int riga, int colonna);  // created empty when missing
  const Cella* trova(int riga, int colonna) const;
  void unisci(int riga1, int colonna1, int riga2, int colonna2);
  const QVector<QRect>& unioni() const { return m_unioni; }  // x = column, y = row
  void setLarghezzaColonna(int colonna, double caratteri) { m_larghezze[colonna] = caratteri; }
  void setAltezzaRiga(int riga, double punti) { m_altezze[riga] = punti; }
  const std::map<std::pair<int, int>, Cella>& celle() const { return m_celle; }
  const std::map<int, double>& larghezze() const { return m_larghezze; }
  const std::map<int, double>& altezze() const { return m_altezze; }

 private:
  QString m_nome;
  std::map<std::pair<int, int>, Cella> m_celle;
  QVector<QRect> m_unioni;
  std::map<int, double> m_larghezze;
  std::map<int, double> m_altezze;
};

class LibroXlsx {
 public:
  LibroXlsx();
  // The font of every cell that names none (the prints use Arial 8).
  void setFontPredefinito(const QString& font, double punti);
  int aggiungiFoglio(const QString& nome = QString());  // index of the new sheet
  int numeroFogli() const { return int(m_fogli.size()); }
  Foglio& foglio(int indice);  // sheets are added up to the index when missing
  bool salva(const QString& file, QString* errore = nullptr) const;

 private:
  QVector<Foglio> m_fogli;
  QString m_font = QStringLiteral("Arial");
  double m_punti = 10;
};

}  // namespace sheet
