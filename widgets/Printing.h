#pragma once
// Printing a page from a window: on the system's default printer, or, on a
// machine without one, into a numbered PDF file ("Arvello-print-001.pdf") in
// the current directory (the home directory when the current one cannot be
// written). The user is told where the page went, or that it failed.

#include "output/Canvas.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace halfplane {

// Draws the page; returns false when the drawing itself failed.
using DrawPage = std::function<bool(PrintedPage& page)>;

// The PDF file a page goes to when there is no printer: the first free
// numbered name in `directory`.
QString nextPrintFileName(const QString& directory, const QString& program);

// Where a page goes on this machine: "" for the default printer, otherwise
// the next numbered PDF file in the current directory (the home directory
// when the current one cannot be written).
QString printTargetFile(const QString& program);

// Prints through `draw`; returns whether the page was printed or written.
bool printPage(QWidget* parent, const QString& program, const DrawPage& draw);

} // namespace halfplane
