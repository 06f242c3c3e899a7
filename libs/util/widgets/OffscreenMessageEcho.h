#pragma once

#include <QObject>

#include <ostream>

class QMessageBox;

namespace Tvl::AppUtil {

// Without a screen nobody sees a message box, and a modal one seems to hang the program: every
// box shown is also written to a stream, title and texts. Filters the events of the application
// it is installed on; GUI thread.
class OffscreenMessageEcho : public QObject
{
    Q_OBJECT

public:
    OffscreenMessageEcho(std::ostream &out, QObject *parent = nullptr);

    // Whether the platform plug-in draws nowhere a user could look ("offscreen", "minimal").
    static bool isScreenless();
    // On a screenless platform, an echo to standard error owned by the application.
    static void installWhenScreenless();

    // The lines written for one box.
    static QString describe(const QMessageBox &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::ostream &m_out;
};

} // namespace Tvl::AppUtil
