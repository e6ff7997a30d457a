/*
 * Covers the support ticket from its text rules to a real exchange with a local test service. The
 * first test checks the pure functions: request encoding, reading of the login answer, size limit
 * and file names. The second signs in, sends tickets with the code it was given and inspects the
 * parts the service recorded. The last one makes the service answer with an error.
 */
#include "ServizioDiProva.h"
#include "archive/TicketAssistenza.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archive;

TEST(TicketAssistenza, RegoleDelModulo) {
  // A literal plus must become %2B, since form decoding reads a bare one as a space. The accented
  // letter is sent as its two UTF-8 bytes, %C3%A8.
  EXPECT_EQ(CorpoLoginTicket(QStringLiteral("a+b@x.it"), QStringLiteral("p&ss=1 è")), QByteArray("email=a%2Bb%40x.it&password=p%26ss%3D1%20%C3%A8"));
  qint64 codice = -1;
  // A number is cut to its whole part, 123.7 giving 123, and an empty answer counts as a
  // successful login with code 0. Other text is treated as no connection, and so is a failed
  // request even when its body is a valid number.
  const struct { bool ok; const char* corpo; EsitoLoginTicket esito; qint64 codice; } casi[] = {
      {true, "NOLOGIN", EsitoLoginTicket::Rifiutato, -1}, {true, "123.7", EsitoLoginTicket::Riuscito, 123},
      {true, "", EsitoLoginTicket::Riuscito, 0},          {true, "errore interno", EsitoLoginTicket::NessunaConnessione, -1},
      {false, "42", EsitoLoginTicket::NessunaConnessione, -1}};
  for (const auto& c : casi) {
    // Reset for each case, so that -1 afterwards proves the function left the code alone.
    codice = -1;
    EXPECT_EQ(LeggiRispostaLoginTicket(c.ok, QByteArray(c.corpo), &codice), c.esito) << c.corpo;
    EXPECT_EQ(codice, c.codice) << c.corpo;
  }
  // The limit is 16 * 1048576 = 16777216 bytes and is itself allowed; one byte more is refused.
  EXPECT_TRUE(DimensioneTicketAmmessa(16777216));
  EXPECT_FALSE(DimensioneTicketAmmessa(16777217));
  EXPECT_EQ(TestoTicketTroppoGrande(20 * 1048576 + 104858),
            QStringLiteral("La dimensione del file creato è pari a 20,1 Mb (superiore alla dimensione massima consentita di 16 Mb).\r\n\r\n"
                           "Il ticket di assistenza non verrà creato."));
  EXPECT_EQ(NomeFileTicket(QStringLiteral("/t"), QDateTime(QDate(2026, 12, 14), QTime(14, 5, 33))), QStringLiteral("/t/TICKET_20261214_14.05.33.ZIP"));
  // Names are compared without regard to case, so NOTA.txt is the third of its kind and gets (3)
  // before the extension, keeping its own capitals.
  EXPECT_EQ(NomiAllegatiTicket({QStringLiteral("/a/nota.txt"), QStringLiteral("/b/nota.txt"), QStringLiteral("/c/NOTA.txt"), QStringLiteral("/d/LEGGIMI")}),
            (QStringList{"nota.txt", "nota (2).txt", "NOTA (3).txt", "LEGGIMI"}));
}

namespace {
// Here n counts from 1. With fewer tickets recorded the array is empty, and reading its elements
// gives undefined values, so the checks fail without a crash.
QJsonArray ultimoTicket(prova::Servizio& s, int n) {
  const QStringList t = s.righe(QStringLiteral("TICKET "), n);
  return t.size() >= n ? QJsonDocument::fromJson(t.at(n - 1).toUtf8()).array() : QJsonArray();
}
QStringList nomi(const QJsonArray& parti) {
  QStringList l;
  for (const auto& p : parti) l.append(p.toObject().value(QStringLiteral("nome")).toString());
  return l;
}
}  // namespace

