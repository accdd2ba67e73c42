#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdlib>

namespace halfplane {

namespace {

// The help texts are laid out in lines of up to 118 characters (the width of
// their dashed rule); a longer line (a paragraph written as one line) is
// broken at spaces to that width, so the box never scrolls sideways.
QString wrappedToRule(const QString& text)
{
    constexpr int width = 118;
    QStringList out;
    for (const QString& line : text.split('\n')) {
        QString rest = line;
        while (rest.size() > width) {
            int cut = rest.lastIndexOf(' ', width);
            if (cut <= 0) cut = width;
            out << rest.left(cut);
            rest = rest.mid(cut).trimmed();
        }
        out << rest;
    }
    return out.join('\n');
}

void showScrollingMessage(QWidget* parent, const QString& title, const QString& text)
{
    QDialog box(parent);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    auto* label = new QLabel(wrappedToRule(text));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMargin(10);
    auto* area = new QScrollArea;
    area->setWidget(label);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(area);
    layout->addWidget(buttons);
    // As large as the text needs, but never taller or wider than the screen:
    // beyond that the text scrolls.
    const QSize want = label->sizeHint() + QSize(40, 70);
    const QRect screen = (parent && parent->screen() ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    box.resize(std::min(want.width(), screen.width() * 9 / 10), std::min(want.height(), screen.height() * 9 / 10));
    box.exec();
}

// The dialog of the toolkit itself, not the desktop's: it adds the default
// extension before it confirms an overwrite, on every desktop alike.
QString saveFileName(QWidget* parent, const QString& title, const QString& directory, const QString& proposedName,
                     const QString& filter)
{
    QFileDialog dialog(parent, title, directory, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The first extension of the filter chosen, so that a name typed after
    // choosing "TikZ (*.tikz)" among several filters becomes a .tikz file.
    const auto useExtensionOf = [&dialog](const QString& chosen) {
        const QRegularExpressionMatch extension = QRegularExpression(R"(\*\.(\w+))").match(chosen);
        if (extension.hasMatch()) dialog.setDefaultSuffix(extension.captured(1));
    };
    useExtensionOf(filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useExtensionOf);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// The toolkit's own open dialog, for the same reason.
QString openFileName(QWidget* parent, const QString& title, const QString& directory, const QString& filter)
{
    QFileDialog dialog(parent, title, directory, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

DialogService& dialogs()
{
    static DialogService service{
        showScrollingMessage,
        saveFileName,
        openFileName,
        [](int status) { std::_Exit(status); },
    };
    return service;
}

} // namespace halfplane
