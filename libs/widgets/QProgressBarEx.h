#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Tvl::Widgets {

// A progress bar with its caption and value drawn on top of it, and an optional Cancel button
// beside it. Cancelling is only reported.
class QProgressBarEx : public QWidget
{
    Q_OBJECT

public:
    explicit QProgressBarEx(QWidget *parent = nullptr, bool showCancelButton = true);

    int minimum() const;
    int maximum() const;
    int value() const;
    // The caption given to setText.
    QString text() const;
    // What the label over the bar reads: "caption (v%)", or "v%" without a caption.
    QString labelText() const;
    bool isCancelButtonVisible() const;

public slots:
    void setRange(int min, int max);
    void setValue(int value);
    void showCancelButton(bool bShow);
    void setText(const QString &sText);

signals:
    void canceled();

private slots:
    void ProgressLabelUpdate();

private:
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QLabel *m_label;
    QString m_text;
};

} // namespace Tvl::Widgets