TEST(TicketAssistenza, AccessoEInvioSulServizioDiProva) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QString()));
  qint64 codice = 0;
  EXPECT_EQ(AccediServizioTicket(s.base(), QStringLiteral("tecnico@example.it"), QStringLiteral("p&ss=1 è"), &codice), EsitoLoginTicket::Riuscito);
  EXPECT_EQ(codice, 123);
  // The refusal must leave codice at 123: the tickets below are sent with it, and the service is
  // expected to receive that number.
  EXPECT_EQ(AccediServizioTicket(s.base(), QStringLiteral("tecnico@example.it"), QStringLiteral("p&ss"), &codice), EsitoLoginTicket::Rifiutato);

  QTemporaryDir d;
  const QString problema = TestoProblemaTicket(QStringLiteral("Quorlen"), QStringLiteral("Non stampa"), QStringLiteral("Sistema: prova"));
  EXPECT_EQ(problema, QStringLiteral("Quorlen v. 2.21b\r\n\r\nNon stampa\r\n\r\nSistema: prova"));
  // Without attachments: no "allegato".
  RisultatoTicket r = InviaTicket(s.base(), QStringLiteral("tecnico@example.it"), codice, problema, {}, d.filePath(QStringLiteral("T.ZIP")));
  ASSERT_EQ(r.esito, EsitoTicket::Creato) << r.testo.toStdString();
  QJsonArray parti = ultimoTicket(s, 1);
  EXPECT_EQ(nomi(parti), (QStringList{"email", "codicemorvella", "prodotto", "problema"}));
  EXPECT_EQ(parti.at(1).toObject().value(QStringLiteral("testo")).toString(), QStringLiteral("123"));
  EXPECT_EQ(parti.at(2).toObject().value(QStringLiteral("testo")).toString(), QStringLiteral("30"));
  EXPECT_EQ(parti.at(3).toObject().value(QStringLiteral("testo")).toString(), problema);

  // Two attachments of one name: both packed; the ZIP goes after the ticket.
  QDir().mkpath(d.filePath(QStringLiteral("a")));
  QDir().mkpath(d.filePath(QStringLiteral("b")));
  // Same file name in two folders, with different contents.
  for (const char* f : {"a/log.txt", "b/log.txt"}) {
    QFile x(d.filePath(QLatin1String(f)));
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(QByteArray(f));
  }
  const QString zip = d.filePath(QStringLiteral("TICKET.ZIP"));
  r = InviaTicket(s.base(), QStringLiteral("tecnico@example.it"), codice, problema,
                  {d.filePath(QStringLiteral("a/log.txt")), d.filePath(QStringLiteral("b/log.txt"))}, zip);
  ASSERT_EQ(r.esito, EsitoTicket::Creato) << r.testo.toStdString();
  // The service is still the one that took the first ticket, so this is number 2.
  parti = ultimoTicket(s, 2);
  EXPECT_EQ(nomi(parti), (QStringList{"email", "codicemorvella", "prodotto", "problema", "allegato"}));
  EXPECT_EQ(parti.at(4).toObject().value(QStringLiteral("tipo")).toString(), QStringLiteral("application/octet-stream"));
  EXPECT_FALSE(QFile::exists(zip));
}

TEST(TicketAssistenza, StatoDiversoEUnErrore) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QString(), 0, 0, 500));
  QTemporaryDir d;
  const RisultatoTicket r = InviaTicket(s.base(), QStringLiteral("x@y.it"), 1, QStringLiteral("p"), {}, d.filePath(QStringLiteral("T.ZIP")));
  EXPECT_EQ(r.esito, EsitoTicket::ErroreInvio);
  // The user needs something to read, so an error outcome must carry a text.
  EXPECT_FALSE(r.testo.isEmpty());
  // Spaces in the subject and body become %20; in a mailto address a plus would stay a plus.
  EXPECT_EQ(IndirizzoMailAssistenza(QStringLiteral("assistenza@example.it"), QStringLiteral("Quorlen"), QStringLiteral("a b")),
            QStringLiteral("mailto:assistenza@example.it?subject=Richiesta%20assistenza%20per%20Quorlen%20v.%202.21b&body=a%20b"));
}
