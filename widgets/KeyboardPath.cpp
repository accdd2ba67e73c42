#include "widgets/KeyboardPath.h"

#include <QAbstractButton>
#include <QApplication>

namespace halfplane {

void chainTabOrder(const std::vector<QWidget*>& widgets)
{
    std::vector<QWidget*> present;
    for (QWidget* w : widgets)
        if (w) present.push_back(w);
    // Qt leaves a widget that takes no focus out of a new order: every one
    // takes Tab focus while it is placed, then gets its own policy back.
    std::vector<Qt::FocusPolicy> policies;
    for (QWidget* w : present) {
        policies.push_back(w->focusPolicy());
        if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
    }
    for (std::size_t i = 1; i < present.size(); ++i) QWidget::setTabOrder(present[i - 1], present[i]);
    for (std::size_t i = 0; i < present.size(); ++i) present[i]->setFocusPolicy(policies[i]);
}

bool moveFocusPast(QWidget* from, bool forward)
{
    QWidget* window = from->window();
    QWidget* w = from;
    // The chain is a ring through every widget of the window: one round at most.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return false;
        if (from->isAncestorOf(w) || w->window() != window) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
}

void makeOptionListKeyboardStop(QButtonGroup* group)
{
    const auto update = [group] {
        for (QAbstractButton* b : group->buttons()) b->setFocusPolicy(b->isChecked() ? Qt::TabFocus : Qt::NoFocus);
    };
    update();
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [update](QAbstractButton*, bool) { update(); });
}

bool focusInOptionList(const QButtonGroup* group)
{
    const QWidget* focus = QApplication::focusWidget();
    for (const QAbstractButton* b : group->buttons())
        if (b == focus) return true;
    return false;
}

} // namespace halfplane
