#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class ProjectManagement;

namespace Tvl::GL {
class GeoLocator;
class GeoLocCollection;
}
namespace Tvl::Math {
class PolyLine3D;
}
namespace Tvl::Planning {
class PlannedLine;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Where the project takes its planned line from: not at all, from the point files, or from a
// line-planning file, a CAD drawing or the project's geo-locators. Every choice goes into the project's settings at once.
class LinePlanningPage : public QWidget
{
    Q_OBJECT

public:
    explicit LinePlanningPage(ProjectManagement &project, QWidget *parent = nullptr);
    ~LinePlanningPage() override;

    void refreshPlannedLineControls();
    void enablePlannedLineControls();
    bool plannedLinesChanged() const { return m_changed; }

    // Empties both line lists and reads the point files' lines again; the number of lines
    // (one per point file).
    int rescanPlannedLines();
    static QString rescanText(int lines);
    // Replaces the other-source lines by those of a ".csv" or ".lnw" file; false, nothing
    // changed, when the file does not read.
    bool importLineFile(const QString &path);
    // The drawing's named lines become the other-source lines; false, nothing changed,
    // without any object.
    bool importCadLines(const std::vector<Tvl::Math::PolyLine3D> &lines, const QStringList &names,
        const QString &fileName);
    // One other-source line per geo-locator; false, nothing changed, without any.
    bool importGeoLocators(const Tvl::GL::GeoLocCollection &collection);
    // A geo-locator's outline as a line (a closed one without its repeated last vertex),
    // named after its description.
    static Tvl::Planning::PlannedLine lineFromGeoLocator(const Tvl::GL::GeoLocator &geoLocator);

public slots:
    void OnUpdatePlannedLineControls();
    void OnImportPlannedLineFile();
    void OnImportPlannedLineCadFile();
    void OnLoadPlannedLineGeoLocators();
    void OnRefreshPlannedLines();

private:
    void fillFollowLineCombo();
    void fillOtherSourceLineCombo();
    void readControls(int &mode, QString &file, int &lineId) const;

    ProjectManagement &m_project;
    bool m_changed = false;
    QRadioButton *m_notUsed = nullptr;
    QRadioButton *m_fileBased = nullptr;
    QRadioButton *m_otherSource = nullptr;
    QComboBox *m_fileLines = nullptr;
    QToolButton *m_refresh = nullptr;
    QLineEdit *m_fileName = nullptr;
    QComboBox *m_otherLines = nullptr;
    QPushButton *m_importLines = nullptr;
    QPushButton *m_importCad = nullptr;
    QPushButton *m_loadGeoLocators = nullptr;
};
