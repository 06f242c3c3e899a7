#pragma once

#include "platform/polaris/IPolarisKit.h"
#include "platform/polaris/PolarisControlSimulated.h"

#include <QByteArray>

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace Tvl::Platform::Polaris {

// The kit in-process: simulated controls, and a real-time computation that
// records what it is fed and hands out the point blocks a test queues.
class PolarisKitSimulated : public IPolarisKit
{
public:
    PolarisKitSimulated();
    ~PolarisKitSimulated() override;

    bool isAvailable() const override;
    QString errorString() const override;
    IPolarisControl *createPolarisControl() override;
    quint64 getApiVersion(const QString &libraryFile) const override;
    int registerCallbackFunctions(AlertFunction alert, ErrorFunction error, ReadyFunction ready) override;
    int enablePpsSupport(bool enable) override;
    int initRT(const char *header, int length, double threadUsage, int mode) override;
    int pushRawBuffer(const char *bytes, int length) override;
    int pushPps(const char *bytes, int length) override;
    int pushSerial(const char *bytes, int length) override;
    int popXyzArray(std::unique_ptr<char[]> &block) override;
    int stopRT() override;

    // The control the next createPolarisControl answers; null makes it fail.
    bool controlsAvailable = true;
    // Scripts each control as it is made, before the caller gets it.
    std::function<void(PolarisControlSimulated &)> scriptControl;
    quint64 apiVersion = 0;
    // The last control made.
    PolarisControlSimulated *control() const;
    void queueBlock(const QByteArray &block);
    // Calls the registered alert functions, as the computation does.
    void raiseAlert(int code, int value);

    struct Feed
    {
        int registrations = 0;
        int ppsEnabled = -1;
        int initCalls = 0;
        QByteArray header;
        double threadUsage = 0;
        int mode = -1;
        std::vector<int> rawLengths;
        QByteArray raw;
        int ppsRecords = 0;
        int serialRecords = 0;
        int stops = 0;
        QString apiLibrary;
    };
    Feed feed() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<PolarisControlSimulated>> m_controls;
    std::deque<QByteArray> m_blocks;
    std::vector<AlertFunction> m_alerts;
    mutable Feed m_feed;
};

} // namespace Tvl::Platform::Polaris
