#pragma once

#include "modules/IExternalProcess.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QProcess;

// Runs the NTRIP client program as a child process and writes the vessel's
// position and keep-alive lines to its standard input. The client keeps its
// caster credentials itself: nothing secret passes through here.
class NTripProcess : public QObject, public IExternalProcess
{
    Q_OBJECT

public:
    static constexpr int startTimeoutMs = 10000;
    // How long a client asked to close may take before it is killed.
    static constexpr int closeTimeoutMs = 3000;

    explicit NTripProcess(QObject *parent = nullptr);
    // Another program in place of the client (tests use a stand-in).
    NTripProcess(const QString &program, const QStringList &arguments, QObject *parent = nullptr);
    ~NTripProcess() override;

    bool isRunning() const override;
    void start() override;
    void stop() override;
    void sendPosition(int number, double time, const Tvl::Math::Point3D &position) override;
    void sendKeepAlive() override;

    // "Pos,number,time,latitude,longitude,height" with CR LF.
    static QByteArray positionLine(int number, double time, const Tvl::Math::Point3D &position);
    static QByteArray keepAliveLine();
    // "Quit" with CR LF: the client closes as its user would close it, keeping its settings.
    static QByteArray closeLine();

signals:
    void statusChanged(bool bStopped);

private:
    // Asks the client to close and waits for it; kills it when the wait runs out.
    void closeChild(QProcess &process);
    void onFinished();
    void write(const QByteArray &line);

    QString m_program;
    QStringList m_arguments;
    QPointer<QProcess> m_process;
};
