#pragma once

// Files whose names are raw bytes, as a folder copied from an old Windows share holds them
// (Latin-1 "M\xfcller.xyz"), made beside Qt, which cannot name them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextCodec>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tvl::Testing {

// Names that are not valid UTF-8 before their extension: Latin-1, CP1252 with its dash, a lone
// continuation byte; and the same as the programs name them.
inline const char *const undecodableStems[] = { "M\xfcller", "Caf\xe9 \x96 Linie", "\x80" };
inline const char *const undecodableShownStems[] = { "M\\xFCller", "Caf\\xE9 \\x96 Linie", "\\x80" };

inline bool makeBytesNamedFile(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

// The folder's files of those names with the extension (".xyz"); false when one was not made.
inline bool makeUndecodableFiles(const QString &folder, const QByteArray &extension)
{
    for (const char *stem : undecodableStems) {
        if (!makeBytesNamedFile(folder, stem + extension, "1 2 3\n"))
            return false;
    }
    return true;
}

// Removes, when it goes, the entries of the folder and of its sub-folders whose names Qt cannot
// decode, with all they hold: Qt's own removal of a folder cannot list them, so that a
// temporary folder holding them would stay.
class UndecodableCleanup
{
public:
    explicit UndecodableCleanup(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    { }
    ~UndecodableCleanup() { clear(m_folder, false); }
    UndecodableCleanup(const UndecodableCleanup &) = delete;
    UndecodableCleanup &operator=(const UndecodableCleanup &) = delete;

private:
    static void clear(const QByteArray &folder, bool everything)
    {
        DIR *dir = ::opendir(folder.constData());
        if (dir == nullptr)
            return;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray path = folder + '/' + name;
            const bool gone = everything || QFile::encodeName(QFile::decodeName(name)) != name;
            struct stat status {};
            const bool isFolder = ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
            if (isFolder)
                clear(path, gone);
            if (gone && isFolder)
                ::rmdir(path.constData());
            else if (gone)
                ::unlink(path.constData());
        }
        ::closedir(dir);
    }

    QByteArray m_folder;
};

// A sub-folder made by its bytes below the folder; false when it was not made.
inline bool makeBytesNamedFolder(const QString &folder, const QByteArray &name)
{
    return ::mkdir((QFile::encodeName(folder) + '/' + name).constData(), 0755) == 0;
}

// The names as a sorted block of lines, as the programs list them.
inline QString undecodableShownLines(const QString &extension)
{
    return QStringLiteral("Caf\\xE9 \\x96 Linie%1\nM\\xFCller%1\n\\x80%1").arg(extension);
}
// What the programs tell of them in the folder.
inline QString undecodableMessage(const QString &folder, const QString &extension)
{
    return QStringLiteral("Files of ") + folder
        + QStringLiteral(" whose names are not valid UTF-8, so that they cannot be opened; rename "
                         "them to take them:\n")
        + undecodableShownLines(extension);
}

// File names decoded as UTF-8 for the test's span, as on every system the suite runs on today;
// the codec before comes back after it.
class Utf8FileNames
{
public:
    Utf8FileNames()
        : m_before(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    }
    ~Utf8FileNames() { QTextCodec::setCodecForLocale(m_before); }
    Utf8FileNames(const Utf8FileNames &) = delete;
    Utf8FileNames &operator=(const Utf8FileNames &) = delete;

private:
    QTextCodec *m_before;
};

} // namespace Tvl::Testing
