#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <array>

namespace Tvl::Util {

// The version texts and numbers a program or library carries. Programs of the suite carry them
// in a block that the build embeds; a file without one gives empty texts and zero numbers.
class FileVersionInfo
{
public:
    // The running program.
    FileVersionInfo();
    explicit FileVersionInfo(const QString &filePath);

    // Fills all texts and numbers; a four-part version whose third part is 0 or no number
    // reads as "major.minor BETA revision".
    void read();
    // False when the file has no valid block with a translation.
    bool loadBlock();
    // Empty when the block lacks the key.
    QString queryText(const QString &key) const;
    bool readFixedVersion();

    // The bytes that mark the start of an embedded block.
    static QByteArray blockMarker();

    QString filePath;
    QString comments;
    QString internalName;
    QString productName;
    QString companyName;
    QString legalCopyright;
    QString fileDescription;
    QString legalTrademarks;
    QString privateBuild;
    QString originalFileName;
    QString specialBuild;
    QString fileVersion;
    QString productVersion;
    std::array<int, 4> fileVersionNumbers {};
    std::array<int, 4> productVersionNumbers {};
    quint16 codePage = 0;
    quint16 language = 0;
    QByteArray block;

private:
    QMap<QString, QString> m_texts;
};

} // namespace Tvl::Util
