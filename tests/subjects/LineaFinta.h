#pragma once
// A telephony line for the card's dial buttons: it records what it was asked, in
// order, and fails its activation with the code given.
#include "subjects/Contatti.h"

#include <QStringList>

namespace provascheda {

class LineaFinta : public subjects::LineaTelefonica {
 public:
  explicit LineaFinta(QStringList* registro, int erroreAttivazione = 0) : r_(registro), e_(erroreAttivazione) {}
  QStringList nomiLinee() const override { return {QStringLiteral("Modem"), QStringLiteral("Centralino")}; }
  int attiva(int l) override {
    *r_ << QStringLiteral("attiva %1").arg(l);
    return e_;
  }
  int disattiva(int l) override {
    *r_ << QStringLiteral("disattiva %1").arg(l);
    return 0;
  }
  int componi(int l, const QString& n) override {
    *r_ << QStringLiteral("componi %1 ").arg(l) + n;
    return 0;
  }

 private:
  QStringList* r_;
  int e_;
};

}  // namespace provascheda
