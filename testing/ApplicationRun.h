#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace Tvl::Testing {

// Runs the application's event loop until the code under test quits it, as a program does,
// and leaves nothing behind for the next test: a guard tied to `context` ends a run that
// never quits, and a quit posted when the last window closed is dropped, else it would end
// the next test's dialogs before they show.
inline int runApplicationUntilQuit(QObject &context, int guardMs = 20000)
{
    QTimer::singleShot(guardMs, &context, [] { QCoreApplication::exit(1); });
    const int code = QCoreApplication::exec();
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return code;
}

} // namespace Tvl::Testing
