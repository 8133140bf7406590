/*
 * Keeps the program-wide window list and main loop in one instance that is never deleted. Forms
 * are adopted as guarded pointers, and the first one adopted becomes the main form. Run shows that
 * form and runs a local event loop until Terminate quits it. The same instance catches exceptions
 * from form creation and from the shortcut hook and shows them in a message box titled with
 * Title(). Once a shortcut hook is set, it filters key presses for the whole application.
 */
#include "platform/system/Application.h"

#include "platform/system/Help.h"
#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>

#include <algorithm>

namespace platform {

TApplication &TApplication::Instance()
{
    static TApplication *app = new TApplication(); // lives until exit, never deleted
    return *app;
}

QString TApplication::Title() const
{
    if (!title_.isEmpty() || !QCoreApplication::instance())
        return title_;
    // Without a title of its own, the executable's file name without its last extension is used.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

std::vector<QWidget *> TApplication::Forms() const
{
    std::vector<QWidget *> out;
    for (const auto &form : forms_)
        if (form)
            out.push_back(form.data());
    return out;
}

void TApplication::Adopt(QWidget *form)
{
    if (!form || std::find(forms_.begin(), forms_.end(), form) != forms_.end())
        return;
    forms_.push_back(form);
    // Only the first adopted form becomes the main form; later ones are just tracked.
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::RunCreation(const std::function<void()> &create, CreateFailure onFailure)
{
    if (onFailure == CreateFailure::Propagate) {
        create();
        return;
    }
    try {
        create();
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

void TApplication::DestroyForms()
{
    std::vector<QPointer<QWidget>> forms;
    // The list is swapped out first, so forms_ is already empty while the windows are deleted, in
    // reverse order of adoption.
    forms.swap(forms_);
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete it->data(); // a window deleted elsewhere is null here
    mainForm_ = nullptr;
}

bool TApplication::HelpContents()
{
    if (helpFile_.isEmpty())
        return false;
    return ShowHelpContents(helpFile_);
}

void TApplication::Minimize()
{
    for (const auto &form : forms_)
        if (form && form->isVisible())
            form->showMinimized();
}

void TApplication::Run()
{
    if (terminated_ || !mainForm_)
        return;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false); // only the main form ends the program
    mainForm_->setVisible(true);
    // The shown main form is the active window, also where no window manager
    // hands out activation (Xvfb, kiosk sessions).
    mainForm_->activateWindow();
    // Showing the form can run code that calls Terminate; in that case no loop is started.
    if (terminated_)
        return;
    // loopOverride_, when set, runs instead of the event loop.
    if (loopOverride_) {
        loopOverride_();
        return;
    }
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TApplication::Terminate()
{
    // The flag also covers a call made before Run, which then returns at once.
    terminated_ = true;
    if (loop_)
        loop_->quit();
}

void TApplication::ShowException(const std::exception &error)
{
    ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString &message)
{
    MessageBox(message, Title(), MB_OK | MB_ICONERROR);
}

void TApplication::SetOnShortCut(TShortCutEvent hook)
{
    onShortCut_ = std::move(hook);
    // The filter is installed only once, and only when an application object exists.
    if (onShortCut_ && !filterInstalled_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        filterInstalled_ = true;
    }
}

void TApplication::Reset()
{
    forms_.clear();
    mainForm_ = nullptr;
    title_.clear();
    helpFile_.clear();
    terminated_ = false;
    loopOverride_ = nullptr;
    onShortCut_ = nullptr;
    if (filterInstalled_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    filterInstalled_ = false;
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !onShortCut_ || !watched->isWidgetType())
        return false;
    if (!keys_.IsFirst(watched, event))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int vk = VirtualKeyFromQt(key->key());
    // Keys with no virtual-key mapping pass through untouched.
    if (vk == 0)
        return false;
    bool handled = false;
    try {
        onShortCut_(vk, ShiftStateFromQt(key->modifiers()), handled);
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    // Returning true consumes the key press when the hook has set handled.
    return handled;
}

} // namespace platform
