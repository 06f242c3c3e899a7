#pragma once

#include "data/results/PingBeam.h"
#include "math/IGeoTransform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Decode {

struct ExportSourceFile;

// Writes cleaned pings into new files of one format family, or their point states back into
// the records of existing files.
class IPointExporter
{
public:
    // Point selection bits.
    static constexpr int SelectAccepted = 1;
    static constexpr int SelectRejected = 2;
    static constexpr int SelectAll = 255;
    // Open modes.
    static constexpr int ModeCreate = 1;
    static constexpr int ModeUpdate = 2;
    // Close reasons.
    static constexpr int CloseReopen = 0;
    static constexpr int CloseNormal = 1;
    static constexpr int CloseCancelled = 2;

    virtual ~IPointExporter();

    // Empty when the exporter can work, else a message for the user.
    virtual QString checkAccess() const;
    virtual QString outputFileName(const QString &fileName, const QString &sourcePath,
        bool singleOutput, bool rejectedSideFile);
    // True when the exporter names its outputs itself.
    virtual bool namesOwnFiles(bool singleOutput) const;
    virtual bool usesIndexEntry() const;
    // True when each source file's line is the one the project assigns it; false takes the
    // line the file itself was sailed along.
    virtual bool usesProjectLine() const;
    virtual bool writesNewFiles() const = 0;
    virtual bool updatesInPlace() const = 0;
    // False where the format has no place for a point's state: an update writes heights only.
    virtual bool holdsPointStates() const;
    // From the project's coordinates to geographic ones.
    virtual bool setGeoTransform(const Math::IGeoTransform_Ptr &transform);
    virtual QString defaultSuffix() const = 0;
    virtual void setSourceFile(int fileId, const ExportSourceFile &source);
    virtual bool open(const QString &path, int mode, int selection, bool singleOutput) = 0;
    virtual bool isOpen() const = 0;
    virtual bool writePing(const Data::PingResult &ping) = 0;
    // The ping carries the offset and length of its record in the open file.
    virtual bool updatePing(const Data::PingResult &ping) = 0;
    // What the last updatePing left unwritten of a ping, or why it failed, one line each; the
    // notes are cleared by taking them.
    virtual QStringList takeUpdateNotes();
    // The bytes of the ping's record as the open file now holds them, for telling whether
    // the record is as an update left it; empty where the format gives no record.
    virtual QByteArray recordOf(const Data::PingResult &ping);
    // The bytes of the ping's record as updatePing(ping) would leave them, nothing written;
    // empty where the format gives no record or the update would fail.
    virtual QByteArray updatedRecordOf(const Data::PingResult &ping);
    // The same for a record just read by recordOf, which the file still holds: a format that
    // edits the bytes given reads nothing again.
    virtual QByteArray updatedRecordFrom(const Data::PingResult &ping, const QByteArray &record);
    // Steps a metre of the heights the ping's record stores, which an update moves by whole
    // steps; 0 where it stores them as they are given.
    virtual int heightUnitsPerMetre(const Data::PingResult &ping);
    // The steps of the heights a record (as recordOf gave it) stores: unitsPerMetre as
    // heightUnitsPerMetre gives them, and a beam's own height beyond its ping's in beamStep
    // of them (a datagram whose soundings are coarser than its transducer depth).
    struct HeightSteps
    {
        int unitsPerMetre = 0;
        int beamStep = 1;
    };
    virtual HeightSteps heightStepsOf(const Data::PingResult &ping, const QByteArray &record);
    // Writes the record as updatedRecordOf gave it into the ping's place, in one write;
    // false where the format's records are not written as bytes (or the write failed).
    virtual bool writeRecord(const Data::PingResult &ping, const QByteArray &record);
    // Whether recordOf, updatedRecordOf, updatedRecordFrom, heightStepsOf and takeUpdateNotes
    // may be called from several threads at once, also while writeRecord writes records other
    // than theirs: true where they read the open file by place, without a shared position, and
    // change nothing of the exporter's.
    virtual bool readsRecordsConcurrently() const;
    virtual bool close(int reason) = 0;
    // The system's reason for the last open, write or close that failed; empty when none did.
    virtual QString errorText() const;

protected:
    IPointExporter() = default;
};

// A point counts as rejected by bit 0 of its flags.
bool isSelectedPoint(quint8 flags, int selection);

// How far the project's height edits moved a point: its corrected height less its stored one.
// An update writes this shift, never the stored height, which carries the import's own scale
// and transformation. Inline: the exports take it several times for every sounding.
inline double heightEditOf(const Data::PingBeam &beam)
{
    return Data::getBeamZ(beam) - beam.height;
}

} // namespace Tvl::Decode
