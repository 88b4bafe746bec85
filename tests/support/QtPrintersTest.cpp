// What a failed comparison of Qt's values prints.

#include <gtest/gtest.h>

TEST(QtPrinters, PrintValuesAsWhatTheyMean)
{
    const std::pair<std::string, std::string> cases[] = {
        {testing::PrintToString(QString("Ctrl+N")), "\"Ctrl+N\""},
        {testing::PrintToString(QString("a\"b\n")), "\"a\\\"b\\n\""},
        {testing::PrintToString(QByteArray("\xff" "A", 2)), "\"\\xFF\" \"A\""},
        {testing::PrintToString(QSize(800, 600)), "800 x 600"},
        {testing::PrintToString(QPoint(3, -4)), "(3, -4)"},
        {testing::PrintToString(QRect(1, 2, 30, 40)), "30 x 40 at (1, 2)"},
        {testing::PrintToString(QColor(255, 0, 16)), "#FF0010"},
    };
    for (const auto& [printed, expected] : cases)
        EXPECT_EQ(printed, expected);
}
