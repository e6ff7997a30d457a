#pragma once
// The program body: the areas register what they lend one another, then the
// permanent forms are created in their order and the message loop runs.
#include <memory>

class QApplication;

namespace shell {

class MainForm;
struct FormePermanenti;

// Every area's registrations (services, pages, menu entries); running it again
// replaces each registration with the same one.
void RegistraAree();

// The running program: its permanent forms, the main window first.
class Programma {
 public:
  Programma();
  ~Programma();
  MainForm& main();

 private:
  std::unique_ptr<FormePermanenti> forme_;
};

// Start-up up to the login page on screen: texts, registrations, the permanent
// forms, the main window shown. A test drives the program from here.
std::unique_ptr<Programma> AvviaProgramma(QApplication& app);

// AvviaProgramma, then the message loop.
int eseguiProgramma(QApplication& app);

}  // namespace shell
