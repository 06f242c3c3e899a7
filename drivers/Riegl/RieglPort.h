#pragma once

#include "acquisition/io/PortPseudo.h"
#include "data/raw/RawDataLaser.h"
#include "platform/riegl/IRieglKit.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

// The RIEGL driver's port: while scanning it reads the scanner's live point
// stream through the kit, cuts it into scan lines where the zenith angle
// jumps, and pushes each line as one laser item's bytes.
class RieglPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    static constexpr unsigned bufferPoints = 100000;
    static constexpr unsigned readPoints = 1000;
    static constexpr unsigned fullLine = 98000;
    static constexpr double jumpDegrees = 10.0;

    explicit RieglPort(Tvl::Platform::Riegl::IRieglKit &kit);
    ~RieglPort() override;

    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    void stopHook() override;

    void setAddress(const QString &ip, int port);
    void setUsePps(bool on) { m_usePps.store(on); }
    void setApplyGpsToUtc(bool on) { m_applyGpsToUtc.store(on); }
    void setScanning(bool on);
    void cancelStream();

    // One read pass, as the timer runs it.
    void onReadTimer();
    // The system clock unless a test sets another.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    const Tvl::Data::RawDataLaser &lastItem() const { return m_item; }
    int lineCounter() const { return m_lineCounter; }

private:
    void pushLine(unsigned first, unsigned count);
    double zenith(unsigned index) const;

    Tvl::Platform::Riegl::IRieglKit &m_kit;
    QTimer *m_timer = nullptr;
    std::unique_ptr<Tvl::Platform::Riegl::IPointStream> m_stream;
    std::vector<float> m_xyz;
    std::vector<Tvl::Platform::Riegl::IPointStream::Attributes> m_attributes;
    std::vector<quint64> m_times;
    unsigned m_buffered = 0;
    int m_lineCounter = 0;
    QString m_ip;
    int m_port = 0;
    std::atomic<bool> m_scanning { false };
    // Set by the worker when scanning stops; the read pass drops the buffer.
    std::atomic<bool> m_discard { false };
    std::atomic<bool> m_usePps { true };
    std::atomic<bool> m_applyGpsToUtc { false };
    Tvl::Data::RawDataLaser m_item;
    QByteArray m_lineBytes;
    std::function<double()> m_clock;
    qint32 m_portId = 0;
};
