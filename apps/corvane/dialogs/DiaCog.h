#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

class ProjectData;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Tvl::AppUtil {
class ProgressEmitter;
} // namespace Tvl::AppUtil

namespace Tvl::Widgets {
class QCheckComboBox;
class QProgressBarEx;
} // namespace Tvl::Widgets

// Searches the vessel's centre of gravity, the point that moves least vertically, over a grid
// of forward and starboard offsets for each chosen raw file. Nothing is written to the project.
class DiaCog : public QDialog
{
    Q_OBJECT
public:
    explicit DiaCog(ProjectData *project, QWidget *parent = nullptr);
    ~DiaCog() override;

    QTableWidget *resultTable() const { return m_table; }
    const std::vector<QImage> &resultImages() const { return m_images; }
    // The warning the last test gave; empty without.
    QString lastWarning() const { return m_warning; }
    // Tests answer the warning here; by default a message box shows it.
    void setWarningShown(bool shown) { m_showWarning = shown; }

private slots:
    void accept() override;
    void reject() override;
    void onRefresh();
    void onResultSelectionChanged();
    void loadSettings();
    void saveSettings();

private:
    void resetTable();

    ProjectData *m_project = nullptr;
    std::vector<QImage> m_images;
    QStringList m_fileNames;
    std::unique_ptr<Tvl::AppUtil::ProgressEmitter> m_progress;
    QString m_warning;
    bool m_showWarning = true;
    Tvl::Widgets::QCheckComboBox *m_files = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_image = nullptr;
    QLineEdit *m_fileName = nullptr;
    QDoubleSpinBox *m_cogX = nullptr;
    QDoubleSpinBox *m_cogY = nullptr;
    QDoubleSpinBox *m_cogZ = nullptr;
    QDoubleSpinBox *m_range = nullptr;
    QDoubleSpinBox *m_step = nullptr;
    QCheckBox *m_across = nullptr;
    QCheckBox *m_along = nullptr;
    Tvl::Widgets::QProgressBarEx *m_bar = nullptr;
    QLabel *m_progressLabel = nullptr;
    QPushButton *m_refresh = nullptr;
};
