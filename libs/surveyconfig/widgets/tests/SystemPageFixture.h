#pragma once

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A vessel "Boat" with its default offset locations and one system of the page's kind, the
// page built on it, and what its store gives.
template <typename Page, typename System>
class SystemPageFixture : public ::testing::Test
{
protected:
    SystemPageFixture() : config(Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Boat"))) {}

    // The system joins the vessel; the page works on it.
    System *addSystem(int id, const QString &name, double latency)
    {
        auto added = std::make_shared<System>();
        added->setId(id);
        added->setName(name);
        added->setState(1);
        added->setLatency(latency);
        config.vehicles[0].getSystems().append(added);
        system = added.get();
        return system;
    }
    void load(int flags = 0xD8)
    {
        page = std::make_unique<Page>(&config, flags, nullptr);
        page->setItem(system);
        page->show();
        // Edits count while their control has the focus, which needs an active window.
        QApplication::setActiveWindow(page.get());
    }
    System stored()
    {
        System copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        T *found = page->template findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    int offsetId(const char *name) const
    {
        for (const Tvl::SurveyConfig::OffsetLocation &offset : config.vehicles[0].getOffsets()) {
            if (offset.getName() == QLatin1String(name))
                return offset.getId();
        }
        return -1;
    }
    // As a user types: the box's text replaced, then confirmed.
    void type(const char *name, const QString &text)
    {
        auto *box = child<QDoubleSpinBox>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // A restricted editor hides the state; a store leaves the stored state.
    void expectRestrictedEditorKeepsTheState()
    {
        system->setState(0);
        load(0xDA);
        EXPECT_TRUE(child<QWidget>("cmbActive")->isHidden());
        EXPECT_EQ(stored().getState(), 0);
    }

    Tvl::SurveyConfig::SurveyConfiguration config;
    System *system = nullptr;
    std::unique_ptr<Page> page;
};
