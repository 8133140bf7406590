// The data-aware view: what it loads when its data set opens, and that it
// empties when the data set closes.

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVNative.h"

#include <QStringEncoder>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A data set the test drives by hand. Field "doc" yields its bytes only while the set is active
// and on a row. Open and Close change the state before notifying, so the view sees the new
// Active() value when it reacts.
class FakeDataSet : public TRVDataLink {
public:
    bool Active() const override { return active; }
    std::optional<QByteArray> FieldBytes(const QString &field) const override
    {
        // Any other field name, a closed set or no current row gives nullopt; the NoRow case
        // depends on this to show nothing.
        if (!active || field != "doc" || !hasRow)
            return std::nullopt;
        return bytes;
    }
    void Open()
    {
        active = true;
        NotifyActive(true);
    }
    void Close()
    {
        active = false;
        NotifyActive(false);
    }

    bool active = false;
    bool hasRow = true;
    QByteArray bytes;
};

// A native stream whose own sheet sets style 0 to size 15. The Native case checks that the view's
// sheet takes that size on load, while the other formats leave it at 10.
QByteArray NativeBytes()
{
    TRVStyle own;
    own.TextStyles[0].Size = 15;
    TRVDocument doc;
    doc.AddTextNL("native text", 0, 0);
    doc.TextStyles = own.TextStyles;
    return TRVNative::Save(doc, own);
}

// Gives Windows-1251 bytes, so a plain Cyrillic field arrives as something other than UTF-8.
QByteArray Cp1251(const QString &s)
{
    QStringEncoder enc("windows-1251");
    return enc.encode(s);
}

struct LoadCase {
    const char *name;
    QByteArray bytes;
    bool hasRow;
    QString shown;
    int normalSize;     // size of text style 0 afterwards
};

class DataAwareLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DataAwareLoad, OpenLoadsTheFieldAndCloseEmpties)
{
    const LoadCase &c = GetParam();
    TRVStyle sheet;
    TDBRichView view;
    view.SetStyle(&sheet);
    auto link = std::make_unique<FakeDataSet>();
    FakeDataSet *data = link.get();
    data->bytes = c.bytes;
    data->hasRow = c.hasRow;
    view.SetDataLink(std::move(link));
    view.SetDataField("doc");
    // Binding alone loads nothing while the data set is closed.
    EXPECT_EQ(view.ItemCount(), 0);

    data->Open();
    EXPECT_EQ(view.Document().PlainText(), c.shown);
    // Formatted by itself: the laid-out text is there without a Format() call.
    EXPECT_EQ(view.document()->toPlainText(), c.shown);
    // Loading may change style sizes, but the sheet keeps six text styles in every case.
    EXPECT_EQ(sheet.TextStyles[0].Size, c.normalSize);
    EXPECT_EQ(sheet.TextStyleCount(), 6);

    // Closing clears both the model and the laid-out text.
    data->Close();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_TRUE(view.document()->toPlainText().isEmpty());
}

// The lambda names each instance after its name field, so failures read as, for example,
// .../Native.
INSTANTIATE_TEST_SUITE_P(
    Formats, DataAwareLoad,
    ::testing::Values(
        LoadCase{"Native", NativeBytes(), true, "native text", 15},
        LoadCase{"Rtf", "{\\rtf1\\ansi\\ansicpg1251 {\\b bold} words\\par}", true, "bold words", 10},
        LoadCase{"PlainUtf8", QString("первая строка\nвторая").toUtf8(), true,
                 "первая строка\nвторая", 10},
        LoadCase{"Plain1251", Cp1251("кириллица"), true, "кириллица", 10},
        LoadCase{"EmptyField", QByteArray(), true, "", 10},
        LoadCase{"NoRow", "{\\rtf1 unseen}", false, "", 10}),
    [](const auto &info) { return std::string(info.param.name); });

// With no data field set, opening and closing the data set leave the owner's content untouched.
TEST(DataAware, WithoutAFieldTheOwnerFillsTheView)
{
    TDBRichView view;
    auto link = std::make_unique<FakeDataSet>();
    FakeDataSet *data = link.get();
    data->bytes = "{\\rtf1 from the field}";
    view.SetDataLink(std::move(link));
    view.AddNL("filled by the owner", 0, 0);
    view.Format();
    data->Open();
    data->Close();
    EXPECT_EQ(view.Document().PlainText(), "filled by the owner");
}

// The field is set before linking to a set that is already active. No NotifyActive is ever sent,
// so the binding itself must load.
TEST(DataAware, BindingToAnOpenDataSetLoadsAtOnce)
{
    TDBRichView view;
    auto link = std::make_unique<FakeDataSet>();
    link->bytes = "plain";
    link->active = true;
    view.SetDataField("doc");
    view.SetDataLink(std::move(link));
    EXPECT_EQ(view.Document().PlainText(), "plain");
}

} // namespace
