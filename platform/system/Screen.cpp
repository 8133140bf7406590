/*
 * Maps cursor numbers to Qt cursors and shows them over the whole program as Qt's application
 * override cursor, through a single TScreen per process. SetCursor records whether it has pushed
 * an override, so that it changes that one entry instead of pushing more, and pops it on
 * crDefault.
 */
#include "platform/system/Screen.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

QCursor LoadCursorResource(const QString &name)
{
    if (name.compare(QLatin1String("LOADDOC"), Qt::CaseInsensitive) == 0)
        return QCursor(Qt::WaitCursor);
    return QCursor(Qt::ArrowCursor);
}

TScreen &TScreen::Instance()
{
    // Created on first use; the language makes that initialisation thread-safe.
    static TScreen screen;
    return screen;
}

QCursor TScreen::CursorFor(int number) const
{
    // A registered cursor also replaces a standard number, e.g. crHourGlass.
    if (auto it = registered_.find(number); it != registered_.end())
        return it->second;
    switch (number) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crUpArrow: return QCursor(Qt::UpArrowCursor);
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crNoDrop:
    case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    // crArrow and unknown numbers give the arrow.
    default: return QCursor(Qt::ArrowCursor);
    }
}

void TScreen::SetCursor(int number)
{
    // Repeating the current number does nothing and does not call OnChange.
    if (number == cursor_)
        return;
    cursor_ = number;
    // Without a GUI application only the number changes and OnChange is still called.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (number == crDefault) {
            if (overriding_)
                QGuiApplication::restoreOverrideCursor();
            overriding_ = false;
        } else if (overriding_) {
            QGuiApplication::changeOverrideCursor(CursorFor(number));
        } else {
            QGuiApplication::setOverrideCursor(CursorFor(number));
            overriding_ = true;
        }
    }
    if (OnChange)
        OnChange(number);
}

void TScreen::RegisterCursor(int number, const QCursor &cursor)
{
    registered_[number] = cursor;
    if (number == cursor_ && overriding_)
        QGuiApplication::changeOverrideCursor(cursor);
}

void TScreen::Reset()
{
    // Cleared first, so that the reset change is not reported.
    OnChange = nullptr;
    SetCursor(crDefault);
    registered_.clear();
}

} // namespace platform
