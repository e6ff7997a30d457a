/*
 * SetUp builds a program folder on disk, points the program at it through a registry file and
 * environment variables, and fixes today's date, which would otherwise follow the calendar.
 * TearDown resets the message responder, the date, the services and the path globals, because they
 * belong to the whole process and would leak into the next test. A derived fixture has to run this
 * SetUp before it uses the folders.
 */
#pragma once
// The main window's test installation, shared by the main-window tests.
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/ServiziAvvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// A throwaway installation: registry file, program, temporary and system folders.
class Installazione : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The folders must exist before the copies below, since QFile::copy does not create missing
    // directories.
    for (const char* sub : {"programma", "temp", "sistema"}) QDir(dir_.path()).mkpath(QLatin1String(sub));
    const QString fabbrica = QStringLiteral(QUORLEN_SISTEMA_FABBRICA) + QStringLiteral("/sistema.db");
    ASSERT_TRUE(QFile::exists(fabbrica)) << "manca il sistema di fabbrica " << fabbrica.toStdString();
    ASSERT_TRUE(QFile::copy(fabbrica, dir_.filePath(QStringLiteral("sistema/sistema.db"))));
    // The practice-type packages the version steps import at the first sign-in.
    const QDir pacchetti(QStringLiteral(QUORLEN_SISTEMA_FABBRICA));
    for (const QString& f : pacchetti.entryList({QStringLiteral("*.ITR")}, QDir::Files))
      ASSERT_TRUE(QFile::copy(pacchetti.filePath(f), dir_.filePath(QStringLiteral("sistema/") + f)));
    registro_ = dir_.filePath(QStringLiteral("registro.ini"));
    scriviRegistro(true);
    qputenv("QUORLEN_REGISTRY", registro_.toUtf8());
    // Processes running at the same time have different ids, so each test program passes its own
    // value.
    qputenv("QUORLEN_CANALI", QByteArray::number(QCoreApplication::applicationPid()));
    shared::RisponditoreMessaggi::attiva();
    shared::ImpostaOggi(QDate(2026, 12, 16));
    shell::servizi() = {};
  }
  void TearDown() override {
    shared::RisponditoreMessaggi::disattiva();
    shared::ImpostaOggi(QDate());
    shell::servizi() = {};
    qunsetenv("QUORLEN_REGISTRY");
    for (QString* p : {&shared::SystemPath, &shared::BinPath, &shared::TempPath, &shared::CommonPath}) p->clear();
  }
  // With false only CommonPath is written, which gives a registry without the product's three
  // folders.
  void scriviRegistro(bool conChiaveProdotto) {
    QFile f(registro_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&f);
    out << "[SOFTWARE]\n";
    out << "Roviv\\CommonPath=" << dir_.path() << "\n";
    if (conChiaveProdotto) {
      out << "Roviv\\Quorlen\\BinPath=" << dir_.filePath(QStringLiteral("programma")) << "\n";
      out << "Roviv\\Quorlen\\TempPath=" << dir_.filePath(QStringLiteral("temp")) << "\n";
      out << "Roviv\\Quorlen\\SystemPath=" << dir_.filePath(QStringLiteral("sistema")) << "\n";
    }
  }
  QTemporaryDir dir_;
  QString registro_;
};

}  // namespace
