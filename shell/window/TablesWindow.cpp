/*
 * Builds the tables window: the program's name plus " - Tables" as its title, 560 by 520, keeping
 * the session and exit callback.
 */
#include "shell/window/TablesWindow.h"

namespace halfplane {

TTables::TTables(ProgramSession& session, std::function<void()> exitWindow, QWidget* parent)
    : QWidget(parent), session_(session), exit_(std::move(exitWindow))
{
    setWindowTitle(QString::fromStdString(std::string(programName(session.definition().id)) + " - Tables"));
    resize(560, 520);
}

} // namespace halfplane
