#pragma once

// Points HOME at a folder of the test's own while it lives. With QStandardPaths' test mode
// the cache and data folders lie under HOME, and ctest runs the tests of one suite as
// parallel processes: without this they would share (and clear) one folder.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace Tvl::Testing {

class ScopedHome
{
public:
    ScopedHome()
        : m_saved(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
    }
    ~ScopedHome() { qputenv("HOME", m_saved); }
    ScopedHome(const ScopedHome &) = delete;
    ScopedHome &operator=(const ScopedHome &) = delete;

private:
    QTemporaryDir m_home;
    QByteArray m_saved;
};

} // namespace Tvl::Testing
