#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Tvl::Platform::ZF {
class IZFKit;
class IInfoStream;
} // namespace Tvl::Platform::ZF

// The scanner's information stream through the kit: the items the driver
// acts on reach the worker's thread as newInfo.
class TvlInfoStream : public QObject
{
    Q_OBJECT

public:
    static constexpr int streamPort = 6103;

    TvlInfoStream(Tvl::Platform::ZF::IZFKit &kit, QObject *parent);
    ~TvlInfoStream() override;

    bool connectStream();
    bool isConnected() const;
    void disconnect();

signals:
    void newInfo(int nr, int infoID, QString sInfo, QString sValue);

private:
    std::unique_ptr<Tvl::Platform::ZF::IInfoStream> m_stream;
};
