#pragma once

#include "view/widgets/ILayerSettingsWidget.h"
#include "viewlayers/enc/EncCatalog.h"

#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class EncLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of a chart layer: the layer's mariner settings, and the application's chart
// folders with the cells found in them. The folders are one catalogue for every chart
// layer; the page keeps a working copy that only writeTo saves.
class EncLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit EncLayerSettingsWidget(QWidget *parent = nullptr);
    ~EncLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    // Also saves the catalogue to the global chart settings file.
    void writeTo(Tvl::View::LayerSettings &settings) override;

    const Tvl::Enc::EncCatalog &catalog() const { return m_catalog; }
    QString lastFolder() const { return m_lastFolder; }

    enum class ScanChoice { Full, ChangesOnly, Cancel };

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // The folder the user picks; empty when cancelled.
    virtual QString askFolder(const QString &startFolder);
    virtual ScanChoice askScanChoice();
    virtual void openUrl(const QUrl &url);

private:
    void fillFolderTable();
    void addFolderRow(const QString &path, bool includeSubfolders);
    std::vector<Tvl::Enc::EncFolder> foldersFromTable() const;
    void adjustFolderColumns();

    void onAddFolderClicked();
    void onRemoveFolderClicked();
    void onExploreFolderClicked();
    void onScanFoldersClicked();
    void onSubfolderModeChanged();

    std::unique_ptr<Ui::EncLayerSettingsWidget> m_ui;
    Tvl::Enc::EncCatalog m_catalog;
    QString m_lastFolder;
};

} // namespace Tvl::ViewLayers
