#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Tvl::Platform::Riegl {
class IRieglKit;
class IControlSession;
} // namespace Tvl::Platform::Riegl

// The scanner's control session through the kit, in the worker's thread.
class TvlRieglControl : public QObject
{
    Q_OBJECT

public:
    TvlRieglControl(Tvl::Platform::Riegl::IRieglKit &kit, QObject *parent);
    ~TvlRieglControl() override;

    // Connects and logs in with the access code; false without one.
    bool openSession(const QString &ip, int port, const QString &accessCode);
    bool hasSession() const { return m_session != nullptr; }
    // Empty on success, else the kit's error text; empty without a session.
    QString executeCommand(const QString &command, const QString &arguments);
    // Without double quotes; empty when unreadable.
    QString instrumentIdentity();
    void abortMeasurement();
    void closeSession();

private:
    Tvl::Platform::Riegl::IRieglKit &m_kit;
    std::unique_ptr<Tvl::Platform::Riegl::IControlSession> m_session;
};
