/*
 * Collects the choices for one screenshot: radio buttons pick the view and the destination, check
 * boxes the extras, and a path widget the file name. screenShotOptions() hands the choices out as
 * one plain struct, while the inline accessors give out the widgets themselves. The widget types
 * are only forward-declared, so code that works on an accessor's result must include that widget's
 * own header.
 */
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace Tvl::Widgets {
class PathWidget;
}

// What the screenshot command turns into an image and where it goes.
struct ScreenShotOptions
{
    // 1 chart view, 2 3-D view, 3 slice view, 4 single-beam editor, 5 colour scale.
    int view = 1;
    QString fileName;
    bool hideSliders = true;
    bool addColorScale = false;
    bool saveToClipboard = false;
    bool includeAnnotation = true;
};

// "Export Screenshot": the view, the output and a few options of the view, remembered between
// runs of the program.
class DiaScreenShot : public QDialog
{
    Q_OBJECT

public:
    // The two flags run in opposite senses: true for the first means the editor can be offered,
    // true for the second means the colour scale cannot. m_colorScaleAllowed is worded the other
    // way round from its parameter.
    DiaScreenShot(const QString &defaultFolder, bool singleBeamEditorAvailable,
        bool colorScaleNotAllowed, QWidget *parent = nullptr);
    ~DiaScreenShot() override;

    // Returned by value, so the caller can keep the choices after the dialog is gone.
    ScreenShotOptions screenShotOptions() const;

    QRadioButton *chartRadio() const { return m_rbChart; }
    QRadioButton *sliceRadio() const { return m_rbSlice; }
    QRadioButton *view3DRadio() const { return m_rb3D; }
    QRadioButton *singleBeamRadio() const { return m_rbSingleBeam; }
    QRadioButton *colorScaleRadio() const { return m_rbColorScale; }
    QRadioButton *clipboardRadio() const { return m_rbClipboard; }
    QRadioButton *fileRadio() const { return m_rbFile; }
    QCheckBox *hideSlidersCheck() const { return m_cbHideSliders; }
    QCheckBox *addColorScaleCheck() const { return m_cbAddColorScale; }
    QCheckBox *annotationCheck() const { return m_cbAnnotation; }
    QLabel *fileNameLabel() const { return m_lbFileName; }
    Tvl::Widgets::PathWidget *fileNameChooser() const { return m_fileName; }

public slots:
    void enableControls();
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void saveSettings(bool accepted);

    QString m_lastFormat = QStringLiteral("tif");
    bool m_colorScaleAllowed = true;
    QRadioButton *m_rbClipboard = nullptr;
    QRadioButton *m_rbFile = nullptr;
    QLabel *m_lbFileName = nullptr;
    Tvl::Widgets::PathWidget *m_fileName = nullptr;
    QRadioButton *m_rbChart = nullptr;
    QRadioButton *m_rbSlice = nullptr;
    QRadioButton *m_rb3D = nullptr;
    QCheckBox *m_cbHideSliders = nullptr;
    QCheckBox *m_cbAddColorScale = nullptr;
    QRadioButton *m_rbSingleBeam = nullptr;
    QRadioButton *m_rbColorScale = nullptr;
    QCheckBox *m_cbAnnotation = nullptr;
};
