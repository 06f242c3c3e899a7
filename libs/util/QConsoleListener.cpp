#include "util/QConsoleListener.h"

#include <QSocketNotifier>

#include <cerrno>

#include <unistd.h>

namespace Tvl::Util {

namespace {
constexpr int maximumLineBytes = 1 << 20;
} // namespace

QConsoleListener::QConsoleListener(QObject *parent)
    : QConsoleListener(STDIN_FILENO, parent)
{ }

QConsoleListener::QConsoleListener(int descriptor, QObject *parent)
    : QObject(parent)
    , m_descriptor(descriptor)
{
    connect(this, &QConsoleListener::finishedGetLine, this, &QConsoleListener::on_finishedGetLine,
        Qt::QueuedConnection);
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read);
    m_notifier->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_notifier, &QObject::deleteLater);
    connect(
        m_notifier, &QSocketNotifier::activated, m_notifier, [this] { readAvailable(); },
        Qt::DirectConnection);
    m_thread.start(QThread::InheritPriority);
}

QConsoleListener::~QConsoleListener()
{
    m_thread.quit();
    m_thread.wait();
}

void QConsoleListener::readAvailable()
{
    char chunk[4096];
    const ssize_t count = ::read(m_descriptor, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0) {
        // Ended or failed: an ended pipe would report itself readable for ever.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(chunk, static_cast<int>(count));
    int start = 0;
    for (int end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n', start)) {
        emit finishedGetLine(QString::fromUtf8(m_pending.constData() + start, end - start));
        start = end + 1;
    }
    m_pending.remove(0, start);
    // A writer that never ends its line must not fill the memory.
    if (m_pending.size() > maximumLineBytes)
        m_pending.clear();
}

void QConsoleListener::on_finishedGetLine(const QString &strNewLine)
{
    emit newLine(strNewLine);
}

} // namespace Tvl::Util
