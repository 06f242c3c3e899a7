#pragma once

#include "geodesy/GdalData.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Tests that write small raster files into a scratch folder of their own.
class GdalFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvl::GDALWrapper::initGdalData();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};
