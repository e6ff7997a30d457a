#pragma once
// The File, Strumenti and "?" menus of the main window: their entries, which of
// them are on show before and after sign-in, and the one handler that runs the
// entry clicked. The archive's maintenance (backup, restore, compaction,
// verification, deletion of a server archive) and signing out are worked out
// here; the entries that open another area's dialog run what that area registered
// and stay disabled until it does.

#include "shared/moduli/Pagina.h"

#include <QString>
#include <functional>

class QAction;

namespace shell {

class MainForm;

// Builds the entries (named QActions, children of the main window) in their menus.
void CreaMenuAmministrazione(MainForm& f);

// The click handler of every entry.
void btnAltriClick(MainForm& f, QAction* sender);
void btnAltriClick(MainForm& f, const QString& nomeVoce);

// Visibility by sign-in state.
void ImpostaMenuFile(MainForm& f, bool accesso);
void ImpostaMenuStrumenti(MainForm& f, bool accesso);

// What an entry opens, registered (through shared::RegistroVoci) by the area that
// owns the dialog; the entry is shown from then on, and hidden while nothing runs
// it. A function returning bool tells whether the main window's tables must be
// refreshed (or, for the per-user settings, followed up).
using AzioneVoce = shared::AzioneVoce;
void RegistraVoceMenu(const QString& nomeVoce, AzioneVoce azione);
bool VoceRegistrata(const QString& nomeVoce);
// Shows the entries registered since the menus were last set.
void AggiornaVociMenu(MainForm& f);

// The interval of the cloud import timer after a change of the per-user settings:
// 0 (timer off) below 30 minutes or without any download.
int IntervalloImportazioneCloud(bool scaricaEventi, bool scaricaAttivita, int minuti);

// Signing out, in the order of the main window's rules.
void DisconnettiUtente(MainForm& f);

}  // namespace shell
