#pragma once

#include "data/traject/ITrajectoryIO.h"
#include "data/traject/Position.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

class TextLines;

// Base of the text readers that give one position per data line and no motion. Their files
// are read whole: the time window and rate limit do not apply.
class TextPositionReader : public ITrajectoryIO
{
public:
    ~TextPositionReader() override;
    TextPositionReader(const TextPositionReader &) = delete;
    TextPositionReader &operator=(const TextPositionReader &) = delete;

    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    // A cancel answers false at once; what was stored stays, unsorted.
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    QString readError() const override { return m_readError; }

protected:
    explicit TextPositionReader(qint32 format);

    // False when the line is no record.
    virtual bool parseLine(const QString &line, Position &position) const = 0;
    // Called once the file is open; false leaves the summary not valid. firstLine and
    // lastLine are the texts of the first and last data lines, headerSize the first one's
    // offset.
    virtual bool findEnds(
        const TextLines &lines, QString &firstLine, QString &lastLine, qint64 &headerSize)
        = 0;

private:
    std::unique_ptr<Util::MappedFile> m_file;
    QString m_path;
    QString m_readError;
    qint32 m_format;
};

} // namespace Tvl::Traject
