/*
 * Prepares sessions for the logging tests and reads back what they wrote. A test takes parameters
 * from openParams, lets a session write its files, then parses the raw one into whole records and
 * probes fields at byte offsets, or compares plain file bytes. The file helpers signal failure
 * only through empty results, so tests assert sizes before relying on contents.
 */
#pragma once

#include "decode/files/RawReadResult.h"
#include "decode/files/TvlRecords.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "logging/LogSessionOpenParams.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QUuid>

#include <cstring>
#include <functional>
#include <vector>

namespace LoggingTest {

struct Record
{
    int type = 0;
    QByteArray bytes; // the whole record, frame included
};

// Copies with memcpy because a field may lie unaligned. A field past the end reads as 0: offset 8
// needs at least 12 bytes. The offset must not be negative.
inline qint32 int32At(const QByteArray &bytes, int offset)
{
    qint32 value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

inline float floatAt(const QByteArray &bytes, int offset)
{
    float value = 0.0f;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

// Every record the suite's raw reader finds in an own file.
inline std::vector<Record> readRecords(const QString &path)
{
    std::vector<Record> records;
    Tvl::Decode::ReaderTvlRaw reader;
    reader.keepRecordBytes = true;
    if (!reader.open(path))
        return records;
    Tvl::Decode::RawReadResult result;
    for (;;) {
        reader.readNext(result);
        // Any other status ends the list, whatever its cause, so callers check the count of
        // records returned.
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
        records.push_back({ result.recordType, reader.recordBytes() });
    }
    return records;
}

inline std::vector<Record> recordsOfType(const std::vector<Record> &records, int type)
{
    std::vector<Record> found;
    for (const auto &record : records)
        if (record.type == type)
            found.push_back(record);
    return found;
}

// The bytes are already compressed; the session test expects them unchanged from byte 30 of the
// first record.
inline QByteArray compressedConfiguration()
{
    Tvl::SurveyConfig::SurveyConfiguration config;
    QByteArray xml;
    config.saveToByteArray(xml);
    return qCompress(xml);
}

inline LogSessionOpenParams openParams(
    const QString &rawPath, unsigned int sequence = 12, unsigned int split = 1)
{
    LogSessionOpenParams params;
    params.rawPath = rawPath;
    params.line.name = QStringLiteral("L1");
    params.line.lineId = 4;
    params.configurationBytes = compressedConfiguration();
    // Tests look for these fixed values in the files: system 21 with type 3 in the header, remote
    // system 9 at byte 36 of state records.
    params.systems.addSystemInfo(21, L"Sonar", 3);
    params.remoteSystemId = 9;
    // With sequence 12 and split 3, the file header reads back fileCounter 12 and sequenceNumber
    // 3.
    params.sequenceNumber = sequence;
    params.splitIndex = split;
    // New on each call, so a test comparing ids must keep the params it opened with.
    params.sessionId = QUuid::createUuid();
    return params;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces existing content; the file is closed, and so flushed, on return.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Starts this test program again running only the named test, which reads value from the
// environment variable; false when it does not start.
inline bool startChildTest(
    QProcess &child, const char *variable, const QString &value, const QString &test)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    // Resolves the running program's real path through Linux's /proc.
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
        { QStringLiteral("--gtest_filter=") + test });
    return child.waitForStarted(10000);
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace LoggingTest
