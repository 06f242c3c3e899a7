#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Platform {

// The calls of the PDS data-access kit that the suite uses. Handles are opaque, 0 is none.
// A file holds devices per data kind; a device's data is a sequence of blocks whose data
// elements are read while the block is current.
class IPdsKit
{
public:
    using Handle = quint64;

    // Modes of getBlock.
    static constexpr int FirstBlock = 2;
    static constexpr int NextBlock = 4;

    struct FileInformation
    {
        QString text1;
        QString text2;
        QString path;
        QString text5;
    };

    // One element of the current block; the bytes stay valid while the block is current.
    struct Element
    {
        quint16 type = 0;
        const void *value = nullptr;
        quint32 size = 0;
        quint16 extra = 0;
    };

    virtual ~IPdsKit();

    virtual bool isAvailable() const = 0;
    // Why the kit is not available.
    virtual QString errorString() const = 0;

    // "pdsDax_OpenFile", "pdsDax_CloseFile", "pdsDax_GetFileInformation".
    virtual Handle openFile(const QString &path) = 0;
    virtual void closeFile(Handle file) = 0;
    virtual bool getFileInformation(Handle file, FileInformation &information) = 0;

    // "pdsDax_GetNumDevices", "pdsDax_OpenData", "pdsDax_CloseData", "pdsDax_NbrOfBlocks".
    virtual int getNumDevices(Handle file, quint16 kind) = 0;
    virtual Handle openData(Handle file, quint16 kind, int device) = 0;
    virtual void closeData(Handle data) = 0;
    virtual int nbrOfBlocks(Handle data) = 0;

    // "pdsDax_GetDeviceAttribute" / "pdsDax_GetDeviceAttr": false when the device has none.
    virtual bool getDeviceAttr(Handle data, const QString &name, QString &value) = 0;
    // "pdsDax_GetDeviceDriverName": empty when unknown.
    virtual QString getDeviceDriverName(Handle data) = 0;
    // "pdsDax_GetDeviceOffsets" (x, y, z) and "pdsDax_GetDeviceCorrections" (heading, roll,
    // pitch).
    virtual bool getDeviceOffsets(Handle data, double &x, double &y, double &z) = 0;
    virtual bool getDeviceCorrections(Handle data, double &c1, double &c2, double &c3) = 0;

    // "pdsDax_GetBlock": the first or next block becomes current; its time in ms since 1970.
    virtual bool getBlock(Handle data, int mode, double &timeMilliseconds) = 0;
    // "pdsDax_GetBlock" by key: kind 6 looks the block up by its time in ms since 1970; the
    // block found becomes current.
    static constexpr int KeyTime = 6;
    virtual bool getBlockByKey(Handle data, int keyKind, double key) = 0;
    // "pdsDax_GetDataElem" of the current block; false when the block lacks the element.
    virtual bool getDataElem(Handle data, int element, Element &out) = 0;
    // "pdsDax_SetDataElemFromDouble", "pdsDax_SetDataElem", "pdsDax_UpdateBlock".
    virtual bool setDataElemFromDouble(Handle data, int element, double value, int flags) = 0;
    virtual bool setDataElem(Handle data, int element, const void *bytes, quint32 size, int flags)
        = 0;
    virtual bool updateBlock(Handle data, int a, int b, int c) = 0;
    // "pdsDax_GetLinkedInfo": 0 without a link, else the linked data kind and device.
    virtual int getLinkedInfo(Handle data, const QString &name, int &kind, int &device) = 0;

    // "pdsDax_OpenIni", "pdsDax_GetIni" (record mode 2 first, 7 next), "pdsDax_CloseIni",
    // sections and key values of the loaded record.
    virtual Handle openIni(Handle file, int kind) = 0;
    virtual bool getIni(Handle ini, int mode) = 0;
    virtual void closeIni(Handle ini) = 0;
    virtual int getIniSectionCount(Handle ini) = 0;
    virtual QString getIniSectionName(Handle ini, int section) = 0;
    virtual int getIniKeyCount(Handle ini, int section) = 0;
    // False when the key is absent.
    virtual bool getIniKeyValue(Handle ini, int section, const QString &key, QString &value) = 0;

protected:
    IPdsKit() = default;
    IPdsKit(const IPdsKit &) = default;
    IPdsKit &operator=(const IPdsKit &) = default;
};

} // namespace Tvl::Platform
