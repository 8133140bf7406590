// A read connection beside the main one and the questions asked of it: only
// reading statements, one at a time, run; keys, plans and compile checks
// answer as the engine does.

#include "platform/data/EDatabaseError.h"
#include "platform/data/ReadQueries.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TReadConnection.h"
#include "platform/data/TReadStatement.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Fixture builds a catalog book with five pictures and opens the main connection on it. Only then
// is the read connection made beside main_ and opened.
class ReadConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        makebook::Book book;
        book.kind = makebook::BookKind::Catalog;
        book.catalogAbout = QByteArray("{\\rtf1 about}");
        // Each picture gets its own section and the id 200+i, so the ids run 200 to 204; the tests
        // below count on exactly these five.
        for (int i = 0; i < 5; ++i)
            book.AddPicture(200 + i, QStringLiteral("Рис. %1").arg(i), "jpeg", book.AddSection(QString::number(i)));
        const makebook::WrittenBook out = makebook::WriteBook(book, dir_.path());
        main_.SetConnectionString(out.ConnectionString());
        main_.Open();
        read_ = TReadConnection::Beside(main_);
        read_->Open();
    }

    // Members are destroyed in reverse order: read_ goes first, then main_, and the temporary
    // directory holding the book goes last.
    QTemporaryDir dir_;
    TADOConnection main_;
    std::unique_ptr<TReadConnection> read_;
};

TEST_F(ReadConnection, RunsOneReadingStatementAndNothingElse)
{
    // Each text must be refused when the statement is constructed, before any Step, by throwing
    // EDatabaseError.
    const char *refused[] = {
        "select id from img; select id from data;", // a second statement
        "delete from img;",                         // one that writes
        "select nothing from nowhere;",             // one the engine refuses
    };
    for (const char *sql : refused)
        EXPECT_THROW(TReadStatement(*read_, QString::fromLatin1(sql)), EDatabaseError) << sql;
    // A single statement followed by "; " still counts as one statement.
    TReadStatement ok(*read_, QStringLiteral("select id from img order by id; "));
    ASSERT_TRUE(ok.Step());
    EXPECT_EQ(ok.Int(0), 200);
}

TEST_F(ReadConnection, AnswersKeysPlansAndCompileChecks)
{
    // The last argument caps the rows taken: three of the five, descending, gives 204, 203, 202.
    // Only 203 and 204 pass id>202, so a cap of 10 still yields 2.
    EXPECT_EQ(Integers(*read_, QStringLiteral("select id from img order by id desc"), 3),
              std::vector<qint64>({204, 203, 202}));
    EXPECT_EQ(Integers(*read_, QStringLiteral("select id from img where id>202"), 10).size(), 2u);
    const QStringList plan = Plan(*read_, QStringLiteral("select * from img where id=201"));
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QLatin1String("img"))) << plan.join('\n').toStdString();
    // Compiles only checks that the text prepares: img has a column named img and conn has none.
    EXPECT_TRUE(Compiles(*read_, QStringLiteral("select img from img")));
    EXPECT_FALSE(Compiles(*read_, QStringLiteral("select img from conn")));
    read_->ForgetPages(); // and it still reads
    EXPECT_EQ(Integers(*read_, QStringLiteral("select count(*) from img"), 1), std::vector<qint64>({5}));
}

} // namespace
