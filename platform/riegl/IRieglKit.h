#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Tvl::Platform::Riegl {

// One control session of ctrlifc: calls answer 0 for success.
class IControlSession
{
public:
    virtual ~IControlSession();
    // "address:port".
    virtual int connect(const QByteArray &address) = 0;
    // On failure the error text of the call.
    virtual int executeCommand(const QByteArray &command, const QByteArray &arguments,
        QByteArray &error) = 0;
    virtual int getProperty(const QByteArray &name, QByteArray &value) = 0;
    virtual QByteArray lastError() = 0;
    virtual int disconnect() = 0;
};

// One live point stream of scanifc.
class IPointStream
{
public:
    // A point's attribute record.
    struct Attributes
    {
        float amplitude;
        float reflectance;
        quint8 bytes[8];
    };
    static_assert(sizeof(Attributes) == 16);

    virtual ~IPointStream();
    // Up to wanted points into the three arrays; ended set at the end of a line.
    virtual int read(unsigned wanted, float *xyz, Attributes *attributes, quint64 *times,
        unsigned &got, int &ended) = 0;
    virtual void cancel() = 0;
    virtual int close() = 0;
};

// The RIEGL kits: control interface and scan interface.
class IRieglKit
{
public:
    virtual ~IRieglKit();
    virtual bool isAvailable() const = 0;
    // ctrlifc_construct_session: null when the kit cannot.
    virtual std::unique_ptr<IControlSession> constructSession() = 0;
    // scanifc_point3dstream_open: null on failure, and lastError tells why.
    virtual std::unique_ptr<IPointStream> openPointStream(const QByteArray &uri, bool pps) = 0;
    virtual QString lastError() const = 0;
};

IRieglKit &rieglKit();
void installRieglKit(std::shared_ptr<IRieglKit> kit);

} // namespace Tvl::Platform::Riegl
