#pragma once
// Printing a page from a window: on the system's default printer, or, on a
// machine without one, into a PDF file that the user chooses in a save
// dialog, which proposes the first free numbered name ("Arvello-print-001.pdf")
// in the current directory (the home directory when the current one cannot
// be written). A page that could not be printed or written is reported.

#include "output/Canvas.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace halfplane {

// Draws the page; returns false when the drawing itself failed.
using DrawPage = std::function<bool(PrintedPage& page)>;

// The first free numbered name for a printed page in `directory`.
QString nextPrintFileName(const QString& directory, const QString& program);

// Where a page goes on this machine: "" for the default printer; without a
// printer the PDF file chosen in the save dialog; nothing when the user
// cancelled it.
std::optional<QString> askPrintTarget(QWidget* parent, const QString& program);

// Prints through `draw`; returns whether the page was printed or written
// (false too when the user cancelled the save dialog, which is not reported).
bool printPage(QWidget* parent, const QString& program, const DrawPage& draw);

} // namespace halfplane
