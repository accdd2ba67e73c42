#pragma once
// What the window tests share: answers to every modal dialog, so that no
// test blocks on one, and a temporary working directory for the files the
// windows write.

#include "widgets/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSizeF>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace halfplane::test_support {

// How long a window test waits for an event it needs before it gives up: a
// minute, which a test reaches only when the event never comes, however
// busy the machine is (the suite passes beside a CPU hog on every core).
// Tests wait for events and states, never for a fixed time.
constexpr int eventTimeoutMs = 60000;

template <class Predicate>
bool waitUntil(Predicate&& done)
{
    return QTest::qWaitFor(std::forward<Predicate>(done), eventTimeoutMs);
}

inline bool waitForActive(QWidget* window) { return QTest::qWaitForWindowActive(window, eventTimeoutMs); }

// The events already waiting delivered (posted events, the window system's
// answers, timers already due), twice, so that what they post in turn runs
// too; timers not yet due stay pending.
inline void deliverPendingEvents()
{
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Replaces the dialog service while it lives. Message boxes are recorded;
// a save dialog records its proposal and answers the path given for its
// filter's extension in `paths`, else `answer` ("" cancels); an exit is
// recorded instead of ending the process. An open dialog answers `openAnswer`.
struct DialogAnswers {
    DialogAnswers()
    {
        saved = dialogs();
        dialogs().showMessage = [this](QWidget*, const QString& title, const QString& text) {
            titles << title;
            messages << text;
        };
        dialogs().getSaveFileName = [this](QWidget*, const QString&, const QString&, const QString& proposed,
                                           const QString& filter) {
            proposals << proposed;
            for (const auto& [ext, path] : paths)
                if (filter.contains("*." + ext)) return path;
            return answer;
        };
        dialogs().getOpenFileName = [this](QWidget*, const QString&, const QString&, const QString& filter) {
            openFilters << filter;
            return openAnswer;
        };
        dialogs().exitProcess = [this](int status) { exitStatus = status; };
    }
    ~DialogAnswers() { dialogs() = saved; }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    DialogService saved;
    QStringList titles, messages, proposals;
    QString answer;
    QStringList openFilters;
    QString openAnswer; // what an open dialog answers ("" cancels)
    std::map<QString, QString> paths; // "tex", "bmp", "txt" -> answer
    int exitStatus = -1;
};

// A fresh directory that is the working directory while it lives.
struct TemporaryWorkingDirectory {
    TemporaryWorkingDirectory()
        : path(std::filesystem::temp_directory_path() /
               ("halfplane_window_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(path.string()));
    }
    ~TemporaryWorkingDirectory()
    {
        QDir::setCurrent(previous);
        std::filesystem::remove_all(path);
    }
    QString file(const std::string& name) const { return QString::fromStdString((path / name).string()); }

    std::filesystem::path path;
    QString previous;
};

// The whole contents of a file ("" when it cannot be read).
inline std::string fileContents(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The text of a PDF file as poppler's pdftotext lays it out, ligatures
// spelt out; "" when the tool is not installed or fails.
inline std::string pdfText(const std::filesystem::path& p)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return {};
    QProcess run;
    run.start(tool, {"-layout", QString::fromStdString(p.string()), "-"});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return {};
    // The fonts' ligatures come back as single characters: spelt out.
    return run.readAllStandardOutput().replace("\xEF\xAC\x81", "fi").replace("\xEF\xAC\x82", "fl").toStdString();
}

// The size of the first page of a PDF file in points (its MediaBox); empty
// when there is none.
inline QSizeF pdfPageSize(const std::filesystem::path& p)
{
    const std::string pdf = fileContents(p);
    const std::size_t at = pdf.find("/MediaBox [");
    if (at == std::string::npos) return {};
    std::istringstream box(pdf.substr(at + 11, 80));
    double left = 0, bottom = 0, right = 0, top = 0;
    if (!(box >> left >> bottom >> right >> top)) return {};
    return QSizeF(right - left, top - bottom);
}

} // namespace halfplane::test_support
