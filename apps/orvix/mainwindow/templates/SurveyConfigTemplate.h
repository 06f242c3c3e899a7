#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// One template a new survey configuration can start from: its file, the lines that
// describe it and its picture (null when there is none).
struct SurveyConfigTemplate
{
    QString path;
    QStringList description;
    QPixmap picture;
};
