#include "editing/operations/EditStateRecords.h"

#include "decode/sp/PingEdit.h"

#include "data/results/PingResult.h"

#include <QtEndian>

#include <cstring>

namespace EditStateRecords {

namespace {

constexpr int NameChars = 256;

template <typename T> void put(QByteArray &bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <typename T> T get(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

void putDouble(QByteArray &bytes, int offset, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put<uint64_t>(bytes, offset, bits);
}

double getDouble(const QByteArray &bytes, int offset)
{
    const uint64_t bits = get<uint64_t>(bytes, offset);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Zero-filled UTF-16 of at most maxChars code units.
void putText(QByteArray &bytes, int offset, const QString &text, int maxChars)
{
    const int n = std::min<int>(text.size(), maxChars);
    for (int i = 0; i < n; ++i)
        put<uint16_t>(bytes, offset + 2 * i, text.at(i).unicode());
}

QString getText(const QByteArray &bytes, int offset)
{
    QString text;
    for (int i = 0; i < NameChars; ++i) {
        const uint16_t c = get<uint16_t>(bytes, offset + 2 * i);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

void putHead(QByteArray &bytes, uint8_t type, uint16_t headSize)
{
    put<uint32_t>(bytes, 0, uint32_t(bytes.size()));
    bytes[4] = char(type);
    bytes[5] = 1;
    put<uint16_t>(bytes, 6, headSize);
}

bool headIs(const QByteArray &record, uint8_t type, int minimum)
{
    return record.size() >= minimum && get<uint32_t>(record, 0) == uint32_t(record.size())
        && uint8_t(record[4]) == type && uint8_t(record[5]) == 1;
}

} // namespace

QByteArray encodeFileTable(const FileTable &table)
{
    QByteArray bytes(FileTableHead + FileEntrySize * int(table.files.size()), '\0');
    putHead(bytes, FileTableType, FileTableHead);
    putDouble(bytes, 8, table.saveTime);
    putText(bytes, 16, table.projectName, 255);
    putText(bytes, 528, table.description, 255);
    putText(bytes, 1040, table.userText, 255);
    put<int32_t>(bytes, 1652, int32_t(table.files.size()));
    for (size_t i = 0; i < table.files.size(); ++i) {
        const FileEntry &f = table.files[i];
        const int at = FileTableHead + FileEntrySize * int(i);
        putText(bytes, at, f.name, NameChars);
        put<int64_t>(bytes, at + 512, f.size);
        put<int32_t>(bytes, at + 520, f.fileId);
        put<int32_t>(bytes, at + 524, f.fileKind);
        putDouble(bytes, at + 528, f.startTime);
        putDouble(bytes, at + 536, f.endTime);
        put<uint64_t>(bytes, at + 544, f.pingsVisited);
        put<uint64_t>(bytes, at + 552, f.pingsWithFootprints);
    }
    return bytes;
}

bool decodeFileTable(const QByteArray &record, FileTable &table)
{
    table = FileTable();
    if (!headIs(record, FileTableType, FileTableHead))
        return false;
    const int32_t n = get<int32_t>(record, 1652);
    if (n < 0 || record.size() != FileTableHead + FileEntrySize * qint64(n))
        return false;
    table.saveTime = getDouble(record, 8);
    table.projectName = getText(record, 16);
    table.description = getText(record, 528);
    table.userText = getText(record, 1040);
    for (int i = 0; i < n; ++i) {
        const int at = FileTableHead + FileEntrySize * i;
        FileEntry f;
        f.name = getText(record, at);
        f.size = get<int64_t>(record, at + 512);
        f.fileId = get<int32_t>(record, at + 520);
        f.fileKind = get<int32_t>(record, at + 524);
        f.startTime = getDouble(record, at + 528);
        f.endTime = getDouble(record, at + 536);
        f.pingsVisited = get<uint64_t>(record, at + 544);
        f.pingsWithFootprints = get<uint64_t>(record, at + 552);
        table.files.push_back(f);
    }
    return true;
}

PingEdit composePingEdit(const Tvl::Data::PingResult &ping, uint64_t sequence)
{
    PingEdit edit;
    edit.fileId = ping.fileId;
    edit.sequence = sequence;
    edit.pingNumber = uint64_t(uint32_t(ping.pingNumber));
    edit.time = ping.time;
    edit.footprintCount = int32_t(ping.beams.size());
    edit.hasShift = (ping.flags & Tvl::Data::PingResult::FlagApplyCorrections) != 0;
    edit.shift = edit.hasShift ? double(ping.verticalCorrection) : 0.0;
    edit.systemId = ping.systemId;
    edit.places = Tvl::Sp::PingEdit::placesOf(ping);
    for (size_t j = 0; j < ping.beams.size(); ++j) {
        const auto &beam = ping.beams[j];
        if (beam.flags & SavedFootprintFlags)
            edit.footprints.push_back({ int32_t(j), beam.verticalCorrection, beam.flags });
    }
    return edit;
}

QByteArray encodePingEdit(const PingEdit &edit)
{
    QByteArray bytes(PingEditHead + FootprintEntrySize * int(edit.footprints.size()), '\0');
    putHead(bytes, PingEditType, PingEditHead);
    put<int32_t>(bytes, 8, edit.fileId);
    put<uint64_t>(bytes, 12, edit.sequence);
    put<uint64_t>(bytes, 20, edit.pingNumber);
    putDouble(bytes, 28, edit.time);
    put<int32_t>(bytes, 36, edit.footprintCount);
    put<int32_t>(bytes, 40, int32_t(edit.footprints.size()));
    put<int32_t>(bytes, 44, edit.hasShift ? 1 : 0);
    put<uint64_t>(bytes, 48, edit.places);
    putDouble(bytes, 64, edit.hasShift ? edit.shift : 0.0);
    put<int32_t>(bytes, 72, edit.systemId);
    for (size_t j = 0; j < edit.footprints.size(); ++j) {
        const int at = PingEditHead + FootprintEntrySize * int(j);
        const FootprintEntry &f = edit.footprints[j];
        put<int32_t>(bytes, at, f.index);
        uint32_t bits = 0;
        std::memcpy(&bits, &f.offset, sizeof bits);
        put<uint32_t>(bytes, at + 4, bits);
        put<int32_t>(bytes, at + 8, f.flags);
    }
    return bytes;
}

bool decodePingEdit(const QByteArray &record, PingEdit &edit)
{
    edit = PingEdit();
    if (!headIs(record, PingEditType, PingEditHead))
        return false;
    const int32_t m = get<int32_t>(record, 40);
    if (m < 0 || record.size() != PingEditHead + FootprintEntrySize * qint64(m))
        return false;
    edit.fileId = get<int32_t>(record, 8);
    edit.sequence = get<uint64_t>(record, 12);
    edit.pingNumber = get<uint64_t>(record, 20);
    edit.time = getDouble(record, 28);
    edit.footprintCount = get<int32_t>(record, 36);
    edit.hasShift = get<int32_t>(record, 44) == 1;
    edit.places = get<uint64_t>(record, 48);
    edit.shift = getDouble(record, 64);
    edit.systemId = get<int32_t>(record, 72);
    for (int j = 0; j < m; ++j) {
        const int at = PingEditHead + FootprintEntrySize * j;
        FootprintEntry f;
        f.index = get<int32_t>(record, at);
        const uint32_t bits = get<uint32_t>(record, at + 4);
        std::memcpy(&f.offset, &bits, sizeof bits);
        f.flags = get<int32_t>(record, at + 8);
        edit.footprints.push_back(f);
    }
    return true;
}

bool mergeInto(const PingEdit &edit, Tvl::Data::PingResult &ping)
{
    using Tvl::Data::PingResult;
    bool changed = false;
    const bool pingHasShift = (ping.flags & PingResult::FlagApplyCorrections) != 0;
    if (edit.hasShift && (!pingHasShift || double(ping.verticalCorrection) != edit.shift)) {
        ping.verticalCorrection = float(edit.shift);
        ping.flags |= PingResult::FlagApplyCorrections;
        ping.correctionEdited = true;
        changed = true;
    }
    for (const FootprintEntry &f : edit.footprints) {
        if (f.index < 0 || f.index >= int32_t(ping.beams.size()))
            continue;
        auto &beam = ping.beams[size_t(f.index)];
        if ((f.flags & 0x01) && !(beam.flags & 0x01)) {
            const quint8 kind = (f.flags & 0x08) ? 0x08
                : (f.flags & 0x04)               ? 0x04
                : (f.flags & 0x02)               ? 0x02
                                                 : 0x00;
            beam.flags = quint8((beam.flags & ~0x0d) | 0x01 | kind | 0x20);
            changed = true;
        }
        const bool hasOffset = (beam.flags & 0x10) != 0;
        if ((f.flags & 0x10) && (!hasOffset || beam.verticalCorrection != f.offset)) {
            beam.verticalCorrection = f.offset;
            beam.flags |= 0x30;
            changed = true;
        }
    }
    return changed;
}

} // namespace EditStateRecords
