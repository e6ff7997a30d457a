#pragma once
// What the tax communications share when they read the archive's documents: the
// four kinds of document they count and the busy cursor of a long reading.

#include "shared/dati/Numeri.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <cmath>

namespace taxfiles {

inline const QString kParcellaEmessa = QStringLiteral("Parcella emessa");
inline const QString kNotaCreditoCliente = QStringLiteral("Nota di credito a cliente");
inline const QString kFatturaPassiva = QStringLiteral("Fattura passiva");
inline const QString kNotaCreditoFornitore = QStringLiteral("Nota di credito da fornitore");

// The declarant's role codes 1 to 15, in order, as both communications list them.
inline const char* const kCaricheDichiarante[] = {"Rappresentante legale, socio amministratore",
                                                  "Rappresentante di minore, inabilitato o interdetto",
                                                  "Curatore fallimentare",
                                                  "Commissario liquidatore",
                                                  "Commissario giudiziale",
                                                  "Rappresentante fiscale di soggetto non residente",
                                                  "Erede",
                                                  "Liquidatore",
                                                  "Soggetto tenuto a presentare la dichiarazione ai fini IVA",
                                                  "Rappresentante fiscale di soggetto non residente (art. 44)",
                                                  "Soggetto esercente l’attività tutoria del minore o interdetto",
                                                  "Liquidatore (liquidazione volontaria di ditta individuale)",
                                                  "Amministratore di condominio",
                                                  "Pubblica amministrazione",
                                                  "Commissario liquidatore di una pubblica amministrazione"};

// Amounts in whole cents, rounded as the program rounds, and back.
inline qint64 InCentesimi(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
inline double DaCentesimi(qint64 c) { return double(c) / 100; }

// The hourglass while in scope (only where there is a GUI).
class CursoreOccupato {
 public:
  CursoreOccupato() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~CursoreOccupato() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
  }
  CursoreOccupato(const CursoreOccupato&) = delete;
  CursoreOccupato& operator=(const CursoreOccupato&) = delete;
};

// The buttons at the foot of the annual communications' forms, on the right, none
// pressed by Enter: "Stampa" and "Chiudi" after the file's button.
struct PulsantiComunicazione {
  QPushButton* creaFile = nullptr;
  QPushButton* stampa = nullptr;
  QPushButton* chiudi = nullptr;
};
inline QHBoxLayout* CreaPulsantiComunicazione(QWidget* form, const QString& testoCreaFile, PulsantiComunicazione* p) {
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  p->creaFile = new QPushButton(testoCreaFile, form);
  p->stampa = new QPushButton(QStringLiteral("Stampa"), form);
  p->chiudi = new QPushButton(QStringLiteral("Chiudi"), form);
  p->creaFile->setObjectName(QStringLiteral("ButtonCREAFILE"));
  p->stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  p->chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  for (QPushButton* b : {p->creaFile, p->stampa, p->chiudi}) {
    b->setAutoDefault(false);
    riga->addWidget(b);
  }
  return riga;
}

}  // namespace taxfiles
