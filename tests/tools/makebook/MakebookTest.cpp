// makebook: outline faults are refused with the line that has them; a good
// outline becomes the files the programs open.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "tools/makebook/BookValidator.h"
#include "tools/makebook/EMakebookError.h"
#include "tools/makebook/OutlineParser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Truncates any earlier content; a failed open ends only this helper, because ASSERT in a void
// function returns from that function and the calling test keeps running.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct OutlineCase {
    const char *outline;
    // With 0, the message prefix is "path: " without a line number.
    int line; // 0: no line in the message
    const char *says;
};

TEST(Outline, FaultsAreRefusedWithTheirLine)
{
    const std::vector<OutlineCase> cases = {
        {"# a book\nsection|0|-1|A\n", 2, "first record must be kind"},
        {"kind|novel\n", 1, "unknown kind 'novel'"},
        {"kind|reader\nkind|reader\n", 2, "kind is given twice"},
        {"kind|reader\nchapter|1\n", 2, "unknown record 'chapter'"},
        {"kind|reader\nsection|x|-1|A\n", 2, "absindex 'x' is not a whole number"},
        {"kind|reader\nsection|0|-1|A|doc=1,b\ndoc|1|a.rtf\n", 2, "id 'b' is not a whole number"},
        {"kind|reader\nsection|0|-1|A|pic=1\n", 2, "unknown section field"},
        {"kind|reader\nsection|0|-1|A\n\nsection|2|-1|B\n", 4, "absindex 2 where 1 was expected"},
        {"kind|reader\nsection|0|-1|A\nsection|0|-1|B\n", 3, "absindex 0 repeats (first on line 2)"},
        {"kind|reader\nsection|0|-1|A\nsection|1|1|B\n", 3, "parent 1 is not listed before this section"},
        {"kind|reader\nsection|0|-1|A\nsection|1|3|B\n", 3, "parent 3 is not listed before this section"},
        {"kind|reader\nsection|0|-2|A\n", 2, "parent -2 is below -1"},
        {"kind|reader\nsection|0|-1|A\nsection|1|0|B\nsection|2|-1|C\nsection|3|0|D\n", 5, "parent 0 is closed"},
        {"kind|reader\nsection|0|-1|A|doc=5\n", 2, "unknown doc id 5"},
        {"kind|reader\nsection|0|-1|A|img=6\n", 2, "unknown img id 6"},
        {"kind|reader\ndoc|2147483648|a.rtf\nsection|0|-1|A\n", 2, "doc id 2147483648 is out of range"},
        {"kind|reader\ndoc|1|a.rtf\ndoc|1|a.rtf\nsection|0|-1|A\n", 3, "doc id 1 repeats (first on line 2)"},
        {"kind|reader\ntbl|1|a|b|c|d|e|f|g|h|i|j|k|l|m|n\n", 2, "tbl records belong to a catalog"},
        {"kind|catalog\ntbl|1|a|b|c\n", 2, "expected tbl|<id>|<14 values>"},
        {"kind|catalog\nsection|0|-1|A|tbl=9\n", 2, "unknown tbl id 9"},
        {"kind|reader\ndoc|1|missing.rtf\n", 2, "cannot read 'missing.rtf'"},
        {"kind|reader\nabout|5|file|missing.jpg\n", 2, "cannot read 'missing.jpg'"},
        {"kind|reader\nabout|x|text|T\n", 2, "about type 'x' is not a whole number"},
        {"kind|catalog\nabout|1|text|T\n", 2, "expected about|file|<path> in a catalog"},
        {"kind|reader\nimg|1|0|a.rtf\n", 2, "expected img|<id>|<absindex>|<path>|<name>"},
        {"kind|reader\npassword|пароль\nsection|0|-1|A\n", 2, "only 8-bit characters"},
        {"kind|reader\npassword|" "0123456789012345678901234567890123456789012345678901234567890123456789"
         "01234567890123456789012345678\nsection|0|-1|A\n", 2, "too long for the carrier"},
        {"kind|reader\n# no sections\n", 2, "no sections"},
        {"", 0, "no kind record"},
    };
    // a.rtf exists, so doc records naming it pass the file check; missing.rtf and missing.jpg
    // never exist.
    QTemporaryDir dir;
    Write(dir.filePath("a.rtf"), "{\\rtf1 a}");
    for (const OutlineCase &c : cases) {
        SCOPED_TRACE(c.outline);
        // The same path is rewritten for each case.
        const QString path = dir.filePath("book.txt");
        Write(path, c.outline);
        // Some faults come from ParseOutline and others from ValidateBook; both run, so the test
        // does not depend on which one refuses.
        try {
            const makebook::Book book = makebook::ParseOutline(path);
            makebook::ValidateBook(book);
            // Reached only when neither call threw.
            ADD_FAILURE() << "accepted";
        } catch (const makebook::EMakebookError &e) {
            // Builds the prefix, for example ".../book.txt:2: ", or ".../book.txt: " when the line
            // is 0.
            const QString prefix = c.line > 0 ? QStringLiteral("%1:%2: ").arg(path).arg(c.line)
                                              : path + QStringLiteral(": ");
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith(prefix)) << e.what();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << e.what();
        }
    }
}

