/*
 * Finds the template files of a folder and gathers each with the description and picture lying
 * beside it into a list sorted by name.
 */
#include "mainwindow/templates/SurveyConfigTemplateList.h"

#include "util/FilePaths.h"
#include "util/TextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString surveyConfigTemplatesFolder()
{
    return QDir::toNativeSeparators(
        Tvl::Util::appDataFolder(false) + QStringLiteral("/SurveyConfigTemplates"));
}

namespace {

QString sortKey(const QString &path)
{
    return QFileInfo(path).baseName().toLower();
}

} // namespace

bool SurveyConfigTemplateList::load(const QString &folder)
{
    m_entries.clear();
    m_folder.clear();
    if (!QFileInfo(folder).isDir())
        return false;
    m_folder = folder;
    const QStringList files = Tvl::Util::findFiles(folder, QStringLiteral("*.xml"), true);
    for (const QString &file : files) {
        const QFileInfo info(file);
        // Only the last suffix is dropped: "a.v2.xml" looks for "a.v2.txt", although its sort key
        // is just "a".
        const QString base = QDir(info.absolutePath()).filePath(info.completeBaseName());
        SurveyConfigTemplate entry;
        entry.path = file;
        Tvl::Util::readTextLines(entry.description, base + QStringLiteral(".txt"));
        for (const char *suffix : { ".png", ".jpg", ".jpeg" }) {
            const QString picture = base + QLatin1String(suffix);
            // The first existing file decides; if it cannot be loaded, the picture stays null and
            // no other suffix is tried.
            if (QFileInfo::exists(picture)) {
                entry.picture.load(picture);
                break;
            }
        }
        m_entries.push_back(std::move(entry));
    }
    // Entries with equal keys keep the order in which findFiles returned them.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const SurveyConfigTemplate &a, const SurveyConfigTemplate &b) {
            return sortKey(a.path) < sortKey(b.path);
        });
    return true;
}
