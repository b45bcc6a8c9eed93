#pragma once

#include "FakeEnvironment.h"

#include "app/Form1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace larkspan::test {

// A real Form1, loaded and shown offscreen, with recorders for its outside world.
class Form1Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(fake.environment);
        form->Form_Load();
        form->show();
    }

    template <typename T>
    T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QLineEdit* text1() const { return control<QLineEdit>("Text1"); }
    QRadioButton* option(int n) const
    {
        return control<QRadioButton>(QStringLiteral("Option%1").arg(n).toLatin1().constData());
    }
    void chooseAndGenerate(int optionNumber, const QString& text);

    FakeEnvironment fake;
    std::unique_ptr<Form1> form;
};

} // namespace larkspan::test
