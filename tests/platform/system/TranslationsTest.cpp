// Qt's own texts follow the locale the program starts in.

#include "platform/system/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QString CancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(TranslationsTest, AStandardButtonReadsInTheLocalesLanguage)
{
    QApplication &app = *qApp;
    EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));
    // A language Qt has no catalogue for keeps the English texts.
    EXPECT_FALSE(platform::InstallQtTranslations(app, QLocale(QLocale::Esperanto)));
    platform::InstallQtTranslations(app, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));

    ASSERT_TRUE(platform::InstallQtTranslations(app, QLocale(QLocale::Russian, QLocale::Russia)));
    EXPECT_EQ(CancelText(), QStringLiteral("Отмена"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Печать"));

    // Left as it was for the other tests of this program.
    for (QTranslator *t : app.findChildren<QTranslator *>()) {
        app.removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));
}

} // namespace
