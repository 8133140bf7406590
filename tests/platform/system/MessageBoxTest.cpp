/*
 * Tests MessageBoxRecorder. While one lives, MessageBox calls go to it: it answers from its script
 * in order and then with the answer of the box's first button. It records each call's text,
 * caption, buttons and icon, and the last two come split from one flags value. Recorders nest, the
 * innermost taking the calls, and DefaultAnswer gives the first button of a button set.
 */
#include "platform/system/MessageBox.h"
#include "platform/system/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, RecorderScriptsAnswersAndRecordsEveryBox)
{
    MessageBoxRecorder boxes;
    // The two scripted answers are used by the first two boxes, in order.
    boxes.Script({IDNO, IDCANCEL});
    const QString question = QStringLiteral(
        "Ваша операционная система не поддерживает текущий драйвер доступа к данным.\r\n"
        "Установить новую версию драйвера ?");
    EXPECT_EQ(MessageBox(question, QStringLiteral("Установка MDAC 2.8"), MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox(QStringLiteral("b"), QStringLiteral("c"), MB_YESNOCANCEL), IDCANCEL);
    // Unscripted: the first button.
    EXPECT_EQ(MessageBox(QStringLiteral("Файл данных не обнаружен"), QStringLiteral("Error"),
                         MB_OK | MB_ICONERROR),
              IDOK);
    EXPECT_EQ(MessageBox(QStringLiteral("?"), QStringLiteral("?"), MB_YESNO), IDYES);

    // All four boxes are recorded, the unscripted ones too.
    ASSERT_EQ(boxes.Calls().size(), 4u);
    EXPECT_EQ(boxes.Calls()[0].text, question);
    EXPECT_EQ(boxes.Calls()[0].caption, "Установка MDAC 2.8");
    EXPECT_EQ(boxes.Calls()[0].buttons(), MB_YESNOCANCEL);
    // A box with no icon flag reports icon 0.
    EXPECT_EQ(boxes.Calls()[0].icon(), 0u);
    EXPECT_EQ(boxes.Calls()[2].caption, "Error");
    EXPECT_EQ(boxes.Calls()[2].icon(), MB_ICONERROR);
    EXPECT_EQ(boxes.Calls()[2].buttons(), MB_OK);
}

// While the inner recorder lives, only it sees calls; the outer one sees only the call made after
// the inner one ends.
TEST(MessageBox, RecordersNest)
{
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        MessageBox(QStringLiteral("inner"), QString(), MB_OK);
        EXPECT_EQ(inner.Calls().size(), 1u);
    }
    MessageBox(QStringLiteral("outer"), QString(), MB_OK);
    ASSERT_EQ(outer.Calls().size(), 1u);
    EXPECT_EQ(outer.Calls()[0].text, "outer");
}

TEST(MessageBox, DefaultAnswers)
{
    EXPECT_EQ(DefaultAnswer(MB_OK), IDOK);
    EXPECT_EQ(DefaultAnswer(MB_OKCANCEL | MB_ICONQUESTION), IDOK);
    EXPECT_EQ(DefaultAnswer(MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(DefaultAnswer(MB_RETRYCANCEL), IDRETRY);
}
