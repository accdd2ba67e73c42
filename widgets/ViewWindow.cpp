#include "widgets/ViewWindow.h"

#include <QCloseEvent>
#include <QLabel>

namespace halfplane {

ViewWindow::ViewWindow(ProgramSession& session, const QString& role, QSize clientSize, std::function<void()> exitWindow,
                       QWidget* parent)
    : QWidget(parent), session_(session), exit_(std::move(exitWindow))
{
    const QString caption = programTitle() + " - " + role;
    setWindowTitle(caption);
    setFixedSize(clientSize);
    titlePanel_ = new QWidget(this);
    titlePanel_->setGeometry(0, 0, clientSize.width(), 35);
    titlePanel_->setAutoFillBackground(true);
    QPalette pp = titlePanel_->palette();
    pp.setColor(QPalette::Window, Qt::red);
    titlePanel_->setPalette(pp);
    auto* title = new QLabel(caption, titlePanel_);
    QFont tf = title->font();
    tf.setPixelSize(16);
    tf.setBold(true);
    title->setFont(tf);
    title->setGeometry(10, 0, clientSize.width() - 20, 35);
    title->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
}

QToolButton* ViewWindow::addTitleButton(TitleGlyph glyph, const QString& hint, std::function<void()> onClick)
{
    QToolButton* b = makeTitleButton(titlePanel_, glyph, hint);
    connect(b, &QToolButton::clicked, this, [onClick] { onClick(); });
    buttons_.push_back(b);
    placeTitleButtons(buttons_, width());
    return b;
}

QToolButton* ViewWindow::button(const QString& hint) const
{
    for (QToolButton* b : buttons_)
        if (b->toolTip() == hint) return b;
    return nullptr;
}

bool ViewWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) activated();
    return QWidget::event(e);
}

void ViewWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (exit_) exit_();
}

} // namespace halfplane
