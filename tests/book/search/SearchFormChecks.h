#pragma once
// What the two search windows' tests read and do on the part the windows
// share: the hit list's section indexes, the idle state, a click on a hit.

#include "book/SearchForm.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace searchtest {

inline std::vector<int> SearchHits(const book::TSearchForm &form)
{
    std::vector<int> out;
    for (int i = 0; i < form.TeListBoxResultSearch->Count(); ++i)
        out.push_back(form.TeListBoxResultSearch->ItemData(i));
    return out;
}

// Both buttons enabled, the bar at 0, no search running.
inline void ExpectSearchIdle(const book::TSearchForm &form)
{
    EXPECT_TRUE(form.TeButtonSearch->Enabled());
    EXPECT_TRUE(form.TeButtonCancel->Enabled());
    EXPECT_EQ(form.TeProgressBarSearch->Position(), 0);
    EXPECT_FALSE(form.Searching());
}

// Selects hit `row` and clicks it, as the user does.
inline void ClickSearchHit(book::TSearchForm &form, int row)
{
    platform::TTeListBox *list = form.TeListBoxResultSearch;
    list->SetItemIndex(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace searchtest
