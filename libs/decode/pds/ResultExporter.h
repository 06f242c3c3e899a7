#pragma once

#include "decode/files/IPointExporter.h"

#include <memory>
#include <vector>

namespace Tvl::Platform {
class IPdsKit;
}

namespace Tvl::Decode::PDS {

// Point states and edited heights written back into the ping blocks of a PDS file through
// the data-access kit, block by block by ping time.
class ResultExporter : public IPointExporter
{
public:
    // Flag-word bits of a beam.
    static constexpr quint32 FlagRejectedByFilter = 0x8000;
    static constexpr quint32 FlagRejectedManually = 0x10000;
    static constexpr quint32 FlagAcceptedByEdit = 0x80000000u;

    // The system's kit; without it every open fails.
    ResultExporter();
    // Null stands for a missing kit.
    explicit ResultExporter(std::unique_ptr<Platform::IPdsKit> kit);
    ~ResultExporter() override;

    bool writesNewFiles() const override { return false; }
    bool updatesInPlace() const override { return true; }
    QString defaultSuffix() const override { return QStringLiteral("pds"); }
    bool open(const QString &path, int mode, int selection, bool singleOutput) override;
    bool isOpen() const override;
    bool writePing(const Data::PingResult &) override { return false; }
    // A ping whose time has no block counts as done.
    bool updatePing(const Data::PingResult &ping) override;
    // The block's point flags and values; empty when the ping's time has no block.
    QByteArray recordOf(const Data::PingResult &ping) override;
    QByteArray updatedRecordOf(const Data::PingResult &ping) override;
    bool close(int reason) override;

    static bool isRejectedWord(quint32 word);
    // The word after an edit: unchanged when the state agrees, else marked accepted by
    // editing (the manual mark cleared), or rejected manually (flag 0x04) or by filter.
    static quint32 editedWord(quint32 word, quint8 pointFlags);

private:
    // The flag words and values of the ping's block; false without one.
    bool readBlock(
        const Data::PingResult &ping, std::vector<quint32> &flags, std::vector<float> &values);
    static bool takesEdits(const Data::PingResult &ping, const std::vector<quint32> &flags,
        const std::vector<float> &values);
    // The ping's edits in the block's arrays; whether anything changed.
    static bool edit(
        const Data::PingResult &ping, std::vector<quint32> &flags, std::vector<float> &values);
    void closeData();
    // Makes the block of the ping's time current; false when there is none.
    bool seekBlock(const Data::PingResult &ping);

    std::unique_ptr<Platform::IPdsKit> m_kit;
    quint64 m_file = 0;
    quint64 m_data = 0;
    int m_system = -1;
};

} // namespace Tvl::Decode::PDS
