#pragma once

#include <QWizardPage>

struct AddFilesWizardData;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Tvl::GeoWidgets {
class CRSWidget;
}
namespace Tvl::Widgets {
class PathWidget;
}

// The new project's name, parent folder, CRS and grid options.
class PageSelectFolder : public QWizardPage
{
    Q_OBJECT

public:
    PageSelectFolder(AddFilesWizardData *data, QWidget *parent = nullptr);
    ~PageSelectFolder() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    // A free name in the folder: the name itself, or its digits replaced by 1, 2, 3, ...
    static QString uniqueProjectName(const QString &parentFolder, const QString &name);
    static bool projectExists(const QString &parentFolder, const QString &name);
    // The cell size of a typed text, at least 0.01; text that is no number counts as 0.
    static double cellSizeFromText(const QString &text);

    QLineEdit *nameEdit() const { return m_name; }
    Tvl::Widgets::PathWidget *folderChooser() const { return m_folder; }
    QComboBox *cellSizeCombo() const { return m_cellSize; }

private slots:
    void OnBrowseFolder();
    void OnTextEdited();
    void OnPWLocationChanged();

private:
    void fail(const QString &message);

    AddFilesWizardData *m_data;
    bool m_chooserReady = false;
    QLineEdit *m_name = nullptr;
    Tvl::Widgets::PathWidget *m_folder = nullptr;
    Tvl::GeoWidgets::CRSWidget *m_crs = nullptr;
    QComboBox *m_cellSize = nullptr;
    QCheckBox *m_useIntensity = nullptr;
};
