#include "widgets/ViewWindow.h"

#include "widgets/Dialogs.h"
#include "widgets/KeyboardPath.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace halfplane {

ViewWindow::ViewWindow(ProgramSession& session, const QString& role, QSize clientSize, std::function<void()> exitWindow,
                       QWidget* parent, Sizing sizing)
    : QWidget(parent), session_(session), exit_(std::move(exitWindow)), sizing_(sizing)
{
    const QString caption = programTitle() + " - " + role;
    setWindowTitle(caption);
    setDesignedSize(clientSize);
    titlePanel_ = new QWidget(this);
    titlePanel_->setGeometry(0, 0, clientSize.width(), 35);
    titlePanel_->setAutoFillBackground(true);
    QPalette pp = titlePanel_->palette();
    pp.setColor(QPalette::Window, Qt::red);
    titlePanel_->setPalette(pp);
    caption_ = new QLabel(caption, titlePanel_);
    QLabel* title = caption_;
    QFont tf = title->font();
    tf.setPixelSize(16);
    tf.setBold(true);
    title->setFont(tf);
    title->setGeometry(10, 0, clientSize.width() - 20, 35);
    title->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, [] { dialogs().exitProcess(0); });
}

namespace {

// The key of a title button, shown in its hint. The same glyph has the same
// key in every window.
QKeySequence titleButtonKey(TitleGlyph glyph)
{
    switch (glyph) {
    case TitleGlyph::Exit: return QKeySequence(Qt::Key_Escape);
    case TitleGlyph::Help: return QKeySequence(Qt::Key_F1);
    case TitleGlyph::Print: return QKeySequence(Qt::CTRL | Qt::Key_P);
    case TitleGlyph::Save: return QKeySequence(Qt::CTRL | Qt::Key_S);
    case TitleGlyph::TeX: return QKeySequence(Qt::CTRL | Qt::Key_E);
    case TitleGlyph::Bitmap: return QKeySequence(Qt::CTRL | Qt::Key_B);
    case TitleGlyph::TextFile: return QKeySequence(Qt::CTRL | Qt::Key_D);
    case TitleGlyph::Csv: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    case TitleGlyph::Contours: return QKeySequence(Qt::CTRL | Qt::Key_K);
    case TitleGlyph::Mesh: return QKeySequence(Qt::CTRL | Qt::Key_M);
    case TitleGlyph::Abort: return QKeySequence(Qt::CTRL | Qt::Key_A);
    default: return QKeySequence();
    }
}

} // namespace

QToolButton* ViewWindow::addTitleButton(TitleGlyph glyph, const QString& hint, std::function<void()> onClick)
{
    const QKeySequence key = titleButtonKey(glyph);
    const QString shown = key.isEmpty() ? hint : hint + " (" + key.toString(QKeySequence::PortableText) + ")";
    QToolButton* b = makeTitleButton(titlePanel_, glyph, shown);
    connect(b, &QToolButton::clicked, this, [onClick] { onClick(); });
    if (!key.isEmpty()) {
        // The key acts as a click: nothing while the button is disabled.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, b, &QToolButton::click);
    }
    buttons_.push_back(b);
    placeTitleButtons(buttons_, width());
    return b;
}

void ViewWindow::setKeyboardPath(std::vector<QWidget*> controls)
{
    // The title buttons last, read from left to right.
    controls.insert(controls.end(), buttons_.rbegin(), buttons_.rend());
    chainTabOrder(controls);
}

QToolButton* ViewWindow::button(const QString& hint) const
{
    for (QToolButton* b : buttons_)
        if (b->toolTip() == hint || b->toolTip().section(" (", 0, 0) == hint) return b;
    return nullptr;
}

void ViewWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) centreOverAnchor();
    QWidget::setVisible(visible);
}

void ViewWindow::centreOverAnchor()
{
    const bool overAnchor = anchor_ && anchor_->isVisible();
    QScreen* screen = overAnchor ? anchor_->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Before its first showing a window knows nothing of its frame: it will
    // get the anchor's (the same window system decorates both alike).
    QSize frame = frameSize();
    if (frame == size() && overAnchor) frame += anchor_->frameGeometry().size() - anchor_->geometry().size();
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(overAnchor ? anchor_->frameGeometry().center() : area.center());
    // On the screen: the top left corner first, so that a window larger than
    // the screen shows its title panel.
    placed.moveLeft(std::max(std::min(placed.left(), area.right() + 1 - placed.width()), area.left()));
    placed.moveTop(std::max(std::min(placed.top(), area.bottom() + 1 - placed.height()), area.top()));
    move(placed.topLeft());
}

void ViewWindow::setDesignedSize(QSize size)
{
    // A window at its designed size (not resized by the user) takes the new
    // one; a larger one keeps its size, within the new smallest.
    const bool atDesigned = !designedSize_.isValid() || this->size() == designedSize_;
    designedSize_ = size;
    if (sizing_ == Sizing::Fixed) {
        setFixedSize(size);
        return;
    }
    setMinimumSize(size);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(atDesigned ? size : size.expandedTo(this->size()));
}

void ViewWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!titlePanel_) return;
    titlePanel_->resize(width(), titlePanel_->height());
    if (caption_) caption_->resize(width() - 20, caption_->height());
    placeTitleButtons(buttons_, width());
    resized();
}

bool ViewWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) activated();
    const bool handled = QWidget::event(e);
    // On another screen the pictures are drawn again at its pixel ratio.
    if (e->type() == QEvent::ScreenChangeInternal && titlePanel_) resized();
    return handled;
}

void ViewWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (exit_) exit_();
}

} // namespace halfplane
