#pragma once
class QApplication;
namespace shell {
// What every area lends the others and the menu entries they answer, as the
// program registers them at start-up (before the main window is made).
void RegistraAree();
// Creates the permanent forms in their order and runs the message loop.
int eseguiProgramma(QApplication& app);
}
