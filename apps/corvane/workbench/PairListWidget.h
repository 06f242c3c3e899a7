#pragma once

#include <QTableWidget>

class ProjectData;

// Every line pair of the project, transducer by transducer, in the lines' colours.
class PairListWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit PairListWidget(QWidget *parent = nullptr);
    ~PairListWidget() override;

public slots:
    void Redraw(const ProjectData *project);
};
