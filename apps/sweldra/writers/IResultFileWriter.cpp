/*
 * Derives a product's path from its input's name and diverts the writing to a staged path while a
 * slot is set.
 */
#include "writers/IResultFileWriter.h"

#include "writers/FileSets.h"

#include "decode/files/FileTypes.h"
#include "util/FilePaths.h"

#include <QFileInfo>

namespace Tvl::MbeProc::SWShared {

IResultFileWriter::~IResultFileWriter() = default;

void IResultFileWriter::reset() { }

QString IResultFileWriter::pathToWrite(const QString &path) const
{
    return m_slot.isEmpty() ? path : FileSets::stagedPath(m_slot, path);
}

QString writerOutputPath(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const QString &extension)
{
    const QFileInfo input(inputPath);
    // "a.001.xyz" becomes "a.001" for an own result file and stays "a.001.xyz" otherwise, so other
    // inputs differing only in extension keep distinct names.
    const QString name
        = fileTypeRead == Decode::FileType::TvlResult ? input.completeBaseName() : input.fileName();
    return Util::joinPathExt(outputFolder, name, extension);
}

} // namespace Tvl::MbeProc::SWShared
