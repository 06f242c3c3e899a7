#pragma once

#include "platform/riegl/IRieglKit.h"

#include <QByteArrayList>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace Tvl::Platform::Riegl {

// The RIEGL kits in-process and scripted: a session that records its
// commands and fails the ones a test names, and a point stream that hands out
// the batches a test queues.
class RieglKitSimulated : public IRieglKit
{
public:
    struct Point
    {
        float x = 0;
        float y = 0;
        float z = 0;
        IPointStream::Attributes attributes {};
        quint64 time = 0;
    };

    struct Batch
    {
        std::vector<Point> points;
        bool ended = false;
        int result = 0;
    };

    class Session : public IControlSession
    {
    public:
        int connect(const QByteArray &address) override;
        int executeCommand(const QByteArray &command, const QByteArray &arguments,
            QByteArray &error) override;
        int getProperty(const QByteArray &name, QByteArray &value) override;
        QByteArray lastError() override;
        int disconnect() override;

        int connectResult = 0;
        QByteArray address;
        QByteArray identity = "\"VZ-400i\"";
        // Commands that answer an error.
        std::map<QByteArray, QByteArray> failing;
        QByteArrayList commands;
        int disconnects = 0;
    };

    class Stream : public IPointStream
    {
    public:
        int read(unsigned wanted, float *xyz, Attributes *attributes, quint64 *times,
            unsigned &got, int &ended) override;
        void cancel() override;
        int close() override;

        std::deque<Batch> batches;
        int cancels = 0;
        int closeResult = 0;
    };

    bool isAvailable() const override;
    std::unique_ptr<IControlSession> constructSession() override;
    std::unique_ptr<IPointStream> openPointStream(const QByteArray &uri, bool pps) override;
    QString lastError() const override;

    // The objects made last; the driver owns them.
    Session *session = nullptr;
    Stream *stream = nullptr;
    QByteArray openedUri;
    int openedPps = -1;
    bool streamsOpen = true;
    // Scripts each session as it is made.
    std::function<void(Session &)> scriptSession;
};

} // namespace Tvl::Platform::Riegl
