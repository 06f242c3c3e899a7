#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Tvl::Platform::ZF {
class IZFKit;
class ILrcControl;
} // namespace Tvl::Platform::ZF

// The scanner's control connection through the kit, in the worker's thread.
class TvlLrcControl : public QObject
{
    Q_OBJECT

public:
    static constexpr int controlPort = 6100;
    static constexpr int commandTimeoutMs = 2000;

    TvlLrcControl(Tvl::Platform::ZF::IZFKit &kit, QObject *parent);
    ~TvlLrcControl() override;

    bool connectToHost(const QString &address);
    bool isConnected() const;
    void disconnect();
    // From its first digit on: the words before the model number go.
    QString modelName() const;
    QString modelText() const;
    QString serialNumber() const;
    // Empty, sending nothing, while the control connection is closed.
    QString sendCommand(const QString &command);
    void sendStop();

private:
    std::unique_ptr<Tvl::Platform::ZF::ILrcControl> m_control;
};
