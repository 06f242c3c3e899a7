#pragma once

#include "data/traject/ITrajectoryIO.h"

#include <QString>

#include <limits>
#include <memory>


namespace Tvl::Util {
class FileReplacement;
class IProgress;
class MappedFile;
} // namespace Tvl::Util

namespace Tvl::Traject {

// What the last read of an own trajectory file found, against what its header announced.
struct ReadCheck
{
    qint64 announcedPositions = 0;
    qint64 announcedMotions = 0;
    // Records lying whole within the file, inside the time window or not.
    qint64 foundPositions = 0;
    qint64 foundMotions = 0;
    // A record length no record can have, or a record running past the end of the file.
    bool badLength = false;

    bool isComplete() const
    {
        return !badLength && foundPositions == announcedPositions
            && foundMotions == announcedMotions;
    }
};

// The suite's own trajectory file: a 1280-byte header, the file-name block, then position
// and motion records in time order, all little-endian.
class IO : public ITrajectoryIO
{
public:
    static constexpr int headerSize = 1280;
    static constexpr int maxCrsUnits = 588;
    static constexpr int maxFileNameUnits = 128;

    IO();
    ~IO() override;
    IO(const IO &) = delete;
    IO &operator=(const IO &) = delete;

    // Opens the path, clears the trajectory and reads the whole file into it; false when
    // the file is not an own trajectory file or holds no record. With check given, it
    // receives what the read found against the header; with error given, the read's error
    // (see readError). A true answer of the progress stops the read with false.
    static bool readFile(const QString &path, Trajectory &trajectory, ReadCheck *check = nullptr,
        Util::IProgress *progress = nullptr, QString *error = nullptr);

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    // The file is replaced only when every byte was written; a reference-system text that
    // the header cannot hold whole is refused. Either way the output is closed afterwards.
    bool write(Trajectory &trajectory) override;
    QString readError() const override { return m_readError; }

    // Whether the last read found every record the header announced: a damaged file still
    // reads as far as its records can be told apart.
    const ReadCheck &readCheck() const { return m_check; }

    // Why the last open or write failed; empty after a success.
    QString errorString() const { return m_error; }

private:
    bool writeAll(const QByteArray &bytes);
    bool writeRecords(Trajectory &trajectory, const QString &crsText);

    std::unique_ptr<Util::MappedFile> m_input;
    std::unique_ptr<Util::FileReplacement> m_output;
    double m_startTime = -std::numeric_limits<double>::max();
    double m_endTime = std::numeric_limits<double>::max();
    QString m_error;
    QString m_path;
    QString m_readError;
    ReadCheck m_check;
};

} // namespace Tvl::Traject
