#include "platform/riegl/RieglKitSimulated.h"

#include <algorithm>

namespace Tvl::Platform::Riegl {

int RieglKitSimulated::Session::connect(const QByteArray &to)
{
    address = to;
    return connectResult;
}

int RieglKitSimulated::Session::executeCommand(
    const QByteArray &command, const QByteArray &arguments, QByteArray &error)
{
    commands.append(command + ' ' + arguments);
    const auto it = failing.find(command);
    if (it == failing.end())
        return 0;
    error = it->second;
    return 1;
}

int RieglKitSimulated::Session::getProperty(const QByteArray &name, QByteArray &value)
{
    if (name != "INST_IDENT" || identity.isEmpty())
        return 1;
    value = identity;
    return 0;
}

QByteArray RieglKitSimulated::Session::lastError()
{
    return "no such property";
}

int RieglKitSimulated::Session::disconnect()
{
    ++disconnects;
    return 0;
}

int RieglKitSimulated::Stream::read(unsigned wanted, float *xyz, Attributes *attributes,
    quint64 *times, unsigned &got, int &ended)
{
    got = 0;
    ended = 0;
    if (batches.empty())
        return 0;
    Batch batch = batches.front();
    batches.pop_front();
    if (batch.result != 0)
        return batch.result;
    got = unsigned(std::min<std::size_t>(wanted, batch.points.size()));
    for (unsigned i = 0; i < got; ++i) {
        xyz[3 * i] = batch.points[i].x;
        xyz[3 * i + 1] = batch.points[i].y;
        xyz[3 * i + 2] = batch.points[i].z;
        attributes[i] = batch.points[i].attributes;
        times[i] = batch.points[i].time;
    }
    ended = batch.ended ? 1 : 0;
    return 0;
}

void RieglKitSimulated::Stream::cancel()
{
    ++cancels;
}

int RieglKitSimulated::Stream::close()
{
    return closeResult;
}

bool RieglKitSimulated::isAvailable() const
{
    return true;
}

std::unique_ptr<IControlSession> RieglKitSimulated::constructSession()
{
    auto made = std::make_unique<Session>();
    if (scriptSession)
        scriptSession(*made);
    session = made.get();
    return made;
}

std::unique_ptr<IPointStream> RieglKitSimulated::openPointStream(const QByteArray &uri, bool pps)
{
    openedUri = uri;
    openedPps = pps ? 1 : 0;
    if (!streamsOpen)
        return nullptr;
    auto made = std::make_unique<Stream>();
    stream = made.get();
    return made;
}

QString RieglKitSimulated::lastError() const
{
    return QStringLiteral("refused");
}

} // namespace Tvl::Platform::Riegl
