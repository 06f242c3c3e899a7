/*
 * Serves IPdsKit calls from files held in memory. openFile, openData and openIni turn a path, a
 * device or a set of INI records into a handle, and the maps behind the handles point into the
 * stored files instead of copying them. getBlock or getBlockByKey moves a data handle to a block,
 * and element reads and writes then act on that block; getIni does the same for INI records.
 * Writes therefore land in the stored file at once and can be seen through file() even after the
 * handles are closed.
 */
#include "platform/pds/PdsKitSimulated.h"

#include <QtEndian>

#include <cstring>

namespace Tvl::Platform {

namespace {

// Packs the values in little-endian order whatever the host uses: the quint16 values 1 and 2
// become the bytes 01 00 02 00. A count of 0 gives an empty array.
template <typename T> QByteArray bytesOf(const T *values, size_t count)
{
    QByteArray bytes(int(count * sizeof(T)), '\0');
    for (size_t i = 0; i < count; ++i)
        qToLittleEndian<T>(values[i], bytes.data() + i * sizeof(T));
    return bytes;
}

} // namespace

// Like the other setters, replaces both type and bytes of an element that already exists, and
// returns the block so that calls can be chained.
PdsKitSimulated::Block &PdsKitSimulated::Block::setDouble(int element, double value)
{
    elements[element] = { Double, bytesOf(&value, 1) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setFloat(int element, float value)
{
    elements[element] = { Float, bytesOf(&value, 1) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setInt(int element, qint32 value)
{
    elements[element] = { Int32, bytesOf(&value, 1) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setUInt(int element, quint32 value)
{
    elements[element] = { UInt32, bytesOf(&value, 1) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setUShort(int element, quint16 value)
{
    elements[element] = { UInt16, bytesOf(&value, 1) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setFloats(
    int element, const std::vector<float> &values)
{
    // The number of values is not stored; it follows from the size, so three floats are 12 bytes.
    elements[element] = { FloatArray, bytesOf(values.data(), values.size()) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setDoubles(
    int element, const std::vector<double> &values)
{
    elements[element] = { DoubleArray, bytesOf(values.data(), values.size()) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setUInts(
    int element, const std::vector<quint32> &values)
{
    elements[element] = { UIntArray, bytesOf(values.data(), values.size()) };
    return *this;
}

PdsKitSimulated::Block &PdsKitSimulated::Block::setUShorts(
    int element, const std::vector<quint16> &values)
{
    elements[element] = { UShortArray, bytesOf(values.data(), values.size()) };
    return *this;
}

PdsKitSimulated::PdsKitSimulated() = default;

PdsKitSimulated::~PdsKitSimulated() = default;

// Stores a copy. Add a path before opening data on it: assigning over a stored file replaces the
// device vectors that open data handles point into.
void PdsKitSimulated::addFile(const QString &path, const File &file)
{
    m_stored[path] = file;
}

const PdsKitSimulated::File *PdsKitSimulated::file(const QString &path) const
{
    const auto found = m_stored.find(path);
    // The address stays good while the kit lives, since std::map does not move its entries and
    // none is removed.
    return found == m_stored.end() ? nullptr : &found->second;
}

bool PdsKitSimulated::isAvailable() const
{
    return true;
}

QString PdsKitSimulated::errorString() const
{
    return QString();
}

IPdsKit::Handle PdsKitSimulated::openFile(const QString &path)
{
    const auto found = m_stored.find(path);
    if (found == m_stored.end())
        return 0;
    // One counter serves file, data and INI handles, so a number is never given out twice and a
    // handle of one sort is not found among the others. It starts at 1, which keeps 0 free for
    // "none".
    const Handle handle = m_nextHandle++;
    m_files[handle] = &found->second;
    return handle;
}

void PdsKitSimulated::closeFile(Handle file)
{
    // Data and INI handles opened through this file go on working, because they point into the
    // stored file and not at this entry. An unknown handle is ignored.
    m_files.erase(file);
}

bool PdsKitSimulated::getFileInformation(Handle file, FileInformation &information)
{
    const auto found = m_files.find(file);
    if (found == m_files.end())
        return false;
    information = found->second->information;
    return true;
}

int PdsKitSimulated::getNumDevices(Handle file, quint16 kind)
{
    const auto found = m_files.find(file);
    if (found == m_files.end())
        return 0;
    // Looked up with find, as operator[] would add an empty entry for a kind that was only asked
    // about.
    const auto devices = found->second->devices.find(kind);
    return devices == found->second->devices.end() ? 0 : int(devices->second.size());
}

IPdsKit::Handle PdsKitSimulated::openData(Handle file, quint16 kind, int device)
{
    const auto found = m_files.find(file);
    if (found == m_files.end())
        return 0;
    auto devices = found->second->devices.find(kind);
    // Devices are numbered from 1: with two devices, 1 and 2 are accepted, 0 and 3 refused. A
    // device with opens set to false is refused too, though getNumDevices counts it.
    if (devices == found->second->devices.end() || device < 1
        || device > int(devices->second.size()) || !devices->second[size_t(device - 1)].opens)
        return 0;
    const Handle handle = m_nextHandle++;
    // Position -1 stands before the first block, so a NextBlock call right after opening delivers
    // block 0.
    m_data[handle] = { &devices->second[size_t(device - 1)], -1 };
    return handle;
}

void PdsKitSimulated::closeData(Handle data)
{
    m_data.erase(data);
}

PdsKitSimulated::Device *PdsKitSimulated::deviceOf(Handle data) const
{
    const auto found = m_data.find(data);
    return found == m_data.end() ? nullptr : found->second.device;
}

// Null for an unknown handle and also before the first successful getBlock or getBlockByKey, so
// element calls fail until a block has been chosen.
PdsKitSimulated::Block *PdsKitSimulated::currentBlock(Handle data) const
{
    const auto found = m_data.find(data);
    if (found == m_data.end())
        return nullptr;
    const int block = found->second.block;
    std::vector<Block> &blocks = found->second.device->blocks;
    return block < 0 || block >= int(blocks.size()) ? nullptr : &blocks[size_t(block)];
}

int PdsKitSimulated::nbrOfBlocks(Handle data)
{
    const Device *device = deviceOf(data);
    return device ? int(device->blocks.size()) : 0;
}

bool PdsKitSimulated::getDeviceAttr(Handle data, const QString &name, QString &value)
{
    const Device *device = deviceOf(data);
    if (!device || !device->attributes.contains(name))
        return false;
    value = device->attributes.value(name);
    return true;
}

QString PdsKitSimulated::getDeviceDriverName(Handle data)
{
    const Device *device = deviceOf(data);
    return device ? device->driverName : QString();
}

bool PdsKitSimulated::getDeviceOffsets(Handle data, double &x, double &y, double &z)
{
    const Device *device = deviceOf(data);
    // A list with fewer than three values counts as absent, and x, y and z are then left alone.
    if (!device || !device->offsets || device->offsets->size() < 3)
        return false;
    x = (*device->offsets)[0];
    y = (*device->offsets)[1];
    z = (*device->offsets)[2];
    return true;
}

bool PdsKitSimulated::getDeviceCorrections(Handle data, double &c1, double &c2, double &c3)
{
    const Device *device = deviceOf(data);
    if (!device || !device->corrections || device->corrections->size() < 3)
        return false;
    c1 = (*device->corrections)[0];
    c2 = (*device->corrections)[1];
    c3 = (*device->corrections)[2];
    return true;
}

bool PdsKitSimulated::getBlockByKey(Handle data, int keyKind, double key)
{
    const auto found = m_data.find(data);
    if (found == m_data.end() || keyKind != KeyTime)
        return false;
    const std::vector<Block> &blocks = found->second.device->blocks;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The window of one millisecond lets a whole-number key find a block with a fractional
        // time: key 1000 matches 1000.4 but not 1001.0. If several blocks fit, the first in stored
        // order wins.
        if (blocks[i].timeMilliseconds >= key && blocks[i].timeMilliseconds < key + 1.0) {
            found->second.block = int(i);
            return true;
        }
    }
    // Without a match the block that was current stays current.
    return false;
}

bool PdsKitSimulated::getBlock(Handle data, int mode, double &timeMilliseconds)
{
    const auto found = m_data.find(data);
    if (found == m_data.end())
        return false;
    OpenData &open = found->second;
    // Every mode other than FirstBlock moves on by one.
    const int next = mode == FirstBlock ? 0 : open.block + 1;
    // Past the end the position is kept, so the last block remains readable and a further
    // NextBlock fails again.
    if (next >= int(open.device->blocks.size()))
        return false;
    open.block = next;
    timeMilliseconds = open.device->blocks[size_t(next)].timeMilliseconds;
    return true;
}

bool PdsKitSimulated::getDataElem(Handle data, int element, Element &out)
{
    const Block *block = currentBlock(data);
    if (!block)
        return false;
    const auto found = block->elements.find(element);
    if (found == block->elements.end())
        return false;
    out.type = found->second.first;
    // Points straight at the stored bytes. Writing the same element replaces them, so a caller
    // that needs the old value has to copy it first.
    out.value = found->second.second.constData();
    out.size = quint32(found->second.second.size());
    out.extra = 0;
    return true;
}

bool PdsKitSimulated::setDataElemFromDouble(Handle data, int element, double value, int)
{
    Block *block = currentBlock(data);
    if (!block)
        return false;
    // The element becomes a Double even if it had another type before.
    block->setDouble(element, value);
    return true;
}

bool PdsKitSimulated::setDataElem(Handle data, int element, const void *bytes, quint32 size, int)
{
    Block *block = currentBlock(data);
    // A null pointer is accepted together with size 0, which stores an empty element.
    if (!block || (!bytes && size > 0))
        return false;
    auto &stored = block->elements[element];
    // Type 0 marks an entry that the lookup above has just created; it becomes a FloatArray. An
    // existing element keeps its type, so new bytes for a UShortArray are still reported as 610.
    if (stored.first == 0)
        stored.first = FloatArray;
    stored.second = QByteArray(static_cast<const char *>(bytes), int(size));
    return true;
}

bool PdsKitSimulated::updateBlock(Handle data, int, int, int)
{
    // There is nothing left to store, as the setters have already changed the block; the result
    // only tells whether a block is current.
    return currentBlock(data) != nullptr;
}

int PdsKitSimulated::getLinkedInfo(Handle data, const QString &, int &kind, int &device)
{
    const Device *found = deviceOf(data);
    // The link is given only while a block is current, although its values belong to the device.
    if (!found || currentBlock(data) == nullptr)
        return 0;
    // Written even when linkResult is 0, so the return value decides whether they mean anything.
    kind = found->linkedKind;
    device = found->linkedDevice;
    return found->linkResult;
}

IPdsKit::Handle PdsKitSimulated::openIni(Handle file, int)
{
    const auto found = m_files.find(file);
    // A file without INI records gives no handle, the same answer as for an unknown file. The kind
    // is not looked at.
    if (found == m_files.end() || found->second->iniRecords.empty())
        return 0;
    const Handle handle = m_nextHandle++;
    m_inis[handle] = { found->second, -1 };
    return handle;
}

bool PdsKitSimulated::getIni(Handle ini, int mode)
{
    const auto found = m_inis.find(ini);
    if (found == m_inis.end())
        return false;
    // Mode 2 goes to the first record and any other mode to the following one; from -1 that is
    // record 0 as well.
    const int next = mode == 2 ? 0 : found->second.record + 1;
    if (next >= int(found->second.file->iniRecords.size()))
        return false;
    found->second.record = next;
    return true;
}

void PdsKitSimulated::closeIni(Handle ini)
{
    m_inis.erase(ini);
}

// Null for an unknown handle, before the first getIni, or for a section index outside the loaded
// record. Sections count from 0, unlike devices.
const PdsKitSimulated::IniSection *PdsKitSimulated::sectionOf(Handle ini, int section) const
{
    const auto found = m_inis.find(ini);
    if (found == m_inis.end() || found->second.record < 0)
        return nullptr;
    // The index needs no upper check, as getIni stores only positions it has found to be in range.
    const IniRecord &record = found->second.file->iniRecords[size_t(found->second.record)];
    return section < 0 || section >= int(record.size()) ? nullptr : &record[size_t(section)];
}

int PdsKitSimulated::getIniSectionCount(Handle ini)
{
    const auto found = m_inis.find(ini);
    if (found == m_inis.end() || found->second.record < 0)
        return 0;
    return int(found->second.file->iniRecords[size_t(found->second.record)].size());
}

QString PdsKitSimulated::getIniSectionName(Handle ini, int section)
{
    const IniSection *found = sectionOf(ini, section);
    return found ? found->name : QString();
}

int PdsKitSimulated::getIniKeyCount(Handle ini, int section)
{
    const IniSection *found = sectionOf(ini, section);
    return found ? int(found->keys.size()) : 0;
}

bool PdsKitSimulated::getIniKeyValue(Handle ini, int section, const QString &key, QString &value)
{
    const IniSection *found = sectionOf(ini, section);
    if (!found)
        return false;
    // Keys are compared exactly, including case, and the first one wins if a name occurs twice.
    // Without a match value is left alone.
    for (const auto &[name, text] : found->keys) {
        if (name == key) {
            value = text;
            return true;
        }
    }
    return false;
}

} // namespace Tvl::Platform
