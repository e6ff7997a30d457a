#pragma once
// A lost server connection of the data session (a server restart, a network cut):
// the user is told once and offered to connect again. Reconnecting opens the session
// again (its shared lock on the archive, its settings and its memory tables with it)
// and the main window's tables on the rows they were on; when that fails, or the user
// declines, the archive is closed as at sign-out, so no work goes on over a dead
// connection. What was not saved when the connection went was not written at all.

namespace shell {

class MainForm;

// After a successful sign-in: the data session tells its loss to the window.
void PreparaRiconnessione(MainForm& f);
// The offer itself (shown when the loss is found). True when the archive is open
// again; false when it was closed.
bool OffriRiconnessione(MainForm& f);

}  // namespace shell
