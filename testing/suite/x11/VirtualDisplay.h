#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace Tvl::Testing {

// An X server of the test's own (Xvfb on the first free display number), so that a program
// under test draws real windows without touching the user's display or another test's.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // The server answers on name(); false when Xvfb is missing or did not come up.
    bool start(int width, int height, int timeoutMs);
    const QByteArray &name() const { return m_name; }
    const QString &errorText() const { return m_error; }
    // Ends the server now; every client of it loses its connection.
    void stop();

private:
    QProcess m_server;
    QByteArray m_name;
    QString m_error;
};

// Ends a server the test started: asked to end, then killed when it does not in time.
void endServer(QProcess &server);

} // namespace Tvl::Testing
