#pragma once
// The screen cursor by number, as the old run time's Screen object kept it:
// Screen().SetCursor(crHourGlass) shows that cursor over every window of the
// program until Screen().SetCursor(crDefault). Numbers below 0 are the
// standard cursors; programs register their own under other numbers
// (RegisterCursor(-55, LoadCursorResource("LOADDOC"))).
//
// The current number is readable (tests check it), and OnChange reports every
// change. Nothing here throws; an unknown number shows the arrow.

#include <QCursor>
#include <QString>

#include <functional>
#include <map>

namespace platform {

inline constexpr int crDefault = 0;
inline constexpr int crNone = -1;
inline constexpr int crArrow = -2;
inline constexpr int crCross = -3;
inline constexpr int crIBeam = -4;
inline constexpr int crSizeNESW = -6;
inline constexpr int crSizeNS = -7;
inline constexpr int crSizeNWSE = -8;
inline constexpr int crSizeWE = -9;
inline constexpr int crUpArrow = -10;
inline constexpr int crHourGlass = -11;
inline constexpr int crNoDrop = -13;
inline constexpr int crHSplit = -14;
inline constexpr int crVSplit = -15;
inline constexpr int crNo = -18;
inline constexpr int crAppStart = -19;
inline constexpr int crHelp = -20;
inline constexpr int crHandPoint = -21;
inline constexpr int crSizeAll = -22;

// A cursor from the program's resources by name. "LOADDOC" (the loading
// cursor) is the busy cursor; any other name gives the arrow.
QCursor LoadCursorResource(const QString &name);

class TScreen {
public:
    static TScreen &Instance();

    int Cursor() const { return cursor_; }
    // Shows cursor `number` over the whole program (crDefault: each window's
    // own cursor again).
    void SetCursor(int number);

    // Registers or replaces a cursor under a number.
    void RegisterCursor(int number, const QCursor &cursor);
    // The cursor of a number: registered ones first, then the standard ones.
    QCursor CursorFor(int number) const;

    // Called after every change of Cursor(), with the new number.
    std::function<void(int)> OnChange;

    // Back to crDefault, without the registered cursors and OnChange (tests).
    void Reset();

private:
    TScreen() = default;
    int cursor_ = crDefault;
    bool overriding_ = false;
    std::map<int, QCursor> registered_;
};

inline TScreen &Screen()
{
    return TScreen::Instance();
}

} // namespace platform
