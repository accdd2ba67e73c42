#pragma once
// The tables window: boundary values of the current solution in a grid.

#include "shell/logic/ProgramSession.h"

#include <QWidget>

#include <functional>

namespace halfplane {

class TTables : public QWidget {
    Q_OBJECT
public:
    TTables(ProgramSession& session, std::function<void()> exitWindow, QWidget* parent = nullptr);

private:
    ProgramSession& session_;
    std::function<void()> exit_;
};

} // namespace halfplane
