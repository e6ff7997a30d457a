#include "shell/TestiLocalizzati.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <array>
#include <cstring>
#include <utility>

namespace shell {

namespace {
const std::array<std::pair<const char*, const char*>, 22> kTesti{{
    {"<No data to display>", "Nessun record inserito. Premere il pulsante Appendi [+]."},
    {"Value out of bounds", "Valore non consentito"},
    {"Today", "Oggi"},
    {"Invalid Date", "Data non valida"},
    {"Clear", "Annulla"},
    {"Next appointment", "Successivo"},
    {"Previous appointment", "Precedente"},
    {"&Cancel", "Annulla"},
    {"&Close", "Chiudi"},
    {"Cu&t", "Taglia"},
    {"&Copy", "Copia"},
    {"&Paste", "Incolla"},
    {"Select &All", "Seleziona tutto"},
    {"&Undo", "Annulla"},
    {"&Redo", "Ripeti"},
    {"&Delete", "Cancella"},
    {"Start:", "Ora di inizio:"},
    {"End:", "Ora di fine:"},
    {"Location:", "Luogo:"},
    {"Reminder:", "Avviso:"},
    {"Complete:", "Completato:"},
    {"None", "Nessuno"},
}};
}  // namespace

QString TraduttoreTestiPacchetto::translate(const char*, const char* sourceText, const char*, int) const {
  if (!sourceText) return {};
  for (const auto& [origine, nostro] : kTesti)
    if (std::strcmp(origine, sourceText) == 0) return QString::fromUtf8(nostro);
  return {};
}

void InstallaTestiItaliani(QCoreApplication& app) {
  auto* qt = new QTranslator(&app);
  if (qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  QCoreApplication::installTranslator(new TraduttoreTestiPacchetto(&app));
}

}  // namespace shell
