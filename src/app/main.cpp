// Program body: the application object, the permanent forms, the message loop.
#include "shell/Avvio.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return shell::eseguiProgramma(app);
}
