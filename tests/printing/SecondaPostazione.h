#pragma once
// The second workstation of the definitive print's tests, a child routine of the test
// program: on the parent's archive it numbers the note named by
// QUORLEN_FIGLIO_STAMPA definitively on the proposed number once told to ("VIA").
#include "feenotes/Numerazione.h"
#include "platform/db/Session.h"
#include "printing/StampaDefinitiva.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/AltroProcesso.h"

#include <cstdio>
#include <gtest/gtest.h>

QUORLEN_ROUTINE_FIGLIO(RegistraDallaSecondaPostazione) {
  const qint64 documento = qEnvironmentVariable("QUORLEN_FIGLIO_STAMPA").toLongLong();
  ASSERT_GT(documento, 0) << "QUORLEN_FIGLIO_STAMPA";
  db::Session s(QStringLiteral("SecondaPostazione"));
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(s, &e)) << e.toStdString();
  shared::ServiziAree::stampe().registraEmissione = feenotes::RegistraEmissioneStampa;
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char via[8];
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  printing::DatiRegistrazione r;
  r.documento = documento;
  r.tipoDocumento = QStringLiteral("Parcella emessa");
  qint64 numero = 0;
  ASSERT_TRUE(printing::RegistraDocumento(s, r, &numero, &e)) << e.toStdString();
  std::printf("NUMERO %lld\n", numero);
}