TEST(Outline, TheToolWritesWhatTheProgramsOpen)
{
    QTemporaryDir dir;
    Write(dir.filePath("a.rtf"), "{\\rtf1 a}");
    Write(dir.filePath("about.rtf"), "{\\rtf1 about}");
    QTemporaryDir assets;
    // JPEG start bytes followed by text; the file exists only in the assets folder, so the img
    // record depends on --assets.
    Write(assets.filePath("p.jpg"), "\xFF\xD8 picture");
    Write(dir.filePath("catalog.txt"),
          "kind|catalog\n"
          "about|file|about.rtf\n"
          "doc|1|a.rtf\n"
          "img|2|0|p.jpg|Фото\n"            // found in the assets folder
          "tbl|3|МТЗ|2|3|4|5|6|7|8|9|10|11|12|13|14\n"
          "section | 0 | -1 | Тракторы | doc=1 | img=2 | tbl=3\n");
    // CRLF line endings are accepted.
    Write(dir.filePath("reader.txt"),
          "kind|reader\r\n"
          "password|Abc-123\r\n"
          "about|1|text|Книга\r\n"
          "doc|1|a.rtf\r\n"
          "section|0|-1|Раздел|doc=1\r\n");

    QProcess tool;
    // A catalog outline writes only the data file; no carrier is written.
    tool.start(QStringLiteral(MAKEBOOK_EXE),
               {dir.filePath("catalog.txt"), dir.filePath("out/info"), "--assets", assets.path()});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(dir.filePath("out/info/daseav.mdm")));
    EXPECT_FALSE(QFile::exists(dir.filePath("out/info/direct.bmp")));

    platform::TADOConnection conn;
    // Opens the result read-only, using the catalog's fixed connection settings.
    conn.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=Read|Share "
                                            "Deny Read|Share Deny Write;Jet OLEDB:Database Password=7quilt")
                                 .arg(dir.filePath("out/info/daseav.mdm")));
    platform::TADOQuery q;
    q.SetConnection(&conn);
    // Joins the link table with the table rows for data id 1, the section's doc id.
    q.SQL().Add(QStringLiteral("select * from conn,tbl where conn.id_tbl=tbl.id and conn.id_data=1;"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The 14 table values map to named columns in order: "МТЗ" is the first, "3" goes to TD/CHK
    // and the last value, "14", goes to PGC.
    EXPECT_EQ(q.FieldByName(QStringLiteral("modify")).AsString(), QStringLiteral("МТЗ"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TD/CHK")).AsString(), QStringLiteral("3"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("PGC")).AsString(), QStringLiteral("14"));
    q.Reopen(QStringLiteral("select img from conn,img where conn.id_img=img.id and conn.id_data=1;"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("img")).AsBytes(), QByteArray("\xFF\xD8 picture"));
    conn.Close();

    // A reader outline also writes the carrier file next to the data file.
    tool.start(QStringLiteral(MAKEBOOK_EXE), {dir.filePath("reader.txt"), dir.filePath("out")});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(dir.filePath("out/direct.bmp")));

    // A fault: exit code 1 and the line on standard error.
    Write(dir.filePath("bad.txt"), "kind|reader\nsection|0|-2|A\n");
    // A faulty outline gives exit code 1, the "path:line: message" text on standard error, and no
    // data file.
    tool.start(QStringLiteral(MAKEBOOK_EXE), {dir.filePath("bad.txt"), dir.filePath("bad")});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("bad.txt:2: parent -2 is below -1"));
    EXPECT_FALSE(QFile::exists(dir.filePath("bad/daseav.mdm")));
}

} // namespace
