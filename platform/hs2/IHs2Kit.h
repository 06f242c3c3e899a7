#pragma once

#include <QByteArray>
#include <QString>

namespace Tvl::Platform {

// The calls of the HS2 reader kit that the suite uses: a file opened by its Latin-1 path and
// read record by record into the kit's record buffer.
class IHs2Kit
{
public:
    // Bytes "ReadHs2RecordEx" fills.
    static constexpr int recordBufferSize = 390100;

    virtual ~IHs2Kit();

    virtual bool isAvailable() const = 0;
    // Why the kit is not available.
    virtual QString errorString() const = 0;
    // "OpenHs2File": the number of records, 0 or less on failure.
    virtual int openHs2File(const QByteArray &latin1Path) = 0;
    // "CloseHs2File".
    virtual void closeHs2File() = 0;
    // "ReadHs2RecordEx": fills the buffer of recordBufferSize bytes.
    virtual bool readHs2RecordEx(int recordIndex, char *buffer) = 0;
    // Bytes of the flag buffer of "WriteHs2FlagsEx", one per beam.
    static constexpr int flagBufferSize = 10000;
    // "WriteHs2FlagsEx": the beam flags of one record (1 rejected), kept until the update.
    virtual bool writeHs2FlagsEx(int recordIndex, const char *flags) = 0;
    // "UpdateHs2File": rewrites the open file with the flags written.
    virtual bool updateHs2File() = 0;

protected:
    IHs2Kit() = default;
    IHs2Kit(const IHs2Kit &) = default;
    IHs2Kit &operator=(const IHs2Kit &) = default;
};

} // namespace Tvl::Platform
