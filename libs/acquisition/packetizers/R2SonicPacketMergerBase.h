#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::Decode {
class R2SonicSectionList;
}

namespace R2Sonic {

// Collects the parts of one ping of a multi-part R2Sonic packet kind into one
// packet: the first part whole, the sections of the others behind it, and the
// joined size at offset 4.
class PacketMergerBase
{
public:
    enum eAdded : int
    {
        NotUsed = 0,
        Taken = 1,
        Ready = 2
    };
    // A ping whose parts keep coming without completing it is given up here.
    static constexpr qint64 MaxMergedBytes = qint64(32) * 1024 * 1024;

    struct MergeHeader
    {
        qint32 modelNumber = 0;
        qint32 pingNumber = 0;
        quint16 pointCount = 0;

        // Both numbers set: the packet starts a ping.
        bool isUsable() const { return modelNumber != 0 && pingNumber != 0; }
    };

    virtual ~PacketMergerBase();

    virtual bool acceptsPacket(const char *bytes, qint64 length) const = 0;
    // Reads what the kind needs of the sections; false when the packet holds
    // none of its sections.
    virtual bool readSections(
        const Tvl::Decode::R2SonicSectionList &sections, MergeHeader &header, qint32 &pingNumber)
        = 0;
    virtual bool isComplete() const = 0;

    int addPacket(const char *bytes, qint64 length);
    // The last joined ping.
    const QByteArray &output() const { return m_output; }
    bool isCollecting() const { return m_header.isUsable(); }

protected:
    PacketMergerBase() = default;
    PacketMergerBase(const PacketMergerBase &) = default;
    PacketMergerBase &operator=(const PacketMergerBase &) = default;

    // The H0 fields a merger uses; false for a section too short for them.
    static bool readHeader(const char *body, quint32 bodyLength, MergeHeader &header);
    static quint32 u32At(const char *bytes);
    static quint16 u16At(const char *bytes);

    qint32 m_firstCounter = 0;
    qint32 m_secondCounter = 0;

private:
    int finish(bool complete);
    void startPing(const char *bytes, qint64 length, const MergeHeader &header);

    MergeHeader m_header;
    QByteArray m_buffer;
    QByteArray m_output;
};

} // namespace R2Sonic
