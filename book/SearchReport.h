#pragma once
// Where a search over a book reports, on the thread that runs it: the number
// of rows it will visit, how many it has visited (rising to that number),
// and each hit (caption, section index) in ascending section order. Pump
// lets the caller's events through while the search waits for its workers;
// Stopped, asked as often, ends the search early (the hits reported stay).

#include <QString>

#include <functional>

namespace book {

struct TSearchReport {
    std::function<void(int rows)> Rows;
    std::function<void(int visited)> Visited;
    std::function<void(const QString &caption, int sectionIndex)> Hit;
    std::function<void()> Pump;
    std::function<bool()> Stopped;
};

} // namespace book
