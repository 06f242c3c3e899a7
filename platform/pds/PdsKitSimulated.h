/*
 * Describes PDS files as plain nested structures and serves them through IPdsKit. A test fills
 * File objects with devices, blocks, elements and INI records, hands them over with addFile, runs
 * the code under test against the interface, and then looks at file() for the changes. The kit
 * owns the stored files, while its handle tables hold only pointers into them plus a current
 * position.
 */
#pragma once

#include "platform/pds/IPdsKit.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace Tvl::Platform {

// A kit that serves the files described to it, for the tests of the code that calls the kit.
class PdsKitSimulated : public IPdsKit
{
public:
    // Type codes of the elements.
    static constexpr quint16 Int32 = 101;
    static constexpr quint16 UInt32 = 102;
    static constexpr quint16 Double = 103;
    static constexpr quint16 Float = 109;
    static constexpr quint16 UInt16 = 111;
    // The array codes differ from those of single values, so an array with one float is not
    // reported as a Float.
    static constexpr quint16 FloatArray = 606;
    static constexpr quint16 DoubleArray = 607;
    static constexpr quint16 UIntArray = 609;
    static constexpr quint16 UShortArray = 610;

    struct Block
    {
        double timeMilliseconds = 0.0;
        // Maps the element number to its type code and its bytes. The setters below write the
        // bytes in little-endian order.
        std::map<int, std::pair<quint16, QByteArray>> elements;

        Block &setDouble(int element, double value);
        Block &setFloat(int element, float value);
        Block &setInt(int element, qint32 value);
        Block &setUInt(int element, quint32 value);
        Block &setUShort(int element, quint16 value);
        Block &setFloats(int element, const std::vector<float> &values);
        Block &setDoubles(int element, const std::vector<double> &values);
        Block &setUInts(int element, const std::vector<quint32> &values);
        Block &setUShorts(int element, const std::vector<quint16> &values);
    };

    struct Device
    {
        QString driverName;
        QMap<QString, QString> attributes;
        // Left unset, or with fewer than three values, the device reports that it has no offsets;
        // corrections work the same way.
        std::optional<std::vector<double>> offsets; // x, y, z
        std::optional<std::vector<double>> corrections; // heading, roll, pitch
        // Returned by getLinkedInfo as it stands, so 0 means that there is no link.
        int linkResult = 0;
        int linkedKind = 0;
        int linkedDevice = 0;
        // Set to false to give a device that is counted but cannot be opened.
        bool opens = true;
        std::vector<Block> blocks;
    };

    // One INI section: its name and its keys in order.
    struct IniSection
    {
        QString name;
        std::vector<std::pair<QString, QString>> keys;
    };
    using IniRecord = std::vector<IniSection>;

    struct File
    {
        FileInformation information;
        // Keyed by data kind. The place in the vector sets the device number: the first entry is
        // device 1.
        std::map<quint16, std::vector<Device>> devices;
        std::vector<IniRecord> iniRecords;
    };

    PdsKitSimulated();
    ~PdsKitSimulated() override;

    void addFile(const QString &path, const File &file);
    // The file as the kit holds it, with what was written into its blocks.
    const File *file(const QString &path) const;
    // Handles not yet closed; a test can expect 0 here to show that the code under test closed all
    // it opened.
    int openDataHandles() const { return int(m_data.size()); }
    int openFileHandles() const { return int(m_files.size()); }

    bool isAvailable() const override;
    QString errorString() const override;
    Handle openFile(const QString &path) override;
    void closeFile(Handle file) override;
    bool getFileInformation(Handle file, FileInformation &information) override;
    int getNumDevices(Handle file, quint16 kind) override;
    Handle openData(Handle file, quint16 kind, int device) override;
    void closeData(Handle data) override;
    int nbrOfBlocks(Handle data) override;
    bool getDeviceAttr(Handle data, const QString &name, QString &value) override;
    QString getDeviceDriverName(Handle data) override;
    bool getDeviceOffsets(Handle data, double &x, double &y, double &z) override;
    bool getDeviceCorrections(Handle data, double &c1, double &c2, double &c3) override;
    bool getBlock(Handle data, int mode, double &timeMilliseconds) override;
    // The first block whose time lies in [key, key + 1) ms.
    bool getBlockByKey(Handle data, int keyKind, double key) override;
    bool getDataElem(Handle data, int element, Element &out) override;
    bool setDataElemFromDouble(Handle data, int element, double value, int flags) override;
    bool setDataElem(Handle data, int element, const void *bytes, quint32 size, int flags) override;
    bool updateBlock(Handle data, int a, int b, int c) override;
    int getLinkedInfo(Handle data, const QString &name, int &kind, int &device) override;
    Handle openIni(Handle file, int kind) override;
    bool getIni(Handle ini, int mode) override;
    void closeIni(Handle ini) override;
    int getIniSectionCount(Handle ini) override;
    QString getIniSectionName(Handle ini, int section) override;
    int getIniKeyCount(Handle ini, int section) override;
    bool getIniKeyValue(Handle ini, int section, const QString &key, QString &value) override;

private:
    // A data handle's target and its reading position. Two handles on one device move
    // independently but see each other's writes.
    struct OpenData
    {
        Device *device = nullptr;
        int block = -1;
    };
    struct OpenIni
    {
        File *file = nullptr;
        // -1 until getIni loads a record; until then the section calls find nothing.
        int record = -1;
    };

    // Const on the kit alone: the returned device can be changed, because the tables hold plain
    // pointers.
    Device *deviceOf(Handle data) const;
    Block *currentBlock(Handle data) const;
    const IniSection *sectionOf(Handle ini, int section) const;

    // Owns the files. It has to be a container whose entries stay put when others are added, as
    // the tables below keep addresses into it.
    std::map<QString, File> m_stored;
    std::map<Handle, File *> m_files;
    std::map<Handle, OpenData> m_data;
    std::map<Handle, OpenIni> m_inis;
    // Only ever counts up, so a closed handle does not come back to life as another object.
    Handle m_nextHandle = 1;
};

} // namespace Tvl::Platform
