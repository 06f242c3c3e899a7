#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QPrinter;
class QTextCursor;
class QTextDocument;
class QImage;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::SurveyConfigWidgets {

struct InfoField;

// A report of one survey configuration: a PDF document for printing and archiving and, from
// the same content, plain-text lines.
class SurveyConfigReportGenerator : public QObject
{
    Q_OBJECT

public:
    // Loads the file; the generator has no configuration when it does not load.
    explicit SurveyConfigReportGenerator(const QString &configFilePath);
    // The caller keeps the configuration alive for the generator's lifetime.
    explicit SurveyConfigReportGenerator(const SurveyConfig::SurveyConfiguration &configuration);
    ~SurveyConfigReportGenerator() override;

    void setConfiguration(const std::shared_ptr<const SurveyConfig::SurveyConfiguration> &configuration);
    // Builds the document and the text lines; false, with nothing built, without a
    // configuration.
    bool createReport();
    // False for an empty path or a file that exists and cannot be written; false with the reason
    // in error and an earlier file kept when the report could not be written whole.
    bool savePdf(const QString &filePath, QString *error = nullptr);
    static bool saveTextFile(const QString &filePath, const QStringList &lines);
    QString defaultFileName(const QString &folder, bool pdf) const;

    const QStringList &textLines() const { return m_lines; }
    const QTextDocument &document() const { return *m_document; }

private:
    void addTable(QTextCursor &cursor, const QString &title, const QVector<QVector<InfoField>> &parts,
        const QStringList &partTitles, bool newPage);
    void addImage(QTextCursor &cursor, const QImage &image, const QString &caption);

    std::shared_ptr<const SurveyConfig::SurveyConfiguration> m_configuration;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTextDocument> m_document;
    double m_pageWidth = -1.0;
    double m_pageHeight = -1.0;
    QStringList m_lines;
};

} // namespace Tvl::SurveyConfigWidgets
