/*
 * Declares a dialog that takes a settings record and a context, lets the user change the choices,
 * and gives back a settings record. The constructor receives both by const reference and the class
 * holds them as value members, while exportSettings() is const and returns its result by value.
 * Messages, questions and format customisation pass through virtual protected methods, so a
 * subclass can answer in place of the user.
 */
#pragma once

#include "appwidgets/gridexport/GridExportContext.h"
#include "decode/widgets/formats/FormatFileStore.h"
#include "grid/export/GridExportSettings.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

// Forward declarations are enough here because the members are plain pointers to these widgets.
// Code that calls into a widget has to include its full header.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace Tvl::Widgets {
class PathWidget;
class QCheckComboBox;
class QColorComboBox;
}

namespace Tvl::Decode::Fmt {
class FormatCustomisation;
}

namespace Tvl::AppWidgets {

// Sets up the export of a surface grid: area, attribute, project grid or another cell size,
// output format and file. Fills an export settings record; the caller exports.
class DiaExportGrid : public QDialog
{
    Q_OBJECT

public:
    DiaExportGrid(const Grid::Export::GridExportSettings &settings, const GridExportContext &context,
        QWidget *parent = nullptr);
    // Must be defined where FormatCustomisation is a complete type: m_customisation is a
    // unique_ptr to a class that is only declared here, and destroying it inline would not
    // compile.
    ~DiaExportGrid() override;

    // Does not depend on accept(): it can be called repeatedly while the dialog is open.
    Grid::Export::GridExportSettings exportSettings() const;
    void setDescription(const QString &text);

    void accept() override;
    void reject() override;

public slots:
    void OnBrowseFinished(const QString &path, const QString &filter);
    void UpdateControls();
    void OnCustomizeFormat();

protected:
    // Virtual so that a subclass can collect the text instead of opening a message box, which
    // would block an unattended run.
    virtual void showCritical(const QString &text);
    // QMessageBox::Yes, No or Cancel.
    virtual int askQuestion(const QString &text, bool withCancel);
    // Runs the customisation of the chosen user format.
    virtual Decode::Fmt::FormatCustomisation &customisation();

private:
    struct ExportFormat
    {
        QString id;
        QString name;
        QString extension;
        // The extension is held without its dot, since the dot is added here: name "XYZ" and
        // extension "pts" give "XYZ(*.pts)". No space is put between the name and the bracket.
        QString filter() const { return name + QStringLiteral("(*.") + extension + QLatin1Char(')'); }
    };

    void buildFormats();
    void fillAreas();
    void showSettings();
    QString currentFormat() const;
    const ExportFormat *formatById(const QString &id) const;
    bool confirmOverwrite(const QString &file, const QString &question);
    bool checkUserFormat(const Grid::Export::GridExportSettings &result);
    bool checkSuperOverlay(const QString &file);
    void writeGeometry();

    // Held by value, so the dialog does not refer back to the caller's records after construction.
    Grid::Export::GridExportSettings m_settings;
    GridExportContext m_context;
    Decode::Fmt::FormatFileStore m_userFormats;
    std::vector<ExportFormat> m_formats;
    std::unique_ptr<Decode::Fmt::FormatCustomisation> m_customisation;

    QLabel *m_lbDescription = nullptr;
    QRadioButton *m_rbEntireSurvey = nullptr;
    QRadioButton *m_rbSurveyBoundary = nullptr;
    QRadioButton *m_rbInspectionArea = nullptr;
    QRadioButton *m_rbSelectedArea = nullptr;
    Widgets::QCheckComboBox *m_cmbSelectedAreas = nullptr;
    QRadioButton *m_rbVisibleArea = nullptr;
    QCheckBox *m_cbSepFiles = nullptr;
    QGroupBox *m_gbAlternative = nullptr;
    QComboBox *m_cmbCellSize = nullptr;
    QRadioButton *m_rbCorner = nullptr;
    QRadioButton *m_rbCenter = nullptr;
    QComboBox *m_cmbFormat = nullptr;
    QLabel *m_lbAttribute = nullptr;
    QComboBox *m_cmbAttribute = nullptr;
    QLabel *m_lbFields = nullptr;
    QComboBox *m_cmbFields = nullptr;
    QPushButton *m_btnChangeFields = nullptr;
    Widgets::PathWidget *m_pathWidget = nullptr;
    QLabel *m_lbNoData = nullptr;
    QDoubleSpinBox *m_spNoData = nullptr;
    QLabel *m_lbDecimalPrecision = nullptr;
    QSpinBox *m_spDecimalPrecision = nullptr;
    QLabel *m_lbMultiplier = nullptr;
    QDoubleSpinBox *m_spMultiplier = nullptr;
    QCheckBox *m_cbExportRGB = nullptr;
    Widgets::QColorComboBox *m_cmbBackgroundColor = nullptr;
    QCheckBox *m_cbWriteGeodeticInfo = nullptr;
};

} // namespace Tvl::AppWidgets
