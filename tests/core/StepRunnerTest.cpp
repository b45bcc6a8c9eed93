#include "FakeHost.h"

#include "core/ErrorReport.h"
#include "core/StepRunner.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace larkspan::test {
namespace {

TEST(ErrorReport, IsBuiltToTheCharacter)
{
    const QString expected = QStringLiteral("Overflow\r\n"
                                            "in Larkspan11/7/2013.Form1.PushButton2_Click at line 132\r\r"
                                            "Please email screenshot of this message to help@example.test");
    EXPECT_EQ(buildErrorReport(QStringLiteral("Overflow"), QStringLiteral("PushButton2_Click"), 132,
                               QStringLiteral("help@example.test")),
              expected);
}

TEST(ErrorReport, WritesTheStepWithoutPadding)
{
    const QString report = buildErrorReport(QStringLiteral("x"), QStringLiteral("PushButton4_Click"), 100,
                                            QStringLiteral("a@b"));
    EXPECT_TRUE(report.contains(QStringLiteral("PushButton4_Click at line 100\r\r")));
}

TEST(StepRunner, ReportsAFailingStepAndGoesOn)
{
    RecordingMessageBoxes boxes;
    StepRunner run(QStringLiteral("PushButton1_Click"), boxes, QStringLiteral("s@x"));
    std::vector<int> ran;
    run.step(106, [&] { ran.push_back(106); });
    run.step(108, [&] { throw std::runtime_error("Disk full"); });
    run.step(110, [&] { ran.push_back(110); });
    EXPECT_EQ(ran, (std::vector<int>{106, 110}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Application Error"));
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes.shown[0].text, buildErrorReport(QStringLiteral("Disk full"),
                                                    QStringLiteral("PushButton1_Click"), 108, QStringLiteral("s@x")));
}

TEST(StepRunner, TwoFailingStepsGiveTwoReports)
{
    RecordingMessageBoxes boxes;
    StepRunner run(QStringLiteral("PushButton3_Click"), boxes, QStringLiteral("s@x"));
    run.step(120, [] { throw std::runtime_error("a"); });
    run.step(122, [] { throw std::runtime_error("b"); });
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("at line 120")));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("at line 122")));
    EXPECT_EQ(run.failures(), 2);
}

TEST(StepRunner, AFailingConditionEntersItsBlock)
{
    RecordingMessageBoxes boxes;
    StepRunner run(QStringLiteral("PushButton2_Click"), boxes, QStringLiteral("s@x"));
    EXPECT_TRUE(run.test(116, []() -> bool { throw std::runtime_error("Type mismatch"); }));
    EXPECT_FALSE(run.test(118, [] { return false; }));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Type mismatch\r\n")));
}

TEST(StepRunner, DescribesAllocationFailureAsOutOfMemory)
{
    RecordingMessageBoxes boxes;
    StepRunner run(QStringLiteral("PushButton2_Click"), boxes, QStringLiteral("s@x"));
    run.step(154, [] { throw std::bad_alloc(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Out of memory\r\n")));
}

} // namespace
} // namespace larkspan::test
