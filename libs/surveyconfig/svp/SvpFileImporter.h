#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::SurveyConfig {

class SvpProfile;

// Column roles of a sound-velocity text table; only depth and velocity are read.
enum eSvpColumnRole : int
{
    SvpColumnIgnore = 0,
    SvpColumnDepth = 1,
    SvpColumnVelocity = 2,
    SvpColumnTemperature = 3,
    SvpColumnSalinity = 4,
    SvpColumnConductivity = 5,
    SvpColumnDensity = 6,
    SvpColumnPressure = 7
};

// The text layouts that are recognised.
enum eSvpLayout : int
{
    SvpLayoutUnknown = 0,
    SvpLayoutNumericColumns = 1,
    SvpLayoutProfileId = 2,
    SvpLayoutVersion2 = 3,
    SvpLayoutDottedDate = 4,
    SvpLayoutNow = 5,
    SvpLayoutCastHeader = 6,
    SvpLayoutCollection = 7,
    SvpLayoutNamedColumns = 8,
    SvpLayoutSurveyConfig = 9,
    SvpLayoutVpd = 10,
    SvpLayoutVp2 = 11,
    SvpLayoutAsvp = 12,
    SvpLayoutPoints = 13
};

// How one file is laid out.
struct SvpLayout
{
    int type = SvpLayoutUnknown;
    // Lines before the first data line; -1 for no fixed header.
    int headerLines = -1;
    QChar separator = QLatin1Char(',');
    // One eSvpColumnRole per column, left to right.
    std::vector<int> roles;
};

// Reads sound-velocity text files of probes, other software and the suite's
// own "[SVP_VERSION_2]" file into one profile, and writes that file. Holds a
// reference to the target profile, which must outlive it.
class SvpFileImporter
{
public:
    explicit SvpFileImporter(SvpProfile &target);
    ~SvpFileImporter();

    SvpFileImporter(const SvpFileImporter &) = delete;
    SvpFileImporter &operator=(const SvpFileImporter &) = delete;

    // True when the profile ends with at least one entry.
    bool importFile(const QString &path);
    // False when the file cannot be written.
    bool writeSvpVersion2(const QString &path) const;

    // The layout of the last import.
    const SvpLayout &layout() const { return m_layout; }
    // A file of several casts (a Caris file with more than one "Section") fills the target
    // with the first; these are the others, in file order, each with its own time and
    // position. Empty for files of one cast.
    const std::vector<SvpProfile> &furtherSections() const { return m_furtherSections; }

    static SvpLayout detectLayout(const QStringList &lines, const QString &suffix);
    static SvpLayout detectColumnNames(const QStringList &lines);
    // ',', ' ' or tab, judged on the last 20 lines.
    static QChar guessSeparator(const QStringList &lines);
    // Keeps a down-going cast only; always true.
    bool readColumns(const QStringList &lines, const SvpLayout &layout);
    // Finds the depth and velocity columns from their values.
    bool readAutoColumns(const QStringList &lines, QChar separator);
    bool readHeaderInfo(const QString &path, const QStringList &lines, const SvpLayout &layout);
    // Seconds since 1970 UTC of the last line holding a date and a time; 0 for none.
    static double findDateTimeInLines(const QStringList &lines);
    // "d:m:s" to degrees; a leading "-" makes it negative, also with 0 degrees.
    static double parseDms(const QString &text);

private:
    bool readVersion2(const QStringList &lines, const QString &path);
    // Time and position of the target from a Caris "Section" line; false when it has too
    // few fields.
    bool readSectionLine(const QString &line);
    void finishProfile(SvpProfile &profile, const QString &path) const;
    bool readSections(const QStringList &lines, const QString &path);
    bool readAsvp(const QStringList &lines, const QString &path);
    bool readPoints(const QStringList &lines);
    bool readCollection(const QString &path);
    bool readSurveyConfiguration(const QString &path);
    void readProfileIdHeader(const QStringList &lines);
    void setNameFromFile(const QString &path);
    void appendDownGoing(double depth, double velocity);

    SvpProfile &m_target;
    SvpLayout m_layout;
    std::vector<SvpProfile> m_furtherSections;
};

} // namespace Tvl::SurveyConfig
