#pragma once
// Every modal dialog, message box and process exit of the windows goes
// through here, so that tests and scripts can answer them without blocking.

#include <QString>
#include <QWidget>

#include <functional>

namespace halfplane {

struct DialogService {
    // A modal message box with an OK button; a text taller than the screen scrolls.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> showMessage;
    // A save dialog that asks before a file is replaced; returns the chosen
    // path, or an empty string when the user cancels. A name typed without an
    // extension gets the first extension of `filter` ("Text file (*.txt)"),
    // or of the filter the user chose among several, before the dialog looks
    // for an existing file, so that the file written is the one the user was
    // asked about.
    std::function<QString(QWidget* parent, const QString& title, const QString& directory, const QString& proposedName,
                          const QString& filter)>
        getSaveFileName;
    // An open dialog for an existing file; returns its path, or an empty
    // string when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& directory, const QString& filter)>
        getOpenFileName;
    // Ends the process at once.
    std::function<void(int status)> exitProcess;
};

// The service the windows use; tests replace its members.
DialogService& dialogs();

} // namespace halfplane
