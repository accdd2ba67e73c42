/*
 * Decides where a printed page goes and prints it there. askPrintTarget returns an empty path for
 * the default printer, or a PDF path chosen in the save dialog, and printPage draws the page on a
 * PrinterSurface for that target, reporting any failure.
 */
#include "widgets/Printing.h"

#include "output/NumberedFileName.h"
#include "output/qt/QtSurface.h"
#include "widgets/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace halfplane {

QString nextPrintFileName(const QString& directory, const QString& program)
{
    // Counts from 1 with three zero-padded digits ("p-print-001.pdf", then "p-print-002.pdf") and
    // returns the first path that does not exist; the loop has no upper bound.
    for (int n = 1;; ++n) {
        const QString name = QString("%1-print-%2.pdf").arg(program).arg(n, 3, 10, QChar('0'));
        const QString path = QDir(directory).filePath(name);
        if (!QFileInfo::exists(path)) return path;
    }
}

std::optional<QString> askPrintTarget(QWidget* parent, const QString& program)
{
    // The empty string stands for the default printer, so no dialog is shown.
    if (hasDefaultPrinter()) return QString();
    QString directory = QDir::currentPath();
    if (!QFileInfo(directory).isWritable()) directory = QDir::homePath();
    const QString proposed = QFileInfo(nextPrintFileName(directory, program)).fileName();
    const QString chosen =
        dialogs().getSaveFileName(parent, program + " - Print: there is no printer, save the page as PDF", directory,
                                  proposed, "PDF file (*.pdf)");
    if (chosen.isEmpty()) return std::nullopt;
    // A name typed without an extension gets ".pdf".
    return QString::fromStdString(withDefaultExtension(chosen.toStdString(), ".pdf"));
}

bool printPage(QWidget* parent, const QString& program, const DrawPage& draw)
{
    const std::optional<QString> target = askPrintTarget(parent, program);
    if (!target) return false;
    const QString& pdfPath = *target;
    PrinterSurface page(pdfPath.toStdString());
    // Short-circuits: a failed begin skips the drawing, and a failed drawing skips end.
    const bool ok = page.begin() && draw(page) && page.end();
    if (!ok) {
        dialogs().showMessage(parent, program + " - Print",
                              pdfPath.isEmpty() ? QString("The page could not be printed.")
                                                : QString("The page could not be written to %1.").arg(pdfPath));
    }
    return ok;
}

} // namespace halfplane
