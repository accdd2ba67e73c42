#include "widgets/Printing.h"

#include "output/qt/QtSurface.h"
#include "widgets/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace halfplane {

QString nextPrintFileName(const QString& directory, const QString& program)
{
    for (int n = 1;; ++n) {
        const QString name = QString("%1-print-%2.pdf").arg(program).arg(n, 3, 10, QChar('0'));
        const QString path = QDir(directory).filePath(name);
        if (!QFileInfo::exists(path)) return path;
    }
}

QString printTargetFile(const QString& program)
{
    if (hasDefaultPrinter()) return QString();
    QString directory = QDir::currentPath();
    if (!QFileInfo(directory).isWritable()) directory = QDir::homePath();
    return nextPrintFileName(directory, program);
}

bool printPage(QWidget* parent, const QString& program, const DrawPage& draw)
{
    const QString pdfPath = printTargetFile(program);
    PrinterSurface page(pdfPath.toStdString());
    const bool ok = page.begin() && draw(page) && page.end();
    const QString title = program + " - Print";
    if (!ok) {
        dialogs().showMessage(parent, title,
                              pdfPath.isEmpty() ? QString("The page could not be printed.")
                                                : QString("The page could not be written to %1.").arg(pdfPath));
    } else if (!pdfPath.isEmpty()) {
        dialogs().showMessage(parent, title,
                              QString("There is no printer on this machine; the page was written to\n%1").arg(pdfPath));
    }
    return ok;
}

} // namespace halfplane
