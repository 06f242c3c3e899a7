#include "geodesy/export/StagedOutput.h"

#include "util/FileReplacement.h"

#include <cpl_string.h>
#include <cpl_vsi.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Tvl {
namespace GDALWrapper {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

// One file held in memory, written whole to path and synced; the error names the file it is
// to become.
bool writeOut(const QString &from, const QString &path, const QString &place, QString *error)
{
    vsi_l_offset length = 0;
    const GByte *bytes = VSIGetMemFileBuffer(from.toUtf8().constData(), &length, FALSE);
    QFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        reason = file.errorString();
    else if ((length == 0
                 || Util::writeWhole(file, reinterpret_cast<const char *>(bytes), qint64(length), &reason))
        && Util::syncToDisk(file, &reason))
        return true;
    return fail(error, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(place), reason));
}

// Renames every entry of from into to; a folder meets a folder of the same name by its entries,
// as a driver writing over an earlier export does (the tiles of a super-overlay).
bool renameInto(const QDir &from, const QDir &to, QString *error)
{
    for (const QFileInfo &entry :
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString place = to.filePath(entry.fileName());
        if (entry.isDir() && QFileInfo(place).isDir()) {
            if (!renameInto(QDir(entry.filePath()), QDir(place), error))
                return false;
            continue;
        }
        // A rename within the folder's file system takes the place of the old file at once.
        if (std::rename(QFile::encodeName(entry.filePath()).constData(), QFile::encodeName(place).constData()) != 0)
            return fail(error, QStringLiteral("Cannot write %1: %2")
                                   .arg(QDir::toNativeSeparators(place), QString::fromLocal8Bit(std::strerror(errno))));
    }
    return true;
}

} // namespace

StagedOutput::StagedOutput(const QString &target)
    : m_target(QFileInfo(target).absoluteFilePath())
    , m_folder(QStringLiteral("/vsimem/staged-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_path(m_folder + QLatin1Char('/') + QFileInfo(target).fileName())
    , m_written(QFileInfo(m_target).absolutePath() + QStringLiteral("/.") + QFileInfo(m_target).fileName()
          + QStringLiteral("-XXXXXX"))
{
    VSIMkdir(m_folder.toUtf8().constData(), 0755);
}

StagedOutput::~StagedOutput()
{
    VSIRmdirRecursive(m_folder.toUtf8().constData());
}

QString StagedOutput::errorString() const
{
    return QStringLiteral("Cannot write to the folder %1: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(m_target).absolutePath()), m_written.errorString());
}

bool StagedOutput::moveIn(QString *error)
{
    if (!isValid())
        return fail(error, errorString());
    const QDir to = QFileInfo(m_target).absoluteDir();
    const QDir written(m_written.path());
    // Some drivers name their files themselves (a shapefile's extensions in lower case).
    const CPLStringList entries(VSIReadDirRecursive(m_folder.toUtf8().constData()));
    if (entries.empty() && written.isEmpty())
        return fail(error, QStringLiteral("%1 was not made").arg(QDir::toNativeSeparators(m_target)));
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = QString::fromUtf8(entries[i]);
        const QString from = m_folder + QLatin1Char('/') + name;
        const QString path = written.filePath(name);
        VSIStatBufL stat;
        if (VSIStatL(from.toUtf8().constData(), &stat) != 0)
            continue;
        if (VSI_ISDIR(stat.st_mode)) {
            if (!QDir().mkpath(path))
                return fail(error, QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(to.filePath(name))));
        } else if (!writeOut(from, path, to.filePath(name), error)) {
            return false;
        }
    }
    return renameInto(written, to, error);
}

QString StagedOutput::folderPath() const
{
    return QDir(m_written.path()).filePath(QFileInfo(m_target).fileName());
}

bool StagedOutput::madeNothing() const
{
    return CPLStringList(VSIReadDir(m_folder.toUtf8().constData())).empty();
}

} // namespace GDALWrapper
} // namespace Tvl
