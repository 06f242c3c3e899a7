/*
 * Declares the IPdsKit implementation that is used where the kit cannot be had. It has no data
 * members, so its objects are interchangeable and a failed call leaves nothing behind. Code
 * written against IPdsKit runs unchanged with it and sees a kit that opens nothing.
 */
#pragma once

#include "platform/pds/IPdsKit.h"

namespace Tvl::Platform {

// The PDS data-access kit of this system. The kit exists for Windows only: here every call
// fails and errorString says "not available on this system".
class PdsKitLibrary : public IPdsKit
{
public:
    // Worth asking first: a 0 from openFile alone does not tell a missing kit from a file that
    // cannot be opened.
    bool isAvailable() const override;
    QString errorString() const override;
    Handle openFile(const QString &path) override;
    void closeFile(Handle file) override;
    // On false, information is not filled in, so its fields are whatever the caller put there.
    bool getFileInformation(Handle file, FileInformation &information) override;
    int getNumDevices(Handle file, quint16 kind) override;
    Handle openData(Handle file, quint16 kind, int device) override;
    void closeData(Handle data) override;
    // The 0 returned here looks the same as a device without blocks.
    int nbrOfBlocks(Handle data) override;
    bool getDeviceAttr(Handle data, const QString &name, QString &value) override;
    QString getDeviceDriverName(Handle data) override;
    bool getDeviceOffsets(Handle data, double &x, double &y, double &z) override;
    bool getDeviceCorrections(Handle data, double &c1, double &c2, double &c3) override;
    bool getBlock(Handle data, int mode, double &timeMilliseconds) override;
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
};

} // namespace Tvl::Platform
