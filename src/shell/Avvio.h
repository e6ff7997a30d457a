#pragma once
class QApplication;
namespace shell {
// Creates the permanent forms in their order and runs the message loop.
int eseguiProgramma(QApplication& app);
}
