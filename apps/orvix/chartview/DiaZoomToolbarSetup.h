#pragma once

#include "chartview/ZoomToolBarSetup.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;

// Sets the eight predefined scales of the chart's zoom tool bar and which of them show.
class DiaZoomToolbarSetup : public QDialog
{
    Q_OBJECT

public:
    explicit DiaZoomToolbarSetup(const ZoomToolBarSetup &setup, QWidget *parent = nullptr);

    ZoomToolBarSetup getZoomSetup() const;
    void setZoomSetup(const ZoomToolBarSetup &setup);

    void accept() override;
    void reject() override;

    void onCopy();
    void onPaste();

protected:
    // Asks before the defaults are loaded; the tests answer it.
    virtual bool confirmDefaults();

private:
    void updateEnabled();
    void onButtonClicked(QAbstractButton *button);
    void saveState();
    void restoreState();

    std::array<QCheckBox *, ZoomToolBarSetup::actionCount> m_visible {};
    std::array<QDoubleSpinBox *, ZoomToolBarSetup::actionCount> m_scales {};
    QDialogButtonBox *m_buttons = nullptr;
};
